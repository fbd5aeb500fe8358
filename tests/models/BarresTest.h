#pragma once
// Small helpers of the model tests: settings fixture and table builders; and the truss
// fixture on a new example model of either truss kind, with what the tests run on
// both kinds need to know of each (its traits: Treillis2D, Treillis3D).
#include "IhmRecorder.h"
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

// Puts the program-wide units and digit counts to N, mm, 8, 3 for each test and
// restores what was there.
class ReglagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        force_ = Module1::UniteForce;
        longueur_ = Module1::UniteLongueur;
        ent_ = Module1::NbDigitEntier;
        dec_ = Module1::NbDigitDeci;
        Module1::UniteForce = "N";
        Module1::UniteLongueur = "mm";
        Module1::NbDigitEntier = 8;
        Module1::NbDigitDeci = 3;
    }
    void TearDown() override
    {
        Module1::UniteForce = force_;
        Module1::UniteLongueur = longueur_;
        Module1::NbDigitEntier = ent_;
        Module1::NbDigitDeci = dec_;
    }

private:
    std::string force_, longueur_;
    int64_t ent_ = 0, dec_ = 0;
};

// Fills a table with rows of values (the column count is the table's own).
inline void Remplit(cArray& t, std::initializer_list<std::vector<double>> lignes)
{
    t.iArray(static_cast<int64_t>(lignes.size()), t.NbColonnes);
    int64_t i = 1;
    for (const auto& l : lignes) {
        for (size_t c = 0; c < l.size(); ++c) t.Put(i, static_cast<int64_t>(c) + 1, l[c]);
        ++i;
    }
}

// A column matrix from values.
inline void Colonne(matrice& m, std::initializer_list<double> v)
{
    m.imatrice(static_cast<int64_t>(v.size()), 1);
    int64_t i = 1;
    for (double x : v) m.Put(i++, 1, x);
}

inline std::vector<std::string> Titres(const cArray& t) { return t.TitreCol; }
inline std::vector<int64_t> Largeurs(const cArray& t) { return t.largCol; }

// The shape a table should have: rows, columns, kind, editable.
struct FormeTable {
    const char* nom;
    const cArray* t;
    int64_t lignes, colonnes, quoi;
    bool editable;
};
inline void VerifieFormes(std::initializer_list<FormeTable> tables)
{
    for (const auto& t : tables) {
        SCOPED_TRACE(t.nom);
        EXPECT_EQ(t.t->NbLignes, t.lignes);
        EXPECT_EQ(t.t->NbColonnes, t.colonnes);
        EXPECT_EQ(t.t->quoi, t.quoi);
        EXPECT_EQ(t.t->bEditable, t.editable);
    }
}

// The three result tables of a calculated model, as its commands build them.
struct TablesResultats {
    cArray deplacements, contraintes, reactions;
};
inline TablesResultats Resultats(ElemFin& m)
{
    TablesResultats r;
    m.Deplacements();
    r.deplacements = *m.cResult;
    m.Contraintes();
    r.contraintes = *m.cResult;
    m.Reactions();
    r.reactions = *m.cResult;
    return r;
}

// Two tables alike: sizes, titles and every cell.
inline void MemesTables(const cArray& a, const cArray& b)
{
    ASSERT_EQ(a.NbLignes, b.NbLignes);
    ASSERT_EQ(a.NbColonnes, b.NbColonnes);
    EXPECT_EQ(a.TitreCol, b.TitreCol);
    for (int64_t i = 1; i <= a.NbLignes; ++i)
        for (int64_t c = 1; c <= a.NbColonnes; ++c) EXPECT_EQ(a.Get(i, c), b.Get(i, c)) << i << "," << c;
}

// The plane truss in the tests of both kinds: the example's triangle, node 1 on a
// roller along x, node 3 pinned, 1000 N down at node 2.
struct Treillis2D {
    using Modele = Barre2D;
    static constexpr int64_t typePb = 12, NDIM = 2;
    static constexpr const char* titre = "Bars 2D";
    static std::vector<std::vector<double>> Noeuds() { return {{0, 0}, {400, 200}, {0, 400}}; }
    static std::vector<std::vector<double>> Barres() { return {{1, 2}, {2, 3}, {3, 1}}; }
    static std::vector<double> Charge() { return {2, 0, -1000}; }
    static std::vector<std::vector<double>> Appuis() { return {{1, 1, 0}, {3, 1, 1}}; }
    // Headers with the default settings: node columns, the modulus column's width.
    static std::vector<std::string> TitresNoeuds() { return {"Nodes", "x [mm]", "y [mm]"}; }
    static constexpr int64_t largeurYoung = 110;
    // Node 3 put onto node 2 leaves bar 2 without length.
    static constexpr int noeudDeplace = 3, barreSansLongueur = 2;
    // The largest stress of the example: bars 1 and 2 carry 500 √5 N, bar 1 in tension.
    static double ContrainteMax() { return 1000 * std::sqrt(5.0) / 2 / 12; }
};

// The space truss in the tests of both kinds: the example's tripod, three feet pinned,
// 1000 N down at its top, node 3.
struct Treillis3D {
    using Modele = Barre3D;
    static constexpr int64_t typePb = 13, NDIM = 3;
    static constexpr const char* titre = "Bars 3D";
    static std::vector<std::vector<double>> Noeuds() { return {{0, 400, 200}, {0, 400, -200}, {400, 200, 0}, {0, 0, 0}}; }
    static std::vector<std::vector<double>> Barres() { return {{1, 3}, {2, 3}, {4, 3}}; }
    static std::vector<double> Charge() { return {3, 0, -1000, 0}; }
    static std::vector<std::vector<double>> Appuis() { return {{1, 1, 1, 1}, {2, 1, 1, 1}, {4, 1, 1, 1}}; }
    static std::vector<std::string> TitresNoeuds() { return {"Nodes", "x [mm]", "y [mm]", "z [mm]"}; }
    static constexpr int64_t largeurYoung = 120;
    // Node 4 put onto node 3 leaves bar 3 without length.
    static constexpr int noeudDeplace = 4, barreSansLongueur = 3;
    // Bars 1 and 2 stretched by 250 √6 N each.
    static double ContrainteMax() { return 250 * std::sqrt(6.0) / 12; }
};

template <class Genre>
class BarreTest : public ReglagesTest {
protected:
    void SetUp() override
    {
        ReglagesTest::SetUp();
        m.iElemFin();
    }
    void Calcule()
    {
        ASSERT_EQ(m.CalculSysteme(), 1);
        ASSERT_TRUE(m.bCalcul);
    }
    IhmRecorder rec;
    typename Genre::Modele m;
};

using GenresBarre = ::testing::Types<Treillis2D, Treillis3D>;
