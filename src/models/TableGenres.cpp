#include "models/TableGenres.h"

#include "common/TextesLocalises.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"
#include "models/SolideRevolution.h"

#include <cstring>
#include <iterator>

namespace {

template <class M>
std::shared_ptr<ElemFin> Cree()
{
    return std::make_shared<M>();
}

using G = GenreModele;

// The frames' element tables. Plane: E, A, I, v in columns 3 to 6, SpecG in 7, the
// element link in 8.
const G::Disposition kPortique2D{8, 4, 7, {3, 4, 5, 6}, {3, 4, 5}, {6}, 0, {}};
// Space: E, G, A, Iv, Iw in columns 3 to 7, the fibre distances in 8 to 10, SpecG in
// 11, the element link in 12; torsion G·(Iv + Iw).
const G::Disposition kPortique3D{12, 5, 11, {3, 4, 5, 6, 7, 8, 9, 10}, {3, 5, 6, 7}, {8, 9, 10}, 4, {6, 7}};

// Each row: type, New item, class, title;
//   NDIM NNEL NDLN, frame layout, meshed, into rectangles;
//   drawing, detail, characteristics, support symbols, plane axes, axis of revolution;
//   computation columns (cCORG cCONEC cFEXT cREAC), self-weight column, rigid dofs;
//   what each dof measures, axes of the rigid rotations.
const GenreModele kGenres[] = {
    {12, "FileNewB2D", &Cree<Barre2D>, &Module1::TitrePb12,
     2, 2, 2, nullptr, false, false,
     G::Dessin::Plan, G::Detail::Plan, G::Caract::Barre, G::Appuis::Barres, {"X", "Y"}, false,
     {0, 0, 0, 0}, 3, {1, 2, 0}, {1, 2, 0, 0, 0, 0}, {3, 0, 0}},
    {13, "FileNewB3D", &Cree<Barre3D>, &Module1::TitrePb13,
     3, 2, 3, nullptr, false, false,
     G::Dessin::Espace, G::Detail::Espace, G::Caract::Barre, G::Appuis::Barres, {"X", "Y"}, false,
     {0, 0, 0, 0}, 3, {1, 2, 3}, {1, 2, 3, 0, 0, 0}, {1, 2, 3}},
    {22, "FileNewP2D", &Cree<Poutre2D>, &Module1::TitrePb22,
     2, 2, 3, &kPortique2D, false, false,
     G::Dessin::Plan, G::Detail::Plan, G::Caract::Poutre, G::Appuis::Portique, {"X", "Y"}, false,
     {2, 3, 0, 0}, 3, {1, 2, 0}, {1, 2, 6, 0, 0, 0}, {3, 0, 0}},
    {23, "FileNewP3D", &Cree<Poutre3D>, &Module1::TitrePb23,
     3, 2, 6, &kPortique3D, false, false,
     G::Dessin::Espace, G::Detail::Espace, G::Caract::Poutre, G::Appuis::Portique, {"X", "Y"}, false,
     {3, 3, 0, 0}, 3, {1, 2, 3}, {1, 2, 3, 4, 5, 6}, {1, 2, 3}},
    {31, "FileNewContPlane", &Cree<ContPlane>, &Module1::TitrePb31,
     2, 3, 2, nullptr, true, false,
     G::Dessin::Plan, G::Detail::Aucun, G::Caract::Plaque, G::Appuis::Massif, {"X", "Y"}, false,
     {0, 0, 0, 0}, 3, {1, 2, 0}, {1, 2, 0, 0, 0, 0}, {3, 0, 0}},
    {32, "FileNewDefplane", &Cree<DefPlane>, &Module1::TitrePb32,
     2, 3, 2, nullptr, true, false,
     G::Dessin::Plan, G::Detail::Aucun, G::Caract::Plaque, G::Appuis::Massif, {"X", "Y"}, false,
     {0, 0, 0, 0}, 3, {1, 2, 0}, {1, 2, 0, 0, 0, 0}, {3, 0, 0}},
    {41, "FileNewFlexPlaque", &Cree<FlexPlaque>, &Module1::TitrePb41,
     3, 4, 3, nullptr, true, true,
     G::Dessin::Plaque, G::Detail::Aucun, G::Caract::Plaque, G::Appuis::Plaque, {"X", "Y"}, false,
     {3, 0, 0, 0}, 4, {3, 0, 0}, {-4, -5, 3, 0, 0, 0}, {1, 2, 0}},
    {52, "FileNewSolideRevolution", &Cree<SolideRevolution>, &Module1::TitrePb52,
     2, 3, 2, nullptr, true, false,
     G::Dessin::Plan, G::Detail::Aucun, G::Caract::Matiere, G::Appuis::Massif, {"R", "Z"}, true,
     {0, 0, 0, 0}, 3, {2, 0, 0}, {1, 2, 0, 0, 0, 0}, {0, 0, 0}},
};

}  // namespace

const GenreModele* TableGenres::begin() { return std::begin(kGenres); }
const GenreModele* TableGenres::end() { return std::end(kGenres); }

const GenreModele* TableGenres::De(int64_t typePb)
{
    for (const GenreModele& g : kGenres)
        if (g.De(typePb)) return &g;
    return nullptr;
}

const GenreModele* TableGenres::DeItem(const char* itemNew)
{
    if (!itemNew) return nullptr;
    for (const GenreModele& g : kGenres)
        if (std::strcmp(g.itemNew, itemNew) == 0) return &g;
    return nullptr;
}
