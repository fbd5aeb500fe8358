/*
 * Checks the progress window alone, then through the QtIhm calls that open, update and hide it
 * during a run. The last test also ties it to a document window, which a TravailEnCours object
 * marks as the one at work for as long as that object lives.
 */
#include "ui/dialogs/FenetreInfo.h"
#include "app/QtIhm.h"
#include "ui/main/Fenetre1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

TEST(FenetreInfo, ControlsStayPutAndBarOnlyShowsActivity)
{
    FenetreInfo w;
    EXPECT_EQ(w.windowTitle(), "Information");
    EXPECT_EQ(w.objectName(), "FenetreInfo");
    EXPECT_EQ(w.size(), QSize(345, 106));
    EXPECT_EQ(w.minimumSize(), QSize(64, 64));
    EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
    EXPECT_EQ(w.Message()->objectName(), "Message");
    EXPECT_EQ(w.ProgressBar1()->objectName(), "ProgressBar1");
    EXPECT_EQ(w.Message()->text(), "Titre :");
    EXPECT_EQ(w.Message()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(w.Message()->font().pixelSize(), 12);
    EXPECT_FALSE(w.Message()->font().bold());
    EXPECT_FALSE(w.Message()->wordWrap());
    EXPECT_EQ(w.Message()->geometry(), QRect(20, 40, 310, 20));
    EXPECT_EQ(w.ProgressBar1()->geometry(), QRect(122, 72, 100, 20));
    w.resize(64, 64);
    // Neither the smallest size nor a large one may move the label or the bar.
    w.resize(2000, 1500);
    EXPECT_EQ(w.Message()->geometry(), QRect(20, 40, 310, 20));
    EXPECT_EQ(w.ProgressBar1()->geometry(), QRect(122, 72, 100, 20));
    EXPECT_EQ(w.ProgressBar1()->minimum(), 0);
    EXPECT_EQ(w.ProgressBar1()->maximum(), 0);  // indeterminate
}

TEST(FenetreInfo, EachRunHasItsOwnWindowAndSurvivesBeingClosed)
{
    QtIhm i;
    i.ProgressBegin();
    i.ProgressText("Stage one");
    i.ProgressShow();
    FenetreInfo* first = i.progressWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Message()->text(), "Stage one");
    // The pointer is not used after this, as closing may end the window. The calls that follow
    // must work without it.
    first->close();  // the user closes it mid-run
    QCoreApplication::processEvents();
    i.ProgressText("Stage two");
    i.ProgressRefresh();
    i.ProgressHide();
    // A new run shows a window again by itself, with no ProgressShow.
    i.ProgressBegin();
    EXPECT_TRUE(i.progressWindow()->isVisible());
    i.ProgressHide();
    EXPECT_FALSE(i.progressWindow()->isVisible());
}

TEST(FenetreInfo, ARunsWindowStandsCentredOnItsDocumentWindow)
{
    auto* document = new Fenetre1();
    document->move(40, 30);
    QCoreApplication::processEvents();
    const QPoint centre = document->frameGeometry().center();
    {
        // Lives until the closing brace, after which FenetreAuTravail must be null again. The
        // document is deleted only after that.
        const Fenetre1::TravailEnCours travail(document);
        QtIhm i;
        i.ProgressBegin();
        FenetreInfo* f = i.progressWindow();
        ASSERT_NE(f, nullptr);
        // Horizontal and vertical gaps added together, which leaves a few pixels for rounding and
        // frames.
        EXPECT_LE((f->frameGeometry().center() - centre).manhattanLength(), 6);
        // Within the screen even for a window half off it.
        document->move(-500, -400);
        QCoreApplication::processEvents();
        i.ProgressBegin();
        // Fetched again because a new run may have its own window.
        f = i.progressWindow();
        const QRect ecran = document->screen()->availableGeometry();
        EXPECT_TRUE(ecran.contains(f->frameGeometry())) << f->frameGeometry().x() << "," << f->frameGeometry().y();
        i.ProgressHide();
    }
    EXPECT_EQ(Fenetre1::FenetreAuTravail(), nullptr);
    delete document;
}
