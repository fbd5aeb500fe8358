// A headless run of the engine as the program makes it: the library set up at start,
// a plane-stress document opened and calculated, its displacement table made. Says on
// its standard output what the user would have seen: "shown", or the alerts. With a
// second argument "supernodal", every factor goes through the BLAS. Used under lowered
// memory limits.
#include "IhmRecorder.h"

#include "common/Module1.h"
#include "common/matrice.h"
#include "core/SolveurCreux.h"
#include "models/ContPlane.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    SolveurCreux::Initialise();
    if (argc < 2) return 3;
    if (argc > 2 && std::string(argv[2]) == "supernodal") SolveurCreux::FlopsSupernodal = 0.0;
    IhmRecorder rec;
    auto m = std::make_unique<ContPlane>();
    m->iElemFin();
    if (!m->Ouvre(argv[1])) {
        std::printf("not opened\n");
        return 2;
    }
    rec.Clear();
    m->PrefVerifData = 1;
    m->CalculSysteme();
    std::string vu;
    for (const std::string& a : rec.Alerts())
        if (a != "Beep") vu += a + "\n";
    if (m->bCalcul && vu.empty()) {
        m->Deplacements();
        std::printf("shown %lld\n", static_cast<long long>(m->cUNO->NbLignes));
        return 0;
    }
    std::printf("%s", vu.empty() ? "not calculated\n" : vu.c_str());
    return 1;
}
