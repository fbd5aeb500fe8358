#pragma once
// Where windows open. A new window of a kind opens one step down and right of the
// places its kind's open windows hold, starting from the place kept for the kind or
// beside the document window it belongs to, and always inside the screen's available
// area; a dialog opens centred on its window.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class ElemFin;
class QWidget;

// The cascade's step, in pixels, both ways.
constexpr int kPasCascade = 24;

// The first place from `voulu` on, by steps of `pas` down and to the right, that no
// place of `prises` holds (within half a step), for a frame of `taille` inside `zone`.
// A step that would leave the zone below goes back to its top, one past its right side
// back to its left; a frame larger than the zone starts at its top left. When every
// place tried is held, the first one.
QPoint PlaceEnCascade(QPoint voulu, QSize taille, const std::vector<QPoint>& prises, const QRect& zone,
                      int pas = kPasCascade);

// Moves `fenetre` (not shown yet) to its cascade place from `voulu`, among the shown
// windows for which `memeGenre` holds, on the screen of `voulu`.
void OuvreEnCascade(QWidget* fenetre, QPoint voulu, const std::function<bool(const QWidget*)>& memeGenre);

// The place for a frame of `taille` beside a document window whose frame is `document`
// and whose menu bar ends at `basMenu` (screen y): to its right where the zone has
// room, else to its left, below it or above it; else over the document a step in from
// its left side and a step below its menu bar, which stays in view. Inside the zone
// always.
QPoint PlacePres(const QRect& document, int basMenu, QSize taille, const QRect& zone, int pas = kPasCascade);

// Moves `fenetre` (not shown yet) to its cascade place beside `document` (as PlacePres
// puts it), among the shown windows for which `memeGenre` holds. Without a document,
// a step down and right of the window in front, or the screen's top left.
void OuvrePresDe(QWidget* fenetre, const QWidget* document, const std::function<bool(const QWidget*)>& memeGenre);

// The document window that holds `modele`, or null; set by the document windows.
extern std::function<const QWidget*(const ElemFin*)> DocumentDuModele;

// Moves `dialogue` so that its frame is centred on the frame of `fenetre`, inside the
// available area of that window's screen; a modal one is also given to that window, so
// that a window manager centres it there too. Nothing without a window.
void CentreSurFenetre(QWidget* dialogue, const QWidget* fenetre);
