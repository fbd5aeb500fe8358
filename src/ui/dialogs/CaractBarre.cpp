/*
 * Edits a bar element's Young's modulus, section area and density. Four tab pages take the
 * dimensions of a round, a tube, a rectangle or a rectangular tube, and the Calcul methods turn a
 * page's fields into an area for the one area field they share. Opening runs in a fixed order:
 * build the controls, bind the element, write the unit labels, then show the stored values. OK
 * passes the three property fields to Stocke; the dimensions themselves are not passed.
 */
#include "ui/dialogs/CaractBarre.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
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

CaractBarre::CaractBarre(QWidget* parent) : CaractElement("CaractBarre", kLargeur, kHauteur, parent)
{
    CreateControls();
    // The controls must exist before their labels are written. No element is bound yet, so
    // iCaractElem calls this again after LieElement.
    Event_Opening();
}

QWidget* CaractBarre::Ouvre(IFenetre1* fenetre, int64_t element)
{
    auto* d = new CaractBarre;
    d->iCaractElem(fenetre, element);
    return d;
}

void CaractBarre::CreateControls()
{
    _CreateControls0();
    // Second because it needs the tab panel made by _CreateControls0, and because the tab order it
    // sets lists fields from both halves.
    _CreateControls1();
}

void CaractBarre::_CreateControls0()
{
    using namespace Module1;
    // Only a filler text: Event_Opening replaces it in the labels with the unit in use.
    const QString unite = QStringLiteral("PrefUniteLg");
    Placard1_ = Groupe("Placard1", QRect(598, 60, 364, 193));
    Label17_ = Etiquette(Placard1_, "Label17", QRect(610, 110, 82, 20), QStringLiteral("Young"));
    TFyoung_ = Champ(Placard1_, "TFyoung", QRect(697, 108, 145, 22));
    Label19_ = Etiquette(Placard1_, "Label19", QRect(610, 174, 82, 20), Q(Titre14()));
    TFdensite_ = Champ(Placard1_, "TFdensite", QRect(697, 175, 145, 22));
    UniteYoung_ = Etiquette(Placard1_, "UniteYoung", QRect(854, 110, 92, 20), unite);
    BtOK_ = Bouton("BtOK", QRect(664, 294, 80, 20), QStringLiteral("OK"));
    BtOK_->setDefault(true);
    TabPanel1_ = Onglets("TabPanel1", QRect(11, 7, 572, 246), OngletsSections());
    // The page numbers are fixed here and in TabPanel1_PanelChanged: 0 round, 1 tube, 2 rectangle,
    // 3 rectangular tube, so OngletsSections has to supply its pages in that order.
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
    Label14_ = Etiquette(p3, "Label14", QRect(232, 81, 79, 20), Q(FpHauteur()));
    RectHauteurUniteLg_ = Etiquette(p3, "RectHauteurUniteLg", QRect(483, 81, 100, 20), unite);
    RectLargeur_ = Champ(p3, "RectLargeur", QRect(342, 113, 129, 22));
    Label15_ = Etiquette(p3, "Label15", QRect(323, 115, 16, 20), QStringLiteral("B"));
    Label16_ = Etiquette(p3, "Label16", QRect(232, 115, 79, 20), Q(FpLargeur()));
    RectLargeurUniteLg_ = Etiquette(p3, "RectLargeurUniteLg", QRect(483, 115, 100, 20), unite);

    connect(BtOK_, &QPushButton::clicked, this, Commande([this] { BtOK_Pressed(BtOK_); }));
    // Connected after the pages exist, since a QTabWidget emits currentChanged when its first page
    // is added and the fields would not be there yet.
    connect(TabPanel1_, &QTabWidget::currentChanged, this, [this] { TabPanel1_PanelChanged(TabPanel1_); });
    connect(RondDiametre_, &QLineEdit::textChanged, this, [this] { RondDiametre_TextChanged(RondDiametre_); });
    connect(TubeDiametre_, &QLineEdit::textChanged, this, [this] { TubeDiametre_TextChanged(TubeDiametre_); });
    connect(TubeEpaisseur_, &QLineEdit::textChanged, this, [this] { TubeEpaisseur_TextChanged(TubeEpaisseur_); });
    connect(RectHauteur_, &QLineEdit::textChanged, this, [this] { RectHauteur_TextChanged(RectHauteur_); });
    connect(RectLargeur_, &QLineEdit::textChanged, this, [this] { RectLargeur_TextChanged(RectLargeur_); });
}

