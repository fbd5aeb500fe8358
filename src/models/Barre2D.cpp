#include "models/Barre2D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"
#include "core/matrice.h"
#include "models/Barres.h"
#include "models/TableGenres.h"

#include <cmath>
#include <memory>

namespace {

std::shared_ptr<cArray> NouvelleTable(int64_t lignes, int64_t colonnes, bool editable, int64_t quoi)
{
    auto t = std::make_shared<cArray>();
    t->iArray(lignes, colonnes);
    t->bEditable = editable;
    t->quoi = quoi;
    return t;
}

}  // namespace

const GenreModele& Barre2D::Genre() const
{
    static const GenreModele& g = *TableGenres::De(12);
    return g;
}

void Barre2D::iElemFin()
{
    iElemFin0();
    TypePb = 12;
    TitrePb = Module1::TitrePb12();
    NDIM = 2;
    NNEL = 2;
    NDLN = 2;
    NNTu = 3;
    NELTu = 3;
    NFEXTu = 1;
    NFREPu = 0;
    NREACu = 2;
    Young = 200000;
    section = 12;
    Densite = 7.8;
    fibreexty = 0;
    fibreextz = 0;
    trans = 0;
    poisson = 0.2;
    Pesanteur = 0;
    inertiex = 0;
    inertiey = 0;
    inertiez = 0;

    cCORP = NouvelleTable(0, NDIM, true, 6);

    cCORGu = NouvelleTable(NNTu, NDIM, true, 1);
    const double noeuds[3][2] = {{0, 0}, {400, 200}, {0, 400}};
    for (int64_t i = 1; i <= NNTu; ++i)
        for (int64_t d = 1; d <= NDIM; ++d) cCORGu->Put(i, d, noeuds[i - 1][d - 1]);
    cCORG = std::make_shared<cArray>();

    cCONECu = NouvelleTable(NELTu, NNEL + 3, true, 2);
    const double barres[3][2] = {{1, 2}, {2, 3}, {3, 1}};
    for (int64_t i = 1; i <= NELTu; ++i) {
        cCONECu->Put(i, 1, barres[i - 1][0]);
        cCONECu->Put(i, 2, barres[i - 1][1]);
        cCONECu->Put(i, 3, Young);
        cCONECu->Put(i, 4, section);
        cCONECu->Put(i, 5, Densite);
    }
    cCONEC = std::make_shared<cArray>();

    cFEXTu = NouvelleTable(NFEXTu, NDLN + 1, true, 3);
    cFEXTu->Put(1, 1, 2);
    cFEXTu->Put(1, 2, 0);
    cFEXTu->Put(1, 3, -1000);
    cFEXT = std::make_shared<cArray>();

    cFREPu = std::make_shared<cArray>();
    cFREPu->iArray(0, 3);

    cREACu = NouvelleTable(NREACu, NDLN + 1, true, 4);
    const double appuis[2][3] = {{1, 1, 0}, {3, 1, 1}};
    for (int64_t i = 1; i <= NREACu; ++i)
        for (int64_t c = 1; c <= NDLN + 1; ++c) cREACu->Put(i, c, appuis[i - 1][c - 1]);
    cREAC = std::make_shared<cArray>();

    cResult = NouvelleTable(NNTu, NDLN, false, 0);

    Barres::MatricesDeTravail(*this);

    InitEntete();
}

void Barre2D::Deplacements() { Barres::Deplacements(*this); }
void Barre2D::Contraintes() { Barres::Contraintes(*this, 120); }
void Barre2D::Reactions() { Barres::Reactions(*this); }
bool Barre2D::DimMatCalcul() { return Barres::DimMatCalcul(*this); }
bool Barre2D::VerifCarac() { return Barres::VerifCarac(*this); }
bool Barre2D::VerifSurete() { return ElemFin::VerifSurete() && Barres::Surete(*this); }
bool Barre2D::VerifDDL() { return Barres::VerifDDL(*this, 2); }
bool Barre2D::GetFrom(FluxBinaire& flux) { return LectureDocument(flux); }
void Barre2D::InitEntete() { Barres::InitEntete(*this, 110); }
void Barre2D::ConstDonnees() { Barres::ConstDonnees(*this); }
double Barre2D::FindDeplacementU(int64_t noeud, int64_t ddl) { return FindDeplacement(noeud, ddl); }
void Barre2D::EffortElemU(int64_t element, std::array<double, 21>& valeurs)
{
    DpltElem(element, valeurs);
    EffortElem(element, valeurs);
}
double Barre2D::ContrainteMax() { return Barres::ContrainteMax(*this); }
void Barre2D::ContElem(int64_t element, std::array<double, 21>& valeurs) { Barres::ContElem(*this, element, valeurs, 6); }

