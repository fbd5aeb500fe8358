#include "ui/main/Fenetre1.h"

#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/grid/CTableau.h"
#include "ui/grid/CTitreCol.h"
#include "ui/grid/CTitreRangees.h"
#include "ui/main/FenetresLiees.h"
#include "ui/shell/Canevas.h"
#include "ui/shell/Commande.h"
#include "ui/shell/Menu.h"
#include "ui/shell/Placement.h"
#include "ui/shell/TitresDocuments.h"

#include <QCheckBox>
#include <QLabel>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace {

// The open document windows, in the order they were made. Never freed: a window may
// go after the program's statics.
std::vector<Fenetre1*>& Documents()
{
    static auto* documents = new std::vector<Fenetre1*>;
    return *documents;
}

// What the windows on a model and every command's end ask of the document windows.
void LieDocuments()
{
    static bool lie = false;
    if (lie) return;
    lie = true;
    TitresDocuments::NomDe = [](const ElemFin* m) -> QString {
        for (const Fenetre1* f : Documents())
            if (f->itsContents.get() == m) return f->NomDocument();
        return QString();
    };
    DocumentDuModele = [](const ElemFin* m) -> const QWidget* {
        for (const Fenetre1* f : Documents())
            if (m && f->itsContents.get() == m) return f;
        return nullptr;
    };
    ApresChaqueCommande([] {
        for (Fenetre1* f : Documents()) f->SuitModele();
    });
}

}  // namespace

Fenetre1::Fenetre1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fenetre1"));
    setAttribute(Qt::WA_DeleteOnClose);
    LieDocuments();
    Documents().push_back(this);
    Layout();
    CreateControls();
    AddMenuHandlers(this);
    Event_Opening();
    show();
}

Fenetre1::~Fenetre1()
{
    // No menu handler may reach the window once its controls start to go.
    if (menu_) menu_->RetireFenetre(this);
    Documents().erase(std::remove(Documents().begin(), Documents().end(), this), Documents().end());
    myFile.clear();
    itsContents.reset();
}

void Fenetre1::Layout()
{
    // The one menu bar first, then the other attributes.
    menu_ = MenuBarInstance();
    setMenuBar(menu_->NouvelleBarre(this));

    contenu_ = new QWidget(this);
    contenu_->setMinimumSize(kLargeurMin, kHauteurMin);
    contenu_->setMaximumSize(32000, 32000);
    contenu_->installEventFilter(this);
    setCentralWidget(contenu_);

    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                   Qt::WindowFullscreenButtonHint);
    nomDocument_ = QStringLiteral("Sans titre");
    setWindowTitle(nomDocument_);
    SetTailleContenu(kLargeur, kHauteur);
}

void Fenetre1::NommeDocument(const QString& nom)
{
    nomDocument_ = nom;
    // "[*]" is the mark's place; one typed in the name stays as it is.
    QString titre = nom;
    titre.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(titre + QLatin1String("[*]"));
    SuitModele();
    if (itsContents) TitresDocuments::Renomme(itsContents.get());
}

void Fenetre1::AfficheUniteMaille(const std::string& unite)
{
    UniteMaille_->setText(QString::fromStdString(unite));
}

QSize Fenetre1::TailleContenu() const
{
    return contenu_->size();
}

void Fenetre1::SetTailleContenu(int largeur, int hauteur)
{
    // The menu bar lies inside the window on most platforms: add its height.
    const int barre = menuBar() && !menuBar()->isNativeMenuBar() ? menuBar()->heightForWidth(largeur) : 0;
    resize(largeur, hauteur + qMax(0, barre));
}

QString Fenetre1::TexteTouche(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Delete: return QString(QChar(127));
    default: break;
    }
    const QString t = e.text();
    return t.isEmpty() ? QString() : t.left(1);
}

void Fenetre1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Event_Resized();
}

void Fenetre1::keyPressEvent(QKeyEvent* e)
{
    if (!ProtegeCommande([&] { ToucheFenetre(e); })) e->accept();
}

void Fenetre1::ToucheFenetre(QKeyEvent* e)
{
    // Keys the focused control did not take. A letter with Alt, Control or Meta is a
    // command (a menu, a shortcut), never an entry for the cell.
    const QString touche = TexteTouche(*e);
    const bool commande = e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    if (commande && !touche.isEmpty() && touche.at(0).unicode() >= 32 && touche.at(0).unicode() != 127) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    // A field for reading only keeps what is typed in it from the table.
    if (const auto* champ = qobject_cast<const QLineEdit*>(focusWidget()); champ && champ->isReadOnly()) {
        e->accept();
        return;
    }
    if (!touche.isEmpty() && Event_KeyDown(touche))
        e->accept();
    else
        QMainWindow::keyPressEvent(e);
}

