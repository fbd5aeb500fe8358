/*
 * Holds the state of a data-entry grid and turns pointer, key and edit calls into cell moves,
 * table writes and events. ITableau comes first: it copies counts, widths and titles from the
 * table and sets the current cell to 1,1. (xCell_, yCell_) is the current cell and (PrevXcell_,
 * PrevYcell_) the opposite corner; Bloc orders the two into the selected block, and BlocDansTable
 * clips it before cells are read or written. While MultipleSelect_ is set, the single-cell moves
 * do nothing. Dessin uses the widths as they stand, so AjusteLargeurs must run before it to fit
 * them.
 */
#include "ui/grid/TableauLogique.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"

#include <algorithm>
#include <cmath>

void TableauLogique::ITableau(std::shared_ptr<cArray> t)
{
    // Forgets the last fit: the widths are about to be reloaded from the table, so the next
    // AjusteLargeurs has to scan again even if the table did not change.
    ajustees_ = Ajustees();
    // The same table bound again keeps the widths the user gave its columns.
    const bool meme = t && t == Data_ && t->NbColonnes == NbColonnes_ && t->TitreCol == titres_;
    // From here on Data_ is the new table, which is why the comparison with the old one had to
    // come first.
    Data_ = std::move(t);
    NbRangees_ = LignesTable();
    NbColonnes_ = ColonnesTable();
    HautRangees_ = HauteurRangee;
    const std::vector<int64_t> avant = LargColonnes_;
    LargColonnes_.assign(static_cast<size_t>(NbColonnes_), 0);
    if (!meme) Imposees_.assign(static_cast<size_t>(NbColonnes_), false);
    if (Data_) {
        const auto& larg = Data_->largCol;
        // largCol counts from 1 and LargColonnes_ from 0, hence the shift. A column without an
        // entry in largCol keeps width 0 and is hidden.
        for (int64_t j = 1; j <= NbColonnes_ && j < static_cast<int64_t>(larg.size()); ++j)
            LargColonnes_[static_cast<size_t>(j - 1)] = larg[static_cast<size_t>(j)];
        titres_ = Data_->TitreCol;
    } else {
        titres_.clear();
    }
    // Only widths marked in Imposees_ come back from the earlier copy; the others restart from the
    // table's own and are fitted again.
    for (size_t k = 0; meme && k < LargColonnes_.size() && k < avant.size(); ++k)
        if (Imposees_[k]) LargColonnes_[k] = avant[k];
    Xpos_ = Ypos_ = 0;
    xCell_ = yCell_ = PrevXcell_ = PrevYcell_ = 1;
}

int64_t LargeurContenu(const cArray& t, int64_t c, const MesureTexte& mesure)
{
    if (c < 1 || c > t.NbColonnes || !mesure.largeur) return 0;
    const bool sci = Module1::ColonneEnScientifique(t, c);
    // With its digits all of one width, the widest text is that of the largest or of
    // the most negative value; in scientific form, the smallest may carry a longer
    // exponent.
    int64_t rMax = 0, rMin = 0, rPetit = 0;
    // A row number of 0 means that no candidate was found yet, so the first value is taken
    // whatever its sign. vPetit holds a magnitude and skips zeros.
    double vMax = 0, vMin = 0, vPetit = 0;
    for (int64_t r = 1; r <= t.NbLignes; ++r) {
        const double v = t.Get(r, c);
        if (rMax == 0 || v > vMax) rMax = r, vMax = v;
        if (rMin == 0 || v < vMin) rMin = r, vMin = v;
        if (v != 0.0 && (rPetit == 0 || std::fabs(v) < vPetit)) rPetit = r, vPetit = std::fabs(v);
    }
    // At most three cells are formatted and measured, however many rows there are; the scan above
    // only compares numbers.
    double large = 0;
    for (int64_t r : {rMax, rMin, rPetit})
        if (r != 0) large = std::max(large, mesure.largeur(Module1::TexteCellule(t, r, c, sci)));
    if (c < static_cast<int64_t>(t.TitreCol.size())) large = std::max(large, mesure.largeur(t.TitreCol[size_t(c)]));
    // Rounded up so that a fraction of a pixel does not make the text too wide: a widest text of
    // 30.2 gives 31 + 2 * 4 = 39.
    return static_cast<int64_t>(std::ceil(large)) + 2 * TableauLogique::MargeCellule;
}

