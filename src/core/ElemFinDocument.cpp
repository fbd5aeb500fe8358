// The model document: writing, reading with the upgrade of older versions, and the
// save and open commands' file handling.
#include "core/ElemFin.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/FluxBinaire.h"
#include "core/UnitesModele.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>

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

// Reads, upgrades and checks a document for model `m` (made by its kind's iElemFin):
// the document must be of m's kind, with the kind's sizes, and its tables must have
// the columns of m's tables, so that nothing the kind indexes by its sizes runs out
// of range. m's distributed-load table lends its kind and flags to the empty one
// made for documents that have none. May throw std::bad_alloc.
bool Lit(FluxBinaire& f, Document& d, const ElemFin& m)
{
    if (!f.LireInt32(d.TypePb)) return false;
    const GenreModele& genre = m.Genre();
    if (!genre.Construit() || d.TypePb != genre.TypePb) return false;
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
    if (v < 330 && d.TypePb == 41) {
        if (d.CORGu->NbColonnes < 3) return false;
        d.CORGu->SupColonne(3);
    }
    if (!(d.CONECu = LitTableau(f))) return false;
    if (v < 150) {
        d.CONECu->AddColonne(d.CONECu->NbColonnes + 1);
        if (d.TypePb == 22 || d.TypePb == 23) {
            d.CORGu->AddColonne(d.CORGu->NbColonnes + 1);
            d.CONECu->AddColonne(d.CONECu->NbColonnes + 1);
        }
    }
    if (v < 250 && d.TypePb == 23) {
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
                !(d.VKE = LitMatrice(f)) || !PasseSysteme(f, lignesKG, colonnesKG) || !(d.VKR = LitMatrice(f)) ||
                !(d.D = LitMatrice(f)))
                return false;
            d.VKG = std::make_shared<matrice>();
            if (!f.LireInt64(d.TempsCalcul)) return false;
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
        cVKR->PutTo(f);
        cD->PutTo(f);
        f.EcrireInt64(TempsCalcul);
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
    const UnitesModele unites(this);
    InitEntete();
    return true;
}

namespace {

// Makes a new, empty file beside `chemin` whose name no other file has, and gives its
// name (empty when none could be made): "<target>.<6 letters>.kvtmp", created only if
// absent, so that no file of the user's is ever taken for it.
std::string CreeTemporaire(const std::string& chemin)
{
    static std::mt19937_64 alea{std::random_device{}()};
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int essai = 0; essai < 64; ++essai) {
        std::string nom = chemin + '.';
        for (int k = 0; k < 6; ++k) nom += lettres[alea() % (sizeof lettres - 1)];
        nom += ".kvtmp";
        // "x": fails when the name exists, as the file is created (never replaced).
        if (std::FILE* p = std::fopen(nom.c_str(), "wbx")) {
            if (std::fclose(p) == 0) return nom;
            std::remove(nom.c_str());
            return std::string();
        }
        std::error_code ec;
        // Any other reason (no such folder, no right to write) will not change.
        if (!std::filesystem::exists(std::filesystem::u8path(nom), ec)) return std::string();
    }
    return std::string();
}

}  // namespace

bool ElemFin::Enregistre(const std::string& chemin)
{
    namespace fs = std::filesystem;
    const std::string temp = CreeTemporaire(chemin);
    bool ok = false;
    if (!temp.empty()) {
        FluxBinaire f;
        if (f.CreerFichier(temp)) {
            const bool ecrit = PutTo(f);
            ok = f.Fermer() && ecrit;
        }
    }
    std::error_code ec;
    if (ok) {
        fs::rename(fs::u8path(temp), fs::u8path(chemin), ec);
        ok = !ec;
    }
    if (!ok) {
        if (!temp.empty()) fs::remove(fs::u8path(temp), ec);
        Module1::AfficheErreur(Module1::erreur02());
        return false;
    }
    bModif = false;
    return true;
}

bool ElemFin::Ouvre(const std::string& chemin)
{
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
