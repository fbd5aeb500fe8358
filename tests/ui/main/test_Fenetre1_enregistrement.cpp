// Saving, Save as and closing a document window: the file written and read back, the
// title and file kept by the window, the modified flag after a saved, cancelled or
// failed save, the save-changes question on closing, and the geometry kept for the
// next window.
#include "FenetreFixture.h"

#include "common/Module1.h"
#include "ui/dialogs/SaveChanges.h"
#include "ui/shell/Menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Every user table and count of two models, cell by cell.
void CompareModeles(const ElemFin& a, const ElemFin& b)
{
    EXPECT_EQ(a.TypePb, b.TypePb);
    EXPECT_EQ(a.NNTu, b.NNTu);
    EXPECT_EQ(a.NELTu, b.NELTu);
    EXPECT_EQ(a.NFEXTu, b.NFEXTu);
    EXPECT_EQ(a.NREACu, b.NREACu);
    const std::shared_ptr<cArray> ta[] = {a.cCORGu, a.cCONECu, a.cFEXTu, a.cREACu, a.cFREPu, a.cCORP};
    const std::shared_ptr<cArray> tb[] = {b.cCORGu, b.cCONECu, b.cFEXTu, b.cREACu, b.cFREPu, b.cCORP};
    for (size_t t = 0; t < std::size(ta); ++t) {
        ASSERT_TRUE(ta[t] && tb[t]);
        ASSERT_EQ(ta[t]->NbLignes, tb[t]->NbLignes) << "table " << t;
        ASSERT_EQ(ta[t]->NbColonnes, tb[t]->NbColonnes) << "table " << t;
        EXPECT_EQ(ta[t]->TitreCol, tb[t]->TitreCol) << "table " << t;
        for (int64_t r = 1; r <= ta[t]->NbLignes; ++r)
            for (int64_t c = 1; c <= ta[t]->NbColonnes; ++c)
                EXPECT_EQ(ta[t]->Get(r, c), tb[t]->Get(r, c)) << "table " << t << " cell " << r << "," << c;
    }
}

// The document at `chemin` read into a new model of the kind its first field names.
std::shared_ptr<ElemFin> Relit(const QString& chemin)
{
    const std::string p = chemin.toStdString();
    EXPECT_EQ(ElemFin::LitTypePb(p), 12);
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    EXPECT_TRUE(m->Ouvre(p));
    return m;
}

class Enregistrement : public FenetreFixture {
protected:
    void SetUp() override
    {
        FenetreFixture::SetUp();
        ASSERT_TRUE(dossier.isValid());
        ancienChoix = Fenetre1::ChoixFichierEnregistrement;
        // The save dialog answers what the test put in `reponse`, and records its question.
        Fenetre1::ChoixFichierEnregistrement = [this](QWidget*, const QString& propose) {
            propositions.push_back(propose);
            return reponse;
        };
    }
    void TearDown() override
    {
        Fenetre1::ChoixFichierEnregistrement = ancienChoix;
        FenetreFixture::TearDown();
    }

    // A change the user made: a node moved.
    void Modifie()
    {
        Modele().cCORGu->Put(2, 1, Modele().cCORGu->Get(2, 1) + 125.5);
        Modele().bModif = true;
    }

    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }

    QTemporaryDir dossier;
    QString reponse;
    std::vector<QString> propositions;
    std::function<QString(QWidget*, const QString&)> ancienChoix;
};

TEST_F(Enregistrement, SaveOfANewDocumentAsksForAFileThenOverwritesItWithoutAsking)
{
    Modifie();
    reponse = Chemin("treillis.dat");
    w->_FileSave_Action();

    ASSERT_EQ(propositions.size(), 1u);
    EXPECT_EQ(propositions[0], QString::fromStdString(Module1::Titre08()) + ".dat");
    EXPECT_EQ(w->myFile, reponse);
    EXPECT_EQ(w->NomDocument(), "treillis.dat");
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(ihm.messages.empty());
    CompareModeles(*Relit(reponse), Modele());
    // Nothing but the document is left in the folder.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{"treillis.dat"});

    // A second change goes to the same file, without a dialog.
    Modele().cFEXTu->Put(1, 2, -4321.25);
    Modele().bModif = true;
    w->_FileSave_Action();
    EXPECT_EQ(propositions.size(), 1u);
    EXPECT_FALSE(Modele().bModif);
    const auto relu = Relit(reponse);
    EXPECT_EQ(relu->cFEXTu->Get(1, 2), -4321.25);
    CompareModeles(*relu, Modele());
}