bool TableauLogique::AjusteLargeurs(const MesureTexte& mesure)
{
    if (!Data_) return false;
    // The key gathers what the fitted widths depend on. It is stored before the loop, so a second
    // call with nothing changed returns false at once.
    Ajustees cle{Data_->Identite(), Data_->Revision(), Data_->NbLignes, Data_->NbColonnes, mesure.hauteurLigne,
                 Data_->FormatCol, Data_->TitreCol};
    if (cle == ajustees_) return false;
    ajustees_ = std::move(cle);
    bool change = false;
    // The table may have gained or lost columns since it was bound; only those known to both sides
    // are fitted.
    const int64_t nc = std::min(NbColonnes_, ColonnesTable());
    for (int64_t j = 1; j <= nc; ++j) {
        int64_t& w = LargColonnes_[static_cast<size_t>(j - 1)];
        // A width of 0 means a hidden column, and widening it would make it appear.
        if (w <= 0 || LargeurImposee(j)) continue;
        const int64_t besoin = LargeurContenu(*Data_, j, mesure);
        if (besoin > w) {
            w = besoin;
            change = true;
        }
    }
    return change;
}

void TableauLogique::ImposeLargeur(int64_t j, int64_t largeur)
{
    if (j < 1 || j > static_cast<int64_t>(LargColonnes_.size())) return;
    // Keeps one flag per width, so the index written below exists.
    Imposees_.resize(LargColonnes_.size(), false);
    // A drag to 5 gives 12 and one to 200000 gives 100000.
    LargColonnes_[static_cast<size_t>(j - 1)] = std::clamp<int64_t>(largeur, LargeurMini, 100000);
    Imposees_[static_cast<size_t>(j - 1)] = true;
    Repeindre();
}

bool TableauLogique::LargeurImposee(int64_t j) const
{
    return j >= 1 && j <= static_cast<int64_t>(Imposees_.size()) && Imposees_[static_cast<size_t>(j - 1)];
}

int64_t TableauLogique::LignesTable() const { return Data_ ? Data_->NbLignes : 0; }
int64_t TableauLogique::ColonnesTable() const { return Data_ ? Data_->NbColonnes : 0; }

double TableauLogique::Get(int64_t rangee, int64_t colonne) const
{
    if (!Data_) {
        ihm().Beep();
        return 0;
    }
    return Data_->Get(rangee, colonne);
}

std::string TableauLogique::GetStr(int64_t rangee, int64_t colonne) const
{
    if (!Data_) {
        ihm().Beep();
        return {};
    }
    return Data_->Printf(rangee, colonne);
}

int64_t TableauLogique::LargColonne(int64_t j) const
{
    if (j < 1 || j > static_cast<int64_t>(LargColonnes_.size())) return 0;
    return LargColonnes_[static_cast<size_t>(j - 1)];
}

int64_t TableauLogique::Gauche(int64_t j) const
{
    // Offset of column j's left edge before scrolling. With widths 50, 0, 70, column 3 starts at
    // 50 and the edge after it, Gauche(4), is 120.
    int64_t l = 0;
    for (int64_t k = 1; k < j; ++k) l = SommeSaturee(l, LargColonne(k));
    return l;
}

// ---- selection ----

BlocTableau TableauLogique::Bloc() const
{
    // The drag may have gone in either direction: from column 4, row 2 to column 2, row 5, the
    // block is columns 2..4, rows 2..5.
    return {std::min(PrevXcell_, xCell_), std::max(PrevXcell_, xCell_), std::min(PrevYcell_, yCell_),
            std::max(PrevYcell_, yCell_)};
}

