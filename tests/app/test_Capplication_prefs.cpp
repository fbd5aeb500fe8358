// The preferences file: reading with its corrections, writing, and start-up with and
// without a file.
#include "AppTest.h"

#include "models/Barre2D.h"
#include "ui/shell/Menu.h"

#include <QBuffer>
#include <QLabel>
#include <QScreen>

namespace {

using Module1::Reglages;

// The settings a file yields once read and corrected, on a screen of that area.
Reglages Lit(const QByteArray& contenu, const QRect& ecran, const QRect& bureau = QRect())
{
    // QBuffer reads through a pointer to a non-const array, hence the copy; declared before the
    // buffer, it also outlives it.
    QByteArray copie = contenu;
    QBuffer b(&copie);
    b.open(QIODevice::ReadOnly);
    // The file goes through both steps, reading and then correction, so the expected values below
    // are those of the pair and not of the reader alone. An empty `bureau` leaves `ecran` as the
    // area that decides.
    return Module1::CorrigeReglages(Capplication::LitReglages(b, ecran, bureau));
}

// The last line gets its line end too, and an empty string still makes a line. Tests that compare
// the written file with this result therefore require a final LF.
QByteArray Lignes(std::initializer_list<const char*> l)
{
    QByteArray t;
    for (const char* s : l) t += QByteArray(s) + '\n';
    return t;
}

// Covers the twelve settings of the file. A setting added to Reglages has to be added here, in
// Decrit and in R, or the tests will pass whatever its value.
bool Egaux(const Reglages& a, const Reglages& b)
{
    return a.PrefFenLeft == b.PrefFenLeft && a.PrefFenTop == b.PrefFenTop &&
           a.PrefFenHauteur == b.PrefFenHauteur && a.PrefFenLargeur == b.PrefFenLargeur &&
           a.PrefGraphLeft == b.PrefGraphLeft && a.PrefGraphTop == b.PrefGraphTop &&
           a.PrefGraphHauteur == b.PrefGraphHauteur && a.PrefGraphLargeur == b.PrefGraphLargeur &&
           a.UniteForce == b.UniteForce && a.UniteLongueur == b.UniteLongueur &&
           a.NbDigitEntier == b.NbDigitEntier && a.NbDigitDeci == b.NbDigitDeci;
}

// Same order as the file, so a failure message can be set against the lines of a case. The
// brackets make an empty unit or a leading space visible.
std::string Decrit(const Reglages& r)
{
    using Module1::TexteEntier;
    return TexteEntier(r.PrefFenLeft) + " " + TexteEntier(r.PrefFenTop) + " " + TexteEntier(r.PrefFenHauteur) +
           " " + TexteEntier(r.PrefFenLargeur) + " | " + TexteEntier(r.PrefGraphLeft) + " " +
           TexteEntier(r.PrefGraphTop) + " " + TexteEntier(r.PrefGraphHauteur) + " " +
           TexteEntier(r.PrefGraphLargeur) + " | [" + r.UniteForce + "] [" + r.UniteLongueur + "] " +
           TexteEntier(r.NbDigitEntier) + " " + TexteEntier(r.NbDigitDeci);
}

// Columns run from 0 to 1279 and rows from 0 to 1023, so a top edge of 1024 is the first one
// outside.
const QRect kEcran(0, 0, 1280, 1024);

// Arguments follow the line order of the file, where height comes before width: 450, 520 is a
// window 450 high and 520 wide.
Reglages R(int64_t fl, int64_t ft, int64_t fh, int64_t fw, int64_t gl, int64_t gt, int64_t gh, int64_t gw,
           const char* force, const char* longueur, int64_t ent, int64_t dec)
{
    Reglages r;
    r.PrefFenLeft = fl, r.PrefFenTop = ft, r.PrefFenHauteur = fh, r.PrefFenLargeur = fw;
    r.PrefGraphLeft = gl, r.PrefGraphTop = gt, r.PrefGraphHauteur = gh, r.PrefGraphLargeur = gw;
    r.UniteForce = force, r.UniteLongueur = longueur;
    r.NbDigitEntier = ent, r.NbDigitDeci = dec;
    return r;
}

}  // namespace