void Fenetre1::closeEvent(QCloseEvent* e)
{
    // Memory refused while closing (saving first): the window stays.
    if (!ProtegeCommande([&] { FermetureFenetre(e); })) e->ignore();
}

void Fenetre1::FermetureFenetre(QCloseEvent* e)
{
    // Not while a calculation or a mesh runs: it owns a model until it returns.
    if (Occupe()) {
        e->ignore();
        return;
    }
    // While quitting, a document whose question was answered is not asked again.
    const bool quitter = MenuBarInstance()->EnQuitter();
    const bool repondu = quitter && quitterAccorde_;
    quitterAccorde_ = false;
    if (!repondu && Event_CancelClosing(quitter)) {
        e->ignore();
        return;
    }
    Event_Closing();
    e->accept();
    if (itsContents && Liees().ModeleFerme) Liees().ModeleFerme(itsContents.get());
}

bool Fenetre1::eventFilter(QObject* watched, QEvent* e)
{
    // The controls' keys, presses and focus changes run commands too.
    bool pris = false;
    if (!ProtegeCommande([&] { pris = FiltreControles(watched, e); })) return true;
    return pris;
}

bool Fenetre1::FiltreControles(QObject* watched, QEvent* e)
{
    if (watched == contenu_) {
        if (e->type() == QEvent::Resize) AppliqueAncrages();
        return false;
    }
    if (watched == EditCell_) {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // A block of cells on the clipboard goes to the table, not into the editor:
            // the key is kept from the line's own paste and from the menu shortcut.
            if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && CollerEnBloc()) {
                e->accept();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && CollerEnBloc()) {
                if (!Occupe()) _EditPaste_Action();
                return true;
            }
            // The editor holds one cell, already selected when loaded: Select All is
            // the table's, as on the grid.
            if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::SelectAll)) {
                Tableau_->SelectionneTout();
                return true;
            }
            if (EditCell_Navigation(*static_cast<QKeyEvent*>(e))) return true;
            const QString touche = TexteTouche(*static_cast<QKeyEvent*>(e));
            return !touche.isEmpty() && EditCell_KeyDown(EditCell_, touche);
        }
        case QEvent::FocusIn: EditCell_FocusReceived(EditCell_); break;
        case QEvent::FocusOut: EditCell_FocusLost(EditCell_); break;
        default: break;
        }
        return false;
    }
    if (watched == Tableau_) {
        switch (e->type()) {
        case QEvent::KeyPress: {
            // Tab and Shift+Tab move the current cell through the window's key handler;
            // Qt would otherwise spend them on moving the focus out of the grid.
            const auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                Event_KeyDown(TexteTouche(*k));
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            const QString touche = TexteTouche(*static_cast<QKeyEvent*>(e));
            if (!touche.isEmpty()) Tableau_KeyUp(Tableau_, touche);
            break;
        }
        case QEvent::FocusIn: Tableau_FocusReceived(Tableau_); break;
        case QEvent::Wheel: {
            // In wheel steps; a positive vertical amount scrolls down, a positive
            // horizontal one to the right.
            auto* w = static_cast<QWheelEvent*>(e);
            const auto pas = [](int angle) -> int64_t {
                if (angle == 0) return 0;
                const int n = angle / 120;
                return -(n != 0 ? n : (angle > 0 ? 1 : -1));
            };
            const QPoint p = w->position().toPoint();
            if (Tableau_MouseWheel(Tableau_, p.x(), p.y(), pas(w->angleDelta().x()), pas(w->angleDelta().y()))) {
                w->accept();
                return true;
            }
            break;
        }
        default: break;
        }
        return false;
    }
    if (watched == CBpoids_ && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        return CBpoids_MouseDown(CBpoids_, p.x(), p.y());
    }
    if (watched == FdPasMaille_ && e->type() == QEvent::FocusOut) {
        // A menu or another window only borrows the keyboard: the field is not left, and
        // the mesh command reads it anyway.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) FdPasMaille_FocusLost(FdPasMaille_);
    }
    return QMainWindow::eventFilter(watched, e);
}
