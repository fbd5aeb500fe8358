#pragma once
// The data-entry grid without its widget: geometry, hit testing, the selected block,
// the moves of the current cell, the row operations, copy down, clear and the
// clipboard text, all on the bound table (shared with the model, not owned alone).
// CTableau paints what Dessin() gives and routes its events here.
#include "ui/grid/DessinGrille.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cArray;

// Receives the grid's events; columns first, rows second.
class EcouteurTableau {
public:
    virtual ~EcouteurTableau() = default;
    virtual void ClickCell(int64_t /*colonne*/, int64_t /*rangee*/) {}
    virtual void DbleClickCell(int64_t /*colonne*/, int64_t /*rangee*/) {}
    virtual void EditionCell(int64_t /*colonne*/, int64_t /*rangee*/) {}
    // The whole control should be painted again later.
    virtual void Repeindre() {}
};

// The selected block, normalised: columns c1..c2, rows r1..r2, increasing.
struct BlocTableau {
    int64_t c1, c2, r1, r2;
};

// The width column c of t needs for its widest value (as the grid shows it) and its
// title, with MargeCellule on each side; 0 for a column t lacks.
int64_t LargeurContenu(const cArray& t, int64_t c, const MesureTexte& mesure);

class TableauLogique {
public:
    static constexpr int64_t HauteurRangee = 20;
    // Blank kept on each side of a cell's text: two numbers side by side never touch.
    static constexpr int64_t MargeCellule = 4;
    // A column dragged narrower stops here; it is hidden only by its table.
    static constexpr int64_t LargeurMini = 12;
    // Key codes of the arrows as KeyDown receives them.
    static constexpr int ToucheGauche = 28, ToucheDroite = 29, ToucheHaut = 30, ToucheBas = 31;
    // Two releases fewer than this many ticks apart make a double click.
    static constexpr int64_t DelaiDoubleClic = 31;

    // Not owned; may be null (no events).
    void SetEcouteur(EcouteurTableau* e) { ecouteur_ = e; }

    void ITableau(std::shared_ptr<cArray> t);

    double Get(int64_t rangee, int64_t colonne) const;
    std::string GetStr(int64_t rangee, int64_t colonne) const;

    // Mouse and keys. MouseDown reads whether Shift is held at the press.
    bool MouseDown(int64_t x, int64_t y, bool shift);
    void MouseDrag(int64_t x, int64_t y);
    void MouseUp();
    bool KeyDown(int touche);

    void NextColonne();
    void NextRangee();
    void PrecColonne();
    void PrecRangee();
    void EditNextColonne();
    void EditNextRangee();
    void EditPrecColonne();
    void EditPrecRangee();

    void AddLigne(int64_t n);
    void SupLigne(int64_t r1, int64_t r2);
    void CopieBas();
    void Effacer();
    // The block as text: the values of a row separated by tabs, every row ended by a
    // line feed.
    std::string TexteClipBoard() const;
    void EditCellule(int64_t colonne, int64_t rangee);
    // The whole table becomes the block, its first cell current; raises ClickCell.
    void SelectionneTout();

    // PageUp/PageDown: the current cell n rows down (up when negative), held in the table.
    void PageRangees(int64_t n);
    // Ctrl+Home / Ctrl+End: the first shown cell of the first row, the last of the last.
    void Extremite(bool fin);

    // Widens every shown column the user did not size to its widest value and its
    // title; true when a width changed.
    bool AjusteLargeurs(const MesureTexte& mesure);
    // The user's width for column j (1-based), at least LargeurMini; it stays while
    // the table is bound, and the column is no longer widened to its contents.
    void ImposeLargeur(int64_t j, int64_t largeur);
    bool LargeurImposee(int64_t j) const;

    // A text too wide for its cell is drawn as "#"s, never over its neighbour.
    DessinGrille Dessin(int64_t largeur, int64_t hauteur, const MesureTexte& mesure) const;

    // The selected block as the operations see it.
    BlocTableau Bloc() const;

    int64_t NbColonnes() const { return NbColonnes_; }
    // Width of column j (1-based); 0 outside 1..NbColonnes.
    int64_t LargColonne(int64_t j) const;
    // Column 1 first.
    const std::vector<int64_t>& LargColonnes() const { return LargColonnes_; }
    int64_t NbRangees() const { return NbRangees_; }
    int64_t HautRangees() const { return HautRangees_; }
    int64_t Xpos() const { return Xpos_; }
    int64_t Ypos() const { return Ypos_; }
    void SetXpos(int64_t x) { Xpos_ = x; }
    void SetYpos(int64_t y) { Ypos_ = y; }
    int64_t xCell() const { return xCell_; }
    int64_t yCell() const { return yCell_; }
    int64_t PrevXcell() const { return PrevXcell_; }
    int64_t PrevYcell() const { return PrevYcell_; }
    bool MultipleSelect() const { return MultipleSelect_; }
    const std::shared_ptr<cArray>& Data() const { return Data_; }

private:
    enum class Evenement { Click, Edition };

    void TestePosition(int64_t x, int64_t y);
    void Colonne(bool suivante, Evenement ev, bool dejaBoucle);
    void Rangee(bool suivante, Evenement ev);
    void Signale(Evenement ev);
    void Repeindre();
    // The block clipped to the cells that the bound table holds; empty when none.
    bool BlocDansTable(BlocTableau& b) const;
    int64_t LignesTable() const;
    int64_t ColonnesTable() const;
    int64_t Gauche(int64_t j) const;

    int64_t NbColonnes_ = 0;
    std::vector<int64_t> LargColonnes_;
    std::vector<bool> Imposees_;
    std::vector<std::string> titres_;  // of the bound table, when it was bound
    // What the widths were last fitted to (the table's identity, revision, formats and
    // titles, the text height): a paint that finds them unchanged does not scan the
    // table again.
    struct Ajustees {
        uint64_t identite = 0, revision = 0;
        int64_t lignes = -1, colonnes = -1;
        double hauteurLigne = -1;
        std::vector<std::string> formats, titres;
        bool operator==(const Ajustees& a) const
        {
            return identite == a.identite && revision == a.revision && lignes == a.lignes && colonnes == a.colonnes &&
                   hauteurLigne == a.hauteurLigne && formats == a.formats && titres == a.titres;
        }
    };
    Ajustees ajustees_;
    int64_t NbRangees_ = 0;
    int64_t HautRangees_ = 0;
    int64_t Xpos_ = 0;
    int64_t Ypos_ = 0;
    int64_t xCell_ = 0;
    int64_t yCell_ = 0;
    std::shared_ptr<cArray> Data_;
    int64_t PrevXcell_ = 0;
    int64_t PrevYcell_ = 0;
    bool MultipleSelect_ = false;

    EcouteurTableau* ecouteur_ = nullptr;
};
