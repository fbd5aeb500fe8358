// Plane frame results: the section and stresses the shared bodies read, and the
// displacement, stress and reaction tables.
#include "models/Poutre2D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>

void Poutre2D::Section(int64_t element, Coupe& c) const
{
    // Column 3 of the calculation's connectivity holds the user element's row as a floating-point
    // number, so it is cut to an integer before indexing cCONECu.
    const int64_t u = TronqueVersZero(Lit(*cCONEC, element, 3));
    // Flexion and Cisaillement read these by position, so the order here must match theirs.
    c.s = {Lit(*cCONECu, u, 4), Lit(*cCONECu, u, 5), Lit(*cCONECu, u, 6)};
}

// The moment at x, M - V·L·x from the end forces (N, V, M) at node 1, over I/v.
double Poutre2D::Flexion(const Coupe& c, double x) const
{
    // With V = 100, M = 1000, L = 20, v = 10 and I = 13333, x = 0 gives 1000·10/13333 = 0.75, x =
    // 0.5 gives 0 and x = 1 gives 0.75 again, the sign being dropped.
    return std::fabs(Quotient((c.f[2] - c.L * c.f[1] * x) * c.s[2], c.s[1]));
}

void Poutre2D::Flexions(const Coupe& c, const double* x, double* f, int n) const
{
    // The qualified name bypasses virtual dispatch: a subclass that overrides Flexion must
    // override this too, or the two will disagree.
    for (int i = 0; i < n; ++i) f[i] = Poutre2D::Flexion(c, x[i]);
}

double Poutre2D::Cisaillement(const Coupe& c, std::array<double, 21>& T) const
{
    // The mean shear over the whole area; being the only shear here, it is both stored and
    // returned.
    const double tau = std::fabs(Quotient(c.f[1], c.s[0]));
    T[1] = tau;
    return tau;
}

// ---------------------------------------------------------------------------------
// Result tables
// ---------------------------------------------------------------------------------

void Poutre2D::Deplacements()
{
    const std::string L = UniteLongueur;
    const std::string rad = Module1::Unites::Rotation();
    const int64_t w = Largeur(80);
    TableDeplacements({{Module1::Titre21(), 80, FormatR()},
                       {"dx [" + L + "]", w, FormatD()},
                       {"dy [" + L + "]", w, FormatD()},
                       {"dMz [" + rad + "]", w, FormatD()}});
}

void Poutre2D::Reactions()
{
    const std::string F = UniteForce;
    const int64_t w = Largeur(80);
    // The last column is a moment despite its Rz title, hence its unit and four extra integer
    // digits.
    TableReactions({{Module1::Titre20(), 80, FormatR()},
                    {Module1::Titre219(), 80, FormatI()},
                    {"Rx [" + F + "]", w, FormatD()},
                    {"Ry [" + F + "]", w, FormatD()},
                    {"Rz [" + Unites().Moment() + "]", w,
                     Module1::FormatColonne(Module1::NbDigitEntier + 4, Module1::NbDigitDeci)}});
}

void Poutre2D::Contraintes()
{
    cArray& r = *cResult;
    r.iArray(NELTu, 4);
    r.quoi = 12;
    const std::string u = " [" + Unites().Contrainte() + "]";
    Entete(r, 0, Module1::Titre35(), FormatR(), 80);
    Entete(r, 1, Module1::Titre36() + u, FormatD(), Largeur(125));
    Entete(r, 2, Module1::Titre37() + u, FormatD(), Largeur(130));
    Entete(r, 3, Module1::Titre39() + u, FormatD(), Largeur(155));
    Entete(r, 4, "von Mises" + u, FormatD(), Largeur(135));
    for (int64_t i = 1; i <= NELTu; ++i) {
        // TorCont is refilled for each user element, so its entries are copied out before the next
        // pass; entry 2, a second shear in the space frame, has no column here.
        ContElemU(i, TorCont);
        r.Put(i, 1, TorCont[0]);
        r.Put(i, 2, TorCont[1]);
        r.Put(i, 3, TorCont[3]);
        r.Put(i, 4, TorCont[7]);
    }
}
