// Where new windows and dialogs open: the cascade of a kind's windows inside the
// screen's available area, and dialogs centred on their window.
#include "ui/shell/Placement.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

TEST(Placement, CascadeStepsPastHeldPlacesInsideTheZone)
{
    // Frames of 300 x 200 in an 800 x 600 zone, steps of 24; every place by hand.
    const QRect ecran(0, 0, 800, 600);
    const QSize t(300, 200);
    const struct Cas {
        const char* nom;
        QPoint voulu;
        std::vector<QPoint> prises;
        QRect zone;
        QSize taille;
        QPoint attendu;
    } cas[] = {
        {"free place", {100, 100}, {}, ecran, t, {100, 100}},
        {"held place: one step", {100, 100}, {{100, 100}}, ecran, t, {124, 124}},
        {"within half a step counts as held", {100, 100}, {{110, 89}}, ecran, t, {124, 124}},
        {"a step away is free", {100, 100}, {{124, 100}}, ecran, t, {100, 100}},
        {"two held", {100, 100}, {{124, 124}, {100, 100}}, ecran, t, {148, 148}},
        {"off the zone: brought in", {700, 500}, {}, ecran, t, {500, 400}},
        {"below the zone: back to its top", {100, 400}, {{100, 400}}, ecran, t, {124, 0}},
        {"past its right: back to its left", {500, 100}, {{500, 100}}, ecran, t, {0, 124}},
        {"larger than the zone: its top left", {50, 50}, {}, ecran, {900, 700}, {0, 0}},
        {"zone below a panel", {10, 0}, {}, QRect(0, 30, 800, 570), t, {10, 30}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(PlaceEnCascade(c.voulu, c.taille, c.prises, c.zone), c.attendu);
    }

    // Every place held: the first one.
    std::vector<QPoint> toutes;
    for (int x = 0; x <= 500; x += 24)
        for (int y = 0; y <= 400; y += 24) toutes.emplace_back(x, y);
    EXPECT_EQ(PlaceEnCascade({0, 0}, t, toutes, ecran), QPoint(0, 0));
}

TEST(Placement, DialogsOpenCentredOnTheirWindowInsideTheScreen)
{
    QWidget fenetre;
    fenetre.resize(400, 300);
    QWidget dialogue(nullptr, Qt::Dialog);
    dialogue.resize(200, 100);
    const QRect zone = fenetre.screen()->availableGeometry();

    const struct Cas {
        const char* nom;
        QPoint coin;
        QPoint attendu;
    } cas[] = {
        {"in the middle", {100, 100}, {200, 200}},
        {"window past the right edge", {zone.right() - 200, 100}, {zone.right() + 1, 200}},
        {"window above the top", {100, zone.top() - 250}, {200, zone.top()}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre.move(c.coin);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        CentreSurFenetre(&dialogue, &fenetre);
        // At the right edge the dialog's whole frame stays in: its size, and the
        // decorations of the shown window.
        const int largeurCadre = 200 + fenetre.frameGeometry().width() - fenetre.width();
        const QPoint attendu = c.attendu.x() > zone.right() ? QPoint(c.attendu.x() - largeurCadre, c.attendu.y())
                                                            : c.attendu;
        EXPECT_EQ(dialogue.pos(), attendu);
        fenetre.hide();
    }
    // Without a window the dialog stays where it is.
    dialogue.move(7, 9);
    CentreSurFenetre(&dialogue, nullptr);
    EXPECT_EQ(dialogue.pos(), QPoint(7, 9));
}
