// Where a detail window and its element-number prompt open: by their document window,
// beside it where the screen has room, never over its menu bar nor at the screen's
// corner away from it.
#include "DetailFixture.h"

#include "models/Poutre3D.h"
#include "ui/details/InfoElt3D.h"
#include "ui/dialogs/FDemandeNum.h"
#include "ui/shell/Placement.h"

#include <QMenuBar>
#include <QScreen>

#include <cctype>
#include <cstdlib>

namespace {

// A screen of 1600 x 1200 from (0, 0), documents of 700 x 500 with a menu bar 30 high
// under a title bar 24 high, and a detail window of 749 x 492 (plus its title bar).
struct CasPres {
    const char* nom;
    QRect document;
    QPoint attendu;
};

const QSize kDetail(749, 516);
const QRect kEcran(0, 0, 1600, 1200);

const CasPres kCas[] = {
    // Room on the right: beside it, level with its top.
    {"left of the screen", {0, 0, 700, 500}, {700, 0}},
    {"middle", {100, 200, 700, 500}, {800, 200}},
    // None on the right, room on the left.
    {"right of the screen", {850, 100, 700, 500}, {101, 100}},
    // Room on neither side: over it, a step in and a step below its menu bar (54).
    {"wide", {0, 0, 1500, 900}, {24, 78}},
    {"wide, lower", {50, 300, 1500, 800}, {74, 378}},
    // None on either side nor below: above it.
    {"wide, near the bottom", {0, 700, 1500, 500}, {0, 184}},
    // Room below only.
    {"wide, near the top", {40, 0, 1500, 600}, {40, 600}},
    // The whole screen: over it, below its menu bar.
    {"whole screen", {0, 0, 1600, 1200}, {24, 78}},
};

class PlacePresCas : public ::testing::TestWithParam<CasPres> {};

}  // namespace

TEST_P(PlacePresCas, BesideTheDocumentOrBelowItsMenuBar)
{
    const CasPres& c = GetParam();
    const int basMenu = c.document.top() + 54;
    const QPoint p = PlacePres(c.document, basMenu, kDetail, kEcran);
    EXPECT_EQ(p, c.attendu);
    const QRect cadre(p, kDetail);
    EXPECT_TRUE(kEcran.contains(cadre));
    // The document's menu bar stays in view.
    EXPECT_FALSE(cadre.intersects(QRect(c.document.left(), c.document.top(), c.document.width(), 54)));
}

INSTANTIATE_TEST_SUITE_P(Cas, PlacePresCas, ::testing::ValuesIn(kCas), [](const auto& i) {
    std::string n = i.param.nom;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class PlacementDetail : public DetailFixture {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<Poutre3D>(); }

    // The document's menu bar, on the screen.
    QRect BarreMenu() const
    {
        QMenuBar* b = w->menuBar();
        return QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
};

// The real windows on the offscreen screen: the document at two places, then the
// prompt of the details button and the window it opens.
TEST_F(PlacementDetail, TheDetailAndItsPromptOpenByTheirDocument)
{
    const QRect ecran = w->screen()->availableGeometry();
    for (const QPoint ou : {QPoint(0, 0), QPoint(60, 40)}) {
        SCOPED_TRACE(::testing::Message() << ou.x() << "," << ou.y());
        w->move(ou);
        QCoreApplication::processEvents();
        ASSERT_FALSE(BarreMenu().isEmpty());
        const QRect document = w->frameGeometry();

        Clique("ButDetails");
        FDemandeNum* demande = FDemandeNumInstance();
        ASSERT_TRUE(demande->isVisible());
        const QRect invite = demande->frameGeometry();
        EXPECT_EQ(invite.center(), document.center());
        EXPECT_FALSE(invite.intersects(BarreMenu()));
        demande->hide();

        InfoElt3D* f = Details<InfoElt3D>(1);
        ASSERT_NE(f, nullptr);
        const QRect detail = f->frameGeometry();
        EXPECT_TRUE(ecran.contains(detail));
        EXPECT_NE(detail.topLeft(), ecran.topLeft());
        EXPECT_FALSE(detail.intersects(BarreMenu()));
        // On the document, not at a corner of the screen away from it.
        EXPECT_TRUE(detail.intersects(document) || detail.left() == document.right() + 1 ||
                    detail.right() + 1 == document.left());
        delete f;
    }
}

// A second window on the same element does not hide the first.
TEST_F(PlacementDetail, ASecondDetailStepsAwayFromTheFirst)
{
    InfoElt3D* f = Details<InfoElt3D>(1);
    InfoElt3D* g = Details<InfoElt3D>(1);
    ASSERT_TRUE(f && g);
    const QPoint d = g->pos() - f->pos();
    EXPECT_TRUE(std::abs(d.x()) > kPasCascade / 2 || std::abs(d.y()) > kPasCascade / 2) << d.x() << "," << d.y();
}
