// The application object: events, version, application-level menu items, page set-up,
// About and the document file type.
#include "AppTest.h"
#include "LocaleNumerique.h"

#include "core/ElemFin.h"
#include "models/TableGenres.h"
#include "ui/dialogs/aproposelemfin.h"
#include "ui/shell/FileType.h"
#include "ui/shell/Menu.h"
#include "ui/shell/MenuItems.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>

namespace {

// Executed in this order by one test below. FileOpen and FilePrintFt ask through a dialog, so a
// test that runs them must first replace DialogueOuvrir and DialoguePageSetup.
const char* const kItemsApplication[] = {
    "FileNew",           "FileNewB2D", "FileNewB3D",  "FileNewP2D", "FileNewP3D", "FileNewContPlane", "FileNewDefplane",
    "FileNewFlexPlaque", "FileNewSolideRevolution", "aproposkalvendora", "FileOpen", "FilePrintFt",
};

// New items whose kind has no model yet: they stay unavailable.
bool SansModele(const QString& nom)
{
    // A name for which DeItem finds no kind gives false here, so the tests expect that item to be
    // enabled.
    const GenreModele* g = TableGenres::DeItem(nom.toLatin1().constData());
    return g && !g->Construit();
}

}  // namespace

TEST_F(AppTest, ObjectEventsAndVersion)
{
    EXPECT_EQ(App(), app.get());
    EXPECT_EQ(App(), App());
    const struct {
        const char* evenement;
        bool traite;
    } cas[] = {
        {"Opening", true},          {"Closing", true},    {"DocumentOpened", true}, {"MenuBarSelected", true},
        {"DocumentCreated", true},  {"UnhandledException", false}, {"NewDocument", false}, {"opening", false},
        {"", false},
    };
    // Names must match exactly: "Opening" is handled, while "opening" and the empty name are not.
    for (const auto& c : cas) EXPECT_EQ(Capplication::IsEventImplemented(c.evenement), c.traite) << c.evenement;

    EXPECT_EQ(app->ShortVersion, QStringLiteral("3.7.0"));
    EXPECT_EQ(app->LongVersion, QStringLiteral("Kalvendora 3.7.0"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("3.7.0"));
    EXPECT_EQ(aproposelemfinInstance()->LabelVersion()->text(), QStringLiteral("3.7.0"));
    EXPECT_TRUE(app->PageSetupSave.isEmpty());

    // Once the object is gone its commands do nothing.
    app.reset();
    EXPECT_EQ(App(), nullptr);
    EXPECT_FALSE(MenuBarInstance()->Execute(QStringLiteral("FileNewB2D")));
    EXPECT_TRUE(Fenetres().isEmpty());
}

TEST_F(AppTest, TheApplicationItemsAreAvailableWithOrWithoutAWindow)
{
    Menu* bar = MenuBarInstance();
    // No window; a plane truss in front; the About box in front.
    for (int etape = 0; etape < 3; ++etape) {
        // The steps build on each other: at step 2 the truss window from step 1 is still open
        // behind the About box.
        if (etape == 1) {
            app->NewDocB2D();
            Fenetres().first()->activateWindow();
        }
        if (etape == 2) app->_aproposkalvendora_Action();
        // Called directly because no user opens a menu here; the enabled states are read after it.
        bar->MenuBarSelected();
        for (const char* nom : kItemsApplication) {
            QAction* item = bar->Item(nom);
            ASSERT_NE(item, nullptr) << nom;
            // Availability must depend on the kind having a model, not on the step, so the
            // expected value is the same in the three passes.
            EXPECT_EQ(item->isEnabled(), !SansModele(nom)) << nom << " step " << etape;
        }
        EXPECT_TRUE(bar->Item("FileQuit")->isEnabled());
        // Holds with the truss in front too, as nothing has been edited in it.
        EXPECT_FALSE(bar->Item("EditUndo")->isEnabled());
        if (etape == 0) {
            // Without a window, the window's commands are not offered.
            for (const char* nom : {"FileSave", "FileClose", "FilePrint", "EditCut", "SaisieAddLine", "SaisiePref"})
                EXPECT_FALSE(bar->Item(nom)->isEnabled()) << nom;
        }
    }
    EXPECT_EQ(MenuItems::aproposkalvendora(), bar->Item("aproposkalvendora"));
}

TEST_F(AppTest, EveryApplicationItemReachesItsHandlerWithoutAWindow)
{
    // Both dialogs are replaced by counters that answer as if cancelled, so the test neither
    // blocks on a dialog nor opens a document from disk.
    int ouvertures = 0, misesEnPage = 0;
    app->DialogueOuvrir = [&] {
        ++ouvertures;
        return QString();
    };
    app->DialoguePageSetup = [&](QPageLayout&) {
        ++misesEnPage;
        return false;
    };
    Menu* bar = MenuBarInstance();
    // Execute gives false even for items that do their work, so the proof that the handlers ran
    // lies in the counts, the About box and the windows checked below.
    for (const char* nom : kItemsApplication) EXPECT_FALSE(bar->Execute(nom)) << nom;
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(misesEnPage, 1);
    EXPECT_TRUE(aproposelemfinInstance()->isVisible());
    // One window for each New item whose kind is built.
    QList<int64_t> construits;
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g)
        if (g->Construit()) construits.append(g->TypePb);
    // Windows come back in no guaranteed order, so both lists are sorted before they are compared.
    // A kind opened twice in place of another would pass the size check but fail this one.
    std::sort(construits.begin(), construits.end());
    ASSERT_EQ(Fenetres().size(), construits.size());
    QList<int64_t> genres;
    for (Fenetre1* w : Fenetres()) genres.append(w->itsContents->TypePb);
    std::sort(genres.begin(), genres.end());
    EXPECT_EQ(genres, construits);
}

