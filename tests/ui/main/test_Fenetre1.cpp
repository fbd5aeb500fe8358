// The document window as it opens: attributes, every control at its place with its
// texts, the anchored grid area following a resize, and the keyboard order.
#include "ui/main/Fenetre1.h"

#include "common/Module1.h"
#include "core/ElemFin.h"
#include "ui/grid/CTableau.h"
#include "ui/grid/CTitreCol.h"
#include "ui/grid/CTitreRangees.h"
#include "ui/shell/Canevas.h"
#include "ui/shell/Menu.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The kinds of control the table tells apart. EstDuGenre ties each one to a widget class, so a new
// kind needs a case there as well.
enum class Genre { Champ, Etiquette, Bouton, Case, Barre, Canevas, Cadre, Grille, TitresCol, TitresRan };

// The expected state of one control when the window opens. Three tests loop over a table of these
// rows and a fourth checks the accessors against it, so one row drives the checks on type, place,
// texts, font and resizing.
struct Controle {
    // The Qt object name, by which the tests look the control up in the window.
    const char* nom;
    Genre genre;
    // Measured from the corner of the content area even for a control inside the mesh frame.
    // ButMaillage is listed at 252, 67; with its frame at 7, 61 that is 245, 6 within the frame.
    int x, y, w, h;
    // Compared with what Texte returns, so it must be empty for a control that is neither a field,
    // a label nor a button.
    const char* texte;
    const char* bulle;
    bool actif;
    // Compared only for line edits; the other kinds have no such state and their value here is not
    // looked at.
    bool lectureSeule;
};

// The two tab characters around the last word belong to the tool tip: the comparison is exact, so
// removing them here makes the test fail.
const char* const kBulleMaillage =
    "Generates nodes and elements inside the perimeter defined. The area defined by perimeter becomes "
    "meshed with the size of the \tmesh.\t";

