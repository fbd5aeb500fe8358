#include "ui/drawing/cGraphique.h"

#include "common/Ihm.h"
#include "ui/drawing/PeintureDessin.h"
#include "ui/shell/Commande.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// Inside a paint nothing is said to the user: a beep or a box from a table read would
// come back at every repaint. Everything else goes on to the interface in place.
class SansAlerte : public Ihm {
public:
    SansAlerte() : avant_(&ihm()) { SetIhm(this); }
    ~SansAlerte() override { SetIhm(avant_); }
    void Beep() override {}
    void MsgBox(const std::string&) override {}
    void ProgressBegin() override { avant_->ProgressBegin(); }
    void ProgressText(const std::string& t) override { avant_->ProgressText(t); }
    void ProgressShow() override { avant_->ProgressShow(); }
    void ProgressRefresh() override { avant_->ProgressRefresh(); }
    void ProgressHide() override { avant_->ProgressHide(); }
    void DoEvents() override {}
    void WaitCursor(bool a) override { avant_->WaitCursor(a); }
    int64_t Ticks() override { return avant_->Ticks(); }

private:
    Ihm* avant_;
};

}  // namespace

cGraphique::cGraphique(std::unique_ptr<DessinModele> dessin, QWidget* parent)
    : QWidget(parent), dessin_(dessin ? std::move(dessin) : std::make_unique<DessinModele>())
{
    // A white sheet, cleared by the toolkit before each paint.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);
    Taille();
}

cGraphique::~cGraphique() = default;

void cGraphique::Taille()
{
    dessin_->Largeur = width();
    dessin_->Hauteur = height();
}

void cGraphique::iGraphique(const std::shared_ptr<ElemFin>& modele, int64_t genre)
{
    Taille();
    dessin_->iGraphique(modele, genre);
}

void cGraphique::initGraph()
{
    Taille();
    dessin_->initGraph();
}

void cGraphique::AjusteGardantLaVue()
{
    Taille();
    dessin_->AjusteEnGardantLaVue();
}

void cGraphique::TourneVue(double, double) {}

void cGraphique::paintEvent(QPaintEvent*)
{
    // A calculation beside writes the model: the picture kept is shown as it was.
    if (TravailAcote()) {
        QPainter p(this);
        if (image_.isNull()) p.fillRect(rect(), Qt::white);
        else p.drawPixmap(0, 0, image_);
        return;
    }
    Taille();
    liste_.Taille(width(), height());
    liste_.Metrique(MesureTextes(font()));
    {
        SansAlerte silence;
        dessin_->Dessine(liste_);
    }
    // The picture is painted once for each list and kept: an expose, or a label over
    // the canvas that changes, only copies it.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (image_.size() != pixels || imageDe_ != liste_.Marque()) {
        image_ = QPixmap(pixels);
        image_.setDevicePixelRatio(ratio);
        image_.fill(Qt::white);
        QPainter q(&image_);
        q.setFont(font());
        PeintDessin(q, liste_);
        imageDe_ = liste_.Marque();
    }
    QPainter p(this);
    p.drawPixmap(0, 0, image_);
    emit Peint();
}

void cGraphique::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) fleches_.insert(k);
    ProtegeCommande([&] { Event_KeyDown(e->text()); });
    e->accept();
}

bool cGraphique::Event_KeyDown(const QString& touche)
{
    // Every arrow held at this moment acts, whatever key the event reports.
    dessin_->Touche(fleches_.count(Qt::Key_Left) > 0, fleches_.count(Qt::Key_Right) > 0,
                    fleches_.count(Qt::Key_Down) > 0, fleches_.count(Qt::Key_Up) > 0, touche.toStdString());
    update();
    return true;
}

void cGraphique::keyReleaseEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat()) fleches_.erase(e->key());
    e->accept();
}

void cGraphique::focusOutEvent(QFocusEvent* e)
{
    // Keys released elsewhere are never reported here.
    fleches_.clear();
    QWidget::focusOutEvent(e);
}
