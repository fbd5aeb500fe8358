#pragma once
// A typed whole number for the dialogs: digits and blanks only (VerifEntier), read
// without wrapping; a number above the bound is refused like a bad character.
#include "common/Module1.h"

#include <cstdint>
#include <string>

// True and n when the text passes and its number is at most maxi (empty reads 0).
inline bool LitEntierBorne(const std::string& texte, int64_t maxi, int64_t& n)
{
    std::string copie = texte;
    if (!Module1::VerifEntier(copie)) return false;
    int64_t v = 0;
    for (char c : copie) {
        const int64_t d = c - '0';
        if (v > (maxi - d) / 10) return false;  // v * 10 + d would pass maxi
        v = v * 10 + d;
    }
    if (v > maxi) return false;
    n = v;
    return true;
}
