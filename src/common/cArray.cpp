/*
 * Keeps the title, format and width arrays in step with the columns of the underlying matrice, and
 * formats, copies and stores the whole as one table. Changes of columns, copies and reads are
 * prepared in a temporary that is then swapped in, so memory refused while it is being built
 * leaves the table as it was. PutTo and GetFrom share one field order and must change together.
 */
#include "common/cArray.h"

#include "common/Module1.h"
#include "common/FluxBinaire.h"

#include <algorithm>
#include <new>


// Three entries whatever the matrix's size, until iArray, Copie or a read fits them to the
// columns; hence the index checks in Printf and PutTo.
cArray::cArray() : TitreCol(3), FormatCol(3), largCol(3, 0) {}

void cArray::iArray(int64_t r, int64_t c)
{
    // A refused size leaves the matrix 0 x 0, so the entry count is taken from NbColonnes
    // afterwards and not from c.
    imatrice(r, c);
    const size_t n = size_t(NbColonnes) + 1;
    TitreCol.resize(n);
    FormatCol.resize(n);
    largCol.resize(n, 0);
}

void cArray::SetMatZero()
{
    for (int64_t r = 1; r <= NbLignes; ++r)
        for (int64_t c = 1; c <= NbColonnes; ++c) Put(r, c, 0.0);
}

// A row number out of range appends, whereas AddColonne ignores a column out of range.
void cArray::AddLigne(int64_t n) { InsereLigne(n); }

void cArray::SupLigne(int64_t n) { SupprimeLigne(n); }

void cArray::AddColonne(int64_t n)
{
    const int64_t N = NbLignes, M = NbColonnes;
    if (n < 1 || n > M + 1) return;
    matrice t;
    if (!t.Dimensionner(N, M + 1)) throw std::bad_alloc();
    // Columns from n on move one to the right: with M = 3 and n = 2, columns 1, 2, 3 land in 1, 3,
    // 4 and column 2 stays 0.0.
    for (int64_t r = 1; r <= N; ++r)
        for (int64_t c = 1; c <= M; ++c) t.Pose(r, c < n ? c : c + 1, Val(r, c));
    // The last column of a row is kept out of the row extents: rebuild them for the
    // new shape.
    Echange(t);
    RecalculeEtendues();
    const size_t k = size_t(n);
    // Brought to M + 1 entries first so that position k exists: n = M + 1 is then the end, and
    // entry 0 never moves.
    TitreCol.resize(size_t(M) + 1);
    FormatCol.resize(size_t(M) + 1);
    largCol.resize(size_t(M) + 1, 0);
    TitreCol.insert(TitreCol.begin() + k, std::string());
    FormatCol.insert(FormatCol.begin() + k, std::string());
    largCol.insert(largCol.begin() + k, 0);
}

void cArray::SupColonne(int64_t n)
{
    const int64_t N = NbLignes, M = NbColonnes;
    if (n < 1 || n > M) return;
    matrice t;
    if (!t.Dimensionner(N, M - 1)) throw std::bad_alloc();
    for (int64_t r = 1; r <= N; ++r)
        for (int64_t c = 1; c <= M; ++c)
            if (c != n) t.Pose(r, c < n ? c : c - 1, Val(r, c));
    Echange(t);
    RecalculeEtendues();
    TitreCol.resize(size_t(M) + 1);
    FormatCol.resize(size_t(M) + 1);
    largCol.resize(size_t(M) + 1, 0);
    const size_t k = size_t(n);
    TitreCol.erase(TitreCol.begin() + k);
    FormatCol.erase(FormatCol.begin() + k);
    largCol.erase(largCol.begin() + k);
}

void cArray::Raz()
{
    const int64_t M = NbColonnes;
    matrice t;
    // The old cells are freed with t when it goes out of scope.
    t.Dimensionner(0, M);
    Echange(t);
}

void cArray::Permute(cArray& autre) noexcept
{
    Echange(autre);
    std::swap(type, autre.type);
    std::swap(quoi, autre.quoi);
    std::swap(bEditable, autre.bEditable);
    TitreCol.swap(autre.TitreCol);
    FormatCol.swap(autre.FormatCol);
    largCol.swap(autre.largCol);
    // Echange does not trade this member, so it is done here.
    std::swap(NbreErreurs, autre.NbreErreurs);
}

