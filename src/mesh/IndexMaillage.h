#pragma once
// The indexes that one stage of the mesher keeps over its tables; each is null while
// the stage does not use it, and the searches then scan the tables.
#include "mesh/ArbrePerimetre.h"
#include "mesh/GrilleElements.h"
#include "mesh/GrillePoints.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// A corner of the perimeter as the inside test reads it: the points before (a) and after
// (b) the corner's point (c), and the quadrant of its angle.
struct CoinPerimetre {
    double xa, ya, xb, yb, xc, yc;
    int quadrant;  // -1: the angle lies in none
    bool pret;
};

struct IndexMaillage {
    // Every row of Points by position.
    std::unique_ptr<GrillePoints> points;

    // The unmarked rows of PointsPerimetre by position (key: the first unmarked row of
    // the point), and for each point number its first and second rows among 1 to N - 1.
    std::unique_ptr<ArbrePerimetre> perimetre;
    bool perimetreSale = false;
    std::vector<int64_t> premiere, seconde;
    int64_t dernierPointPerimetre = 0;
    // The corner of each row as the inside test reads it, worked out once per row.
    using Coin = CoinPerimetre;
    std::vector<Coin> coinsPerimetre;
    // For each cell of the tree: 1 or -1 when the inside test gives that answer over the
    // whole cell, 2 when it varies, 0 until worked out.
    std::vector<signed char> verdicts;

    // Element rows by box, and the first row of each set of corners (sorted).
    std::unique_ptr<GrilleElements> elements;
    double marge = 0.0;
    // Triangles: the box of each row (x0, y0, x1, y1), widened by the margin, and the
    // largest side of a box so far.
    std::vector<std::array<double, 4>> boites;
    double plusGrandElement = 0.0;
    struct HacheCoins {
        size_t operator()(const std::array<int64_t, 4>& k) const
        {
            uint64_t h = 1469598103934665603ull;
            for (int64_t v : k) h = (h ^ uint64_t(v)) * 1099511628211ull;
            return size_t(h ^ (h >> 29));
        }
    };
    std::unordered_map<std::array<int64_t, 4>, int64_t, HacheCoins> coins;
    // The row that held the last position found in a triangle, with its corners: the
    // next position of a sweep is most often in it too.
    int64_t dernierContenant = 0;
    std::array<double, 6> dernierTriangle{};
    // Working list of the nearest-points searches, kept to spare an allocation a search.
    struct Trouve {
        double d;
        int64_t i;
        double x, y;
    };
    std::vector<Trouve> vus;
    // The n points of the grid nearest (x, y) closer than `rayon`, at the front of `vus`
    // by distance then number; returns how many. Rings of growing radius are searched
    // until n points lie within one (or the radius is reached): the points beyond it
    // cannot be among the n nearest.
    size_t PlusProches(double x, double y, double rayon, size_t n);

    // The sides of the perimeter (row r: from row r to row r + 1 of PointsPerimetre) by
    // box, for the guard that keeps triangles inside.
    std::unique_ptr<GrilleElements> cotes;

    // Plate: the rows that use each point, so moved corners re-file their rectangles.
    std::unordered_map<int64_t, std::vector<int64_t>> rectanglesDuPoint;
    // Plate: files (or takes out) the rectangle (xa, ya)-(xb, yb) in the cells that meet
    // its open inside. Where the mesh size divides the sides, the sides lie on cell lines:
    // filed by the closed box, each rectangle sat in four cells instead of one.
    void ClasseRectangle(int64_t r, double xa, double ya, double xb, double yb, bool ajoute);
};
