/*
 * Edits one beam element: its section properties and material, with four shape tabs that work out
 * the properties from typed dimensions. iCaractElem binds the dialog, reads the element's row into
 * the fields and shows it; OK sends the fields back to the same columns through Stocke. Columns
 * depend on whether the frame is plane or spatial, so reading and storing each have a branch for 2
 * and for 3 dimensions, and the two must agree. The shape tabs only feed the result fields through
 * AfficheSection, and what is stored is whatever those fields hold at OK.
 */
#include "ui/dialogs/CaractPoutre.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/dialogs/CaractSection.h"
#include "ui/shell/Canevas.h"
#include "ui/shell/Commande.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CaractPoutre::CaractPoutre(QWidget* parent) : CaractElement("CaractPoutre", kLargeur, kHauteur, parent)
{
    // Event_Opening writes into unit labels, so the controls must exist before it runs.
    CreateControls();
    Event_Opening();
}

// Each call builds a separate dialog, which is already shown when it is returned, because
// iCaractElem ends by showing it.
QWidget* CaractPoutre::Ouvre(IFenetre1* fenetre, int64_t element)
{
    auto* d = new CaractPoutre;
    d->iCaractElem(fenetre, element);
    return d;
}

// The order matters: the first part creates the tabs whose pages the second fills, and the last
// sets the tab order over fields from all three.
void CaractPoutre::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

void CaractPoutre::_CreateControls0()
{
    using namespace Module1;
    // Placeholder for the unit labels; Event_Opening overwrites each with the document's unit.
    const QString unite = QStringLiteral("PrefUniteLg");
    // Rectangles of the controls in this box are written in the dialog's coordinates, not the
    // box's: the Young label at x = 610 lies 12 inside the left edge at 598.
    Placard1_ = Groupe("Placard1", QRect(598, 58, 364, 195));
    Label17_ = Etiquette(Placard1_, "Label17", QRect(610, 109, 82, 20), QStringLiteral("Young"));
    TFyoung_ = Champ(Placard1_, "TFyoung", QRect(697, 107, 145, 22));
    TFtrans_ = Champ(Placard1_, "TFtrans", QRect(697, 140, 145, 22));
    Label19_ = Etiquette(Placard1_, "Label19", QRect(610, 173, 82, 20), Q(Titre14()));
    LabelTrans_ = Etiquette(Placard1_, "LabelTrans", QRect(610, 141, 82, 20), Q(Titre67()));
    TFdensite_ = Champ(Placard1_, "TFdensite", QRect(697, 174, 145, 22));
    UniteYoung_ = Etiquette(Placard1_, "UniteYoung", QRect(854, 109, 92, 20), unite);
    UniteTrans_ = Etiquette(Placard1_, "UniteTrans", QRect(854, 144, 100, 20), unite);
    BtOK_ = Bouton("BtOK", QRect(592, 430, 80, 20), QStringLiteral("OK"));
    BtOK_->setDefault(true);
    TabPanel1_ = Onglets("TabPanel1", QRect(11, 7, 572, 246), OngletsSections());
    // Pages 0 to 3 are the round bar, the tube, the rectangle and the rectangular tube.
    // TabPanel1_PanelChanged lists its fields in this same order, so a moved page has to move
    // there too.
    QWidget* p1 = TabPanel1_->widget(0);
    QWidget* p2 = TabPanel1_->widget(1);
    QWidget* p3 = TabPanel1_->widget(2);
    Label1_ = Etiquette(p1, "Label1", QRect(232, 128, 67, 20), Q(FpDiametre()));
    RondUniteLg_ = Etiquette(p1, "RondUniteLg", QRect(452, 128, 100, 20), unite);
    RondDiametre_ = Champ(p1, "RondDiametre", QRect(311, 127, 129, 22));
    Canvas1_ = Croquis(p1, "Canvas1", QRect(20, 45, 200, 200), QStringLiteral("Rond1.jpg"));
    TubeDiaUniteLg_ = Etiquette(p2, "TubeDiaUniteLg", QRect(481, 78, 100, 20), unite);
    TubeDiametre_ = Champ(p2, "TubeDiametre", QRect(340, 76, 129, 22));
    Label2_ = Etiquette(p2, "Label2", QRect(230, 78, 70, 20), Q(FpDiametre()));
    Label10_ = Etiquette(p2, "Label10", QRect(230, 110, 70, 20), Q(FpEpaisseur()));
    TubeEpaisseur_ = Champ(p2, "TubeEpaisseur", QRect(340, 109, 129, 22));
    TubeEpUniteLg_ = Etiquette(p2, "TubeEpUniteLg", QRect(481, 109, 100, 20), unite);
    Canvas2_ = Croquis(p2, "Canvas2", QRect(20, 44, 200, 200), QStringLiteral("Tube1.jpg"));
    Label11_ = Etiquette(p2, "Label11", QRect(321, 78, 16, 20), QStringLiteral("D"));
    Label12_ = Etiquette(p2, "Label12", QRect(321, 109, 16, 20), QStringLiteral("E"));
    Canvas3_ = Croquis(p3, "Canvas3", QRect(20, 46, 200, 200), QStringLiteral("Rectangulaire.jpg"));
    RectHauteur_ = Champ(p3, "RectHauteur", QRect(342, 79, 129, 22));
    Label13_ = Etiquette(p3, "Label13", QRect(323, 81, 16, 20), QStringLiteral("H"));
    Label14_ = Etiquette(p3, "Label14", QRect(232, 81, 70, 20), Q(FpHauteur()));
    RectHauteurUniteLg_ = Etiquette(p3, "RectHauteurUniteLg", QRect(483, 81, 100, 20), unite);
    RectLargeur_ = Champ(p3, "RectLargeur", QRect(342, 113, 129, 22));

    connect(BtOK_, &QPushButton::clicked, this, Commande([this] { BtOK_Pressed(BtOK_); }));
    // Connected once the pages are in place: adding a first page to a QTabWidget already changes
    // the current index, and the handler uses TubeRectHauteur_, which stays null until
    // _CreateControls1.
    connect(TabPanel1_, &QTabWidget::currentChanged, this, [this] { TabPanel1_PanelChanged(TabPanel1_); });
    // Only dimension fields are connected to a recalculation. Its results go into other fields, so
    // writing them does not set off another one.
    connect(RondDiametre_, &QLineEdit::textChanged, this, [this] { RondDiametre_TextChanged(RondDiametre_); });
    connect(TubeDiametre_, &QLineEdit::textChanged, this, [this] { TubeDiametre_TextChanged(TubeDiametre_); });
    connect(TubeEpaisseur_, &QLineEdit::textChanged, this, [this] { TubeEpaisseur_TextChanged(TubeEpaisseur_); });
    connect(RectHauteur_, &QLineEdit::textChanged, this, [this] { RectHauteur_TextChanged(RectHauteur_); });
    connect(RectLargeur_, &QLineEdit::textChanged, this, [this] { RectLargeur_TextChanged(RectLargeur_); });
}