bool TableauLogique::BlocDansTable(BlocTableau& b) const
{
    // Without a table both table counts are 0, so the upper bounds fall below the lower ones and
    // the result is false. Callers rely on this when they use Data_ with no null test of their
    // own.
    b = Bloc();
    b.c1 = std::max<int64_t>(b.c1, 1);
    b.r1 = std::max<int64_t>(b.r1, 1);
    b.c2 = std::min(b.c2, std::min(NbColonnes_, ColonnesTable()));
    b.r2 = std::min(b.r2, std::min(NbRangees_, LignesTable()));
    return b.c1 <= b.c2 && b.r1 <= b.r2;
}

// ---- mouse and keys ----

void TableauLogique::TestePosition(int64_t x, int64_t y)
{
    // Scrolling is added to get a position in the whole grid. The column test is strict on both
    // sides, so a pointer exactly on a border, or past the last column, leaves xCell_ as it was.
    const int64_t px = SommeSaturee(x, Xpos_);
    int64_t gauche = 0;
    for (int64_t j = 1; j <= NbColonnes_; ++j) {
        const int64_t w = LargColonne(j);
        const int64_t droite = SommeSaturee(gauche, w);
        if (gauche < px && px < droite) {
            xCell_ = j;
            break;
        }
        gauche = droite;
    }
    // A grid that was never bound has no row height: every pointer is on row 1.
    int64_t r = 1;
    if (HautRangees_ > 0)
        r = TronqueVersZero(static_cast<double>(y + Ypos_) / static_cast<double>(HautRangees_) + 1.0);
    // With rows of 20 and no scrolling, y = 45 gives 3.25, hence row 3; y = -5 gives 0.75, hence
    // 0, raised to 1. The upper limit comes last, so a grid without rows ends on row 0.
    if (r < 1) r = 1;
    if (r > NbRangees_) r = NbRangees_;
    yCell_ = r;
}

bool TableauLogique::MouseDown(int64_t x, int64_t y, bool shift)
{
    TestePosition(x, y);
    // With Shift the opposite corner stays put and the block stretches from it to the cell just
    // hit; without Shift the block shrinks to that cell.
    if (!shift) {
        PrevXcell_ = xCell_;
        PrevYcell_ = yCell_;
    }
    return true;
}

void TableauLogique::MouseDrag(int64_t x, int64_t y)
{
    TestePosition(x, y);
    Repeindre();
}

void TableauLogique::MouseUp()
{
    // The block counts as multiple only from the release on, when its final extent is known.
    MultipleSelect_ = PrevXcell_ != xCell_ || PrevYcell_ != yCell_;
    if (ecouteur_) ecouteur_->ClickCell(xCell_, yCell_);
    const int64_t maintenant = ihm().Ticks();
    // ClickCell has already been raised, so a double click delivers both events. The test is
    // strict: 30 ticks apart is a double click, 31 is not. DernierClic belongs to Module1, not to
    // this grid.
    if (maintenant - Module1::DernierClic < DelaiDoubleClic && ecouteur_)
        ecouteur_->DbleClickCell(xCell_, yCell_);
    Module1::DernierClic = maintenant;
}

bool TableauLogique::KeyDown(int touche)
{
    // True means that the key is an arrow, even when the move itself did nothing.
    switch (touche) {
    case ToucheGauche: PrecColonne(); return true;
    case ToucheDroite: NextColonne(); return true;
    case ToucheHaut: PrecRangee(); return true;
    case ToucheBas: NextRangee(); return true;
    default: return false;
    }
}

// ---- moves ----

void TableauLogique::Signale(Evenement ev)
{
    if (!ecouteur_) return;
    if (ev == Evenement::Click)
        ecouteur_->ClickCell(xCell_, yCell_);
    else
        ecouteur_->EditionCell(xCell_, yCell_);
}

void TableauLogique::Repeindre()
{
    if (ecouteur_) ecouteur_->Repeindre();
}

