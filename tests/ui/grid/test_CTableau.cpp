/*
 * Drives the Qt grid widget with real mouse and key events inside a shown window, and checks its
 * signals, its block of cells, the clipboard and painted pixels. A fixture builds a 30-row table
 * whose second column is hidden, binds it to the grid and sets a fake clock, which decides whether
 * two clicks make a double click. The last test sets the column and row header strips beside the
 * grid and checks that their lines follow the same geometry.
 */
#include "GrilleTest.h"

#include "IhmRecorder.h"
#include "common/Module1.h"
#include "ui/grid/CTableau.h"
#include "ui/grid/CTitreCol.h"
#include "ui/grid/CTitreRangees.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window behind the grid: counts the keys the grid leaves to it.
class Fenetre : public QWidget {
public:
    int touches = 0;

protected:
    // Qt passes a key event that a widget ignores on to its parent, so a key counted here is one
    // the grid did not consume.
    void keyPressEvent(QKeyEvent*) override { ++touches; }
};

class CTableauTest : public ::testing::Test {
protected:
    IhmRecorder ihm_;
    Fenetre fenetre_;
    // Child of fenetre_, which deletes it; the fixture must not.
    CTableau* grille_ = nullptr;
    std::shared_ptr<cArray> t_;
    // Column 2 is hidden by its zero width, so the right edges lie at 80, 80, 140 and 200.
    const std::vector<int64_t> larg_{80, 0, 60, 60};

    void SetUp() override
    {
        ihm_.ticks = 50000;
        // This static outlives a test. Zero, against a clock at 50000, keeps the first click from
        // pairing with one of an earlier test.
        Module1::DernierClic = 0;
        fenetre_.setGeometry(50, 50, 400, 300);
        grille_ = new CTableau(&fenetre_);
        grille_->setGeometry(20, 20, 300, 200);
        t_ = TableTest(30, larg_);
        grille_->ITableau(t_);
        fenetre_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre_));
        grille_->setFocus();
    }
    QPoint Milieu(int64_t c, int64_t r) const
    {
        int64_t x, y;
        MilieuCellule(larg_, c, r, x, y);
        // MilieuCellule ignores scrolling, so the offsets come off here: with Xpos 80, the middle
        // of column 3 goes from 110 to 30.
        return QPoint(int(x - grille_->Xpos()), int(y - grille_->Ypos()));
    }
    void Clic(int64_t c, int64_t r, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseClick(grille_, Qt::LeftButton, m, Milieu(c, r));
    }
};

TEST_F(CTableauTest, ClicksRaiseClickCellColumnFirstAndQuickOnesDoubleClick)
{
    QSignalSpy clic(grille_, &CTableau::ClickCell);
    QSignalSpy dble(grille_, &CTableau::DbleClickCell);
    EXPECT_EQ(grille_->objectName(), "Tableau");

    Clic(3, 2);
    ASSERT_EQ(clic.count(), 1);
    EXPECT_EQ(clic[0][0].toLongLong(), 3);
    EXPECT_EQ(clic[0][1].toLongLong(), 2);
    EXPECT_EQ(dble.count(), 0);

    // A gap of 30 ticks still makes a double click, even on another cell; 31 does not. ClickCell
    // is raised in both cases, hence three in the end.
    ihm_.ticks += 30;
    Clic(4, 5);
    ASSERT_EQ(dble.count(), 1);
    EXPECT_EQ(dble[0][0].toLongLong(), 4);
    EXPECT_EQ(dble[0][1].toLongLong(), 5);

    ihm_.ticks += 31;
    Clic(4, 5);
    EXPECT_EQ(dble.count(), 1);
    EXPECT_EQ(clic.count(), 3);
    EXPECT_EQ(grille_->xCell(), 4);
    EXPECT_EQ(grille_->yCell(), 5);
}

TEST_F(CTableauTest, DragAndShiftClickMakeABlock)
{
    QTest::mousePress(grille_, Qt::LeftButton, Qt::NoModifier, Milieu(4, 6));
    QTest::mouseMove(grille_, Milieu(3, 5));
    QTest::mouseMove(grille_, Milieu(1, 3));
    QTest::mouseRelease(grille_, Qt::LeftButton, Qt::NoModifier, Milieu(1, 3));
    EXPECT_TRUE(grille_->MultipleSelect());
    BlocTableau b = grille_->Bloc();
    EXPECT_EQ(b.c1, 1);
    EXPECT_EQ(b.c2, 4);
    EXPECT_EQ(b.r1, 3);
    EXPECT_EQ(b.r2, 6);

    ihm_.ticks += 100;
    Clic(3, 2);
    EXPECT_FALSE(grille_->MultipleSelect());
    ihm_.ticks += 100;
    // Shift keeps the anchor at (3,2) and moves only the current cell, giving columns 1 to 3 and
    // rows 2 to 4. Hidden column 2 is copied as well.
    Clic(1, 4, Qt::ShiftModifier);
    EXPECT_TRUE(grille_->MultipleSelect());
    EXPECT_EQ(grille_->PrevXcell(), 3);
    EXPECT_EQ(grille_->PrevYcell(), 2);

    grille_->Put2ClipBoard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "21\t22\t23\n31\t32\t33\n41\t42\t43\n");
    grille_->Effacer();
    // Get takes the row first, unlike Clic. Row 3, column 4 lies just outside the block and keeps
    // 34.
    EXPECT_EQ(t_->Get(3, 2), 0);
    EXPECT_EQ(t_->Get(3, 4), 34);
}

