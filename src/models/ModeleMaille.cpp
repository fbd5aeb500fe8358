// The mesh request: the perimeter and the tables go to the mesher, the mesh comes back.
#include "models/ModeleMaille.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "core/GenreModele.h"
#include "mesh/VerifMaillage.h"
#include "mesh/maillage.h"

#include <string>

void ModeleMaille::iElemFin0()
{
    ElemFin::iElemFin0();
    cMaillage = std::make_shared<maillage>();
    cMaillage->Constructor();
}

void ModeleMaille::PrendTailleMaille(double taille)
{
    if (std::isnan(tailleTables_)) tailleTables_ = TailleMaille;
    TailleMaille = taille;
}

namespace {

// The rows of a solid of revolution's perimeter with r below 0, as a text ("" when none).
std::string LignesSousLAxe(const cArray& perimetre)
{
    std::string lignes;
    int64_t nombre = 0;
    for (int64_t i = 1; i <= perimetre.NbLignes; ++i) {
        if (!(perimetre.Get(i, 1) < 0)) continue;
        // A long list says its first rows.
        if (++nombre > 20) {
            lignes += ", ...";
            break;
        }
        lignes += (lignes.empty() ? "" : ", ") + Module1::TexteEntier(i);
    }
    return lignes;
}

}  // namespace

int64_t ModeleMaille::Maillage()
{
    bool stocke = false;
    const int64_t r = MailleTables(stocke);
    // A mesh refused leaves the tables as they were, and the step of their mesh.
    if (!stocke && !std::isnan(tailleTables_)) TailleMaille = tailleTables_;
    return r;
}

int64_t ModeleMaille::MailleTables(bool& stocke)
{
    if (Genre().revolution && cCORP) {
        const std::string lignes = LignesSousLAxe(*cCORP);
        if (!lignes.empty()) {
            Module1::AfficheErreur(Module1::MaillageAxe() + lignes);
            return 1;
        }
    }
    maillage& m = *cMaillage;
    auto copie = [](const std::shared_ptr<cArray>& source) {
        auto t = std::make_shared<cArray>();
        if (source) t->Copie(*source);
        return t;
    };
    m.Perimetre = copie(cCORP);
    m.Points = copie(cCORGu);
    m.Elements = copie(cCONECu);
    m.TailleMaille = TailleMaille;
    m.Rectangles = Genre().rectangles;
    const int64_t r = m.doMaillage();

    // A run that stopped before building elements leaves the user's tables as they are.
    if (!m.ElementsConstruits) return r;
    // So does a mesh that fails the checks, after a message that says what is wrong.
    if (!VerifMaillage::Accepte(*m.Perimetre, *m.Points, *m.Elements, int(NNEL))) return 1;

    if (!cCORGu) cCORGu = std::make_shared<cArray>();
    if (!cCONECu) cCONECu = std::make_shared<cArray>();
    cCORGu->Copie(*m.Points);
    NNTu = cCORGu->NbLignes;
    cCONECu->Copie(*m.Elements);
    NELTu = cCONECu->NbLignes;
    // New nodes and elements: the document differs and the results are stale.
    bModif = true;
    bCalcul = false;
    stocke = true;
    tailleTables_ = TailleMaille;
    // Supports and loads name nodes by number, and the numbers now name other places.
    if (NREACu > 0 || NFEXTu > 0 || NFREPu > 0) Module1::AfficheErreur(Module1::MaillageNumerosGardes());
    return r;
}

long double ModeleMaille::UnitesPoidsEtendues()
{
    if (unitesPoids_ == 0 || forcePoids_ != UniteForce || longueurPoids_ != UniteLongueur) {
        const Module1::Unites u = Unites();
        const long double fl = Module1::FacteurLongueur(u);
        unitesPoids_ = static_cast<long double>(Module1::FacteurForce(u)) * (fl * fl * fl);
        forcePoids_ = UniteForce;
        longueurPoids_ = UniteLongueur;
    }
    return unitesPoids_;
}
