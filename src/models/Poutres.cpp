/*
 * Turns the user's beam model (nodes, beams, loads and supports) into a computation model and maps
 * the results back to user beams. DimMatCalcul resets the link columns, ConstDonnees builds one
 * element per plain beam or ten for a beam with a spread load or self weight, and ConstFext and
 * ConstReac then carry point loads and supports over. Link columns in the user tables join both
 * models: a node's computation node, and a beam's element number, negative when split. The result
 * methods follow those links after checking that the tables still match the last calculation.
 */
#include "models/Poutres.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

bool Fini(double x) { return std::isfinite(x); }

// Rows of a table that a loop over `compte` may read: never past the table's rows.
int64_t Lignes(int64_t compte, const cArray* t)
{
    // A null table or a negative count gives 0 rows, so the loops that run from 1 to this value
    // simply do not start.
    if (!t || compte < 0) return 0;
    return std::min(compte, t->NbLignes);
}

// Node link column of the user node table (NDIM + 1).
int64_t ColLienNoeud(const ElemFin& m) { return m.NDIM + 1; }

// Clears the first n entries of a result array.
void Efface(std::array<double, 21>& T, size_t n)
{
    for (size_t k = 0; k < n && k < T.size(); ++k) T[k] = 0.0;
}

// Length of user beam e over the user nodes; NaN when a node is outside the table.
double LongueurU(const ElemFin& m, int64_t e)
{
    const int64_t p = TronqueVersZero(m.cCONECu->Get(e, 1));
    const int64_t q = TronqueVersZero(m.cCONECu->Get(e, 2));
    const int64_t n = Lignes(m.NNTu, m.cCORGu.get());
    // NaN fails every ordered comparison, so a test such as L > 0.0 refuses the beam without a
    // separate check.
    if (p < 1 || p > n || q < 1 || q > n) return std::nan("");
    double s = 0.0;
    for (int64_t d = 1; d <= m.NDIM; ++d) {
        const double delta = m.cCORGu->Get(q, d) - m.cCORGu->Get(p, d);
        s = s + std::pow(delta, 2);
    }
    return std::sqrt(s);
}

// Appends one row to a computation table and returns its number.
int64_t Ajoute(cArray& t, int64_t& compte)
{
    // The count doubles as the number of the last row. It goes up first, so the value passed to
    // AddLigne and returned is the new row's own number.
    compte = compte + 1;
    t.AddLigne(compte);
    return compte;
}

}  // namespace

// flexion is the entry of the result array that receives the bending stress. enveloppe lists the
// entries for which ContElemU keeps the largest absolute value over the pieces of a split beam.
Poutres::Poutres(size_t flexion, std::vector<size_t> enveloppe) : flexion_(flexion), enveloppe_(std::move(enveloppe)) {}

void Poutres::Exemple(int64_t typePb, int64_t ndim, int64_t ndln, int64_t colonnesElements,
                      const std::vector<double>& poutre, const std::vector<double>& charge)
{
    // A beam row begins with its two node numbers, here 1 and 2, and the properties follow. Values
    // in poutre must therefore be given from column 3 onwards.
    std::vector<double> element = {1, 2};
    element.insert(element.end(), poutre.begin(), poutre.end());
    ModeleExemple({typePb, ndim, 2, ndln, 1, 1, 1, 1, ndim + 1, colonnesElements, {{0}, {1000}}, {element}, {charge},
                   {std::vector<double>(size_t(ndln) + 1, 1.0)}});
    cFREPu = NouvelleTable(NFREPu, NDLN + 1, true, 5);
    InitEntete();
}

// ---------------------------------------------------------------------------------
// Computation model
// ---------------------------------------------------------------------------------

int64_t Poutres::NoeudCalcul(int64_t u)
{
    // Returns the computation node of user node u, creating it on first use. A number outside the
    // node table gives 0 and creates nothing.
    if (u < 1 || u > Lignes(NNTu, cCORGu.get())) return 0;
    const int64_t col = ColLienNoeud(*this);
    const int64_t c = TronqueVersZero(cCORGu->Get(u, col));
    // Beams that meet at a user node get the same computation node here, which is what connects
    // them. Any non-zero link is taken as valid, so a number left from an earlier calculation must
    // have been zeroed beforehand.
    if (c != 0) return c;
    const int64_t n = Ajoute(*cCORG, NNT);
    for (int64_t k = 1; k <= NDIM; ++k) cCORG->Put(n, k, cCORGu->Get(u, k));
    cCORGu->Put(u, col, static_cast<double>(n));
    return n;
}

void Poutres::ConstElem(int64_t e)
{
    const int64_t u1 = TronqueVersZero(cCONECu->Get(e, 1));
    const int64_t u2 = TronqueVersZero(cCONECu->Get(e, 2));
    const int64_t c1 = NoeudCalcul(u1);
    const int64_t c2 = NoeudCalcul(u2);
    // Column 3 of an element row keeps the user beam it came from. ElementsDe and SousElement
    // check it against the beam's own link.
    const int64_t k = Ajoute(*cCONEC, NELT);
    cCONEC->Put(k, 1, static_cast<double>(c1));
    cCONEC->Put(k, 2, static_cast<double>(c2));
    cCONEC->Put(k, 3, static_cast<double>(e));
    // A positive link means that the beam is a single element. It replaces the load row number
    // that ConstDonnees may have put in the same column.
    cCONECu->Put(e, Portique().lienElem, static_cast<double>(k));
}

