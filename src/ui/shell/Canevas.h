#pragma once
// A plain drawing area that shows a fixed backdrop picture; it takes no focus and
// handles no input.
#include <QPixmap>
#include <QWidget>

class Canevas : public QWidget {
    Q_OBJECT
public:
    explicit Canevas(QWidget* parent = nullptr);

    const QPixmap& Backdrop() const { return backdrop_; }
    void SetBackdrop(const QPixmap& image);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap backdrop_;
};