TEST_F(CTableauTest, ArrowKeysMoveTheCellOtherKeysGoToTheWindow)
{
    QSignalSpy clic(grille_, &CTableau::ClickCell);
    QTest::keyClick(grille_, Qt::Key_Right);  // over the hidden column 2
    EXPECT_EQ(grille_->xCell(), 3);
    QTest::keyClick(grille_, Qt::Key_Down);
    QTest::keyClick(grille_, Qt::Key_Up);
    // The first Up returns to row 1; this one wraps to the last row.
    QTest::keyClick(grille_, Qt::Key_Up);
    EXPECT_EQ(grille_->yCell(), 30);
    QTest::keyClick(grille_, Qt::Key_Left);
    EXPECT_EQ(grille_->xCell(), 1);
    EXPECT_EQ(clic.count(), 5);
    EXPECT_EQ(fenetre_.touches, 0);

    QTest::keyClick(grille_, Qt::Key_A);
    QTest::keyClick(grille_, Qt::Key_Return);
    EXPECT_EQ(fenetre_.touches, 2);
    EXPECT_EQ(clic.count(), 5);
}

TEST_F(CTableauTest, ScrolledGridHitsAndPaintsTheShiftedCells)
{
    // Pixel 5 becomes 5 + 80 = 85 across, past the edge at 80, and 5 + 40 = 45 down, within row 3
    // (40 to 59).
    grille_->SetXpos(80);
    grille_->SetYpos(40);
    // The pixel (5, 5) now lies in column 3, row 3.
    QTest::mouseClick(grille_, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(grille_->xCell(), 3);
    EXPECT_EQ(grille_->yCell(), 3);

    const QImage img = grille_->grab().toImage();
    // Shading of the current cell (x 0..59, y 0..19), away from its text.
    EXPECT_EQ(img.pixelColor(3, 2), QColor(180, 180, 180));
    // Grid lines: after column 3 at x = 60, row ends at y = 20, 40.
    EXPECT_EQ(img.pixelColor(60, 150), QColor(0, 0, 0));
    // x = 200 is beyond the last column, which ends at 200 - 80 = 120: row lines run on to the
    // frame, and no text can disturb the samples.
    EXPECT_EQ(img.pixelColor(200, 20), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(200, 40), QColor(0, 0, 0));
    EXPECT_NE(img.pixelColor(200, 30), QColor(0, 0, 0));
    // The frame.
    EXPECT_EQ(img.pixelColor(299, 100), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(150, 199), QColor(0, 0, 0));
}

TEST_F(CTableauTest, HeaderStripsPaintAgainstTheGridLines)
{
    // Both strips are destroyed before fenetre_ and leave its child list then, so they are not
    // deleted twice. They are never shown; grab() renders them all the same.
    CTitreCol col(&fenetre_);
    CTitreRangees ran(&fenetre_);
    EXPECT_EQ(col.objectName(), "TitreCol");
    EXPECT_EQ(ran.objectName(), "TitreRan");
    col.setGeometry(20, 0, 300, 20);
    ran.setGeometry(0, 20, 20, 200);
    col.ITitreCol(t_->NbColonnes, t_->largCol, t_->TitreCol);
    ran.ITitreRangees(grille_->NbRangees(), grille_->HautRangees());
    col.SetXpos(10);
    ran.SetYpos(10);
    EXPECT_EQ(ran.NbRangees(), 30);
    EXPECT_EQ(CTitreRangees::TitreRangeePlus("9"), "10");

    const QImage ic = col.grab().toImage();
    EXPECT_EQ(ic.pixelColor(70, 10), QColor(0, 0, 0));   // 80 - 10
    // Entry 0 of largCol, the row-number width, must not be added: it would move this line to 80 +
    // 80 - 10 = 150.
    EXPECT_EQ(ic.pixelColor(130, 10), QColor(0, 0, 0));  // 140 - 10
    const QImage ir = ran.grab().toImage();
    EXPECT_EQ(ir.pixelColor(10, 10), QColor(0, 0, 0));  // 20 - 10
    EXPECT_EQ(ir.pixelColor(10, 30), QColor(0, 0, 0));

    // The argument is a number of rows, not a position: 30 - 28 = 2.
    ran.SupRangee(28);
    EXPECT_EQ(ran.NbRangees(), 2);
}

}  // namespace
