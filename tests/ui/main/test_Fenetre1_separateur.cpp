// The document window under a locale with a decimal comma: the grid, the cell editor
// and the clipboard show the comma, a comma or a point typed or pasted is read, and
// the document saved reads back the same under the C locale.
#include "GrilleFenetreFixture.h"

#include "LocaleNumerique.h"
#include "DemarrageTest.h"

#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace {

class Fenetre1Virgule : public GrilleFenetreFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(virgule.Ok()) << kLocaleManquante;
        GrilleFenetreFixture::SetUp();
    }

    // What the grid shows in a cell, without its padding.
    QString Affiche(int64_t r, int64_t c) const { return G()->GetStr(r, c).trimmed(); }

    // Types into the editor of cell (c, r) and validates with Return.
    void Saisit(int64_t c, int64_t r, const QString& texte)
    {
        CliqueCellule(c, r);
        Tape(texte);
        ToucheEditeur(Qt::Key_Return);
    }

    LocaleNumerique virgule{LocaleVirgule()};
};

}  // namespace

TEST_F(Fenetre1Virgule, GridAndEditorShowTheCommaAndTakeACommaOrAPointTyped)
{
    cArray& t = *Modele().cCORGu;
    t.Put(2, 1, 412.5);
    t.Put(2, 2, 1.0 / 3.0);
    w->MajTab();
    EXPECT_EQ(Affiche(2, 1), "412,500");
    EXPECT_EQ(Affiche(2, 2), "0,333");
    CliqueCellule(2, 2);
    EXPECT_EQ(Editeur()->text(), "0,3333333333333333");
    // Validated unchanged, the shown text writes nothing.
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(t.Get(2, 2), 1.0 / 3.0);
    EXPECT_FALSE(Modele().bModif);

    const struct Cas {
        const char* tape;
        double valeur;
        const char* affiche;
    } cas[] = {{"2,5", 2.5, "2,500"}, {"3.25", 3.25, "3,250"}, {"-1,5e2", -150, "-150,000"}, {"1 234,5", 1234.5, "1234,500"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        Saisit(1, 3, QString::fromLatin1(c.tape));
        EXPECT_EQ(t.Get(3, 1), c.valeur);
        EXPECT_EQ(Affiche(3, 1), c.affiche);
    }
    EXPECT_TRUE(ihm.Alerts().empty());
    // Two marks are no number: the message, and nothing written.
    Saisit(1, 3, "1,2.5");
    EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:Incorrect numerical value"}));
    EXPECT_EQ(t.Get(3, 1), 1234.5);
}

TEST_F(Fenetre1Virgule, CopyWritesTheCommaAndPasteTakesEitherMarkBetweenTabs)
{
    cArray& t = *Modele().cCORGu;
    t.Put(1, 1, 0.5);
    t.Put(1, 2, -2.25);
    w->MajTab();
    Glisse(1, 1, 2, 1);
    Commande("EditCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0,5\t-2,25\n");

    const struct Cas {
        const char* nom;
        QString texte;
        std::vector<double> attendu;
    } cas[] = {
        {"commas between tabs", "1,5\t2,5\n", {1.5, 2.5}},
        {"points between tabs", "1.5\t2.5\n", {1.5, 2.5}},
        {"what Copy wrote", "0,5\t-2,25\n", {0.5, -2.25}},
        {"one of each, grouped thousands", QString::fromUtf8("1\u202f234,5\t6.75\r\n"), {1234.5, 6.75}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CliqueCellule(1, 3);
        PressePapiers(c.texte);
        Commande("EditPaste");
        EXPECT_EQ((std::vector<double>{t.Get(3, 1), t.Get(3, 2)}), c.attendu);
    }
    EXPECT_TRUE(ihm.Alerts().empty());

    // Commas are no column separator: a line of them is one cell, refused whole.
    CliqueCellule(1, 3);
    PressePapiers("1,5,2,5\n");
    Commande("EditPaste");
    EXPECT_EQ(ihm.messages, std::vector<std::string>{"Incorrect numerical value: \"1,5,2,5\""});
    EXPECT_EQ((std::vector<double>{t.Get(3, 1), t.Get(3, 2)}), (std::vector<double>{1234.5, 6.75}));
}

TEST_F(Fenetre1Virgule, ADocumentSavedUnderTheCommaOpensTheSameUnderTheCLocale)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath("virgule.dat");
    const auto ancienChoix = Fenetre1::ChoixFichierEnregistrement;
    Fenetre1::ChoixFichierEnregistrement = [&](QWidget*, const QString&) { return chemin; };
    Saisit(1, 2, "412,5");
    Saisit(2, 2, "0.125");
    w->_FileSaveAs_Action();
    Fenetre1::ChoixFichierEnregistrement = ancienChoix;
    ASSERT_FALSE(Modele().bModif);

    auto relu = std::make_shared<Barre2D>();
    relu->iElemFin();
    {
        LocaleNumerique c("C");
        ASSERT_TRUE(relu->Ouvre(chemin.toStdString()));
        EXPECT_EQ(relu->cCORGu->Get(2, 1), 412.5);
        EXPECT_EQ(relu->cCORGu->Get(2, 2), 0.125);
        EXPECT_EQ(relu->cCORGu->Printf(2, 1), "     412.500");
    }
    EXPECT_EQ(relu->cCORGu->Printf(2, 1), "     412,500");
    EXPECT_TRUE(ihm.messages.empty());
}

// The start-up takes the separator from the environment's locale, as the program's does
// (run once more with LC_ALL naming a comma locale by the test set-up).
TEST(SeparateurDemarrage, FollowsTheEnvironmentsLocale)
{
    char attendu = '.';
    if (locale_t l = newlocale(LC_NUMERIC_MASK, "", locale_t(0))) {
        if (std::string(nl_langinfo_l(RADIXCHAR, l)) == ",") attendu = ',';
        freelocale(l);
    }
    if (const char* impose = std::getenv("KV_SEPARATEUR_ATTENDU")) {
        ASSERT_EQ(std::string(impose), std::string(1, attendu)) << "the environment's locale is not installed";
    }
    EXPECT_EQ(SeparateurAuDemarrage, attendu);
}