// Splits beam e into ten elements joined by nine new nodes, and replaces the spread load with
// equal point loads on those nodes. A beam 1800 long gets nodes at 100, 300, 500 and so on up to
// 1700: two end pieces of 100 and eight pieces of 200. With q = 9 each node carries 1800 * 9 / 9 =
// 1800, and the nine together 16200, the beam's full load.
void Poutres::ConstElemDecomp(int64_t e, const std::array<double, 3>& q, bool poids)
{
    const int64_t u1 = TronqueVersZero(cCONECu->Get(e, 1));
    const int64_t u2 = TronqueVersZero(cCONECu->Get(e, 2));
    const int64_t nd = NDIM;
    std::array<double, 3> p1{}, delta{};
    double s = 0.0;
    for (int64_t k = 1; k <= nd; ++k) {
        p1[size_t(k - 1)] = cCORGu->Get(u1, k);
        delta[size_t(k - 1)] = cCORGu->Get(u2, k) - p1[size_t(k - 1)];
        s = s + std::pow(delta[size_t(k - 1)], 2);
    }
    const Disposition& d = Portique();
    if (poids) {
        section = cCONECu->Get(e, d.section);
        Densite = cCONECu->Get(e, d.densite);
    }
    const std::array<double, 6> f = ChargeNoeud<double>(e, q, poids);
    // The load is kept by beam number because ChargeSous and PartDeRetenue work out the nodal load
    // again in long double, and the cFEXT row holds only the double result, possibly summed with
    // others.
    if (e >= 1) {
        if (repartie_.size() <= size_t(e)) repartie_.resize(size_t(e) + 1);
        repartie_[size_t(e)] = q;
    }

    // The start node is resolved before the interior nodes and the end node after them, so new
    // nodes are numbered in the order they lie along the beam.
    int64_t prec = NoeudCalcul(u1);
    std::array<double, 3> x{};
    for (int64_t k = 0; k < nd; ++k) x[size_t(k)] = p1[size_t(k)] + delta[size_t(k)] / 18;
    for (int64_t i = 1; i <= 9; ++i) {
        const int64_t n = Ajoute(*cCORG, NNT);
        for (int64_t k = 1; k <= nd; ++k) cCORG->Put(n, k, x[size_t(k - 1)]);
        AddFext(n, f);
        // The ten elements must be appended without any other element in between. The link stores
        // only the first one, and Lien deduces the rest as the nine numbers that follow.
        const int64_t el = Ajoute(*cCONEC, NELT);
        cCONEC->Put(el, 1, static_cast<double>(prec));
        cCONEC->Put(el, 2, static_cast<double>(n));
        cCONEC->Put(el, 3, static_cast<double>(e));
        // The minus sign marks a split beam. If the first piece is element 21, the link is -21 and
        // stands for elements 21 to 30.
        if (i == 1) cCONECu->Put(e, d.lienElem, static_cast<double>(-el));
        prec = n;
        // A running position, as the sub-element ends have always been placed.
        for (int64_t k = 0; k < nd; ++k) x[size_t(k)] = x[size_t(k)] + delta[size_t(k)] / 9;
    }
    const int64_t c2 = NoeudCalcul(u2);
    const int64_t el = Ajoute(*cCONEC, NELT);
    cCONEC->Put(el, 1, static_cast<double>(prec));
    cCONEC->Put(el, 2, static_cast<double>(c2));
    cCONEC->Put(el, 3, static_cast<double>(e));
}

// Places the element's stiffness coefficients in K through the cell table of the beam type. When
// Coefficients fails, K stays as the caller passed it, which is why ConstKe clears raideur_ first.
template <class T>
void Poutres::Raideur(int64_t element, T L, Carre<T>& K) const
{
    const TableRaideur& t = RaideurEnCellules();
    T c[kCoefficientsMax];
    if (Coefficients(element, L, c)) PoseCellules(t.cellules, t.nombre, c, K, t.sansZeros);
}

void Poutres::ConstKe(int64_t element, double L)
{
    EffaceRaideur();
    Raideur(element, L, raideur_);
}

void Poutres::ConstKeEtendu(int64_t element, long double L, Carre<long double>& K) const { Raideur(element, L, K); }

// Applies the stiffness to a vector straight from the coefficients, with no matrix built. If the
// coefficients cannot be found they are set to zero, and the method still returns true.
bool Poutres::ProduitEtendu(int64_t element, long double L, const long double* b, const long double* bt,
                            long double* f, long double* ft) const
{
    long double c[kCoefficientsMax];
    if (!Coefficients(element, L, c)) std::fill(c, c + kCoefficientsMax, 0.0L);
    RaideurEnCellules().produit(c, b, bt, f, ft);
    return true;
}

// Load carried by one interior node of beam e, from the spread load q and, if asked, the self
// weight. The scalar type sets the precision: double when the model is built, long double for the
// extended forces. Entries 3 to 5 stay zero, because the load is lumped as forces without moments.
template <class T>
std::array<T, 6> Poutres::ChargeNoeud(int64_t e, const std::array<double, 3>& q, bool poids) const
{
    using std::pow;
    using std::sqrt;
    const int64_t u1 = TronqueVersZero(Lit(*cCONECu, e, 1));
    const int64_t u2 = TronqueVersZero(Lit(*cCONECu, e, 2));
    const int64_t nd = std::min<int64_t>(NDIM, 3);
    // What the load is worked out from: the end nodes' places, the load, and with the
    // weight the beam's density and section and the units.
    double x1[3] = {}, x2[3] = {}, densite = 0.0, section = 0.0;
    for (int64_t k = 1; k <= nd; ++k) {
        x2[k - 1] = Lit(*cCORGu, u2, k);
        x1[k - 1] = Lit(*cCORGu, u1, k);
    }
    const Disposition& d = Portique();
    if (poids) {
        densite = Lit(*cCONECu, e, d.densite);
        section = Lit(*cCONECu, e, d.section);
    }
    // The end-to-end vector in the scalar type, from which alone the length is taken.
    T dx[3] = {};
    // The subtraction is done in T. In long double it keeps digits that a difference rounded to
    // double would lose when the nodes lie far from the origin but close together.
    for (int64_t k = 0; k < nd; ++k) dx[k] = T(x2[k]) - x1[k];
    auto calcule = [&] {
        T s = 0;
        for (int64_t k = 0; k < nd; ++k) s = s + pow(dx[k], 2);
        const T L = sqrt(s);
        // One ninth of the beam's load on each interior node, along the global axes.
        std::array<T, 6> f{};
        for (int64_t k = 0; k < nd; ++k) f[size_t(k)] = L * q[size_t(k)] / 9;
        if (poids) {
            // Volume in m3 times 9810 N/m3 per unit of specific gravity, in the model's
            // force unit.
            const T W = T(densite) * L * section * 9810 / (T(facteurForce_) * pow(T(facteurLongueur_), 3));
            // The weight acts along the negative second global axis, and each of the nine interior
            // nodes takes a ninth of it.
            f[1] = f[1] - W / 9;
        }
        return f;
    };
    if constexpr (std::is_same_v<T, long double>) {
        // Found by the vector rather than by the places: the beams of a regular frame
        // share it.
        constexpr size_t kCle = 15;
        // The key must hold every value that calcule reads, else a load found for other data would
        // be returned. Its 15 words are the dimension, the weight flag, six for the vector (two
        // per long double), three for q, two for density and section, and two for the unit
        // factors. Density and section stay 0 without the weight, so they do not separate equal
        // loads.
        std::array<uint64_t, kCle> cle = {uint64_t(nd), uint64_t(poids), 0, 0, 0, 0, 0, 0,
                                          Mot(q[0]),    Mot(q[1]),       Mot(q[2]),    Mot(densite),
                                          Mot(section), Mot(facteurForce_), Mot(facteurLongueur_)};
        for (size_t k = 0; k < 3; ++k) Mots(dx[k], &cle[2 + 2 * k]);
        // Each thread has its own store, so searching it and adding to it need no lock.
        thread_local Derniers<kCle, 6> dernier;
        std::array<T, 6> f{};
        if (const long double* v = dernier.Trouve(cle)) {
            Copie(v, f.data(), 6);
            return f;
        }
        f = calcule();
        dernier.Garde(cle, f.data());
        return f;
    } else {
        return calcule();
    }
}

