#pragma once
// Strip of row numbers left of the grid; it only paints, on the grid's rows.
#include "ui/grid/TitreRangeesLogique.h"

#include <QString>
#include <QWidget>

class CTitreRangees : public QWidget {
    Q_OBJECT
public:
    explicit CTitreRangees(QWidget* parent = nullptr);

    // n rows of h pixels; Ypos back to 0; no repaint.
    void ITitreRangees(int64_t n, int64_t h) { logique_.ITitreRangees(n, h); }
    // One row more; no repaint.
    void AddRangee() { logique_.AddRangee(); }
    // n rows fewer; repaint.
    void SupRangee(int64_t n);
    // The label after `s` ("9" gives "10").
    static QString TitreRangeePlus(const QString& s);

    int64_t NbRangees() const { return logique_.NbRangees(); }
    int64_t HautRangees() const { return logique_.HautRangees(); }
    int64_t Ypos() const { return logique_.Ypos(); }
    void SetYpos(int64_t y);

    const TitreRangeesLogique& Logique() const { return logique_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TitreRangeesLogique logique_;
};