void CaractPoutre::_CreateControls1()
{
    using namespace Module1;
    const QString unite = QStringLiteral("PrefUniteLg");
    const QString unite4 = QStringLiteral("PrefUniteLg4");
    // These pages come from TabPanel1_, built in _CreateControls0; the rectangle page is begun
    // there and finished here.
    QWidget* p3 = TabPanel1_->widget(2);
    QWidget* p4 = TabPanel1_->widget(3);
    Label15_ = Etiquette(p3, "Label15", QRect(323, 115, 16, 20), QStringLiteral("B"));
    Label16_ = Etiquette(p3, "Label16", QRect(232, 115, 70, 20), Q(FpLargeur()));
    RectLargeurUniteLg_ = Etiquette(p3, "RectLargeurUniteLg", QRect(483, 115, 100, 20), unite);
    Canvas4_ = Croquis(p4, "Canvas4", QRect(20, 46, 200, 200), QStringLiteral("TubeRectangulaire.jpg"));
    TubeRectHauteur_ = Champ(p4, "TubeRectHauteur", QRect(342, 79, 129, 22));
    Label20_ = Etiquette(p4, "Label20", QRect(232, 81, 80, 20), Q(FpHauteur()));
    Label21_ = Etiquette(p4, "Label21", QRect(323, 81, 16, 20), QStringLiteral("H"));
    TubeRectHauteurUniteLg_ = Etiquette(p4, "TubeRectHauteurUniteLg", QRect(483, 81, 100, 20), unite);
    Label23_ = Etiquette(p4, "Label23", QRect(232, 113, 80, 20), Q(FpLargeur()));
    Label24_ = Etiquette(p4, "Label24", QRect(232, 145, 80, 20), Q(FpEpaisseur()));
    Label25_ = Etiquette(p4, "Label25", QRect(324, 113, 16, 20), QStringLiteral("B"));
    Label26_ = Etiquette(p4, "Label26", QRect(324, 145, 16, 20), QStringLiteral("E"));
    TubeRectLargeur_ = Champ(p4, "TubeRectLargeur", QRect(342, 113, 129, 22));
    TubeRectEpaisseur_ = Champ(p4, "TubeRectEpaisseur", QRect(342, 145, 129, 22));
    TubeRectLargeurUniteLg_ = Etiquette(p4, "TubeRectLargeurUniteLg", QRect(483, 113, 100, 20), unite);
    TubeRectEpaisseurUniteLg_ = Etiquette(p4, "TubeRectEpaisseurUniteLg", QRect(483, 147, 100, 20), unite);
    // From here on the controls belong to the dialog, not to a page, so the section results stay
    // visible whichever shape tab is open.
    Label3_ = Etiquette(this, "Label3", QRect(122, 268, 72, 20), Q(Titre66()));
    TFinertieU_ = Champ(this, "TFinertieU", QRect(83, 301, 145, 22));
    TFinertieV_ = Champ(this, "TFinertieV", QRect(83, 335, 145, 22));
    TFinertieW_ = Champ(this, "TFinertieW", QRect(83, 369, 145, 22));
    TFfibreU_ = Champ(this, "TFfibreU", QRect(467, 300, 145, 22));
    TFfibreV_ = Champ(this, "TFfibreV", QRect(467, 336, 145, 22));
    TFfibreW_ = Champ(this, "TFfibreW", QRect(467, 370, 145, 22));
    LabelTFInertieU_ = Etiquette(this, "LabelTFInertieU", QRect(11, 300, 70, 20), Q(Titre69()));
    LabelTfInertieV_ = Etiquette(this, "LabelTfInertieV", QRect(11, 332, 70, 20), Q(Titre70()));
    LabelTfInertieW_ = Etiquette(this, "LabelTfInertieW", QRect(11, 364, 70, 20), Q(Titre71()));
    InertieUniteLg4u_ = Etiquette(this, "InertieUniteLg4u", QRect(240, 303, 100, 20), unite4);
    InertieUniteLg4v_ = Etiquette(this, "InertieUniteLg4v", QRect(240, 336, 100, 20), unite4);
    InertieUniteLg4w_ = Etiquette(this, "InertieUniteLg4w", QRect(240, 371, 100, 20), unite4);
    LabelTffibrew_ = Etiquette(this, "LabelTffibrew", QRect(380, 366, 82, 20), Q(Titre74()));

    connect(TubeRectHauteur_, &QLineEdit::textChanged, this, [this] { TubeRectHauteur_TextChanged(TubeRectHauteur_); });
    connect(TubeRectLargeur_, &QLineEdit::textChanged, this, [this] { TubeRectLargeur_TextChanged(TubeRectLargeur_); });
    connect(TubeRectEpaisseur_, &QLineEdit::textChanged, this,
            [this] { TubeRectEpaisseur_TextChanged(TubeRectEpaisseur_); });
}