// Every control in creation order, at its design place in the content area.
const Controle kControles[] = {
    {"Titre", Genre::Champ, 13, 13, 226, 22, "", "Display the type of problem treated.", true, true},
    {"StaticNbreNoeuds", Genre::Etiquette, 13, 139, 115, 16, "Nodes number", "", true, false},
    {"StaticNbreElts", Genre::Etiquette, 13, 168, 115, 16, "Elements number", "", true, false},
    {"StaticNbreForces", Genre::Etiquette, 14, 199, 115, 16, "Point Load nber", "", true, false},
    {"StaticNbreFrepart", Genre::Etiquette, 13, 230, 126, 16, "Unif. Load nber", "", true, false},
    {"NbreNoeuds", Genre::Champ, 140, 135, 80, 22, "", "Display the number of nodes", true, true},
    {"NbreElts", Genre::Champ, 140, 165, 80, 22, "", "Display the number of elements", true, true},
    {"NbreFponct", Genre::Champ, 140, 196, 80, 22, "", "Display the number of point loads.", true, true},
    {"NbreFrepart", Genre::Champ, 140, 226, 80, 22, "", "Display the number of uniform loads on structure", true, true},
    {"ButEditNoeuds", Genre::Bouton, 235, 135, 71, 20, "Edit",
     "Display the list of the nodes with their co-ordinates in the Table field, and allows their edition. ", true, false},
    {"ButEditElts", Genre::Bouton, 235, 165, 71, 20, "Edit",
     "Display the list of the elements with their definition in the Table field, and allows their edition.", true, false},
    {"ButEditFponct", Genre::Bouton, 235, 195, 71, 20, "Edit",
     "Display the list of the point loads with their definition in the Table field, and allows their edition.", true, false},
    {"ButEditFrepart", Genre::Bouton, 235, 225, 71, 20, "Edit",
     "Display the list of the uniform loads with their definition in the Table field, and allows their edition.", true, false},
    {"ButVerif", Genre::Bouton, 252, 13, 55, 20, "Verif.", "Launch the checking of the coherence of the data.", true, false},
    {"ButCalcul", Genre::Bouton, 315, 13, 68, 20, "Comput", "Launch the calculation of the deformations and reactions.", true, false},
    {"ButDeplts", Genre::Bouton, 312, 135, 102, 20, "Displacement", "Display the nodes displacements in the table field.", false, false},
    {"ButContraintes", Genre::Bouton, 318, 167, 87, 20, "Stresses",
     "Calculation and Displays the constraints of the elements in the field table.", false, false},
    {"ButReacts", Genre::Bouton, 315, 256, 102, 20, "Reactions", "Display the reactions in the field table.", false, false},
    {"ButGraphData", Genre::Bouton, 234, 291, 71, 20, "Datas", "Display the structure in graphic form.", true, false},
    {"ButGraphResult", Genre::Bouton, 330, 291, 83, 20, "Result", "Display the structure in graphic form in deformed state.", false, false},
    {"EditCell", Genre::Champ, 13, 324, 295, 22, "", "Field for the edition of a cell of the table.", true, false},
    {"ButEditCell", Genre::Bouton, 329, 325, 83, 20, "OK", "To validate here after data entry or modification of a cell. ", true, false},
    {"Tableau", Genre::Grille, 73, 375, 638, 117, "", "Double click to edit an item", true, false},
    {"TitreRan", Genre::TitresRan, 14, 375, 60, 118, "", "", true, false},
    {"TitreCol", Genre::TitresCol, 73, 355, 638, 20, "", "", true, false},
    {"ScrollBarVert", Genre::Barre, 709, 375, 16, 117, "", "", true, false},
    {"ScrollBarHori", Genre::Barre, 73, 491, 638, 16, "", "", true, false},
    {"CBpoids", Genre::Case, 29, 39, 223, 20, "Consider the gravity",
     "If checked, the calculation will consider the mass of each element, the vertical direction is indicate by Y "
     "axis, except for plates where the verticality follows the Z axis.", true, false},
    {"StaticNbreReacts", Genre::Etiquette, 13, 260, 115, 16, "Reactions number", "", true, false},
    {"NbreReacts", Genre::Champ, 140, 256, 80, 22, "", "Display the number of reactions", true, true},
    {"ButEditReac", Genre::Bouton, 234, 256, 71, 20, "Edit",
     "Display the list of the reactions with their definition in the Table field, and allows their edition.", true, false},
    {"ButDetails", Genre::Bouton, 420, 165, 70, 20, "Details",
     "Display a new window with efforts, displacement and stresse of element.", false, false},
    {"Canvas1", Genre::Canevas, 536, 13, 150, 150, "", "", true, false},
    {"StaticVisuGraph", Genre::Etiquette, 13, 294, 207, 16, "Graphic view :", "", true, false},
    {"tfDureeCalcul", Genre::Champ, 402, 12, 108, 22, "", "", true, true},
    {"TitreTab", Genre::Etiquette, 14, 355, 60, 16, "", "", true, false},
    {"PlacardMaillage", Genre::Cadre, 7, 61, 481, 66, "", "", true, false},
    {"StaticDefPerimetre", Genre::Etiquette, 27, 69, 115, 16, "Def. perimeter\t", "", true, false},
    {"ButEditPerimetre", Genre::Bouton, 146, 67, 71, 20, "Edit",
     "To edit the points that define the perimeter of the solid. The succession of points must respect the "
     "trigonometric direction.", true, false},
    {"ButMaillage", Genre::Bouton, 252, 67, 169, 20, "Mesh", kBulleMaillage, true, false},
    {"StaticPasMaillage", Genre::Etiquette, 27, 99, 115, 16, "Mesh size", "", true, false},
    {"FdPasMaille", Genre::Champ, 146, 95, 80, 22, "",
     "Step size to generate the mesh of the area defined by its perimeter.", true, false},
    // Its design text "PrefUniteLg" gives way to the length unit when the window opens.
    {"UniteMaille", Genre::Etiquette, 252, 97, 92, 20, "mm", "", true, false},
    // Beside the self-weight box, empty until a check finds nothing wrong.
    {"EtatVerif", Genre::Etiquette, 262, 40, 268, 18, "", "", true, false},
};

