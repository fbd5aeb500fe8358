#include "ui/drawing/FenetreDessin.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/PoliceSysteme.h"
#include "ui/drawing/CodeCouleurs.h"
#include "ui/drawing/DessinModele.h"
#include "ui/drawing/EchelleCouleurs.h"
#include "ui/shell/Commande.h"
#include "ui/shell/Placement.h"
#include "ui/shell/TitresDocuments.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A tooltip's first sentence, without its full stop.
std::string NomAccessible(const std::string& bulle)
{
    std::string n = bulle.substr(0, bulle.find(". "));
    while (!n.empty() && (n.back() == '.' || n.back() == ' ')) n.pop_back();
    return n;
}

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, Qt::Alignment a, bool transparent)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setFont(PoliceSysteme(12));
    l->setAlignment(a | Qt::AlignVCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setAutoFillBackground(!transparent);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

}  // namespace

FenetreDessin::FenetreDessin() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The buttons say what they do also while another window is in front.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMinimumSize(300, 250);
    setMaximumSize(32000, 32000);
    // File > Close of the shared menu bar, for this window alone.
    auto* fermer = new QAction(this);
    fermer->setObjectName(QStringLiteral("FileClose"));
    fermer->setShortcut(QKeySequence::Close);
    fermer->setShortcutContext(Qt::WindowShortcut);
    connect(fermer, &QAction::triggered, this, [this] { _FileClose_Action(); });
    addAction(fermer);
}

FenetreDessin::~FenetreDessin() = default;

QPushButton* FenetreDessin::Bouton(const char* nom) const
{
    return findChild<QPushButton*>(QString::fromLatin1(nom), Qt::FindDirectChildrenOnly);
}

// ---- layout ---------------------------------------------------------------------

void FenetreDessin::PoseCanevas(cGraphique* pict, Place p, const std::string& bulle)
{
    Pict_ = pict;
    placePict_ = p;
    pict->setObjectName(QStringLiteral("Pict"));
    pict->setGeometry(p.x, p.y, p.w, p.h);
    if (!bulle.empty()) pict->setToolTip(Q(bulle));
    pict->installEventFilter(this);
    // The top of an automatic scale is known once the canvas has painted.
    connect(pict, &cGraphique::Peint, this, &FenetreDessin::MajEchelle, Qt::QueuedConnection);
}

void FenetreDessin::PoseEchelle(int largeur, Place barre, Place maximum, Place unite, Place carre)
{
    auto ancre = [&](QWidget* w, Place p) {
        w->setGeometry(p.x - placePict_.x, p.y - placePict_.y, p.w, p.h);
        ancres_.push_back({w, largeur - (p.x + p.w), p.y - placePict_.y});
    };
    EchCouleurs_ = new EchelleCouleurs(Pict_);
    EchCouleurs_->setObjectName(QStringLiteral("EchCouleurs"));
    ancre(EchCouleurs_, barre);
    // The bar keeps its gap to the bottom edge as laid out when the window is lower.
    barre_ = {barre.x, barre.y - placePict_.y, barre.w, barre.h};
    basBarre_ = placePict_.h - (barre.y - placePict_.y + barre.h);
    TFContMax_ = Etiquette(Pict_, "TFContMax", QString(), Qt::AlignRight, true);
    TFContMax_->setToolTip(Q(HelpFenetre::HelpEfEchCont()));
    TFContMax_->installEventFilter(this);
    ancre(TFContMax_, maximum);
    Unite1_ = Etiquette(Pict_, "Unite1", QStringLiteral("N/mm"), Qt::AlignRight, false);
    ancre(Unite1_, unite);
    STcarre_ = Etiquette(Pict_, "STcarre", QStringLiteral("2"), Qt::AlignLeft, false);
    ancre(STcarre_, carre);
    // The exponent of the unit, smaller, its top a little above the unit's capitals:
    // raised, and clear of the maximum above it.
    STcarre_->setFont(PoliceSysteme(9));
    STcarre_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QFontMetricsF u(Unite1_->font()), c(STcarre_->font());
    const double ligneUnite = Unite1_->y() + (Unite1_->height() - u.height()) / 2 + u.ascent();
    const double haut = ligneUnite - u.capHeight() - 2;
    STcarre_->setContentsMargins(0, std::max(0, int(std::lround(haut + c.capHeight() - c.ascent() - STcarre_->y()))), 0, 0);
    TFContMin_ = Etiquette(Pict_, "TFContMin", QString(), Qt::AlignRight, true);
    TFContMin_->resize(120, 18);
    TFContMin_->hide();
    TFContZero_ = Etiquette(Pict_, "TFContZero", QStringLiteral("0"), Qt::AlignRight, true);
    TFContZero_->resize(40, 18);
    TFContZero_->hide();
    Critere_ = Etiquette(Pict_, "Critere", QString(), Qt::AlignRight, true);
    Critere_->resize(220, std::clamp(basBarre_, 0, 18));
    // In the fit's bottom margin, which the model leaves free.
    Amplification_ = Etiquette(Pict_, "Amplification", QString(), Qt::AlignRight, true);
    Amplification_->resize(240, 18);
    Amplification_->setWordWrap(true);
    // The bar whole, over the foot of the unit's box; it takes part in the fit while
    // it is shown.
    EchCouleurs_->raise();
    EchCouleurs_->installEventFilter(this);
}

