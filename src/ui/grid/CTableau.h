#pragma once
// The data-entry grid: paints one table as cells, selects a cell or a block with
// the mouse and moves the current cell with the arrows. It never edits a cell's
// text itself; it tells its window through its signals, columns first.
#include "ui/grid/TableauLogique.h"

#include <QWidget>
#include <memory>

class cArray;

class CTableau : public QWidget {
    Q_OBJECT
public:
    explicit CTableau(QWidget* parent = nullptr);

    // Binds the grid to the table (shared with the model); scroll, cell and anchor
    // go back to the start. No repaint.
    void ITableau(std::shared_ptr<cArray> t);

    // Row first. Out of the table: a beep and 0 / the text of 0.
    double Get(int64_t rangee, int64_t colonne) const { return logique_.Get(rangee, colonne); }
    QString GetStr(int64_t rangee, int64_t colonne) const;

    void NextColonne() { logique_.NextColonne(); }
    void NextRangee() { logique_.NextRangee(); }
    void PrecColonne() { logique_.PrecColonne(); }
    void PrecRangee() { logique_.PrecRangee(); }
    void EditNextColonne() { logique_.EditNextColonne(); }
    void EditNextRangee() { logique_.EditNextRangee(); }
    void EditPrecColonne() { logique_.EditPrecColonne(); }
    void EditPrecRangee() { logique_.EditPrecRangee(); }

    // Inserts a row of zeros at n (NbRangees + 1 appends); no repaint.
    void AddLigne(int64_t n) { logique_.AddLigne(n); }
    // Deletes the rows r1..r2 (either order), from the bottom up.
    void SupLigne(int64_t r1, int64_t r2) { logique_.SupLigne(r1, r2); }
    void CopieBas() { logique_.CopieBas(); }
    void Effacer() { logique_.Effacer(); }
    // The block on the clipboard: values tab-separated, one line per row.
    void Put2ClipBoard();
    // Makes `rangee` current in the current column and raises ClickCell.
    void EditCellule(int64_t colonne, int64_t rangee) { logique_.EditCellule(colonne, rangee); }
    // Select All (Ctrl+A): the whole table, then ClickCell.
    void SelectionneTout() { logique_.SelectionneTout(); }
    void PageRangees(int64_t n) { logique_.PageRangees(n); }
    void Extremite(bool fin) { logique_.Extremite(fin); }
    // Rows a page moves: those the control shows whole, at least one.
    int64_t RangeesParPage() const;

    // Widens the columns to their contents in the control's font; LargeursChangees
    // when a width changed.
    void AjusteLargeurs();
    // The user's width for column j; LargeursChangees.
    void ImposeLargeur(int64_t j, int64_t largeur);

    int64_t NbColonnes() const { return logique_.NbColonnes(); }
    const std::vector<int64_t>& LargColonnes() const { return logique_.LargColonnes(); }
    int64_t LargColonne(int64_t j) const { return logique_.LargColonne(j); }
    int64_t NbRangees() const { return logique_.NbRangees(); }
    int64_t HautRangees() const { return logique_.HautRangees(); }
    int64_t Xpos() const { return logique_.Xpos(); }
    int64_t Ypos() const { return logique_.Ypos(); }
    // Scroll offsets in pixels; only the window sets them.
    void SetXpos(int64_t x);
    void SetYpos(int64_t y);
    int64_t xCell() const { return logique_.xCell(); }
    int64_t yCell() const { return logique_.yCell(); }
    int64_t PrevXcell() const { return logique_.PrevXcell(); }
    int64_t PrevYcell() const { return logique_.PrevYcell(); }
    bool MultipleSelect() const { return logique_.MultipleSelect(); }
    BlocTableau Bloc() const { return logique_.Bloc(); }
    const std::shared_ptr<cArray>& Data() const { return logique_.Data(); }

    TableauLogique& Logique() { return logique_; }
    const TableauLogique& Logique() const { return logique_; }

signals:
    void ClickCell(qint64 colonne, qint64 rangee);
    void DbleClickCell(qint64 colonne, qint64 rangee);
    void EditionCell(qint64 colonne, qint64 rangee);
    // The column widths changed: the title strip and the scroll bar follow them.
    void LargeursChangees();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Passes the logic's events on as signals and repaint requests.
    class Relais : public EcouteurTableau {
    public:
        explicit Relais(CTableau* t) : t_(t) {}
        void ClickCell(int64_t c, int64_t r) override { emit t_->ClickCell(qint64(c), qint64(r)); }
        void DbleClickCell(int64_t c, int64_t r) override { emit t_->DbleClickCell(qint64(c), qint64(r)); }
        void EditionCell(int64_t c, int64_t r) override { emit t_->EditionCell(qint64(c), qint64(r)); }
        void Repeindre() override { t_->update(); }

    private:
        CTableau* t_;
    };

    Relais relais_{this};
    TableauLogique logique_;
};
