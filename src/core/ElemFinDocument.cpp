// The model document: writing, reading with the upgrade of older versions, and the
// save and open commands' file handling.
#include "core/ElemFin.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/FluxBinaire.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* kDocumentIllisible =
    "The document cannot be read: it is damaged, incomplete or not a document of this program.";

// The version of the document being read, which the record readers consult for
// their integer width.
void PoseVersionLue(int32_t v) { Module1::VersionFichierLu = v; }

// Everything a document carries, read apart from the model so that a refused
// document changes nothing.
struct Document {
    int32_t TypePb = 0, version = 0;
    int64_t PrefAffNumNoeud = 0, PrefAffNumElem = 0, PrefAffFext = 0, PrefAffReac = 0;
    int64_t PrefAffResinit = 0, PrefVerifData = 0, PrefAffContrainte = 0;
    double ampli = 0, c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
    int64_t NDIM = 0, NNTu = 0, NNEL = 0, NELTu = 0, NDLN = 0, NFEXTu = 0, NFREPu = 0, NREACu = 0;
    double Young = 0, section = 0, Densite = 0, fibreexty = 0, fibreextz = 0, trans = 0, poisson = 0;
    int64_t Pesanteur = 0;
    double inertiex = 0, inertiey = 0, inertiez = 0;
    std::shared_ptr<cArray> CORGu, CONECu, FEXTu, FREPu, REACu, CORP;
    bool unites = false;
    std::string UniteLongueur, UniteForce;
    bool maillage = false;
    double TailleMaille = 0;
    bool resultats = false;
    bool bCalcul = false;
    int64_t NNT = 0, NELT = 0, NFEXT = 0, NREAC = 0;
    std::shared_ptr<matrice> B, BT, IVK, UNO, VEE, VKE, VKG, VKR, D;
    TablePages<double> UNOBas;
    std::shared_ptr<cArray> CONEC, CORG, FEXT, REAC;
    int64_t TempsCalcul = 0;
};

std::shared_ptr<cArray> LitTableau(FluxBinaire& f)
{
    auto t = std::make_shared<cArray>();
    if (!t->GetFrom(f)) return nullptr;
    return t;
}

std::shared_ptr<matrice> LitMatrice(FluxBinaire& f)
{
    auto m = std::make_shared<matrice>();
    if (!m->GetFromFile(f)) return nullptr;
    return m;
}

// The coupling rows of the blocked dofs: a sparse record of Int32 counts and columns
// from version 400 on, of I ones in version 390, a profile record in version 380, the
// full matrix record before.
std::shared_ptr<matrice> LitCouplage(FluxBinaire& f, int32_t version)
{
    if (version < 380) return LitMatrice(f);
    auto m = std::make_shared<matrice>();
    const bool lu = version < 390 ? m->GetFromProfil(f) : version < 400 ? m->GetFromCreux(f) : m->GetFromCreux32(f);
    if (!lu) return nullptr;
    return m;
}

std::shared_ptr<cArray> LitTableauFichier(FluxBinaire& f)
{
    auto t = std::make_shared<cArray>();
    if (!t->GetFromFile(f)) return nullptr;
    return t;
}

bool LitEntier(FluxBinaire& f, int64_t& v) { return f.LireI(v); }

// The eliminated system: nothing after a calculation reads it, so documents hold it as
// an empty record. Older documents hold it whole: its cells are checked to be in the
// file and passed over, never held. Gives the record's sizes.
bool PasseSysteme(FluxBinaire& f, int64_t& r, int64_t& c)
{
    if (!f.LireI(r) || !f.LireI(c)) return false;
    const int64_t reste = f.Restant();
    if (r < 0 || c < 0 || (c > 0 && r > reste / 8 / c)) {
        f.Echec();
        return false;
    }
    f.SetPosition(f.Position() + r * c * 8);
    return f.Ok();
}

int64_t Colonnes(const std::shared_ptr<cArray>& t) { return t ? t->NbColonnes : -1; }

bool Taille(const std::shared_ptr<matrice>& m, int64_t lignes, int64_t colonnes)
{
    return m->NbLignes == lignes && m->NbColonnes == colonnes;
}

// Whether a stored number, truncated toward zero as every step reads it, names one of
// the rows 1..n of its table.
bool Reference(double v, int64_t n)
{
    const int64_t k = TronqueVersZero(v);
    return k >= 1 && k <= n;
}