// Moves need a cell to land on: on an empty or unbound grid they do nothing, so no
// event ever names a row or a column that the table lacks.
void TableauLogique::Colonne(bool suivante, Evenement ev, bool dejaBoucle)
{
    if (MultipleSelect_ || NbColonnes_ < 1 || NbRangees_ < 1) return;
    if (suivante) {
        if (xCell_ < NbColonnes_) {
            ++xCell_;
            // Both corners move together, so the block stays a single cell. Hidden columns are
            // passed by recursion without an event: with widths 50, 0, 60, one step from column 1
            // lands on 3 and signals once.
            PrevXcell_ = xCell_;
            // Wrapping ends at column 1 whatever its width, so this always stops.
            if (LargColonne(xCell_) == 0) return Colonne(true, ev, dejaBoucle);
            Signale(ev);
            Repeindre();
        } else {
            // Past the last column the move goes on at column 1 of the next row. Rangee raises the
            // event and repaints, so neither is done here.
            xCell_ = PrevXcell_ = 1;
            Rangee(true, ev);
        }
        return;
    }
    if (xCell_ >= 2) {
        --xCell_;
        PrevXcell_ = xCell_;
        if (LargColonne(xCell_) == 0) return Colonne(false, ev, dejaBoucle);
        Signale(ev);
        Repeindre();
    } else if (dejaBoucle) {
        // Every column is hidden: one wrap was enough, stop on column 1.
        Signale(ev);
        Repeindre();
    } else {
        // Before column 1 the move goes on at the last column of the previous row. If that column
        // is hidden, the search continues leftwards with dejaBoucle set, which prevents a second
        // wrap.
        xCell_ = PrevXcell_ = NbColonnes_;
        Rangee(false, ev);
        if (LargColonne(xCell_) == 0) Colonne(false, ev, true);
    }
}

void TableauLogique::Rangee(bool suivante, Evenement ev)
{
    if (MultipleSelect_ || NbRangees_ < 1) return;
    // Rows wrap around within the same column: with 3 rows, the one after 3 is 1 and the one
    // before 1 is 3.
    if (suivante)
        yCell_ = yCell_ < NbRangees_ ? yCell_ + 1 : 1;
    else
        yCell_ = yCell_ >= 2 ? yCell_ - 1 : NbRangees_;
    PrevYcell_ = yCell_;
    Signale(ev);
    Repeindre();
}

void TableauLogique::NextColonne() { Colonne(true, Evenement::Click, false); }
void TableauLogique::PrecColonne() { Colonne(false, Evenement::Click, false); }
void TableauLogique::NextRangee() { Rangee(true, Evenement::Click); }
void TableauLogique::PrecRangee() { Rangee(false, Evenement::Click); }
void TableauLogique::EditNextColonne() { Colonne(true, Evenement::Edition, false); }
void TableauLogique::EditPrecColonne() { Colonne(false, Evenement::Edition, false); }
void TableauLogique::EditNextRangee() { Rangee(true, Evenement::Edition); }
void TableauLogique::EditPrecRangee() { Rangee(false, Evenement::Edition); }

void TableauLogique::PageRangees(int64_t n)
{
    if (NbColonnes_ < 1 || NbRangees_ < 1) return;
    // A selected block gives way to its current cell, as the arrows expect.
    MultipleSelect_ = false;
    // The saturated sum keeps a huge n from overflowing before the clamp. From row 5, n = -10
    // gives row 1.
    yCell_ = std::clamp<int64_t>(SommeSaturee(yCell_, n), 1, NbRangees_);
    PrevXcell_ = xCell_;
    PrevYcell_ = yCell_;
    Signale(Evenement::Click);
    Repeindre();
}

void TableauLogique::Extremite(bool fin)
{
    if (NbColonnes_ < 1 || NbRangees_ < 1) return;
    MultipleSelect_ = false;
    int64_t j = fin ? NbColonnes_ : 1;
    const int64_t pas = fin ? -1 : 1;
    while (j >= 1 && j <= NbColonnes_ && LargColonne(j) == 0) j += pas;
    // When the search runs off the end because no column has a width, column 1 is taken. With
    // widths 50, 60, 0, going to the end picks column 2.
    xCell_ = j >= 1 && j <= NbColonnes_ ? j : 1;
    yCell_ = fin ? NbRangees_ : 1;
    PrevXcell_ = xCell_;
    PrevYcell_ = yCell_;
    Signale(Evenement::Click);
    Repeindre();
}