void CaractPoutre::_CreateControls2()
{
    using namespace Module1;
    const QString unite = QStringLiteral("PrefUniteLg");
    LabelTffibrev_ = Etiquette(this, "LabelTffibrev", QRect(380, 334, 82, 20), Q(Titre73()));
    LabelTffibreu_ = Etiquette(this, "LabelTffibreu", QRect(380, 302, 82, 20), Q(Titre72()));
    UniteLgFibreU_ = Etiquette(this, "UniteLgFibreU", QRect(624, 300, 100, 20), unite);
    UniteLgFibreV_ = Etiquette(this, "UniteLgFibreV", QRect(625, 336, 100, 20), unite);
    UniteLgFibreW_ = Etiquette(this, "UniteLgFibreW", QRect(624, 370, 100, 20), unite);
    SectionUniteLg2_ = Etiquette(this, "SectionUniteLg2", QRect(352, 268, 100, 20), QStringLiteral("PrefUniteLg2"));
    TFsection_ = Champ(this, "TFsection", QRect(189, 266, 151, 22));
    PushButton1_ = Bouton("PushButton1", QRect(489, 430, 80, 20), Q(FpAnnuler()));
    MenuMateriaux("PopMenuMaterial", QRect(610, 26, 317, 20));
    LieCommandes(PushButton1_);

    // Dimensions come first, then the section results, then the material. This needs every field
    // built, which is why it closes the last part.
    OrdreTab({RondDiametre_, TubeDiametre_, TubeEpaisseur_, RectHauteur_, RectLargeur_, TubeRectHauteur_,
              TubeRectLargeur_, TubeRectEpaisseur_, TFsection_, TFinertieU_, TFinertieV_, TFinertieW_, TFfibreU_,
              TFfibreV_, TFfibreW_, TFyoung_, TFtrans_, TFdensite_});
}