// Finds the split beam that a computation element belongs to and its rank in it, from 1 to 10.
// With a link of -21, element 23 has rank 3. Returns false with both outputs at 0 for an element
// of an unsplit beam, or when the element's row and the beam's link do not agree.
bool Poutres::SousElement(int64_t element, int64_t& poutre, int64_t& rang) const
{
    poutre = rang = 0;
    if (element < 1 || element > NELT || !cCONEC || !cCONECu) return false;
    const int64_t u = TronqueVersZero(Filaire::Lit(*cCONEC, element, 3));
    if (u < 1 || u > Lignes(NELTu, cCONECu.get())) return false;
    int64_t premier = 0, nombre = 0;
    if (!Lien(Filaire::Lit(*cCONECu, u, Portique().lienElem), NELT, premier, nombre) || nombre != kSousElements ||
        element < premier || element >= premier + nombre)
        return false;
    poutre = u;
    rang = element - premier + 1;
    return true;
}

void Poutres::VecteurEtendu(int64_t element, long double (&d)[3]) const
{
    int64_t u = 0, rang = 0;
    if (SousElement(element, u, rang))
        Part(u, rang, d);
    else
        Filaire::VecteurEtendu(element, d);
}

// Adds nothing for an element that is not part of a split beam: its loads are on user nodes only.
void Poutres::ChargesEtendues(int64_t element, std::vector<long double>& fe) const
{
    int64_t u = 0, rang = 0;
    if (SousElement(element, u, rang)) ChargeSous(u, rang, fe);
}

bool Poutres::ForcesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                             long double* termes, std::vector<long double>& fe)
{
    const long double *r = nullptr, *charge = nullptr;
    // A piece of a split beam takes its vector, axes and coefficients from the retained record
    // instead of working them out again. Other elements go on to ForcesSelon below.
    if (PartDeRetenue(element, r, charge)) {
        if (!ForcesNoyau(r, ue, ueBas, forces, termes, nullptr, nullptr)) return false;
        Vide(fe, DdlElement());
        // As ChargeSous adds it.
        const int64_t nd = std::min<int64_t>(NDLN, 6);
        if (charge && fe.size() >= size_t(2 * nd))
            for (int64_t k = 0; k < nd; ++k) fe[size_t(nd + k)] += charge[k];
        return true;
    }
    int64_t u = 0, rang = 0;
    const bool sous = SousElement(element, u, rang);
    long double d[3] = {};
    if (sous)
        Part(u, rang, d);
    else
        Filaire::VecteurEtendu(element, d);
    if (!ForcesSelon(element, d, ue, ueBas, forces, termes, fe)) return false;
    if (sous) ChargeSous(u, rang, fe);
    return true;
}

bool Poutres::ForcesLocalesEtendues(int64_t element, const long double* ue, const long double* ueBas,
                                    long double* forces, long double* termes) const
{
    const long double *r = nullptr, *charge = nullptr;
    // Here the kernel receives null for the global forces and fills only the local ones. The
    // interior node's load is not added to them.
    if (PartDeRetenue(element, r, charge)) return ForcesNoyau(r, ue, ueBas, nullptr, nullptr, forces, termes);
    return Filaire::ForcesLocalesEtendues(element, ue, ueBas, forces, termes);
}

// Works out the element forces from a record laid out by RemplitPart: r[0] to r[2] the vector,
// r[3] to r[11] the 3 x 3 axes by rows, r[12] the length, and the stiffness coefficients from
// r[13]. Both methods must change together if this layout does.
bool Poutres::ForcesNoyau(const long double* r, const long double* ue, const long double* ueBas, long double* forces,
                          long double* termes, long double* locales, long double* termesLocaux) const
{
    // Read where the record holds them.
    const long double(&d)[3] = *reinterpret_cast<const long double(*)[3]>(r);
    const long double(&Q)[3][3] = *reinterpret_cast<const long double(*)[3][3]>(r + 3);
    // The lambda captures nothing so that it can be passed as a plain function, and its data
    // travels through the void pointer. The context lives on this stack frame, so it is usable
    // only during the ForcesAxes call.
    struct Contexte {
        const TableRaideur* table;
        const long double* c;
    } const contexte{&RaideurEnCellules(), r + 13};
    auto produit = [](const void* c, const long double* b, const long double* bt, long double* f, long double* ft) {
        const Contexte& x = *static_cast<const Contexte*>(c);
        x.table->produit(x.c, b, bt, f, ft);
        return true;
    };
    return ForcesAxes(Q, d, ue, ueBas, produit, &contexte, forces, termes, locales, termesLocaux);
}

namespace {

// The split beam whose parts a thread worked out last, for the model of the sources
// given: its end pieces' record, its interior ones', and its interior nodes' load.
struct PoutreRetenue {
    // The address only identifies the model and is compared, not followed.
    const void* modele = nullptr;
    std::array<uint64_t, 13> sources{};
    int64_t poutre = 0;
    // Each flag tells whether its part below has been filled for the current beam. The arrays have
    // no initial values and must not be read while their flag is false.
    bool bouts = false, milieu = false, charge = false;
    long double rBouts[Poutres::kPasNoyau], rMilieu[Poutres::kPasNoyau], f[6];
};

thread_local PoutreRetenue retenue;

}  // namespace

// Gives the record of a split beam's piece and, if it ends at an interior node, that node's load.
// The returned pointers lead into this thread's single retained beam, so they must be used before
// a call for another beam or model overwrites it. Returns false for an element that is not such a
// piece, leaving both pointers as they were.
bool Poutres::PartDeRetenue(int64_t element, const long double*& r, const long double*& charge) const
{
    int64_t u = 0, rang = 0;
    if (!SousElement(element, u, rang)) return false;
    PoutreRetenue& p = retenue;
    // A change of model, of beam or of the source tables drops the three parts at once. Comparing
    // the address alone would not notice a model edited in place.
    if (p.modele != this || p.poutre != u || !SourcesInchangees(p.sources)) {
        p.modele = this;
        p.poutre = u;
        p.sources = SourcesNoyaux();
        p.bouts = p.milieu = p.charge = false;
    }
    // The end pieces share one record (the same share of the beam), the interior ones
    // another.
    const bool bout = rang == 1 || rang == kSousElements;
    bool& fait = bout ? p.bouts : p.milieu;
    long double* garde = bout ? p.rBouts : p.rMilieu;
    if (!fait) {
        // Only the first piece asked for in each group is worked out. Ranks 1 and 10 then read
        // rBouts, and ranks 2 to 9 read rMilieu.
        RemplitPart(element, u, rang, garde);
        fait = true;
    }
    r = garde;
    // The load stays null for rank 10, which ends at a user node, and for a beam without an entry
    // in repartie_.
    charge = nullptr;
    // The load of the interior node the element ends, as ChargeSous finds it.
    if (rang != kSousElements && size_t(u) < repartie_.size()) {
        if (!p.charge) {
            const std::array<long double, 6> f = ChargeNoeud<long double>(u, repartie_[size_t(u)], Pesanteur == 1);
            for (size_t k = 0; k < 6; ++k) p.f[k] = f[k];
            p.charge = true;
        }
        charge = p.f;
    }
    return true;
}

