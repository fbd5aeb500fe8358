// The window's 43 controls and the check's verdict: kinds, places, texts, tooltips,
// keyboard order, anchors and the wiring of their events to the window's handlers.
#include "ui/main/Fenetre1.h"

#include "common/TextesLocalises.h"
#include "ui/PoliceSysteme.h"
#include "ui/grid/CTableau.h"
#include "ui/grid/CTitreCol.h"
#include "ui/grid/CTitreRangees.h"
#include "ui/shell/Canevas.h"
#include "ui/shell/Commande.h"
#include "ui/shell/Legendes.h"
#include "ui/shell/Pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// Qt reads the bytes as UTF-8, so a text in another encoding would show wrong characters.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Where the mesh group stands in window coordinates.
const QRect kGroupe(7, 61, 481, 66);
// Place of the group in the window's keyboard order.
const int kTabGroupe = 49;

}  // namespace

// Builds the window once contenu_ exists. The two creation steps fill three lists as they go:
// ordre_ and ordreGroupe_ with keyboard places, ancrages_ with the controls that follow a resize.
// OrdreClavier reads the first two, AppliqueAncrages the third.
void Fenetre1::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    // Must follow both creation steps: a control added to ordre_ or ordreGroupe_ after this call
    // would get no place in the Tab chain.
    OrdreClavier();
    AjusteLegendes(this);
}

// Child widgets are placed relative to their parent, while the group's controls are given in
// window coordinates like the rest. Taking away the group's corner (7, 61) converts them: (27, 69,
// 115, 16) becomes (20, 8, 115, 16). The size is unchanged.
QRect Fenetre1::DansGroupe(QRect r) const
{
    return r.translated(-kGroupe.topLeft());
}

// An empty text leaves the control without a tooltip.
void Fenetre1::Bulle(QWidget* w, const std::string& texte)
{
    w->setToolTip(Q(texte));
}

// Makes a text field owned by its parent and books its keyboard place. A parent other than
// contenu_ counts as the mesh group, so its tab number is compared only with those of the group.
// Read-only fields are booked too: they take the focus, so their text can be selected and copied.
QLineEdit* Fenetre1::NouveauChamp(const char* nom, QWidget* parent, QRect r, int tab, bool lectureSeule)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nom));
    QPalette p = e->palette();
    // A field for reading only stands on the window's own background, as the desktop
    // shows such fields: it does not look as if it took typing.
    p.setColor(QPalette::Base, lectureSeule ? p.color(QPalette::Window) : QColor(255, 255, 255));
    // Set without a colour group, the colour holds for all of them: the text stays black when the
    // field is disabled, as ChargeEditeur does with the cell editor.
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    e->setPalette(p);
    e->setGeometry(r);
    e->setFont(PoliceSysteme(12));
    e->setFrame(true);
    e->setReadOnly(lectureSeule);
    (parent == contenu_ ? ordre_ : ordreGroupe_).emplace_back(tab, e);
    return e;
}

// Makes a caption that takes neither focus nor mouse selection. It takes no tab number because it
// is never entered in the keyboard lists.
QLabel* Fenetre1::NouvelleEtiquette(const char* nom, QWidget* parent, QRect r, const QString& texte)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setText(texte);
    // Without this Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    l->setPalette(p);
    l->setGeometry(r);
    l->setFont(PoliceSysteme(12));
    l->setWordWrap(false);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

// Makes a button and books its keyboard place by the same parent rule as NouveauChamp. The click
// is left unconnected, so each caller has to wire its own handler. In the text an ampersand marks
// a shortcut letter and is not shown as such.
QPushButton* Fenetre1::NouveauBouton(const char* nom, QWidget* parent, QRect r, const QString& texte, int tab)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(r);
    b->setFont(PoliceSysteme(12));
    // With both flags off, Return typed in another control cannot press this button through a
    // dialog's default-button rule.
    b->setAutoDefault(false);
    b->setDefault(false);
    (parent == contenu_ ? ordre_ : ordreGroupe_).emplace_back(tab, b);
    return b;
}

