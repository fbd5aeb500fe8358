#pragma once
// Building a mesher from a polygon for the tests.
#include "common/cArray.h"
#include "mesh/maillage.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace mailleur {

struct Pt {
    double x, y;
};

// A mesher holding the closed perimeter (the first point repeated at the end), the mesh
// size and the kind; empty node and element tables of the kind's columns.
inline std::unique_ptr<maillage> Mailleur(const std::vector<Pt>& poly, double taille, int64_t typePb = 31,
                                          bool indexe = true)
{
    auto m = std::make_unique<maillage>();
    m->Constructor();
    m->Perimetre->iArray(0, 2);
    for (const Pt& p : poly) {
        m->Perimetre->AddLigne(m->Perimetre->NbLignes + 1);
        m->Perimetre->Put(m->Perimetre->NbLignes, 1, p.x);
        m->Perimetre->Put(m->Perimetre->NbLignes, 2, p.y);
    }
    m->Perimetre->AddLigne(m->Perimetre->NbLignes + 1);
    m->Perimetre->Put(m->Perimetre->NbLignes, 1, poly.front().x);
    m->Perimetre->Put(m->Perimetre->NbLignes, 2, poly.front().y);
    m->Points->iArray(0, 2);
    m->Elements->iArray(0, typePb == 41 ? 4 : 3);
    m->TailleMaille = taille;
    m->Rectangles = typePb == 41;
    m->Indexe = indexe;
    return m;
}

// A message text with %1 and %2 filled in.
inline std::string Proches(std::string texte, const std::string& un, const std::string& deux = std::string())
{
    for (auto [cle, valeur] : {std::pair<const char*, const std::string*>{"%1", &un}, {"%2", &deux}}) {
        const size_t p = texte.find(cle);
        if (p != std::string::npos) texte.replace(p, 2, *valeur);
    }
    return texte;
}

// The area of the triangles, summed from their corners.
inline double AireElements(const maillage& m)
{
    double a = 0;
    for (int64_t e = 1; e <= m.Elements->NbLignes; ++e) {
        auto x = [&](int c) { return m.Points->Get(int64_t(m.Elements->Get(e, c)), 1); };
        auto y = [&](int c) { return m.Points->Get(int64_t(m.Elements->Get(e, c)), 2); };
        a += (x(2) - x(1)) * (y(3) - y(1)) - (x(3) - x(1)) * (y(2) - y(1));
    }
    return a / 2;
}

// Points table rows (x, y) of a list.
inline void Remplit(cArray& t, const std::vector<std::vector<double>>& rows)
{
    const int64_t c = rows.empty() ? t.NbColonnes : int64_t(rows.front().size());
    t.iArray(int64_t(rows.size()), c);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t k = 0; k < rows[r].size(); ++k) t.Put(int64_t(r + 1), int64_t(k + 1), rows[r][k]);
}

inline std::vector<Pt> Rectangle(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline std::vector<Pt> Polygone(int n, double r)
{
    std::vector<Pt> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

} // namespace mailleur