// Whether w is of the class that stands for g. qobject_cast gives null for an object of another
// class, and the pointer becomes the bool returned; an object of a derived class passes too.
bool EstDuGenre(QWidget* w, Genre g)
{
    switch (g) {
    case Genre::Champ: return qobject_cast<QLineEdit*>(w);
    case Genre::Etiquette: return qobject_cast<QLabel*>(w);
    case Genre::Bouton: return qobject_cast<QPushButton*>(w);
    case Genre::Case: return qobject_cast<QCheckBox*>(w);
    case Genre::Barre: return qobject_cast<QScrollBar*>(w);
    case Genre::Canevas: return qobject_cast<Canevas*>(w);
    // QLabel derives from QFrame, so without the second condition a plain label would pass for a
    // frame.
    case Genre::Cadre: return qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w);
    case Genre::Grille: return qobject_cast<CTableau*>(w);
    case Genre::TitresCol: return qobject_cast<CTitreCol*>(w);
    case Genre::TitresRan: return qobject_cast<CTitreRangees*>(w);
    }
    // Reached only for a value without a case. The switch has no default, which lets a compiler
    // warn when a new kind is left out.
    return false;
}

// The caption or content of a control, found by trying the classes that carry a text.
QString Texte(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    // The common base class of buttons serves both the push buttons and the check box.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    // Grid, strips, scroll bars, frame and canvas end here, which agrees with the empty text in
    // their rows.
    return QString();
}

// Opens one new window per test under known settings. The settings are program-wide, so they are
// saved before the window is made and put back once it is gone; otherwise later tests in the same
// process would start from this size and unit.
class Fenetre1Test : public ::testing::Test {
protected:
    // The window opens at the stored size: here the design size, with the unit "mm".
    void SetUp() override
    {
        // Must come before the three assignments below, or the test's own values would be saved.
        // The values are given by position, in the order of the members of avant_.
        avant_ = {Module1::PrefFenLargeur, Module1::PrefFenHauteur, Module1::UniteLongueur};
        // With 506 for the height, this is the size at which the places in kControles hold; the
        // resize test takes its differences from the same two numbers.
        Module1::PrefFenLargeur = 724;
        Module1::PrefFenHauteur = 506;
        Module1::UniteLongueur = "mm";
        // Created after the settings, because the window takes its size and unit from them as it
        // opens.
        f = new Fenetre1();
    }
    void TearDown() override
    {
        // A test may already have deleted the window. The QPointer is then null, and deleting null
        // does nothing.
        delete f.data();
        Module1::PrefFenLargeur = avant_.largeur;
        Module1::PrefFenHauteur = avant_.hauteur;
        Module1::UniteLongueur = avant_.unite;
    }

    // Place of a control in the content area, whatever its parent.
    QRect Place(QWidget* w) const
    {
        // mapTo adds up the offsets of the parents in between, and needs the central widget to be
        // an ancestor of w. Reading w->pos() instead would give places relative to the frame for
        // the mesh controls.
        return QRect(w->mapTo(f->centralWidget(), QPoint(0, 0)), w->size());
    }
    // Searches at any depth, so the controls inside the mesh frame are found too; gives null when
    // no widget has the name. Within the fixture this name hides the struct Controle.
    QWidget* Controle(const char* nom) const { return f->findChild<QWidget*>(QString::fromLatin1(nom)); }

    // Brings the content area to w x h and lets the layout follow.
    void Taille(int w, int h)
    {
        // The size asked for is not always the one obtained: below the minimum the window stops at
        // 700 x 500.
        f->SetTailleContenu(w, h);
        // Qt lays widgets out through posted events. Without this, places read straight after the
        // resize could still be the old ones.
        QCoreApplication::processEvents();
    }

