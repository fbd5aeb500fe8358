#pragma once
// A document window on a fresh example model, opened the way the New command opens one:
// the window, its model initialised as its kind's example, the title, MajWin, the node
// table in the grid, the modified flag cleared, then the first window's place and size.
// Engine messages and beeps go to an IhmRecorder, so nothing blocks.
#include "IhmRecorder.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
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
    w->NommeDocument(QString::fromStdString(Module1::Titre08()));
    w->MajWin();
    w->SetTab(modele->cCORGu);
    modele->bModif = false;
    w->move(20, 50);
    w->SetTailleContenu(Fenetre1::kLargeurMin, Fenetre1::kHauteurMin);
    return w;
}

// The program-wide settings as they were, put back when the value goes.
class ReglagesSauves {
public:
    ReglagesSauves() : r_(Module1::ReglagesCourants()) {}
    ~ReglagesSauves()
    {
        using namespace Module1;
        PrefFenLeft = r_.PrefFenLeft;
        PrefFenTop = r_.PrefFenTop;
        PrefFenHauteur = r_.PrefFenHauteur;
        PrefFenLargeur = r_.PrefFenLargeur;
        PrefGraphLeft = r_.PrefGraphLeft;
        PrefGraphTop = r_.PrefGraphTop;
        PrefGraphHauteur = r_.PrefGraphHauteur;
        PrefGraphLargeur = r_.PrefGraphLargeur;
        UniteForce = r_.UniteForce;
        UniteLongueur = r_.UniteLongueur;
        NbDigitEntier = r_.NbDigitEntier;
        NbDigitDeci = r_.NbDigitDeci;
    }
    ReglagesSauves(const ReglagesSauves&) = delete;
    ReglagesSauves& operator=(const ReglagesSauves&) = delete;

private:
    Module1::Reglages r_;
};

// One window on a new plane-truss example (3 nodes, 3 bars, 1 load, 2 supports), with
// the program's default settings (units N and mm, 8 integer digits and 3 decimals) as
// the program starts without a preferences file. Override Modele0 to start from another
// kind.
class FenetreFixture : public ::testing::Test {
protected:
    virtual std::shared_ptr<ElemFin> Modele0() { return std::make_shared<Barre2D>(); }

    void SetUp() override
    {
        Module1::AppliqueReglages(Module1::ReglagesParDefaut());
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

    ReglagesSauves reglages;
    IhmRecorder ihm;  // installed before the window exists, removed after it
    QPointer<Fenetre1> w;
};
