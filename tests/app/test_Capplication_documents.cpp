// New documents, opening saved ones (from the menu and at start) and refused documents.
#include "AppTest.h"
#include "Processus.h"

#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/TableGenres.h"
#include "ui/grid/CTableau.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <cstring>

#include <sys/resource.h>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Natif(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

// Every cell of the four user tables, as one list.
std::vector<double> Cellules(const ElemFin& m)
{
    std::vector<double> v;
    for (const auto& t : {m.cCORGu, m.cCONECu, m.cFEXTu, m.cREACu}) {
        v.push_back(double(t->NbLignes));
        v.push_back(double(t->NbColonnes));
        for (int64_t i = 1; i <= t->NbLignes; ++i)
            for (int64_t j = 1; j <= t->NbColonnes; ++j) v.push_back(t->Get(i, j));
    }
    return v;
}

QByteArray Int32(int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((uint32_t(v) >> (8 * i)) & 0xff);
    return b;
}

// A space truss that differs from the example, saved under the units lbf and in.
std::shared_ptr<Barre3D> TrussModifie()
{
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    m->cCORGu->Put(2, 3, -215.5);
    m->cCONECu->Put(3, 4, 17.25);
    return m;
}

// The program's current units, which new documents take.
void UnitesCourantes(const char* force, const char* longueur)
{
    Module1::UniteForce = force;
    Module1::UniteLongueur = longueur;
}

}  // namespace

TEST_F(AppTest, StartWithoutADocumentOpensOnePlaneTrussAtItsPlace)
{
    app->Demarre({});
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    ASSERT_TRUE(w->itsContents);
    EXPECT_EQ(w->itsContents->TypePb, 12);
    EXPECT_EQ(w->itsContents->NNTu, 3);
    EXPECT_EQ(w->itsContents->NELTu, 3);
    EXPECT_EQ(w->itsContents->NFEXTu, 1);
    EXPECT_EQ(w->itsContents->NREACu, 2);
    EXPECT_FALSE(w->itsContents->bModif);
    EXPECT_TRUE(w->myFile.isEmpty());
    EXPECT_EQ(w->NomDocument(), QStringLiteral("Untitled"));
    EXPECT_EQ(w->Tableau()->Data(), w->itsContents->cCORGu);
    EXPECT_EQ(w->pos(), QPoint(20, 50));
    EXPECT_EQ(w->TailleContenu(), QSize(Fenetre1::kLargeurMin, Fenetre1::kHauteurMin));
    EXPECT_TRUE(rec.Alerts().empty());
}

TEST_F(AppTest, EachNewItemOpensItsKindsExampleWhereTheModelExists)
{
    const struct {
        const char* item;
        int64_t typePb;  // 0: no model of that kind yet
    } cas[] = {
        {"FileNewB2D", 12}, {"FileNewB3D", 13}, {"FileNewP2D", 22},       {"FileNewP3D", 0},
        {"FileNewContPlane", 0}, {"FileNewDefplane", 0}, {"FileNewFlexPlaque", 0}, {"FileNewSolideRevolution", 0},
    };
    Menu* bar = MenuBarInstance();
    for (auto c : cas) {
        // Kinds built since this list was written open their example too.
        const GenreModele* g = TableGenres::DeItem(c.item);
        if (c.typePb == 0 && g && g->Construit()) c.typePb = g->TypePb;
        FermeTout();
        bar->MenuBarSelected();
        QAction* item = bar->Item(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->isEnabled(), c.typePb != 0) << c.item;
        bar->Execute(QString::fromLatin1(c.item));
        bar->Execute(QString::fromLatin1(c.item));
        if (c.typePb == 0) {
            EXPECT_TRUE(Fenetres().isEmpty()) << c.item;
            continue;
        }
        ASSERT_EQ(Fenetres().size(), 2) << c.item;
        for (Fenetre1* w : Fenetres()) {
            ASSERT_TRUE(w->itsContents) << c.item;
            EXPECT_EQ(w->itsContents->TypePb, c.typePb) << c.item;
            EXPECT_GT(w->itsContents->NNTu, 0) << c.item;
            EXPECT_FALSE(w->itsContents->bModif) << c.item;
            EXPECT_TRUE(w->myFile.isEmpty()) << c.item;
            EXPECT_EQ(w->NbreNoeuds()->text(), QString::number(w->itsContents->NNTu)) << c.item;
            EXPECT_EQ(w->Tableau()->Data(), w->itsContents->cCORGu) << c.item;
        }
        EXPECT_NE(Fenetres()[0]->itsContents, Fenetres()[1]->itsContents) << c.item;
        // Told apart by their names.
        QStringList noms{Fenetres()[0]->NomDocument(), Fenetres()[1]->NomDocument()};
        noms.sort();
        EXPECT_EQ(noms, (QStringList{"Untitled", "Untitled 2"})) << c.item;
    }
    // The sub-menu entry itself does nothing.
    FermeTout();
    EXPECT_FALSE(app->_FileNew_Action());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_TRUE(rec.Alerts().empty());
}