void CaractBarre::_CreateControls1()
{
    using namespace Module1;
    const QString unite = QStringLiteral("PrefUniteLg");
    QWidget* p4 = TabPanel1_->widget(3);
    // The sketch marks the width L, as the page's letter label does.
    Canvas4_ = Croquis(p4, "Canvas4", QRect(19, 45, 200, 200), QStringLiteral("TubeRectangulaireL.jpg"));
    TubeRectHauteur_ = Champ(p4, "TubeRectHauteur", QRect(342, 79, 129, 22));
    Label20_ = Etiquette(p4, "Label20", QRect(231, 79, 78, 20), Q(FpHauteur()));
    Label21_ = Etiquette(p4, "Label21", QRect(231, 111, 85, 20), Q(FpLargeur()));
    Label22_ = Etiquette(p4, "Label22", QRect(321, 79, 26, 20), QStringLiteral("H"));
    Label23_ = Etiquette(p4, "Label23", QRect(321, 111, 33, 20), QStringLiteral("L"));
    TubeRectLargeur_ = Champ(p4, "TubeRectLargeur", QRect(342, 113, 129, 22));
    Label24_ = Etiquette(p4, "Label24", QRect(231, 147, 85, 20), Q(FpEpaisseur()));
    Label25_ = Etiquette(p4, "Label25", QRect(321, 147, 33, 20), QStringLiteral("E"));
    TubeRectEpaisseur_ = Champ(p4, "TubeRectEpaisseur", QRect(342, 145, 129, 22));
    TubeRectHauteurUniteLg_ = Etiquette(p4, "TubeRectHauteurUniteLg", QRect(483, 81, 100, 20), unite);
    TubeRectLargeurUniteLg_ = Etiquette(p4, "TubeRectLargeurUniteLg", QRect(483, 115, 100, 20), unite);
    TubeRectEpaisseurUniteLg_ = Etiquette(p4, "TubeRectEpaisseurUniteLg", QRect(483, 146, 100, 20), unite);
    // The area's label, unit and field belong to the dialog and not to a page, so they stay
    // visible whichever shape is selected.
    Label3_ = Etiquette(this, "Label3", QRect(122, 268, 72, 20), Q(Titre66()));
    SectionUniteLg2_ = Etiquette(this, "SectionUniteLg2", QRect(352, 268, 100, 20), QStringLiteral("PrefUniteLg2"));
    TFsection_ = Champ(this, "TFsection", QRect(189, 266, 151, 22));
    PushButton1_ = Bouton("PushButton1", QRect(564, 294, 80, 20), Q(FpAnnuler()));
    MenuMateriaux("PopMenuMaterial", QRect(622, 28, 317, 20));

    connect(TubeRectHauteur_, &QLineEdit::textChanged, this, [this] { TubeRectHauteur_TextChanged(TubeRectHauteur_); });
    connect(TubeRectLargeur_, &QLineEdit::textChanged, this, [this] { TubeRectLargeur_TextChanged(TubeRectLargeur_); });
    connect(TubeRectEpaisseur_, &QLineEdit::textChanged, this,
            [this] { TubeRectEpaisseur_TextChanged(TubeRectEpaisseur_); });
    LieCommandes(PushButton1_);

    // Within each page top to bottom, then the area, the modulus and the density.
    OrdreTab({RondDiametre_, TubeDiametre_, TubeEpaisseur_, RectHauteur_, RectLargeur_, TubeRectHauteur_,
              TubeRectLargeur_, TubeRectEpaisseur_, TFsection_, TFyoung_, TFdensite_});
}

