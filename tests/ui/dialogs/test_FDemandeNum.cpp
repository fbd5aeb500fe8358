/*
 * Drives the number request dialog with simulated keys and clicks. A request enters through
 * iFDemandeNum with a target window, a question and two bounds. An accepted number reaches the
 * reponses list of the FenetreTemoin, while a refused one shows up in IhmRecorder as a beep and a
 * message. The fixture tests each own a fresh dialog, but the last test uses the shared one from
 * FDemandeNumInstance, which OK merely hides and which the close box, Escape and Cancel destroy.
 */
#include "ui/dialogs/FDemandeNum.h"

#include "FenetreTemoin.h"
#include "IhmRecorder.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds accented letters as UTF-8, hence the explicit fromUtf8 both where it is passed and where
// it is compared.
const char* const Question = "Donner le numéro de l'élément que vous souhaitez voir :";

class FDemandeNumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = std::make_unique<FDemandeNum>();
        // Runs while the window receives an answer, so it catches whether the dialog was already
        // hidden at that moment. A check made after the click could not tell the order.
        doc.pendantReponse = [this] { visibleALaReponse = d->isVisible(); };
    }
    void Demande(int64_t mini, int64_t maxi)
    {
        d->iFDemandeNum(&doc, QString::fromUtf8(Question), mini, maxi);
    }
    void Tape(const QString& texte)
    {
        // Emptying the field by keys first matters for an empty texte: keyClicks then sends
        // nothing and the field stays blank instead of keeping the minimum.
        d->EfReponse()->selectAll();
        QTest::keyClick(d->EfReponse(), Qt::Key_Delete);
        QTest::keyClicks(d->EfReponse(), texte);
    }
    // Members are destroyed in reverse order, so the dialog goes first, while the window and the
    // recorder still exist. Keep d declared after both.
    IhmRecorder rec;
    FenetreTemoin doc;
    std::unique_ptr<FDemandeNum> d;
    // Starts true so that a hook that never ran cannot pass for a dialog hidden in time.
    bool visibleALaReponse = true;
};

}  // namespace

TEST_F(FDemandeNumTest, ControlsAreWhereTheLayoutPutsThem)
{
    EXPECT_EQ(d->objectName(), "FDemandeNum");
    EXPECT_EQ(d->windowTitle(), "Sans titre");
    EXPECT_EQ(d->size(), QSize(524, 216));
    EXPECT_EQ(d->minimumSize(), QSize(64, 64));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);

    struct Cas {
        const char* nom;
        QRect r;
    };
    const Cas cas[] = {{"EfReponse", {36, 69, 228, 22}},
                       {"STquestion", {20, 14, 488, 43}},
                       {"PushButton1", {422, 154, 69, 20}},
                       {"PushAnnuler", {422, 126, 69, 20}},
                       {"Rectangle1", {30, 103, 380, 73}},
                       {"StaticText1", {36, 108, 367, 73}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The lookup is by object name, so each row checks the name as well as the place.
        auto* w = d->findChild<QWidget*>(c.nom);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.r);
    }
    EXPECT_EQ(d->EfReponse()->toolTip(),
              "Enter the element number that you want to analyse in detail.");
    EXPECT_EQ(d->StaticText1()->text(),
              "it is possible to access of element details by double clic on element line in "
              "stresses table field.");
    EXPECT_EQ(d->PushButton1()->text(), "OK");
    EXPECT_TRUE(d->PushButton1()->isDefault());
    EXPECT_EQ(d->PushAnnuler()->text(), "Cancel");
    EXPECT_FALSE(d->PushAnnuler()->isDefault());
    // The hint lies over the rectangle.
    EXPECT_GT(d->children().indexOf(d->StaticText1()), d->children().indexOf(d->Rectangle1()));
    // The focus chain also holds widgets that Tab skips, such as labels, so the walk goes on to
    // the next one that accepts Tab.
    QWidget* suivant = d->EfReponse()->nextInFocusChain();
    while (!(suivant->focusPolicy() & Qt::TabFocus)) suivant = suivant->nextInFocusChain();
    EXPECT_EQ(suivant, d->PushButton1());
    // Enlarging the window must leave the controls at their fixed places.
    d->resize(900, 600);
    EXPECT_EQ(d->PushButton1()->geometry(), QRect(422, 154, 69, 20));
}

TEST_F(FDemandeNumTest, EachRequestShowsItsQuestionAndTheMinimumSelected)
{
    Demande(1, 7);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->STquestion()->text(), QString::fromUtf8(Question));
    EXPECT_EQ(d->EfReponse()->text(), "1");
    EXPECT_EQ(d->EfReponse()->selectedText(), "1");
    QTest::keyClicks(d->EfReponse(), "4");  // typing replaces the selection
    EXPECT_EQ(d->EfReponse()->text(), "4");

    // A later request starts afresh, whatever the earlier one left.
    d->iFDemandeNum(&doc, "Which one?", 3, 9);
    EXPECT_EQ(d->STquestion()->text(), "Which one?");
    EXPECT_EQ(d->EfReponse()->text(), "3");
    // The bounds are replaced along with the text, otherwise the answer would be judged against 1
    // to 7.
    EXPECT_EQ(d->STValeurMini, 3);
    EXPECT_EQ(d->STValeurMaxi, 9);
}