TEST(PrefsFile, ReadingAppliesTheRulesLineByLine)
{
    const struct {
        const char* nom;
        QByteArray contenu;
        // One case uses an area that starts at (10, 24): there a top of 10 is positive yet above
        // the area and gives 50, and a left edge of 5 gives 80.
        QRect ecran;
        // Conversion comes before correction: "abc" reads as 0 and then becomes the default 20,
        // "-0.5" is cut to 0 and becomes 80, "4e2" is 400, and "500,7" stops at the comma. A
        // missing digit line is not treated like a bad one: no decimals line gives 0, while -1
        // gives 3.
        Reglages attendu;
    } cas[] = {
        {"a full file is taken as written",
         Lignes({"30", "60", "450", "520", "100", "70", "400", "500", "lbf", "in", "10", "2"}), kEcran,
         R(30, 60, 450, 520, 100, 70, 400, 500, "lbf", "in", 10, 2)},
        {"zero edges and sizes give the defaults",
         Lignes({"0", "0", "0", "0", "0", "0", "0", "0", "N", "mm", "8", "3"}), kEcran,
         R(20, 50, 418, 418, 80, 50, 380, 459, "N", "mm", 8, 3)},
        {"an edge left of or above the screen area gives its default",
         Lignes({"-5", "10", "450", "520", "5", "-1", "400", "500", "N", "mm", "8", "3"}), QRect(10, 24, 1280, 1000),
         R(20, 50, 450, 520, 80, 50, 400, 500, "N", "mm", 8, 3)},
        {"ten lines: 5 integer digits and 0 decimals",
         Lignes({"30", "60", "450", "520", "100", "70", "400", "500", "kg", "cm"}), kEcran,
         R(30, 60, 450, 520, 100, 70, 400, 500, "kg", "cm", 5, 0)},
        {"digit counts: 3 gives 5, -1 gives 3",
         Lignes({"30", "60", "450", "520", "100", "70", "400", "500", "N", "mm", "3", "-1"}), kEcran,
         R(30, 60, 450, 520, 100, 70, 400, 500, "N", "mm", 5, 3)},
        {"digit counts are bounded at 30",
         Lignes({"30", "60", "450", "520", "100", "70", "400", "500", "N", "mm", "99", "1000000000000"}), kEcran,
         R(30, 60, 450, 520, 100, 70, 400, 500, "N", "mm", 30, 30)},
        {"empty units give N and mm; a name is kept untrimmed",
         Lignes({"30", "60", "450", "520", "100", "70", "400", "500", "", " ft", "8", "3"}), kEcran,
         R(30, 60, 450, 520, 100, 70, 400, 500, "N", " ft", 8, 3)},
        {"letters and reals: letters read as 0, reals are cut toward zero",
         Lignes({"abc", "60.9", "450.9", "x1", "-0.5", "70", "4e2", "500,7", "N", "mm", "8.9", "2.2"}), kEcran,
         R(20, 60, 450, 418, 80, 70, 400, 500, "N", "mm", 8, 2)},
        {"CR and CRLF line ends read as LF",
         QByteArray("30\r\n60\r450\r\n520\n100\r70\r400\r500\rlbf\r\nin\r10\r\n2"), kEcran,
         R(30, 60, 450, 520, 100, 70, 400, 500, "lbf", "in", 10, 2)},
        {"an empty file gives the defaults, 5 digits and 0 decimals", QByteArray(), kEcran,
         R(20, 50, 418, 418, 80, 50, 380, 459, "N", "mm", 5, 0)},
        {"a window past the screen's right or bottom edge comes back to its default place",
         Lignes({"5000", "60", "450", "520", "100", "1024", "400", "500", "N", "mm", "8", "3"}), kEcran,
         R(20, 60, 450, 520, 100, 50, 400, 500, "N", "mm", 8, 3)},
        {"negative sizes give the defaults, sizes above the screen are brought to it",
         Lignes({"30", "60", "-450", "99999999999999999999", "100", "70", "2000", "-1", "N", "mm", "8", "3"}),
         kEcran, R(30, 60, 418, 1280, 100, 70, 1024, 459, "N", "mm", 8, 3)},
    };
    for (const auto& c : cas) {
        const Reglages lu = Lit(c.contenu, c.ecran);
        // A failed case does not stop the loop; its name and both sets of values identify it.
        EXPECT_TRUE(Egaux(lu, c.attendu)) << c.nom << "\n  read     " << Decrit(lu) << "\n  expected "
                                          << Decrit(c.attendu);
    }
}