    // Becomes null by itself when the window is deleted, which lets a test destroy the window
    // without TearDown deleting it twice.
    QPointer<Fenetre1> f;
    // The settings found on entry. SetUp fills the members by position, so their order matters.
    struct {
        int64_t largeur, hauteur;
        std::string unite;
    } avant_;
};

}  // namespace

TEST_F(Fenetre1Test, OpensWithItsAttributesAndTheSharedMenuBar)
{
    EXPECT_EQ(f->objectName(), "Fenetre1");
    EXPECT_EQ(f->windowTitle(), "Sans titre");
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isWindow());
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowCloseButtonHint);
    // Lets pending show and layout events run before the size is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f->TailleContenu(), QSize(724, 506));
    EXPECT_TRUE(f->myFile.isEmpty());
    // A window starts without a model: whoever opens it attaches one afterwards.
    EXPECT_EQ(f->itsContents, nullptr);

    // The order counts as well as the number, since the menus are compared by index with those of
    // the shared bar. The assertion on the size keeps the indexing below in range.
    const QList<QAction*> menus = f->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menus[i]->menu(), MenuBarInstance()->Menus()[i]);
    // The window's item lookups reach the bar's own items, sub-menu included.
    EXPECT_EQ(f->FileNewB2D(), MenuBarInstance()->Item("FileNewB2D"));
    // The accessor gives the action that stands in the bar, not the QMenu it opens.
    EXPECT_EQ(f->FileMenu(), menus[0]);
    EXPECT_EQ(f->b(), MenuBarInstance()->Item("b"));
    EXPECT_TRUE(f->UntitledMenu9()->text().isEmpty());
    // The canvas shows the picture of the axes.
    EXPECT_EQ(f->Canvas1()->Backdrop().size(), QSize(150, 150));
}

TEST_F(Fenetre1Test, DialogsReachTheModelAndTheUnitLabelThroughTheWindow)
{
    // Calls go through the interface from here on, the only view of the window a dialog needs.
    IFenetre1* i = f;
    EXPECT_EQ(i->ModeleDocument(), nullptr);
    // A bare ElemFin that was never initialised is enough, as only the identity of the pointer is
    // compared.
    f->itsContents = std::make_shared<ElemFin>();
    EXPECT_EQ(i->ModeleDocument(), f->itsContents.get());
    i->AfficheUniteMaille("cm");
    EXPECT_EQ(f->UniteMaille()->text(), "cm");
    // A dialog's reference notices that the window is gone.
    RefFenetre1 ref(i);
    EXPECT_EQ(ref.DocumentVivant(), i);
    // From here i points to a destroyed object, so only ref may be asked. TearDown then finds f
    // null.
    delete f.data();
    EXPECT_EQ(ref.DocumentVivant(), nullptr);
}

// Checks the window against kControles in both directions: the count catches a named control that
// the table lacks, the loop one that the window lacks or shows differently.
TEST_F(Fenetre1Test, EveryControlAtItsPlaceWithItsTextsAndState)
{
    const QList<QWidget*> tous = f->centralWidget()->findChildren<QWidget*>();
    // Widgets without a name and those whose name starts with qt_, the prefix Qt gives its
    // internal parts, are left out of the count.
    int nommes = 0;
    for (QWidget* w : tous)
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) ++nommes;
    EXPECT_EQ(nommes, int(std::size(kControles)));

    for (const auto& c : kControles) {
        SCOPED_TRACE(c.nom);
        QWidget* w = Controle(c.nom);
        // Stops the test at once, since the lines below use the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(EstDuGenre(w, c.genre));
        EXPECT_EQ(Place(w), QRect(c.x, c.y, c.w, c.h));
        EXPECT_EQ(Texte(w), QString::fromUtf8(c.texte));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.bulle));
        EXPECT_EQ(w->isEnabled(), c.actif);
        // Asks whether the control would show with the window, so a control hidden on its own
        // account fails here.
        EXPECT_TRUE(w->isVisibleTo(f));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(e->isReadOnly(), c.lectureSeule);
            EXPECT_TRUE(e->hasFrame());
            // A field for reading only on the window's background, as the desktop shows one.
            EXPECT_EQ(e->palette().color(QPalette::Base),
                      c.lectureSeule ? e->palette().color(QPalette::Window) : QColor(255, 255, 255));
            EXPECT_EQ(e->palette().color(QPalette::Text), QColor(0, 0, 0));
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 0));
            EXPECT_EQ(l->focusPolicy(), Qt::NoFocus);
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            // With both flags off, no button is singled out to answer the Enter key.
            EXPECT_FALSE(b->isDefault());
            EXPECT_FALSE(b->autoDefault());
        }
    }
}

