// The plate model: its example, its table headings, its computation tables with the
// self weight, the sizes of its system and its extent.
#include "models/FlexPlaque.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Triangles.h"
#include "models/TableGenres.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

const GenreModele& FlexPlaque::Genre() const
{
    // The entry is looked up on the first call and the reference kept for later ones. Its pointer
    // is dereferenced directly, so the table must hold an entry for 41, the same number iElemFin
    // stores in TypePb.
    static const GenreModele& g = *TableGenres::De(41);
    return g;
}

// Sets the counts first, because they size the tables created below, and calls InitEntete last,
// because it writes headings only into tables that exist by then.
void FlexPlaque::iElemFin()
{
    using Triangles::NouvelleMatrice;
    using Triangles::NouvelleTable;
    iElemFin0();
    TypePb = 41;
    TitrePb = Module1::TitrePb41();
    NDIM = 3;
    NNEL = 4;
    NDLN = 3;
    NNTu = 4;
    NELTu = 1;
    NFEXTu = 2;
    NFREPu = 0;
    NREACu = 2;
    Young = 200000;
    section = 5;
    Densite = 7.8;
    fibreexty = fibreextz = trans = inertiex = inertiey = inertiez = 0.0;
    poisson = 0.2;
    Pesanteur = 0;
    TailleMaille = 5;

    // The user tables hold x and y only: every node of a plate lies in z = 0.
    cCORP = NouvelleTable(0, NDIM - 1, true, 6);
    cCORGu = NouvelleTable(NNTu, NDIM - 1, true, 1);
    // Numbered up y first, then across x, so nodes 1 and 4 of the single element lie on a
    // diagonal, (0, 0) and (50, 100). ConstDonnees relies on that corner order to get both sides.
    const double noeuds[4][2] = {{0, 0}, {0, 100}, {50, 0}, {50, 100}};
    for (int64_t i = 1; i <= NNTu; ++i)
        for (int64_t d = 1; d <= 2; ++d) cCORGu->Put(i, d, noeuds[i - 1][d - 1]);
    cCORG = std::make_shared<cArray>();
    cCONECu = NouvelleTable(NELTu, NNEL, true, 2);
    for (int64_t k = 1; k <= 4; ++k) cCONECu->Put(1, k, static_cast<double>(k));
    cCONEC = std::make_shared<cArray>();
    cFEXTu = NouvelleTable(NFEXTu, NDLN + 1, true, 3);
    // Each row is a node, two moments and a force: nodes 4 and 2, the edge y = 100, take 50 each
    // in Fz.
    const double charges[2][4] = {{4, 0, 0, 50}, {2, 0, 0, 50}};
    for (int64_t i = 1; i <= NFEXTu; ++i)
        for (int64_t c = 1; c <= NDLN + 1; ++c) cFEXTu->Put(i, c, charges[i - 1][c - 1]);
    cFEXT = std::make_shared<cArray>();
    cFREPu = std::make_shared<cArray>();
    cFREPu->iArray(0, 3);
    cREACu = NouvelleTable(NREACu, NDLN + 1, true, 4);
    // A node, then one flag per dof: the edge y = 0, nodes 1 and 3, is held in all three.
    const double appuis[2][4] = {{1, 1, 1, 1}, {3, 1, 1, 1}};
    for (int64_t i = 1; i <= NREACu; ++i)
        for (int64_t c = 1; c <= NDLN + 1; ++c) cREACu->Put(i, c, appuis[i - 1][c - 1]);
    cREAC = std::make_shared<cArray>();
    cResult = NouvelleTable(NNTu, NDLN, false, 0);

    // Starting sizes only: DimMatCalcul resizes cVKE for the element's dofs.
    cIVK = NouvelleMatrice(10, 1);
    cVKE = NouvelleMatrice(10, 10);
    cBT = NouvelleMatrice(10, 10);
    cB = NouvelleMatrice(10, 10);
    cVKG = NouvelleMatrice(10, 10);
    cVKR = NouvelleMatrice(2, 8);
    cUNO = NouvelleMatrice(8, 1);

    InitEntete();
}

bool FlexPlaque::GetFrom(FluxBinaire& flux) { return LectureDocument(flux); }