TEST_F(AppTest, OpeningASavedDocumentRestoresItsTablesUnitsAndResults)
{
    // One document calculated (its time is shown), one not (the field stays empty).
    for (bool calcule : {true, false}) {
        FermeTout();
        std::shared_ptr<Barre3D> m = TrussModifie();
        if (calcule) {
            rec.ticksStep = 90;
            ASSERT_EQ(m->CalculSysteme(), 1);
            ASSERT_TRUE(m->bCalcul);
            ASSERT_GT(m->TempsCalcul, 0);
            rec.Clear();
        }
        m->UniteForce = "lbf";
        m->UniteLongueur = "in";
        const QString chemin = Chemin(QStringLiteral("mast.dat"));
        ASSERT_TRUE(m->Enregistre(Natif(chemin)));
        UnitesCourantes("N", "mm");

        app->DialogueOuvrir = [&] { return chemin; };
        MenuBarInstance()->Execute(QStringLiteral("FileOpen"));
        ASSERT_EQ(Fenetres().size(), 1) << calcule;
        Fenetre1* w = Fenetres().first();
        ASSERT_TRUE(w->itsContents);
        const ElemFin& lu = *w->itsContents;
        EXPECT_EQ(lu.TypePb, 13);
        EXPECT_EQ(Cellules(lu), Cellules(*m));
        // The document's units are its model's, in its titles; the program's stay.
        EXPECT_EQ(lu.UniteForce, "lbf");
        EXPECT_EQ(lu.UniteLongueur, "in");
        EXPECT_EQ(lu.cCORGu->TitreCol[1], "x [in]");
        EXPECT_EQ(Module1::UniteForce, "N");
        EXPECT_EQ(Module1::UniteLongueur, "mm");
        EXPECT_FALSE(lu.bModif);
        EXPECT_EQ(lu.bCalcul, calcule);
        EXPECT_EQ(w->myFile, QFileInfo(chemin).absoluteFilePath());
        EXPECT_EQ(w->NomDocument(), QStringLiteral("mast.dat"));
        EXPECT_EQ(w->NbreNoeuds()->text(), QStringLiteral("4"));
        EXPECT_EQ(w->NbreReacts()->text(), QStringLiteral("3"));
        EXPECT_EQ(w->Tableau()->Data(), lu.cCORGu);
        EXPECT_EQ(w->tfDureeCalcul()->text(), calcule ? Q(Module1::FormatDuree(m->TempsCalcul)) : QString());
        EXPECT_TRUE(rec.Alerts().empty());
    }
}

TEST_F(AppTest, TheSameFileOpenedTwiceGivesTwoIndependentWindows)
{
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    const QString chemin = Chemin(QStringLiteral("truss.dat"));
    ASSERT_TRUE(m->Enregistre(Natif(chemin)));
    Fenetre1* a = app->OuvreDocument(chemin);
    Fenetre1* b = app->OuvreDocument(chemin);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a->itsContents, b->itsContents);
    EXPECT_EQ(Cellules(*a->itsContents), Cellules(*b->itsContents));
}

TEST_F(AppTest, CancellingTheOpenDialogOpensNothing)
{
    app->DialogueOuvrir = [] { return QString(); };
    EXPECT_FALSE(app->_FileOpen_Action());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_TRUE(rec.Alerts().empty());
}

namespace {

// Documents that must be refused, each with the message it gives.
struct Refuse {
    const char* nom;
    QByteArray octets;  // empty: the file does not exist
    std::string message;
};

// A kind of the table whose model is not built yet (0 when every kind is).
int32_t SansModele()
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g)
        if (!g->Construit()) return int32_t(g->TypePb);
    return 0;
}

