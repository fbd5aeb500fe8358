#pragma once
// The abstract model. Every model kind derives from it and supplies its own steps
// (identity, tables, element stiffness, results); the numbering, the assembly, the
// calculation driver, the data checks, the result access and the document are general
// and live here. The mesh request belongs to the meshed kinds (ModeleMaille), which
// know the mesher. All model data are public properties.
#include "common/PagesLarges.h"
#include "common/Unites.h"
#include "core/GenreModele.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class matrice;
class cArray;
class maillage;
class FluxBinaire;
class SystemeCreux;

class ElemFin {
public:
    ElemFin();
    virtual ~ElemFin();
    ElemFin(const ElemFin&) = delete;
    ElemFin& operator=(const ElemFin&) = delete;

    // ---- properties, in their declaration order ----
    std::array<double, 21> TorCont{};
    int64_t TypePb = 0;
    double ampli = 0.0;
    std::string TitrePb;
    bool bCalcul = false;
    int64_t NDIM = 0;
    int64_t NNTu = 0;
    int64_t NNEL = 0;
    int64_t NELT = 0;
    int64_t NDLN = 0;
    int64_t NFEXT = 0;
    int64_t NREAC = 0;
    int64_t Pesanteur = 0;
    double section = 0.0;
    double Densite = 0.0;
    double fibreexty = 0.0;
    double fibreextz = 0.0;
    double trans = 0.0;
    double poisson = 0.0;
    double inertiex = 0.0;
    double inertiey = 0.0;
    double inertiez = 0.0;
    std::shared_ptr<matrice> cVKG;
    std::shared_ptr<matrice> cIVK;
    std::shared_ptr<matrice> cUNO;
    // The low parts of the refined solution: cUNO(q, 1) + cUNOBas[q - 1] holds it to twice
    // double precision. Empty while the solution is not refined (as read from a document).
    TablePages<double> cUNOBas;
    std::shared_ptr<cArray> cCORG;
    std::shared_ptr<cArray> cCONEC;
    std::shared_ptr<cArray> cFEXT;
    std::shared_ptr<cArray> cREAC;
    std::shared_ptr<matrice> cVKR;
    std::shared_ptr<matrice> cVKE;
    std::shared_ptr<matrice> cBT;
    std::shared_ptr<matrice> cB;
    double Xmini = 0.0;
    double Ymini = 0.0;
    double Zmini = 0.0;
    double Xmaxi = 0.0;
    double Ymaxi = 0.0;
    double Zmaxi = 0.0;
    bool bModif = false;
    double contrainte0 = 0.0;
    double contrainte1 = 0.0;
    double contrainte2 = 0.0;
    double contrainte3 = 0.0;
    double contrainte4 = 0.0;
    double contrainte5 = 0.0;
    int64_t PrefVerifData = 0;
    int64_t PrefAffNumElem = 0;
    int64_t PrefAffFext = 0;
    int64_t PrefAffReac = 0;
    int64_t PrefAffResinit = 0;
    std::shared_ptr<cArray> cResult;
    int64_t PrefAffNumNoeud = 0;
    std::shared_ptr<cArray> cCORGu;
    std::shared_ptr<cArray> cCONECu;
    std::shared_ptr<cArray> cFEXTu;
    int64_t NNT = 0;
    int64_t NELTu = 0;
    int64_t NFEXTu = 0;
    double Young = 0.0;
    std::shared_ptr<cArray> cREACu;
    int64_t NREACu = 0;
    int64_t NFREPu = 0;
    std::shared_ptr<cArray> cFREPu;
    std::shared_ptr<matrice> cVEE;
    std::shared_ptr<cArray> cCORP;
    double TailleMaille = 0.0;
    // The meshed kinds' mesher, made by them (ModeleMaille); null for the other kinds.
    std::shared_ptr<maillage> cMaillage;
    int64_t NbreErreurs = 0;
    int64_t PrefAffContrainte = 0;
    int64_t TempsCalcul = 0;
    std::shared_ptr<matrice> cD;
    // The model's own unit names: the default when it was made, or those its document
    // holds; its document stores them. Its titles, self weight, dialogs, drawings and
    // printing take them from here, whatever other documents are open.
    std::string UniteForce, UniteLongueur;
    Module1::Unites Unites() const { return {UniteForce, UniteLongueur}; }