void CaractBarre::Event_Opening()
{
    // The units are asked for at each call rather than kept, so the second call, after the element
    // is bound, can pick up other ones.
    const Module1::Unites u = UnitesEditees();
    UniteYoung_->setText(UniteModule(u));
    for (QLabel* l : {RondUniteLg_, TubeDiaUniteLg_, TubeEpUniteLg_, RectHauteurUniteLg_, RectLargeurUniteLg_,
                      TubeRectHauteurUniteLg_, TubeRectLargeurUniteLg_, TubeRectEpaisseurUniteLg_})
        l->setText(UniteLg(u));
    SectionUniteLg2_->setText(UniteLg(u, "2"));
}

void CaractBarre::iCaractElem(IFenetre1* fenetre, int64_t element)
{
    // Binding comes first: the calls to Valeur below take only a column number and so depend on
    // the element bound here.
    LieElement(fenetre, element);
    Event_Opening();
    // In the program's number format, every digit kept: OK without a change writes
    // nothing back.
    MontreValeur(TFsection_, Valeur(4));
    // Column 3 is the modulus, 4 the area and 5 the density, the same numbers that BtOK_Pressed
    // hands to Stocke.
    MontreValeur(TFyoung_, Valeur(3));
    MontreValeur(TFdensite_, Valeur(5));
    InitMaterial();
    Montre(RondDiametre_);
}

void CaractBarre::MateriauChoisi(const Materiau& m)
{
    // A material sets modulus and density and leaves the area alone. Only the fields change here;
    // nothing goes to Stocke until OK.
    MontreValeur(TFyoung_, m.young);
    MontreValeur(TFdensite_, m.densite);
}

void CaractBarre::BtOK_Pressed(QPushButton*)
{
    // Each entry joins a column, its field, the label's text as its name and the acceptance rule
    // for that column, so a new property needs all four here and a matching MontreValeur in
    // iCaractElem.
    Stocke({{3, {TFyoung_, Label17_->text(), AccepteColonne(3)}},
            {4, {TFsection_, Label3_->text(), AccepteColonne(4)}},
            {5, {TFdensite_, Label19_->text(), AccepteColonne(5)}}});
}

void CaractBarre::TabPanel1_PanelChanged(QTabWidget*)
{
    // The list has one field per page, in page order: page 2 goes with RectHauteur_. Adding or
    // moving a page means changing this list as well.
    PremierChampPage(TabPanel1_, {RondDiametre_, TubeDiametre_, RectHauteur_, TubeRectHauteur_});
}

void CaractBarre::AfficheAire(bool valide, double aire, const Cause& cause)
{
    // The result goes to the very field that OK stores, so a valid computed area takes the place
    // of the one read from the element.
    MontreCalcul(TFsection_, valide, aire, cause);
}

void CaractBarre::CalculRond()
{
    CaractSection s;
    Cause cause;
    // On failure s.aire is still passed on with ok false, so the flag has to be looked at before
    // the number; cause travels with it.
    const bool ok = SectionRond(RondDiametre_, s, cause);
    AfficheAire(ok, s.aire, cause);
}

void CaractBarre::CalculTube()
{
    CaractSection s;
    Cause cause;
    // Diameter, then thickness: both are QLineEdit pointers, so the compiler would not notice a
    // swap.
    const bool ok = SectionTube(TubeDiametre_, TubeEpaisseur_, s, cause);
    AfficheAire(ok, s.aire, cause);
}

void CaractBarre::CalculRect()
{
    CaractSection s;
    Cause cause;
    const bool ok = SectionRect(RectHauteur_, RectLargeur_, s, cause);
    AfficheAire(ok, s.aire, cause);
}

void CaractBarre::CalculTubeRect()
{
    CaractSection s;
    Cause cause;
    // The order is height, width, thickness, as on page 3. The area takes the same way as for the
    // other shapes, so the last shape calculated decides what the field shows.
    const bool ok = SectionTubeRect(TubeRectHauteur_, TubeRectLargeur_, TubeRectEpaisseur_, s, cause);
    AfficheAire(ok, s.aire, cause);
}
