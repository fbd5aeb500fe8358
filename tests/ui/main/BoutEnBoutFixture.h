#pragma once
// A document run end to end as a user runs it: commands through the menu bar, buttons
// clicked, saving and printing into the test's own folder (`nom`.dat, `nom`.pdf on A4
// without margins), and the printed texts kept in `journal`.
#include "../../app/AppTest.h"

#include "ui/shell/Menu.h"

#include <QAction>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

// A click on the enabled button `nom` of window w.
inline void Clique(Fenetre1* w, const char* nom)
{
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(nom));
    ASSERT_NE(b, nullptr) << nom;
    ASSERT_TRUE(b->isEnabled()) << nom;
    QTest::mouseClick(b, Qt::LeftButton);
}

class BoutEnBoutFixture : public AppTest {
protected:
    explicit BoutEnBoutFixture(const char* nom) : nom_(QString::fromLatin1(nom)) {}

    void SetUp() override
    {
        AppTest::SetUp();
        ancienneSauvegarde_ = Fenetre1::ChoixFichierEnregistrement;
        ancienneImpression_ = Fenetre1::DialogueImpression;
        Fenetre1::ChoixFichierEnregistrement = [this](QWidget*, const QString&) { return Document(); };
        Fenetre1::DialogueImpression = [this](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(Pdf());
            p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            return true;
        };
        Fenetre1::JournalImpression = &journal;
    }
    void TearDown() override
    {
        Fenetre1::ChoixFichierEnregistrement = ancienneSauvegarde_;
        Fenetre1::DialogueImpression = ancienneImpression_;
        Fenetre1::JournalImpression = nullptr;
        AppTest::TearDown();
    }

    QString Document() const { return Chemin(nom_ + ".dat"); }
    QString Pdf() const { return Chemin(nom_ + ".pdf"); }

    void Commande(const char* nom)
    {
        Menu* bar = MenuBarInstance();
        bar->MenuBarSelected();
        QAction* a = bar->Item(QString::fromLatin1(nom));
        ASSERT_NE(a, nullptr) << nom;
        ASSERT_TRUE(a->isEnabled()) << nom;
        a->trigger();
    }

    // Whether a text was printed.
    bool Imprime(const QString& texte) const
    {
        for (const auto& t : journal)
            if (t.texte == texte) return true;
        return false;
    }

    std::vector<Fenetre1::TexteImprime> journal;

private:
    QString nom_;
    std::function<QString(QWidget*, const QString&)> ancienneSauvegarde_;
    std::function<bool(QPrinter&, QWidget*)> ancienneImpression_;
};
