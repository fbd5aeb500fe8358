// Both truss kinds alike: the example model and its headers, the refusals that hold
// with the checks off, results that keep to the calculation that produced them, and
// documents reopened with their results. What differs per kind comes from its traits
// (BarresTest.h).
#include "BarresTest.h"
#include "ModelesTypes.h"

#include "common/FluxBinaire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

template <class G>
class Barres : public BarreTest<G> {};
TYPED_TEST_SUITE(Barres, GenresBarre);

TYPED_TEST(Barres, ExampleModel)
{
    using G = TypeParam;
    auto& m = this->m;
    const int64_t nd = G::NDIM;
    const auto noeuds = G::Noeuds(), barres = G::Barres(), appuis = G::Appuis();
    const auto charge = G::Charge();
    const int64_t nn = int64_t(noeuds.size()), nb = int64_t(barres.size()), na = int64_t(appuis.size());
    EXPECT_EQ(m.TypePb, G::typePb);
    EXPECT_EQ(m.TitrePb, G::titre);
    EXPECT_EQ(m.NDIM, nd);
    EXPECT_EQ(m.NNEL, 2);
    EXPECT_EQ(m.NDLN, nd);
    EXPECT_FALSE(m.bCalcul);
    EXPECT_FALSE(m.bModif);
    EXPECT_EQ(m.Pesanteur, 0);

    VerifieFormes({
        {"nodes", m.cCORGu.get(), nn, nd, 1, true},         {"bars", m.cCONECu.get(), nb, 5, 2, true},
        {"loads", m.cFEXTu.get(), 1, nd + 1, 3, true},      {"supports", m.cREACu.get(), na, nd + 1, 4, true},
        {"distributed", m.cFREPu.get(), 0, 3, 0, false},    {"perimeter", m.cCORP.get(), 0, nd, 6, true},
        {"result", m.cResult.get(), nn, nd, 0, false},
    });
    EXPECT_EQ(m.NNTu, nn);
    EXPECT_EQ(m.NELTu, nb);
    EXPECT_EQ(m.NFEXTu, 1);
    EXPECT_EQ(m.NREACu, na);
    EXPECT_EQ(m.NFREPu, 0);

    for (int64_t i = 1; i <= nn; ++i)
        for (int64_t d = 1; d <= nd; ++d) EXPECT_EQ(m.cCORGu->Get(i, d), noeuds[size_t(i - 1)][size_t(d - 1)]);
    for (int64_t i = 1; i <= nb; ++i) {
        const std::vector<double> ligne = {barres[size_t(i - 1)][0], barres[size_t(i - 1)][1], 200000, 12, 7.8};
        for (int64_t c = 1; c <= 5; ++c) EXPECT_EQ(m.cCONECu->Get(i, c), ligne[size_t(c - 1)]) << i << "," << c;
    }
    for (int64_t c = 1; c <= nd + 1; ++c) EXPECT_EQ(m.cFEXTu->Get(1, c), charge[size_t(c - 1)]) << c;
    for (int64_t i = 1; i <= na; ++i)
        for (int64_t c = 1; c <= nd + 1; ++c)
            EXPECT_EQ(m.cREACu->Get(i, c), appuis[size_t(i - 1)][size_t(c - 1)]) << i << "," << c;
    EXPECT_EQ(m.cVEE->NbLignes, 2 * nd);
    EXPECT_EQ(m.cVEE->NbColonnes, 1);
    EXPECT_EQ(m.TorCont.size(), 21u);
    // Blocked flags and bars are enough for the nodes.
    EXPECT_TRUE(m.VerifDDL());
    EXPECT_EQ(this->rec.beeps, 0);
}