// The references of the computation tables of a calculated document: the nodes of the
// elements, loads and supports among the computation nodes, and each number of the
// numbering an equation (at most the displacements) or a blocked dof (at most the
// coupling rows, themselves no more than the dofs).
bool ReferencesCalcul(const Document& d)
{
    for (int64_t e = 1; e <= d.NELT; ++e)
        for (int64_t c = 1; c <= d.NNEL; ++c)
            if (!Reference(d.CONEC->Get(e, c), d.NNT)) return false;
    for (int64_t i = 1; i <= d.NFEXT; ++i)
        if (!Reference(d.FEXT->Get(i, 1), d.NNT)) return false;
    for (int64_t i = 1; i <= d.NREAC; ++i)
        if (!Reference(d.REAC->Get(i, 1), d.NNT)) return false;
    const int64_t neq = d.UNO->NbLignes, nb = d.VKR->NbLignes;
    if (nb > d.IVK->NbLignes) return false;
    for (int64_t g = 1; g <= d.IVK->NbLignes; ++g) {
        const int64_t k = TronqueVersZero(d.IVK->Get(g, 1));
        if (k > neq || k < -nb) return false;
    }
    return true;
}

// Reads, upgrades and checks a document for model `m` (made by its kind's iElemFin):
// the document must be of m's kind, with the kind's sizes, and its tables must have
// the columns of m's tables, so that nothing the kind indexes by its sizes runs out
// of range. m's distributed-load table lends its kind and flags to the empty one
// made for documents that have none. May throw std::bad_alloc.
bool Lit(FluxBinaire& f, Document& d, const ElemFin& m)
{
    if (!f.LireInt32(d.TypePb)) return false;
    const GenreModele& genre = m.Genre();
    if (!genre.Construit() || !genre.De(d.TypePb)) return false;
    if (!f.LireInt32(d.version)) return false;
    const int32_t v = d.version;
    PoseVersionLue(v);

    if (!LitEntier(f, d.PrefAffNumNoeud) || !LitEntier(f, d.PrefAffNumElem) || !LitEntier(f, d.PrefAffFext) ||
        !LitEntier(f, d.PrefAffReac) || !LitEntier(f, d.PrefAffResinit) || !LitEntier(f, d.PrefVerifData))
        return false;
    if (v >= 340 && !f.LireInt64(d.PrefAffContrainte)) return false;
    if (!f.LireDouble(d.ampli) || !f.LireDouble(d.c0) || !f.LireDouble(d.c1) || !f.LireDouble(d.c2) ||
        !f.LireDouble(d.c3) || !f.LireDouble(d.c4) || !f.LireDouble(d.c5))
        return false;
    if (!LitEntier(f, d.NDIM) || !LitEntier(f, d.NNTu) || !LitEntier(f, d.NNEL) || !LitEntier(f, d.NELTu) ||
        !LitEntier(f, d.NDLN) || !LitEntier(f, d.NFEXTu))
        return false;
    if (v >= 200) {
        if (!LitEntier(f, d.NFREPu)) return false;
    } else {
        d.NFREPu = 0;
    }
    if (!LitEntier(f, d.NREACu)) return false;
    double pes = 0;
    if (!f.LireDouble(d.Young) || !f.LireDouble(d.section) || !f.LireDouble(d.Densite) ||
        !f.LireDouble(d.fibreexty) || !f.LireDouble(d.fibreextz) || !f.LireDouble(d.trans) ||
        !f.LireDouble(d.poisson) || !f.LireDouble(pes) || !f.LireDouble(d.inertiex) ||
        !f.LireDouble(d.inertiey) || !f.LireDouble(d.inertiez))
        return false;
    d.Pesanteur = TronqueVersZero(pes);

    if (d.NDIM != genre.NDIM || d.NNEL != genre.NNEL || d.NDLN != genre.NDLN) return false;

    if (!(d.CORGu = LitTableau(f))) return false;
    // The plate's nodes lost their z column (it lies in z = 0) in version 330.
    if (v < 330 && genre.dessin == GenreModele::Dessin::Plaque) {
        if (d.CORGu->NbColonnes < 3) return false;
        d.CORGu->SupColonne(3);
    }
    if (!(d.CONECu = LitTableau(f))) return false;
    if (v < 150) {
        d.CONECu->AddColonne(d.CONECu->NbColonnes + 1);
        if (genre.portique) {
            d.CORGu->AddColonne(d.CORGu->NbColonnes + 1);
            d.CONECu->AddColonne(d.CONECu->NbColonnes + 1);
        }
    }
    if (v < 250 && genre.portique && genre.NDIM == 3) {
        if (d.CONECu->NbColonnes < 6) return false;
        d.CONECu->SupColonne(6);
    }
    if (!(d.FEXTu = LitTableau(f))) return false;
    if (v < 200) {
        // The kind's own empty table: a fixed 3 (4 for the space frame) would leave
        // a plane frame's document with a table its next opening refuses.
        d.FREPu = std::make_shared<cArray>();
        d.FREPu->iArray(0, m.cFREPu ? m.cFREPu->NbColonnes : 0);
        if (m.cFREPu) {
            d.FREPu->quoi = m.cFREPu->quoi;
            d.FREPu->bEditable = m.cFREPu->bEditable;
        }
    } else if (!(d.FREPu = LitTableau(f))) {
        return false;
    }
    if (!(d.REACu = LitTableau(f))) return false;

    if (d.NNTu != d.CORGu->NbLignes || d.NELTu != d.CONECu->NbLignes || d.NFEXTu != d.FEXTu->NbLignes ||
        d.NFREPu != d.FREPu->NbLignes || d.NREACu != d.REACu->NbLignes)
        return false;
    if (d.CORGu->NbColonnes != Colonnes(m.cCORGu) || d.CONECu->NbColonnes != Colonnes(m.cCONECu) ||
        d.FEXTu->NbColonnes != Colonnes(m.cFEXTu) || d.FREPu->NbColonnes != Colonnes(m.cFREPu) ||
        d.REACu->NbColonnes != Colonnes(m.cREACu))
        return false;

    if (v >= 150) {
        d.unites = true;
        if (!f.LireTexte(d.UniteLongueur) || !f.LireTexte(d.UniteForce)) return false;
    }
    if (v >= 310) {
        d.maillage = true;
        if (!(d.CORP = LitTableau(f)) || !f.LireDouble(d.TailleMaille)) return false;
        if (d.CORP->NbColonnes != Colonnes(m.cCORP)) return false;
    }
    if (v >= 370) {
        d.resultats = true;
        int32_t drapeau = 0;
        if (!f.LireInt32(drapeau)) return false;
        d.bCalcul = drapeau == 1;
        if (d.bCalcul) {
            if (!f.LireInt64(d.NNT) || !f.LireInt64(d.NELT) || !f.LireInt64(d.NFEXT) || !f.LireInt64(d.NREAC))
                return false;
            int64_t lignesKG = 0, colonnesKG = 0;
            if (!(d.B = LitMatrice(f)) || !(d.BT = LitMatrice(f)) || !(d.CONEC = LitTableauFichier(f)) ||
                !(d.CORG = LitTableauFichier(f)) || !(d.FEXT = LitTableauFichier(f)) || !(d.IVK = LitMatrice(f)) ||
                !(d.REAC = LitTableauFichier(f)) || !(d.UNO = LitMatrice(f)) || !(d.VEE = LitMatrice(f)) ||
                !(d.VKE = LitMatrice(f)) || !PasseSysteme(f, lignesKG, colonnesKG) || !(d.VKR = LitCouplage(f, v)) ||
                !(d.D = LitMatrice(f)))
                return false;
            d.VKG = std::make_shared<matrice>();
            if (!f.LireInt64(d.TempsCalcul)) return false;
            // Low parts of a refined solution from version 410 on: none, or one finite
            // value for each of its equations.
            if (v >= 410) {
                const std::shared_ptr<matrice> bas = LitMatrice(f);
                if (!bas) return false;
                if (bas->NbLignes > 0 || bas->NbColonnes > 0) {
                    if (bas->NbColonnes != 1 || bas->NbLignes != d.UNO->NbLignes) return false;
                    d.UNOBas = TablePages<double>(static_cast<size_t>(bas->NbLignes));
                    for (int64_t q = 1; q <= bas->NbLignes; ++q) {
                        const double b = bas->Val(q, 1);
                        if (!std::isfinite(b)) return false;
                        d.UNOBas[size_t(q - 1)] = b;
                    }
                }
            }
            if (d.NNT != d.CORG->NbLignes || d.NELT != d.CONEC->NbLignes || d.NFEXT != d.FEXT->NbLignes ||
                d.NREAC != d.REAC->NbLignes)
                return false;
            // The computation tables have the kind's columns ...
            const std::shared_ptr<cArray>* calcul[4] = {&d.CORG, &d.CONEC, &d.FEXT, &d.REAC};
            const std::shared_ptr<cArray>* source[4] = {&d.CORGu, &d.CONECu, &d.FEXTu, &d.REACu};
            for (int k = 0; k < 4; ++k) {
                const int64_t attendu = genre.colonnesCalcul[k] > 0 ? genre.colonnesCalcul[k] : (*source[k])->NbColonnes;
                if ((*calcul[k])->NbColonnes != attendu) return false;
            }
            // ... and the system the sizes of their numbering: one row of cIVK per dof,
            // a displacement per equation, a reaction row per blocked dof.
            const int64_t neq = d.UNO->NbLignes, nel = d.NNEL * d.NDLN;
            if (!Taille(d.IVK, d.NNT * d.NDLN, 1) || d.UNO->NbColonnes != 1 || d.VKR->NbColonnes != neq ||
                !Taille(d.VKE, nel, nel) || !((lignesKG == 0 && colonnesKG == 0) || (lignesKG == neq && colonnesKG == neq + 1)))
                return false;
            // Every reference names a row of its table, so that no result reads past one.
            if (!ReferencesCalcul(d) || !m.ReferencesLues(*d.CORGu, *d.CONECu, *d.CONEC, d.NNT, d.NELT)) return false;
            // A work matrix without cells keeps no sizes: nothing in the document bounds
            // them once it is written again, and no result reads cells it has not.
            for (auto* w : {&d.B, &d.BT, &d.VEE, &d.D})
                if ((*w)->NbLignes == 0 || (*w)->NbColonnes == 0) (*w)->imatrice(0, 0);
        }
    }
    return f.Ok();
}

} // namespace

