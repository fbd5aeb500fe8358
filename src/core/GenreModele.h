#pragma once
// What a model kind is: its problem type, its class, its sizes and the windows that
// show it. Each kind answers its row (ElemFin::Genre); the rows themselves and the
// lookups by problem type stand in the models' table (TableGenres). The shell, the
// document reader and the windows read the row rather than comparing TypePb.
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
    // The column of cFEXT that the self weight loads: that of the vertical dof (+1).
    int64_t colonnePoids = 3;

    bool Construit() const { return cree != nullptr; }
};