// Creates the data, command and result controls, then the grid with its strips and bars. Tab
// numbers need not follow the order of creation, since OrdreClavier sorts them, but that order
// does decide which of two overlapping siblings is drawn on top.
void Fenetre1::_CreateControls0()
{
    using namespace Module1;
    using namespace HelpFenetre;
    QWidget* c = contenu_;

    Titre_ = NouveauChamp("Titre", c, QRect(13, 13, 226, 22), 0, true);
    Bulle(Titre_, HelpEfTitre());

    StaticNbreNoeuds_ = NouvelleEtiquette("StaticNbreNoeuds", c, QRect(13, 139, 115, 16), Q(FpNbreNoeuds()));
    StaticNbreElts_ = NouvelleEtiquette("StaticNbreElts", c, QRect(13, 168, 115, 16), Q(FpNbreElements()));
    StaticNbreForces_ = NouvelleEtiquette("StaticNbreForces", c, QRect(14, 199, 115, 16), Q(FpNbreFponct()));
    StaticNbreFrepart_ = NouvelleEtiquette("StaticNbreFrepart", c, QRect(13, 230, 126, 16), Q(FpNbreFrepart()));

    NbreNoeuds_ = NouveauChamp("NbreNoeuds", c, QRect(140, 135, 80, 22), 5, true);
    Bulle(NbreNoeuds_, HelpEfNbNoeuds());
    NbreElts_ = NouveauChamp("NbreElts", c, QRect(140, 165, 80, 22), 6, true);
    Bulle(NbreElts_, HelpEfNbElts());
    NbreFponct_ = NouveauChamp("NbreFponct", c, QRect(140, 196, 80, 22), 7, true);
    Bulle(NbreFponct_, HelpEfNbF());
    NbreFrepart_ = NouveauChamp("NbreFrepart", c, QRect(140, 226, 80, 22), 8, true);
    Bulle(NbreFrepart_, HelpEfNbChRep());

    ButEditNoeuds_ = NouveauBouton("ButEditNoeuds", c, QRect(235, 135, 71, 20), Q(FpEdition()), 9);
    Bulle(ButEditNoeuds_, HelpBtEdNbNoeuds());
    connect(ButEditNoeuds_, &QPushButton::clicked, this, Commande([this] { ButEditNoeuds_Pressed(ButEditNoeuds_); }));
    ButEditElts_ = NouveauBouton("ButEditElts", c, QRect(235, 165, 71, 20), Q(FpEdition()), 10);
    Bulle(ButEditElts_, HelpBtEdNbElts());
    connect(ButEditElts_, &QPushButton::clicked, this, Commande([this] { ButEditElts_Pressed(ButEditElts_); }));
    ButEditFponct_ = NouveauBouton("ButEditFponct", c, QRect(235, 195, 71, 20), Q(FpEdition()), 11);
    Bulle(ButEditFponct_, HelpBtEdNbF());
    connect(ButEditFponct_, &QPushButton::clicked, this, Commande([this] { ButEditFponct_Pressed(ButEditFponct_); }));
    ButEditFrepart_ = NouveauBouton("ButEditFrepart", c, QRect(235, 225, 71, 20), Q(FpEdition()), 12);
    Bulle(ButEditFrepart_, HelpBtEdChRep());
    connect(ButEditFrepart_, &QPushButton::clicked, this,
            Commande([this] { ButEditFrepart_Pressed(ButEditFrepart_); }));

    ButVerif_ = NouveauBouton("ButVerif", c, QRect(252, 13, 55, 20), Q(FpVerif()), 14);
    Bulle(ButVerif_, HelpBtVerif());
    connect(ButVerif_, &QPushButton::clicked, this, Commande([this] { ButVerif_Pressed(ButVerif_); }));
    ButCalcul_ = NouveauBouton("ButCalcul", c, QRect(315, 13, 68, 20), Q(FpCalcul()), 15);
    Bulle(ButCalcul_, HelpBtCalcul());
    ButCalcul_->setFont(PoliceSysteme(12));  // "SmallSystem"
    connect(ButCalcul_, &QPushButton::clicked, this, Commande([this] { ButCalcul_Pressed(ButCalcul_); }));

    ButDeplts_ = NouveauBouton("ButDeplts", c, QRect(312, 135, 102, 20), Q(FpDeplacements()), 16);
    Bulle(ButDeplts_, HelpBtDepl());
    // Off at the start, as are the other result buttons below: there is nothing to show before a
    // calculation, and ButDeplts_Pressed itself returns when bCalcul is not set.
    ButDeplts_->setEnabled(false);
    connect(ButDeplts_, &QPushButton::clicked, this, Commande([this] { ButDeplts_Pressed(ButDeplts_); }));
    ButContraintes_ = NouveauBouton("ButContraintes", c, QRect(318, 167, 87, 20), Q(FpContraintes()), 17);
    Bulle(ButContraintes_, HelpBtCont());
    ButContraintes_->setEnabled(false);
    connect(ButContraintes_, &QPushButton::clicked, this,
            Commande([this] { ButContraintes_Pressed(ButContraintes_); }));
    ButReacts_ = NouveauBouton("ButReacts", c, QRect(315, 256, 102, 20), Q(FpReactions()), 18);
    Bulle(ButReacts_, HelpBtReac());
    ButReacts_->setEnabled(false);
    connect(ButReacts_, &QPushButton::clicked, this, Commande([this] { ButReacts_Pressed(ButReacts_); }));
    ButGraphData_ = NouveauBouton("ButGraphData", c, QRect(234, 291, 71, 20), Q(FpDonnees()), 20);
    Bulle(ButGraphData_, HelpBtDonnees());
    connect(ButGraphData_, &QPushButton::clicked, this, Commande([this] { ButGraphData_Pressed(ButGraphData_); }));
    ButGraphResult_ = NouveauBouton("ButGraphResult", c, QRect(330, 291, 83, 20), Q(FpResultats()), 21);
    Bulle(ButGraphResult_, HelpBtResult());
    ButGraphResult_->setEnabled(false);
    connect(ButGraphResult_, &QPushButton::clicked, this,
            Commande([this] { ButGraphResult_Pressed(ButGraphResult_); }));

    EditCell_ = NouveauChamp("EditCell", c, QRect(13, 324, 295, 22), 23, false);
    Bulle(EditCell_, helpEfEditCell());
    // The window sees the editor's events before the editor does. Otherwise Qt would use Tab to
    // move to the next control, whereas EditCell_KeyDown takes it to validate the entry and go to
    // the neighbouring column.
    EditCell_->installEventFilter(this);
    ButEditCell_ = NouveauBouton("ButEditCell", c, QRect(329, 325, 83, 20), Q(FpValidation()), 24);
    Bulle(ButEditCell_, HelpBtValid());
    connect(ButEditCell_, &QPushButton::clicked, this, Commande([this] { ButEditCell_Pressed(ButEditCell_); }));

    // The grid and its frame: the strips and bars are created after it and lie over
    // its edges.
    Tableau_ = new CTableau(c);
    Tableau_->setObjectName(QStringLiteral("Tableau"));
    Bulle(Tableau_, HelpEfTableau());
    Tableau_->setGeometry(73, 375, 638, 117);
    Tableau_->setFocusPolicy(Qt::StrongFocus);
    // The flags stand for left, top, right and bottom, in that order. The rectangle is the design
    // place that every later resize starts from, so it has to be read after setGeometry and before
    // any anchoring.
    ancrages_.push_back({Tableau_, Tableau_->geometry(), true, true, true, true});
    // The grid does not come from one of the helper methods, so its keyboard place is booked by
    // hand; the scroll bars and the self-weight box do the same.
    ordre_.emplace_back(25, Tableau_);
    Tableau_->installEventFilter(this);
    // The signal gives the column first, then the row, and the handlers keep that order, whereas
    // cArray's Get and Put take the row first. The inner lambda holds both by reference and is
    // valid only during this call.
    connect(Tableau_, &CTableau::ClickCell, this,
            [this](qint64 col, qint64 row) { ProtegeCommande([&] { Tableau_ClickCell(Tableau_, col, row); }); });
    connect(Tableau_, &CTableau::DbleClickCell, this,
            [this](qint64 col, qint64 row) { ProtegeCommande([&] { Tableau_DbleClickCell(Tableau_, col, row); }); });
    connect(Tableau_, &CTableau::EditionCell, this,
            [this](qint64 col, qint64 row) { ProtegeCommande([&] { Tableau_EditionCell(Tableau_, col, row); }); });

    TitreRan_ = new CTitreRangees(c);
    TitreRan_->setObjectName(QStringLiteral("TitreRan"));
    TitreRan_->setGeometry(14, 375, 60, 118);
    TitreRan_->setFocusPolicy(Qt::NoFocus);
    // Not anchored on the right: the row titles keep their width and grow only in height with the
    // grid.
    ancrages_.push_back({TitreRan_, TitreRan_->geometry(), true, true, false, true});

    TitreCol_ = new CTitreCol(c);
    TitreCol_->setObjectName(QStringLiteral("TitreCol"));
    TitreCol_->setGeometry(73, 355, 638, 20);
    TitreCol_->setFocusPolicy(Qt::NoFocus);
    // Not anchored at the bottom: the column titles widen with the grid and keep their height of
    // 20.
    ancrages_.push_back({TitreCol_, TitreCol_->geometry(), true, true, true, false});
    LieLargeurs();

    // Makes a scroll bar and books both its keyboard place and its anchors. The caller passes only
    // the four edge flags; the control and its design place are filled in here, once the bar
    // exists.
    const auto barre = [&](const char* nom, Qt::Orientation o, QRect r, int tab, Ancrage ancres) {
        auto* s = new QScrollBar(o, c);
        s->setObjectName(QString::fromLatin1(nom));
        s->setRange(0, 1);
        s->setValue(0);
        s->setSingleStep(1);
        s->setPageStep(10);
        s->setTracking(false);  // the value is reported when the thumb is released
        s->setFocusPolicy(Qt::StrongFocus);
        s->setGeometry(r);
        ancres.control = s;
        ancres.design = r;
        ancrages_.push_back(ancres);
        ordre_.emplace_back(tab, s);
        return s;
    };
    // Right without left, top with bottom: the bar moves sideways with the grid's right edge and
    // stretches with its height.
    ScrollBarVert_ = barre("ScrollBarVert", Qt::Vertical, QRect(709, 375, 16, 117), 29,
                           {nullptr, {}, false, true, true, true});
    // Connected after the starting range and value are set, so creation does not call the handler.
    // Later changes made by code do reach it, not just those made by the user.
    connect(ScrollBarVert_, &QScrollBar::valueChanged, this,
            Commande([this] { ScrollBarVert_ValueChanged(ScrollBarVert_); }));
    // The counterpart of the vertical bar: it moves down with the grid's bottom edge and stretches
    // with its width.
    ScrollBarHori_ = barre("ScrollBarHori", Qt::Horizontal, QRect(73, 491, 638, 16), 30,
                           {nullptr, {}, true, false, true, true});
    connect(ScrollBarHori_, &QScrollBar::valueChanged, this,
            Commande([this] { ScrollBarHori_ValueChanged(ScrollBarHori_); }));

    CBpoids_ = new QCheckBox(Q(Titre10()), c);
    CBpoids_->setObjectName(QStringLiteral("CBpoids"));
    Bulle(CBpoids_, HelpCbPoids());
    CBpoids_->setGeometry(29, 39, 223, 20);
    CBpoids_->setFont(PoliceSysteme(12));
    CBpoids_->setChecked(false);
    ordre_.emplace_back(31, CBpoids_);
    CBpoids_->installEventFilter(this);  // only a press reaches the window
    // The clicked signal comes from the mouse or the keyboard but not from setChecked, so code
    // that sets the box does not mark the document as modified through this path.
    connect(CBpoids_, &QCheckBox::clicked, this, Commande([this] { CBpoids_Action(CBpoids_); }));

    StaticNbreReacts_ = NouvelleEtiquette("StaticNbreReacts", c, QRect(13, 260, 115, 16), Q(FpNbreReactions()));
    NbreReacts_ = NouveauChamp("NbreReacts", c, QRect(140, 256, 80, 22), 33, true);
    Bulle(NbreReacts_, helpEfNbReac());
}

