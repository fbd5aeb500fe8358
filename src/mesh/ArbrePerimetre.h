#pragma once
// Two-dimensional tree of keyed points for the nearest-point query of the inside test:
// the answer is the point of smallest distance, and of smallest key among equally near
// ones, exactly what a scan in key order keeping the strictly nearer finds.
// With a cell size, positions inside the points' box are answered from the cell's own
// candidates (worked out on first use): every point that can be nearest to a position of
// the cell, so a scan of them in key order gives the same answer.
#include <cstddef>
#include <cstdint>
#include <vector>

class ArbrePerimetre {
public:
    struct Point {
        double x, y;
        int64_t cle;
    };

    explicit ArbrePerimetre(std::vector<Point> points, double pas = 0);

    bool Vide() const { return pts_.empty(); }
    // The nearest point of (x, y); its distance in d. Undefined on an empty tree.
    const Point& PlusProche(double x, double y, double& d) const;

    // The cells: their count, the cell of (x, y) (-1 outside them), the square of a cell
    // and its candidates (positions in the tree; none when the list would be long).
    size_t NbCellules() const { return cellules_.size(); }
    int64_t Cellule(double x, double y) const;
    void Carre(int64_t k, double& x0, double& y0, double& x1, double& y1) const;
    const std::vector<uint32_t>& CandidatsCellule(int64_t k) const { return Candidats(k % nc_, k / nc_); }
    const Point& Entree(uint32_t i) const { return pts_[i]; }

private:
    // Box of the subtree whose root is entry i.
    struct Boite {
        double x0, y0, x1, y1;
    };
    Boite Construit(size_t debut, size_t fin, int axe);
    void Cherche(size_t debut, size_t fin, int axe, double x, double y, const Point*& best, double& d) const;
    const Point& ParArbre(double x, double y, double& d) const;
    // The entries within r of (x, y), roughly: a superset.
    void Autour(size_t debut, size_t fin, double x, double y, double r, std::vector<uint32_t>& out) const;
    const std::vector<uint32_t>& Candidats(int64_t c, int64_t l) const;

    std::vector<Point> pts_;
    std::vector<Boite> boites_;
    // The last answer: consecutive queries are close, and starting from it prunes most.
    mutable size_t dernier_ = 0;

    // The cells: none when nc_ is 0.
    double x0_ = 0, y0_ = 0, pas_ = 0;
    int64_t nc_ = 0, nl_ = 0;
    mutable std::vector<std::vector<uint32_t>> cellules_;
    mutable std::vector<char> pretes_;
};
