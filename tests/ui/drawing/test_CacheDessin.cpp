// The strokes a drawing keeps between paints: made once for the model and the view as
// they stand, for every kind, data and results; made anew after an edit of any table,
// a new calculation, a change of a model-wide figure, amplification, scale, display
// option or number format, and after a zoom, a pan, a turn, a new canvas size or a
// colour bar moved over it. The element stresses
// are kept across display changes and computed again after an edit or a calculation.
#include "../main/FenetreFixture.h"
#include "DessinTest.h"

#include "models/Barre3D.h"
#include "models/TableGenres.h"
#include "ui/drawing/DessinEspace.h"

#include <algorithm>

#include <functional>

using namespace dessin_test;

namespace {

// A two-bar truss that counts the stresses asked of it.
class DeuxBarresComptees : public Barre2D {
public:
    void ContElem(int64_t e, std::array<double, 21>& s) override
    {
        ++demandes;
        Barre2D::ContElem(e, s);
    }
    int64_t demandes = 0;
};

std::shared_ptr<DeuxBarresComptees> Comptee()
{
    auto m = std::make_shared<DeuxBarresComptees>();
    const std::shared_ptr<Barre2D> modele = DeuxBarres(1000, false);
    m->iElemFin();
    m->NNTu = modele->NNTu;
    m->NELTu = modele->NELTu;
    m->NFEXTu = modele->NFEXTu;
    m->NREACu = modele->NREACu;
    m->cCORGu->Copie(*modele->cCORGu);
    m->cCONECu->Copie(*modele->cCONECu);
    m->cFEXTu->Copie(*modele->cFEXTu);
    m->cREACu->Copie(*modele->cREACu);
    IhmRecorder silence;
    m->CalculSysteme();
    return m;
}

std::unique_ptr<DessinModele> Dessin(const std::shared_ptr<ElemFin>& m, int64_t genre)
{
    std::unique_ptr<DessinModele> d;
    if (m->NDIM == 3)
        d = std::make_unique<DessinEspace>();
    else
        d = std::make_unique<DessinPlan>();
    d->Largeur = 500;
    d->Hauteur = 400;
    d->iGraphique(m, genre);
    return d;
}

TEST(CacheDessin, ChaqueGenreGardeSesTraitsTantQueRienNeChange)
{
    for (const GenreModele* k = TableGenres::begin(); k != TableGenres::end(); ++k) {
        const GenreModele& g = *k;
        if (!g.Construit()) continue;
        std::shared_ptr<ElemFin> m = g.cree();
        m->iElemFin();
        m->contrainte5 = 1;
        {
            IhmRecorder silence;
            m->CalculSysteme();
        }
        ASSERT_TRUE(m->bCalcul) << g.TypePb;
        for (int64_t genre : {1, 2}) {
            SCOPED_TRACE(testing::Message() << g.TypePb << " kind " << genre);
            auto d = Dessin(m, genre);
            ListeDessin l(500, 400);
            EXPECT_TRUE(d->Dessine(l));
            const size_t traits = l.Traces().size();
            EXPECT_GT(traits, 0u);
            // The automatic top settles at the first paint: the second one is kept.
            EXPECT_FALSE(d->Dessine(l));
            EXPECT_FALSE(d->Dessine(l));
            EXPECT_EQ(l.Traces().size(), traits);
            // Another list, or the same one emptied, is filled again.
            ListeDessin autre(500, 400);
            EXPECT_TRUE(d->Dessine(autre));
            l.Vide();
            EXPECT_TRUE(d->Dessine(l));
            EXPECT_EQ(l.Traces().size(), traits);
        }
    }
}

struct Changement {
    const char* nom;
    std::function<void(ElemFin&, DessinModele&, ListeDessin&)> fait;
};

TEST(CacheDessin, RefaitApresChaqueChangementDeCeQuIlMontre)
{
    const Changement changements[] = {
        {"node moved", [](ElemFin& m, DessinModele&, ListeDessin&) { m.cCORGu->Put(3, 1, 450); }},
        {"element edited", [](ElemFin& m, DessinModele&, ListeDessin&) { m.cCONECu->Put(1, 4, 20); }},
        {"load edited", [](ElemFin& m, DessinModele&, ListeDessin&) { m.cFEXTu->Put(1, 3, 2000); }},
        {"support edited", [](ElemFin& m, DessinModele&, ListeDessin&) { m.cREACu->Put(2, 2, 0); }},
        {"distributed load added", [](ElemFin& m, DessinModele&, ListeDessin&) { m.cFREPu->AddLigne(1); }},
        {"row added", [](ElemFin& m, DessinModele&, ListeDessin&) { m.cCORGu->AddLigne(4); }},
        {"table replaced",
         [](ElemFin& m, DessinModele&, ListeDessin&) {
             auto t = std::make_shared<cArray>();
             t->Copie(*m.cCORGu);
             m.cCORGu = t;
         }},
        {"perimeter edited", [](ElemFin& m, DessinModele&, ListeDessin&) { m.cCORP->AddLigne(1); }},
        {"model-wide modulus", [](ElemFin& m, DessinModele&, ListeDessin&) { m.Young = 1; }},
        {"self weight", [](ElemFin& m, DessinModele&, ListeDessin&) { m.Pesanteur = 1; }},
        {"results out of date", [](ElemFin& m, DessinModele&, ListeDessin&) { m.bCalcul = false; }},
        {"new calculation",
         [](ElemFin& m, DessinModele&, ListeDessin&) {
             IhmRecorder silence;
             m.CalculSysteme();
         }},
        {"amplification", [](ElemFin& m, DessinModele&, ListeDessin&) { m.ampli = 50; }},
        {"scale top", [](ElemFin& m, DessinModele&, ListeDessin&) { m.contrainte4 = 77; }},
        {"automatic scale", [](ElemFin& m, DessinModele&, ListeDessin&) { m.contrainte5 = 1; }},
        {"node numbers", [](ElemFin& m, DessinModele&, ListeDessin&) { m.PrefAffNumNoeud = 0; }},
        {"element numbers", [](ElemFin& m, DessinModele&, ListeDessin&) { m.PrefAffNumElem = 0; }},
        {"supports", [](ElemFin& m, DessinModele&, ListeDessin&) { m.PrefAffReac = 0; }},
        {"loads", [](ElemFin& m, DessinModele&, ListeDessin&) { m.PrefAffFext = 0; }},
        {"stress values", [](ElemFin& m, DessinModele&, ListeDessin&) { m.PrefAffContrainte = 0; }},
        {"initial shape", [](ElemFin& m, DessinModele&, ListeDessin&) { m.PrefAffResinit = 0; }},
        {"decimals", [](ElemFin&, DessinModele&, ListeDessin&) { Module1::NbDigitDeci = 1; }},
        {"zoom", [](ElemFin&, DessinModele& d, ListeDessin&) { d.Zoom(1.1); }},
        {"pan", [](ElemFin&, DessinModele& d, ListeDessin&) { d.Deplace(20, 0); }},
        {"canvas size", [](ElemFin&, DessinModele&, ListeDessin& l) { l.Taille(600, 400); }},
        {"colour bar moved", [](ElemFin&, DessinModele& d, ListeDessin&) { d.Couverts.push_back({470, 50, 495, 420}); }},
        {"font",
         [](ElemFin&, DessinModele&, ListeDessin& l) {
             MetriqueTexte f = l.Metrique();
             f.identite += 1;
             l.Metrique(f);
         }},
    };
    for (const Changement& c : changements) {
        SCOPED_TRACE(c.nom);
        ReglagesSauves reglages;
        auto m = DeuxBarres(1000);
        m->ampli = 10;
        m->contrainte5 = 0;
        m->contrainte4 = 200;
        auto d = Plan(m, 2);
        ListeDessin l(500, 400);
        ASSERT_TRUE(d->Dessine(l));
        ASSERT_FALSE(d->Dessine(l));
        c.fait(*m, *d, l);
        EXPECT_TRUE(d->Dessine(l));
        EXPECT_FALSE(d->Dessine(l));
    }
}

TEST(CacheDessin, LeTourDeLaVueDEspaceRefaitLeDessin)
{
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    auto d = Dessin(m, 1);
    ListeDessin l(500, 400);
    ASSERT_TRUE(d->Dessine(l));
    ASSERT_FALSE(d->Dessine(l));
    static_cast<DessinEspace&>(*d).TourneVue(0.1, 0);
    EXPECT_TRUE(d->Dessine(l));
    d->initGraph();
    EXPECT_TRUE(d->Dessine(l));
}

TEST(CacheDessin, ContraintesGardeesTantQueLeModeleNeChangePas)
{
    auto m = Comptee();
    ASSERT_TRUE(m->bCalcul);
    m->contrainte5 = 1;
    auto d = Plan(m, 2);
    ListeDessin l(500, 400);
    auto demandes = [&] {
        m->demandes = 0;
        d->Dessine(l);
        return m->demandes;
    };
    EXPECT_EQ(demandes(), 2);
    // Display options, amplification and view: the picture is made again, not the stresses.
    m->PrefAffNumNoeud = 0;
    m->ampli = 3;
    d->Zoom(1.1);
    EXPECT_EQ(demandes(), 0);
    EXPECT_FALSE(l.Traces().empty());
    // An edit of the bars, then a calculation with another load: asked again, and the
    // values drawn are the new ones (bar 2 at -fy / 0.6 / A, in compression).
    m->cCONECu->Put(1, 4, 10);
    EXPECT_EQ(demandes(), 2);
    m->cFEXTu->Put(1, 3, 2000);
    {
        IhmRecorder silence;
        m->CalculSysteme();
    }
    EXPECT_EQ(demandes(), 2);
    EXPECT_NEAR(m->contrainte4, 2000 / 0.6 / 10, 1e-6);
    const std::vector<std::string> t = Textes(l);
    EXPECT_NE(std::find(t.begin(), t.end(), Module1::FormatNombre(-333)), t.end());
}

}  // namespace