bool ElemFin::PutTo(FluxBinaire& f)
{
    f.EcrireInt32(SatureEntier32(TypePb));
    f.EcrireInt32(Module1::VersionFichier);
    f.EcrireInt64(PrefAffNumNoeud);
    f.EcrireInt64(PrefAffNumElem);
    f.EcrireInt64(PrefAffFext);
    f.EcrireInt64(PrefAffReac);
    f.EcrireInt64(PrefAffResinit);
    f.EcrireInt64(PrefVerifData);
    f.EcrireInt64(PrefAffContrainte);
    f.EcrireDouble(ampli);
    f.EcrireDouble(0.0);
    f.EcrireDouble(0.0);
    f.EcrireDouble(0.0);
    f.EcrireDouble(0.0);
    f.EcrireDouble(contrainte4);
    f.EcrireDouble(0.0);
    f.EcrireInt64(NDIM);
    f.EcrireInt64(NNTu);
    f.EcrireInt64(NNEL);
    f.EcrireInt64(NELTu);
    f.EcrireInt64(NDLN);
    f.EcrireInt64(NFEXTu);
    f.EcrireInt64(NFREPu);
    f.EcrireInt64(NREACu);
    f.EcrireDouble(Young);
    f.EcrireDouble(section);
    f.EcrireDouble(Densite);
    f.EcrireDouble(fibreexty);
    f.EcrireDouble(fibreextz);
    f.EcrireDouble(trans);
    f.EcrireDouble(poisson);
    f.EcrireDouble(static_cast<double>(Pesanteur));
    f.EcrireDouble(inertiex);
    f.EcrireDouble(inertiey);
    f.EcrireDouble(inertiez);
    cCORGu->PutTo(f);
    cCONECu->PutTo(f);
    cFEXTu->PutTo(f);
    cFREPu->PutTo(f);
    cREACu->PutTo(f);
    f.EcrireTexte(UniteLongueur);
    f.EcrireTexte(UniteForce);
    cCORP->PutTo(f);
    f.EcrireDouble(TailleMaille);
    f.EcrireInt32(bCalcul ? 1 : 0);
    if (bCalcul) {
        f.EcrireInt64(NNT);
        f.EcrireInt64(NELT);
        f.EcrireInt64(NFEXT);
        f.EcrireInt64(NREAC);
        cB->PutTo(f);
        cBT->PutTo(f);
        cCONEC->PutTo(f);
        cCORG->PutTo(f);
        cFEXT->PutTo(f);
        cIVK->PutTo(f);
        cREAC->PutTo(f);
        cUNO->PutTo(f);
        cVEE->PutTo(f);
        cVKE->PutTo(f);
        // The eliminated system is not needed by any result: an empty record keeps
        // the layout and lets the document grow with the model, not its square.
        matrice().PutTo(f);
        // The coupling rows over their non-zeros: a document grows with the model,
        // not with blocked dofs x equations.
        cVKR->PutToCreux32(f);
        cD->PutTo(f);
        f.EcrireInt64(TempsCalcul);
        // The refined solution's low parts, so that a document read back shows the end
        // forces and stresses worked out from the same solution (0 x 0 when not refined).
        matrice bas;
        if (!cUNOBas.empty() && bas.Dimensionner(static_cast<int64_t>(cUNOBas.size()), 1))
            for (size_t q = 0; q < cUNOBas.size(); ++q) bas.Pose(static_cast<int64_t>(q) + 1, 1, cUNOBas[q]);
        bas.PutTo(f);
    }
    return f.Ok();
}

