// Space frame: the example model, the user table headers, the computation model, the
// beam stiffness and the data checks.
#include "models/Poutre3D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"
#include "core/matrice.h"
#include "models/TableGenres.h"

#include <cmath>

namespace {

using Poutres::Entete;
using Poutres::Largeur;

std::string FormatR() { return Module1::FormatColonne(Module1::NbDigitEntier, 0); }
std::string FormatI() { return Module1::FormatColonne(Module1::NbDigitEntier + 4, 0); }
std::string FormatD() { return Module1::FormatColonne(Module1::NbDigitEntier, Module1::NbDigitDeci); }
std::string FormatID() { return Module1::FormatColonne(Module1::NbDigitEntier + 4, Module1::NbDigitDeci); }

}  // namespace

const GenreModele& Poutre3D::Genre() const
{
    static const GenreModele& g = *TableGenres::De(23);
    return g;
}

const Poutres::Disposition& Poutre3D::Disposition()
{
    static const Poutres::Disposition& d = *TableGenres::De(23)->portique;
    return d;
}

void Poutre3D::iElemFin()
{
    iElemFin0();
    TypePb = 23;
    TitrePb = Module1::TitrePb23();
    NDIM = 3;
    NNEL = 2;
    NDLN = 6;
    NNTu = 2;
    NELTu = 1;
    NFEXTu = 1;
    NFREPu = 0;
    NREACu = 1;
    Young = 1;
    section = 1;
    Densite = 7.8;
    fibreexty = 1;
    fibreextz = 0;
    trans = 0;
    poisson = 0.2;
    Pesanteur = 0;
    inertiex = 0;
    inertiey = 0;
    inertiez = 1;

    using Poutres::NouvelleTable;
    cCORP = NouvelleTable(0, NDIM, true, 6);

    cCORGu = NouvelleTable(NNTu, NDIM + 1, true, 1);
    cCORGu->Put(2, 1, 1000);
    cCORG = std::make_shared<cArray>();

    cCONECu = NouvelleTable(NELTu, NNEL + 11, true, 2);
    const double poutre[11] = {1, 2, 200000, 80000, 400, 13333, 13333, 14, 10, 10, Densite};
    for (int64_t c = 1; c <= 11; ++c) cCONECu->Put(1, c, poutre[c - 1]);
    cCONEC = std::make_shared<cArray>();

    cFEXTu = NouvelleTable(NFEXTu, NDLN + 1, true, 3);
    cFEXTu->Put(1, 1, 2);
    cFEXTu->Put(1, 3, -10);
    cFEXTu->Put(1, 4, -10);
    cFEXT = std::make_shared<cArray>();

    cFREPu = NouvelleTable(NFREPu, NDLN + 1, true, 5);

    cREACu = NouvelleTable(NREACu, NDLN + 1, true, 4);
    for (int64_t c = 1; c <= 7; ++c) cREACu->Put(1, c, 1);
    cREAC = std::make_shared<cArray>();

    cResult = NouvelleTable(NNTu, NDLN, false, 0);

    Poutres::MatricesDeTravail(*this);

    InitEntete();
}