// Creates the remaining controls and the mesh group. It relies on the same contenu_ and adds to
// the same lists, which is why the keyboard order waits until it has finished.
void Fenetre1::_CreateControls1()
{
    using namespace Module1;
    using namespace HelpFenetre;
    QWidget* c = contenu_;

    ButEditReac_ = NouveauBouton("ButEditReac", c, QRect(234, 256, 71, 20), Q(FpEdition()), 34);
    Bulle(ButEditReac_, HelpBtEdNbReac());
    connect(ButEditReac_, &QPushButton::clicked, this, Commande([this] { ButEditReac_Pressed(ButEditReac_); }));
    ButDetails_ = NouveauBouton("ButDetails", c, QRect(420, 165, 70, 20), Q(FpDetails()), 35);
    Bulle(ButDetails_, HelpBtDetail());
    ButDetails_->setFont(PoliceSysteme(12));  // "Système"
    ButDetails_->setEnabled(false);
    connect(ButDetails_, &QPushButton::clicked, this, Commande([this] { ButDetails_Pressed(ButDetails_); }));

    Canvas1_ = new Canevas(c);
    Canvas1_->setObjectName(QStringLiteral("Canvas1"));
    // Without the picture the canvas simply gets no backdrop; the image is dereferenced only after
    // the test.
    if (const Pictures::Image axes = Pictures::repere3D()) Canvas1_->SetBackdrop(*axes);
    Canvas1_->setGeometry(536, 13, 150, 150);

    StaticVisuGraph_ = NouvelleEtiquette("StaticVisuGraph", c, QRect(13, 294, 207, 16), Q(FpVisualisationGraphique()));

    tfDureeCalcul_ = NouveauChamp("tfDureeCalcul", c, QRect(402, 12, 108, 22), 37, true);
    tfDureeCalcul_->setFont(PoliceSysteme(0));

    // Fills the corner left of the column titles and above the row titles, and starts empty.
    TitreTab_ = NouvelleEtiquette("TitreTab", c, QRect(14, 355, 60, 16), QString());

    // The mesh group: a grey frame that holds its six controls.
    PlacardMaillage_ = new QFrame(c);
    PlacardMaillage_->setObjectName(QStringLiteral("PlacardMaillage"));
    {
        QPalette p = PlacardMaillage_->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        p.setColor(QPalette::Window, QColor(235, 235, 235));
        PlacardMaillage_->setPalette(p);
    }
    // Needed for the grey to appear: by default a child widget does not paint its own Window
    // colour and its parent's background shows through.
    PlacardMaillage_->setAutoFillBackground(true);
    PlacardMaillage_->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlacardMaillage_->setLineWidth(2);
    PlacardMaillage_->setGeometry(kGroupe);
    PlacardMaillage_->setFocusPolicy(Qt::NoFocus);
    // Controls created with this parent are moved, hidden and deleted with the frame, and their
    // tab numbers 1, 2 and 4 go to ordreGroupe_.
    QWidget* g = PlacardMaillage_;

    StaticDefPerimetre_ = NouvelleEtiquette("StaticDefPerimetre", g, DansGroupe(QRect(27, 69, 115, 16)), Q(FpDefPerimetre()));
    ButEditPerimetre_ = NouveauBouton("ButEditPerimetre", g, DansGroupe(QRect(146, 67, 71, 20)), Q(FpEdition()), 1);
    Bulle(ButEditPerimetre_, HelpBtEdDefperimetre());
    connect(ButEditPerimetre_, &QPushButton::clicked, this,
            Commande([this] { ButEditPerimetre_Pressed(ButEditPerimetre_); }));
    ButMaillage_ = NouveauBouton("ButMaillage", g, DansGroupe(QRect(252, 67, 169, 20)), Q(FpMaillage()), 2);
    Bulle(ButMaillage_, HelpBtMaillage());
    connect(ButMaillage_, &QPushButton::clicked, this, Commande([this] { ButMaillage_Pressed(ButMaillage_); }));
    StaticPasMaillage_ = NouvelleEtiquette("StaticPasMaillage", g, DansGroupe(QRect(27, 99, 115, 16)), Q(FpPasMaillage()));
    FdPasMaille_ = NouveauChamp("FdPasMaille", g, DansGroupe(QRect(146, 95, 80, 22)), 4, false);
    Bulle(FdPasMaille_, HelpPasMaille());
    FdPasMaille_->installEventFilter(this);
    UniteMaille_ = NouvelleEtiquette("UniteMaille", g, DansGroupe(QRect(252, 97, 92, 20)), QStringLiteral("PrefUniteLg"));
    UniteMaille_->setFont(PoliceSysteme(0));

    // Beside the self-weight box, under the calculation time: what the check found.
    EtatVerif_ = NouvelleEtiquette("EtatVerif", c, QRect(262, 40, 268, 18), QString());
}

