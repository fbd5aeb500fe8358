/*
 * Checks the about box: its fixed frameless window, the place and parent of its controls, its
 * texts and its background picture. The first test builds a window of its own and compares it with
 * the application version, the Module1 strings and the shipped picture. The second works on the
 * shared instance, hiding it with OK and showing it again before deleting it.
 */
#include "ui/dialogs/aproposelemfin.h"

#include "common/TextesLocalises.h"
#include "ui/shell/Pictures.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(aproposelemfin, ShowsPictureNameAndTheApplicationVersion)
{
    // Set before the window is built, so that the version label finds it in place.
    QCoreApplication::setApplicationVersion("3.7.0");
    aproposelemfin w;
    EXPECT_EQ(w.objectName(), "aproposelemfin");
    EXPECT_EQ(w.size(), QSize(479, 330));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);  // no title bar, no close box

    struct Cas {
        const char* nom;
        QWidget* parent;
        QRect r;
    };
    // Positions are relative to the parent. Canvas1 sits at (0, 0), so its labels have the same
    // coordinates in the window.
    const Cas cas[] = {
        {"PushButton1", &w, {433, 294, 42, 20}},        {"Canvas1", &w, {0, 0, 478, 282}},
        {"TexteAuteur1", w.Canvas1(), {192, 7, 279, 16}}, {"StaticText4", w.Canvas1(), {192, 60, 279, 16}},
        {"StaticText5", w.Canvas1(), {192, 76, 279, 16}}, {"LabelKalvendora", w.Canvas1(), {20, 173, 111, 45}},
        {"LabelVersion", w.Canvas1(), {20, 205, 111, 20}}, {"Titre1", &w, {0, 294, 431, 16}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* ctl = w.findChild<QWidget*>(c.nom);
        ASSERT_NE(ctl, nullptr);
        // findChild searches all levels, so finding the control does not prove which widget holds
        // it.
        EXPECT_EQ(ctl->parentWidget(), c.parent);
        EXPECT_EQ(ctl->geometry(), c.r);
    }
    EXPECT_EQ(w.LabelVersion()->text(), "3.7.0");
    EXPECT_EQ(w.LabelKalvendora()->text(), "Kalvendora");
    EXPECT_TRUE(w.LabelKalvendora()->font().bold());
    // The exact font size is left open between 8 and 24 pixels, provided the name fits the label's
    // 111 pixels.
    EXPECT_LE(w.LabelKalvendora()->font().pixelSize(), 24);
    EXPECT_GE(w.LabelKalvendora()->font().pixelSize(), 8);
    EXPECT_LE(w.LabelKalvendora()->fontMetrics().horizontalAdvance("Kalvendora"), w.LabelKalvendora()->width());
    EXPECT_EQ(w.TexteAuteur1()->text().toStdString(), Module1::Apropos01());
    EXPECT_EQ(w.Titre1()->text().toStdString(), Module1::AproposVersion());
    // Each credit line stands whole in its one-line box.
    for (QLabel* l : {w.TexteAuteur1(), w.StaticText4(), w.StaticText5(), w.Titre1()}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_FALSE(l->text().isEmpty());
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
    }
    EXPECT_EQ(w.Canvas1()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(w.PushButton1()->isDefault());
    EXPECT_EQ(w.PushButton1()->text(), "OK");

    // The picture ships with the program and fills the box.
    const Pictures::Image image = Pictures::Apropos();
    // Stops the test here, since the image is dereferenced just below.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(479, 330));
    // Copies of a QPixmap share their cache key until one is modified, so equal keys show that
    // this very picture is used, not merely one of the same size.
    EXPECT_EQ(w.palette().brush(QPalette::Window).texture().cacheKey(), image->cacheKey());
    EXPECT_EQ(w.Canvas1()->palette().brush(QPalette::Window).texture().cacheKey(), image->cacheKey());
}

TEST(aproposelemfin, OneInstanceThatOkHides)
{
    aproposelemfin* a = aproposelemfinInstance();
    a->show();
    EXPECT_EQ(aproposelemfinInstance(), a);  // asked twice: one window
    QTest::mouseClick(a->PushButton1(), Qt::LeftButton);
    EXPECT_FALSE(a->isVisible());
    // OK must hide the window without destroying it, since the same pointer is shown again.
    EXPECT_EQ(aproposelemfinInstance(), a);
    a->show();
    EXPECT_TRUE(a->isVisible());
    delete a;
}
