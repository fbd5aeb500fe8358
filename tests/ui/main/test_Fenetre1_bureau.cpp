// What a Linux desktop user expects of the document window, driven as the user drives
// it: a sound check said in the window without a box, the fields for reading only
// that take no typing, and titles that name their document and mark its changes,
// the drawing and detail windows naming the document too.
#include "../details/DetailFixture.h"

#include "common/TextesLocalises.h"
#include "ui/dialogs/Preferences.h"
#include "ui/details/InfoElt2D.h"
#include "ui/drawing/winGraph2D.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <string>

namespace {

class Bureau : public GrilleFenetreFixture {
protected:
    QString Verdict() const { return w->EtatVerif()->text(); }
    // The title as the desktop shows it, the modified mark in place.
    static QString TitreAffiche(QWidget* f) { return f->windowHandle() ? f->windowHandle()->title() : QString(); }

    // A new value in cell (c, r), typed and validated as the user does it.
    void Saisit(int64_t c, int64_t r, const QString& texte)
    {
        CliqueCellule(c, r);
        Tape(texte);
        ToucheEditeur(Qt::Key_Return);
    }

    const QString sain = QString::fromStdString(Module1::VerifSansErreur());
};

}  // namespace

TEST_F(Bureau, ASoundCheckSaysSoInTheWindowWithoutABoxUntilTheDataChange)
{
    // What takes the verdict away: each change of the data the check read.
    const struct {
        const char* quoi;
        std::function<void()> change;
    } cas[] = {
        {"a load cleared", [this] {
             Clique("ButEditFponct");
             CliqueCellule(2, 1);
             Commande("EditClear");
         }},
        {"a cell typed", [this] { Saisit(1, 2, "450"); }},
        // Last: the new node lies on node 1, which the check refuses.
        {"a line added", [this] { Commande("SaisieAddLine"); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Clique("ButEditNoeuds");
        ihm.Clear();
        Clique("ButVerif");
        EXPECT_TRUE(ihm.messages.empty());
        EXPECT_EQ(Verdict(), sain);
        EXPECT_TRUE(w->EtatVerif()->isVisible());
        // Commands that leave the data as they are keep it: other tables shown, a
        // calculation.
        Clique("ButEditElts");
        Clique("ButCalcul");
        Clique("ButEditNoeuds");
        EXPECT_EQ(Verdict(), sain);
        c.change();
        EXPECT_EQ(Verdict(), QString());
    }

    // A check that fails reports in its box, and says nothing in the window.
    Clique("ButEditNoeuds");
    Saisit(1, 2, "0");
    Saisit(2, 2, "0");
    ihm.Clear();
    Clique("ButVerif");
    ASSERT_EQ(ihm.messages.size(), 1u);
    EXPECT_EQ(ihm.messages[0].rfind(Module1::erreur04(), 0), 0u) << ihm.messages[0];
    EXPECT_EQ(Verdict(), QString());
}

TEST_F(Bureau, FieldsForReadingOnlyLookSoAndKeepTypingFromTheTable)
{
    const auto avant = Valeurs(*Modele().cCORGu);
    for (QLineEdit* champ : {w->Titre(), w->NbreNoeuds(), w->NbreElts(), w->NbreFponct(), w->NbreReacts(),
                             w->tfDureeCalcul()}) {
        SCOPED_TRACE(champ->objectName().toStdString());
        const QString texte = champ->text();
        champ->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(champ->hasFocus());
        QTest::keyClicks(champ, "75");
        QTest::keyClick(champ, Qt::Key_Return);
        QTest::keyClick(champ, Qt::Key_Backspace);
        EXPECT_EQ(champ->text(), texte);
        // Nothing went to the cell editor or the table, nothing is marked.
        EXPECT_TRUE(champ->hasFocus());
        EXPECT_NE(Editeur()->text(), "75");
        EXPECT_EQ(Valeurs(*Modele().cCORGu), avant);
        EXPECT_FALSE(Modele().bModif);
        // On the window's background, not the white of a field that takes typing.
        EXPECT_EQ(champ->palette().color(QPalette::Base), w->palette().color(QPalette::Window));
        EXPECT_NE(champ->palette().color(QPalette::Base), Editeur()->palette().color(QPalette::Base));
    }
    // The grid still takes a number typed on it.
    CliqueCellule(1, 2);
    QTest::keyClicks(G(), "7");
    EXPECT_TRUE(Editeur()->hasFocus());
    EXPECT_EQ(Editeur()->text(), "7");
}

TEST_F(Bureau, TheTitleMarksAChangedDocumentUntilItIsSaved)
{
    EXPECT_EQ(w->NomDocument(), "Untitled");
    EXPECT_EQ(w->windowTitle(), "Untitled[*]");
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(TitreAffiche(w), "Untitled");

    Saisit(1, 2, "450");
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_EQ(TitreAffiche(w), "Untitled*");

    // Saved under a name: the name, unmarked; a calculation marks it again.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto choix = Fenetre1::ChoixFichierEnregistrement;
    Fenetre1::ChoixFichierEnregistrement = [&](QWidget*, const QString&) { return dossier.filePath("treillis.dat"); };
    Commande("FileSaveAs");
    Fenetre1::ChoixFichierEnregistrement = choix;
    EXPECT_EQ(TitreAffiche(w), "treillis.dat");
    EXPECT_FALSE(w->isWindowModified());
    Clique("ButCalcul");
    EXPECT_EQ(TitreAffiche(w), "treillis.dat*");

    // A dialog that changes the document marks it too: the preferences' amplification.
    Commande("FileSave");
    EXPECT_EQ(TitreAffiche(w), "treillis.dat");
    Commande("SaisiePref");
    Preferences* p = PreferencesInstance();
    ASSERT_TRUE(p->isVisible());
    p->EditAmpli()->selectAll();
    QTest::keyClicks(p->EditAmpli(), "25");
    QTest::mouseClick(p->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(Modele().ampli, 25);
    EXPECT_EQ(TitreAffiche(w), "treillis.dat*");

    // A name that holds the mark's own sign keeps it.
    w->NommeDocument("a[*]b.dat");
    EXPECT_EQ(w->NomDocument(), "a[*]b.dat");
    EXPECT_EQ(TitreAffiche(w), "a[*]b.dat*");
}

using BureauDetails = DetailFixture;

TEST_F(BureauDetails, DrawingAndDetailWindowsNameTheirDocumentAndFollowItsName)
{
    const std::vector<winGraph2D*> avant = FenetresOuvertes<winGraph2D>();
    Clique("ButGraphResult");
    winGraph2D* dessin = FenetreNouvelle<winGraph2D>(avant);
    ASSERT_NE(dessin, nullptr);
    InfoElt2D* detail = DoubleClicContrainte<InfoElt2D>(2);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(dessin->windowTitle(), QString::fromUtf8("Graphic - Results — Untitled"));
    EXPECT_EQ(detail->windowTitle(), QString::fromUtf8("Element N° 2 — Untitled"));

    // Saved as another file: both follow; an edit turns the drawing to the data view,
    // still named.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto choix = Fenetre1::ChoixFichierEnregistrement;
    Fenetre1::ChoixFichierEnregistrement = [&](QWidget*, const QString&) { return dossier.filePath("pont.dat"); };
    Commande("FileSaveAs");
    Fenetre1::ChoixFichierEnregistrement = choix;
    EXPECT_EQ(dessin->windowTitle(), QString::fromUtf8("Graphic - Results — pont.dat"));
    EXPECT_EQ(detail->windowTitle(), QString::fromUtf8("Element N° 2 — pont.dat"));
    Clique("ButEditNoeuds");
    CliqueCellule(1, 2);
    Tape("450");
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(dessin->windowTitle(), QString::fromUtf8("Graphic - Datas — pont.dat"));
    EXPECT_EQ(detail->windowTitle(), QString::fromUtf8("Element N° 2 — pont.dat"));
    delete dessin;
}