void TableauLogique::SelectionneTout()
{
    if (NbColonnes_ < 1 || NbRangees_ < 1) return;
    // The current cell stays top left, where a paste would begin.
    PrevXcell_ = NbColonnes_;
    PrevYcell_ = NbRangees_;
    xCell_ = yCell_ = 1;
    // A table of one cell is not a multiple selection, so the arrows keep working there.
    MultipleSelect_ = PrevXcell_ != xCell_ || PrevYcell_ != yCell_;
    Signale(Evenement::Click);
    Repeindre();
}

void TableauLogique::EditCellule(int64_t /*colonne*/, int64_t rangee)
{
    // The column argument is not used: only the row changes, and the current column stays.
    if (rangee < 1) rangee = 1;
    if (rangee > NbRangees_) rangee = NbRangees_;
    yCell_ = rangee;
    PrevXcell_ = xCell_;
    PrevYcell_ = yCell_;
    if (ecouteur_) ecouteur_->ClickCell(xCell_, yCell_);
    Repeindre();
}

// ---- rows and cells ----

void TableauLogique::AddLigne(int64_t n)
{
    if (!Data_) return;
    const int64_t avant = LignesTable();
    Data_->AddLigne(n);
    // The grid's count follows only if the table really grew, so a refused insertion does not
    // leave the two apart.
    if (LignesTable() > avant) ++NbRangees_;
}

void TableauLogique::SupLigne(int64_t r1, int64_t r2)
{
    if (Data_) {
        // Goes from the highest row down, so that a deletion does not shift the rows still to be
        // deleted. The two bounds may come in either order.
        for (int64_t r = std::max(r1, r2); r >= std::min(r1, r2); --r) {
            // A position the table lacks deletes nothing, so the counts stay equal.
            if (r < 1 || r > LignesTable() || NbRangees_ < 1) continue;
            Data_->SupLigne(r);
            --NbRangees_;
        }
    }
    // When the last row goes, both row positions become 0; Dessin then returns the frame alone.
    PrevYcell_ = std::min(PrevYcell_, NbRangees_);
    yCell_ = std::min(yCell_, NbRangees_);
    Repeindre();
}

void TableauLogique::CopieBas()
{
    // A block of one row has nothing below to fill, so it returns without a repaint.
    const BlocTableau brut = Bloc();
    if (brut.r1 == brut.r2) return;
    BlocTableau b{};
    if (BlocDansTable(b)) {
        for (int64_t c = b.c1; c <= b.c2; ++c) {
            // The top row is the source: for rows 2..5, the value in row 2 goes into 3, 4 and 5,
            // column by column.
            const double v = Data_->Get(b.r1, c);
            for (int64_t r = b.r1 + 1; r <= b.r2; ++r) Data_->Put(r, c, v);
        }
    }
    Repeindre();
}

void TableauLogique::Effacer()
{
    BlocTableau b{};
    // Cells are set to zero; the rows themselves remain.
    if (BlocDansTable(b))
        for (int64_t r = b.r1; r <= b.r2; ++r)
            for (int64_t c = b.c1; c <= b.c2; ++c) Data_->Put(r, c, 0.0);
    Repeindre();
}

std::string TableauLogique::TexteClipBoard() const
{
    std::string s;
    BlocTableau b{};
    if (!BlocDansTable(b)) return s;
    // Columns of width 0 inside the block are copied too. A block holding 1, 2 above 3, 4 gives
    // "1\t2\n3\t4\n" if the numbers are shown that way.
    for (int64_t r = b.r1; r <= b.r2; ++r) {
        for (int64_t c = b.c1; c <= b.c2; ++c) {
            if (c > b.c1) s += '\t';
            s += Module1::TexteReelAffiche(Data_->Get(r, c));
        }
        s += '\n';
    }
    return s;
}

// ---- painting ----

