#pragma once
// Strip of column titles above the grid; it only paints, on the grid's columns.
#include "ui/grid/TitreColLogique.h"

#include <QWidget>

class CTitreCol : public QWidget {
    Q_OBJECT
public:
    explicit CTitreCol(QWidget* parent = nullptr);

    // n columns; entries 1..n of `largeurs` and `noms` (a table's largCol and
    // TitreCol, entry 0 unused). Xpos back to 0; no repaint.
    void ITitreCol(int64_t n, const std::vector<int64_t>& largeurs, const std::vector<std::string>& noms)
    {
        logique_.ITitreCol(n, largeurs, noms);
    }

    int64_t NbColonnes() const { return logique_.NbColonnes(); }
    const std::vector<int64_t>& LargColonnes() const { return logique_.LargColonnes(); }
    const std::vector<std::string>& NomColonnes() const { return logique_.NomColonnes(); }
    int64_t Xpos() const { return logique_.Xpos(); }
    void SetXpos(int64_t x);

    const TitreColLogique& Logique() const { return logique_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TitreColLogique logique_;
};