    // ---- virtual operations, in their fixed order ----
    virtual void iElemFin();
    virtual void Deplacements();
    virtual void Contraintes();
    virtual void Reactions();
    // Builds the computation tables (ConstDonnees) and sizes the matrices; false when
    // they cannot be had. Kinds end it with DimSysteme().
    virtual bool DimMatCalcul();
    virtual bool VerifNoeud();
    virtual bool VerifElem();
    virtual bool VerifFext();
    virtual bool Verifreac();
    virtual bool VerifCarac();
    // 1 when the calculation reached the solution step (bCalcul tells whether it
    // was solved), 0 when it stopped before or its memory was refused.
    virtual int64_t CalculSysteme();
    virtual bool VerifData();
    virtual void ConstIVK();
    virtual void ConstRaid();
    virtual void ConstForce();
    virtual bool VerifDDL();
    // The complete stiffness of computation element `element` into cVKE, in global axes.
    virtual void CalculKe(int64_t element);
    // The same stiffness worked out in extended precision from the typed data (ke:
    // NDLN·NNEL squared, by rows, global axes), with the loads the calculation derives
    // from the element and spreads onto its nodes (fe: self weight, span loads; not the
    // typed point loads). False when the kind has no extended form.
    virtual bool CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe);
    // The numbers, beyond the model's own data, that CalculKeEtendu works element
    // `element`'s stiffness and loads out from, into `entrees` (at most
    // kEntreesNoyauEtendu), and their count: two elements of the model with the same
    // numbers, to the bit, have the same kernel. 0 (the default) when the kind does not
    // say, or the element has no extended form.
    static constexpr int64_t kEntreesNoyauEtendu = 6;
    virtual int64_t EntreesNoyauEtendu(int64_t element, long double* entrees) const;
    // The element's end forces K_e·u_e for the displacements ue + ueBas of its dofs
    // (NDLN·NNEL, node 1's first, global axes; ueBas the low parts of a solution held to
    // twice the extended precision, or null) worked out in extended precision, into `forces`,
    // with each one's Σ|terms| (what rounding them can change in them) into `termes`
    // and the loads it derives into fe (as CalculKeEtendu gives them). False when the
    // kind has no such form: the residual then multiplies CalculKeEtendu's ke.
    virtual bool ForcesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                                long double* termes, std::vector<long double>& fe);
    // The computation node a typed point load on user node `noeud` loads (0 for none):
    // the node itself, but for the kinds that number their computation nodes anew.
    virtual int64_t NoeudDeCalcul(int64_t noeud) const { return noeud; }
    virtual void Assemble(int64_t element);
    virtual void AjoutCoef(int64_t ligne, int64_t colonne, double valeur);
    // Writes the whole document at the stream's position; false when a write failed.
    virtual bool PutTo(FluxBinaire& flux);
    // Reads a whole document from the stream's start. Refuses a short, damaged or
    // absurd document, one of another kind than this model's or whose sizes or table
    // columns are not its kind's, a calculated one whose computation tables name a
    // node, element, link or equation that is not there, or one too large for the
    // memory, with a message, and then changes nothing (neither the model nor the
    // program-wide units); true when read. No system is kept in documents: cVKG read
    // is empty.
    virtual bool GetFrom0(FluxBinaire& flux);
    virtual void ScanMinMax();
    virtual double FindDeplacement(int64_t noeud, int64_t ddl);
    virtual void ContElem(int64_t element, std::array<double, 21>& valeurs);
    virtual double VonMises(double a, double b, double c, double d, double e, double f);
    // Its formula, for what writes nothing of the model.
    static double VonMisesDe(double a, double b, double c, double d, double e, double f);
    // What entry 7 of ContElem's record, the equivalent stress that the drawings colour
    // by, is: the title of the stress table's column.
    virtual std::string TitreContrainteEquivalente() const;
    // The entry of the record that a drawing writes on an element: a stress with its
    // sign where the kind has one (a bar's normal stress), else the equivalent one.
    virtual size_t IndiceContrainteEcrite() const;
    // Changes whenever what the results and their drawings are made from changes: every
    // user and computation table and the solution (each by identity and revision), the
    // counts, the model-wide figures and whether the results stand. One number for a
    // cache to compare.
    uint64_t Revision() const;
    // The kinds' body: return LectureDocument(flux).
    virtual bool GetFrom(FluxBinaire& flux);
    virtual void InitEntete();
    virtual void iElemFin0();
    virtual void ConstDonnees();
    virtual void addPoids(int64_t noeud, double poids);
    virtual double FindDeplacementU(int64_t noeud, int64_t ddl);
    virtual bool VerifFrep();
    virtual int64_t FindElement(int64_t noeud);
    virtual void DpltElem(int64_t element, std::array<double, 21>& valeurs);
    virtual void EffortElem(int64_t element, std::array<double, 21>& valeurs);
    virtual void DpltElemU(int64_t element, std::array<double, 21>& valeurs);
    virtual void EffortElemU(int64_t element, std::array<double, 21>& valeurs);
    virtual void ContElemX(int64_t element, std::array<double, 21>& valeurs, double x);
    // The load along dof `ddl` of computation node `noeud`: every row of cFEXT whose
    // node, truncated toward zero, is this one, summed in row order as ConstForce sums
    // them into the system; 0 when none.
    virtual double FindFext(int64_t noeud, int64_t ddl);
    // The meshed kinds mesh their perimeter (ModeleMaille); the others change nothing
    // and answer 1, the code of a refused mesh.
    virtual int64_t Maillage();
    virtual double ContrainteMax();
    virtual void ContElemU(int64_t element, std::array<double, 21>& valeurs);

    // Refuses, whatever the data-check preference, what would put a wrong, infinite or
    // NaN value into the system or silently drop a load or a support; reports the first
    // fault with its row or element number. CalculSysteme always calls it before
    // sizing. Kinds extend it (calling the base) with their element checks. The base
    // refuses a point load on a node outside the node table (erreur20) or with a
    // non-finite value (erreur01), a support on a node outside it (erreur08) and two
    // supports on one node (erreur07).
    virtual bool VerifSurete();
    // The node coordinates read by the kind must be numbers: the first node with a NaN
    // or infinite one is reported (erreur01) with its row.
    bool VerifCoordonnees();
    // Loads whose largest is not zero but below ChargeMinimale are refused, naming
    // their rows: their displacements would fall below the normal doubles.
    bool VerifChargesMinimes();
    static constexpr double ChargeMinimale = 1e-292;

    // The free equations' stiffness and loads that the last sizing made and the assembly
    // fills (null when none): the calculation gives it back at its end, whatever way it
    // ends.
    const SystemeCreux* Systeme() const { return systeme_.get(); }

    // Refuses, whatever the data-check preference, a model whose supports leave some
    // part of it free to move as a rigid body (MouvementsRigides), naming the motion and,
    // when the model has several parts, a user node of that part (erreur62). Reads the
    // computation tables and the numbering: CalculSysteme calls it after ConstIVK.
    bool VerifMouvements();

    // Whether the references of a calculated document that only the kind knows name
    // rows of their tables; the reader refuses the document otherwise. `corgu` and
    // `conecu` are the user node and element tables read, `conec` the computation
    // elements, `nnt` and `nelt` the computation counts. The base has none: true.
    virtual bool ReferencesLues(const cArray& corgu, const cArray& conecu, const cArray& conec, int64_t nnt,
                                int64_t nelt) const;

    // The row of the model's kind: what differs per kind beyond its own steps. The base
    // answers a neutral row (no kind, TypePb 0); each kind answers its row of the table.
    virtual const GenreModele& Genre() const;
    // Poisson's ratios the kind's material law takes, both bounds excluded: (-1, 0.5)
    // where it divides by 1 - 2 nu, (-1, 1) for plane stress. The data check and the
    // material dialogs read the same bounds.
    virtual std::pair<double, double> BornesPoisson() const { return {-1.0, 0.5}; }
    bool PoissonAdmis() const { return poisson > BornesPoisson().first && poisson < BornesPoisson().second; }

    // ---- helpers for the kinds and the windows (not virtual) ----

    // Blocked dofs, counted by the rule ConstIVK blocks them with (flag equal to 1 by
    // EgalApprox on a support row whose node exists), so sizes and numbering agree.
    int64_t NbBlocages() const;
    // The sizing every kind's DimMatCalcul ends with, after ConstDonnees and the
    // element matrices: cIVK (NNT*NDLN x 1), the sparse system of the neq free
    // equations (Systeme(), its pattern from the elements), cVKR (nb x neq, its rows
    // reserved over the columns the elements give them) and cUNO (neq x 1), all
    // zeroed; cVKG is left empty. What they take is priced against the memory the
    // system reports. False when the memory cannot be had (nothing reported here; the
    // driver reports it).
    bool DimSysteme();
    // Gives back what a calculation that ends without results built: the computation
    // tables and their counts, the numbering, the system, the coupling rows and the
    // solution are emptied (the element work matrices, a few cells each, stay), and the
    // allocator returns what it can to the system. The next calculation builds them
    // all again; the user tables are untouched.
    void LibereCalcul();
    // Held by CalculSysteme over its whole run: whichever way the run ends, a model left
    // without results gives back what it built (LibereCalcul).
    class GardeCalcul {
    public:
        explicit GardeCalcul(ElemFin& m) : m_(m) {}
        ~GardeCalcul();
        GardeCalcul(const GardeCalcul&) = delete;
        GardeCalcul& operator=(const GardeCalcul&) = delete;

    private:
        ElemFin& m_;
    };
    // Equation number of dof `ddl` (1..NDLN) of computation node `noeud` in cIVK
    // (truncated): > 0 an equation (at most the rows of cUNO), < 0 a blocked dof (its
    // negation at most the rows of cVKR), 0 for none. A node or dof outside cIVK gives
    // 0 with a beep, as a checked read outside it does, and no index is computed from
    // it; a number beyond the system gives 0. Every result goes from a node and a
    // direction to its equation through here.
    int64_t NumeroEquation(int64_t noeud, int64_t ddl) const;
    // The user node at the place of computation node `noeud` (the nearest one: a
    // frame's intermediate nodes have none of their own); `noeud` itself when the
    // tables do not tell.
    int64_t NoeudUtilisateur(int64_t noeud) const;
    // Reaction at dof `ddl` of computation node `noeud`: the coupling row of its blocked
    // equation times the solution, minus every load the node carries there; 0 when the
    // dof is not blocked. The row is read over the columns it holds.
    double ReactionDdl(int64_t noeud, int64_t ddl);
    // The displacements of computation element e's dofs (node 1's first) from the solution:
    // ue from cUNO, ueBas its low parts (cUNOBas, 0 where the solution has none); 0 for a
    // blocked dof. False when there is no solution or a node lies outside the numbering.
    bool SolutionElement(int64_t element, long double* ue, long double* ueBas) const;
    // Element e's forces K_e·u_e in global axes for the solution (SolutionElement), in
    // extended precision, with each one's Σ|terms| and the loads it derives (fe): the
    // kind's ForcesEtendues, else its CalculKeEtendu times the displacements less the
    // first node's along the rigid translations, as the residual takes them. False when
    // the kind has neither.
    bool ForcesElement(int64_t element, long double* forces, long double* termes, std::vector<long double>& fe);
    // Where the solution has no low parts (a document read), what its rounding to double
    // can change in element e's forces K_e·u_e in global axes: |K_e|·(ε·|u_e|), ε half a
    // double unit, into `ecarts` (NDLN·NNEL); false (all 0) when the solution has its low
    // parts or the kind no extended stiffness.
    bool EcartsSolutionDouble(int64_t element, long double* ecarts);
    // The reaction at dof `ddl` of computation node `noeud` (blocked) from the elements'
    // forces in extended precision less the loads there, the typed ones and those the
    // elements derive, as the residual gathers them; with what rounding can change in it
    // (EcartEtendu) into `ecart`. False
    // when the kind has no extended forms or the dof is not blocked.
    bool ReactionEtendue(int64_t noeud, int64_t ddl, long double& reaction, long double& ecart);
    // The same for every dof of the node at once (NDLN values each, free dofs too), each
    // element's forces worked out once.
    bool ReactionsEtenduesNoeud(int64_t noeud, long double* reaction, long double* ecart);
    // What of the current solution is not a finite number, as the message that names it
    // (the displacements, the reactions or the stresses of some element); empty when
    // everything is. Reads each displacement, each coupling row and each computation
    // element's stresses (ContElem) once, so it grows with the model.
    std::string DefautResultats();
    // The fewest elements whose sweep there is shared between threads.
    static constexpr int64_t kBalayageParallele = 2048;
    // Whether that sweep is shared between the calculation's threads (the kind gives
    // its elements' values so, and they are enough).
    bool ValeursPartagees() const;
    // Body of every kind's GetFrom: rewinds, GetFrom0, then InitEntete when read;
    // stored results that are not finite (DefautResultats) are then dropped (bCalcul
    // false) with the message that names them.
    bool LectureDocument(FluxBinaire& flux);
    // Save command: writes the document to a new temporary file of its own beside
    // `chemin` (a link: beside the file it names), flushes, and renames it over `chemin` only
    // when everything was written, with the replaced file's owner, group and permissions
    // where the system allows; a file of several names is replaced so too, its other names
    // keeping the old document. A kill at any moment leaves the old document or the new
    // one. A file without a write bit, or that the user may not write, and anything not a
    // regular file are refused. A failure is reported ("The saving has not been realize",
    // then its cause where known) and leaves the old file as it was. The temporary files
    // that killed saves of the document left beside it are removed first.
    bool Enregistre(const std::string& chemin);
    // Open command: reads the document at `chemin` into this model (already made by
    // iElemFin); a refusal is reported and changes nothing. Removes the temporary files
    // that killed saves of the document left beside it, as Enregistre does.
    bool Ouvre(const std::string& chemin);
    // The problem type of the document at `chemin` (its first Int32), 0 when the file
    // cannot be read; the open command picks the model kind from it.
    static int64_t LitTypePb(const std::string& chemin);
    // The refusal of a document that cannot be read: damaged, incomplete or not one of
    // this program's.
    static const char* TexteDocumentIllisible();

