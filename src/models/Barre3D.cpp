#include "models/Barre3D.h"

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

struct Geometrie3D {
    double L = 0.0;
    double p1 = 0.0, p2 = 0.0, p3 = 0.0, p4 = 0.0;
};

// Length and rotation parameters of space bar e. A bar without (finite) length gets
// all-zero parameters: no direction, no stiffness, no division by 0.
Geometrie3D GeometrieBarre3D(const ElemFin& m, int64_t e)
{
    Geometrie3D g;
    const int64_t p = TronqueVersZero(m.cCONEC->Get(e, 1));
    const int64_t q = TronqueVersZero(m.cCONEC->Get(e, 2));
    const double x1 = m.cCORG->Get(p, 1), y1 = m.cCORG->Get(p, 2), z1 = m.cCORG->Get(p, 3);
    const double x2 = m.cCORG->Get(q, 1), y2 = m.cCORG->Get(q, 2), z2 = m.cCORG->Get(q, 3);
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    const double w = std::sqrt(dx * dx + dz * dz);
    g.L = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(g.L > 0.0) || !std::isfinite(g.L)) return g;
    g.p1 = dy / g.L;
    g.p2 = w / g.L;
    // A bar along the vertical: local y and z have no meaning, leave them zero.
    if (!Module1::EgalApprox(w, 0.0)) {
        g.p3 = (z1 - z2) / w;
        g.p4 = dx / w;
    }
    return g;
}

}  // namespace

const GenreModele& Barre3D::Genre() const
{
    static const GenreModele& g = *TableGenres::De(13);
    return g;
}

void Barre3D::iElemFin()
{
    iElemFin0();
    TypePb = 13;
    TitrePb = Module1::TitrePb13();
    NDIM = 3;
    NNEL = 2;
    NDLN = 3;
    NNTu = 4;
    NELTu = 3;
    NFEXTu = 1;
    NFREPu = 0;
    NREACu = 3;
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
    const double noeuds[4][3] = {{0, 400, 200}, {0, 400, -200}, {400, 200, 0}, {0, 0, 0}};
    for (int64_t i = 1; i <= NNTu; ++i)
        for (int64_t d = 1; d <= NDIM; ++d) cCORGu->Put(i, d, noeuds[i - 1][d - 1]);
    cCORG = std::make_shared<cArray>();

    cCONECu = NouvelleTable(NELTu, NNEL + 3, true, 2);
    const double barres[3][2] = {{1, 3}, {2, 3}, {4, 3}};
    for (int64_t i = 1; i <= NELTu; ++i) {
        cCONECu->Put(i, 1, barres[i - 1][0]);
        cCONECu->Put(i, 2, barres[i - 1][1]);
        cCONECu->Put(i, 3, Young);
        cCONECu->Put(i, 4, section);
        cCONECu->Put(i, 5, Densite);
    }
    cCONEC = std::make_shared<cArray>();

    cFEXTu = NouvelleTable(NFEXTu, NDLN + 1, true, 3);
    cFEXTu->Put(1, 1, 3);
    cFEXTu->Put(1, 3, -1000);
    cFEXT = std::make_shared<cArray>();

    cFREPu = std::make_shared<cArray>();
    cFREPu->iArray(0, 3);

    cREACu = NouvelleTable(NREACu, NDLN + 1, true, 4);
    const double appuis[3] = {1, 2, 4};
    for (int64_t i = 1; i <= NREACu; ++i) {
        cREACu->Put(i, 1, appuis[i - 1]);
        for (int64_t c = 2; c <= NDLN + 1; ++c) cREACu->Put(i, c, 1);
    }
    cREAC = std::make_shared<cArray>();

    cResult = NouvelleTable(NNTu, NDLN, false, 0);

    Barres::MatricesDeTravail(*this);

    InitEntete();
}

