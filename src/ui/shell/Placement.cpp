#include "ui/shell/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

// The frame that a window not shown yet will have: its size and the decorations the
// window manager gives the shown ones (none without a window manager).
QSize TailleCadre(const QWidget* fenetre)
{
    QSize bord(0, 0);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != fenetre && w->isVisible() && w->isWindow()) {
            bord = w->frameGeometry().size() - w->size();
            break;
        }
    return fenetre->isVisible() ? fenetre->frameGeometry().size() : fenetre->size() + bord;
}

QRect ZoneDisponible(QPoint p, const QWidget* fenetre)
{
    const QScreen* ecran = QGuiApplication::screenAt(p);
    if (!ecran && fenetre) ecran = fenetre->screen();
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect();
}

// The top left that keeps a frame of `taille` inside `zone` where it can.
QPoint DansZone(QPoint p, QSize taille, const QRect& zone)
{
    if (zone.isEmpty()) return p;
    const int x = std::max(zone.left(), std::min(p.x(), zone.right() + 1 - taille.width()));
    const int y = std::max(zone.top(), std::min(p.y(), zone.bottom() + 1 - taille.height()));
    return {x, y};
}

// Where the menu bar of `fenetre` ends on the screen: the top of its client area
// when it has none in view.
int BasMenu(const QWidget* fenetre)
{
    int bas = fenetre->geometry().top();
    for (const QMenuBar* m : fenetre->findChildren<QMenuBar*>())
        if (m->isVisible() && m->window() == fenetre) bas = std::max(bas, m->mapToGlobal(QPoint(0, m->height())).y());
    return bas;
}

}  // namespace

std::function<const QWidget*(const ElemFin*)> DocumentDuModele;

QPoint PlacePres(const QRect& document, int basMenu, QSize taille, const QRect& zone, int pas)
{
    const bool borne = !zone.isEmpty();
    // Beside it: right, left, below, above; the side along it kept inside the zone.
    if (!borne || document.right() + 1 + taille.width() <= zone.right() + 1)
        return DansZone({document.right() + 1, document.top()}, taille, zone);
    if (document.left() - taille.width() >= zone.left())
        return DansZone({document.left() - taille.width(), document.top()}, taille, zone);
    if (document.bottom() + 1 + taille.height() <= zone.bottom() + 1)
        return DansZone({document.left(), document.bottom() + 1}, taille, zone);
    if (document.top() - taille.height() >= zone.top())
        return DansZone({document.left(), document.top() - taille.height()}, taille, zone);
    return DansZone({document.left() + pas, std::max(document.top(), basMenu) + pas}, taille, zone);
}

void OuvrePresDe(QWidget* fenetre, const QWidget* document, const std::function<bool(const QWidget*)>& memeGenre)
{
    if (!fenetre) return;
    if (!document || !document->isVisible()) {
        const QWidget* devant = QApplication::activeWindow();
        OuvreEnCascade(fenetre, devant ? devant->pos() + QPoint(kPasCascade, kPasCascade) : QPoint(0, 0), memeGenre);
        return;
    }
    const QWidget* d = document->window();
    const QRect cadre = d->frameGeometry();
    const QPoint voulu = PlacePres(cadre, BasMenu(d), TailleCadre(fenetre), ZoneDisponible(cadre.center(), d));
    OuvreEnCascade(fenetre, voulu, memeGenre);
}

QPoint PlaceEnCascade(QPoint voulu, QSize taille, const std::vector<QPoint>& prises, const QRect& zone, int pas)
{
    const QPoint premiere = DansZone(voulu, taille, zone);
    const auto libre = [&](QPoint p) {
        return std::none_of(prises.begin(), prises.end(), [&](QPoint q) {
            return std::abs(q.x() - p.x()) < pas / 2 + 1 && std::abs(q.y() - p.y()) < pas / 2 + 1;
        });
    };
    QPoint p = premiere;
    // More places than windows anyone opens; past them the first place serves.
    for (int essai = 0; essai < 200; ++essai) {
        if (libre(p)) return p;
        p += QPoint(pas, pas);
        if (!zone.isEmpty()) {
            if (p.y() + taille.height() > zone.bottom() + 1) p.setY(zone.top());
            if (p.x() + taille.width() > zone.right() + 1) p.setX(zone.left());
        }
    }
    return premiere;
}

void OuvreEnCascade(QWidget* fenetre, QPoint voulu, const std::function<bool(const QWidget*)>& memeGenre)
{
    if (!fenetre) return;
    // A window manager may take a place asked for as the frame's or as the client
    // area's: a window holds both.
    std::vector<QPoint> prises;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != fenetre && w->isVisible() && memeGenre(w)) {
            prises.push_back(w->pos());
            prises.push_back(w->geometry().topLeft());
        }
    fenetre->move(PlaceEnCascade(voulu, TailleCadre(fenetre), prises, ZoneDisponible(voulu, fenetre)));
}

void CentreSurFenetre(QWidget* dialogue, const QWidget* fenetre)
{
    if (!dialogue || !fenetre) return;
    const QRect cadre = fenetre->window()->frameGeometry();
    QRect r(QPoint(0, 0), TailleCadre(dialogue));
    r.moveCenter(cadre.center());
    dialogue->move(DansZone(r.topLeft(), r.size(), ZoneDisponible(cadre.center(), fenetre)));
    // A modal dialog without a parent widget is otherwise given to no window of ours: a
    // window manager then centres it on an invisible one at the screen's corner. (A
    // modeless one is not given: its window would count as active with it and take the
    // keyboard back.)
    const bool modal = dialogue->windowModality() != Qt::NonModal ||
                       (qobject_cast<QDialog*>(dialogue) && static_cast<QDialog*>(dialogue)->isModal());
    if (QWindow* haut = fenetre->window()->windowHandle(); haut && modal) {
        dialogue->winId();
        if (QWindow* d = dialogue->windowHandle()) d->setTransientParent(haut);
    }
}