bool ElemFin::GetFrom0(FluxBinaire& f)
{
    const int32_t versionAvant = Module1::VersionFichierLu;
    Document d;
    bool lu = false, memoire = false;
    try {
        lu = Lit(f, d, *this);
    } catch (const std::bad_alloc&) {
        // A document the file holds whole but the memory cannot.
        memoire = true;
    }
    if (!lu) {
        d = Document();
        PoseVersionLue(versionAvant);
        f.Echec();
        Module1::AfficheErreur(memoire ? Module1::erreur06() : kDocumentIllisible);
        return false;
    }

    // Everything was read: commit.
    PoseVersionLue(d.version);
    TypePb = d.TypePb;
    PrefAffNumNoeud = d.PrefAffNumNoeud;
    PrefAffNumElem = d.PrefAffNumElem;
    PrefAffFext = d.PrefAffFext;
    PrefAffReac = d.PrefAffReac;
    PrefAffResinit = d.PrefAffResinit;
    PrefVerifData = d.PrefVerifData;
    if (d.version >= 340) PrefAffContrainte = d.PrefAffContrainte;
    ampli = d.ampli;
    contrainte0 = d.c0;
    contrainte1 = d.c1;
    contrainte2 = d.c2;
    contrainte3 = d.c3;
    contrainte4 = d.c4;
    contrainte5 = d.c5;
    NDIM = d.NDIM;
    NNTu = d.NNTu;
    NNEL = d.NNEL;
    NELTu = d.NELTu;
    NDLN = d.NDLN;
    NFEXTu = d.NFEXTu;
    NFREPu = d.NFREPu;
    NREACu = d.NREACu;
    Young = d.Young;
    section = d.section;
    Densite = d.Densite;
    fibreexty = d.fibreexty;
    fibreextz = d.fibreextz;
    trans = d.trans;
    poisson = d.poisson;
    Pesanteur = d.Pesanteur;
    inertiex = d.inertiex;
    inertiey = d.inertiey;
    inertiez = d.inertiez;
    cCORGu = d.CORGu;
    cCONECu = d.CONECu;
    cFEXTu = d.FEXTu;
    cFREPu = d.FREPu;
    cREACu = d.REACu;
    if (d.unites) {
        UniteLongueur = d.UniteLongueur;
        UniteForce = d.UniteForce;
    }
    if (d.maillage) {
        cCORP = d.CORP;
        TailleMaille = d.TailleMaille;
    }
    if (d.resultats) {
        bCalcul = d.bCalcul;
        if (d.bCalcul) {
            NNT = d.NNT;
            NELT = d.NELT;
            NFEXT = d.NFEXT;
            NREAC = d.NREAC;
            cB = d.B;
            cBT = d.BT;
            cCONEC = d.CONEC;
            cCORG = d.CORG;
            cFEXT = d.FEXT;
            cIVK = d.IVK;
            cREAC = d.REAC;
            cUNO = d.UNO;
            cUNOBas = std::move(d.UNOBas);
            cVEE = d.VEE;
            cVKE = d.VKE;
            cVKG = d.VKG;
            cVKR = d.VKR;
            cD = d.D;
            TempsCalcul = d.TempsCalcul;
        }
    }
    return true;
}