// Fills one record in the layout that ForcesNoyau reads.
void Poutres::RemplitPart(int64_t element, int64_t u, int64_t rang, long double* r) const
{
    long double(&d)[3] = *reinterpret_cast<long double(*)[3]>(r);
    long double(&Q)[3][3] = *reinterpret_cast<long double(*)[3][3]>(r + 3);
    Part(u, rang, d);
    // The length comes from AxesRetenus together with the axes, so the coefficients below rest on
    // the same vector as the axes do.
    r[12] = AxesRetenus(d, Q);
    if (!Coefficients(element, r[12], r + 13)) std::fill(r + 13, r + 13 + kCoefficientsMax, 0.0L);
}

void Poutres::Part(int64_t u, int64_t rang, long double (&d)[3]) const
{
    // The beam's share, not the difference of the sub-element's nodes: those lie where
    // the running sum of ConstElemDecomp put them, and their difference would lose the
    // digits the beam's place holds. The end pieces are an eighteenth, the others a ninth.
    const int64_t u1 = TronqueVersZero(Lit(*cCONECu, u, 1));
    const int64_t u2 = TronqueVersZero(Lit(*cCONECu, u, 2));
    const long double part = rang == 1 || rang == kSousElements ? 18.0L : 9.0L;
    // Components beyond NDIM are zero, so a plane beam also gives a full vector of three. For user
    // nodes 1800 apart along x, d[0] is 100 at ranks 1 and 10 and 200 in between.
    for (int64_t k = 0; k < 3; ++k)
        d[k] = k < NDIM ? (static_cast<long double>(Lit(*cCORGu, u2, k + 1)) - Lit(*cCORGu, u1, k + 1)) / part
                        : 0.0L;
}

void Poutres::ChargeSous(int64_t u, int64_t rang, std::vector<long double>& fe) const
{
    // Each interior node's load, taken by the sub-element it ends.
    if (rang == kSousElements || size_t(u) >= repartie_.size()) return;
    const std::array<long double, 6> f = ChargeNoeud<long double>(u, repartie_[size_t(u)], Pesanteur == 1);
    const int64_t nd = std::min<int64_t>(NDLN, 6);
    // fe must hold nd values for each of the two nodes; a shorter vector is left unchanged.
    if (fe.size() < size_t(2 * nd)) return;
    // The second half of fe belongs to the element's end node.
    for (int64_t k = 0; k < nd; ++k) fe[size_t(nd + k)] += f[size_t(k)];
}

// Looks up the computation node without creating one, unlike NoeudCalcul. Gives 0 for a number
// outside the table, a missing link column or a node that has no computation node yet.
int64_t Poutres::NoeudDeCalcul(int64_t u) const
{
    if (u < 1 || u > Lignes(NNTu, cCORGu.get()) || cCORGu->NbColonnes < ColLienNoeud(*this)) return 0;
    return TronqueVersZero(cCORGu->Get(u, ColLienNoeud(*this)));
}

// Adds a load to computation node n, keeping one row per node: the index finds an existing row and
// the values are summed. Point loads of 100 and 50 on the same node end as one row of 150.
void Poutres::AddFext(int64_t n, const std::array<double, 6>& f)
{
    const int64_t nd = std::min<int64_t>(NDLN, 6);
    const auto it = index_.fext.find(n);
    if (it != index_.fext.end()) {
        for (int64_t k = 1; k <= nd; ++k)
            cFEXT->Put(it->second, k + 1, cFEXT->Get(it->second, k + 1) + f[size_t(k - 1)]);
        return;
    }
    const int64_t r = Ajoute(*cFEXT, NFEXT);
    cFEXT->Put(r, 1, static_cast<double>(n));
    for (int64_t k = 1; k <= nd; ++k) cFEXT->Put(r, k + 1, f[size_t(k - 1)]);
    // The index must follow each row added, else the next load on this node would open a second
    // row.
    index_.fext.emplace(n, r);
}

void Poutres::AddReac(int64_t n, const std::array<double, 6>& flags)
{
    if (index_.reac.count(n)) return;  // the first support of a node stays
    const int64_t nd = std::min<int64_t>(NDLN, 6);
    const int64_t r = Ajoute(*cREAC, NREAC);
    cREAC->Put(r, 1, static_cast<double>(n));
    // Flags are stored truncated, so 1.9 becomes 1 and 0.7 becomes 0. VerifDDL applies the same
    // truncation when it counts blocked dofs.
    for (int64_t k = 1; k <= nd; ++k) cREAC->Put(r, k + 1, static_cast<double>(TronqueVersZero(flags[size_t(k - 1)])));
    index_.reac.emplace(n, r);
}

namespace {

// Computation node of the user node named in column 1 of row r of a user table.
int64_t NoeudDeLigne(const ElemFin& m, const cArray& t, int64_t r)
{
    // Gives 0 for a number outside the table or a node without a computation node. The links are
    // written while beams are built, so this works only after that.
    const int64_t u = TronqueVersZero(t.Get(r, 1));
    if (u < 1 || u > Lignes(m.NNTu, m.cCORGu.get())) return 0;
    return TronqueVersZero(m.cCORGu->Get(u, ColLienNoeud(m)));
}

}  // namespace

void Poutres::ConstFext()
{
    const int64_t n = Lignes(NFEXTu, cFEXTu.get());
    const int64_t nd = std::min<int64_t>(NDLN, 6);
    for (int64_t r = 1; r <= n; ++r) {
        std::array<double, 6> f{};
        for (int64_t k = 1; k <= nd; ++k) f[size_t(k - 1)] = cFEXTu->Get(r, k + 1);
        AddFext(NoeudDeLigne(*this, *cFEXTu, r), f);
    }
}

void Poutres::ConstReac()
{
    const int64_t n = Lignes(NREACu, cREACu.get());
    const int64_t nd = std::min<int64_t>(NDLN, 6);
    for (int64_t r = 1; r <= n; ++r) {
        std::array<double, 6> f{};
        for (int64_t k = 1; k <= nd; ++k) f[size_t(k - 1)] = cREACu->Get(r, k + 1);
        AddReac(NoeudDeLigne(*this, *cREACu, r), f);
    }
}

