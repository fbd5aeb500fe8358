#pragma once
// The residual of the model as typed: r = F − K·u over the free equations, K and F
// gathered element by element from each element's stiffness and derived loads worked
// out in extended precision from the typed data (the kind's CalculKeEtendu), the typed
// point loads added, every sum in long double, blocked dofs at 0. Not from the
// assembled double system: its rounding is what limits the answers refinement can
// reach. Beside r, each row's |F_q| + Σ|k_qc·u_c| over the terms summed into it: what
// rounding the residual, and the kernels' own, can change in it.
// A kind that works out its elements' forces itself (ForcesEtendues) gives them and
// their terms; otherwise each element's products are taken on its displacements less those of its first node
// along the kind's rigid translations, which its stiffness leaves unstrained: the
// products are then of the size of its strains, not of how far the whole structure
// moved, and so is their rounding (a slender cantilever's tip moves hundreds of times
// as far as any of its elements stretches or bends).
// A kind without an extended kernel gives its double stiffness (CalculKe, cVKE) and
// the loads of cFEXT instead; that CalculKe writes the model's cVKE, so then nothing
// else may run beside Calcule.
// The first residual after Prepare keeps the extended kernels it works out (each
// symmetric stiffness's lower triangle and its loads; elements with the same numbers
// share them), as far as the memory allowed goes: the later ones multiply those, the
// same numbers in the same order, instead of working them out anew. Where the kind
// names what its kernels are worked out from (EntreesNoyauEtendu: the plate's sides),
// the first one too takes an element's kernel from one kept for the same inputs. The
// model's elements must not change between Prepare and the residuals.
//
// long double is x87 extended here (64-bit mantissa, 2,048 times finer than double).
// Where long double is double, the residual would carry no digit beyond the system's
// rounding: such a platform needs a double-double or quad type for it (the scalar
// type of the kernels and of the sums below).
#include "common/PagesLarges.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ElemFin;

class ResiduEtendu {
public:
    // Reads the model's numbering and elements once its system is numbered (cIVK):
    // the equations, how many terms each row sums, whether the kind has extended
    // kernels. May throw std::bad_alloc.
    void Prepare(ElemFin& m);

    // r (equation q at [q-1]) of the solution u + uBas (the same; uBas its low parts,
    // or null), and with `termes` each row's |F| + Σ|k·u|. Each element's kernel is the
    // one kept since Prepare, or worked out anew (and kept, when the first).
    void Calcule(ElemFin& m, const long double* u, const long double* uBas, long double* r, double* termes = nullptr);

    // The most bytes the kernels kept by the first residual after the next Prepare (or
    // Libere) may take; below 0 (the default), a little less than the assembled system
    // of the numbering takes, which the calculation has let go by the time it refines.
    void Budget(int64_t octets) { budget_ = octets; }
    // Lets the kept kernels go (once the refinement needs no more residuals); a later
    // residual keeps them anew.
    void Libere() { Oublie(); }
    // The elements whose kernels are kept, and the bytes they take.
    int64_t Gardes() const;
    int64_t OctetsGardes() const;
    // The rows the parts of the elements sum into, all parts told: at most twice the
    // equations, or every row once a thread where the elements' order is far from the
    // numbering's.
    int64_t LignesDesParts() const;

    int64_t Equations() const { return neq_; }
    // Whether from the kinds' extended kernels.
    bool Etendu() const { return etendu_; }
    // The most rounding steps any row's residual takes (elements' products and loads).
    int64_t TermesParLigne() const { return termesParLigne_; }
    // Whether every element stands on nodes of the numbering.
    bool Complet() const { return complet_; }

private:
    // The equation (> 0) of each dof of computation node k at [(k-1)·NDLN + d-1], 0 for a
    // blocked dof or none.
    VecteurPages<int32_t> equations_;
    int64_t neq_ = 0, noeuds_ = 0, ndln_ = 0, nnel_ = 0, nelt_ = 0;
    int64_t termesParLigne_ = 0;
    // Whether each dof of a node is one of the kind's rigid translations.
    std::vector<char> rigide_;
    bool etendu_ = false, complet_ = true;
    // Whether the kind works out its elements' forces itself (ForcesEtendues).
    bool forces_ = false;
    // Part `part`'s elements premier..dernier summed into r and termes (which may be
    // null), which hold the rows from decalage + 1 on.
    void Elements(ElemFin& m, int64_t part, int64_t premier, int64_t dernier, const long double* u,
                  const long double* uBas, long double* r, double* termes, int64_t decalage = 0);