bool ElemFin::LectureDocument(FluxBinaire& f)
{
    f.SetPosition(0);
    if (!GetFrom0(f)) return false;
    InitEntete();
    // Stored results that overflow are not shown: the document opens without them.
    if (bCalcul) {
        const std::string defaut = DefautResultats();
        if (!defaut.empty()) {
            bCalcul = false;
            Module1::AfficheErreur(defaut);
        }
    }
    return true;
}

namespace {

namespace fs = std::filesystem;

// Why a save failed, as its message names it.
enum class Echec { Aucun, FichierProtege, DossierProtege, DisquePlein, DossierAbsent, NomTropLong, PasUnFichier, TropGrand, Autre };

// The failure a system error stands for; `protege`: what a refused right means where
// it was met.
Echec DeErreur(int e, Echec protege)
{
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS: return protege;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Echec::DisquePlein;
    case ENOENT:
    case ENOTDIR: return Echec::DossierAbsent;
    case ENAMETOOLONG: return Echec::NomTropLong;
    case EFBIG: return Echec::TropGrand;
    case ELOOP:
    case EISDIR: return Echec::PasUnFichier;
    default: return Echec::Autre;
    }
}

// The program's text, then the cause where it is known.
std::string TexteEchec(Echec e)
{
    std::string cause;
    switch (e) {
    case Echec::FichierProtege: cause = Module1::EnregFichierProtege(); break;
    case Echec::DossierProtege: cause = Module1::EnregDossierProtege(); break;
    case Echec::DisquePlein: cause = Module1::EnregDisquePlein(); break;
    case Echec::DossierAbsent: cause = Module1::EnregDossierAbsent(); break;
    case Echec::NomTropLong: cause = Module1::EnregNomTropLong(); break;
    case Echec::PasUnFichier: cause = Module1::EnregPasUnFichier(); break;
    case Echec::TropGrand: cause = Module1::EnregTropGrand(); break;
    case Echec::Aucun:
    case Echec::Autre: break;
    }
    return cause.empty() ? Module1::erreur02() : Module1::erreur02() + "\n" + cause;
}

