// Clipboard commands on grid cells.
#include "ui/main/Fenetre1.h"

#include <cmath>

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/grid/CTableau.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

constexpr int64_t kMaxLignes = 100000;
constexpr int64_t kMaxCellules = 100000;

// The lines of the text, whatever ends them: LF, CR LF or CR alone.
std::vector<std::string> Lignes(const std::string& texte)
{
    std::vector<std::string> lignes(1);
    for (size_t i = 0; i < texte.size(); ++i) {
        const char ch = texte[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
            lignes.emplace_back();
        } else {
            lignes.back() += ch;
        }
    }
    return lignes;
}

std::vector<std::string> Cellules(const std::string& ligne)
{
    std::vector<std::string> cellules(1);
    for (char ch : ligne) {
        if (ch == '\t')
            cellules.emplace_back();
        else
            cellules.back() += ch;
    }
    return cellules;
}

// One value to store, and what the reading of the text gave.
struct Ecriture {
    int64_t rangee, colonne;
    double valeur;
};
struct Analyse {
    std::vector<Ecriture> ecritures;
    std::string erreur;  // the first cell that is not a number; empty when all are
    // The block's width, and the columns it may fill from the current one: shown
    // columns up to the table's last or a hidden one.
    int64_t largeur = 0, place = 0;
    // The block's empty cells, which keep their values: how many, and the first few.
    int64_t nbVides = 0;
    std::vector<std::pair<int64_t, int64_t>> vides;
    size_t nbLignes = 0;  // rows of the block
};
constexpr size_t kVidesNommes = 5;

std::string Nettoie(const std::string& cellule)
{
    // Spreadsheets group thousands with no-break or thin spaces; blanks around or
    // inside the number are no part of it.
    static const char* const kEspaces[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};
    std::string s = cellule;
    for (const char* e : kEspaces) {
        const std::string motif(e);
        for (size_t p = s.find(motif); p != std::string::npos; p = s.find(motif, p)) s.replace(p, motif.size(), " ");
    }
    for (char& ch : s)
        if (ch == '\v' || ch == '\f') ch = ' ';
    const size_t debut = s.find_first_not_of(' ');
    if (debut == std::string::npos) return std::string();
    return s.substr(debut, s.find_last_not_of(' ') - debut + 1);
}

bool LitNombre(const std::string& cellule, double& v)
{
    std::string s = cellule;
    if (!Module1::VerifReel(s)) return false;
    // VerifReel lets a lone sign or point pass and an exponent without digits:
    // a pasted cell must hold digits before and after the "e".
    const size_t e = s.find_first_of("eE");
    const std::string mantisse = s.substr(0, e);
    if (mantisse.find_first_of("0123456789") == std::string::npos) return false;
    if (e != std::string::npos && s.find_first_of("0123456789", e) == std::string::npos) return false;
    v = Module1::ValReel(s);
    return std::isfinite(v);
}

// The block is the text up to its last line with a value, each line up to its last
// value: the tab after a row's last cell, and the line end after the last row, add no
// cell. Within it, every cell lands at its place, and an empty one keeps its cell's
// value. A block wider than the columns it can fill is refused whole: its first
// columns would land in the wrong ones (a row number read as an x).
Analyse Lit(const std::string& texte, int64_t colonne0, int64_t rangee0, int64_t nbColonnes,
            const std::vector<int64_t>& largeurs)
{
    Analyse a;
    std::vector<std::vector<std::string>> bloc;
    {
        const std::vector<std::string> lignes = Lignes(texte);
        const size_t n = std::min(lignes.size(), size_t(kMaxLignes));
        bloc.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            std::vector<std::string> cellules = Cellules(lignes[i]);
            if (cellules.size() > size_t(kMaxCellules)) cellules.resize(size_t(kMaxCellules));
            for (std::string& c : cellules) c = Nettoie(c);
            while (!cellules.empty() && cellules.back().empty()) cellules.pop_back();
            a.largeur = std::max(a.largeur, int64_t(cellules.size()));
            bloc.push_back(std::move(cellules));
        }
    }
    while (!bloc.empty() && bloc.back().empty()) bloc.pop_back();
    a.nbLignes = bloc.size();
    for (int64_t c = colonne0; c <= nbColonnes && c <= int64_t(largeurs.size()) && largeurs[size_t(c - 1)] != 0; ++c)
        ++a.place;
    if (a.largeur > a.place) return a;
    for (size_t i = 0; i < bloc.size(); ++i)
        for (int64_t k = 0; k < a.largeur; ++k) {
            const int64_t r = rangee0 + int64_t(i), c = colonne0 + k;
            const std::string& cellule = size_t(k) < bloc[i].size() ? bloc[i][size_t(k)] : std::string();
            if (cellule.empty()) {
                if (a.vides.size() < kVidesNommes) a.vides.emplace_back(r, c);
                ++a.nbVides;
                continue;
            }
            double v = 0.0;
            if (!LitNombre(cellule, v)) {
                a.erreur = cellule;
                a.ecritures.clear();
                return a;
            }
            a.ecritures.push_back({r, c, v});
        }
    return a;
}

