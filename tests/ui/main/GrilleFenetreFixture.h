#pragma once
// A document window on the plane-truss example, active, driven through its grid, its
// cell editor and its menu items as a user drives them.
#include "FenetreFixture.h"

#include "common/Module1.h"
#include "ui/grid/CTitreCol.h"
#include "ui/grid/CTitreRangees.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

class GrilleFenetreFixture : public FenetreFixture {
protected:
    void SetUp() override
    {
        FenetreFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Releases far apart in time: no click is a double click unless a test says so.
        ihm.ticksStep = 1000;
        ihm.ticks = Module1::DernierClic + 1000;
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    CTableau* G() const { return w->Tableau(); }
    QLineEdit* Editeur() const { return w->EditCell(); }

    // Middle of cell (c, r) in the grid as it is scrolled now.
    QPoint Milieu(int64_t c, int64_t r) const
    {
        int64_t gauche = 0;
        for (int64_t j = 1; j < c; ++j) gauche += G()->LargColonne(j);
        return QPoint(int(gauche + G()->LargColonne(c) / 2 - G()->Xpos()), int((r - 1) * 20 + 10 - G()->Ypos()));
    }

    void CliqueCellule(int64_t c, int64_t r) { QTest::mouseClick(G(), Qt::LeftButton, {}, Milieu(c, r)); }

    // Press on one cell, drag to another, release there.
    void Glisse(int64_t c1, int64_t r1, int64_t c2, int64_t r2)
    {
        QTest::mousePress(G(), Qt::LeftButton, {}, Milieu(c1, r1));
        const QPoint p = Milieu(c2, r2);
        QMouseEvent drag(QEvent::MouseMove, QPointF(p), G()->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(G(), &drag);
        QTest::mouseRelease(G(), Qt::LeftButton, {}, p);
    }

    // Typed into the editor: its selected text is replaced.
    void Tape(const QString& texte) { QTest::keyClicks(Editeur(), texte); }
    void ToucheEditeur(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(Editeur(), k, m); }

    // The wheel over the grid: one notch is 120; a negative vertical angle scrolls down.
    void Molette(int angleX, int angleY)
    {
        const QPointF p(20, 20);
        QWheelEvent e(p, G()->mapToGlobal(p), QPoint(), QPoint(angleX, angleY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(G(), &e);
    }

    // A menu item chosen as the user chooses it: the menus are made up, then the item.
    void Commande(const char* nom)
    {
        MenuBarInstance()->MenuBarSelected();
        QAction* a = MenuBarInstance()->Item(QString::fromLatin1(nom));
        ASSERT_NE(a, nullptr) << nom;
        ASSERT_TRUE(a->isEnabled()) << nom << " not offered";
        a->trigger();
    }

    // Results computed for the data, document as if just saved.
    void Calcule()
    {
        Modele().CalculSysteme();
        w->Calculfait(Modele().bCalcul);
        ASSERT_TRUE(Modele().bCalcul);
        ASSERT_TRUE(w->ButDeplts()->isEnabled());
        Modele().bModif = false;
        ihm.Clear();
    }

    // Results taken as valid for data that the solver could not take (rows of
    // nodes on one line, loads on free nodes): what matters is that edits drop them.
    void SupposeCalcule()
    {
        Modele().bCalcul = true;
        w->Calculfait(true);
        ASSERT_TRUE(w->ButDeplts()->isEnabled());
        Modele().bModif = false;
        ihm.Clear();
    }

    // The document is modified, its results out of date and no result command offered.
    void AttendPerime(const char* quoi)
    {
        EXPECT_TRUE(Modele().bModif) << quoi;
        EXPECT_FALSE(Modele().bCalcul) << quoi;
        EXPECT_FALSE(w->ButDeplts()->isEnabled()) << quoi;
        EXPECT_FALSE(w->ButContraintes()->isEnabled()) << quoi;
        EXPECT_FALSE(w->ButReacts()->isEnabled()) << quoi;
    }

    // Every value of a table, row by row.
    static std::vector<std::vector<double>> Valeurs(const cArray& t)
    {
        std::vector<std::vector<double>> v;
        for (int64_t r = 1; r <= t.NbLignes; ++r) {
            v.emplace_back();
            for (int64_t c = 1; c <= t.NbColonnes; ++c) v.back().push_back(t.Get(r, c));
        }
        return v;
    }

    static void PressePapiers(const QString& texte) { QGuiApplication::clipboard()->setText(texte); }
};