// The file a save replaces: the target, or the file at the end of its chain of
// symbolic links, so that a link stays a link and the file it points to gets the
// document. Empty for a chain that does not end (a loop).
fs::path FichierVise(const fs::path& cible)
{
    fs::path p = cible;
    for (int k = 0; k < 40; ++k) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path lien = fs::read_symlink(p, ec);
        if (ec) return fs::path();
        p = lien.is_absolute() ? lien : p.parent_path() / lien;
    }
    return fs::path();
}

fs::path Dossier(const fs::path& fichier) { return fichier.has_parent_path() ? fichier.parent_path() : fs::path("."); }

// The names of a document's temporary files: "<name>.<6 letters>.kvtmp".
constexpr char kLettres[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr char kSuffixe[] = ".kvtmp";
constexpr size_t kAleatoires = 6;

// The start of the names of `cible`'s temporary files: its name, cut short where the
// whole would not fit in a folder entry of `plus` bytes, so that any name that can be
// saved can have its temporary file. The cut falls between two characters.
std::string PrefixeTemporaire(const fs::path& cible, size_t plus)
{
    std::string nom = cible.filename().u8string();
    const size_t ajout = 1 + kAleatoires + (sizeof kSuffixe - 1);
    const size_t place = plus > ajout + 1 ? plus - ajout : 1;
    if (nom.size() > place) {
        size_t n = place;
        while (n > 0 && (static_cast<unsigned char>(nom[n]) & 0xC0) == 0x80) --n;
        nom.resize(n);
    }
    return nom;
}

std::string NomTemporaire(const fs::path& cible, size_t plus)
{
    static std::mt19937_64 alea{std::random_device{}()};
    std::string nom = PrefixeTemporaire(cible, plus) + '.';
    for (size_t k = 0; k < kAleatoires; ++k) nom += kLettres[alea() % (sizeof kLettres - 1)];
    nom += kSuffixe;
    return (Dossier(cible) / fs::u8path(nom)).u8string();
}

#if defined(__unix__) || defined(__APPLE__)

// Whether the folder entry `nom` is a name NomTemporaire gives with `prefixe`.
bool EstTemporaire(const std::string& nom, const std::string& prefixe)
{
    const std::string suffixe = kSuffixe;
    if (nom.size() != prefixe.size() + 1 + kAleatoires + suffixe.size()) return false;
    if (nom.compare(0, prefixe.size(), prefixe) != 0 || nom[prefixe.size()] != '.') return false;
    for (size_t k = prefixe.size() + 1; k < prefixe.size() + 1 + kAleatoires; ++k)
        if (!std::strchr(kLettres, nom[k]) || nom[k] == '\0') return false;
    return nom.compare(nom.size() - suffixe.size(), suffixe.size(), suffixe) == 0;
}

size_t LongueurNomMax(const fs::path& dossier)
{
    const long plus = ::pathconf(dossier.c_str(), _PC_NAME_MAX);
    return plus > 0 ? size_t(plus) : 255;
}

// An empty temporary file younger than this may be a running save's that has not yet
// locked it: it is left alone.
constexpr time_t kJeunesseSecondes = 60;

// Removes what killed saves of `cible` left beside it: the entries named as its own
// temporary files are, regular files, that no running save holds locked (a save
// locks its file as soon as it has made it), an empty one only once older than a
// minute. Nothing else is touched; what cannot be examined or removed stays, also
// for want of memory: the save goes on without.
void RetireTemporairesPerimes(const fs::path& cible) noexcept
try {
    const fs::path dossier = Dossier(cible);
    const std::string prefixe = PrefixeTemporaire(cible, LongueurNomMax(dossier));
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        const fs::path p = it->path();
        if (!EstTemporaire(p.filename().u8string(), prefixe)) continue;
        struct stat vu {};
        if (::lstat(p.c_str(), &vu) != 0 || !S_ISREG(vu.st_mode)) continue;
        const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        const bool perime = ::fstat(fd, &st) == 0 && st.st_dev == vu.st_dev && st.st_ino == vu.st_ino &&
                            (st.st_size > 0 || std::time(nullptr) - st.st_mtime >= kJeunesseSecondes) &&
                            ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (perime) ::unlink(p.c_str());
        ::close(fd);
    }
} catch (const std::bad_alloc&) {
}