TEST_F(Enregistrement, SaveAsAlwaysAsksAndMovesTheDocumentToTheNewFile)
{
    reponse = Chemin("premier.dat");
    w->_FileSaveAs_Action();
    ASSERT_TRUE(QFileInfo::exists(reponse));

    Modifie();
    reponse = Chemin("second.dat");
    w->_FileSaveAs_Action();
    ASSERT_EQ(propositions.size(), 2u);
    EXPECT_EQ(propositions[1], "premier.dat");  // already ends in .dat
    EXPECT_EQ(w->myFile, reponse);
    EXPECT_EQ(w->NomDocument(), "second.dat");
    CompareModeles(*Relit(reponse), Modele());
    // The first file still holds the document as it was then.
    EXPECT_NE(Relit(Chemin("premier.dat"))->cCORGu->Get(2, 1), Modele().cCORGu->Get(2, 1));
}

// A cancelled dialog writes nothing and keeps the changes marked; the title gets ".dat"
// once, whatever its case.
TEST_F(Enregistrement, CancelledSaveKeepsTheDocumentModified)
{
    const struct {
        const char* titre;
        const char* propose;
    } cas[] = {
        {"Untitled", "Untitled.dat"}, {"ab", "ab.dat"}, {"calcul.dat", "calcul.dat"}, {"VIEUX.DAT", "VIEUX.DAT"},
        {".dat", ".dat"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.titre);
        Modifie();
        w->NommeDocument(c.titre);
        propositions.clear();
        reponse.clear();
        w->_FileSave_Action();
        ASSERT_EQ(propositions.size(), 1u);
        EXPECT_EQ(propositions[0], c.propose);
        EXPECT_EQ(w->NomDocument(), c.titre);  // the name stays the document's
        EXPECT_TRUE(w->myFile.isEmpty());
        EXPECT_TRUE(Modele().bModif);
    }
    EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(ihm.messages.empty());
}

TEST_F(Enregistrement, SaveThatCannotBeWrittenSaysSoAndKeepsEverything)
{
    // A folder that cannot hold a file: its path names a plain file.
    QFile bloc(Chemin("bloc"));
    ASSERT_TRUE(bloc.open(QIODevice::WriteOnly));
    bloc.close();

    // Save as to an impossible place, then Save over a file that has become impossible.
    Modifie();
    reponse = Chemin("bloc/doc.dat");
    w->_FileSaveAs_Action();
    EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:The saving has not been realize\nThe folder does not exist."}));
    EXPECT_TRUE(Modele().bModif);
    EXPECT_TRUE(w->myFile.isEmpty());
    EXPECT_EQ(w->NomDocument(), QString::fromStdString(Module1::Titre08()));

    ihm.Clear();
    w->myFile = Chemin("bloc/ancien.dat");
    w->_FileSave_Action();
    EXPECT_EQ(ihm.messages, std::vector<std::string>{"The saving has not been realize\nThe folder does not exist."});
    EXPECT_TRUE(Modele().bModif);
    EXPECT_EQ(w->myFile, Chemin("bloc/ancien.dat"));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{"bloc"});
}

TEST_F(Enregistrement, FailedSaveLeavesTheOldFileIntact)
{
    // A name of 250 bytes: the temporary file beside it still fits.
    const QString nom = QString(246, 'd') + ".dat";
    reponse = Chemin(nom);
    w->_FileSave_Action();
    ASSERT_TRUE(ihm.messages.empty());
    EXPECT_EQ(w->NomDocument(), nom);
    CompareModeles(*Relit(reponse), Modele());
    // Then made read-only by its owner: the next save is refused, also as root.
    QFile f(Chemin(nom));
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray avant = f.readAll();
    f.close();
    ASSERT_FALSE(avant.isEmpty());

    Modifie();
    w->_FileSave_Action();
    EXPECT_EQ(ihm.messages, std::vector<std::string>{"The saving has not been realize\nThe file is read-only."});
    EXPECT_TRUE(Modele().bModif);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    EXPECT_EQ(f.permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{nom});
}