// Runs at construction and again from iCaractElem, since the units can only be those of the bound
// document after binding.
void CaractPoutre::Event_Opening()
{
    const Module1::Unites u = UnitesEditees();
    UniteYoung_->setText(UniteModule(u));
    UniteTrans_->setText(UniteModule(u));
    for (QLabel* l : {RondUniteLg_, TubeDiaUniteLg_, TubeEpUniteLg_, RectHauteurUniteLg_, RectLargeurUniteLg_,
                      TubeRectHauteurUniteLg_, TubeRectLargeurUniteLg_, TubeRectEpaisseurUniteLg_, UniteLgFibreU_,
                      UniteLgFibreV_, UniteLgFibreW_})
        l->setText(UniteLg(u));
    // The second argument is the power of the length unit: 4 for inertias, and 2 for the area
    // below.
    for (QLabel* l : {InertieUniteLg4u_, InertieUniteLg4v_, InertieUniteLg4w_}) l->setText(UniteLg(u, "4"));
    SectionUniteLg2_->setText(UniteLg(u, "2"));
}

// Gives 0 when the window is gone or the model is not of the beam kind. Callers test for 2 and 3,
// so 0 falls through to no columns at all.
int64_t CaractPoutre::DimensionPortique() const
{
    const ElemFin* m = Modele();
    return m && m->Genre().caract == GenreModele::Caract::Poutre ? m->Genre().NDIM : 0;
}

void CaractPoutre::iCaractElem(IFenetre1* fenetre, int64_t element)
{
    // Binding comes first: the units, the dimension and each Valeur below are read through the
    // window and row it sets.
    LieElement(fenetre, element);
    Event_Opening();
    double young = 0, trans = 0, aire = 0, iu = 0, iv = 0, iw = 0, fu = 0, fv = 0, fw = 0, densite = 0;
    const int64_t dim = DimensionPortique();
    if (dim == 2) {
        // Plane frame: columns 3 to 7 hold Young, area, W inertia, V fibre and density.
        // BtOK_Pressed must store to the same numbers.
        young = Valeur(3);
        aire = Valeur(4);
        iw = Valeur(5);
        fv = Valeur(6);
        densite = Valeur(7);
    } else if (dim == 3) {
        young = Valeur(3);
        // The spatial frame has the transverse modulus in column 4, which pushes the area from 4
        // to 5 and density from 7 to 11.
        trans = Valeur(4);
        aire = Valeur(5);
        iv = Valeur(6);
        iw = Valeur(7);
        // The torsion inertia has no column of its own here: V = 200 and W = 300 show 500.
        iu = iw + iv;
        fu = Valeur(8);
        fv = Valeur(9);
        fw = Valeur(10);
        densite = Valeur(11);
    }
    if (dim == 2 || dim == 3) {
        // Controls that have a meaning only in space, each with its label and unit. In a plane
        // frame they are hidden and their values stay 0.
        QWidget* espace[] = {LabelTFInertieU_, TFinertieU_,   InertieUniteLg4u_, LabelTfInertieV_, TFinertieV_,
                             InertieUniteLg4v_, LabelTffibreu_, TFfibreU_,        UniteLgFibreU_,   LabelTffibrew_,
                             TFfibreW_,        UniteLgFibreW_, LabelTrans_,      TFtrans_,         UniteTrans_};
        for (QWidget* c : espace) c->setVisible(dim == 3);
    }
    // In the program's number format, every digit kept: OK without a change writes
    // nothing back.
    const std::pair<QLineEdit*, double> champs[] = {{TFsection_, aire}, {TFinertieU_, iu}, {TFinertieV_, iv},
                                                    {TFinertieW_, iw},  {TFfibreU_, fu},   {TFfibreV_, fv},
                                                    {TFfibreW_, fw},    {TFyoung_, young}, {TFtrans_, trans},
                                                    {TFdensite_, densite}};
    // The shape dimensions are not filled in, because the row holds only the resulting properties
    // and not the shape they came from.
    for (const auto& [champ, v] : champs) MontreValeur(champ, v);
    InitMaterial();
    // Shown last, so the dialog appears with its values and the right controls already in place.
    Montre(RondDiametre_);
}

// In a plane frame the transverse modulus goes into a hidden field, and OK does not store it
// there.
void CaractPoutre::MateriauChoisi(const Materiau& m)
{
    MontreValeur(TFyoung_, m.young);
    MontreValeur(TFtrans_, m.trans);
    MontreValeur(TFdensite_, m.densite);
}