std::string cArray::Printf(int64_t r, int64_t c) const
{
    // Outside the table Get beeps and gives 0.0; with a valid column, a bad row therefore still
    // yields a formatted zero.
    const double v = Get(r, c);
    if (c < 0 || c >= int64_t(FormatCol.size())) return std::string();
    const std::string& f = FormatCol[size_t(c)];
    if (f.size() < 2 || f[0] < '0' || f[0] > '9' || f[1] < '0' || f[1] > '9') return std::string();
    // "12-######0.000" gives 1 * 10 + 2 = 12, and the mask passed on is "-######0.000", its dash
    // included.
    const int64_t largeur = (f[0] - '0') * 10 + (f[1] - '0');
    return Module1::FormatDroite(v, largeur, f.substr(2));
}

void cArray::Copie(const cArray& source)
{
    if (&source == this) return;
    // Copied apart, then traded in: memory refused throws before this table changes,
    // so the command that copies can put back what it changed and say so.
    cArray t(source);
    const size_t n = size_t(t.NbColonnes) + 1;
    t.TitreCol.resize(n);
    t.FormatCol.resize(n);
    t.largCol.resize(n, 0);
    // Handed to t so that the trade gives it back: NbreErreurs is not copied from the source.
    t.NbreErreurs = NbreErreurs;
    Permute(t);
}

bool cArray::PutTo(FluxBinaire& f) const
{
    f.EcrireI(NbLignes);
    f.EcrireI(NbColonnes);
    f.EcrireI(bEditable ? 1 : 0);
    for (int64_t k = 0; k <= NbColonnes; ++k) {
        const size_t i = size_t(k);
        // Missing entries are written as empty or 0, since the reader expects exactly NbColonnes +
        // 1 descriptions.
        f.EcrireTexte(i < FormatCol.size() ? FormatCol[i] : std::string());
        f.EcrireTexte(i < TitreCol.size() ? TitreCol[i] : std::string());
        f.EcrireI(i < largCol.size() ? largCol[i] : 0);
    }
    f.EcrireI(quoi);
    f.EcrireI(type);
    for (int64_t i = 1; i <= NbLignes; ++i)
        for (int64_t j = 1; j <= NbColonnes; ++j) f.EcrireDouble(Get(i, j));
    return f.Ok();
}

bool cArray::GetFrom(FluxBinaire& f)
{
    const int64_t w = FluxBinaire::LargeurI();
    int64_t r = 0, c = 0, edit = 0;
    if (!f.LireI(r) || !f.LireI(c)) return false;
    // Smallest possible rest of the record: the editable flag, c + 1 descriptions of
    // two empty texts and a width, the kind, the type, and the cells.
    const int64_t reste = f.Restant();
    // Rows are bounded by the whole stream whatever the columns (see the matrix
    // record): with 0 columns no cell bounds them.
    if (r < 0 || c < 0 || r > f.Taille() / 8 || c > (reste - 3 * w) / (2 + w) - 1) {
        f.Echec();
        return false;
    }
    const int64_t apresCellules = reste - 3 * w - (c + 1) * (2 + w);
    // Divides instead of computing r * c * 8, which could overflow: 100 bytes and 3 columns allow
    // 100 / 8 / 3 = 4 rows.
    if (c > 0 && r > apresCellules / 8 / c) {
        f.Echec();
        return false;
    }
    cArray t;
    // Refused memory marks the stream failed and throws; it does not return false.
    t.DimensionnePourLecture(f, r, c);
    if (!f.LireI(edit)) return false;
    const size_t n = size_t(c) + 1;
    t.TitreCol.assign(n, std::string());
    t.FormatCol.assign(n, std::string());
    t.largCol.assign(n, 0);
    for (size_t k = 0; k < n; ++k)
        if (!f.LireTexte(t.FormatCol[k]) || !f.LireTexte(t.TitreCol[k]) || !f.LireI(t.largCol[k]))
            return false;
    if (!f.LireI(t.quoi) || !f.LireI(t.type)) return false;
    if (!t.LitCellules(f)) return false;
    // From here on nothing can fail, so this table changes only once the whole record has been
    // read.
    Echange(t);
    bEditable = edit == 1;
    quoi = t.quoi;
    type = t.type;
    TitreCol.swap(t.TitreCol);
    FormatCol.swap(t.FormatCol);
    largCol.swap(t.largCol);
    return true;
}

// Unlike in matrice, neither reader is limited by the size the table already has, so one serves
// for both.
bool cArray::GetFromFile(FluxBinaire& f) { return GetFrom(f); }
