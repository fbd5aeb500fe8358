#pragma once
// Perimeters for the mesher's property test: convex polygons, stars, L, U and notched
// shapes, thin strips; each at a few mesh sizes, at small and large coordinates.
#include "MailleurTest.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace mailleur {

// A repeatable sequence in [0, 1): the same shapes on every machine.
class Hasard {
public:
    explicit Hasard(uint64_t graine) : e_(graine * 6364136223846793005ull + 1442695040888963407ull) {}
    double Suivant()
    {
        e_ = e_ * 6364136223846793005ull + 1442695040888963407ull;
        return double(e_ >> 11) / 9007199254740992.0;
    }

private:
    uint64_t e_;
};

inline std::vector<Pt> Deplace(std::vector<Pt> p, double k, double dx, double dy)
{
    for (Pt& q : p) q = {q.x * k + dx, q.y * k + dy};
    return p;
}

// A star of `branches` tips at radius 1 and hollows at radius `creux`.
inline std::vector<Pt> Etoile(int branches, double creux)
{
    std::vector<Pt> p;
    for (int i = 0; i < 2 * branches; ++i) {
        const double a = M_PI * i / branches, r = i % 2 ? creux : 1.0;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// A convex polygon of n corners at random angles on an ellipse of half axes 1 and b.
inline std::vector<Pt> ConvexeIrregulier(int n, double b, uint64_t graine)
{
    Hasard h(graine);
    std::vector<double> angles;
    double somme = 0;
    for (int i = 0; i < n; ++i) {
        angles.push_back(0.2 + h.Suivant());
        somme += angles.back();
    }
    std::vector<Pt> p;
    double a = 0;
    for (int i = 0; i < n; ++i) {
        p.push_back({std::cos(a), b * std::sin(a)});
        a += 2 * M_PI * angles[size_t(i)] / somme;
    }
    return p;
}

struct Perimetre {
    std::string nom;
    std::vector<Pt> poly;  // of size about 1 (its larger side)
};
// A case is shown by its name where a test names its parameter.
inline void PrintTo(const Perimetre& p, std::ostream* os) { *os << p.nom; }

inline std::vector<Perimetre> Perimetres()
{
    std::vector<Perimetre> f;
    for (int n : {3, 4, 5, 7, 12, 20, 50, 100, 200, 400}) f.push_back({std::to_string(n) + "-gon", Polygone(n, 0.5)});
    f.push_back({"irregular convex 6", ConvexeIrregulier(6, 0.7, 1)});
    f.push_back({"irregular convex 17", ConvexeIrregulier(17, 0.5, 2)});
    f.push_back({"irregular convex 60", ConvexeIrregulier(60, 0.9, 3)});
    f.push_back({"star 5", Etoile(5, 0.4)});
    f.push_back({"star 8", Etoile(8, 0.55)});
    f.push_back({"star 12", Etoile(12, 0.7)});
    f.push_back({"L", {{0, 0}, {1, 0}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}}});
    f.push_back({"thin L", {{0, 0}, {1, 0}, {1, 0.15}, {0.15, 0.15}, {0.15, 1}, {0, 1}}});
    f.push_back({"U", {{0, 0}, {1, 0}, {1, 1}, {0.7, 1}, {0.7, 0.3}, {0.3, 0.3}, {0.3, 1}, {0, 1}}});
    f.push_back({"narrow U", {{0, 0}, {1, 0}, {1, 1}, {0.55, 1}, {0.55, 0.2}, {0.45, 0.2}, {0.45, 1}, {0, 1}}});
    f.push_back({"notch", {{0, 0}, {0.4, 0}, {0.4, 0.6}, {0.6, 0.6}, {0.6, 0}, {1, 0}, {1, 1}, {0, 1}}});
    f.push_back({"slanted notch", {{0, 0}, {0.45, 0}, {0.5, 0.5}, {0.55, 0}, {1, 0}, {0.9, 0.8}, {0.1, 0.9}}});
    f.push_back({"comb", {{0, 0}, {1, 0}, {1, 0.6}, {0.8, 0.6}, {0.8, 0.2}, {0.6, 0.2}, {0.6, 0.6},
                          {0.4, 0.6}, {0.4, 0.2}, {0.2, 0.2}, {0.2, 0.6}, {0, 0.6}}});
    return f;
}

} // namespace mailleur
