#include "ui/details/DetailElement.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Poutres.h"
#include "ui/details/CourbeDonnees.h"

#include <array>
#include <cmath>

namespace {

using Vecteur = std::array<double, 21>;

bool Espace(const ElemFin& m) { return m.NDIM == 3; }

bool Portique(const ElemFin& m) { return m.Genre().portique != nullptr; }

// The computation elements of user element n: one, or the ten of a split beam.
bool Elements(const ElemFin& m, int64_t n, int64_t& premier, int64_t& nombre)
{
    const GenreModele::Disposition* portique = m.Genre().portique;
    if (!portique) {
        premier = n;
        nombre = 1;
        return true;
    }
    return Poutres::ElementsDe(m, *portique, n, premier, nombre);
}

int64_t Lignes(const std::shared_ptr<cArray>& t) { return t ? t->NbLignes : 0; }

void Textes(CourbeDonnees& c, const Module1::Unites& unites, const std::string& nomY, const std::string& uniteY)
{
    c.nameX = "u=";
    c.uniteX = unites.longueur;
    c.nameY = nomY;
    c.uniteY = uniteY;
}

bool LongueurValable(double L) { return L > 0.0 && std::isfinite(L); }

}  // namespace

bool DetailElement::Lisible(const ElemFin& m, int64_t n)
{
    if (m.Genre().detail == GenreModele::Detail::Aucun) return false;
    if (!m.bCalcul || !m.cUNO || !m.cIVK || !m.cCORG || !m.cCONEC) return false;
    if (n < 1 || n > m.NELTu || n > Lignes(m.cCONECu)) return false;
    int64_t premier = 0, nombre = 0;
    if (!Elements(m, n, premier, nombre)) return false;
    return premier >= 1 && premier + nombre - 1 <= std::min(m.NELT, Lignes(m.cCONEC));
}

std::vector<double> DetailElement::ValeursExtremites(ElemFin& m, int64_t n, bool efforts)
{
    if (!Lisible(m, n)) return {};
    Vecteur v{};
    m.DpltElemU(n, v);
    if (efforts) m.EffortElemU(n, v);
    // Every value as the model gives it, in local axes: a displacement has the sign of
    // the movement, an end force (k·u) that of the force on the element's end, as the
    // sketch's arrows are drawn.
    const std::ptrdiff_t champs = Espace(m) ? 12 : 6;
    return std::vector<double>(v.begin(), v.begin() + champs);
}

void DetailElement::CalculDef(ElemFin& m, int64_t n, Axe axe, CourbeDonnees& c)
{
    const bool espace = Espace(m);
    Textes(c, m.Unites(), axe == Axe::W ? "dw=" : "dv=", m.UniteLongueur);
    c.Vide();
    int64_t premier = 0, nombre = 0;
    if (!Lisible(m, n) || !Elements(m, n, premier, nombre)) return;
    if (!espace && axe == Axe::W) return;

    // Entries of DpltElem's vector: deflection, slope (with its sign) and axial
    // displacement at each end, and the length.
    const size_t d1 = espace ? (axe == Axe::V ? 1 : 2) : 1, d2 = espace ? d1 + 6 : 4;
    const size_t s1 = espace ? (axe == Axe::V ? 5 : 4) : 2, s2 = espace ? s1 + 6 : 5;
    const double signe = espace && axe == Axe::W ? -1.0 : 1.0;  // dw/du = -θv
    const size_t a1 = 0, a2 = espace ? 6 : 3;
    const size_t iL = espace ? 12 : 6;
    const int N = CourbeDonnees::kStations - 1;

    Vecteur U{};
    if (nombre == 1) {
        m.DpltElem(premier, U);
        const double L = U[iL];
        if (!LongueurValable(L)) return;
        const double v1 = U[d1], v2 = U[d2];
        // Bars and space members are sampled over the deformed length, from 0; plane
        // beams at the undeformed positions.
        const double portee = (Portique(m) && !espace) ? L : L + U[a2] - U[a1];
        if (Portique(m)) {
            std::array<double, 4> coef{};
            Module1::CoefPolynome3(v1, signe * U[s1], v2, signe * U[s2], L, coef);
            c.DefY[0] = v1;
            for (int i = 1; i <= N; ++i) {
                const double x = double(i) * L / double(N);
                c.DefY[size_t(i)] = coef[0] * x * x * x + coef[1] * x * x + coef[2] * x + coef[3];
            }
        } else {
            for (int i = 0; i <= N; ++i) c.DefY[size_t(i)] = v1 + (v2 - v1) * double(i) / double(N);
        }
        for (int i = 0; i <= N; ++i) c.abscisseX[size_t(i)] = portee * double(i) / double(N);
        c.lg = L;
        return;
    }
    // A split beam: the nodes of its chain at their distances along the undeformed beam.
    double P = 0.0;
    for (int64_t i = 0; i < nombre && i < N; ++i) {
        m.DpltElem(premier + i, U);
        c.abscisseX[size_t(i)] = P;
        c.DefY[size_t(i)] = U[d1];
        P += U[iL];
    }
    c.abscisseX[size_t(N)] = P;
    c.DefY[size_t(N)] = U[d2];
    c.lg = P;
    if (!LongueurValable(P)) c.Vide();
}

void DetailElement::CalculCont(ElemFin& m, int64_t n, CourbeDonnees& c)
{
    Textes(c, m.Unites(), Module1::Titre86() + "=", m.Unites().Contrainte());
    c.Vide();
    int64_t premier = 0, nombre = 0;
    if (!Lisible(m, n) || !Elements(m, n, premier, nombre)) return;
    const int N = CourbeDonnees::kStations - 1;
    Vecteur D{};
    if (!Portique(m)) {
        // A bar carries one axial force: the curve is flat.
        m.ContElem(n, D);
        const double s = D[7], L = D[5];
        if (!LongueurValable(L)) return;
        for (int i = 0; i <= N; ++i) {
            c.abscisseX[size_t(i)] = double(i) * L / double(N);
            c.DefY[size_t(i)] = s;
        }
        c.lg = L;
        return;
    }
    if (nombre == 1) {
        double L = 0.0;
        for (int i = 0; i <= N; ++i) {
            D = Vecteur{};
            m.ContElemX(premier, D, double(i) / double(N));
            L = D[5];
            c.abscisseX[size_t(i)] = double(i) * L / double(N);
            c.DefY[size_t(i)] = D[7];
        }
        c.lg = L;
        if (!LongueurValable(L)) c.Vide();
        return;
    }
    // A split beam: the stress at the start of each sub-element, and at the end of the last.
    double s = 0.0;
    for (int64_t j = 0; j < nombre && j < N; ++j) {
        D = Vecteur{};
        m.ContElemX(premier + j, D, 0.0);
        c.abscisseX[size_t(j)] = s;
        c.DefY[size_t(j)] = D[7];
        s += D[5];
    }
    c.abscisseX[size_t(N)] = s;
    c.lg = s;
    D = Vecteur{};
    m.ContElemX(premier + nombre - 1, D, 1.0);
    c.DefY[size_t(N)] = D[7];
    if (!LongueurValable(s)) c.Vide();
}