TYPED_TEST(Barres, HeadersWithDefaultSettings)
{
    using G = TypeParam;
    auto& m = this->m;
    const size_t nd = size_t(G::NDIM);
    auto avec = [nd](std::vector<std::string> debut, const std::vector<std::string>& axes) {
        for (size_t d = 0; d < nd; ++d) debut.push_back(axes[d]);
        return debut;
    };
    auto repete = [nd](std::vector<int64_t> debut, int64_t largeur) {
        debut.insert(debut.end(), nd, largeur);
        return debut;
    };
    const std::string R = "08-######0", I = "12-##########0", D = "12-######0.000";
    EXPECT_EQ(Titres(*m.cCORGu), G::TitresNoeuds());
    EXPECT_EQ(Largeurs(*m.cCORGu), repete({80}, 91));
    EXPECT_EQ(m.cCORGu->FormatCol, avec({R}, {D, D, D}));

    EXPECT_EQ(Titres(*m.cCONECu),
              (std::vector<std::string>{"Elements", "Node 1", "Node 2", "Young [N/mm2]", "Section [mm2]", "SpecG"}));
    EXPECT_EQ(Largeurs(*m.cCONECu), (std::vector<int64_t>{80, 80, 80, G::largeurYoung, 100, 91}));
    EXPECT_EQ(m.cCONECu->FormatCol, (std::vector<std::string>{R, I, I, I, D, D}));

    EXPECT_EQ(Titres(*m.cFEXTu), avec({"Pt Load", "Node"}, {"Fx [N]", "Fy [N]", "Fz [N]"}));
    EXPECT_EQ(Largeurs(*m.cFEXTu), repete({80, 80}, 91));
    EXPECT_EQ(m.cFEXTu->FormatCol, avec({R, I}, {D, D, D}));

    EXPECT_EQ(Titres(*m.cREACu), avec({"Reactions", "Node"}, {"Rx", "Ry", "Rz"}));
    EXPECT_EQ(Largeurs(*m.cREACu), repete({80, 80}, 40));
    EXPECT_EQ(m.cREACu->FormatCol, avec({R, I}, {I, I, I}));

    // W = 7 x (12 + 6 + 2) = 140 overrides every minimum.
    Module1::NbDigitEntier = 12;
    Module1::NbDigitDeci = 6;
    m.InitEntete();
    EXPECT_EQ(m.cCONECu->largCol[3], 140);
    EXPECT_EQ(m.cCORGu->largCol[nd], 140);
}

// ---------------------------------------------------------------------------------
// What the calculation refuses with the checks off
// ---------------------------------------------------------------------------------

TYPED_TEST(Barres, UnsoundBarsAreRefusedBeforeAssemblyEvenWithChecksOff)
{
    using M = typename TypeParam::Modele;
    auto& rec = this->rec;
    struct Cas {
        const char* nom;
        int barre, col;
        double valeur;
        const char* message;
        int64_t pesanteur = 0;
    } cas[] = {
        {"node outside the table", 2, 2, 7, "A elem is fixed with a impossible node.: 2"},
        {"node 5", 3, 1, 5, "A elem is fixed with a impossible node.: 3"},
        {"node 0", 3, 1, 0, "A elem is fixed with a impossible node.: 3"},
        {"same node twice", 1, 2, 1, "A elem is fixed with a impossible node.: 1"},
        {"zero section", 3, 4, 0, "One of elem characteristic is incorrect.: 3"},
        {"zero section of bar 2", 2, 4, 0, "One of elem characteristic is incorrect.: 2"},
        {"infinite modulus", 2, 3, HUGE_VAL, "One of elem characteristic is incorrect.: 2"},
        {"NaN section", 1, 4, std::nan(""), "One of elem characteristic is incorrect.: 1"},
        // Finite data whose products overflow: 1e308 x 12 and 1e306 x 12 x 9810.
        {"stiffness overflows", 3, 3, 1e308, "One of elem characteristic is incorrect.: 3"},
        {"weight overflows", 3, 5, 1e306, "One of elem characteristic is incorrect.: 3", 1},
    };
    for (int verif : {0, 1}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (verif ? " (checks on)" : " (checks off)"));
            M b;
            b.iElemFin();
            b.PrefVerifData = verif;
            b.Pesanteur = c.pesanteur;
            b.cCONECu->Put(c.barre, c.col, c.valeur);
            rec.Clear();
            EXPECT_EQ(b.CalculSysteme(), 0);
            EXPECT_FALSE(b.bCalcul);
            ASSERT_FALSE(rec.messages.empty());
            // The same message whichever path refused it.
            EXPECT_EQ(rec.messages.back(), c.message);
            // Nothing was assembled.
            EXPECT_EQ(b.NELT, 0);
        }
    }
}