QPushButton* FenetreDessin::PoseBouton(const char* nom, Place p, const std::shared_ptr<const QPixmap>& icone,
                                       const std::string& bulle, void (FenetreDessin::*commande)(), bool bascule,
                                       const std::string& lu)
{
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(p.x, p.y, p.w, p.h);
    if (icone) {
        b->setIcon(QIcon(*icone));
        b->setIconSize(QSize(p.w - 4, p.h - 4));
    }
    b->setToolTip(Q(bulle));
    // Without a caption, a screen reader names the button by its own name or its
    // tooltip's first sentence.
    b->setAccessibleName(Q(lu.empty() ? NomAccessible(bulle) : lu));
    b->setFocusPolicy(Qt::NoFocus);
    // A switch shows its display option: a click, and the toggle of the accessibility
    // interface, change its state, and the command then sets the option to match and
    // redraws. The commands set the states themselves without coming back here.
    b->setCheckable(bascule);
    if (bascule)
        connect(b, &QPushButton::toggled, this, Commande([this, commande] { (this->*commande)(); }));
    else
        connect(b, &QPushButton::clicked, this, Commande([this, commande] { (this->*commande)(); }));
    return b;
}

void FenetreDessin::Ouverture()
{
    resize(int(Module1::PrefGraphLargeur), int(Module1::PrefGraphHauteur));
    OuvreEnCascade(this, QPoint(int(Module1::PrefGraphLeft), int(Module1::PrefGraphTop)),
                   [](const QWidget* w) { return qobject_cast<const FenetreDessin*>(w) != nullptr; });
}

void FenetreDessin::Range()
{
    if (!Pict_) return;
    Pict_->setGeometry(placePict_.x, placePict_.y, std::max(0, width() - placePict_.x),
                       std::max(0, height() - placePict_.y));
    for (const Ancre& a : ancres_) a.w->move(width() - a.droite - a.w->width() - placePict_.x, a.y);
    if (EchCouleurs_)
        EchCouleurs_->resize(EchCouleurs_->width(), HauteurBarre(barre_.h, barre_.y, basBarre_, Pict_->height()));
    // The caption in the gap under the bar, flush with its right edge.
    if (EchCouleurs_ && Critere_)
        Critere_->move(EchCouleurs_->x() + EchCouleurs_->width() - Critere_->width(),
                       EchCouleurs_->y() + EchCouleurs_->height() + 1);
    // A signed scale's bottom and zero, left of the bar's foot and middle.
    if (EchCouleurs_ && TFContMin_ && TFContZero_) {
        const QRect b = EchCouleurs_->geometry();
        TFContMin_->move(b.left() - 3 - TFContMin_->width(), b.bottom() - TFContMin_->height() / 2);
        TFContZero_->move(b.left() - 3 - TFContZero_->width(), b.top() + b.height() / 2 - TFContZero_->height() / 2);
    }
    // The drawing is fitted beside the colour bar, not under it, nor under the labels
    // of a signed scale.
    const bool barre = EchCouleurs_ && !EchCouleurs_->isHidden();
    int gauche = barre ? EchCouleurs_->x() : Pict_->width();
    if (barre && TFContMin_ && !TFContMin_->isHidden())
        for (QLabel* l : {TFContMin_, TFContZero_})
            gauche = std::min(gauche, l->x() + l->width() - l->fontMetrics().horizontalAdvance(l->text()) - 4);
    Pict_->Vue().ReserveDroite = barre ? std::max(0, Pict_->width() - gauche) : 0;
    if (Amplification_) {
        // Beside the foot of the colour bar, clear of the axes in the lower-left corner.
        // and clear of the caption under the bar, whose text reaches left of the bar.
        int libre = Pict_->width() - int(Pict_->Vue().ReserveDroite);
        if (barre && Critere_ && !Critere_->text().isEmpty())
            libre = std::min(libre, Critere_->x() + Critere_->width() -
                                        Critere_->fontMetrics().horizontalAdvance(Critere_->text()));
        // A notice longer than the room left of the bar, and right of the axes in the
        // lower-left corner, wraps, rising from the foot.
        const BoiteDessin b = Pict_->Vue().BoiteAxes();
        const int axes = b.x1 > b.x0 && b.y1 > Pict_->height() - 60 ? int(std::ceil(b.x1)) + 4 : 0;
        const int large = std::min(largeurAmplification_, libre - 10 - axes);
        if (large >= 150 || large >= largeurAmplification_) {
            const int haut = std::max(18, Amplification_->heightForWidth(large));
            Amplification_->resize(std::max(1, large), haut);
            Amplification_->move(std::max(0, libre - large - 10), Pict_->height() - haut - 4);
        } else {
            // No room there in a small window: the upper-left corner, clear of the
            // scale's top.
            int haut = libre;
            if (TFContMax_ && !TFContMax_->isHidden())
                haut = std::min(haut, TFContMax_->geometry().right() + 1 - TFContMax_->fontMetrics().horizontalAdvance(TFContMax_->text()));
            const int l = std::max(40, std::min(largeurAmplification_, haut - 14));
            Amplification_->resize(l, std::max(18, Amplification_->heightForWidth(l)));
            Amplification_->move(4, 4);
        }
    }
    Couvertures();
}