TEST_F(Fenetre1Test, AccessorsReturnTheNamedControls)
{
    // Listed in the same order as kControles, because the loop below walks both arrays with one
    // index. A control added to one must be added to the other at the same position.
    const std::pair<const char*, QWidget*> cas[] = {
        {"Titre", f->Titre()}, {"StaticNbreNoeuds", f->StaticNbreNoeuds()},
        {"StaticNbreElts", f->StaticNbreElts()}, {"StaticNbreForces", f->StaticNbreForces()},
        {"StaticNbreFrepart", f->StaticNbreFrepart()}, {"NbreNoeuds", f->NbreNoeuds()},
        {"NbreElts", f->NbreElts()}, {"NbreFponct", f->NbreFponct()}, {"NbreFrepart", f->NbreFrepart()},
        {"ButEditNoeuds", f->ButEditNoeuds()}, {"ButEditElts", f->ButEditElts()},
        {"ButEditFponct", f->ButEditFponct()}, {"ButEditFrepart", f->ButEditFrepart()},
        {"ButVerif", f->ButVerif()}, {"ButCalcul", f->ButCalcul()}, {"ButDeplts", f->ButDeplts()},
        {"ButContraintes", f->ButContraintes()}, {"ButReacts", f->ButReacts()},
        {"ButGraphData", f->ButGraphData()}, {"ButGraphResult", f->ButGraphResult()},
        {"EditCell", f->EditCell()}, {"ButEditCell", f->ButEditCell()}, {"Tableau", f->Tableau()},
        {"TitreRan", f->TitreRan()}, {"TitreCol", f->TitreCol()}, {"ScrollBarVert", f->ScrollBarVert()},
        {"ScrollBarHori", f->ScrollBarHori()}, {"CBpoids", f->CBpoids()},
        {"StaticNbreReacts", f->StaticNbreReacts()}, {"NbreReacts", f->NbreReacts()},
        {"ButEditReac", f->ButEditReac()}, {"ButDetails", f->ButDetails()}, {"Canvas1", f->Canvas1()},
        {"StaticVisuGraph", f->StaticVisuGraph()}, {"tfDureeCalcul", f->tfDureeCalcul()},
        {"TitreTab", f->TitreTab()}, {"PlacardMaillage", f->PlacardMaillage()},
        {"StaticDefPerimetre", f->StaticDefPerimetre()}, {"ButEditPerimetre", f->ButEditPerimetre()},
        {"ButMaillage", f->ButMaillage()}, {"StaticPasMaillage", f->StaticPasMaillage()},
        {"FdPasMaille", f->FdPasMaille()}, {"UniteMaille", f->UniteMaille()}, {"EtatVerif", f->EtatVerif()},
    };
    // Must stop the test on a difference: a longer list here would read past the end of
    // kControles.
    ASSERT_EQ(std::size(cas), std::size(kControles));
    for (size_t i = 0; i < std::size(cas); ++i) {
        EXPECT_STREQ(cas[i].first, kControles[i].nom);
        // Compares addresses, so an accessor returning another control of the same type fails.
        EXPECT_EQ(cas[i].second, Controle(cas[i].first)) << cas[i].first;
    }
    // Two calls give the same object: the accessor does not build a control on demand.
    EXPECT_EQ(f->Tableau(), f->Tableau());
}

