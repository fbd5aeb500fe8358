#pragma once
// The canvas of every model drawing: it holds a drawing (the view state and what is
// drawn, kept free of the toolkit) and, at each paint, has it bring its list of
// strokes up to date for the canvas's present size and font (made anew only when
// something it shows changed), then paints that list into a picture it keeps, so
// that a repaint of an unchanged drawing is a copy. Keys pan and zoom (each held
// arrow 20 pixels, "+" and "-"); the window that holds the canvas handles its wheel and
// mouse. The plane canvas cGraphique2D and the space canvas derive from it.
#include "ui/drawing/DessinModele.h"
#include "ui/drawing/ListeDessin.h"

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <set>

class ElemFin;

class cGraphique : public QWidget {
    Q_OBJECT
public:
    // Takes the drawing that this canvas shows.
    cGraphique(std::unique_ptr<DessinModele> dessin, QWidget* parent = nullptr);
    ~cGraphique() override;

    DessinModele& Vue() { return *dessin_; }
    const DessinModele& Vue() const { return *dessin_; }

    // Binds the model and the display kind (1 data, 2 results) and fits the view to
    // the canvas as it is now; no repaint.
    virtual void iGraphique(const std::shared_ptr<ElemFin>& modele, int64_t genre);
    // Fits the view anew to the canvas's present size.
    void initGraph();
    // The same after a resize, keeping the zoom, pan and turns the user made.
    void AjusteGardantLaVue();
    // Turns the view (space canvases); a plane canvas does not turn.
    virtual void TourneVue(double dRotX, double dRotY);

    // A key typed on the canvas: every arrow held at this moment pans, "+" and "-"
    // zoom; a repaint follows. Always taken.
    bool Event_KeyDown(const QString& touche);

    // The strokes of the last paint.
    const ListeDessin& DernierDessin() const { return liste_; }

signals:
    // After each paint, for what depends on the values the paint computed (the top of
    // an automatic colour scale); connect it queued.
    void Peint();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Taille();
    std::unique_ptr<DessinModele> dessin_;
    ListeDessin liste_;
    // The list painted, and the Marque of the list it was painted from.
    QPixmap image_;
    uint64_t imageDe_ = 0;
    std::set<int> fleches_;  // arrow keys held down
};
