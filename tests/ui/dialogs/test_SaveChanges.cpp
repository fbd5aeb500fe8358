/*
 * Drives the save question shown before a document closes and checks its layout, its texts and the
 * answer it leaves in ButtonPressed. Tests that need an answer go through Demande, which queues a
 * gesture, blocks in exec() and reads the field once the dialog has closed. Some tests build their
 * own dialog on the stack. Those about the shared instance get it from SaveChangesInstance() and
 * delete it at their end, so the accessor must not hand out the deleted pointer to the next test.
 */
#include "ui/dialogs/SaveChanges.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Shows the dialog modally, as the document window does, lets `geste` act on it
// once it is up, and returns the answer read after exec() returned.
QString Demande(SaveChanges* d, const std::function<void(SaveChanges*)>& geste)
{
    // exec() blocks, so the gesture has to be queued before it; the zero timer fires once the
    // dialog's event loop runs. Passing d as context drops the call if the dialog is destroyed
    // first.
    QTimer::singleShot(0, d, [d, geste] { geste(d); });
    // Should the gesture not close it, the test fails rather than hangs.
    QTimer::singleShot(3000, d, [d] { if (d->isVisible()) d->done(99); });
    d->exec();
    return d->ButtonPressed;
}

}  // namespace

TEST(SaveChanges, ControlsAreWhereTheLayoutPutsThem)
{
    SaveChanges d;
    EXPECT_EQ(d.objectName(), "SaveChanges");
    EXPECT_EQ(d.windowTitle(), "Sans titre");
    EXPECT_EQ(d.size(), QSize(341, 110));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(d.isModal());
    EXPECT_TRUE(d.ButtonPressed.isEmpty());

    struct Cas {
        const char* nom;
        QRect r;
        const char* texte;
    };
    // Rectangles are x, y, width, height inside the parent: PushEnregistrer ends at 234 + 87 =
    // 321, which leaves 20 pixels to the right edge at 341.
    const Cas cas[] = {
        {"StaticEnregitrer", {70, 20, 257, 30}, "Save modifications before closing ?"},
        {"PushEnregistrer", {234, 80, 87, 20}, "Save"},
        {"PushAnnuler", {154, 80, 71, 20}, "Cancel"},
        {"Canvas1", {13, 13, 46, 46}, nullptr},
        {"PushNoSave", {13, 80, 135, 20}, "No save"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* w = d.findChild<QWidget*>(c.nom);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.r);
        // Only push buttons have their text compared here, so the null text of Canvas1 is not
        // used; the label's text is checked after the loop.
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(b->text(), c.texte);
        }
    }
    EXPECT_EQ(d.StaticEnregitrer()->text(), "Save modifications before closing ?");
    EXPECT_TRUE(d.PushEnregistrer()->isDefault());
    EXPECT_FALSE(d.Canvas1()->pixmap().isNull());  // the warning icon
    EXPECT_EQ(d.Canvas1()->focusPolicy(), Qt::NoFocus);
}

TEST(SaveChanges, NamesTheDocumentInItsTitleAndQuestion)
{
    SaveChanges d;
    const QString question = "Save modifications before closing ?";
    d.NommeDocument("treillis.dat");
    EXPECT_EQ(d.windowTitle(), "treillis.dat");
    EXPECT_EQ(d.StaticEnregitrer()->text(), QString::fromUtf8("\u201Ctreillis.dat\u201D\n") + question);

    // A name longer than the line is shortened in its middle; the title keeps it whole.
    const QString longue = QString("calcul-") + QString(80, QChar('x')) + ".dat";
    // The second call must replace the first name, not add to it, hence the count of exactly two
    // lines below.
    d.NommeDocument(longue);
    EXPECT_EQ(d.windowTitle(), longue);
    const QStringList lignes = d.StaticEnregitrer()->text().split('\n');
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[1], question);
    // 0x2026 is the ellipsis character; the next check makes sure the extension and closing quote
    // survive the cut.
    EXPECT_TRUE(lignes[0].contains(QChar(0x2026)));
    EXPECT_TRUE(lignes[0].endsWith(QString::fromUtf8(".dat\u201D")));
    EXPECT_LE(d.StaticEnregitrer()->fontMetrics().horizontalAdvance(lignes[0]), d.StaticEnregitrer()->width());
    // Both lines stand in the label, above the buttons.
    EXPECT_GE(d.StaticEnregitrer()->height(), 2 * d.StaticEnregitrer()->fontMetrics().lineSpacing());
    // QRect::bottom() is y + height - 1. The label has to grow for its second line, and this keeps
    // the growth from running into the buttons.
    EXPECT_LE(d.StaticEnregitrer()->geometry().bottom(), d.PushEnregistrer()->y());
}

