/*
 * Builds and runs a window that shows the results of one element of a model. The Pose functions
 * create the controls from rectangles given in window coordinates, the Lie functions connect
 * buttons and slider to handlers, and Ecrit fills the fields. pElemFin ties the window to its
 * model: ModeleModifie uses it to find the windows to refresh, and changeEvent refreshes again on
 * activation, both through Remplit. Menu handlers registered by AddMenuHandlers hold the window's
 * pointer until the destructor withdraws them.
 */
#include "ui/details/FenetreDetail.h"

#include "common/Module1.h"
#include "core/ElemFin.h"
#include "ui/PoliceSysteme.h"
#include "ui/details/Courbe.h"
#include "ui/shell/Commande.h"
#include "ui/shell/Menu.h"
#include "ui/shell/Placement.h"
#include "ui/shell/TitresDocuments.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Field backgrounds, chosen by PoseChamp's rotation flag: rose for a rotation, green otherwise.
const QColor kVert(130, 255, 127);
const QColor kRose(255, 191, 191);

// r, given in the window's content area, in the coordinates of `parent`.
QRect DansParent(QWidget* fenetre, QWidget* parent, const QRect& r)
{
    // mapTo needs `fenetre` to be an ancestor of `parent`, and `parent` to have its final position
    // already. For a group box at (20, 300), a rectangle at (30, 320) in the window becomes (10,
    // 20) in the box.
    if (!parent || parent == fenetre) return r;
    return r.translated(-parent->mapTo(fenetre, QPoint(0, 0)));
}

}  // namespace

FenetreDetail::FenetreDetail(int largeur, int hauteur) : QWidget(nullptr, Qt::Window)
{
    // Closing destroys the object, so it must be created with new, and a plain pointer kept
    // elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default title bar buttons; the hints listed give back close
    // and minimize but no maximize, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(largeur, hauteur);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Sans titre"));
}

// Runs after a derived class's destructor and before QWidget's, which deletes the child controls.
FenetreDetail::~FenetreDetail()
{
    // No menu command may reach the window once its controls start to go.
    if (Menu* m = MenuBarInstance()) m->RetireFenetre(this);
}

void FenetreDetail::Apparait()
{
    // The element's title, and the document it belongs to.
    TitresDocuments::NommeDocument(this, pElemFin.get());
    // Beside the document window it belongs to, wherever the window in front is.
    if (!isVisible()) {
        // Only a hidden window is placed; one already on screen stays where the user moved it and
        // just comes to the front. DocumentDuModele may be unset, which leaves a null document.
        const QWidget* document = DocumentDuModele ? DocumentDuModele(pElemFin.get()) : nullptr;
        OuvrePresDe(this, document, [](const QWidget* w) { return qobject_cast<const FenetreDetail*>(w) != nullptr; });
    }
    show();
    raise();
    activateWindow();
}

// ---- controls ----------------------------------------------------------------------

QLabel* FenetreDetail::PoseCanevas(const char* nom, const QRect& r, const std::shared_ptr<const QPixmap>& fond,
                                   const std::string& bulle)
{
    auto* c = new QLabel(this);
    c->setObjectName(QString::fromLatin1(nom));
    // QPixmap shares its data implicitly, so the label keeps the image even if the caller lets go
    // of `fond`.
    if (fond) c->setPixmap(*fond);
    c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c->setToolTip(Q(bulle));
    c->setFocusPolicy(Qt::NoFocus);
    c->setTextInteractionFlags(Qt::NoTextInteraction);
    c->setGeometry(r);
    return c;
}

QLineEdit* FenetreDetail::PoseChamp(QWidget* parent, const char* nom, const QRect& r, bool rotation)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(nom));
    QPalette pal = f->palette();
    pal.setColor(QPalette::Base, rotation ? kRose : kVert);
    pal.setColor(QPalette::Text, Qt::black);
    f->setPalette(pal);
    f->setFont(PoliceSysteme(12));
    // Blocks typing only: Ecrit can still set the text and the user can still select and copy it.
    f->setReadOnly(true);
    f->setFrame(true);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setAttribute(Qt::WA_MacShowFocusRect, false);
    f->setGeometry(DansParent(this, parent, r));
    return f;
}

QWidget* FenetreDetail::PoseLigne(const char* nom, const QRect& r)
{
    auto* l = new QFrame(this);
    l->setObjectName(QString::fromLatin1(nom));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    l->setFocusPolicy(Qt::NoFocus);
    l->setGeometry(r);
    return l;
}