TEST_F(Fenetre1Test, MeshGroupIsAGreyFrameHoldingItsSixControls)
{
    QFrame* cadre = f->PlacardMaillage();
    EXPECT_EQ(cadre->lineWidth(), 2);
    EXPECT_EQ(cadre->frameShape(), QFrame::Box);
    EXPECT_EQ(cadre->palette().color(QPalette::Window), QColor(235, 235, 235));
    EXPECT_EQ(cadre->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_TRUE(cadre->autoFillBackground());
    // The controls expected as children of the frame; both the containment check and the hiding
    // check below rely on this list.
    QWidget* membres[] = {f->StaticDefPerimetre(), f->ButEditPerimetre(), f->ButMaillage(),
                          f->StaticPasMaillage(), f->FdPasMaille(), f->UniteMaille()};
    for (QWidget* w : membres) {
        EXPECT_EQ(w->parentWidget(), cadre) << w->objectName().toStdString();
        // Both rectangles are in content coordinates. The frame covers 7 to 487 across and 61 to
        // 126 down; ButMaillage, 252 to 420 and 67 to 86, lies inside.
        EXPECT_TRUE(Place(cadre).contains(Place(w))) << w->objectName().toStdString();
    }
    // Hiding the frame hides the whole group.
    cadre->hide();
    // isVisible is false for a child of a hidden parent although the child itself was never
    // hidden, so this holds only while the six stay children of the frame.
    for (QWidget* w : membres) EXPECT_FALSE(w->isVisible());
}

TEST_F(Fenetre1Test, FontsAreTheSystemFontAtTwelvePixelsOrItsDefaultSize)
{
    const QFont defaut = QApplication::font();
    for (const auto& c : kControles) {
        QWidget* w = Controle(c.nom);
        // Only controls that show a caption or a typed text are checked; the grid, strips, scroll
        // bars, frame and canvas are passed over.
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))
            continue;
        SCOPED_TRACE(c.nom);
        const QFont p = w->font();
        EXPECT_EQ(p.family(), defaut.family());
        EXPECT_FALSE(p.bold());
        EXPECT_FALSE(p.italic());
        EXPECT_FALSE(p.underline());
        // The two controls that keep the application's default size instead of 12 pixels.
        const bool tailleDefaut = std::string(c.nom) == "tfDureeCalcul" || std::string(c.nom) == "UniteMaille";
        // 12 px for every caption: the window reads at one size.
        if (tailleDefaut) {
            EXPECT_EQ(p.pointSizeF(), defaut.pointSizeF());
        } else {
            // Qt reports -1 as the pixel size of a font set in points, so this also fails if a
            // size is given in points.
            EXPECT_EQ(p.pixelSize(), 12);
        }
    }
}