protected:
    // What the values worked out from the solution can be off by through rounding, column
    // by column of a kind's result array (end forces, stresses) and direction by direction
    // of the reactions, against the largest magnitude of each: DefautResultats clears it,
    // its sweep fills it (Note), and refuses the results when a column's rounding exceeds
    // kValeursRelatives of its largest value.
    struct Incertitudes {
        bool actives = false;
        // Per column of the element arrays (entries 0..20) then per reaction direction
        // (21..26): the largest magnitude and rounding, and the column's group (forces 0,
        // moments 1), whose largest magnitude is the floor of its columns'.
        static constexpr size_t kColonnes = 27;
        std::array<long double, kColonnes> maxi{}, ecart{};
        std::array<int8_t, kColonnes> groupe{};
        std::array<long double, 2> maxiGroupe{};
        // Written only where a value grows: the sweep notes every end force of every
        // element, and most change nothing.
        void Note(size_t colonne, int groupeColonne, long double valeur, long double ecartValeur)
        {
            if (!actives || colonne >= kColonnes || groupeColonne < 0 || groupeColonne > 1) return;
            const long double v = std::fabs(valeur);
            if (maxi[colonne] < v) maxi[colonne] = v;
            if (ecart[colonne] < ecartValeur) ecart[colonne] = ecartValeur;
            if (groupe[colonne] != groupeColonne) groupe[colonne] = int8_t(groupeColonne);
            if (maxiGroupe[size_t(groupeColonne)] < v) maxiGroupe[size_t(groupeColonne)] = v;
        }
        // Another sweep's notes with these (a column's group is the same in both).
        void Ajoute(const Incertitudes& autre)
        {
            for (size_t c = 0; c < kColonnes; ++c) {
                maxi[c] = std::max(maxi[c], autre.maxi[c]);
                ecart[c] = std::max(ecart[c], autre.ecart[c]);
                if (autre.groupe[c] != 0) groupe[c] = autre.groupe[c];
            }
            for (size_t g = 0; g < maxiGroupe.size(); ++g) maxiGroupe[g] = std::max(maxiGroupe[g], autre.maxiGroupe[g]);
        }
        // Whether every column's rounding is within `relatif` of its largest magnitude,
        // that magnitude taken as at least `relatif` of the largest of its group and of
        // all (a column of zeros by statics holds rounding only).
        bool Justes(long double relatif) const
        {
            const long double tout = std::max(maxiGroupe[0], maxiGroupe[1]);
            // The element arrays' columns; the reactions sum the same kernels' forces.
            for (size_t c = 0; c < 21; ++c) {
                const long double plancher = relatif * std::max(maxiGroupe[size_t(groupe[c])], tout);
                if (!(ecart[c] <= relatif * std::max(maxi[c], plancher))) return false;
            }
            return true;
        }
    };
    Incertitudes incertitudes_;
    // What the kinds' extended kernels read beyond the model's tables, brought up to date
    // before DefautResultats works the values out (a document read has had no
    // calculation to set it). Nothing by default.
    virtual void PrepareValeurs() {}
    static constexpr double kValeursRelatives = 1e-6;
    // The rounding of an extended sum of terms whose magnitudes add up to `termes`, with
    // the kernels' own products, and of its rounding to double.
    static long double EcartEtendu(long double valeur, long double termes, int64_t sommes)
    {
        // Each rounding of a sum is at most half an extended unit of what it holds, and
        // what it holds is at most the terms' magnitudes; then the one rounding to double.
        const long double u = std::numeric_limits<long double>::epsilon() / 2;
        return static_cast<long double>(sommes) * u * termes +
               std::fabs(valeur) * static_cast<long double>(std::numeric_limits<double>::epsilon() / 2);
    }

    // DefautResultats hands here each computation element's stresses (ContElem, from a
    // cleared array) once they are found finite, in element order: a kind whose stress
    // table reads them may keep them rather than work them out again.
    virtual void RetientContraintes(int64_t element, const std::array<double, 21>& valeurs);
    // ContElem within DefautResultats's sweep, for every element but the last: the same
    // values, but a kind may leave out the copies of the element's matrices that the
    // next element overwrites (the sweep works out again by ContElem the element it
    // stops at). By default ContElem.
    virtual void ContElemBalayage(int64_t element, std::array<double, 21>& valeurs);
    // The same values again, written nothing of the model, their rounding noted in
    // `notes`: then the sweep is shared between the calculation's threads. False where
    // the kind cannot (the default), or not for this element: the sweep is then
    // ContElemBalayage's, in order. A kind that gives them so keeps none
    // (RetientContraintes is not called) but what DebutBalayage readies.
    virtual bool ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const;
    // Before that sweep shares the elements between threads, and after it, with whether
    // it found every element's values finite: a kind that keeps its stresses for its
    // table readies one slot per element, which ContElemSeul fills, and drops them when
    // the sweep stopped short. Nothing by default.
    virtual void DebutBalayage() {}
    virtual void FinBalayage(bool complet) { (void)complet; }
    // The sweep by ContElemSeul on the calculation's threads, its notes added to
    // incertitudes_: 0 when every element's values are finite, the first element whose
    // values are not, or -1 when the kind cannot (or the elements are too few to share).
    int64_t BalayageParallele();