void Barre3D::Deplacements() { Barres::Deplacements(*this); }
void Barre3D::Contraintes() { Barres::Contraintes(*this, 130); }
void Barre3D::Reactions() { Barres::Reactions(*this); }
bool Barre3D::DimMatCalcul() { return Barres::DimMatCalcul(*this); }
bool Barre3D::VerifCarac() { return Barres::VerifCarac(*this); }
bool Barre3D::VerifSurete() { return ElemFin::VerifSurete() && Barres::Surete(*this); }
bool Barre3D::VerifDDL() { return Barres::VerifDDL(*this, 3); }
bool Barre3D::GetFrom(FluxBinaire& flux) { return LectureDocument(flux); }
void Barre3D::InitEntete() { Barres::InitEntete(*this, 120); }
void Barre3D::ConstDonnees() { Barres::ConstDonnees(*this); }
double Barre3D::FindDeplacementU(int64_t noeud, int64_t ddl) { return FindDeplacement(noeud, ddl); }
void Barre3D::EffortElemU(int64_t element, std::array<double, 21>& valeurs)
{
    DpltElem(element, valeurs);
    EffortElem(element, valeurs);
}
double Barre3D::ContrainteMax() { return Barres::ContrainteMax(*this); }
void Barre3D::ContElem(int64_t element, std::array<double, 21>& valeurs) { Barres::ContElem(*this, element, valeurs, 12); }

void Barre3D::ConstKe(int64_t element, double L)
{
    cVKE->Zero();
    const double E = cCONEC->Get(element, 3);
    const double A = cCONEC->Get(element, 4);
    const double k = (L > 0.0 && std::isfinite(L)) ? (A * E) / L : 0.0;
    const int64_t m = NDLN + 1;
    cVKE->Put(1, 1, k);
    cVKE->Put(1, m, -k);
    cVKE->Put(m, 1, -k);
    cVKE->Put(m, m, k);
}

void Barre3D::ConstB(double p1, double p2, double p3, double p4, double, double)
{
    cB->Zero();
    cBT->Zero();
    const double R[3][3] = {
        {p4 * p2, p1, -p3 * p2},
        {-p1 * p4, p2, p1 * p3},
        {p3, 0.0, p4},
    };
    for (int64_t o = 0; o <= 3; o += 3)
        for (int64_t i = 1; i <= 3; ++i)
            for (int64_t j = 1; j <= 3; ++j) cB->Put(o + i, o + j, R[i - 1][j - 1]);
    cBT->Copie(*cB);
    cBT->Transpose();
}

void Barre3D::CalculKe(int64_t element)
{
    const int64_t n = NDLN * NNEL;
    matrice travail;
    travail.imatrice(n, n);
    const Geometrie3D g = GeometrieBarre3D(*this, element);
    ConstKe(element, g.L);
    ConstB(g.p1, g.p2, g.p3, g.p4, 0, 1);
    travail.Multiplication(*cVKE, *cB);
    cVKE->Multiplication(*cBT, travail);
}

void Barre3D::DpltElem(int64_t element, std::array<double, 21>& D)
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
    const Geometrie3D g = GeometrieBarre3D(*this, element);
    ConstB(g.p1, g.p2, g.p3, g.p4, 0, 1);
    travail.Multiplication(*cB, *cVEE);
    for (int64_t k = 0; k < 3; ++k) {
        D[static_cast<size_t>(k)] = travail.Get(k + 1, 1);
        D[static_cast<size_t>(3 + k)] = 0.0;
        D[static_cast<size_t>(6 + k)] = travail.Get(k + 4, 1);
        D[static_cast<size_t>(9 + k)] = 0.0;
    }
    D[12] = g.L;
}

void Barre3D::EffortElem(int64_t element, std::array<double, 21>& D)
{
    const int64_t n = NDLN * NNEL;
    matrice travail;
    travail.imatrice(n, 1);
    if (cVEE->NbLignes != n || cVEE->NbColonnes != 1) cVEE->imatrice(n, 1);
    for (int64_t k = 0; k < 3; ++k) {
        cVEE->Put(k + 1, 1, D[static_cast<size_t>(k)]);
        cVEE->Put(k + 4, 1, D[static_cast<size_t>(6 + k)]);
    }
    ConstKe(element, D[12]);
    travail.Multiplication(*cVKE, *cVEE);
    for (int64_t k = 0; k < 3; ++k) {
        D[static_cast<size_t>(k)] = travail.Get(k + 1, 1);
        D[static_cast<size_t>(3 + k)] = 0.0;
        D[static_cast<size_t>(6 + k)] = travail.Get(k + 4, 1);
        D[static_cast<size_t>(9 + k)] = 0.0;
    }
}