TEST_F(Fenetre1Test, GridAreaFollowsTheWindowAndNothingElseMoves)
{
    QCoreApplication::processEvents();
    struct Cas {
        int largeur, hauteur;
    };
    // Design size, minimum, much larger, in between, then the design size again: the last step
    // shows that growing and shrinking leave no offset behind.
    const Cas tailles[] = {{724, 506}, {700, 500}, {1024, 806}, {800, 520}, {724, 506}};
    for (const Cas& t : tailles) {
        SCOPED_TRACE(testing::Message() << t.largeur << " x " << t.hauteur);
        Taille(t.largeur, t.hauteur);
        // If the window did not take the size, the places below would all be compared with wrong
        // differences, so the test stops here.
        ASSERT_EQ(f->TailleContenu(), QSize(t.largeur, t.hauteur));
        // Change from the design size. For 700 x 500 they are -24 and -6, which makes the grid 614
        // x 111.
        const int dx = t.largeur - 724, dy = t.hauteur - 506;
        EXPECT_EQ(Place(f->Tableau()), QRect(73, 375, 638 + dx, 117 + dy));
        EXPECT_EQ(Place(f->TitreCol()), QRect(73, 355, 638 + dx, 20));
        EXPECT_EQ(Place(f->TitreRan()), QRect(14, 375, 60, 118 + dy));
        // A bar on the edge moves with one difference and stretches with the other: this one
        // shifts by dx and grows by dy, the horizontal one the reverse.
        EXPECT_EQ(Place(f->ScrollBarVert()), QRect(709 + dx, 375, 16, 117 + dy));
        EXPECT_EQ(Place(f->ScrollBarHori()), QRect(73, 491 + dy, 638 + dx, 16));
        // Each name ends with a space, and the search adds one to the name it looks for. Without
        // it "Titre" would be found inside "TitreCol" and its place would go unchecked.
        const std::string anchored = "Tableau TitreCol TitreRan ScrollBarVert ScrollBarHori ";
        for (const auto& c : kControles) {
            if (anchored.find(std::string(c.nom) + " ") != std::string::npos) continue;
            EXPECT_EQ(Place(Controle(c.nom)), QRect(c.x, c.y, c.w, c.h)) << c.nom;
        }
    }
}

TEST_F(Fenetre1Test, CannotBeMadeSmallerThanItsMinimum)
{
    // Asks for less than the minimum in both directions; the window stops at 700 x 500.
    Taille(600, 400);
    EXPECT_EQ(f->TailleContenu(), QSize(700, 500));
    // The design places less 24 across and 6 down: 638 - 24 = 614 and 117 - 6 = 111. The other
    // anchored controls follow by the same two differences.
    EXPECT_EQ(Place(f->Tableau()), QRect(73, 375, 614, 111));
    EXPECT_EQ(Place(f->TitreRan()).height(), 112);
    EXPECT_EQ(Place(f->ScrollBarVert()), QRect(685, 375, 16, 111));
    EXPECT_EQ(Place(f->ScrollBarHori()), QRect(73, 485, 614, 16));
}

TEST_F(Fenetre1Test, TabWalksTheControlsInTheirKeyboardOrder)
{
    // Not the creation order of kControles: the count fields follow Titre directly, and the
    // self-weight box comes after the scroll bars.
    const char* const ordre[] = {
        "Titre", "NbreNoeuds", "NbreElts", "NbreFponct", "NbreFrepart", "ButEditNoeuds", "ButEditElts",
        "ButEditFponct", "ButEditFrepart", "ButVerif", "ButCalcul", "ButDeplts", "ButContraintes",
        "ButReacts", "ButGraphData", "ButGraphResult", "EditCell", "ButEditCell", "Tableau",
        "ScrollBarVert", "ScrollBarHori", "CBpoids", "NbreReacts", "ButEditReac", "ButDetails",
        "tfDureeCalcul", "ButEditPerimetre", "ButMaillage", "FdPasMaille",
    };
    // The focus chain, from Titre, keeping the controls that take the focus by Tab.
    std::vector<std::string> vus;
    QWidget* w = f->Titre();
    // The chain is a ring, so the walk starts on Titre and tests for it only after a step. The
    // limit of 100 names ends the walk if Tab controls keep coming without a return to Titre.
    do {
        // TabFocus is one bit of the policy, also set in StrongFocus, hence the mask. The
        // condition on the parent leaves out inner parts of composite controls, which have the
        // control itself as parent.
        if ((w->focusPolicy() & Qt::TabFocus) && w->parentWidget() &&
            (w->parentWidget() == f->centralWidget() || w->parentWidget() == f->PlacardMaillage()))
            vus.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != f->Titre() && vus.size() < 100);
    // At least as many names as expected, so that the loop below stays in range; a surplus is
    // reported by the last check, after the order has been compared.
    ASSERT_GE(vus.size(), std::size(ordre));
    for (size_t i = 0; i < std::size(ordre); ++i) EXPECT_EQ(vus[i], ordre[i]) << i;
    EXPECT_EQ(vus.size(), std::size(ordre));

    // Labels, the frame, the canvas and the header strips never take the focus.
    QWidget* jamais[] = {f->StaticNbreNoeuds(), f->TitreTab(), f->UniteMaille(), f->PlacardMaillage(),
                         f->Canvas1(), f->TitreCol(), f->TitreRan()};
    for (QWidget* x : jamais) EXPECT_EQ(x->focusPolicy(), Qt::NoFocus) << x->objectName().toStdString();
}

