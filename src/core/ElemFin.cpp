// Model base: construction, default state and the empty bodies the kinds replace.
#include "core/ElemFin.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

ElemFin::ElemFin() : UniteForce(Module1::UniteForce), UniteLongueur(Module1::UniteLongueur) {}
ElemFin::~ElemFin() = default;

void ElemFin::iElemFin() {}
void ElemFin::Deplacements() {}
void ElemFin::Contraintes() {}
void ElemFin::Reactions() {}
bool ElemFin::DimMatCalcul() { return false; }
bool ElemFin::VerifCarac() { return true; }
bool ElemFin::VerifDDL() { return true; }
void ElemFin::CalculKe(int64_t) {}
bool ElemFin::CalculKeEtendu(int64_t, std::vector<long double>&, std::vector<long double>&) { return false; }
int64_t ElemFin::EntreesNoyauEtendu(int64_t, long double*) const { return 0; }
bool ElemFin::ForcesEtendues(int64_t, const long double*, const long double*, long double*, long double*,
                            std::vector<long double>&)
{
    return false;
}
bool ElemFin::GetFrom(FluxBinaire&) { return false; }
void ElemFin::InitEntete() {}
void ElemFin::ConstDonnees() {}
int64_t ElemFin::Maillage() { return 1; }
bool ElemFin::ReferencesLues(const cArray&, const cArray&, const cArray&, int64_t, int64_t) const { return true; }

void ElemFin::LibereCalcul()
{
    // Emptied in place: a window that holds one of them sees it change, none is left
    // dangling, and nothing here allocates.
    for (matrice* m : {cVKG.get(), cVKR.get(), cUNO.get(), cIVK.get()})
        if (m) m->imatrice(0, 0);
    for (cArray* t : {cCORG.get(), cCONEC.get(), cFEXT.get(), cREAC.get()})
        if (t) t->imatrice(0, 0);
    cUNOBas = TablePages<double>();
    NNT = NELT = NFEXT = NREAC = 0;
    systeme_.reset();
    std::vector<int64_t>().swap(numerotation_);
    carteFext_ = CarteFext();
#if defined(__GLIBC__)
    // free() hands the top of the heap back only past a threshold that grows with the
    // largest block freed: until then the refused calculation's tables would still
    // count against a limit on the process's memory, and the next save with them.
    ::malloc_trim(0);
#endif
}

ElemFin::GardeCalcul::~GardeCalcul()
{
    if (!m_.bCalcul) m_.LibereCalcul();
}

namespace {
std::string SansTitre(const std::string&) { return std::string(); }
}  // namespace

const GenreModele& ElemFin::Genre() const
{
    using G = GenreModele;
    static const G aucun{0, "", nullptr, &SansTitre, 0, 0, 0, nullptr, false, false, G::Dessin::Aucun,
                         G::Detail::Aucun, G::Caract::Aucun, G::Appuis::Aucun, {"X", "Y"}, false, {0, 0, 0, 0}, 3, {0, 0, 0},
                         {0, 0, 0, 0, 0, 0}, {0, 0, 0}};
    return aucun;
}

void ElemFin::iElemFin0()
{
    bModif = false;
    bCalcul = false;
    Module1::VersionFichier = 410;
    // A new model takes the default units.
    UniteForce = Module1::UniteForce;
    UniteLongueur = Module1::UniteLongueur;
    ampli = 10.0;
    contrainte0 = 0.0;
    contrainte1 = 1.0;
    contrainte2 = 2.0;
    contrainte3 = 3.0;
    contrainte4 = 4.0;
    // A new model's drawings take their colour scale from its own stresses: a fixed top
    // of 4 in whatever unit would show most examples in one colour. A document keeps
    // the scale it stores.
    contrainte5 = 1.0;
    PrefVerifData = 1;
    PrefAffResinit = 1;
    PrefAffNumNoeud = 1;
    PrefAffNumElem = 1;
    PrefAffFext = 1;
    PrefAffReac = 1;
    PrefAffContrainte = 1;

    // Placeholders: the kind's iElemFin and DimMatCalcul give them their sizes.
    auto mat = [] {
        auto m = std::make_shared<matrice>();
        m->imatrice(2, 2);
        return m;
    };
    auto tab = [] {
        auto t = std::make_shared<cArray>();
        t->iArray(2, 2);
        return t;
    };
    cB = mat();
    cBT = mat();
    cCONEC = tab();
    cCORG = tab();
    cFEXT = tab();
    cIVK = mat();
    cREAC = tab();
    cUNO = mat();
    cVEE = mat();
    cVKE = mat();
    cVKG = mat();
    cVKR = mat();
    cD = mat();
}