void FlexPlaque::InitEntete()
{
    using Triangles::Entete;
    // With 8 whole digits and 3 decimals this gives 7 × 13 = 91, which W keeps; with 5 and 2 it
    // gives 63, and W falls back to 80.
    const int64_t w = 7 * (static_cast<int64_t>(Module1::NbDigitEntier) + static_cast<int64_t>(Module1::NbDigitDeci) + 2);
    const int64_t W = std::max<int64_t>(80, w);
    const std::string L = UniteLongueur;
    const std::string F = UniteForce;
    const std::string R = Module1::FormatColonne(Module1::NbDigitEntier, 0);
    const std::string I = Module1::FormatColonne(Module1::NbDigitEntier + 4, 0);
    const std::string D = Module1::FormatColonne(Module1::NbDigitEntier, Module1::NbDigitDeci);
    TitrePb = Module1::TitrePb41();

    // Both tables share the x and y headings and differ only in column 0; a table not yet created
    // is skipped.
    for (cArray* t : {cCORP.get(), cCORGu.get()}) {
        if (!t) continue;
        Entete(*t, 0, t == cCORP.get() ? Module1::Titre97() : Module1::Titre17(), R, 80);
        Entete(*t, 1, "x [" + L + "]", D, W);
        Entete(*t, 2, "y [" + L + "]", D, W);
    }
    if (cCONECu) {
        Entete(*cCONECu, 0, Module1::Titre18(), R, 80);
        Entete(*cCONECu, 1, Module1::Titre22(), I, 80);
        Entete(*cCONECu, 2, Module1::Titre23(), I, 80);
        Entete(*cCONECu, 3, Module1::Titre24(), I, 80);
        Entete(*cCONECu, 4, Module1::Titre25(), I, 80);
    }
    // The loads about x and y are moments.
    if (cFEXTu) {
        const std::string M = Unites().Moment();
        Entete(*cFEXTu, 0, Module1::Titre19(), R, 80);
        Entete(*cFEXTu, 1, Module1::Titre219(), I, 80);
        Entete(*cFEXTu, 2, "Rx [" + M + "]", D, std::max<int64_t>(100, w));
        Entete(*cFEXTu, 3, "Ry [" + M + "]", D, std::max<int64_t>(100, w));
        Entete(*cFEXTu, 4, "Fz [" + F + "]", D, W);
    }
    if (cREACu) {
        Entete(*cREACu, 0, Module1::Titre20(), R, 80);
        Entete(*cREACu, 1, Module1::Titre219(), I, 80);
        Entete(*cREACu, 2, "RMx", I, 40);
        Entete(*cREACu, 3, "RMy", I, 40);
        Entete(*cREACu, 4, "Rz", I, 40);
    }
}

// The user tables are copied before anything is added, so the z column and the self weight go onto
// the computation side and the user's coordinate table keeps its two columns.
void FlexPlaque::ConstDonnees()
{
    Triangles::CopieDonnees(*this);
    // The computation nodes get their z, 0 for every node.
    cCORG->AddColonne(3);
    if (Pesanteur == 0) return;
    // The length factor is cubed because the two sides and the section multiply into a volume, 50
    // × 100 × 5 = 25000 for the example.
    const double unites = Module1::FacteurForce(Unites()) * std::pow(Module1::FacteurLongueur(Unites()), 3);
    std::vector<std::pair<int64_t, double>> poids;
    // Four entries per element; the floor at 0 keeps a negative count from turning into a huge
    // unsigned size.
    poids.reserve(static_cast<size_t>(4 * std::max<int64_t>(NELTu, 0)));
    for (int64_t i = 1; i <= NELTu; ++i) {
        int64_t n[4];
        for (int64_t k = 0; k < 4; ++k) n[k] = TronqueVersZero(cCONECu->Get(i, k + 1));
        // Nodes 1 and 4 are opposite corners.
        const double dx = cCORGu->Get(n[0], 1) - cCORGu->Get(n[3], 1);
        const double dy = cCORGu->Get(n[0], 2) - cCORGu->Get(n[3], 2);
        // For the example dx = -50 and dy = -100. The four corners get the same w, and a node
        // shared by several elements appears once in the list for each.
        const double w = PoidsCoin(dx, dy, Densite, section, unites);
        for (int64_t k = 0; k < 4; ++k) poids.emplace_back(n[k], w);
    }
    // Along −z: the deflection column of the loads.
    Triangles::AjoutePoids(*this, poids, 4);
}

// The element matrix becomes 12 x 12, four nodes of three dofs. If that fails, the system is left
// unsized.
bool FlexPlaque::DimMatCalcul()
{
    ConstDonnees();
    const int64_t n = NNEL * NDLN;
    if (!cVKE->Dimensionner(n, n)) return false;
    return DimSysteme();
}

void FlexPlaque::ScanMinMax()
{
    // Without nodes these inverted bounds remain, each minimum above its maximum.
    Xmini = Ymini = 999999;
    Xmaxi = Ymaxi = -999999;
    Zmini = Zmaxi = 0;
    if (NNTu < 1 || !cCORGu) return;
    // From the first node, so that coordinates beyond the sentinels count too.
    Xmini = Xmaxi = cCORGu->Get(1, 1);
    Ymini = Ymaxi = cCORGu->Get(1, 2);
    for (int64_t i = 2; i <= NNTu; ++i) {
        const double x = cCORGu->Get(i, 1), y = cCORGu->Get(i, 2);
        if (x < Xmini) Xmini = x;
        if (x > Xmaxi) Xmaxi = x;
        if (y < Ymini) Ymini = y;
        if (y > Ymaxi) Ymaxi = y;
    }
}
