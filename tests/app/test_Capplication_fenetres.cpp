// The windows that show a document's model live as long as its document window.
#include "AppTest.h"

#include "core/ElemFin.h"
#include "ui/details/FenetreDetail.h"
#include "ui/drawing/FenetreDessin.h"
#include "ui/shell/Menu.h"

#include <QPushButton>
#include <QTest>

namespace {

// The drawing and detail windows on screen that show `m`.
int FenetresSur(const ElemFin* m)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A closed window can stay in the top-level list until its deferred delete runs, so
        // visibility is what tells windows on screen from those.
        if (!w->isVisible()) continue;
        const auto* dessin = qobject_cast<FenetreDessin*>(w);
        const auto* detail = qobject_cast<FenetreDetail*>(w);
        // Models are compared by address, not by content: two new documents hold equal data but
        // count apart. A widget of another class fails both casts and adds nothing.
        if ((dessin && dessin->myElemFin.get() == m) || (detail && detail->pElemFin.get() == m)) ++n;
    }
    return n;
}

}  // namespace

TEST_F(AppTest, ClosingADocumentClosesItsDrawingsAndDetailsAndNoOthers)
{
    app->Demarre({});
    MenuBarInstance()->Execute(QStringLiteral("FileNewB2D"));
    ASSERT_EQ(Fenetres().size(), 2);
    Fenetre1* ferme = Fenetres().first();
    Fenetre1* reste = Fenetres().last();
    // These copies keep both models alive after the close, so no later allocation can take the
    // address that the final counts look for.
    const std::shared_ptr<ElemFin> modeleFerme = ferme->itsContents, modeleReste = reste->itsContents;

    for (Fenetre1* w : {ferme, reste}) {
        QTest::mouseClick(w->ButCalcul(), Qt::LeftButton);
        ASSERT_TRUE(w->itsContents->bCalcul);
        QTest::mouseClick(w->ButGraphData(), Qt::LeftButton);
        QTest::mouseClick(w->ButGraphResult(), Qt::LeftButton);
        w->AfficheDetailElem(2);
        w->itsContents->bModif = false;  // no question on closing
    }
    // Three each: the data drawing, the result drawing and the detail of element 2.
    ASSERT_EQ(FenetresSur(modeleFerme.get()), 3);
    ASSERT_EQ(FenetresSur(modeleReste.get()), 3);

    ASSERT_TRUE(ferme->close());
    // Deferred deletes wait for an event loop, which the test body never returns to, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(FenetresSur(modeleFerme.get()), 0);
    EXPECT_EQ(FenetresSur(modeleReste.get()), 3);
}
