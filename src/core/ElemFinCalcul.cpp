// The calculation driver: checks, sizing, numbering, assembly, solution.
#include "core/ElemFin.h"

#include "common/Ihm.h"
#include "common/PendantRepeinte.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/Residu.h"
#include "core/SolveurCreux.h"
#include "core/SystemeCreux.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace {

// The free equations (1..n) of the nodes of every element that a support holds at one
// of its nodes: where the second ordering of the factorization starts.
std::vector<int64_t> EquationsAppuis(const ElemFin& m)
{
    std::vector<int64_t> departs;
    if (!m.cCONEC || !m.cIVK || m.cIVK->NbColonnes < 1 || m.NDLN < 1) return departs;
    const matrice& ivk = *m.cIVK;
    auto equation = [&](int64_t n, int64_t d) {
        const int64_t g = m.NDLN * (n - 1) + d;
        return n >= 1 && n <= m.NNT && g <= ivk.NbLignes ? TronqueVersZero(ivk.Val(g, 1)) : int64_t{0};
    };
    for (int64_t e = 1; e <= std::min(m.NELT, m.cCONEC->NbLignes); ++e) {
        bool tenu = false;
        for (int64_t i = 1; i <= std::min(m.NNEL, m.cCONEC->NbColonnes) && !tenu; ++i) {
            const int64_t n = TronqueVersZero(m.cCONEC->Val(e, i));
            for (int64_t d = 1; d <= m.NDLN && !tenu; ++d) tenu = n >= 1 && n <= m.NNT && equation(n, d) < 0;
        }
        if (!tenu) continue;
        for (int64_t i = 1; i <= std::min(m.NNEL, m.cCONEC->NbColonnes); ++i) {
            const int64_t n = TronqueVersZero(m.cCONEC->Val(e, i));
            for (int64_t d = 1; d <= m.NDLN; ++d)
                if (equation(n, d) > 0) departs.push_back(equation(n, d));
        }
    }
    return departs;
}

}  // namespace

int64_t ElemFin::CalculSysteme()
{
    auto calcule = [this]() -> int64_t {
        NbreErreurs = 0;
        Ihm& ui = ihm();
        ui.ProgressBegin();
        TempsCalcul = ui.Ticks();
        ui.ProgressText(Module1::Message01());
        ui.ProgressShow();
        bCalcul = false;
        // Refused at any step, the model gives back all the calculation took.
        const GardeCalcul garde(*this);

        auto arret = [&] {
            ui.ProgressHide();
            TempsCalcul = ui.Ticks() - TempsCalcul;
            return int64_t{0};
        };

        if (PrefVerifData == 1 && !VerifData()) return arret();
        if (!VerifSurete()) return arret();

        ui.ProgressText(Module1::Message02());
        ui.ProgressShow();
        ui.DoEvents();

        auto memoire = [&] {
            LibereCalcul();  // first: the message needs memory of its own
            Module1::AfficheErreur(Module1::erreur06());
            return arret();
        };
        enum class Issue { Resolue, Tailles, Pivot, Debordement };
        Issue issue = Issue::Resolue;
        // The equation the first factorization stopped at, and whether the second made
        // the factors.
        int64_t refusee = 0;
        bool reprise = false;
        SolveurCreux solveur;
        Residu residu;
        // Memory refused while the system is built or factored is reported like a system
        // too large to size, not left to end the program.
        try {
            if (!DimMatCalcul()) return memoire();

            ConstIVK();
            // A rigid motion that no support holds is refused before any element is assembled.
            if (!VerifMouvements()) return arret();
            ConstRaid();
            ConstForce();
            if (!systeme_) {
                issue = Issue::Tailles;
            } else {
                SystemeCreux& systeme = *systeme_;
                // What the assembled system took, for the refinement's kept kernels: its
                // cells go inside the factorization.
                const uint64_t octetsSysteme = SystemeCreux::Octets(systeme.Equations(), systeme.Cellules());

                ui.ProgressText(Module1::Message03());
                ui.ProgressRefresh();
                ui.DoEvents();

                // The loads become the solution; the system is not read again for them.
                std::vector<double> x = std::move(systeme.Charges());
                bool fini = true;
                // A pivot that is not positive, once the rigid motions are held, may be
                // the ordering's rounding: factored again from the supports outward. A
                // solution of those factors that is not shown is refused as the first
                // factorization was, naming its equation: a mechanism is told the same
                // whichever way its rounding fell.
                if (!solveur.FactoriseEtLache(systeme)) {
                    refusee = solveur.EquationRefusee();
                    issue = Issue::Pivot;
                    reprise = solveur.FactoriseDepuis(systeme, EquationsAppuis(*this));
                }
                if (issue != Issue::Pivot || reprise) {
                    issue = Issue::Resolue;
                    for (const double f : x) fini = fini && std::isfinite(f);
                    if (fini) solveur.Resout(x.data(), 1);
                    for (const double u : x) fini = fini && std::isfinite(u);
                    if (!fini) issue = reprise ? Issue::Pivot : Issue::Debordement;
                }
                // cUNO is written only once the solution is found (left as sized, all 0,
                // otherwise).
                if (issue == Issue::Resolue)
                    cUNO->PoseColonne(1, [&x](int64_t q) { return x[static_cast<size_t>(q - 1)]; });
                // The refinement works from the elements and the factors: the assembled
                // system goes before its vectors are taken, and the element kernels its
                // residuals keep may take what it took.
                residu.BudgetNoyaux(static_cast<int64_t>(std::min<uint64_t>(octetsSysteme, INT64_MAX)));
                systeme_.reset();
            }
        } catch (const std::bad_alloc&) {
            return memoire();
        }

        if (issue == Issue::Resolue) {
            // The result queries read the solution only while bCalcul holds.
            bCalcul = true;
            // The solution is refined to the model's answer and its error bounded; the
            // refined one, with its element values worked out once beside the bound, is then
            // checked against the model (a mechanism, ill-conditioning) and shown. What
            // overflowed is named before the check's word, since an overflow fails the
            // check too.
            std::string defaut;
            try {
                std::string depassement;
                defaut = residu.Affine(*this, solveur.Resolveur(), [&] { depassement = DefautResultats(); });
                const std::string verifie = residu.Verifie(*this);
                if (!verifie.empty()) defaut = verifie;
                // Values that cannot be shown right give way to a refusal that names a place.
                if (!depassement.empty() && (depassement != Module1::ValeursInexactes() || defaut.empty()))
                    defaut = depassement;
            } catch (const std::bad_alloc&) {
                bCalcul = false;
                return memoire();
            }
            if (defaut.empty()) {
                ui.Beep();
            } else {
                bCalcul = false;
                Module1::AfficheErreur(reprise ? Module1::erreur70() + Residu::Lieu(*this, refusee) : defaut);
            }
        } else if (issue == Issue::Pivot) {
            Module1::AfficheErreur(Module1::erreur70() + Residu::Lieu(*this, refusee));
        } else if (issue == Issue::Debordement) {
            Module1::AfficheErreur(Module1::erreur39());
        } else {
            Module1::AfficheErreur(Module1::erreur13());
        }
        ui.ProgressHide();
        TempsCalcul = ui.Ticks() - TempsCalcul;
        return 1;
    };
    // Every step beside the window, which repaints through all of them; what a step
    // asks of the interface is done on the window's thread.
    int64_t fin = 0;
    PendantRepeinte(ihm(), [&] { fin = calcule(); });
    return fin;
}