// ---- closing ----

// Answers the save-changes question with the button `nom` as soon as it shows; `pose`
// tells whether it was shown.
void Repondra(const char* nom, bool* pose)
{
    QTimer::singleShot(0, [nom, pose] {
        SaveChanges* d = SaveChangesInstance();
        if (!d->isVisible()) return;
        *pose = true;
        QTest::mouseClick(d->findChild<QPushButton*>(nom), Qt::LeftButton);
    });
}

TEST_F(Enregistrement, ClosingAModifiedWindowFollowsTheAnswer)
{
    const struct {
        const char* nom;
        const char* bouton;
        const char* fichier;  // the save dialog's answer ("" cancels, "bloc/" cannot be written)
        bool ferme;
        bool ecrit;
    } cas[] = {
        {"no save", "PushNoSave", "", true, false},
        {"cancel", "PushAnnuler", "", false, false},
        {"save", "PushEnregistrer", "ferme.dat", true, true},
        {"save, dialog cancelled", "PushEnregistrer", "", false, false},
        {"save, cannot be written", "PushEnregistrer", "bloc/ferme.dat", false, false},
    };
    QFile bloc(Chemin("bloc"));
    ASSERT_TRUE(bloc.open(QIODevice::WriteOnly));
    bloc.close();

    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!w) FenetreFixture::SetUp();
        QFile::remove(Chemin("ferme.dat"));
        const double deplace = Modele().cCORGu->Get(2, 1) + 125.5;
        Modifie();
        reponse = *c.fichier ? Chemin(c.fichier) : QString();
        bool pose = false;
        Repondra(c.bouton, &pose);
        const QPointer<Fenetre1> f = w;
        w->_FileClose_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(pose);
        EXPECT_EQ(f.isNull(), c.ferme);
        EXPECT_EQ(QFileInfo::exists(Chemin("ferme.dat")), c.ecrit);
        if (c.ecrit) {
            EXPECT_EQ(Relit(Chemin("ferme.dat"))->cCORGu->Get(2, 1), deplace);
        }
        if (f) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(f->itsContents->bModif);
        }
        ihm.Clear();
    }
}

TEST_F(Enregistrement, TheQuestionNamesTheDocumentAndStandsOverItsWindow)
{
    // A new question, with no place kept from an earlier one.
    delete SaveChangesInstance();
    const char* const titres[] = {"portique.dat", "Untitled"};
    for (const char* titre : titres) {
        SCOPED_TRACE(titre);
        w->NommeDocument(titre);
        w->move(40, 30);
        Modifie();
        QString titreQuestion, texte;
        QPoint centre;
        QTimer::singleShot(0, [&] {
            SaveChanges* d = SaveChangesInstance();
            if (!d->isVisible()) return;
            titreQuestion = d->windowTitle();
            texte = d->StaticEnregitrer()->text();
            centre = d->frameGeometry().center();
            QTest::mouseClick(d->PushAnnuler(), Qt::LeftButton);
        });
        EXPECT_FALSE(w->close());
        EXPECT_EQ(titreQuestion, titre);
        EXPECT_EQ(texte, QString::fromUtf8("\u201C%1\u201D\nSave modifications before closing ?").arg(titre));
        // Centred on the document window, give or take the rounding of a half pixel.
        EXPECT_LE((centre - w->frameGeometry().center()).manhattanLength(), 2);
        EXPECT_EQ(w->NomDocument(), titre);
    }
}