TYPED_TEST(Barres, CollapsedBarIsRefusedWithChecksOff)
{
    using G = TypeParam;
    auto& m = this->m;
    m.PrefVerifData = 0;
    // One node put onto another: the bar between them has no length.
    m.cCORGu->Put(G::noeudDeplace, 1, 400);
    m.cCORGu->Put(G::noeudDeplace, 2, 200);
    if (G::NDIM == 3) m.cCORGu->Put(G::noeudDeplace, 3, 0);
    EXPECT_EQ(m.CalculSysteme(), 0);
    EXPECT_EQ(this->rec.messages, (std::vector<std::string>{"One of elem characteristic is incorrect.: " +
                                                            std::to_string(G::barreSansLongueur)}));
    EXPECT_FALSE(m.bCalcul);
}

TYPED_TEST(Barres, NonFiniteLoadIsRefusedWithChecksOff)
{
    auto& m = this->m;
    m.PrefVerifData = 0;
    m.cFEXTu->Put(1, 3, -HUGE_VAL);
    EXPECT_EQ(m.CalculSysteme(), 0);
    EXPECT_EQ(this->rec.messages, (std::vector<std::string>{"Incorrect numerical value: 1"}));
}

// The core's refusals come before the bars' own, with the checks off too.
TYPED_TEST(Barres, LoadsAndSupportsOutsideAreRefusedWithChecksOff)
{
    using M = typename TypeParam::Modele;
    struct Cas {
        const char* nom;
        void (*faute)(M&);
        const char* message;
    } cas[] = {
        {"load on node 1e300", [](M& b) { b.cFEXTu->Put(1, 1, 1e300); },
         "A point load has a impossible node number.: 1"},
        {"support on node 9", [](M& b) { b.cREACu->Put(2, 1, 9); }, "A reaction has an impossible number of node: 2"},
        {"two supports on one node", [](M& b) { b.cREACu->Put(1, 1, b.cREACu->Get(2, 1)); },
         "There are two Reactions fixed on a same node: \n1\n2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        M b;
        b.iElemFin();
        b.PrefVerifData = 0;
        b.cCONECu->Put(1, 2, 1);  // a bar fault too: reported after the core's
        c.faute(b);
        this->rec.Clear();
        EXPECT_EQ(b.CalculSysteme(), 0);
        EXPECT_EQ(this->rec.messages, (std::vector<std::string>{c.message}));
        EXPECT_FALSE(b.bCalcul);
    }
}

// ---------------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------------

TYPED_TEST(Barres, ResultsKeepToTheCalculationThatProducedThem)
{
    using G = TypeParam;
    auto& m = this->m;
    this->Calcule();
    const int64_t nnt = m.NNTu, nelt = m.NELTu, nreac = m.NREACu;
    // The user adds a node and a bar without section after the calculation.
    m.NNTu = nnt + 1;
    m.cCORGu->AddLigne(nnt + 1);
    m.cCORGu->Put(nnt + 1, 1, 800);
    m.NELTu = nelt + 1;
    m.cCONECu->AddLigne(nelt + 1);
    const double barre[5] = {2, double(nnt + 1), 200000, 0, 7.8};
    for (int64_t c = 1; c <= 5; ++c) m.cCONECu->Put(nelt + 1, c, barre[c - 1]);
    this->rec.Clear();
    m.Deplacements();
    EXPECT_EQ(m.cResult->NbLignes, nnt);
    m.Contraintes();
    EXPECT_EQ(m.cResult->NbLignes, nelt);
    for (int64_t i = 1; i <= nelt; ++i) EXPECT_TRUE(std::isfinite(m.cResult->Get(i, 1))) << i;
    EXPECT_NEAR(m.ContrainteMax(), G::ContrainteMax(), 1e-7);
    m.Reactions();
    EXPECT_EQ(m.cResult->NbLignes, nreac);
    EXPECT_EQ(this->rec.beeps, 0);
}

// Saving and reopening a calculated truss: the results come back without a new
// calculation, and the headers follow the document's units.
TYPED_TEST(Barres, DocumentReopensWithItsResults)
{
    using G = TypeParam;
    auto& m = this->m;
    m.Pesanteur = 1;
    ASSERT_EQ(m.CalculSysteme(), 1);
    const TablesResultats avant = Resultats(m);

    FluxBinaire ecrit;
    ASSERT_TRUE(m.PutTo(ecrit));

    Module1::UniteLongueur = "cm";
    Module1::UniteForce = "Kg";
    FluxBinaire lu(ecrit.Octets());
    int32_t type = 0;
    ASSERT_TRUE(lu.LireInt32(type));  // the caller has read the kind already
    EXPECT_EQ(type, G::typePb);
    typename G::Modele r;
    r.iElemFin();
    EXPECT_EQ(r.cCORGu->TitreCol[1], "x [cm]");
    ASSERT_TRUE(r.GetFrom(lu));
    EXPECT_TRUE(r.bCalcul);
    // The document's units are its model's; the program's stay as they were.
    EXPECT_EQ(r.UniteLongueur, "mm");
    EXPECT_EQ(r.UniteForce, "N");
    EXPECT_EQ(Module1::UniteLongueur, "cm");
    EXPECT_EQ(r.cCORGu->TitreCol[1], "x [mm]");
    EXPECT_EQ(r.cCONECu->TitreCol[3], "Young [N/mm2]");
    EXPECT_EQ(r.NNTu, m.NNTu);
    EXPECT_EQ(r.NFEXT, m.NFEXT);

    const TablesResultats apres = Resultats(r);
    MemesTables(apres.deplacements, avant.deplacements);
    MemesTables(apres.contraintes, avant.contraintes);
    MemesTables(apres.reactions, avant.reactions);
}

// The stress table holds each bar's E·Δ/L, Δ its lengthening along its axis from the
// displacement table, for the solution and bars the model holds when it is built: the
// solution doubled doubles every stress, a bar's modulus doubled doubles its own.
TYPED_TEST(Barres, StressTableFollowsTheSolutionItIsBuiltFrom)
{
    auto& m = this->m;
    this->Calcule();
    auto attendues = [&] {
        m.Deplacements();
        const cArray u = *m.cResult;
        std::vector<double> s;
        for (int64_t e = 1; e <= m.NELT; ++e) {
            const int64_t a = int64_t(m.cCONEC->Get(e, 1)), b = int64_t(m.cCONEC->Get(e, 2));
            double L2 = 0, allonge = 0;
            for (int64_t d = 1; d <= m.NDIM; ++d) {
                const double dx = m.cCORG->Get(b, d) - m.cCORG->Get(a, d);
                L2 += dx * dx;
                allonge += dx * (u.Get(b, d) - u.Get(a, d));
            }
            s.push_back(m.cCONEC->Get(e, 3) * allonge / L2);
        }
        return s;
    };
    auto table = [&] {
        m.Contraintes();
        std::vector<double> s;
        for (int64_t e = 1; e <= m.cResult->NbLignes; ++e) s.push_back(m.cResult->Get(e, 1));
        return s;
    };
    const std::vector<double> calculees = table();
    const std::vector<double> formule = attendues();
    ASSERT_EQ(calculees.size(), size_t(m.NELT));
    for (size_t e = 0; e < formule.size(); ++e) EXPECT_NEAR(calculees[e], formule[e], 1e-9 * 200000) << e + 1;
    // TorCont holds the last bar's stress and length.
    const int64_t n = m.NELT, a = int64_t(m.cCONEC->Get(n, 1)), b = int64_t(m.cCONEC->Get(n, 2));
    double L2 = 0;
    for (int64_t d = 1; d <= m.NDIM; ++d) L2 += std::pow(m.cCORG->Get(b, d) - m.cCORG->Get(a, d), 2);
    EXPECT_EQ(m.TorCont[0], calculees.back());
    EXPECT_NEAR(m.TorCont[5], std::sqrt(L2), 1e-12 * std::sqrt(L2));

    for (int64_t q = 1; q <= m.cUNO->NbLignes; ++q) m.cUNO->Put(q, 1, 2 * m.cUNO->Get(q, 1));
    std::vector<double> doubles = table();
    ASSERT_EQ(doubles.size(), calculees.size());
    for (size_t e = 0; e < doubles.size(); ++e) EXPECT_EQ(doubles[e], 2 * calculees[e]) << e + 1;
    EXPECT_EQ(m.TorCont[0], doubles.back());

    m.cCONEC->Put(1, 3, 2 * m.cCONEC->Get(1, 3));
    const std::vector<double> module = table();
    ASSERT_EQ(module.size(), calculees.size());
    EXPECT_EQ(module[0], 4 * calculees[0]);
    for (size_t e = 1; e < module.size(); ++e) EXPECT_EQ(module[e], 2 * calculees[e]) << e + 1;
    EXPECT_EQ(this->rec.messages, std::vector<std::string>{});
}

// A lattice of bars of a few lengths and directions, every third one of another
// section, every third another density, every fifth another modulus, under its weight
// and end loads, large enough for its values to be shared between threads: the supports
// hold the loads and each bar's own weight, L·A·sg·9810 N/m³; each bar's stress is
// E·Δ/L of its lengthening in the displacement table.
TYPED_TEST(Barres, LikeBarsKeepTheirOwnSectionsModuliAndWeights)
{
    using G = TypeParam;
    const int64_t nx = G::NDIM == 2 ? 400 : 60, ny = 3, nz = G::NDIM == 2 ? 1 : 3;
    auto m = modeles::Treillis<typename G::Modele>(nx, ny, nz);
    cArray& barres = *m->cCONECu;
    for (int64_t e = 1; e <= m->NELTu; ++e) {
        if (e % 3 == 1) barres.Put(e, 4, 2500);
        if (e % 3 == 2) barres.Put(e, 5, 2.5);
        if (e % 5 == 0) barres.Put(e, 3, 70000);
    }
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    ASSERT_GT(m->NELT, 2048);
    const cArray& x = *m->cCORGu;
    auto longueur = [&](int64_t a, int64_t b) {
        double s = 0;
        for (int64_t k = 1; k <= G::NDIM; ++k) s += std::pow(x.Get(b, k) - x.Get(a, k), 2);
        return std::sqrt(s);
    };
    double poids = 0;
    for (int64_t e = 1; e <= m->NELTu; ++e) {
        const int64_t a = int64_t(barres.Get(e, 1)), b = int64_t(barres.Get(e, 2));
        poids += longueur(a, b) * barres.Get(e, 4) * barres.Get(e, 5) * 9810 / 1e9;
    }
    const double charges = 10000.0 * double(ny * nz);
    m->Reactions();
    double vertical = 0;
    for (int64_t i = 1; i <= m->cResult->NbLignes; ++i) vertical += m->cResult->Get(i, 3);
    EXPECT_NEAR(vertical, charges + poids, 1e-9 * (charges + poids));

    m->Deplacements();
    const cArray u = *m->cResult;
    m->Contraintes();
    for (int64_t e = 1; e <= m->NELTu; ++e) {
        const int64_t a = int64_t(barres.Get(e, 1)), b = int64_t(barres.Get(e, 2));
        const double l = longueur(a, b);
        double delta = 0;
        for (int64_t k = 1; k <= G::NDIM; ++k) delta += (x.Get(b, k) - x.Get(a, k)) * (u.Get(b, k) - u.Get(a, k)) / l;
        const double module = barres.Get(e, 3);
        EXPECT_NEAR(m->cResult->Get(e, 1), module * delta / l, 1e-9 * module) << e;
    }
}

}  // namespace