// Rebuilds the computation tables from the user tables. The beam link column changes meaning on
// the way: it first holds the beam's load row, then the element number that ConstElem or
// ConstElemDecomp writes over it.
void Poutres::ConstDonnees()
{
    const Disposition& d = Portique();
    auto vide = [](std::shared_ptr<cArray>& t, int64_t colonnes) {
        if (!t) t = std::make_shared<cArray>();
        t->iArray(0, colonnes);
    };
    // Each counter goes back to zero together with its table, since Ajoute takes the next row
    // number from the counter. The two indexes are cleared too, because they hold row numbers of
    // the old tables.
    NNT = 0;
    vide(cCORG, NDIM);
    NELT = 0;
    vide(cCONEC, NNEL + 1);
    NFEXT = 0;
    vide(cFEXT, NDLN + 1);
    NREAC = 0;
    vide(cREAC, NDLN + 1);
    index_.fext.clear();
    index_.reac.clear();
    // Only the self weight reads them (and an unknown unit beeps).
    if (Pesanteur == 1) RetientUnites();
    // Sized to be indexed directly by beam number, which starts at 1; slot 0 is not used.
    repartie_.assign(size_t(std::max<int64_t>(Lignes(NELTu, cCONECu.get()), 0)) + 1, std::array<double, 3>{});

    // Each distributed load's row into the element link of its beam (rows naming no
    // beam are skipped; the safety check refuses them before).
    const int64_t n = Lignes(NFREPu, cFREPu.get());
    for (int64_t r = 1; r <= n; ++r) {
        const int64_t e = TronqueVersZero(cFREPu->Get(r, 1));
        // If two rows name the same beam, the later one replaces the earlier. A beam without a
        // load keeps the 0 that DimMatCalcul wrote.
        if (e >= 1 && e <= Lignes(NELTu, cCONECu.get())) cCONECu->Put(e, d.lienElem, static_cast<double>(r));
    }

    const int64_t elements = Lignes(NELTu, cCONECu.get());
    const int64_t repartis = Lignes(NFREPu, cFREPu.get());
    const bool poids = Pesanteur == 1;
    // With three beams, a load on beam 2 only and no self weight, beam 1 becomes element 1 (link
    // 1), beam 2 elements 2 to 11 (link -2) and beam 3 element 12 (link 12).
    for (int64_t e = 1; e <= elements; ++e) {
        const int64_t r = TronqueVersZero(cCONECu->Get(e, d.lienElem));
        // Self weight splits each beam, even one without a load row, whose q then stays zero.
        if (poids || r != 0) {
            std::array<double, 3> q{};
            if (r >= 1 && r <= repartis)
                for (int64_t k = 1; k <= NDIM; ++k) q[size_t(k - 1)] = cFREPu->Get(r, k + 1);
            ConstElemDecomp(e, q, poids);
        } else {
            ConstElem(e);
        }
    }
    // Point loads and supports come after the beams because they are placed through the node links
    // that building the beams writes.
    ConstFext();
    ConstReac();
}

bool Poutres::DimMatCalcul()
{
    const Disposition& d = Portique();
    const int64_t colNoeud = ColLienNoeud(*this);
    // A table read without its work column gets it back (hidden, width 0): without it
    // no user node would keep its computation node and the beams would fall apart.
    while (cCORGu->NbColonnes < colNoeud) cCORGu->AddColonne(cCORGu->NbColonnes + 1);
    while (cCONECu->NbColonnes < d.lienElem) cCONECu->AddColonne(cCONECu->NbColonnes + 1);
    // The old links have to go before the model is rebuilt. A left-over node link would make
    // NoeudCalcul return a node that no longer exists, and a left-over element number would be
    // read as a load row.
    for (int64_t i = 1, n = Lignes(NNTu, cCORGu.get()); i <= n; ++i) cCORGu->Put(i, colNoeud, 0.0);
    for (int64_t i = 1, n = Lignes(NELTu, cCONECu.get()); i <= n; ++i) cCONECu->Put(i, d.lienElem, 0.0);
    return Filaire::DimMatCalcul();
}

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------

namespace {

// Whether a support flag blocks its dof, by the rule the numbering uses on the
// truncated flag.
bool Bloque(double flag) { return Module1::EgalApprox(static_cast<double>(TronqueVersZero(flag)), 1.0); }

}  // namespace

// Compares counts only: each beam brings NDLN conditions and each blocked dof one, against NDLN
// unknowns per node. For one beam between two nodes with 3 dofs each, 3 + b must reach 6, so at
// least three dofs must be blocked. Passing does not prove that the structure is stable.
bool Poutres::VerifDDL()
{
    int64_t b = 0;
    const int64_t n = Lignes(NREACu, cREACu.get());
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t u = TronqueVersZero(cREACu->Get(i, 1));
        if (u < 1 || u > NNTu) continue;
        for (int64_t l = 1; l <= NDLN; ++l)
            if (Bloque(cREACu->Get(i, l + 1))) ++b;
    }
    if (NDLN * NELTu + b < NDLN * NNTu) {
        Module1::AfficheErreur(Module1::erreur09());
        return false;
    }
    return true;
}

// Refuses the first beam in which a required property is exactly zero, and reports that beam's
// number.
bool Poutres::VerifCarac()
{
    const int64_t n = Lignes(NELTu, cCONECu.get());
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t c : Portique().carac)
            if (cCONECu->Get(i, c) == 0.0) {
                Module1::AfficheErreurNum(Module1::erreur16(), i);
                return false;
            }
    return true;
}

