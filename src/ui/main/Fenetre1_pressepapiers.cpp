// Clipboard commands on grid cells.
#include "ui/main/Fenetre1.h"

#include <cmath>

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/grid/CTableau.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>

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
};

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

Analyse Lit(const std::string& texte, int64_t colonne0, int64_t rangee0, int64_t nbColonnes,
            const std::vector<int64_t>& largeurs)
{
    Analyse a;
    const std::vector<std::string> lignes = Lignes(texte);
    int64_t r = rangee0;
    for (int64_t i = 1; i <= kMaxLignes; ++i, ++r) {
        const std::string ligne = size_t(i) <= lignes.size() ? lignes[size_t(i - 1)] : std::string();
        if (Nettoie(ligne).empty()) break;  // an empty line ends the paste
        const std::vector<std::string> cellules = Cellules(ligne);
        int64_t c = colonne0;
        for (int64_t k = 1; k <= kMaxCellules; ++k, ++c) {
            const std::string cellule = size_t(k) <= cellules.size() ? Nettoie(cellules[size_t(k - 1)]) : std::string();
            if (cellule.empty()) break;  // an empty cell ends its line
            double v = 0.0;
            if (!LitNombre(cellule, v)) {
                a.erreur = cellule;
                a.ecritures.clear();
                return a;
            }
            a.ecritures.push_back({r, c, v});
            // Nothing goes past the last column or into a hidden one.
            const int64_t suivante = c + 1;
            if (suivante > nbColonnes || suivante > int64_t(largeurs.size()) || largeurs[size_t(suivante - 1)] == 0)
                break;
        }
    }
    return a;
}

// At most n bytes, not cutting a character in two.
std::string Debut(const std::string& s, size_t n)
{
    if (s.size() <= n) return s;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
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
    return true;
}
