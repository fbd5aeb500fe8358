// The corners of the typed perimeter: which sides meet where, the refusal of a walk that
// turns back on itself or makes a corner too sharp to mesh, and of a clockwise walk.
#include "mesh/maillage.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"

#include <cmath>
#include <string>

void maillage::AnalyseCotes()
{
    const cArray& p = *Perimetre;
    const int64_t n = p.NbLignes;
    const size_t t = size_t(std::max<int64_t>(n, 0)) + 1;
    coteSuivant_.assign(t, 0);
    coteArrivee_.assign(t, 0);
    coteDepart_.assign(t, 0);
    angleCoin_.assign(t, 180);
    if (n < 2) return;
    auto x = [&](int64_t k) { return p.Get(k, 1); };
    auto y = [&](int64_t k) { return p.Get(k, 2); };
    auto long_ = [&](int64_t i) { return x(i) != x(i - 1) || y(i) != y(i - 1); };
    // Side i is followed by i + 1, the last side (ending at line n, the first point again)
    // by side 2; sides of no length are passed over.
    auto suivant = [&](int64_t i) { return i >= n ? 2 : i + 1; };
    std::vector<char> a(t, 0);
    int64_t premier = 0, dernier = 0;
    for (int64_t i = 2; i <= n; ++i)
        if ((a[size_t(i)] = long_(i))) {
            if (premier == 0) premier = i;
            dernier = i;
        }
    if (premier == 0) return;
    for (int64_t i = 2; i <= n; ++i) {
        if (!a[size_t(i)]) continue;
        int64_t j = suivant(i);
        while (!a[size_t(j)]) j = suivant(j);
        coteSuivant_[size_t(i)] = j;
        // From the corner back along side i, and on along side j.
        const double ux = x(i - 1) - x(i), uy = y(i - 1) - y(i), vx = x(j) - x(j - 1), vy = y(j) - y(j - 1);
        angleCoin_[size_t(i)] = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / M_PI;
    }
    // Line k ends the last side of some length up to k and starts the first after it.
    int64_t arrivee = dernier;
    for (int64_t k = 1; k <= n; ++k) {
        if (k >= 2 && a[size_t(k)]) arrivee = k;
        coteArrivee_[size_t(k)] = arrivee;
        coteDepart_[size_t(k)] = coteSuivant_[size_t(arrivee)];
    }
}

bool maillage::DeuxCotesDUnCoin(int64_t o1, int64_t o2) const
{
    auto cotes = [&](int64_t o, int64_t (&c)[2]) {
        c[0] = c[1] = 0;
        if (o < 0 && size_t(-o) < coteSuivant_.size()) c[0] = -o;
        else if (o > 0 && size_t(o) < coteArrivee_.size()) c[0] = coteArrivee_[size_t(o)], c[1] = coteDepart_[size_t(o)];
    };
    int64_t c1[2], c2[2];
    cotes(o1, c1);
    cotes(o2, c2);
    for (int64_t a : c1)
        for (int64_t b : c2)
            if (a != 0 && a == b) return false;
    auto coinAigu = [&](int64_t i, int64_t j) {
        return coteSuivant_[size_t(i)] == j && angleCoin_[size_t(i)] < AngleCoinAigu;
    };
    for (int64_t a : c1)
        for (int64_t b : c2)
            if (a != 0 && b != 0 && (coinAigu(a, b) || coinAigu(b, a))) return true;
    return false;
}

namespace {

// The angle in degrees, to one decimal, as a text.
std::string TexteAngle(double degres) { return Module1::TexteReelAffiche(std::round(degres * 10) / 10); }

}  // namespace

int64_t maillage::VerifCoinsPerimetre()
{
    AnalyseCotes();
    const cArray& p = *Perimetre;
    const int64_t n = p.NbLignes;
    auto x = [&](int64_t k) { return p.Get(k, 1); };
    auto y = [&](int64_t k) { return p.Get(k, 2); };
    auto ligne = [](int64_t k) { return Module1::TexteEntier(k); };
    // The corner at the end of each side of some length, between its start and the end
    // of the next side: its ends are the lines before and after the corner.
    int64_t aigu = 0;
    double angleAigu = 0;
    for (int64_t i = 2; i <= n; ++i) {
        const int64_t j = coteSuivant_[size_t(i)];
        if (j == 0) continue;
        const int64_t k = i == n ? 1 : i;
        const double ux = x(i - 1) - x(i), uy = y(i - 1) - y(i), vx = x(j) - x(j - 1), vy = y(j) - y(j - 1);
        // Turning back: the next side runs along this one, towards its start. A side too
        // short for the 12 decimals to see it turn is a notch's end, left to the rule on
        // points too close, which tells its width.
        if (SurLaLigne(x(j), y(j), x(i - 1), y(i - 1), x(i), y(i)) && ux * vx + uy * vy > 0) {
            Module1::AfficheErreur(Module1::MaillageFente() + ligne(i - 1) + "-" + ligne(i) + ", " + ligne(j - 1) +
                                   "-" + ligne(j));
            return 1;
        }
        const double angle = angleCoin_[size_t(i)];
        // A corner typed at 10 degrees may compute a hair under it.
        if (aigu == 0 && angle < AngleMinimal - 1e-6) aigu = k, angleAigu = angle;
    }
    if (aigu != 0) {
        std::string texte = Module1::MaillageCoinAigu();
        texte.replace(texte.find("%1"), 2, ligne(aigu));
        texte.replace(texte.find("%2"), 2, TexteAngle(angleAigu));
        Module1::AfficheErreur(texte);
        return 1;
    }
    // A clockwise walk leaves its inside on its right: whatever its shape, no element can
    // follow it.
    if (AirePerimetre() < 0) {
        Module1::AfficheErreur(Module1::erreur53());
        return 1;
    }
    return 0;
}
