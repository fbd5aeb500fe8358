#pragma once
// Two-dimensional tree of keyed points for the nearest-point query of the inside test:
// the answer is the point of smallest distance, and of smallest key among equally near
// ones, exactly what a scan in key order keeping the strictly nearer finds.
#include <cstddef>
#include <cstdint>
#include <vector>

class ArbrePerimetre {
public:
    struct Point {
        double x, y;
        int64_t cle;
    };

    explicit ArbrePerimetre(std::vector<Point> points);

    bool Vide() const { return pts_.empty(); }
    // The nearest point of (x, y); its distance in d. Undefined on an empty tree.
    const Point& PlusProche(double x, double y, double& d) const;

private:
    // Box of the subtree whose root is entry i.
    struct Boite {
        double x0, y0, x1, y1;
    };
    Boite Construit(size_t debut, size_t fin, int axe);
    void Cherche(size_t debut, size_t fin, int axe, double x, double y, const Point*& best, double& d) const;

    std::vector<Point> pts_;
    std::vector<Boite> boites_;
    // The last answer: consecutive queries are close, and starting from it prunes most.
    mutable size_t dernier_ = 0;
};
