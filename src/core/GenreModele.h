#pragma once
// What a model kind is: its problem type, its class, its sizes, the layout of its
// tables that shared code reads, and how the windows show it. Each kind answers its
// row (ElemFin::Genre); the rows themselves and the lookups by problem type stand in
// the models' table (TableGenres). The shell, the document reader, the mesh request
// and the windows read the row rather than comparing TypePb.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ElemFin;

struct GenreModele {
    // The drawing that shows the kind: the plane one, the space one, or the space one
    // for a plate lying in z = 0 (nodes x, y; its deflection along z; supports and
    // loads w, θx, θy in columns 4, 2, 3; its rectangles walked 1, 2, 4, 3).
    enum class Dessin { Aucun, Plan, Espace, Plaque };
    enum class Detail { Aucun, Plan, Espace };
    // The characteristics window: per element (bars, beams) or of the whole model
    // (the plate dialog, the material dialog).
    enum class Caract { Aucun, Barre, Poutre, Plaque, Matiere };
    // Which symbols a support gets from its flags:
    //  Barres   all translations held: a pin; else a roller per held translation;
    //  Portique everything held: a clamp; else the bars' symbols and a rotation mark
    //           per held rotation;
    //  Massif   both translations held: a clamp; else a roller per held translation;
    //  Plaque   w, θx and θy held: a clamp; else a rotation mark per held rotation
    //           and a roller for w.
    enum class Appuis { Aucun, Barres, Portique, Massif, Plaque };

    // Where a frame kind keeps what the shared frame bodies read in its user element
    // table.
    struct Disposition {
        int64_t lienElem;   // element link column ("1er elem")
        int64_t section;    // cross-section area
        int64_t densite;    // specific gravity ("SpecG")
        // Characteristics the data check refuses at exactly 0; those the safety check
        // wants non-zero and finite (the modulus first, then what multiplies it in the
        // stiffness); and the further ones that must be finite.
        std::vector<int64_t> carac;
        std::vector<int64_t> raideur;
        std::vector<int64_t> finies;
        // Space frames: the shear modulus and the inertias whose sum is the torsion
        // constant, G·(sum)/l a stiffness term like the others (0 and empty: no torsion).
        int64_t moduleG = 0;
        std::vector<int64_t> torsion;
    };

    int64_t TypePb;
    // The File > New item that makes a model of this kind.
    const char* itemNew;
    // A new, not yet initialised model (iElemFin not called); null while the kind is
    // not built, which disables its New item and refuses its documents.
    std::shared_ptr<ElemFin> (*cree)();
    // The kind's title in the current language (the plate and material dialogs'
    // title).
    std::string (*titre)(const std::string& langue);
    int64_t NDIM, NNEL, NDLN;
    // Frames (beams with distributed loads, split for the calculation): the layout of
    // their element table; null for the other kinds.
    const Disposition* portique;
    // Meshed from a perimeter; into rectangles rather than triangles.
    bool maille, rectangles;
    Dessin dessin;
    Detail detail;
    Caract caract;
    Appuis appuis;
    // The plane drawing's axis names, and the axis of revolution (r = 0) it draws.
    const char* axes[2];
    bool revolution;
    // Columns of the computation tables cCORG, cCONEC, cFEXT and cREAC that a
    // calculated document must hold; 0 means those of the user table it is built
    // from (cCORGu, cCONECu, cFEXTu, cREACu), as for a kind that copies them.
    int64_t colonnesCalcul[4];
    // The column of cFEXT that the self weight loads: that of the vertical dof (+1).
    int64_t colonnePoids;
    // The dofs (1..NDLN, then 0) along which the same displacement of every node strains
    // no element, whatever its place or direction: the translations, but for a solid of
    // revolution the axial one only (a radial one stretches the hoops). The reactions
    // balance the loads along these; a uniform rotation of a frame or a plate strains
    // its members.
    int64_t ddlRigides[3];
    // What each dof of a node (1..NDLN) measures: 1, 2, 3 the displacement along x, y, z;
    // 4, 5, 6 the rotation about x, y, z (right-handed); negative where the dof counts
    // it the other way (the plate's θx is −∂w/∂y, its θy ∂w/∂x); 0 past NDLN. A rigid
    // rotation moves the nodes' translations also where they have no rotation dof (a
    // truss).
    int64_t sensDdl[6];
    // The axes (1..3, then 0) about which the whole structure turns without straining:
    // z in the plane, every axis in space, the two in its plane for a plate; none for a
    // solid of revolution, whose axis a rotation would move.
    int64_t rotationsRigides[3];

    bool Construit() const { return cree != nullptr; }
    // Whether a document or a request of problem type `typePb` is of this kind.
    bool De(int64_t typePb) const { return typePb == TypePb; }
};