DessinGrille TableauLogique::Dessin(int64_t W, int64_t H, const MesureTexte& mesure) const
{
    DessinGrille d;
    d.cadre = CadreGrille(W, H);
    if (NbRangees_ == 0) return d;
    const int64_t h = HautRangees_;

    if (xCell_ >= 1 && yCell_ >= 1) {
        const BlocTableau b = Bloc();
        int64_t larg = 0;
        for (int64_t j = b.c1; j <= b.c2; ++j) larg = SommeSaturee(larg, LargColonne(j));
        d.ombre = true;
        // With widths 50, 60, 70, Xpos_ 10, Ypos_ 0 and rows of 20, the block of columns 2..3 and
        // rows 2..3 gives x = 40, y = 20, width 130, height 40.
        d.rectOmbre = {DifferenceSaturee(Gauche(b.c1), Xpos_), (b.r1 - 1) * h - Ypos_, larg, h * (b.r2 - b.r1 + 1)};
    }

    // Widths come from the document as stored: their sums are held at the bounds.
    int64_t bord = 0;
    for (int64_t j = 1; j <= NbColonnes_; ++j) {
        const int64_t w = LargColonne(j);
        if (w == 0) continue;
        bord = SommeSaturee(bord, w);
        const int64_t x = DifferenceSaturee(bord, Xpos_);
        // Lines on or outside the frame are dropped, which also keeps the coordinates within the
        // control's size.
        if (0 < x && x < W) d.traits.push_back({x, 0, x, H - 1});
    }
    for (int64_t r = 1; r <= NbRangees_; ++r) {
        const int64_t e = r * h - Ypos_;
        if (0 < e && e < H) d.traits.push_back({0, e, W - 1, e});
    }

    // Only cells the table holds are read, whatever the grid's own counts say.
    const int64_t nr = std::min(NbRangees_, LignesTable());
    const int64_t nc = std::min(NbColonnes_, ColonnesTable());
    std::vector<bool> sci(static_cast<size_t>(std::max<int64_t>(0, nc)), false);
    // Worked out once per column, since the choice of notation is the same for each of its rows.
    for (int64_t j = 1; j <= nc; ++j) sci[static_cast<size_t>(j - 1)] = Module1::ColonneEnScientifique(*Data_, j);
    for (int64_t r = 1; r <= nr; ++r) {
        const int64_t haut = (r - 1) * h - Ypos_;
        const int64_t bas = haut + h;
        // Rows scrolled off the top are skipped; the first one starting below the control ends the
        // loop, as those after it lie lower still.
        if (bas <= 0) continue;
        if (haut >= H) break;
        int64_t gauche = -Xpos_;
        for (int64_t j = 1; j <= nc; ++j) {
            const int64_t w = LargColonne(j);
            const int64_t l = gauche;
            // The edge advances before the tests that skip a column, otherwise the columns after
            // it would be drawn too far left.
            gauche = SommeSaturee(gauche, w);
            if (w == 0) continue;
            const int64_t droite = gauche;
            if (!(droite > 0 && l < W)) continue;
            std::string s = Module1::TexteCellule(*Data_, r, j, sci[static_cast<size_t>(j - 1)]);
            double lt = mesure.largeur ? mesure.largeur(s) : 0.0;
            if (lt + 2.0 * MargeCellule > static_cast<double>(w)) {
                // Cut digits would read as another number: "#"s say the column is too narrow.
                const double diese = mesure.largeur ? mesure.largeur("#") : 0.0;
                const double place = static_cast<double>(w) - 2.0 * MargeCellule;
                // For w = 50 and a text 48 wide, 56 exceeds 50; with "#" 7 wide, the 42 pixels
                // left hold 6 signs.
                const int64_t n = diese > 0 && place > 0 ? TronqueVersZero(place / diese) : 0;
                s.assign(static_cast<size_t>(std::max<int64_t>(0, n)), '#');
                lt = diese * static_cast<double>(n);
                // Not even one "#" fits, so the cell is left blank.
                if (n == 0) continue;
            }
            // Right aligned: a right edge at 100 and a text 30.2 wide give 100 - 31 - 4 = 65.
            const double x = static_cast<double>(droite) - std::ceil(lt) - static_cast<double>(MargeCellule);
            const double base = static_cast<double>(haut + bas) / 2.0 + mesure.hauteurLigne / 2.0;
            d.textes.push_back({x, base, std::move(s)});
        }
    }
    return d;
}