void FenetreDessin::MontreSigne()
{
    if (!TFContMin_ || !TFContZero_) return;
    const bool signe = myElemFin && DessinModele::EchelleSignee(*myElemFin) && EchCouleurs_ && !EchCouleurs_->isHidden();
    TFContMin_->setVisible(signe);
    TFContZero_->setVisible(signe);
}

void FenetreDessin::Couvertures()
{
    if (!Pict_) return;
    std::vector<BoiteDessin> c;
    auto boite = [&c](const QRect& r) {
        if (r.isValid()) c.push_back({double(r.left()), double(r.top()), double(r.right() + 1), double(r.bottom() + 1)});
    };
    if (EchCouleurs_ && !EchCouleurs_->isHidden()) boite(EchCouleurs_->geometry());
    // A label covers its text, not its whole box: the drawing shows through the rest.
    for (QLabel* l : {TFContMax_, Unite1_, STcarre_, Critere_, Amplification_, TFContMin_, TFContZero_}) {
        if (!l || l->isHidden() || l->text().isEmpty()) continue;
        const int w = std::min(l->width(), l->fontMetrics().horizontalAdvance(l->text()) + 4);
        const QRect r = l->geometry();
        boite(l->alignment() & Qt::AlignRight ? QRect(r.right() + 1 - w, r.top(), w, r.height())
                                              : QRect(r.left(), r.top(), w, r.height()));
    }
    std::vector<BoiteDessin>& v = Pict_->Vue().Couverts;
    auto meme = [](const BoiteDessin& a, const BoiteDessin& b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    };
    if (v.size() == c.size() && std::equal(v.begin(), v.end(), c.begin(), meme)) return;
    v.swap(c);
    Pict_->update();
}

int FenetreDessin::HauteurBarre(int hauteur, int haut, int bas, int hauteurCanevas)
{
    return std::max(1, std::min(hauteur, hauteurCanevas - haut - bas));
}

// ---- binding --------------------------------------------------------------------

void FenetreDessin::Lie(const std::shared_ptr<ElemFin>& modele, int64_t genre)
{
    myElemFin = modele;
    genre_ = genre;
    Range();
    Pict_->iGraphique(modele, genre);
    // The drawing's stress unit is its own document's, whatever window is in front.
    const Module1::Unites u = modele ? modele->Unites() : Module1::UnitesDefaut();
    Unite1_->setText(Q(u.force + "/" + u.longueur));
    Critere_->setText(modele ? Q(DessinModele::TitreEchelle(*modele)) : QString());
    MontreSigne();
    Range();
    if (!modele) return;
    Montre(ButNumNoeud(), modele->PrefAffNumNoeud == 1);
    Montre(ButNumElt(), modele->PrefAffNumElem == 1);
    Montre(ButForce(), modele->PrefAffFext == 1);
    Montre(ButReact(), modele->PrefAffReac == 1);
    Montre(ButContrainte(), modele->PrefAffContrainte == 1);
    MajEchelle();
}

