#pragma once
// A document window on a calculated example, active; details opened as the user opens
// them (a double click on a row of the stress table, or the element number given to the
// details button), and the open detail windows of a class.
#include "../FenetresOuvertes.h"
#include "../main/GrilleFenetreFixture.h"

#include "core/ElemFin.h"
#include "ui/details/Courbe.h"
#include "ui/details/FenetreDetail.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <vector>

class DetailFixture : public GrilleFenetreFixture {
protected:
    void SetUp() override
    {
        GrilleFenetreFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Calcule();
    }

    void TearDown() override
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<FenetreDetail*>(t)) delete t;
        GrilleFenetreFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Calcule()
    {
        Clique("ButCalcul");
        ASSERT_TRUE(Modele().bCalcul);
    }

    template <class D>
    static std::vector<D*> Ouverts()
    {
        return FenetresOuvertes<D>();
    }

    template <class D>
    static D* Nouveau(const std::vector<D*>& avant)
    {
        return FenetreNouvelle<D>(avant);
    }

    // The stress table, then a double click on row r.
    template <class D>
    D* DoubleClicContrainte(int64_t r)
    {
        Clique("ButContraintes");
        const std::vector<D*> avant = Ouverts<D>();
        ihm.ticks += 1000;
        ihm.ticksStep = 10;
        CliqueCellule(1, r);
        CliqueCellule(1, r);
        ihm.ticksStep = 1000;
        ihm.ticks += 1000;
        return Nouveau<D>(avant);
    }

    // The element number as the details button's number dialog hands it back.
    template <class D>
    D* Details(int64_t n)
    {
        const std::vector<D*> avant = Ouverts<D>();
        w->Reponse(n);
        return Nouveau<D>(avant);
    }

    template <class T = QWidget>
    static T* De(QWidget* f, const char* nom)
    {
        T* c = f ? f->findChild<T*>(QString::fromLatin1(nom)) : nullptr;
        EXPECT_NE(c, nullptr) << "no control " << nom;
        return c;
    }
    static QString Texte(QWidget* f, const char* nom);
    // The read-outs of the curve canvas as it would paint now.
    static std::vector<std::string> Lectures(Courbe* c)
    {
        std::vector<std::string> t;
        const ListeDessin l = c->Dessin();
        for (const auto& s : l.Traces())
            if (s.sorte == ListeDessin::Sorte::Texte) t.push_back(l.Texte(s));
        return t;
    }
};

inline QString DetailFixture_Texte(QWidget* f, const char* nom)
{
    auto* c = f ? f->findChild<QLineEdit*>(QString::fromLatin1(nom)) : nullptr;
    EXPECT_NE(c, nullptr) << "no control " << nom;
    return c ? c->text() : QStringLiteral("<none>");
}

inline QString DetailFixture::Texte(QWidget* f, const char* nom) { return DetailFixture_Texte(f, nom); }

// Texts in failure messages as they read.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
