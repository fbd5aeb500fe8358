#pragma once
// A document window on a fresh example model, opened the way the New command opens one:
// the window, its model initialised as its kind's example, the title, MajWin, the node
// table in the grid, the modified flag cleared, then the first window's place and size.
// Engine messages and beeps go to an IhmRecorder, so nothing blocks.
#include "IhmRecorder.h"

#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "core/cArray.h"
#include "models/Barre2D.h"
#include "ui/grid/CTableau.h"
#include "ui/main/Fenetre1.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Opens a window on `modele` (not yet initialised) as a New document does.
inline Fenetre1* OuvreDocumentNeuf(std::shared_ptr<ElemFin> modele)
{
    modele->iElemFin();
    auto* w = new Fenetre1();
    w->itsContents = modele;
    w->setWindowTitle(QString::fromStdString(Module1::Titre08()));
    w->MajWin();
    w->SetTab(modele->cCORGu);
    modele->bModif = false;
    w->move(20, 50);
    w->SetTailleContenu(Fenetre1::kLargeurMin, Fenetre1::kHauteurMin);
    return w;
}

// One window on a new plane-truss example (3 nodes, 3 bars, 1 load, 2 supports).
// Override Modele0 to start from another kind.
class FenetreFixture : public ::testing::Test {
protected:
    virtual std::shared_ptr<ElemFin> Modele0() { return std::make_shared<Barre2D>(); }

    void SetUp() override
    {
        w = OuvreDocumentNeuf(Modele0());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ihm.Clear();
    }

    // Deleted, not closed: closing a modified document would ask whether to save it.
    void TearDown() override { delete w.data(); }

    // A control of the window by its name; fails the test when there is none.
    template <class T = QWidget>
    T* Controle(const char* nom) const
    {
        T* c = w ? w->findChild<T*>(QString::fromLatin1(nom)) : nullptr;
        EXPECT_NE(c, nullptr) << "no control " << nom;
        return c;
    }

    // A left click on a button, as the user gives it (a disabled button ignores it).
    void Clique(const char* nom)
    {
        QPushButton* b = Controle<QPushButton>(nom);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    bool Actif(const char* nom) const
    {
        QWidget* c = Controle(nom);
        return c && c->isEnabled();
    }

    ElemFin& Modele() const { return *w->itsContents; }
    std::shared_ptr<cArray> TableAffichee() const { return w->Tableau()->Data(); }

    IhmRecorder ihm;  // first: installed before the window exists, removed after it
    QPointer<Fenetre1> w;
};
