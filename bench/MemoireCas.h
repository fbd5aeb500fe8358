#pragma once
// Peak memory of one benchmark case, not of the whole run so far: the kernel's
// high-water mark of the resident set is reset when the case starts (writing "5" to
// /proc/self/clear_refs) and read when it ends. Memory freed by earlier cases is given
// back first, so that it does not count as resident.
#include <malloc.h>

#include <fstream>
#include <string>

class PicMemoire {
public:
    PicMemoire()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    // The resident peak since the case started, in MB (0 when the system says nothing).
    static double Mo()
    {
        std::ifstream f("/proc/self/status");
        std::string cle;
        while (f >> cle) {
            if (cle == "VmHWM:") {
                double kio = 0;
                f >> kio;
                return kio / 1024.0;
            }
            std::getline(f, cle);
        }
        return 0.0;
    }
};
