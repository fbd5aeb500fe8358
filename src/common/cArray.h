#pragma once
// Table: a matrice with a title, a number format and a width per column (entry 0 is the
// table itself and its leading column of row numbers), a kind `quoi` and an editable flag.
#include "common/matrice.h"

#include <cstdint>
#include <string>
#include <vector>

class cArray : public matrice {
public:
    cArray();

    int64_t type = 0;
    // 0 none, 1 nodes, 2 elements, 3 point loads, 4 supports, 5 distributed loads,
    // 6 mesh perimeter, 11 displacements, 12 stresses, 13 reactions.
    int64_t quoi = 0;
    bool bEditable = false;
    // NbColonnes + 1 entries each, 0 to NbColonnes.
    std::vector<std::string> TitreCol;
    std::vector<std::string> FormatCol;  // "12-######0.000": width on two digits, then the mask
    std::vector<int64_t> largCol;        // pixels; 0 hides the column

    bool PutTo(FluxBinaire& f) const override;
    // Reads a table record and becomes what it describes; refuses (false, table
    // unchanged) a short, damaged or absurd record.
    bool GetFrom(FluxBinaire& f) override;
    bool GetFromFile(FluxBinaire& f) override;

    // Sizes to r x c (values 0.0), the column arrays to c + 1 entries; new entries are
    // empty, existing ones are kept.
    virtual void iArray(int64_t r, int64_t c);
    virtual void SetMatZero();
    // Inserts a row of 0.0 at n (1 to NbLignes + 1; NbLignes + 1 appends).
    virtual void AddLigne(int64_t n);
    virtual void SupLigne(int64_t n);
    // The value of (r, c) formatted with the format of column c, right-aligned.
    virtual std::string Printf(int64_t r, int64_t c) const;
    // Becomes a copy of the whole table (values, column entries, kind, flags). Throws
    // std::bad_alloc, the table unchanged, when the memory for the copy is refused.
    virtual void Copie(const cArray& source);
    using matrice::Copie;
    // Inserts an empty column (0.0, no title, no format, width 0) at n (1 to NbColonnes + 1).
    virtual void AddColonne(int64_t n);
    virtual void SupColonne(int64_t n);
    // No rows left; the columns and their entries stay.
    virtual void Raz();
    // Trades everything (values, column entries, kind, flags) with `autre`; allocates
    // nothing, so it cannot fail.
    void Permute(cArray& autre) noexcept;
};
