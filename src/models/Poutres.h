#pragma once
// What the plane and space frames compute alike, written over NDIM/NDLN: the
// computation model (a beam copied whole, or split into ten sub-elements whose nine
// interior nodes carry its distributed load and weight), the two link columns, the
// node-to-row maps of the loads and supports, the safety refusals, the end values and
// stress envelope of a split beam and the bodies of the displacement and reaction
// tables, which read the results only while the calculation that made them is valid.
#include "core/ElemFin.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class cArray;
class matrice;

namespace Poutres {

// Where a frame kind keeps what the shared bodies read in its user element table: its
// row's layout.
using Disposition = GenreModele::Disposition;

// The computation load and support row of each computation node, kept while the
// computation tables are built so that no row is found by scanning the table.
struct Index {
    std::unordered_map<int64_t, int64_t> fext;
    std::unordered_map<int64_t, int64_t> reac;
    void Vide()
    {
        fext.clear();
        reac.clear();
    }
};

// Number of sub-elements of a split beam.
constexpr int64_t kSousElements = 10;

// Node link column of the user node table (NDIM + 1).
inline int64_t ColLienNoeud(const ElemFin& m) { return m.NDIM + 1; }

// Rows of a table that a loop over `compte` may read: never past the table's rows.
int64_t Lignes(int64_t compte, const cArray* t);

// ---- building the computation model ----

// Empties the four computation tables and the maps.
void Vide(ElemFin& m, Index& idx);
// Writes into the element link of each loaded element the row of its distributed load
// (rows naming no element are skipped; the safety check refuses them before).
void LieRepartis(ElemFin& m, const Disposition& d);
// The computation node of user node u, made (with u's coordinates) when u has none.
int64_t NoeudCalcul(ElemFin& m, int64_t u);
// Beam e copied whole as one computation element.
void ConstElem(ElemFin& m, const Disposition& d, int64_t e);
// Beam e split into ten sub-elements; q holds the distributed load per unit length
// along the global axes (NDIM entries), `poids` adds the beam's weight along -y.
void ConstElemDecomp(ElemFin& m, const Disposition& d, Index& idx, int64_t e, const std::array<double, 3>& q,
                     bool poids);
// Adds the NDLN components of f to node n's load row (made when it has none).
void AddFext(ElemFin& m, Index& idx, int64_t n, const std::array<double, 6>& f);
// Node n's support row with the flags (truncated toward zero) unless n has one already.
void AddReac(ElemFin& m, Index& idx, int64_t n, const std::array<double, 6>& flags);
// Every user point load / support onto its computation node.
void ConstFext(ElemFin& m, Index& idx);
void ConstReac(ElemFin& m, Index& idx);
// The whole computation model, in the order of the steps above.
void ConstDonnees(ElemFin& m, const Disposition& d, Index& idx);
// Clears both link columns, builds the computation model (the kind's ConstDonnees)
// and sizes the element matrices and the system.
bool DimMatCalcul(ElemFin& m, const Disposition& d);

// ---- checks ----

// Whether a support flag blocks its dof, by the rule the numbering uses on the
// truncated flag.
bool Bloque(double flag);
// Counting test: NDLN x beams + blocked dofs >= NDLN x nodes, the blocked dofs counted
// as the numbering will block them (first support row of each existing node).
bool VerifDDL(ElemFin& m);
// First beam with a characteristic of d.carac exactly 0 (erreur16 and its number).
bool VerifCarac(ElemFin& m, const Disposition& d);
// What must be refused whatever the data-check preference, first fault reported with
// its row: a beam on a node outside the table or twice (erreur17), of zero or
// non-finite length or with a zero or non-finite characteristic, an overflowing
// stiffness or weight (erreur16); a point load or support on a node outside the table
// or used by no beam (erreur20, erreur08); a distributed load on no beam or two on one
// (VerifFrep); a non-finite load (erreur01).
bool Surete(ElemFin& m, const Disposition& d);

// ---- results ----

// Whether the computation tables and the solution are those of a successful
// calculation that is still valid (bCalcul) and agree in size with each other; every
// result query reads nothing otherwise.
bool ResultatsValides(const ElemFin& m);
// Whether a calculated document's frame references name rows of their tables: the user
// beam (column 3) of each computation element, each user node's link (0 or a
// computation node) and each beam's link (0, its element, or minus the first of ten
// elements). The tables are those read, not yet the model's.
bool ReferencesLues(const ElemFin& m, const Disposition& d, const cArray& corgu, const cArray& conecu,
                    const cArray& conec, int64_t nnt, int64_t nelt);

// The computation elements a stored element link names, among the first `nelt`: a
// positive link its one element, a negative one the first of ten; false (0 and 0) for
// a link of 0 or one naming elements past `nelt`. Every reader of a link decodes it here.
bool Lien(double lien, int64_t nelt, int64_t& premier, int64_t& nombre);
// The computation elements of user element u: `premier` and `nombre` (1 or 10), or
// false when its link does not name elements of the last calculation.
bool ElementsDe(const ElemFin& m, const Disposition& d, int64_t u, int64_t& premier, int64_t& nombre);
// Displacement of user node n along dof k, 0 for a blocked dof or a node outside the
// last calculation.
double FindDeplacementU(const ElemFin& m, int64_t n, int64_t k);
// Stresses of user element u (the kind's ContElem over its computation elements): for
// a split beam the largest magnitude, sign kept, of each entry of `entrees`, and the
// abscissa of the kept bending maximum from node 1 (the lengths `iLongueur` of the
// sub-elements before it plus its own `iAbscisse`).
void ContElemU(ElemFin& m, const Disposition& d, int64_t u, std::array<double, 21>& T,
               const std::vector<size_t>& entrees, size_t iFlexion, size_t iAbscisse, size_t iLongueur);
// Largest entry 7 of the kind's ContElemU over the user elements (0 when none).
double ContrainteMax(ElemFin& m);
// End displacements / end forces of user element u through the kind's DpltElem and
// EffortElem, laid out as they are (NDLN x NNEL values, the length, then the NDIM
// coordinates of each node): node 1's half from the first computation element, node
// 2's from the last; DpltElemU gives the whole length, EffortElemU leaves the last
// sub-element's. Zeros when u has no elements in the last valid calculation.
void DpltElemU(ElemFin& m, const Disposition& d, int64_t u, std::array<double, 21>& T);
void EffortElemU(ElemFin& m, const Disposition& d, int64_t u, std::array<double, 21>& T);

// One column of a result table.
struct Colonne {
    std::string titre;
    int64_t largeur;
    std::string format;
};
// Digit width 7 x (NbDigitEntier + NbDigitDeci + 2) and the larger of it and a floor.
int64_t LargeurChiffres();
int64_t Largeur(int64_t plancher);
// Writes one column's title, format and width; a table with fewer columns keeps its
// lists as they are.
void Entete(cArray& t, int64_t col, const std::string& titre, const std::string& format, int64_t larg);
// Displacement table: one row per user node, NDLN columns (cols[0..NDLN]).
void Deplacements(ElemFin& m, const std::vector<Colonne>& cols);
// Reaction table: one row per user support row, its node then NDLN reactions.
void Reactions(ElemFin& m, const std::vector<Colonne>& cols);

// The small working matrices of a new frame, sized again by each calculation.
void MatricesDeTravail(ElemFin& m);
std::shared_ptr<cArray> NouvelleTable(int64_t lignes, int64_t colonnes, bool editable, int64_t quoi);

}  // namespace Poutres