TEST_F(AppTest, AboutShowsTheOneWindowAgainAfterItsButtonHidesIt)
{
    EXPECT_FALSE(app->_aproposkalvendora_Action());
    aproposelemfin* a = aproposelemfinInstance();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(app->_aproposkalvendora_Action());
    EXPECT_EQ(aproposelemfinInstance(), a);
    int nb = 0;
    // Each cast that succeeds adds 1, so the sum is the number of About windows alive, hidden ones
    // included.
    for (QWidget* w : QApplication::topLevelWidgets()) nb += qobject_cast<aproposelemfin*>(w) != nullptr;
    EXPECT_EQ(nb, 1);
    // The button must hide the box rather than destroy it: the pointer is used again right after
    // the click, and must still be the one instance at the end.
    a->PushButton1()->click();
    EXPECT_FALSE(a->isVisible());
    app->_aproposkalvendora_Action();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(aproposelemfinInstance(), a);
}

// Three calls are traced. The first is confirmed with landscape and margins 12, 15, 18, 21. The
// second receives those, writes portrait and margins of 1, and is cancelled. The third must
// receive the landscape values again.
TEST_F(AppTest, PageSetupStartsFromTheLastConfirmedSettings)
{
    QList<QPageLayout> recus;
    bool confirmer = true;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF marges(12, 15, 18, 21);
    app->DialoguePageSetup = [&](QPageLayout& mise) {
        // Recorded before the changes below, so the list holds what each dialog was given, not
        // what it left.
        recus.append(mise);
        mise.setOrientation(orientation);
        mise.setUnits(QPageLayout::Millimeter);
        mise.setMargins(marges);
        return confirmer;
    };
    EXPECT_FALSE(app->_FilePrintFt_Action());  // confirmed: landscape, 12 15 18 21
    confirmer = false;
    // The cancelled dialog still alters the layout it was handed; if that were kept in spite of
    // the false answer, the third call would receive portrait.
    orientation = QPageLayout::Portrait;
    marges = QMarginsF(1, 1, 1, 1);
    app->_FilePrintFt_Action();  // cancelled
    app->_FilePrintFt_Action();

    ASSERT_EQ(recus.size(), 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(recus[i].orientation(), QPageLayout::Landscape) << i;
        EXPECT_EQ(recus[i].units(), QPageLayout::Millimeter) << i;
        EXPECT_EQ(recus[i].margins(), QMarginsF(12, 15, 18, 21)) << i;
        // The dialog never touches the page size, so it must stay that of the first call.
        EXPECT_TRUE(recus[i].pageSize().isEquivalentTo(recus[0].pageSize())) << i;
    }
    EXPECT_FALSE(app->PageSetupSave.isEmpty());
}

TEST_F(AppTest, ADocumentPrintsOnTheKeptPageSetUp)
{
    app->DialoguePageSetup = [](QPageLayout& mise) {
        mise.setOrientation(QPageLayout::Landscape);
        mise.setUnits(QPageLayout::Millimeter);
        mise.setMargins(QMarginsF(12, 15, 18, 21));
        return true;
    };
    app->_FilePrintFt_Action();
    Fenetre1* w = app->NouveauDocument(12);
    ASSERT_NE(w, nullptr);
    QPageLayout recue;
    // The print dialog hook is static and outlives this test, so it is put back once the command
    // has run.
    const auto avant = Fenetre1::DialogueImpression;
    Fenetre1::DialogueImpression = [&](QPrinter& imprimante, QWidget*) {
        recue = imprimante.pageLayout();
        // Refusing stops the command after the printer's layout has been captured.
        return false;
    };
    w->_FilePrint_Action();
    Fenetre1::DialogueImpression = avant;
    EXPECT_EQ(recue.orientation(), QPageLayout::Landscape);
    const QMarginsF m = recue.margins(QPageLayout::Millimeter);
    // The margins have passed through the printer's own layout, so they are compared within 0.01
    // mm rather than exactly.
    EXPECT_NEAR(m.left(), 12, 0.01);
    EXPECT_NEAR(m.bottom(), 21, 0.01);

    // Without the application, the printer's own set-up.
    app.reset();
    EXPECT_FALSE(Fenetre1::MiseEnPage);
}