    // Elements' loop for a kind that works out its elements' forces, of L dofs a node
    // and N nodes.
    template <int64_t L, int64_t N>
    void Forces(ElemFin& m, int64_t premier, int64_t dernier, const long double* u, const long double* uBas,
                long double* r, double* termes, int64_t decalage) const;

    // The kernels kept. A record is a lower triangle of a stiffness (row by row,
    // cellules_ cells), then its n loads when the kind derives any (charges_) and what
    // it is worked out from (entrees_), each number as two doubles whose sum it is, in
    // noyaux_ at [2·record·longueur_]. Element e's
    // record is noyau_[e-1] (-1: worked out every time). Each part of the elements (one
    // per thread) fills records [part·parPart_, part·parPart_ + remplis_[part]) and
    // shares one between its elements whose kernels are the same numbers (a regular
    // mesh has few different ones).
    std::unique_ptr<double[]> noyaux_;
    VecteurPages<int32_t> noyau_;
    std::vector<int64_t> remplis_;
    int64_t cellules_ = 0, longueur_ = 0, parPart_ = 0, parts_ = 1, budget_ = -1;
    // How many numbers the kind's kernels are worked out from (EntreesNoyauEtendu),
    // kept at the end of each record: 0 when it does not say, and records are then
    // found by their kernels.
    int64_t entrees_ = 0;
    bool charges_ = false, reserve_ = false;
    // Fewer bytes than the assembled system of the numbering takes.
    int64_t octetsSysteme_ = 0;
    // The rows each thread but the first sums into, kept from one residual to the next:
    // those from debut (0-based) to fin that its part's elements touch.
    struct Somme {
        TablePages<long double> r;
        TablePages<double> termes;
        int64_t debut = 0, fin = 0;
    };
    std::vector<Somme> sommes_;
    // The rows [first, second) each part's elements touch (0-based).
    std::vector<std::pair<int64_t, int64_t>> fenetres_;
    // Every record let go, and the threads' rows.
    void Oublie();
    // The store sized for the records that the budget allows, on the first residual.
    void Reserve();
    // Whether a kernel can be kept: symmetric, and without loads where the records
    // have no room for them.
    bool Gardable(const std::vector<long double>& ke, const std::vector<long double>& fe) const;
    // A new record of part `part` holding ke, fe and `entrees`; -1 when the part is full.
    int32_t Ajoute(int64_t part, const std::vector<long double>& ke, const std::vector<long double>& fe,
                   const long double* entrees);
    // Element e's record, found among those its part holds through `index` (open
    // addressing over the part's records, by their numbers' hash) or added; -1 when its
    // kernel cannot be kept or the part is full.
    int32_t Garde(int64_t part, std::vector<int32_t>& index, const std::vector<long double>& ke,
                  const std::vector<long double>& fe);
    // The record of the kernel worked out from `entrees` (the kind's
    // EntreesNoyauEtendu), or kInconnu with the free place of `index` it would take.
    int32_t Cherche(const std::vector<int32_t>& index, const long double* entrees, size_t& place) const;
    // The fewest elements worth a thread of the residual.
    static constexpr int64_t kElementsParFil = 5000;
    // The parts the elements are shared into (several a thread, taken as threads come
    // free), and those they would be with extended kernels: decided by Prepare.
    int64_t Parts() const;
    int64_t PartsPossibles() const { return partsPossibles_; }
    int64_t partsPossibles_ = 1;
    // An element not met yet since its store was reserved.
    static constexpr int32_t kInconnu = -2;
    // The equations of element e's dofs (node 1's first) into q; false when a node of
    // it lies outside the numbering.
    bool EquationsElement(const ElemFin& m, int64_t e, int32_t* q) const;
    // f(equation, value) for each free dof a load of the residual's table puts a value on.
    template <class F>
    void PourCharges(const ElemFin& m, F&& f) const;
};
