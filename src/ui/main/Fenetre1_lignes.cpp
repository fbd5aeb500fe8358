// Row commands: add, insert and delete lines, copy down.
#include "ui/main/Fenetre1.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/grid/CTableau.h"
#include "ui/grid/CTitreRangees.h"

#include <QLineEdit>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

// Edits the rows of the table shown in the grid while keeping the row titles, the model's counts
// and its modified state in step. Each command first asks TableEditable(), which needs a model and
// an editable table, then makes its change inside Reversible(), which puts the tables, counts and
// flags back if memory runs out. Commands that change the number of rows also pass through
// ChangeCompte(), and call MajTab() once the change has held.
bool Fenetre1::TableEditable() const
{
    const std::shared_ptr<cArray>& t = Tableau_->Data();
    return itsContents && t && t->bEditable;
}

// The copies are made before the try, so running out of memory there leaves the model untouched.
// Only std::bad_alloc is rolled back, and it is then passed on to the caller. itsContents must not
// be null.
void Fenetre1::Reversible(const std::vector<std::shared_ptr<cArray>>& tables,
                          const std::function<void()>& modification)
{
    ElemFin& m = *itsContents;
    std::vector<std::unique_ptr<cArray>> copies;
    // A null table gets an empty copy, so that copies[k] still belongs to tables[k].
    for (const std::shared_ptr<cArray>& t : tables) copies.push_back(std::make_unique<cArray>(t ? *t : cArray()));
    int64_t* const comptes[] = {&m.NNTu, &m.NELTu, &m.NFEXTu, &m.NREACu, &m.NFREPu};
    int64_t avant[std::size(comptes)];
    for (size_t k = 0; k < std::size(comptes); ++k) avant[k] = *comptes[k];
    const bool modif = m.bModif, calcul = m.bCalcul;
    // Held by value: the table stays alive and can be shown again even if the change binds another
    // one to the grid.
    const std::shared_ptr<cArray> montree = Tableau_->Data();
    try {
        modification();
    } catch (const std::bad_alloc&) {
        for (size_t k = 0; k < tables.size(); ++k)
            if (tables[k]) tables[k]->Permute(*copies[k]);
        for (size_t k = 0; k < std::size(comptes); ++k) *comptes[k] = avant[k];
        m.bModif = modif;
        m.bCalcul = calcul;
        MajWin();
        SetTab(montree);
        throw;
    }
}

// The table's quoi picks the count and the field showing it: with quoi 1 and NNTu at 12, a delta
// of -3 stores 9. The grid must hold a table.
void Fenetre1::ChangeCompte(int64_t delta)
{
    ElemFin& m = *itsContents;
    int64_t* compte = nullptr;
    QLineEdit* champ = nullptr;
    switch (Tableau_->Data()->quoi) {
    case 1: compte = &m.NNTu; champ = NbreNoeuds_; break;
    case 2: compte = &m.NELTu; champ = NbreElts_; break;
    case 3: compte = &m.NFEXTu; champ = NbreFponct_; break;
    case 4: compte = &m.NREACu; champ = NbreReacts_; break;
    case 5: compte = &m.NFREPu; champ = NbreFrepart_; break;
    case 0:
    case 6: return;  // no count to follow
    default: Module1::AfficheErreur(Module1::erreur18()); return;
    }
    *compte += delta;
    champ->setText(QString::fromStdString(Module1::TexteEntier(*compte)));
}

void Fenetre1::AjoutLigneTableau()
{
    if (!TableEditable()) return;
    Tableau_->AddLigne(Tableau_->NbRangees() + 1);
    TitreRan_->AddRangee();
    MarqueModifie();
    ChangeCompte(1);
}

bool Fenetre1::_SaisieAddLine_Action()
{
    if (!TableEditable()) return false;
    Reversible({Tableau_->Data()}, [this] { AjoutLigneTableau(); });
    MajTab();
    SetScrollTableau(0, Tableau_->NbRangees());
    Tableau_->EditCellule(1, Tableau_->NbRangees());
    return false;
}

bool Fenetre1::_SaisieInsLine_Action()
{
    if (!TableEditable()) return false;
    // The selection may run upwards, hence min and max. Rows 3 to 5 give new rows at 3, 4 and 5,
    // and the former row 3 ends up at 6.
    const int64_t premiere = std::min(Tableau_->yCell(), Tableau_->PrevYcell());
    const int64_t derniere = std::max(Tableau_->yCell(), Tableau_->PrevYcell());
    Reversible({Tableau_->Data()}, [&] {
        for (int64_t p = premiere; p <= derniere; ++p) {
            // Rows are 0 after a click in an empty table: insert at the top then.
            Tableau_->AddLigne(std::max<int64_t>(p, 1));
            TitreRan_->AddRangee();
            ChangeCompte(1);
        }
        MarqueModifie();
    });
    MajTab();
    return false;
}

bool Fenetre1::_SaisieDelLine_Action()
{
    if (!TableEditable()) return false;
    // Row 0 (a click in an empty table since filled) is no row: only real rows of
    // the selection are deleted.
    const int64_t premiere = std::max<int64_t>(1, std::min(Tableau_->yCell(), Tableau_->PrevYcell()));
    const int64_t derniere = std::min(Tableau_->NbRangees(), std::max(Tableau_->yCell(), Tableau_->PrevYcell()));
    const int64_t n = derniere - premiere + 1;
    // One row at least has to remain. With only row 0 selected in a table of 5, premiere is 1,
    // derniere 0 and n 0, which gets the beep below.
    if (n >= Tableau_->NbRangees()) {
        Module1::AfficheErreur(Module1::erreur11());
        return true;
    }
    if (n < 1) {
        ihm().Beep();
        return true;
    }
    Reversible({Tableau_->Data()}, [&] {
        const int64_t avant = Tableau_->NbRangees();
        Tableau_->SupLigne(premiere, derniere);
        // Titles and count follow the rows that really went, not the n asked for.
        const int64_t supprimees = avant - Tableau_->NbRangees();
        TitreRan_->SupRangee(supprimees);
        MarqueModifie();
        ChangeCompte(-supprimees);
    });
    MajTab();
    return false;
}

bool Fenetre1::_CopieVersbas_Action()
{
    if (!TableEditable()) return false;
    const BlocTableau b = Tableau_->Bloc();
    Reversible({Tableau_->Data()}, [this] { Tableau_->CopieBas(); });
    // A one-row block copies nothing: the results stay valid then.
    if (b.r1 != b.r2)
        MarqueModifie();
    else
        itsContents->bModif = true;
    return false;
}