void FenetreDessin::Montre(QPushButton* b, bool enfonce)
{
    const QSignalBlocker silence(b);
    b->setChecked(enfonce);
}

void FenetreDessin::MajEchelle()
{
    if (!myElemFin || !TFContMax_) return;
    const QString t = Q(Module1::FormatNombre(myElemFin->contrainte4));
    if (TFContMax_->text() != t) TFContMax_->setText(t);
    if (TFContMin_) {
        const QString b = Q(Module1::FormatNombre(-myElemFin->contrainte4));
        if (TFContMin_->text() != b) {
            TFContMin_->setText(b);
            // A longer bottom value moves the fit's edge.
            if (!TFContMin_->isHidden()) {
                Range();
                if (Pict_) {
                    Pict_->AjusteGardantLaVue();
                    Pict_->update();
                }
            }
        }
    }
    if (Amplification_) {
        QString a = Q(Module1::FpAmplification() + Module1::TexteReelAffiche(myElemFin->ampli));
        // A deformed shape too small to see says so, and where its factor is set.
        if (Pict_ && Pict_->Vue().ResultatsValides() && Pict_->Vue().DeplacementDessine() < DessinModele::DeplacementVisible)
            a = Q(Module1::DeformeeInvisible()).arg(a, Q(ItemsMenus::Msaisie() + " > " + ItemsMenus::Mpreferences()));
        if (Amplification_->text() != a) {
            Amplification_->setText(a);
            // As wide as its longest line, where there is room.
            int l = 0;
            for (const QString& t : a.split(QLatin1Char('\n')))
                l = std::max(l, Amplification_->fontMetrics().horizontalAdvance(t) + 8);
            largeurAmplification_ = std::max(240, l);
        }
    }
    // The notice keeps clear of the axes, which the last fit placed.
    Range();
    Couvertures();
}

void FenetreDessin::ModeleModifie(const ElemFin* modele)
{
    if (!modele) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FenetreDessin*>(w))
            if (f->myElemFin.get() == modele && f->Pict_) {
                f->MontreVue();
                f->Pict_->update();
            }
}

void FenetreDessin::MontreVue()
{
    const bool resultats = genre_ == 2 && Pict_ && Pict_->Vue().ResultatsValides();
    TitresDocuments::Titre(this, Q(resultats ? Module1::Titre02() : Module1::Titre01()), myElemFin.get());
    // The units may have changed since the window opened.
    if (myElemFin && Unite1_) Unite1_->setText(Q(myElemFin->UniteForce + "/" + myElemFin->UniteLongueur));
    for (QWidget* c : {static_cast<QWidget*>(EchCouleurs_), static_cast<QWidget*>(TFContMax_),
                       static_cast<QWidget*>(Unite1_), static_cast<QWidget*>(STcarre_),
                       static_cast<QWidget*>(ButContrainte()), static_cast<QWidget*>(Amplification_)})
        if (c) c->setVisible(resultats);
    MontreSigne();
    MajEchelle();
    // New results, or another amplification: the deformed shape is fitted again.
    if (Pict_ && Pict_->Vue().DeformeeChangee()) {
        Pict_->initGraph();
        Pict_->update();
    }
}

// ---- commands -------------------------------------------------------------------

void FenetreDessin::ButLoupe_Pressed()
{
    Pict_->Vue().Zoom(1.1);
    Pict_->update();
}

void FenetreDessin::ButLoupe1_Pressed()
{
    Pict_->Vue().Zoom(0.9);
    Pict_->update();
}

void FenetreDessin::ButFlecheH_Pressed()
{
    Pict_->Vue().Deplace(0, -20);
    Pict_->update();
}

void FenetreDessin::ButFlecheB_Pressed()
{
    Pict_->Vue().Deplace(0, 20);
    Pict_->update();
}

void FenetreDessin::ButFlecheG_Pressed()
{
    Pict_->Vue().Deplace(-20, 0);
    Pict_->update();
}

void FenetreDessin::ButFlecheD_Pressed()
{
    Pict_->Vue().Deplace(20, 0);
    Pict_->update();
}