TEST(PageSetupText, RoundTripsAndRefusesWhatIsNotASetUp)
{
    // The two layouts differ in size, orientation, units and margins, and each has four distinct
    // or fractional margins mixed in, so a field lost or fixed to one value shows up.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 12.5, 7, 3),
                         QPageLayout::Millimeter);
    const QPageLayout lettre(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.75, 1, 1),
                             QPageLayout::Inch);
    for (const QPageLayout& mise : {a4, lettre}) {
        // Starts at the opposite of the expected answer, as in the refusal loop below, so the
        // parser has to set it itself.
        bool ok = false;
        const QPageLayout relu = Capplication::PageSetupDepuisTexte(Capplication::TextePageSetup(mise), &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(relu.pageSize().isEquivalentTo(mise.pageSize()));
        EXPECT_EQ(relu.orientation(), mise.orientation());
        EXPECT_EQ(relu.units(), mise.units());
        EXPECT_EQ(relu.margins(), mise.margins());
    }
    // The cases cover missing fields, a last field that is no number, a negative first field,
    // out-of-range values in the third and fourth fields, and "nan", which number parsers may
    // accept although it is no size.
    for (const char* faux : {"", "A4", "1;2;3", "595;842;0;0;1;1;1;x", "-595;842;0;0;1;1;1;1", "595;842;7;0;1;1;1;1",
                             "595;842;0;99;1;1;1;1", "nan;842;0;0;1;1;1;1"}) {
        bool ok = true;
        Capplication::PageSetupDepuisTexte(faux, &ok);
        EXPECT_FALSE(ok) << faux;
    }
}

// The set-up kept for the next run is locale-free: under a decimal comma it is the
// same text, and a text kept under either locale reads back under the other.
TEST(PageSetupText, IsTheSameUnderADecimalComma)
{
    // Margins of 10.5 and 12.25 have fractions, so a decimal comma would show in the text.
    const QPageLayout mise(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10.5, 12.25, 7, 3),
                           QPageLayout::Millimeter);
    const QString texte = Capplication::TextePageSetup(mise);
    EXPECT_TRUE(texte.contains(QStringLiteral(";10.5;12.25;"))) << texte.toStdString();
    LocaleNumerique virgule(LocaleVirgule());
    // Without such a locale on the machine the comparisons below would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(virgule.Ok()) << kLocaleManquante;
    EXPECT_EQ(Capplication::TextePageSetup(mise), texte);
    bool ok = false;
    // A parser that followed the locale would stop at the point and read 10.5 as 10.
    EXPECT_EQ(Capplication::PageSetupDepuisTexte(texte, &ok).margins(), mise.margins());
    EXPECT_TRUE(ok);
}

TEST_F(AppTest, TheDocumentFileTypeIsTheOneMemberOfItsGroup)
{
    ASSERT_EQ(DocumentFileTypes().size(), 1);
    const std::shared_ptr<FileType> t = DocumentFileType();
    // Compares the pointers: the group must hold the same shared object, not an equal copy.
    EXPECT_EQ(DocumentFileTypes().first(), t);
    EXPECT_EQ(t->Name, QStringLiteral("Document"));
    EXPECT_EQ(t->Filtre(), QStringLiteral("Document (*.dat)"));
    EXPECT_EQ(t->UTI, t->ConformsTo.toLower());
    EXPECT_FALSE(t->Imported);
    // The extension is matched at the end of the name and without regard to case, and it needs its
    // point: "BRIDGE.DAT" passes, "bridge.dat.txt" and a bare "dat" do not.
    EXPECT_TRUE(t->Accepte(QStringLiteral("bridge.dat")));
    EXPECT_TRUE(t->Accepte(QStringLiteral("BRIDGE.DAT")));
    EXPECT_FALSE(t->Accepte(QStringLiteral("bridge.dat.txt")));
    EXPECT_FALSE(t->Accepte(QStringLiteral("dat")));
}
