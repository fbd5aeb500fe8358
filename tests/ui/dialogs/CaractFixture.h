#pragma once
// A document window, active, whose element table is opened in the grid; a double click
// on an element row opens the characteristics dialog the program registers for its kind.
#include "../FenetresOuvertes.h"
#include "../main/GrilleFenetreFixture.h"

#include "SelonTypePb.h"
#include "core/ElemFin.h"
#include "core/cArray.h"
#include "ui/dialogs/CaractElement.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <ostream>
#include <memory>
#include <vector>

// Texts in failure messages as they read.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A frame with the element table of its kind and two elements, for the beam dialog:
// plane (22): n1, n2, E, A, Iw, fibre v, density, 1st element;
// space (23): n1, n2, E, G, A, Iv, Iw, fibres u, v, w, density, 1st element.
class CadreTemoin : public SelonTypePb<> {
public:
    explicit CadreTemoin(int64_t typePb) : type_(typePb) {}

    void iElemFin() override
    {
        iElemFin0();
        TypePb = type_;
        NDIM = type_ == 22 ? 2 : 3;
        NNEL = 2;
        NDLN = type_ == 22 ? 3 : 6;
        auto table = [](int64_t lignes, int64_t cols, int64_t quoi) {
            auto t = std::make_shared<cArray>();
            t->iArray(lignes, cols);
            t->quoi = quoi;
            t->bEditable = true;
            for (int64_t c = 0; c <= cols; ++c) {
                t->TitreCol[size_t(c)] = "c";
                t->FormatCol[size_t(c)] = "12-######0.000";
                t->largCol[size_t(c)] = 60;
            }
            return t;
        };
        NNTu = 3;
        NELTu = 2;
        cCORGu = table(NNTu, NDIM, 1);
        cCONECu = table(NELTu, type_ == 22 ? 8 : 12, 2);
        for (int64_t e = 1; e <= NELTu; ++e) {
            cCONECu->Put(e, 1, double(e));
            cCONECu->Put(e, 2, double(e + 1));
        }
        cFEXTu = table(0, NDLN + 1, 3);
        cREACu = table(0, NDLN + 1, 4);
        cFREPu = table(0, 3, 5);
        cCORP = table(0, NDIM, 6);
        for (auto* t : {&cCORG, &cCONEC, &cFEXT, &cREAC, &cResult}) *t = std::make_shared<cArray>();
    }

    // The row of element e from column 3 on.
    void Ligne(int64_t e, const std::vector<double>& valeurs)
    {
        for (size_t i = 0; i < valeurs.size(); ++i) cCONECu->Put(e, int64_t(i) + 3, valeurs[i]);
    }

private:
    int64_t type_;
};

class CaractFixture : public GrilleFenetreFixture {
protected:
    void SetUp() override
    {
        // The built-in library, as the program has it without a material file.
        Module1::LoadMaterial(::testing::TempDir() + "kv_pas_de_materiaux.csv");
        GrilleFenetreFixture::SetUp();
    }

    void TearDown() override
    {
        GrilleFenetreFixture::TearDown();
        // The dialogs close with their window; let them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Calculates the document: its results are then up to date.
    void Calcule()
    {
        Clique("ButCalcul");
        ASSERT_TRUE(Modele().bCalcul);
    }

    // The characteristics dialogs of type D open now, oldest first.
    template <class D>
    static std::vector<D*> Ouverts()
    {
        return FenetresOuvertes<D>();
    }

    // Shows the element table and double-clicks row r; the dialog that opened, or null.
    template <class D>
    D* DoubleClic(int64_t r)
    {
        Clique("ButEditElts");
        const std::vector<D*> avant = Ouverts<D>();
        ihm.ticks += 1000;  // far from any earlier click
        ihm.ticksStep = 10;
        CliqueCellule(1, r);
        CliqueCellule(1, r);
        ihm.ticksStep = 1000;
        ihm.ticks += 1000;
        return FenetreNouvelle<D>(avant);
    }

    static QLineEdit* Champ(QWidget* d, const char* nom) { return d->findChild<QLineEdit*>(QString::fromLatin1(nom)); }

    // Replaces the text of a field as typing does (its text-changed handler runs).
    static void Tape(QWidget* d, const char* nom, const QString& texte)
    {
        QLineEdit* c = Champ(d, nom);
        ASSERT_NE(c, nullptr) << nom;
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texte);
    }

    static QString Texte(QWidget* d, const char* nom)
    {
        QLineEdit* c = Champ(d, nom);
        return c ? c->text() : QStringLiteral("<none>");
    }

    // A control's place in the dialog's content area, whatever its parent.
    static QRect Place(QWidget* d, const char* nom)
    {
        QWidget* c = d->findChild<QWidget*>(QString::fromLatin1(nom));
        if (!c) return QRect();
        return QRect(c->mapTo(d, QPoint(0, 0)), c->size());
    }

    // The raw bits of a row, to tell "unchanged" from "written back equal".
    std::vector<double> Rangee(int64_t r) const
    {
        std::vector<double> v;
        const cArray& t = *Modele().cCONECu;
        for (int64_t c = 1; c <= t.NbColonnes; ++c) v.push_back(t.Get(r, c));
        return v;
    }
};