TEST_F(Enregistrement, ClosingKeepsTheGeometryForTheNextWindowEvenWhenRefused)
{
    w->SetTailleContenu(760, 540);
    w->move(33, 77);
    QTest::qWait(20);
    const QSize taille = w->TailleContenu();
    const QPoint coin = w->pos();

    Module1::PrefFenLargeur = Module1::PrefFenHauteur = Module1::PrefFenLeft = Module1::PrefFenTop = 0;
    Modifie();
    bool pose = false;
    Repondra("PushAnnuler", &pose);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(pose);
    EXPECT_EQ(Module1::PrefFenLargeur, taille.width());
    EXPECT_EQ(Module1::PrefFenHauteur, taille.height());
    EXPECT_EQ(Module1::PrefFenLeft, coin.x());
    EXPECT_EQ(Module1::PrefFenTop, coin.y());

    // An unmodified window closes without a question; the next window opens where it was.
    Module1::PrefFenLargeur = Module1::PrefFenHauteur = Module1::PrefFenLeft = Module1::PrefFenTop = 0;
    Modele().bModif = false;
    pose = false;
    Repondra("PushAnnuler", &pose);
    EXPECT_TRUE(w->close());
    QTest::qWait(10);
    EXPECT_FALSE(pose);
    EXPECT_EQ(Module1::PrefFenLargeur, taille.width());
    EXPECT_EQ(Module1::PrefFenTop, coin.y());

    auto* suivante = new Fenetre1();
    EXPECT_EQ(suivante->TailleContenu(), taille);
    EXPECT_EQ(suivante->pos(), coin);
    delete suivante;
}

TEST_F(Enregistrement, NoWindowClosesWhileACalculationRuns)
{
    bool pose = false;
    {
        const Fenetre1::TravailEnCours travail(w);
        Repondra("PushNoSave", &pose);
        Modifie();
        EXPECT_FALSE(w->close());
        Modele().bModif = false;
        EXPECT_FALSE(w->close());
        QTest::qWait(10);
    }
    EXPECT_FALSE(pose);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->close());
}

// Answers each save-changes question as it shows with the next of `noms`, while the
// timer returned lives; `poses` counts the questions shown.
std::unique_ptr<QTimer> RepondraChaque(std::vector<const char*> noms, int* poses)
{
    auto t = std::make_unique<QTimer>();
    t->setInterval(2);
    QObject::connect(t.get(), &QTimer::timeout, [noms, poses] {
        SaveChanges* d = SaveChangesInstance();
        if (!d->isVisible()) return;
        const char* nom = size_t(*poses) < noms.size() ? noms[size_t(*poses)] : "PushAnnuler";
        ++*poses;
        QTest::mouseClick(d->findChild<QPushButton*>(nom), Qt::LeftButton);
    });
    t->start();
    return t;
}

TEST_F(Enregistrement, QuittingAsksEveryModifiedWindowBeforeAnyCloses)
{
    // Two modified documents and an unmodified one between them.
    Fenetre1* intacte = OuvreDocumentNeuf(std::make_shared<Barre2D>());
    Fenetre1* autre = OuvreDocumentNeuf(std::make_shared<Barre2D>());
    const QPointer<Fenetre1> a = w, b = intacte, c = autre;
    Modifie();
    autre->itsContents->bModif = true;

    // "Cancel" to one of them stops the whole quit: no window closes, whichever is
    // asked first and whatever the other answered.
    int poses = 0;
    auto reponses = RepondraChaque({"PushNoSave", "PushAnnuler"}, &poses);
    w->FileQuit()->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GE(poses, 1);
    EXPECT_LE(poses, 2);
    for (const QPointer<Fenetre1>& f : {a, b, c}) {
        ASSERT_FALSE(f.isNull());
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_TRUE(a->itsContents->bModif);
    EXPECT_TRUE(c->itsContents->bModif);
    EXPECT_FALSE(MenuBarInstance()->EnQuitter());

    // Answered for each, the windows close without being asked a second time.
    poses = 0;
    reponses = RepondraChaque({"PushNoSave", "PushNoSave"}, &poses);
    a->FileQuit()->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(poses, 2);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    delete b.data();
    delete c.data();
}

}  // namespace

TEST_F(Enregistrement, SavingShowsTheWaitCursorAfterTheDialogOnly)
{
    Modifie();
    bool attenteAuDialogue = true;
    Fenetre1::ChoixFichierEnregistrement = [this, &attenteAuDialogue](QWidget*, const QString&) {
        attenteAuDialogue = ihm.waitCursor;
        return Chemin("grand.dat");
    };
    ihm.Clear();
    w->_FileSave_Action();
    EXPECT_FALSE(Modele().bModif);
    EXPECT_FALSE(attenteAuDialogue);
    EXPECT_EQ(ihm.events, (std::vector<std::string>{"WaitCursor:on", "WaitCursor:off"}));
}