// Writes all of `octets`; 0, or the error of the first failure (a full disk, the size
// limit: EFBIG once SIGXFSZ is ignored).
int EcritTout(int fd, const std::vector<uint8_t>& octets)
{
    for (size_t fait = 0; fait < octets.size();) {
        const ssize_t n = ::pwrite(fd, octets.data() + fait, octets.size() - fait, off_t(fait));
        if (n > 0)
            fait += size_t(n);
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// A temporary file written and on the disk: its name, and its descriptor, which holds
// the lock that tells other saves it is in use.
struct Temporaire {
    std::string nom;
    int fd = -1;
};

// Writes the bytes into a new file beside `cible` whose name no other file has,
// created only if absent so that no file of the user's is ever taken for it, and
// locked at once. It gets the owner, group and permissions of the file it will
// replace (`remplace`, null for a new document: those of any new file), and its bytes
// are on the disk before it is renamed. 0 and `t` open, or the error and nothing left.
int EcritTemporaire(const fs::path& cible, const struct stat* remplace, const std::vector<uint8_t>& octets, Temporaire& t)
{
    const size_t plus = LongueurNomMax(Dossier(cible));
    int fd = -1;
    for (int essai = 0; essai < 64 && fd < 0; ++essai) {
        t.nom = NomTemporaire(cible, plus);
        fd = ::open(t.nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Any reason but a name taken (no such folder, no right to write) will not change.
        if (fd < 0 && errno != EEXIST && errno != EINTR) return errno;
    }
    if (fd < 0) return EEXIST;
    // Where the file system has no locks the save goes on; its temporaries are then
    // never taken for stale ones.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    int e = 0;
    if (remplace) {
        // The owner is kept where the system lets it (root, or the owner saving),
        // else the group alone where the user is one of it; failing that the file
        // becomes the saver's, as any file the saver makes. Before the mode, which
        // a change of owner may clear the set-id bits of.
        if (::fchown(fd, remplace->st_uid, remplace->st_gid) != 0) (void)::fchown(fd, uid_t(-1), remplace->st_gid);
        // The umask took bits off the new file: the replaced file's are put back whole.
        if (::fchmod(fd, remplace->st_mode & 07777) != 0) e = errno;
    }
    if (e == 0) e = EcritTout(fd, octets);
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    if (e != 0) {
        ::unlink(t.nom.c_str());
        ::close(fd);
        return e;
    }
    t.fd = fd;
    return 0;
}

// After the rename, its folder entry on the disk too. Some file systems cannot sync a
// folder; the document is in place under its name whatever this gives.
void SynchroniseDossier(const fs::path& dossier)
{
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts the bytes in the file `cible` (no link): a new file, or a regular file the
// user may write, replaced through a temporary file by a rename, which a kill at any
// moment leaves done or not done. A file of several names (hard links) is replaced
// so too: the name saved to gets the new document and the other names keep the old
// one, where a write in place would leave a kill's torn file under every name.
// Anything else is refused before a byte is written: a folder, a FIFO (never opened,
// so nothing waits for a reader), a device, and a file without any write bit, which
// its owner protected, also when root, whom the system lets write anything, saves.
Echec EcritFichier(const fs::path& cible, const std::vector<uint8_t>& octets)
{
    struct stat st {};
    const bool existe = ::lstat(cible.c_str(), &st) == 0;
    if (!existe && errno != ENOENT) return DeErreur(errno, Echec::DossierProtege);
    if (existe && !S_ISREG(st.st_mode)) return Echec::PasUnFichier;
    if (existe && ((st.st_mode & 0222) == 0 || ::access(cible.c_str(), W_OK) != 0)) return Echec::FichierProtege;
    // Taken now: once the document is under its name, nothing may fail for memory.
    const fs::path dossier = Dossier(cible);
    // Their room first: a full disk may be full of them.
    RetireTemporairesPerimes(cible);
    Temporaire t;
    const int e = EcritTemporaire(cible, existe ? &st : nullptr, octets, t);
    if (e != 0) return DeErreur(e, Echec::DossierProtege);
    if (::rename(t.nom.c_str(), cible.c_str()) != 0) {
        const int r = errno;
        ::unlink(t.nom.c_str());
        ::close(t.fd);
        return DeErreur(r, Echec::DossierProtege);
    }
    // Locked up to here, so that no other save took it for a stale one.
    ::close(t.fd);
    SynchroniseDossier(dossier);
    return Echec::Aucun;
}

#else

void RetireTemporairesPerimes(const fs::path&) noexcept {}

Echec EcritFichier(const fs::path& cible, const std::vector<uint8_t>& octets)
{
    for (int essai = 0; essai < 64; ++essai) {
        const std::string nom = NomTemporaire(cible, 255);
        // "x": fails when the name exists, as the file is created (never replaced).
        if (std::FILE* p = std::fopen(nom.c_str(), "wbx")) {
            bool ok = octets.empty() || std::fwrite(octets.data(), 1, octets.size(), p) == octets.size();
            ok = std::fflush(p) == 0 && ok;
            ok = std::fclose(p) == 0 && ok;
            std::error_code ec;
            if (ok) fs::rename(fs::u8path(nom), cible, ec);
            if (ok && !ec) return Echec::Aucun;
            std::remove(nom.c_str());
            return Echec::Autre;
        }
        std::error_code ec;
        if (!fs::exists(fs::u8path(nom), ec)) return Echec::Autre;
    }
    return Echec::Autre;
}

#endif

}  // namespace

bool ElemFin::Enregistre(const std::string& chemin)
{
    std::string refus;
    try {
        // The whole document in memory first: nothing touches the disk until it is made.
        FluxBinaire f;
        if (!PutTo(f)) {
            refus = Module1::erreur02();
        } else {
            const fs::path cible = FichierVise(fs::u8path(chemin));
            const Echec e = cible.empty() ? Echec::PasUnFichier : EcritFichier(cible, f.Octets());
            if (e != Echec::Aucun) refus = TexteEchec(e);
        }
    } catch (const std::bad_alloc&) {
        refus = Module1::erreur06();
    }
    // Shown once the document's bytes are freed: the message needs memory too.
    if (!refus.empty()) {
        Module1::AfficheErreur(refus);
        return false;
    }
    bModif = false;
    return true;
}

bool ElemFin::Ouvre(const std::string& chemin)
{
    // What killed saves of this document left beside it goes first, where it can.
    try {
        const fs::path fichier = FichierVise(fs::u8path(chemin));
        if (!fichier.empty()) RetireTemporairesPerimes(fichier);
    } catch (const std::bad_alloc&) {
    }
    FluxBinaire f;
    if (!f.OuvrirFichier(chemin)) {
        Module1::AfficheErreur(kDocumentIllisible);
        return false;
    }
    const bool ok = GetFrom(f);
    f.Fermer();
    if (ok) bModif = false;
    return ok;
}

const char* ElemFin::TexteDocumentIllisible() { return kDocumentIllisible; }

int64_t ElemFin::LitTypePb(const std::string& chemin)
{
    FluxBinaire f;
    if (!f.OuvrirFichier(chemin)) return 0;
    int32_t t = 0;
    if (!f.LireInt32(t)) return 0;
    return t;
}