// Must be placed before its buttons, since PoseBouton converts their rectangles from the box's
// position.
QGroupBox* FenetreDetail::PosePlacard(const char* nom, const QRect& r)
{
    auto* g = new QGroupBox(this);
    g->setObjectName(QString::fromLatin1(nom));
    g->setFont(PoliceSysteme(0));
    g->setGeometry(r);
    return g;
}

QRadioButton* FenetreDetail::PoseBouton(QGroupBox* placard, const char* nom, const QRect& r,
                                        const std::string& texte, const std::string& bulle, bool choisi)
{
    // Radio buttons with the same parent exclude one another, so the group box defines the set in
    // which a single button is checked.
    auto* b = new QRadioButton(Q(texte), placard);
    b->setObjectName(QString::fromLatin1(nom));
    b->setToolTip(Q(bulle));
    b->setFont(PoliceSysteme(12));
    b->setGeometry(DansParent(this, placard, r));
    // Done before LieBouton can connect the button, so the initial choice does not run its
    // handler.
    b->setChecked(choisi);
    return b;
}

Courbe* FenetreDetail::PoseCourbe(const QRect& r, const std::string& bulle)
{
    auto* c = new Courbe(this);
    c->setObjectName(QStringLiteral("CourbeElem"));
    c->setToolTip(Q(bulle));
    c->setGeometry(r);
    return c;
}

QSlider* FenetreDetail::PoseCurseur(const QRect& r, const std::string& bulle)
{
    auto* s = new QSlider(Qt::Horizontal, this);
    s->setObjectName(QStringLiteral("Curseur"));
    s->setToolTip(Q(bulle));
    // The same 0 to 100 percent as the curve's cursor; a page step of 20 moves it by two of the
    // ten intervals between stations.
    s->setRange(0, 100);
    s->setValue(0);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTickPosition(QSlider::NoTicks);
    // While the handle is dragged, valueChanged waits for its release, so the handler does not run
    // at each intermediate position.
    s->setTracking(false);
    s->setGeometry(r);
    return s;
}

void FenetreDetail::LieBouton(QRadioButton* b, std::function<void(QRadioButton*)> handler)
{
    connect(b, &QRadioButton::toggled, this, [b, handler](bool choisi) {
        // A change of choice emits toggled twice, once for the button being unchecked and once for
        // the one being checked; the test runs a single handler, that of the new choice.
        if (choisi) ProtegeCommande([&] { handler(b); });
    });
}

void FenetreDetail::LieCurseur(QSlider* s, std::function<void(QSlider*)> handler)
{
    // The handler gets the slider and reads the value from it. A setValue from code triggers it
    // too, but only if the value changes.
    connect(s, &QSlider::valueChanged, this, [s, handler](int) { ProtegeCommande([&] { handler(s); }); });
}

void FenetreDetail::Ecrit(const std::vector<QLineEdit*>& champs, const std::vector<double>& valeurs)
{
    // Fields and values pair up by index, and fields without a value are blanked: 12 fields with 6
    // values clear the last 6, and an empty vector clears them all, so no stale result stays on
    // screen. Surplus values are ignored.
    for (size_t i = 0; i < champs.size(); ++i)
        champs[i]->setText(i < valeurs.size() ? Q(Module1::FormatNombre(valeurs[i])) : QString());
}

// ---- menu, refresh -----------------------------------------------------------------

void FenetreDetail::AddMenuHandlers()
{
    Menu* m = MenuBarInstance();
    if (!m) return;
    // The lambdas capture `this`, hence the withdrawal in the destructor.
    m->AddMenuHandler(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    m->SetMenuBarSelected(this, [this] { Event_MenuBarSelected(); });
    // The window has no menu bar of its own: holding the item makes its shortcut
    // (Ctrl+W) work while the window is in front.
    if (QAction* a = m->Item(QStringLiteral("FileClose"))) addAction(a);
}

void FenetreDetail::Event_MenuBarSelected()
{
    if (Menu* m = MenuBarInstance())
        if (QAction* a = m->Item(QStringLiteral("FileClose"))) a->setEnabled(true);
}

bool FenetreDetail::_FileClose_Action()
{
    // With WA_DeleteOnClose, Qt defers the deletion to the event loop, so the window still exists
    // when this returns to the menu.
    close();
    return true;
}

void FenetreDetail::ModeleModifie(const ElemFin* modele)
{
    // Without this test a null argument would match the windows that have no model and refill
    // them.
    if (!modele) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FenetreDetail*>(w))
            if (f->pElemFin.get() == modele) f->Remplit();
}

void FenetreDetail::changeEvent(QEvent* e)
{
    // Coming to the front, the window checks its results again, whatever told it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && pElemFin) Remplit();
    QWidget::changeEvent(e);
}