// Bytes that are no document: a fixed stream of pseudo-random values.
QByteArray Hasard(int taille)
{
    QByteArray b;
    uint32_t x = 2463534242u;
    for (int i = 0; i < taille; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b.append(char(x & 0xFF));
    }
    return b;
}

std::vector<Refuse> Refuses(const QByteArray& bon)
{
    // Whatever makes a file no readable document gets the reader's one refusal.
    const std::string illisible = ElemFin::TexteDocumentIllisible();
    return {
        {"code 0", Int32(0) + bon.mid(4), illisible},
        {"code 11", Int32(11) + bon.mid(4), illisible},
        {"code 99", Int32(99) + bon.mid(4), illisible},
        {"a kind without a model here", Int32(SansModele()) + bon.mid(4), illisible},
        {"a plane truss cut short", bon.left(bon.size() / 2), illisible},
        {"three bytes", bon.left(3), illisible},
        {"random bytes", Hasard(4096), illisible},
        {"missing", QByteArray(), "The document cannot be opened for reading."},
    };
}

}  // namespace

TEST_F(AppTest, ARefusedDocumentShowsItsMessageAndChangesNothing)
{
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    const QString bonChemin = Chemin(QStringLiteral("good.dat"));
    ASSERT_TRUE(m->Enregistre(Natif(bonChemin)));
    QFile f(bonChemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bon = f.readAll();
    f.close();

    // A window is open, with an edited model, under units of its own.
    app->Demarre({});
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    w->itsContents->cCORGu->Put(1, 1, 12.5);
    w->itsContents->bModif = true;
    const std::vector<double> avant = Cellules(*w->itsContents);

    for (const Refuse& r : Refuses(bon)) {
        UnitesCourantes("ton", "ft");
        const QString chemin = r.octets.isEmpty() ? Chemin(QStringLiteral("absent.dat"))
                                                  : Fichier(QStringLiteral("bad.dat"), r.octets);
        rec.Clear();
        app->DialogueOuvrir = [&] { return chemin; };
        MenuBarInstance()->Execute(QStringLiteral("FileOpen"));
        EXPECT_EQ(Fenetres().size(), 1) << r.nom;
        ASSERT_EQ(rec.messages.size(), 1u) << r.nom;
        EXPECT_EQ(rec.beeps, 1) << r.nom;
        if (!r.message.empty()) {
            EXPECT_EQ(rec.messages[0], r.message) << r.nom;
        }
        EXPECT_FALSE(rec.waitCursor) << r.nom;
        EXPECT_EQ(Module1::UniteForce, "ton") << r.nom;
        EXPECT_EQ(Module1::UniteLongueur, "ft") << r.nom;
        EXPECT_EQ(Cellules(*w->itsContents), avant) << r.nom;
        EXPECT_TRUE(w->itsContents->bModif) << r.nom;
    }
}

TEST_F(AppTest, StartWithADocumentOpensItAndNoPlaneTruss)
{
    std::shared_ptr<Barre3D> m = TrussModifie();
    m->UniteForce = "Kg";
    m->UniteLongueur = "cm";
    const QString chemin = Chemin(QStringLiteral("given.dat"));
    ASSERT_TRUE(m->Enregistre(Natif(chemin)));
    UnitesCourantes("ton", "ft");

    bool dialogue = false;
    app->DialogueOuvrir = [&] {
        dialogue = true;
        return QString();
    };
    app->Demarre({chemin});
    EXPECT_FALSE(dialogue);
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    EXPECT_EQ(w->itsContents->TypePb, 13);
    EXPECT_EQ(Cellules(*w->itsContents), Cellules(*m));
    EXPECT_EQ(w->NomDocument(), QStringLiteral("given.dat"));
    // Opened as it was saved: unmarked, with no command run yet.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("given.dat[*]"));
    EXPECT_FALSE(w->isWindowModified());
    // The preferences are read first (none here: the defaults); the document's units
    // are its own model's.
    EXPECT_EQ(w->itsContents->UniteForce, "Kg");
    EXPECT_EQ(w->itsContents->UniteLongueur, "cm");
    EXPECT_EQ(Module1::UniteForce, "N");
    EXPECT_EQ(Module1::UniteLongueur, "mm");
}

TEST_F(AppTest, ARefusedStartDocumentGivesTheMessageThenTheFirstNewDocument)
{
    const QString chemin = Fichier(QStringLiteral("notadocument.dat"), QByteArray("Hello, world!\n"));
    for (const QString& donne : {chemin, Chemin(QStringLiteral("absent.dat"))}) {
        FermeTout();
        rec.Clear();
        app->Demarre({donne});
        EXPECT_EQ(rec.messages.size(), 1u);
        ASSERT_EQ(Fenetres().size(), 1);
        Fenetre1* w = Fenetres().first();
        ASSERT_TRUE(w->itsContents);
        EXPECT_EQ(w->itsContents->TypePb, 12);
        EXPECT_EQ(w->NomDocument(), QStringLiteral("Untitled"));
        EXPECT_EQ(w->pos(), QPoint(20, 50));
    }
}

// A save past the file-size limit (`ulimit -f`) is refused with the message and the
// program goes on with the document still modified; the old file stays, and no
// temporary file is left. (Without the program's start-up, the system ends it.)
TEST_F(AppTest, ASavePastTheFileSizeLimitIsRefusedAndTheProgramGoesOn)
{
    app->Demarre({});
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    w->myFile = Fichier(QStringLiteral("doc.dat"), QByteArray("old"));
    w->itsContents->bModif = true;
    const std::string r = DansUnFils([&] {
        const rlimit limite{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        rec.Clear();
        w->_FileSave_Action();
        std::string faute;
        if (rec.messages != std::vector<std::string>{Module1::erreur02() + "\n" + Module1::EnregTropGrand()}) faute += "no message; ";
        if (!w->itsContents->bModif) faute += "marked saved; ";
        return faute;
    });
    EXPECT_EQ(r, "");
    QFile f(w->myFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_EQ(QFileInfo(w->myFile).dir().entryList(QDir::Files).join(", "), QStringLiteral("doc.dat"));
}

// New documents are told apart by their names, the lowest number free; Ctrl+N, the
// desktop's New, makes one of the kind of the document in front, from its grid or its
// cell editor, as that kind's item of File > New does.
TEST_F(AppTest, NewDocumentsAreToldApartAndCtrlNMakesOneOfTheFrontKind)
{
    app->Demarre({});
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* treillis = Fenetres().first();
    EXPECT_EQ(treillis->NomDocument(), "Untitled");
    MenuBarInstance()->Execute(QStringLiteral("FileNewP2D"));
    ASSERT_EQ(Fenetres().size(), 2);
    Fenetre1* portique = Fenetres()[Fenetres()[0] == treillis ? 1 : 0];
    EXPECT_EQ(portique->NomDocument(), "Untitled 2");

    // The window that made the last one, and its kind.
    const auto nouveau = [&](Fenetre1* devant, QWidget* cible) -> Fenetre1* {
        devant->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(devant));
        const QList<Fenetre1*> avant = Fenetres();
        QTest::keyClick(cible, Qt::Key_N, Qt::ControlModifier);
        for (Fenetre1* f : Fenetres())
            if (!avant.contains(f)) return f;
        return nullptr;
    };
    Fenetre1* f3 = nouveau(portique, portique->Tableau());
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->itsContents->TypePb, 22);
    EXPECT_EQ(f3->NomDocument(), "Untitled 3");
    EXPECT_FALSE(f3->itsContents->bModif);
    const QString editeur = treillis->EditCell()->text();
    Fenetre1* f4 = nouveau(treillis, treillis->EditCell());
    ASSERT_NE(f4, nullptr);
    EXPECT_EQ(f4->itsContents->TypePb, 12);
    EXPECT_EQ(f4->NomDocument(), "Untitled 4");
    // Nothing was typed into the editor.
    EXPECT_EQ(treillis->EditCell()->text(), editeur);

    // A name freed by a closed document is given again.
    ASSERT_TRUE(portique->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Fenetre1* f5 = nouveau(f3, f3);
    ASSERT_NE(f5, nullptr);
    EXPECT_EQ(f5->NomDocument(), "Untitled 2");
    EXPECT_TRUE(rec.Alerts().empty());
}