void Poutre3D::InitEntete()
{
    const std::string L = UniteLongueur;
    const std::string F = UniteForce;
    const std::string R = FormatR(), I = FormatI(), Dc = FormatD(), ID = FormatID();

    TitrePb = Module1::TitrePb23();

    cArray& n = *cCORGu;
    Entete(n, 0, Module1::Titre17(), R, 80);
    Entete(n, 1, "x [" + L + "]", Dc, Largeur(80));
    Entete(n, 2, "y [" + L + "]", Dc, Largeur(80));
    Entete(n, 3, "z [" + L + "]", Dc, Largeur(80));
    // Stored as it always was: N, U+00AC, U+221E, a space and "noeud cCORG".
    Entete(n, 4, "N\xC2\xAC\xE2\x88\x9E noeud cCORG", R, 0);

    cArray& e = *cCONECu;
    Entete(e, 0, Module1::Titre18(), R, 80);
    Entete(e, 1, Module1::Titre22(), I, 80);
    Entete(e, 2, Module1::Titre23(), I, 80);
    Entete(e, 3, "Young [" + F + "/" + L + "2]", I, Largeur(120));
    Entete(e, 4, Module1::Titre67() + " [" + F + "/" + L + "2]", I, Largeur(140));
    Entete(e, 5, Module1::Titre66() + " [" + L + "2]", Dc, Largeur(100));
    Entete(e, 6, Module1::Titre70() + " [" + L + "4]", ID, Largeur(120));
    Entete(e, 7, Module1::Titre71() + " [" + L + "4]", ID, Largeur(120));
    Entete(e, 8, Module1::Titre72() + " [" + L + "]", Dc, Largeur(110));
    Entete(e, 9, Module1::Titre73() + " [" + L + "]", Dc, Largeur(110));
    Entete(e, 10, Module1::Titre74() + " [" + L + "]", Dc, Largeur(110));
    Entete(e, 11, Module1::Titre14(), Dc, Largeur(80));
    Entete(e, 12, "1er elem", I, 0);

    cArray& p = *cFEXTu;
    Entete(p, 0, Module1::Titre19(), R, 80);
    Entete(p, 1, Module1::Titre219(), I, 80);
    Entete(p, 2, "Fx [" + F + "]", Dc, Largeur(80));
    Entete(p, 3, "Fy [" + F + "]", Dc, Largeur(80));
    Entete(p, 4, "Fz [" + F + "]", Dc, Largeur(80));
    Entete(p, 5, "Mx", ID, Largeur(80));
    Entete(p, 6, "My", ID, Largeur(80));
    Entete(p, 7, "Mz", ID, Largeur(80));

    cArray& q = *cFREPu;
    Entete(q, 0, Module1::Titre78(), R, 80);
    Entete(q, 1, Module1::Titre18(), I, 80);
    Entete(q, 2, "Fx [" + F + "/" + L + "]", Dc, Largeur(80));
    Entete(q, 3, "Fy [" + F + "/" + L + "]", Dc, Largeur(80));
    Entete(q, 4, "Fz [" + F + "/" + L + "]", Dc, Largeur(80));
    q.bEditable = true;
    q.quoi = 5;

    cArray& s = *cREACu;
    Entete(s, 0, Module1::Titre20(), R, 80);
    Entete(s, 1, Module1::Titre219(), I, 80);
    const char* drapeaux[6] = {"Rx", "Ry", "Rz", "RMx", "RMy", "RMz"};
    for (int64_t c = 0; c < 6; ++c) Entete(s, c + 2, drapeaux[c], R, Largeur(40));
}

bool Poutre3D::GetFrom(FluxBinaire& flux) { return LectureDocument(flux); }

// ---------------------------------------------------------------------------------
// Computation model
// ---------------------------------------------------------------------------------

void Poutre3D::ConstDonnees() { Poutres::ConstDonnees(*this, Disposition(), index_); }
bool Poutre3D::DimMatCalcul() { return Poutres::DimMatCalcul(*this, Disposition()); }
void Poutre3D::ConstElem(int64_t element) { Poutres::ConstElem(*this, Disposition(), element); }
void Poutre3D::ConstElemDecomp(int64_t element, double qx, double qy, double qz, bool poids)
{
    Poutres::ConstElemDecomp(*this, Disposition(), index_, element, {qx, qy, qz}, poids);
}
void Poutre3D::ConstFext() { Poutres::ConstFext(*this, index_); }
void Poutre3D::ConstReac() { Poutres::ConstReac(*this, index_); }
void Poutre3D::AddFext(int64_t noeud, double Fx, double Fy, double Fz, double Mx, double My, double Mz)
{
    Poutres::AddFext(*this, index_, noeud, {Fx, Fy, Fz, Mx, My, Mz});
}
void Poutre3D::AddReac(int64_t noeud, double fx, double fy, double fz, double fmx, double fmy, double fmz)
{
    Poutres::AddReac(*this, index_, noeud, {fx, fy, fz, fmx, fmy, fmz});
}
double Poutre3D::FindDeplacementU(int64_t noeud, int64_t ddl) { return Poutres::FindDeplacementU(*this, noeud, ddl); }

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------

bool Poutre3D::VerifDDL() { return Poutres::VerifDDL(*this); }
bool Poutre3D::VerifCarac() { return Poutres::VerifCarac(*this, Disposition()); }
bool Poutre3D::ReferencesLues(const cArray& corgu, const cArray& conecu, const cArray& conec, int64_t nnt,
                              int64_t nelt) const
{
    return Poutres::ReferencesLues(*this, Disposition(), corgu, conecu, conec, nnt, nelt);
}
bool Poutre3D::VerifSurete()
{
    if (!ElemFin::VerifSurete()) return false;
    return Poutres::Surete(*this, Disposition());
}

// ---------------------------------------------------------------------------------
// Beam stiffness
// ---------------------------------------------------------------------------------

