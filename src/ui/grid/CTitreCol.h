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

    // Column 1 first; the scroll offset stays. Repaints.
    void SetLargeurs(const std::vector<int64_t>& largeurs);

    const TitreColLogique& Logique() const { return logique_; }

signals:
    // The user drags the right border of column `colonne` to make it `largeur` wide.
    void LargeurGlissee(qint64 colonne, qint64 largeur);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    TitreColLogique logique_;
    // The column being sized, where the press was and its width then.
    int64_t colonneTiree_ = 0, departX_ = 0, largeurDepart_ = 0;
};
