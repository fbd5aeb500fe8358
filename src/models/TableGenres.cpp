#include "models/TableGenres.h"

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

const GenreModele kGenres[] = {
    // type  New item                   class           NDIM NNEL NDLN frame  meshed drawing          detail            characteristics
    //                                                                     computation columns, self-weight column
    {12, "FileNewB2D",              &Cree<Barre2D>, 2, 2, 2, false, false, G::Dessin::Plan,   G::Detail::Plan,   G::Caract::Barre},
    {13, "FileNewB3D",              &Cree<Barre3D>, 3, 2, 3, false, false, G::Dessin::Espace, G::Detail::Espace, G::Caract::Barre},
    {22, "FileNewP2D",              &Cree<Poutre2D>, 2, 2, 3, true,  false, G::Dessin::Plan,   G::Detail::Plan,   G::Caract::Poutre, {2, 3, 0, 0}},
    {23, "FileNewP3D",              &Cree<Poutre3D>, 3, 2, 6, true,  false, G::Dessin::Espace, G::Detail::Espace, G::Caract::Poutre, {3, 3, 0, 0}},
    {31, "FileNewContPlane",        &Cree<ContPlane>, 2, 3, 2, false, true,  G::Dessin::Plan,   G::Detail::Aucun,  G::Caract::Plaque},
    {32, "FileNewDefplane",         &Cree<DefPlane>,  2, 3, 2, false, true,  G::Dessin::Plan,   G::Detail::Aucun,  G::Caract::Plaque},
    {41, "FileNewFlexPlaque",       &Cree<FlexPlaque>, 3, 4, 3, false, true,  G::Dessin::Espace, G::Detail::Aucun,  G::Caract::Plaque, {3, 0, 0, 0}, 4},
    {52, "FileNewSolideRevolution", &Cree<SolideRevolution>, 2, 3, 2, false, true,  G::Dessin::Plan,   G::Detail::Aucun,  G::Caract::Matiere},
};

}  // namespace

const GenreModele* TableGenres::begin() { return std::begin(kGenres); }
const GenreModele* TableGenres::end() { return std::end(kGenres); }

const GenreModele* TableGenres::De(int64_t typePb)
{
    for (const GenreModele& g : kGenres)
        if (g.TypePb == typePb) return &g;
    return nullptr;
}

const GenreModele* TableGenres::DeItem(const char* itemNew)
{
    if (!itemNew) return nullptr;
    for (const GenreModele& g : kGenres)
        if (std::strcmp(g.itemNew, itemNew) == 0) return &g;
    return nullptr;
}