void Barre2D::ConstKe(int64_t element, double L)
{
    cVKE->Zero();
    const double E = cCONEC->Get(element, 3);
    const double A = cCONEC->Get(element, 4);
    // A bar without length has no stiffness (it is refused before any calculation).
    const double k = (L > 0.0 && std::isfinite(L)) ? (A * E) / L : 0.0;
    const int64_t m = NDLN + 1;
    cVKE->Put(1, 1, k);
    cVKE->Put(1, m, -k);
    cVKE->Put(m, 1, -k);
    cVKE->Put(m, m, k);
}

void Barre2D::ConstB(double s, double c)
{
    cB->Zero();
    cBT->Zero();
    for (int64_t o = 0; o <= 2; o += 2) {
        cB->Put(o + 1, o + 1, c);
        cB->Put(o + 1, o + 2, s);
        cB->Put(o + 2, o + 1, -s);
        cB->Put(o + 2, o + 2, c);
    }
    cBT->Copie(*cB);
    cBT->Transpose();
}

namespace {
// Sine and cosine of plane bar e, (0, 0) when it has no length.
void AngleBarre2D(const ElemFin& m, int64_t e, double& L, double& s, double& c)
{
    const int64_t p = TronqueVersZero(m.cCONEC->Get(e, 1));
    const int64_t q = TronqueVersZero(m.cCONEC->Get(e, 2));
    const double dx = m.cCORG->Get(q, 1) - m.cCORG->Get(p, 1);
    const double dy = m.cCORG->Get(q, 2) - m.cCORG->Get(p, 2);
    L = std::sqrt(dx * dx + dy * dy);
    if (L > 0.0 && std::isfinite(L)) {
        s = dy / L;
        c = dx / L;
    } else {
        s = 0.0;
        c = 0.0;
    }
}
}  // namespace

void Barre2D::CalculKe(int64_t element)
{
    const int64_t n = NDLN * NNEL;
    matrice travail;
    travail.imatrice(n, n);
    double L = 0.0, s = 0.0, c = 0.0;
    AngleBarre2D(*this, element, L, s, c);
    ConstKe(element, L);
    ConstB(s, c);
    travail.Multiplication(*cVKE, *cB);
    cVKE->Multiplication(*cBT, travail);
}

void Barre2D::DpltElem(int64_t element, std::array<double, 21>& D)
{
    const int64_t n = NDLN * NNEL;
    matrice travail;
    travail.imatrice(n, 1);
    if (cVEE->NbLignes != n || cVEE->NbColonnes != 1) cVEE->imatrice(n, 1);
    for (int64_t i = 1; i <= NNEL; ++i) {
        const int64_t noeud = TronqueVersZero(cCONEC->Get(element, i));
        for (int64_t j = 1; j <= NDLN; ++j) {
            const int64_t q = NumeroEquation(noeud, j);
            cVEE->Put((i - 1) * NDLN + j, 1, q > 0 ? cUNO->Get(q, 1) : 0.0);
        }
    }
    double L = 0.0, s = 0.0, c = 0.0;
    AngleBarre2D(*this, element, L, s, c);
    ConstB(s, c);
    travail.Multiplication(*cB, *cVEE);
    D[0] = travail.Get(1, 1);
    D[1] = travail.Get(2, 1);
    D[2] = 0.0;
    D[3] = travail.Get(3, 1);
    D[4] = travail.Get(4, 1);
    D[5] = 0.0;
    D[6] = L;
}

void Barre2D::EffortElem(int64_t element, std::array<double, 21>& D)
{
    const int64_t n = NDLN * NNEL;
    matrice travail;
    travail.imatrice(n, 1);
    if (cVEE->NbLignes != n || cVEE->NbColonnes != 1) cVEE->imatrice(n, 1);
    cVEE->Put(1, 1, D[0]);
    cVEE->Put(2, 1, D[1]);
    cVEE->Put(3, 1, D[3]);
    cVEE->Put(4, 1, D[4]);
    ConstKe(element, D[6]);
    travail.Multiplication(*cVKE, *cVEE);
    D[0] = travail.Get(1, 1);
    D[1] = travail.Get(2, 1);
    D[2] = 0.0;
    D[3] = travail.Get(3, 1);
    D[4] = travail.Get(4, 1);
    D[5] = 0.0;
}
