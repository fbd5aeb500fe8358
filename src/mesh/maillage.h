#pragma once
// Mesher of a closed perimeter, owned by a model. For now it holds its tables and
// checks the perimeter; the generation of the mesh itself is not built yet.
#include <cstdint>
#include <memory>

class cArray;

class maillage {
public:
    // The closed perimeter, one point per row (x, y), the last row repeating the first.
    std::shared_ptr<cArray> Perimetre;
    // The mesh nodes (x, y) and elements (node numbers: rows of Points).
    std::shared_ptr<cArray> Points;
    std::shared_ptr<cArray> Elements;
    double TailleMaille = 0.0;
    int64_t TypePb = 0;
    std::shared_ptr<cArray> PointsPerimetre;
    // True once a run has gone past the perimeter steps and started on the elements:
    // only then do Points and Elements hold a mesh worth taking back.
    bool ElementsConstruits = false;

    // Creates the four tables, 1 row by 2 columns each, replacing any held before.
    void Constructor();
    // Meshes Perimetre into Points and Elements. 1 when it stopped early, otherwise
    // the ticks (1/60 s) since its start.
    int64_t doMaillage();
};