TEST(PrefsFile, TheDesktopBeyondTheMainScreenKeepsAWindowThere)
{
    // A second screen on the right: a window left there stays there.
    const QByteArray f = Lignes({"1500", "60", "450", "520", "100", "70", "400", "500", "N", "mm", "8", "3"});
    // The desktop is 2560 wide, so 1500 lies inside it although the main screen ends at 1279.
    EXPECT_EQ(Lit(f, kEcran, QRect(0, 0, 2560, 1024)).PrefFenLeft, 1500);
    // With no desktop given, the same 1500 is past the right edge and falls back to 20.
    EXPECT_EQ(Lit(f, kEcran).PrefFenLeft, 20);
}

TEST(PrefsFile, GarbledBytesAndEndlessLinesAreSurvived)
{
    QByteArray bruit;
    // 37 and 256 share no factor, so the sequence goes through all 256 byte values, zero, CR and
    // LF included, before it repeats. The noise is the same on each run.
    for (int i = 0; i < 5000; ++i) bruit += char((i * 37 + 11) % 256);
    const QByteArray longue = QByteArray(3 * 1024 * 1024, '7');  // one line of 3 MB
    // The explicit length of 5 keeps the zero bytes; built from the pointer alone, the array would
    // end at the first one and be empty.
    for (const QByteArray& contenu : {bruit, longue, QByteArray("\0\0\0\n\n", 5)}) {
        // Only the bounds are checked, since the exact values from noise do not matter: digits,
        // sizes and unit names must be usable whatever was read.
        const Reglages r = Lit(contenu, kEcran);
        EXPECT_GE(r.NbDigitEntier, 5);
        EXPECT_LE(r.NbDigitEntier, 30);
        EXPECT_GE(r.NbDigitDeci, 0);
        EXPECT_LE(r.NbDigitDeci, 30);
        EXPECT_GT(r.PrefFenLargeur, 0);
        EXPECT_LE(r.PrefFenLargeur, 1280);
        EXPECT_GT(r.PrefFenHauteur, 0);
        EXPECT_LE(r.PrefFenHauteur, 1024);
        EXPECT_LE(r.UniteForce.size(), 1024u);
        EXPECT_FALSE(r.UniteLongueur.empty());
    }
}

TEST_F(AppTest, WritingGivesTwelveLinesThatReadBack)
{
    // Each value differs from its default, so a setting that was not written or not read back
    // cannot pass by chance.
    Module1::AppliqueReglages(R(31, 62, 430, 610, 90, 75, 390, 470, "ton", "dm", 12, 4));
    app->Event_Closing();
    QFile f(Capplication::CheminPrefs());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are compared whole, which fixes the order, the LF line ends and the one after the
    // last line.
    EXPECT_EQ(f.readAll(), Lignes({"31", "62", "430", "610", "90", "75", "390", "470", "ton", "dm", "12", "4"}));
    f.close();

    // Back to the defaults first; otherwise the values still in memory would satisfy the check
    // even if ReadPrefs did nothing.
    Module1::AppliqueReglages(Module1::ReglagesParDefaut());
    app->ReadPrefs();
    EXPECT_TRUE(Egaux(Module1::ReglagesCourants(), R(31, 62, 430, 610, 90, 75, 390, 470, "ton", "dm", 12, 4)))
        << Decrit(Module1::ReglagesCourants());
}