void CaractPoutre::BtOK_Pressed(QPushButton*)
{
    // The torsion inertia is shown, never stored: the kind uses the sum of the other two.
    // Each field named by its label, accepting what the calculation takes in its column.
    const auto colonne = [this](int64_t c, QLineEdit* champ, const QLabel* etiquette) {
        // The one number c both selects the acceptance rule and says where the value is written,
        // so the two cannot disagree.
        return Colonne{c, {champ, etiquette->text(), AccepteColonne(c)}};
    };
    switch (DimensionPortique()) {
    case 2:
        // Same columns as the plane branch of iCaractElem. A number changed on one side only would
        // write a value over another property: 5 is the W inertia here but the area in space.
        Stocke({colonne(4, TFsection_, Label3_), colonne(5, TFinertieW_, LabelTfInertieW_),
                colonne(6, TFfibreV_, LabelTffibrev_), colonne(3, TFyoung_, Label17_),
                colonne(7, TFdensite_, Label19_)});
        break;
    case 3:
        // Same columns as the spatial branch of iCaractElem, 3 to 11. TFinertieU_ is left out, so
        // a torsion value typed by hand is not kept.
        Stocke({colonne(5, TFsection_, Label3_), colonne(6, TFinertieV_, LabelTfInertieV_),
                colonne(7, TFinertieW_, LabelTfInertieW_), colonne(8, TFfibreU_, LabelTffibreu_),
                colonne(9, TFfibreV_, LabelTffibrev_), colonne(10, TFfibreW_, LabelTffibrew_),
                colonne(3, TFyoung_, Label17_), colonne(4, TFtrans_, LabelTrans_),
                colonne(11, TFdensite_, Label19_)});
        break;
    // With no known layout there is nothing to write, but Stocke still checks the model and the
    // row and closes the dialog.
    default: Stocke({}); break;
    }
}

void CaractPoutre::TabPanel1_PanelChanged(QTabWidget*)
{
    // One field per page, in page order: the diameter for the round shapes, the height for the
    // rectangular ones.
    PremierChampPage(TabPanel1_, {RondDiametre_, TubeDiametre_, RectHauteur_, TubeRectHauteur_});
}

// All seven results get the same validity and cause, so one bad dimension affects the whole set
// and no figure from an earlier shape stands beside new ones. Young, transverse modulus and
// density are not touched. In a plane frame the hidden fields are filled too, without being
// stored.
void CaractPoutre::AfficheSection(bool valide, const CaractSection& s, const Cause& cause)
{
    const std::pair<QLineEdit*, double> champs[] = {{TFsection_, s.aire},    {TFinertieU_, s.inertieU},
                                                    {TFinertieV_, s.inertieV}, {TFinertieW_, s.inertieW},
                                                    {TFfibreU_, s.fibreU},   {TFfibreV_, s.fibreV},
                                                    {TFfibreW_, s.fibreW}};
    for (const auto& [champ, v] : champs) MontreCalcul(champ, valide, v, cause);
}

void CaractPoutre::CalculRond()
{
    CaractSection s;
    Cause cause;
    // When this returns false, s keeps its initial content; AfficheSection passes ok along so that
    // those figures are not taken for results.
    const bool ok = SectionRond(RondDiametre_, s, cause);
    AfficheSection(ok, s, cause);
}

void CaractPoutre::CalculTube()
{
    CaractSection s;
    Cause cause;
    // Both dimensions are needed. A wall too thick for the diameter also gives false, with cause
    // pointing at the thickness field.
    const bool ok = SectionTube(TubeDiametre_, TubeEpaisseur_, s, cause);
    AfficheSection(ok, s, cause);
}

void CaractPoutre::CalculRect()
{
    CaractSection s;
    Cause cause;
    // Height goes before width. Both arguments have the same type, so exchanging them would
    // compile and give the section turned by a quarter.
    const bool ok = SectionRect(RectHauteur_, RectLargeur_, s, cause);
    AfficheSection(ok, s, cause);
}

void CaractPoutre::CalculTubeRect()
{
    CaractSection s;
    Cause cause;
    // Height, width, then wall. The fields are checked in that order, so with several unreadable
    // ones cause names the first.
    const bool ok = SectionTubeRect(TubeRectHauteur_, TubeRectLargeur_, TubeRectEpaisseur_, s, cause);
    AfficheSection(ok, s, cause);
}