// Joins the two lists into one Tab chain, keeping the group's controls together. The group goes
// before the first window control numbered above kTabGroupe. The highest number booked here is 37,
// below 49, so the chain runs from Titre_ (0) to tfDureeCalcul_ (37), then through the group's 1,
// 2 and 4.
void Fenetre1::OrdreClavier()
{
    const auto parTab = [](const std::pair<int, QWidget*>& a, const std::pair<int, QWidget*>& b) {
        return a.first < b.first;
    };
    // A stable sort leaves controls with equal numbers in their order of creation.
    std::stable_sort(ordre_.begin(), ordre_.end(), parTab);
    std::stable_sort(ordreGroupe_.begin(), ordreGroupe_.end(), parTab);
    std::vector<QWidget*> chaine;
    bool groupePlace = false;
    for (const auto& [tab, w] : ordre_) {
        if (!groupePlace && tab > kTabGroupe) {
            for (const auto& gw : ordreGroupe_) chaine.push_back(gw.second);
            groupePlace = true;
        }
        chaine.push_back(w);
    }
    // Reached when no window control has a number above the group's; without it the group's
    // controls would be left out of the chain.
    if (!groupePlace)
        for (const auto& gw : ordreGroupe_) chaine.push_back(gw.second);
    // Qt links two widgets at a time, so the pairs are given from first to last, each starting
    // where the previous one ended. An empty chain or a single control makes no call.
    for (size_t i = 1; i < chaine.size(); ++i) QWidget::setTabOrder(chaine[i - 1], chaine[i]);
}