bool Poutres::VerifSurete()
{
    // The general checks come first, and a failure there ends the method before the tables are
    // read below.
    if (!ElemFin::VerifSurete()) return false;
    const Disposition& d = Portique();
    const int64_t nnt = Lignes(NNTu, cCORGu.get());
    const int64_t nelt = Lignes(NELTu, cCONECu.get());
    const cArray& conec = *cCONECu;
    // Both arrays are indexed by the numbers used in the tables, hence the extra slot. The loop
    // over the beams fills them, and the load and support checks further down read them.
    std::vector<char> utilise(static_cast<size_t>(nnt) + 1, 0);
    std::vector<double> longueur(static_cast<size_t>(nelt) + 1, 0.0);
    const double poidsUnites = 9810.0;
    for (int64_t i = 1; i <= nelt; ++i) {
        const int64_t p = TronqueVersZero(conec.Get(i, 1));
        const int64_t q = TronqueVersZero(conec.Get(i, 2));
        if (p < 1 || p > nnt || q < 1 || q > nnt || p == q) {
            Module1::AfficheErreurNum(Module1::erreur17(), i);
            return false;
        }
        utilise[size_t(p)] = utilise[size_t(q)] = 1;
        const double L = LongueurU(*this, i);
        longueur[size_t(i)] = L;
        // A zero, infinite or NaN length is refused here, before anything is divided by it.
        bool ok = L > 0.0 && Fini(L);
        // The modulus, section and inertias: non-zero, finite, and every stiffness
        // term E·X/l, 6·E·X/l², 12·E·X/l³ finite (l = L/18, the shortest sub-element).
        const double E = d.raideur.empty() ? 1.0 : conec.Get(i, d.raideur.front());
        const double l = L / 18;
        for (size_t k = 0; ok && k < d.raideur.size(); ++k) {
            const double X = conec.Get(i, d.raideur[k]);
            ok = X != 0.0 && Fini(X);
            if (ok && k > 0)
                ok = Fini(E * X / l) && Fini(6 * E * X / std::pow(l, 2)) && Fini(12 * E * X / std::pow(l, 3));
        }
        // Torsion: G·J/l with J the sum of the inertias, the twist's only stiffness.
        if (ok && d.moduleG != 0) {
            const double G = conec.Get(i, d.moduleG);
            double J = 0.0;
            for (int64_t c : d.torsion) J = J + conec.Get(i, c);
            ok = G != 0.0 && Fini(G) && J != 0.0 && Fini(J) && Fini(G * J / l);
        }
        for (size_t k = 0; ok && k < d.finies.size(); ++k) ok = Fini(conec.Get(i, d.finies[k]));
        if (ok && Pesanteur == 1)
            ok = Fini(conec.Get(i, d.densite)) &&
                 Fini(conec.Get(i, d.densite) * L * conec.Get(i, d.section) * poidsUnites);
        if (!ok) {
            Module1::AfficheErreurNum(Module1::erreur16(), i);
            return false;
        }
    }

    // Distributed loads: on an existing beam, one per beam, finite once spread.
    if (!VerifFrep()) return false;
    const int64_t nrep = Lignes(NFREPu, cFREPu.get());
    for (int64_t r = 1; r <= nrep; ++r) {
        const int64_t e = TronqueVersZero(cFREPu->Get(r, 1));
        // A load row that names no beam is given length 1, so only its own values are tested.
        const double L = (e >= 1 && e <= nelt) ? longueur[size_t(e)] : 1.0;
        for (int64_t k = 1; k <= NDIM; ++k) {
            const double qk = cFREPu->Get(r, k + 1);
            // The product is tested as well as the value: 1e305 is finite, but over a length of
            // 1e4 it overflows to infinity.
            if (!Fini(qk) || !Fini(L * qk)) {
                Module1::AfficheErreurNum(Module1::erreur01(), r);
                return false;
            }
        }
    }

    // Point loads and supports: on a node some beam uses, else they would be dropped.
    auto surNoeud = [&](const cArray& t, int64_t r) {
        // The range test comes first so that utilise is never read outside its bounds.
        const int64_t u = TronqueVersZero(t.Get(r, 1));
        return u >= 1 && u <= nnt && utilise[size_t(u)];
    };
    const int64_t nfext = Lignes(NFEXTu, cFEXTu.get());
    for (int64_t r = 1; r <= nfext; ++r) {
        if (!surNoeud(*cFEXTu, r)) {
            Module1::AfficheErreurNum(Module1::erreur20(), r);
            return false;
        }
        for (int64_t k = 2; k <= NDLN + 1; ++k)
            if (!Fini(cFEXTu->Get(r, k))) {
                Module1::AfficheErreurNum(Module1::erreur01(), r);
                return false;
            }
    }
    const int64_t nreac = Lignes(NREACu, cREACu.get());
    for (int64_t r = 1; r <= nreac; ++r)
        if (!surNoeud(*cREACu, r)) {
            Module1::AfficheErreurNum(Module1::erreur08(), r);
            return false;
        }
    return true;
}

// ---------------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------------

bool Poutres::Lien(double lien, int64_t nelt, int64_t& premier, int64_t& nombre)
{
    // Decodes a beam link into its first element and their number. With nelt = 16, a link of 7
    // gives element 7 alone and -7 gives elements 7 to 16, while -8 fails because its tenth part
    // would be element 17. On failure both outputs are 0.
    premier = nombre = 0;
    const int64_t k = TronqueVersZero(lien);
    // Bounded before it is negated or added to.
    if (k == 0 || k > nelt || k < -nelt) return false;
    const int64_t p = k > 0 ? k : -k, n = k > 0 ? 1 : kSousElements;
    if (p > nelt - n + 1) return false;
    premier = p;
    nombre = n;
    return true;
}

bool Poutres::ReferencesLues(const cArray& corgu, const cArray& conecu, const cArray& conec, int64_t nnt,
                             int64_t nelt) const
{
    // The user beam of each computation element.
    if (conec.NbColonnes < 3) return false;
    // Checks links that come from stored tables, since the result methods use them as row numbers.
    for (int64_t e = 1; e <= nelt; ++e) {
        const int64_t u = TronqueVersZero(conec.Get(e, 3));
        if (u < 1 || u > conecu.NbLignes) return false;
    }
    // A user node's computation node, 0 for a node no beam uses.
    const Disposition& d = Portique();
    const int64_t colNoeud = ColLienNoeud(*this);
    if (corgu.NbColonnes >= colNoeud)
        for (int64_t i = 1; i <= corgu.NbLignes; ++i) {
            const int64_t c = TronqueVersZero(corgu.Get(i, colNoeud));
            if (c < 0 || c > nnt) return false;
        }
    // A beam's element, or minus the first of its ten parts.
    if (conecu.NbColonnes >= d.lienElem)
        for (int64_t i = 1; i <= conecu.NbLignes; ++i) {
            // A zero link is accepted as a beam without an element; any other link must decode
            // within nelt.
            const double lien = conecu.Get(i, d.lienElem);
            int64_t premier = 0, nombre = 0;
            if (TronqueVersZero(lien) != 0 && !Lien(lien, nelt, premier, nombre)) return false;
        }
    return true;
}

bool Poutres::ResultatsValides(const ElemFin& m)
{
    // Results count only when a calculation was done and the table sizes still agree with the
    // counters, including one cIVK row per dof of each computation node.
    if (!m.bCalcul || !m.cIVK || !m.cUNO || !m.cCORG || !m.cCONEC) return false;
    return m.NNT >= 0 && m.NELT >= 0 && m.cCORG->NbLignes == m.NNT && m.cCONEC->NbLignes == m.NELT &&
           m.cIVK->NbLignes == m.NDLN * m.NNT;
}