// Whether a row from `premiere` on holds a value other than 0.
bool LignesRemplies(const cArray& t, int64_t premiere)
{
    for (int64_t r = std::max<int64_t>(1, premiere); r <= t.NbLignes; ++r)
        for (int64_t c = 1; c <= t.NbColonnes; ++c)
            if (t.Get(r, c) != 0.0) return true;
    return false;
}

// At most n bytes, not cutting a character in two.
std::string Debut(const std::string& s, size_t n)
{
    if (s.size() <= n) return s;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

// The empty cells of a paste, named by row and column title, the first few only.
std::string TexteVides(const cArray& t, const Analyse& a)
{
    QStringList noms;
    for (const auto& [r, c] : a.vides) {
        const QString titre =
            size_t(c) < t.TitreCol.size() ? QString::fromStdString(t.TitreCol[size_t(c)]) : QString::number(c);
        noms << QString::fromStdString(Module1::CollageCellule()).arg(r).arg(titre);
    }
    if (a.nbVides > int64_t(a.vides.size()))
        noms << QString::fromStdString(Module1::CollageAutres()).arg(a.nbVides - int64_t(a.vides.size()));
    return QString::fromStdString(Module1::CollageVides()).arg(noms.join(QStringLiteral("; "))).toStdString();
}

// The part of the selected block that lies in the table: false when none does.
bool BlocAvecCellules(const CTableau& t)
{
    const std::shared_ptr<cArray>& d = t.Data();
    if (!d) return false;
    const BlocTableau b = t.Bloc();
    return std::max<int64_t>(b.r1, 1) <= std::min(b.r2, d->NbLignes) &&
           std::max<int64_t>(b.c1, 1) <= std::min(b.c2, d->NbColonnes);
}

}  // namespace

void Fenetre1::ApresEffacement()
{
    if (!BlocAvecCellules(*Tableau_)) return;
    MarqueModifie();
    // A single cleared cell is the editor's: it shows the 0 now, so that typing the
    // former value again writes it.
    if (EditCell_->isEnabled() && !Tableau_->MultipleSelect()) ChargeTexteEditeur(Tableau_->xCell(), Tableau_->yCell());
}

bool Fenetre1::CollerEnBloc()
{
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    if (!donnees || !donnees->hasText()) return false;
    const QString texte = donnees->text();
    return texte.contains(QLatin1Char('\t')) || texte.contains(QLatin1Char('\n')) || texte.contains(QLatin1Char('\r'));
}

bool Fenetre1::_EditClear_Action()
{
    if (!TableEditable()) return true;
    Tableau_->Effacer();
    ApresEffacement();
    return true;
}

bool Fenetre1::_EditCopy_Action()
{
    Tableau_->Put2ClipBoard();
    return true;
}

bool Fenetre1::_EditCut_Action()
{
    if (!TableEditable()) return true;
    Tableau_->Put2ClipBoard();
    Tableau_->Effacer();
    ApresEffacement();
    return true;
}

bool Fenetre1::_EditPaste_Action()
{
    if (!TableEditable()) return true;
    const QClipboard* presse = QGuiApplication::clipboard();
    const QMimeData* donnees = presse->mimeData();
    if (!donnees || !donnees->hasText()) return true;

    // The whole text is read before anything is written: a cell that is not a number
    // refuses the paste as a whole.
    const std::shared_ptr<cArray> t = Tableau_->Data();
    const Analyse a =
        Lit(presse->text().toStdString(), std::max<int64_t>(1, Tableau_->xCell()),
                     std::max<int64_t>(1, Tableau_->yCell()), t->NbColonnes, Tableau_->LargColonnes());
    if (a.largeur > a.place) {
        Module1::AfficheErreur(
            QString::fromStdString(Module1::CollageTropLarge()).arg(a.largeur).arg(a.place).toStdString());
        return true;
    }
    if (!a.erreur.empty()) {
        Module1::AfficheErreur(Module1::erreur01() + ": \"" + Debut(a.erreur, 40) + "\"");
        return true;
    }

    Reversible({t}, [&] {
        for (const Ecriture& e : a.ecritures) {
            while (e.rangee > Tableau_->NbRangees()) AjoutLigneTableau();
            t->Put(e.rangee, e.colonne, e.valeur);
        }
        if (!a.ecritures.empty())
            MarqueModifie();
        else
            itsContents->bModif = true;
    });
    MajTab();
    // The editor shows what its cell holds now, so that validating it keeps the paste.
    if (EditCell_->isEnabled() && !Tableau_->MultipleSelect()) ChargeTexteEditeur(Tableau_->xCell(), Tableau_->yCell());
    // Rows left below a shorter block are easily taken for part of it.
    std::string note = a.nbVides > 0 ? TexteVides(*t, a) : std::string();
    const int64_t derniere = std::max<int64_t>(1, Tableau_->yCell()) + int64_t(a.nbLignes) - 1;
    if (a.nbLignes > 0 && LignesRemplies(*t, derniere + 1)) {
        if (!note.empty()) note += "\n\n";
        note += QString::fromStdString(Module1::CollageLignesDessous())
                    .arg(derniere)
                    .arg(derniere + 1)
                    .arg(t->NbLignes)
                    .toStdString();
    }
    if (!note.empty()) ihm().MsgBox(note);
    return true;
}