// Refits the anchored controls to the content area's present size; controls not in ancrages_ keep
// their place. If it is 100 wider and 50 higher than designed, the grid goes from 638 x 117 to 738
// x 167, the vertical bar's left edge from 709 to 809 and the horizontal bar's top from 491 to
// 541.
void Fenetre1::AppliqueAncrages()
{
    if (!contenu_) return;
    // Both differences are measured from the design size, not from the last size, and turn
    // negative when the area is smaller. As each rectangle also starts from its design place,
    // repeated resizing adds up no error.
    const int dx = contenu_->width() - kLargeur;
    const int dy = contenu_->height() - kHauteur;
    for (const Ancrage& a : ancrages_) {
        // Anchored to both edges of an axis the control stretches; to the far edge
        // only, it moves; to the near edge only, it stays.
        QRect r = a.design;
        // The test for both edges has to come first, since a stretched control is anchored on the
        // right too and would otherwise only move.
        if (a.droite && a.gauche)
            r.setWidth(r.width() + dx);
        else if (a.droite)
            r.moveLeft(r.left() + dx);
        if (a.bas && a.haut)
            r.setHeight(r.height() + dy);
        else if (a.bas)
            r.moveTop(r.top() + dy);
        // The list holds plain pointers, so a control deleted before the window must also leave
        // ancrages_.
        a.control->setGeometry(r);
    }
}
