#pragma once
// The rows of the model kinds, one per problem type, and their lookups. A new kind is
// its class plus its row in TableGenres.cpp.
#include "core/GenreModele.h"

#include <cstdint>

class TableGenres {
public:
    // The row of a problem type or of a New item; null when there is none.
    static const GenreModele* De(int64_t typePb);
    static const GenreModele* DeItem(const char* itemNew);
    // Every row, in the order of the New menu.
    static const GenreModele* begin();
    static const GenreModele* end();
};