TEST_F(FDemandeNumTest, AnswersWithinTheBoundsReachTheWindowAfterTheDialogHides)
{
    struct Cas {
        const char* texte;
        int64_t n;
    };
    // Both bounds are accepted, outer blanks are dropped and leading zeros do not matter: " 3 "
    // gives 3 and "0004" gives 4.
    const Cas cas[] = {{"1", 1}, {"5", 5}, {" 3 ", 3}, {"0004", 4}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        doc.reponses.clear();
        // Set back each round, since the false left by the previous one would satisfy the check
        // below by itself.
        visibleALaReponse = true;
        Demande(1, 5);
        Tape(c.texte);
        QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
        EXPECT_EQ(doc.reponses, std::vector<int64_t>{c.n});
        EXPECT_FALSE(visibleALaReponse);
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(rec.beeps, 0);
}

TEST_F(FDemandeNumTest, ABadAnswerIsRefusedWithAMessageGivingTheBoundsAndTheDialogStays)
{
    struct Cas {
        const char* texte;
        int64_t mini, maxi;
    };
    // Several rows have a value inside the bounds and are refused for their form alone. "1e1"
    // would be 10, so its maximum is 50 and not 5. A blank between digits is refused too, unlike
    // the outer blanks accepted above.
    const Cas cas[] = {
        {"0", 1, 5},   {"6", 1, 5},   {"1 2", 1, 5}, {"", 1, 5},    {"-1", 1, 5},
        {"+2", 1, 5},  {"2.0", 1, 5}, {"2,0", 1, 5}, {"1e1", 1, 50}, {"two", 1, 5},
        {"3", 5, 1},   // maximum below the minimum
        {"99999999999999999999", 1, 5},
        {"9223372036854775808", 0, INT64_MAX},  // one past the largest 64-bit number
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        rec.Clear();
        // The dialog is still open from the refused round before; a new request puts fresh bounds
        // and text in it.
        Demande(c.mini, c.maxi);
        Tape(c.texte);
        QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
        const std::string bornes = std::to_string(c.mini) + " to " + std::to_string(c.maxi);
        EXPECT_EQ(rec.Alerts(),
                  (std::vector<std::string>{
                      "Beep", "MsgBox:Incorrect numerical value. Give a whole number from " + bornes + "."}));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->EfReponse()->text(), c.texte);  // left as typed
        // The list is not cleared between rounds, so one wrongly accepted answer would fail this
        // round and the later ones.
        EXPECT_TRUE(doc.reponses.empty());
    }
    // Corrected, it goes through; the largest 64-bit number itself is accepted.
    Demande(0, INT64_MAX);
    Tape("9223372036854775807");
    QTest::keyClick(d->EfReponse(), Qt::Key_Return);  // Return presses OK
    EXPECT_EQ(doc.reponses, std::vector<int64_t>{INT64_MAX});
}

TEST_F(FDemandeNumTest, NoAnswerGoesToAWindowThatIsGone)
{
    // Held apart from the fixture's doc so that it can be destroyed while the dialog is still
    // open.
    auto parti = std::make_unique<FenetreTemoin>();
    d->iFDemandeNum(parti.get(), "?", 1, 5);
    parti.reset();
    EXPECT_EQ(d->STWin(), nullptr);
    // The field still holds the minimum 1, a valid answer, so OK gets past the bounds check and
    // must cope with a null target: it hides the dialog without a beep.
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(rec.beeps, 0);
}

TEST(FDemandeNumInstance, OneInstanceThatTheCloseBoxEndsWithoutAnswering)
{
    IhmRecorder rec;
    FenetreTemoin doc;
    FDemandeNum* d = FDemandeNumInstance();
    EXPECT_FALSE(d->isVisible());
    d->iFDemandeNum(&doc, "?", 1, 3);
    // OK on the untouched field sends the minimum, hence the single 1 expected in reponses further
    // down.
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(FDemandeNumInstance(), d);  // hidden, kept

    QPointer<FDemandeNum> garde(d);
    d->iFDemandeNum(&doc, "?", 1, 3);
    d->close();
    // No event loop runs here, so the deferred deletion that close() posts is delivered by hand.
    // Without this line garde would still point to the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
    EXPECT_EQ(doc.reponses, std::vector<int64_t>{1});  // only the first, accepted one
    // Once the old dialog is gone the accessor must build a new one, not return the dead pointer.
    FDemandeNum* e = FDemandeNumInstance();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isVisible());

    // Escape and Cancel leave the same way, whatever the field holds.
    for (const bool annuler : {false, true}) {
        SCOPED_TRACE(annuler ? "Cancel" : "Escape");
        FDemandeNum* f = FDemandeNumInstance();
        QPointer<FDemandeNum> garde2(f);
        f->iFDemandeNum(&doc, "?", 1, 3);
        // 2 lies within 1 to 3, so if no answer arrives it is because of the way out and not
        // because of the text.
        f->EfReponse()->setText("2");
        if (annuler)
            QTest::mouseClick(f->PushAnnuler(), Qt::LeftButton);
        else
            QTest::keyClick(f, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(garde2.isNull());
        EXPECT_EQ(doc.reponses.size(), 1u);
        EXPECT_EQ(rec.beeps, 0);
    }
}
