// The mesh request: the perimeter and the tables go to the mesher, the mesh comes back.
#include "models/ModeleMaille.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "mesh/VerifMaillage.h"
#include "mesh/maillage.h"

void ModeleMaille::iElemFin0()
{
    ElemFin::iElemFin0();
    cMaillage = std::make_shared<maillage>();
    cMaillage->Constructor();
}

int64_t ModeleMaille::Maillage()
{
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