TEST(SaveChanges, EachWayOutGivesItsAnswer)
{
    struct Cas {
        const char* nom;
        std::function<void(SaveChanges*)> geste;
        const char* reponse;
    };
    // Return gives Save even when the key goes to the Cancel button, and closing or hiding the
    // dialog without a button counts as Cancel.
    const Cas cas[] = {
        {"Save button", [](SaveChanges* d) { QTest::mouseClick(d->PushEnregistrer(), Qt::LeftButton); },
         "Save"},
        {"No save button", [](SaveChanges* d) { QTest::mouseClick(d->PushNoSave(), Qt::LeftButton); },
         "NoSave"},
        {"Cancel button", [](SaveChanges* d) { QTest::mouseClick(d->PushAnnuler(), Qt::LeftButton); },
         "Cancel"},
        {"Return", [](SaveChanges* d) { QTest::keyClick(d, Qt::Key_Return); }, "Save"},
        {"Return on Cancel", [](SaveChanges* d) { QTest::keyClick(d->PushAnnuler(), Qt::Key_Return); },
         "Save"},
        {"Escape", [](SaveChanges* d) { QTest::keyClick(d, Qt::Key_Escape); }, "Cancel"},
        {"window manager close", [](SaveChanges* d) { d->close(); }, "Cancel"},
        {"hidden by code", [](SaveChanges* d) { d->hide(); }, "Cancel"},
    };
    // One dialog serves all the cases, so each one also checks that it can be asked again after
    // the previous way out.
    SaveChanges d;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A previous different answer must not leak into this one.
        d.ButtonPressed = QString(c.reponse) == "NoSave" ? "Save" : "NoSave";
        // The value seeded above differs from the expected one in each case: Save for NoSave,
        // NoSave for Save and Cancel. A gesture that closed the dialog without setting an answer
        // would fail here.
        EXPECT_EQ(Demande(&d, c.geste), c.reponse);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(SaveChanges, OneSharedInstanceAskedAgainForEachDocument)
{
    SaveChanges* d = SaveChangesInstance();
    EXPECT_EQ(SaveChangesInstance(), d);
    EXPECT_FALSE(d->isVisible());  // the accessor shows nothing
    EXPECT_EQ(Demande(d, [](SaveChanges* s) { QTest::mouseClick(s->PushNoSave(), Qt::LeftButton); }),
              "NoSave");
    // Answering only hides the shared dialog; the same pointer must remain usable for the next
    // question.
    EXPECT_EQ(SaveChangesInstance(), d);
    EXPECT_EQ(Demande(d, [](SaveChanges* s) { QTest::mouseClick(s->PushEnregistrer(), Qt::LeftButton); }),
              "Save");
    delete d;
}

TEST(SaveChanges, ReopensWhereTheUserLeftIt)
{
    SaveChanges* d = SaveChangesInstance();
    QPoint cadre, client;
    // Capturing the two points by reference works because Demande returns only after the dialog
    // has closed, while they are still in scope.
    Demande(d, [&](SaveChanges* s) {
        s->move(150, 170);  // dragged there by its title bar
        // pos() counts the window frame and geometry() leaves it out. Keeping both catches a
        // dialog that reopens shifted by the size of its title bar or borders.
        cadre = s->pos();
        client = s->geometry().topLeft();
        QTest::mouseClick(s->PushAnnuler(), Qt::LeftButton);
    });
    // Several rounds are needed because a small shift at each reopening would add up.
    for (int fois = 0; fois < 3; ++fois) {
        Demande(d, [&](SaveChanges* s) {
            EXPECT_EQ(s->pos(), cadre) << fois;
            EXPECT_EQ(s->geometry().topLeft(), client) << fois;
            QTest::mouseClick(s->PushNoSave(), Qt::LeftButton);
        });
    }
    EXPECT_EQ(cadre, QPoint(150, 170));
    delete d;
}
