#pragma once
// What a model kind is, one row per problem type: its class, its sizes and the windows
// that show it. The application shell, the document reader and the document window ask
// this table rather than comparing TypePb themselves; a new kind is its class plus its
// row in GenreModele.cpp.
#include <cstdint>
#include <memory>

class ElemFin;

struct GenreModele {
    // The drawing window follows NDIM: plane models get the plane drawing.
    enum class Dessin { Plan, Espace };
    enum class Detail { Aucun, Plan, Espace };
    enum class Caract { Barre, Poutre, Plaque, Matiere };

    int64_t TypePb;
    // The File > New item that makes a model of this kind.
    const char* itemNew;
    // A new, not yet initialised model (iElemFin not called); null while the kind is
    // not built, which disables its New item and refuses its documents.
    std::shared_ptr<ElemFin> (*cree)();
    int64_t NDIM, NNEL, NDLN;
    // Beams with distributed loads (frames); meshed from a perimeter.
    bool portique, maille;
    Dessin dessin;
    Detail detail;
    Caract caract;
    // Columns of the computation tables cCORG, cCONEC, cFEXT and cREAC that a
    // calculated document must hold; 0 means those of the user table it is built
    // from (cCORGu, cCONECu, cFEXTu, cREACu), as for a kind that copies them.
    int64_t colonnesCalcul[4] = {0, 0, 0, 0};

    bool Construit() const { return cree != nullptr; }

    // The row of a problem type or of a New item; null when there is none.
    static const GenreModele* De(int64_t typePb);
    static const GenreModele* DeItem(const char* itemNew);
    // Every row, in the order of the New menu.
    static const GenreModele* begin();
    static const GenreModele* end();
};