private:
    // The rows (1..NFEXT) of each node in cFEXT, the node truncated toward zero as
    // every step reads it: its first row, and for each row the next one of its node (0
    // for none), in increasing order. Valid while cFEXT is the table it was built from,
    // unchanged but by addPoids (which keeps it up to date).
    struct CarteFext {
        uint64_t identite = 0;
        uint64_t revision = 0;
        int64_t lignes = -1;
        std::unordered_map<int64_t, int64_t> parNoeud;
        std::vector<int64_t> suivant;
    };
    CarteFext& CarteFextAJour();
    CarteFext carteFext_;
    // The numbering DimSysteme sized the system for (dof 1..n, entry 0 unused), which
    // the next ConstIVK writes into cIVK; empty when none is waiting.
    std::vector<int64_t> numerotation_;
    std::shared_ptr<SystemeCreux> systeme_;
    // The computation elements on each computation node and the typed load rows (cFEXTu)
    // on it, for the reactions: node k's at [debut[k - 1], debut[k]). Valid while the
    // tables it was built from are unchanged.
    struct CarteNoeuds {
        std::array<uint64_t, 11> sources{};
        std::vector<int64_t> debut, elements, debutCharges, charges;
    };
    CarteNoeuds carteNoeuds_;
    CarteNoeuds& CarteNoeudsAJour();
};