bool Poutres::ElementsDe(const ElemFin& m, const Disposition& d, int64_t u, int64_t& premier, int64_t& nombre)
{
    premier = nombre = 0;
    if (!ResultatsValides(m)) return false;
    if (u < 1 || u > Lignes(m.NELTu, m.cCONECu.get())) return false;
    // The link alone is not enough. The first and last elements must also name this beam in column
    // 3, which rejects a link that points at another beam's elements.
    if (!Lien(m.cCONECu->Get(u, d.lienElem), Lignes(m.NELT, m.cCONEC.get()), premier, nombre)) return false;
    // Elements of the last calculation that were made from this user element.
    if (TronqueVersZero(m.cCONEC->Get(premier, 3)) != u ||
        TronqueVersZero(m.cCONEC->Get(premier + nombre - 1, 3)) != u) {
        premier = nombre = 0;
        return false;
    }
    return true;
}

bool Poutres::ElementsDe(const ElemFin& m, int64_t u, int64_t& premier, int64_t& nombre)
{
    premier = nombre = 0;
    // A model type without a frame layout has no such links, so the answer is false with both
    // outputs at 0.
    const Disposition* d = m.Genre().portique;
    return d && ElementsDe(m, *d, u, premier, nombre);
}

// Displacement k of a user node, read through its computation node. The result is 0.0 for a dof
// without a positive equation number, and also when there are no valid results or no beam uses the
// node.
double Poutres::FindDeplacementU(int64_t n, int64_t k)
{
    if (!ResultatsValides(*this)) return 0.0;
    if (n < 1 || n > Lignes(NNTu, cCORGu.get()) || k < 1 || k > NDLN) return 0.0;
    const int64_t c = TronqueVersZero(cCORGu->Get(n, ColLienNoeud(*this)));
    if (c < 1 || c > NNT) return 0.0;
    const int64_t q = NumeroEquation(c, k);
    return q > 0 ? cUNO->Get(q, 1) : 0.0;
}

// Tells whether element e has usable results: its two nodes and its user beam must exist in the
// present tables.
bool Poutres::ElementCalcule(int64_t e) const
{
    if (!ResultatsValides(*this) || e < 1 || e > NELT) return false;
    const int64_t p = TronqueVersZero(Lit(*cCONEC, e, 1));
    const int64_t q = TronqueVersZero(Lit(*cCONEC, e, 2));
    const int64_t u = TronqueVersZero(Lit(*cCONEC, e, 3));
    return p >= 1 && p <= NNT && q >= 1 && q <= NNT && u >= 1 && u <= Lignes(NELTu, cCONECu.get());
}

void Poutres::DpltElem(int64_t element, std::array<double, 21>& T)
{
    if (!ElementCalcule(element)) {
        Efface(T, Entrees());
        return;
    }
    Filaire::DpltElem(element, T);
    EcritCoordonnees(element, T);
}

void Poutres::EcritCoordonnees(int64_t element, std::array<double, 21>& T) const
{
    // Coordinates follow the displacements of both nodes and the length. With Pas() = 3 and NDIM =
    // 2, the length is at T[6], node 1 at T[7] and T[8], and node 2 at T[9] and T[10].
    const size_t debut = 2 * Pas() + 1, nd = static_cast<size_t>(NDIM);
    for (size_t i = 0; i < 2; ++i) {
        const int64_t n = TronqueVersZero(Lit(*cCONEC, element, int64_t(i) + 1));
        for (size_t k = 0; k < nd; ++k) T[debut + i * nd + k] = Lit(*cCORG, n, int64_t(k) + 1);
    }
}

void Poutres::EffortElem(int64_t element, std::array<double, 21>& T)
{
    if (!ElementCalcule(element)) {
        // Only the force entries are cleared; the length and coordinates behind them stay as they
        // were.
        Efface(T, 2 * Pas());
        return;
    }
    Filaire::EffortElem(element, T);
}

bool Poutres::Efforts(int64_t element, std::array<double, 21>& T, Coupe& c)
{
    if (!ElementCalcule(element)) {
        Efface(T, Entrees());
        return false;
    }
    Section(element, c);
    DpltElem(element, T);
    // The order matters: T holds the length once DpltElem has run, and EffortElem then puts the
    // forces in the same array. Only the first NDLN of them, those of node 1, go into the section
    // data.
    c.L = T[2 * Pas()];
    EffortElem(element, T);
    for (size_t k = 0; k < c.f.size() && k < static_cast<size_t>(NDLN); ++k) c.f[k] = T[k];
    return true;
}

void Poutres::EcritContraintes(const Coupe& c, double flexion, std::array<double, 21>& T) const
{
    // The force is the one acting on the element at node 1, which points away from the beam in
    // tension, against its axis. The minus sign makes tension positive: -1000 over a section of
    // 100 gives 10.
    const double normale = -Quotient(c.f[0], c.s[0]);
    const double cisaillement = Cisaillement(c, T);
    T[0] = normale;
    T[flexion_] = flexion;
    T[5] = c.L;
    // The bending stress is added to the size of the axial stress, since one side of the section
    // adds the two whatever their signs. An axial stress of -10 with a bending stress of 30 gives
    // 40.
    T[7] = VonMisesDe(std::fabs(normale) + flexion, 0, 0, 0, cisaillement, 0);
}

void Poutres::ContElem(int64_t element, std::array<double, 21>& T)
{
    Coupe c;
    // When there are no results, Efforts has already cleared T.
    if (!Efforts(element, T, c)) return;
    ContraintesCoupe(c, T);
}

bool Poutres::ContElemSeul(int64_t element, std::array<double, 21>& T, Incertitudes& notes) const
{
    // What Efforts leaves, the element's matrices left out.
    if (!ElementCalcule(element) || !EffortsSeuls(element, T, notes)) return false;
    Coupe c;
    Section(element, c);
    c.L = Longueur(element);
    T[2 * Pas()] = c.L;
    EcritCoordonnees(element, T);
    for (size_t k = 0; k < c.f.size() && k < static_cast<size_t>(NDLN); ++k) c.f[k] = T[k];
    ContraintesCoupe(c, T);
    return true;
}

void Poutres::Flexions(const Coupe& c, const double* x, double* f, int n) const
{
    for (int i = 0; i < n; ++i) f[i] = Flexion(c, x[i]);
}