void FenetreDessin::Bascule(int64_t ElemFin::*drapeau, QPushButton* b)
{
    ElemFin* m = Pict_->Vue().cElFin.get();
    if (!m) {
        Montre(b, false);
        return;
    }
    int64_t& f = m->*drapeau;
    f = f == 1 ? 0 : 1;
    Montre(b, f == 1);
    Pict_->update();
}

void FenetreDessin::ButNumNoeud_Pressed() { Bascule(&ElemFin::PrefAffNumNoeud, ButNumNoeud()); }
void FenetreDessin::ButNumElt_Pressed() { Bascule(&ElemFin::PrefAffNumElem, ButNumElt()); }
void FenetreDessin::ButReact_Pressed() { Bascule(&ElemFin::PrefAffReac, ButReact()); }
void FenetreDessin::ButForce_Pressed() { Bascule(&ElemFin::PrefAffFext, ButForce()); }
void FenetreDessin::ButContrainte_Pressed() { Bascule(&ElemFin::PrefAffContrainte, ButContrainte()); }

bool FenetreDessin::Pict_MouseWheel(int64_t cransX, int64_t cransY, bool alt)
{
    Pict_->Vue().Molette(cransX, cransY, alt);
    Pict_->update();
    return false;
}

bool FenetreDessin::TFContMax_MouseDown()
{
    if (!myElemFin) return false;
    CodeCouleurs* d = CodeCouleursInstance();
    d->init(myElemFin);
    CentreSurFenetre(d, this);
    d->show();
    d->raise();
    TFContMax_->setText(Q(Module1::TexteReelAffiche(myElemFin->contrainte4)));
    TFContMax_->update();
    return false;
}

bool FenetreDessin::_FileClose_Action()
{
    close();
    return false;
}

// ---- events ---------------------------------------------------------------------

bool FenetreDessin::eventFilter(QObject* o, QEvent* e)
{
    if (o == Pict_ && e->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(e);
        // 120 units a notch; finer wheels add up to whole notches.
        resteX_ += w->angleDelta().x();
        resteY_ += w->angleDelta().y();
        const int nx = resteX_ / 120, ny = resteY_ / 120;
        resteX_ -= nx * 120;
        resteY_ -= ny * 120;
        const bool alt = (w->modifiers() & Qt::AltModifier) || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
        if (nx != 0 || ny != 0) Pict_MouseWheel(nx, ny, alt);
        w->accept();
        return true;
    }
    if (o == Pict_ && e->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        Pict_->setFocus(Qt::MouseFocusReason);
        return Pict_MouseDown(p.x(), p.y());
    }
    if (o == Pict_ && e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->buttons() != Qt::NoButton) Pict_MouseDrag(m->position().toPoint().x(), m->position().toPoint().y());
        return false;
    }
    if (o == TFContMax_ && e->type() == QEvent::MouseButtonPress) {
        TFContMax_MouseDown();
        return true;
    }
    if (o == EchCouleurs_ && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)) {
        // The opener shows the bar for results and hides it for data: the fit and the
        // bar's caption follow.
        if (Critere_) Critere_->setVisible(e->type() == QEvent::ShowToParent);
        MontreSigne();
        Range();
        if (Pict_) {
            Pict_->initGraph();
            Pict_->update();
        }
    }
    return QWidget::eventFilter(o, e);
}

void FenetreDessin::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Range();
    // Fitted to the new size, with the user's zoom, pan and turns kept; a canvas
    // without its model yet fits nothing.
    if (Pict_) {
        Pict_->AjusteGardantLaVue();
        Pict_->update();
    }
}

void FenetreDessin::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (Pict_) Pict_->setFocus(Qt::OtherFocusReason);
    MajEchelle();
}

void FenetreDessin::EnregistreGeometrie()
{
    // The normal place and size, not those of a maximised or minimised window; the
    // left and top are the frame's, as the window is placed again.
    QRect n = normalGeometry();
    if (!n.isValid()) n = geometry();
    const QPoint decor = geometry().topLeft() - frameGeometry().topLeft();
    Module1::PrefGraphLargeur = n.width();
    Module1::PrefGraphHauteur = n.height();
    Module1::PrefGraphLeft = n.x() - decor.x();
    Module1::PrefGraphTop = n.y() - decor.y();
}

void FenetreDessin::closeEvent(QCloseEvent* e)
{
    // Never refuses to close.
    EnregistreGeometrie();
    e->accept();
}
