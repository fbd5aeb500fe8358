#pragma once
// Where windows open. A new window of a kind opens one step down and right of the
// places its kind's open windows hold, starting from the place kept for the kind, and
// always inside the screen's available area; a dialog opens centred on its window.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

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

// Moves `dialogue` so that its frame is centred on the frame of `fenetre`, inside the
// available area of that window's screen; a modal one is also given to that window, so
// that a window manager centres it there too. Nothing without a window.
void CentreSurFenetre(QWidget* dialogue, const QWidget* fenetre);