Poutre3D::Direction Poutre3D::Directions(double dx, double dy, double dz)
{
    Direction d{};
    d.L = std::sqrt(std::pow(dx, 2) + std::pow(dy, 2) + std::pow(dz, 2));
    const double Lh = std::sqrt(std::pow(dx, 2) + std::pow(dz, 2));
    const bool nul = Module1::EgalApprox(d.L, 0.0);
    d.sb = nul ? 0.0 : dy / d.L;
    d.cb = nul ? 1.0 : Lh / d.L;
    // A vertical member: w along +z.
    const bool vertical = Module1::EgalApprox(Lh, 0.0);
    d.sa = vertical ? 0.0 : dz / Lh;
    d.ca = vertical ? 1.0 : dx / Lh;
    return d;
}

void Poutre3D::ConstB(double sb, double cb, double sa, double ca, double, double)
{
    cB->Zero();
    cBT->Zero();
    // R = Rz·Ry written out: every product term that Rz·Ry adds is a zero except one.
    const double R[3][3] = {
        {cb * ca, sb, cb * sa},
        {-sb * ca, cb, -sb * sa},
        {-sa, 0.0, ca},
    };
    for (int64_t o = 0; o < 12; o += 3)
        for (int64_t i = 0; i < 3; ++i)
            for (int64_t j = 0; j < 3; ++j)
                if (R[i][j] != 0.0) cB->Put(o + i + 1, o + j + 1, R[i][j]);
    cBT->Copie(*cB);
    cBT->Transpose();
}

void Poutre3D::ConstKe(int64_t element, double L)
{
    cVKE->Zero();
    // A beam without length has no stiffness (refused before any calculation).
    if (!(L > 0.0) || !std::isfinite(L)) return;
    const int64_t u = TronqueVersZero(cCONEC->Get(element, 3));
    const double E = cCONECu->Get(u, 3);
    const double G = cCONECu->Get(u, 4);
    const double A = cCONECu->Get(u, 5);
    const double Iv = cCONECu->Get(u, 6);
    const double Iw = cCONECu->Get(u, 7);
    const double a = E * A / L;
    const double t = G * (Iv + Iw) / L;
    // Bending in u-v (translation v, rotation about w) with Iw, in u-w with Iv.
    const double w12 = 12 * E * Iw / std::pow(L, 3), w6 = 6 * E * Iw / std::pow(L, 2), w2 = 2 * E * Iw / L;
    const double v12 = 12 * E * Iv / std::pow(L, 3), v6 = 6 * E * Iv / std::pow(L, 2), v2 = 2 * E * Iv / L;
    const double w4 = 2 * w2, v4 = 2 * v2;
    struct Terme {
        int i, j;
        double v;
    };
    const Terme K[] = {
        {1, 1, a},     {1, 7, -a},    {2, 2, w12},   {2, 6, w6},   {2, 8, -w12}, {2, 12, w6},  {3, 3, v12},
        {3, 5, -v6},   {3, 9, -v12},  {3, 11, -v6},  {4, 4, t},    {4, 10, -t},  {5, 3, -v6},  {5, 5, v4},
        {5, 9, v6},    {5, 11, v2},   {6, 2, w6},    {6, 6, w4},   {6, 8, -w6},  {6, 12, w2},  {7, 1, -a},
        {7, 7, a},     {8, 2, -w12},  {8, 6, -w6},   {8, 8, w12},  {8, 12, -w6}, {9, 3, -v12}, {9, 5, v6},
        {9, 9, v12},   {9, 11, v6},   {10, 4, -t},   {10, 10, t},  {11, 3, -v6}, {11, 5, v2},  {11, 9, v6},
        {11, 11, v4},  {12, 2, w6},   {12, 6, w2},   {12, 8, -w6}, {12, 12, w4},
    };
    for (const Terme& k : K) cVKE->Put(k.i, k.j, k.v);
}

void Poutre3D::CalculKe(int64_t element)
{
    matrice T;
    T.imatrice(12, 12);
    const int64_t p = TronqueVersZero(cCONEC->Get(element, 1));
    const int64_t q = TronqueVersZero(cCONEC->Get(element, 2));
    const Direction d = Directions(cCORG->Get(q, 1) - cCORG->Get(p, 1), cCORG->Get(q, 2) - cCORG->Get(p, 2),
                                   cCORG->Get(q, 3) - cCORG->Get(p, 3));
    ConstKe(element, d.L);
    ConstB(d.sb, d.cb, d.sa, d.ca, 0.0, 1.0);
    T.Multiplication(*cVKE, *cB);
    cVKE->Multiplication(*cBT, T);
}
