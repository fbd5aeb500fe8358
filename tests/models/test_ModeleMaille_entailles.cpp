// A notch narrower than the mesh allows, typed in the perimeter of a calculated document
// of each meshed kind: the mesh request refuses it by its width, names its sides, and
// leaves the document's mesh and results as they were.
#include "IhmRecorder.h"
#include "ModelesTypes.h"
#include "../mesh/MailleurTest.h"

#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/ModeleMaille.h"
#include "models/SolideRevolution.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace mailleur;

namespace {

std::vector<std::vector<double>> Cellules(const cArray& t)
{
    std::vector<std::vector<double>> r(size_t(t.NbLignes));
    for (int64_t i = 1; i <= t.NbLignes; ++i)
        for (int64_t j = 1; j <= t.NbColonnes; ++j) r[size_t(i - 1)].push_back(t.Get(i, j));
    return r;
}

TEST(ModeleMailleEntailles, ANotchNarrowerThanTheRuleIsRefusedByItsWidthInEveryMeshedKind)
{
    // A square of side S with a notch S/2 deep from the middle of its top, its walls at
    // S/2 and S/2 + w, meshed at S/20: the points of a perimeter must lie more than half
    // a size (S/40) apart, and the closest pair is the notch's mouth, lines 4 and 7, w
    // apart. The largest size that would do is just below 2 w, to three digits. At
    // w = S/1000 that size, S/502.5, puts more than 100,000 points in the box of S; from
    // 1e-6 S on it would cut the perimeter (5 S long) into more than 100,000 parts, and
    // none is offered. With no width the notch is a slit, its walls lines 4-5 and 6-7.
    const double tailles[] = {1, 100, 10000};
    enum Suite { Taille, Limite, Distance, Fente };
    struct Cas {
        const char* nom;
        double w;  // in mesh sizes when above 0.01, else in parts of S
        Suite suite;
        const char* distance[3];
        const char* taille[3];
    };
    const Cas cas[] = {
        {"a fifth of a size wide", 0.2, Taille, {"0.01", "1", "100"}, {"0.0199", "1.99", "199"}},
        {"a fiftieth of a size wide", 0.02, Limite, {"0.001", "0.1", "10"}, {"0.00199", "0.199", "19.9"}},
        {"1e-6 of the part wide", 1e-6, Distance, {"1e-06", "0.0001", "0.01"}, {}},
        {"1e-9 of the part wide", 1e-9, Distance, {"1e-09", "1e-07", "0.00001"}, {}},
        {"1e-12 of the part wide", 1e-12, Distance, {"1e-12", "1e-10", "1e-08"}, {}},
        {"of no width", 0, Fente, {}, {}},
    };
    // Calculated documents of each kind: a strip of 2 x 2 cells 50 across, clamped at
    // one end and loaded, off the axis for the solid of revolution.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<ElemFin>()>>> genres = {
        {"plane stress", [] { return modeles::Bande<ContPlane>(2, 2, 100); }},
        {"plane strain", [] { return modeles::Bande<DefPlane>(2, 2, 100); }},
        {"plate", [] { return modeles::Bande<FlexPlaque>(2, 2, 100); }},
        {"solid of revolution", [] { return modeles::Bande<SolideRevolution>(2, 2, 100); }},
    };
    for (const auto& [genre, fait] : genres) {
        IhmRecorder rec;
        std::unique_ptr<ElemFin> m = fait();
        auto* maille = dynamic_cast<ModeleMaille*>(m.get());
        ASSERT_NE(maille, nullptr) << genre;
        ASSERT_EQ(m->CalculSysteme(), 1) << genre;
        m->Deplacements();
        m->bModif = false;
        const double pasTables = m->TailleMaille;
        const auto noeuds = Cellules(*m->cCORGu), elements = Cellules(*m->cCONECu), resultats = Cellules(*m->cResult);
        const int64_t nnt = m->NNTu, nelt = m->NELTu;
        const double fleche = m->FindDeplacement(9, m->NDLN);
        ASSERT_NE(fleche, 0) << genre;
        ASSERT_TRUE(rec.messages.empty()) << genre;

        for (const Cas& c : cas)
            for (int t = 0; t < 3; ++t) {
                const double S = tailles[t], T = S / 20, w = c.w > 0.01 ? c.w * T : c.w * S;
                const double a = S / 2, b = a + w;
                SCOPED_TRACE(std::string(genre) + ", notch " + c.nom + ", part of " + std::to_string(S));
                std::vector<std::vector<double>> perimetre;
                for (const Pt& p : std::vector<Pt>{{0, 0}, {S, 0}, {S, S}, {b, S}, {b, a}, {a, a}, {a, S}, {0, S}, {0, 0}})
                    perimetre.push_back({p.x, p.y});
                Remplit(*m->cCORP, perimetre);
                std::string attendu;
                if (c.suite == Fente) {
                    attendu = Module1::MaillageFente() + "4-5, 6-7";
                } else {
                    const std::string suite = c.suite == Taille   ? Module1::MaillageProches()
                                              : c.suite == Limite ? Module1::MaillageProchesLimite()
                                                                  : Module1::MaillageProchesDistance();
                    attendu = Module1::erreur38() + "4, 7" +
                              Proches(suite, c.distance[t], c.suite == Distance ? "" : c.taille[t]);
                }
                // The plate measures its sides to ten decimals first: below 5e-11 the
                // notch's end, lines 5 and 6, is two points superimposed.
                const bool plaque = m->TypePb == 41;
                if (plaque && c.suite != Fente && w < 5e-11) attendu = Module1::erreur35() + ": \n5\n6";

                rec.Clear();
                maille->PrendTailleMaille(T);
                EXPECT_EQ(m->Maillage(), 1);
                ASSERT_FALSE(rec.messages.empty());
                EXPECT_EQ(rec.messages.back(), attendu);
                // Before it, the plate may note the sides that are not whole mesh sizes.
                EXPECT_LE(rec.messages.size(), plaque ? 2u : 1u);
                if (rec.messages.size() == 2) {
                    EXPECT_EQ(rec.messages[0].rfind(Module1::MaillagePlaqueMultiples(), 0), 0u) << rec.messages[0];
                }
                EXPECT_FALSE(rec.progressVisible);
                EXPECT_FALSE(rec.waitCursor);

                // No mesh stored: the document's tables, its step and its results stay.
                EXPECT_EQ(Cellules(*m->cCORGu), noeuds);
                EXPECT_EQ(Cellules(*m->cCONECu), elements);
                EXPECT_EQ(m->NNTu, nnt);
                EXPECT_EQ(m->NELTu, nelt);
                EXPECT_EQ(m->TailleMaille, pasTables);
                EXPECT_FALSE(m->bModif);
                ASSERT_TRUE(m->bCalcul);
                EXPECT_EQ(Cellules(*m->cResult), resultats);
                EXPECT_EQ(m->FindDeplacement(9, m->NDLN), fleche);
            }
    }
}

} // namespace