TEST_F(Fenetre1Test, OnlyTheCellEditorAndTheMeshStepTakeTyping)
{
    // Keyboard focus goes to a widget of the active window, so the window must be active before
    // the fields are typed into.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QLineEdit* champs[] = {f->Titre(), f->NbreNoeuds(), f->NbreElts(), f->NbreFponct(), f->NbreFrepart(),
                           f->NbreReacts(), f->tfDureeCalcul(), f->EditCell(), f->FdPasMaille()};
    for (QLineEdit* e : champs) {
        // Keys a field refuses go on to the window, which starts an entry in the cell
        // editor with them: each field is typed into from empty.
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, "12");
        // The two fields that accept typing; the other seven must still be empty after the keys.
        const bool saisie = e == f->EditCell() || e == f->FdPasMaille();
        EXPECT_EQ(e->text(), saisie ? "12" : "") << e->objectName().toStdString();
    }
}

TEST_F(Fenetre1Test, ScrollBarsStartWithTheirPlaceholderRanges)
{
    // Values before a table is shown in the grid: two positions, 0 and 1, until a real range is
    // set.
    for (QScrollBar* s : {f->ScrollBarVert(), f->ScrollBarHori()}) {
        EXPECT_EQ(s->minimum(), 0);
        EXPECT_EQ(s->maximum(), 1);
        EXPECT_EQ(s->value(), 0);
        EXPECT_EQ(s->singleStep(), 1);
        EXPECT_EQ(s->pageStep(), 10);
        // Without tracking, dragging the slider reports the new value only when it is released.
        EXPECT_FALSE(s->hasTracking());
    }
    EXPECT_EQ(f->ScrollBarVert()->orientation(), Qt::Vertical);
    EXPECT_EQ(f->ScrollBarHori()->orientation(), Qt::Horizontal);
    EXPECT_FALSE(f->CBpoids()->isChecked());
}

// Needs no window and so no fixture: TexteTouche is called on the class with events built by hand.
TEST(Fenetre1Touches, KeysBecomeOneCharacterByTheirCode)
{
    // Return and the keypad's Enter carry the same text "\r" but must give 13 and 3, so the result
    // cannot come from the text alone. Backtab carries no text and still gives 9 like Tab; the
    // arrows give control characters such as 28 and 31, and Shift alone gives nothing.
    const struct {
        int touche;
        QString texte;
        QString attendu;
    } cas[] = {
        {Qt::Key_Return, "\r", QString(QChar(13))}, {Qt::Key_Enter, "\r", QString(QChar(3))},
        {Qt::Key_Tab, "\t", QString(QChar(9))},     {Qt::Key_Backtab, "", QString(QChar(9))},
        {Qt::Key_Left, "", QString(QChar(28))},     {Qt::Key_Down, "", QString(QChar(31))},
        {Qt::Key_A, "a", "a"},                      {Qt::Key_5, "5", "5"},
        {Qt::Key_Shift, "", ""},
    };
    for (const auto& c : cas) {
        QKeyEvent e(QEvent::KeyPress, c.touche, Qt::NoModifier, c.texte);
        EXPECT_EQ(Fenetre1::TexteTouche(e), c.attendu) << c.touche;
    }
}