void Poutres::ContraintesCoupe(const Coupe& c, std::array<double, 21>& T) const
{
    // Samples the bending stress at eleven points, from 0 to 1 as fractions of the length, and
    // keeps the largest. A peak between two points is therefore approached, not found exactly.
    double points[11], f[11];
    double x = 0.0;
    for (double& p : points) {
        p = x;
        // A running sum: the last point is 1 to within the sum's rounding.
        x = x + 1.0 / 10;
    }
    Flexions(c, points, f, 11);
    double flexion = 0.0, xmax = 0.0;
    // The strict comparison keeps the first of equal maxima, and with no positive bending the
    // abscissa stays 0.
    for (int i = 0; i <= 10; ++i)
        if (f[i] > flexion) {
            flexion = f[i];
            xmax = points[i];
        }
    EcritContraintes(c, flexion, T);
    // Stored as a distance from the element's start: for a length of 200 and a peak at 0.2, it is
    // 40.
    T[6] = c.L * xmax;
}

// x is a fraction of the element's length, on the same scale as the sample points of
// ContraintesCoupe. The abscissa of the maximum is not worked out here.
void Poutres::ContElemX(int64_t element, std::array<double, 21>& T, double x)
{
    Coupe c;
    if (!Efforts(element, T, c)) return;
    EcritContraintes(c, Flexion(c, x), T);
}

void Poutres::ContElemU(int64_t u, std::array<double, 21>& T)
{
    int64_t premier = 0, nombre = 0;
    // The abscissa of the bending maximum, measured over the sub-elements' lengths.
    const size_t iAbscisse = 6, iLongueur = 5;
    if (!ElementsDe(*this, Portique(), u, premier, nombre)) {
        for (size_t i : enveloppe_) T[i] = 0.0;
        T[iAbscisse] = 0.0;
        return;
    }
    if (nombre == 1) {
        ContElem(premier, T);
        return;
    }
    // For a split beam, each entry of enveloppe_ keeps the signed value with the largest size over
    // the ten pieces. Different entries may come from different pieces, so together they need not
    // describe one section.
    std::array<double, 21> garde{};
    double abscisse = 0.0, parcouru = 0.0;
    for (int64_t e = premier; e < premier + nombre; ++e) {
        ContElem(e, T);
        for (size_t i : enveloppe_) {
            if (std::fabs(T[i]) > std::fabs(garde[i])) {
                garde[i] = T[i];
                // The position on the beam is the length already covered plus the position in the
                // piece. On a beam 1800 long, a peak halfway along the third piece gives 100 + 200
                // + 100 = 400.
                if (i == flexion_) abscisse = parcouru + T[iAbscisse];
            }
        }
        // This piece's length is added only after the comparison, so parcouru is still the
        // distance to its start when abscisse is set.
        parcouru = parcouru + T[iLongueur];
    }
    for (size_t i : enveloppe_) T[i] = garde[i];
    T[iAbscisse] = abscisse;
}

double Poutres::ContrainteMax()
{
    double mx = 0.0;
    for (int64_t u = 1; u <= NELTu; ++u) {
        // TorCont serves as the work array and is left with the last beam's values, not those of
        // the beam with the greatest stress.
        ContElemU(u, TorCont);
        if (TorCont[7] > mx) mx = TorCont[7];
    }
    return mx;
}

void Poutres::DpltElemU(int64_t u, std::array<double, 21>& T)
{
    // NDLN x NNEL displacements, the length, then the coordinates of node 1 and node 2.
    const size_t n = size_t(NDLN * NNEL), moitie = size_t(NDLN), nd = size_t(NDIM);
    int64_t premier = 0, nombre = 0;
    if (!ElementsDe(*this, Portique(), u, premier, nombre)) {
        Efface(T, Entrees());
        return;
    }
    // A split beam takes its start displacements from the first piece and its end displacements
    // from the last. The copy is needed because the second call overwrites T.
    DpltElem(premier, T);
    if (nombre == 1) return;
    const std::array<double, 21> debut = T;
    DpltElem(premier + nombre - 1, T);
    for (size_t k = 0; k < moitie; ++k) T[k] = debut[k];
    double s = 0.0;
    // The length in T is that of the last piece, so it is measured again from node 1 of the first
    // piece to node 2 of the last. With 3 dofs and two dimensions, that is T[9] and T[10] minus
    // debut[7] and debut[8].
    for (size_t k = 0; k < nd; ++k) s = s + std::pow(T[n + 1 + nd + k] - debut[n + 1 + k], 2);
    T[n] = std::sqrt(s);
}

void Poutres::EffortElemU(int64_t u, std::array<double, 21>& T)
{
    const size_t moitie = size_t(NDLN);
    int64_t premier = 0, nombre = 0;
    if (!ElementsDe(*this, Portique(), u, premier, nombre)) {
        Efface(T, Entrees());
        return;
    }
    // The element the link names, whatever the array held before.
    DpltElem(premier, T);
    EffortElem(premier, T);
    if (nombre == 1) return;
    const std::array<double, 21> debut = T;
    DpltElem(premier + nombre - 1, T);
    EffortElem(premier + nombre - 1, T);
    // The forces at the beam's start come from its first piece and those at its end from its last.
    for (size_t k = 0; k < moitie; ++k) T[k] = debut[k];
}

void Poutres::TableDeplacements(const std::vector<Colonne>& cols)
{
    cArray& r = *cResult;
    r.iArray(NNTu, NDLN);
    r.quoi = 11;
    for (size_t c = 0; c < cols.size(); ++c) Entete(r, int64_t(c), cols[c].titre, cols[c].format, cols[c].largeur);
    // One row per user node: the interior nodes of split beams do not appear, and a node without a
    // result shows 0.
    for (int64_t i = 1; i <= NNTu; ++i)
        for (int64_t j = 1; j <= NDLN; ++j) r.Put(i, j, FindDeplacementU(i, j));
}

void Poutres::TableReactions(const std::vector<Colonne>& cols)
{
    cArray& r = *cResult;
    r.iArray(NREACu, NDLN + 1);
    r.quoi = 13;
    for (size_t c = 0; c < cols.size(); ++c) Entete(r, int64_t(c), cols[c].titre, cols[c].format, cols[c].largeur);

    const int64_t nreac = Lignes(NREACu, cREACu.get());
    const int64_t nnt = Lignes(NNTu, cCORGu.get());
    const bool valides = ResultatsValides(*this);
    for (int64_t i = 1; i <= nreac; ++i) {
        const int64_t p = TronqueVersZero(cREACu->Get(i, 1));
        // The user's node number is written before the tests below, so each support can be
        // identified in its row even without a reaction.
        r.Put(i, 1, static_cast<double>(p));
        // Reactions are known by computation node, so the user number goes through the link. It
        // gives 0, and no reaction, for a node outside the table or one that no beam uses.
        const int64_t n = (p >= 1 && p <= nnt) ? TronqueVersZero(cCORGu->Get(p, ColLienNoeud(*this))) : 0;
        if (!valides || n < 1 || n > NNT) continue;
        for (int64_t j = 1; j <= NDLN; ++j) r.Put(i, j + 1, ReactionDdl(n, j));
    }
}