TEST_F(AppTest, StartWithoutAPrefsFileTakesTheDefaults)
{
    // Start-up must replace these values, none of which is a default, so settings left untouched
    // would show.
    Module1::AppliqueReglages(R(1, 2, 3, 4, 5, 6, 7, 8, "lbf", "in", 20, 9));
    app->Demarre({});
    // No file gives 8 and 3 digits, unlike an empty file, which gives 5 and 0.
    EXPECT_TRUE(Egaux(Module1::ReglagesCourants(), R(20, 50, 418, 418, 80, 50, 380, 459, "N", "mm", 8, 3)))
        << Decrit(Module1::ReglagesCourants());
    EXPECT_FALSE(QFile::exists(Capplication::CheminPrefs()));  // read only; written at quit
    ASSERT_EQ(Fenetres().size(), 1);
    // The material library is there before the first window.
    EXPECT_GT(Module1::ValEntier(Module1::TabMateriaux[0][0]), 0);
}

TEST_F(AppTest, StartWithAPrefsFileTakesItsValuesButNotForTheFirstWindow)
{
    const QString chemin = Capplication::CheminPrefs();
    // Opening a QFile for writing does not create missing folders.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    {
        // The inner scope closes the file and so flushes it before start-up reads it.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Lignes({"40", "70", "450", "520", "100", "70", "400", "500", "lbf", "in", "10", "2"}));
    }
    app->Demarre({});
    EXPECT_TRUE(Egaux(Module1::ReglagesCourants(), R(40, 70, 450, 520, 100, 70, 400, 500, "lbf", "in", 10, 2)))
        << Decrit(Module1::ReglagesCourants());
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    // The first window ignores the 40, 70 and the size just read; only its units, checked last,
    // come from the file.
    EXPECT_EQ(w->pos(), QPoint(20, 50));
    EXPECT_EQ(w->TailleContenu(), QSize(Fenetre1::kLargeurMin, Fenetre1::kHauteurMin));
    EXPECT_EQ(w->UniteMaille()->text(), QStringLiteral("in"));
}

TEST_F(AppTest, WindowsOpenedFromTheMenuTakeThePreferenceGeometry)
{
    app->Demarre({});
    // Set after start-up, which would otherwise replace these settings with its own.
    Module1::AppliqueReglages(R(30, 40, 530, 720, 80, 50, 380, 459, "N", "mm", 8, 3));
    Menu* bar = MenuBarInstance();
    bar->Execute(QStringLiteral("FileNewB2D"));
    bar->Execute(QStringLiteral("FileNewB3D"));
    ASSERT_EQ(Fenetres().size(), 3);
    int auPlace = 0;
    for (Fenetre1* w : Fenetres()) {
        // The first window is known by its place alone, so the stored place must stay different
        // from (20, 50).
        if (w->pos() == QPoint(20, 50)) continue;  // the first window
        ++auPlace;
        // QSize takes the width first: the stored height 530 and width 720 become 720 x 530.
        EXPECT_EQ(w->TailleContenu(), QSize(720, 530));
    }
    // Guards the loop: a new window placed at (20, 50) would be skipped unchecked, and this count
    // would miss it.
    EXPECT_EQ(auPlace, 2);
}

TEST_F(AppTest, NewWindowsCascadeFromTheStoredPlaceWithinTheScreen)
{
    app->Demarre({});
    // 700 x 700: the offscreen screen (800 x 800) holds a few steps of it either way.
    Module1::AppliqueReglages(R(40, 30, 700, 700, 80, 50, 380, 459, "N", "mm", 8, 3));
    Fenetre1* premiere = Fenetres().first();
    premiere->move(300, 300);  // out of the way
    Menu* bar = MenuBarInstance();
    std::vector<QPoint> places;
    for (int k = 0; k < 5; ++k) {
        bar->Execute(QStringLiteral("FileNewB2D"));
        Fenetre1* w = nullptr;
        // The new window is the one whose place has not been seen yet. This relies on no two
        // windows sharing a place; if one did, `w` would stay null and the test would stop.
        for (Fenetre1* f : Fenetres())
            if (f != premiere && std::find(places.begin(), places.end(), f->pos()) == places.end()) w = f;
        ASSERT_NE(w, nullptr);
        const QRect zone = w->screen()->availableGeometry();
        // The frame counts, not just the contents: title bar and borders must fit on the screen
        // too.
        EXPECT_TRUE(zone.contains(w->frameGeometry())) << k;
        places.push_back(w->pos());
    }
    // From the stored place, one step of 24 down and right each time; a step that would
    // leave the screen below starts again at its top, one past its right side at its left.
    // (Which step wraps depends on the frame's size when the window is placed, which the
    // offscreen platform may still be settling: each step is judged on its own.)
    const QRect zone = Fenetres().last()->screen()->availableGeometry();
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places[0], QPoint(40, 30));
    for (size_t k = 1; k < places.size(); ++k) {
        SCOPED_TRACE(k);
        const QPoint pas = places[k] - places[k - 1];
        EXPECT_TRUE(pas.x() == 24 || places[k].x() == zone.left()) << places[k].x();
        EXPECT_TRUE(pas.y() == 24 || places[k].y() == zone.top()) << places[k].y();
    }
    // The steps reached both edges of the screen.
    EXPECT_NE(places.back().x(), 40 + 4 * 24);
    EXPECT_NE(places.back().y(), 30 + 4 * 24);
}

