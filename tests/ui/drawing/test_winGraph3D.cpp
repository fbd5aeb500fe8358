// The space drawing window around its canvas slot: none opens while no space canvas is
// provided; with one, the turn buttons and the drag turn it by 5 degrees a press and
// 1 degree a pixel, and the shared commands act as in the plane window.
#include "DessinTest.h"

#include "models/Barre3D.h"
#include "ui/drawing/cGraphique.h"
#include "ui/drawing/winGraph3D.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace dessin_test;

namespace {

// A canvas that records its turns.
class CanevasTemoin : public cGraphique {
public:
    explicit CanevasTemoin(QWidget* p) : cGraphique(std::make_unique<DessinModele>(), p) {}
    void TourneVue(double dx, double dy) override
    {
        rotX += dx;
        rotY += dy;
    }
    double rotX = 0, rotY = 0;
};

class Fenetre3D : public ::testing::Test {
protected:
    void SetUp() override { avant_ = winGraph3D::FabriqueCanevas; }
    void TearDown() override { winGraph3D::FabriqueCanevas = avant_; }

private:
    std::function<cGraphique*(QWidget*)> avant_;
};

TEST_F(Fenetre3D, AucuneFenetreSansCanevasDEspace)
{
    winGraph3D::FabriqueCanevas = nullptr;
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    EXPECT_EQ(winGraph3D::Ouvre(m, 1), nullptr);
}

TEST_F(Fenetre3D, ToursParBoutonsEtParGlisser)
{
    winGraph3D::FabriqueCanevas = [](QWidget* p) { return new CanevasTemoin(p); };
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    std::unique_ptr<QWidget> w(winGraph3D::Ouvre(m, 2));
    ASSERT_NE(w, nullptr);
    auto* f = static_cast<winGraph3D*>(w.get());
    EXPECT_EQ(f->windowTitle(), "Graphic");
    EXPECT_EQ(f->myElemFin, m);
    auto* c = static_cast<CanevasTemoin*>(f->Pict());
    QTest::mouseClick(f->ButRotationY1(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(c->rotY, winGraph3D::PasRotation);
    QTest::mouseClick(f->ButRotationX(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(c->rotX, -winGraph3D::PasRotation);
    // Five pixels right turn as much as one press.
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QMouseEvent glisse(QEvent::MouseMove, QPointF(105, 100), c->mapToGlobal(QPointF(105, 100)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &glisse);
    EXPECT_NEAR(c->rotY, 2 * winGraph3D::PasRotation, 1e-15);
    EXPECT_EQ(f->ButRotationX1()->geometry(), QRect(24, 52, 24, 24));
    EXPECT_EQ(f->Pict()->geometry().left(), 48);
}

}  // namespace