TEST_F(AppTest, AnUnwritableFolderLeavesNoFileAndReturns)
{
    // The configuration folder's place is taken by a file: nothing can be written.
    const QString dossier = QFileInfo(Capplication::CheminPrefs()).absolutePath();
    QDir(dossier).removeRecursively();
    // Only the parent is made again, which leaves the folder's own name free for the file that
    // blocks it.
    QDir().mkpath(QFileInfo(dossier).absolutePath());
    {
        QFile bouchon(dossier);
        ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    }
    app->SavePrefs();
    EXPECT_FALSE(QFileInfo(Capplication::CheminPrefs()).exists());
    // Frees the name, so that the folder can be created there again.
    QFile::remove(dossier);
}

TEST_F(AppTest, AUnitNameWithALineEndFromADocumentKeepsTheFileAtTwelveLines)
{
    // A damaged document may name its units with a line end. Opened, they stay its
    // model's and the file written at quit keeps the program's; a current name that
    // holds a line end still leaves the file at twelve lines that read back in place.
    Module1::AppliqueReglages(R(31, 62, 430, 610, 90, 75, 390, 470, "N", "mm", 12, 4));
    // LF alone, CRLF with text after it, and CR alone: each must count as a line end.
    for (const char* force : {"lbf\n", "lbf\r\n7", "lbf\r"}) {
        SCOPED_TRACE(force);
        Barre2D m;
        m.iElemFin();
        m.UniteForce = force;
        m.UniteLongueur = "cm\n9\n9";
        const QString chemin = Chemin(QStringLiteral("units.dat"));
        ASSERT_TRUE(m.Enregistre(QFile::encodeName(chemin).toStdString()));
        Fenetre1* w = app->OuvreDocument(chemin);
        ASSERT_NE(w, nullptr);
        // The document keeps the name whole, line end included; the cut applies only to the
        // preferences file.
        EXPECT_EQ(w->itsContents->UniteForce, force);
        EXPECT_EQ(Module1::UniteForce, "N");
        app->Event_Closing();
        QFile f(Capplication::CheminPrefs());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), Lignes({"31", "62", "430", "610", "90", "75", "390", "470", "N", "mm", "12", "4"}));
        // The same QFile is opened again below, which fails while it is still open.
        f.close();

        // Puts the damaged names straight into the program's settings, which opening the document
        // did not do.
        Module1::UniteForce = force;
        Module1::UniteLongueur = "cm\n9\n9";
        app->Event_Closing();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Each name is cut at its first line end. Written whole, "cm\n9\n9" would put 9 and 9 on
        // the two digit lines and push 12 and 4 beyond the twelfth.
        EXPECT_EQ(f.readAll(), Lignes({"31", "62", "430", "610", "90", "75", "390", "470", "lbf", "cm", "12", "4"}));
        f.close();
        app->ReadPrefs();
        EXPECT_TRUE(Egaux(Module1::ReglagesCourants(), R(31, 62, 430, 610, 90, 75, 390, 470, "lbf", "cm", 12, 4)))
            << Decrit(Module1::ReglagesCourants());
        // The next pass expects N and mm again as the program's units.
        Module1::AppliqueReglages(R(31, 62, 430, 610, 90, 75, 390, 470, "N", "mm", 12, 4));
    }
}
