#pragma once
// Small helpers of the truss tests: settings fixture and table builders.
#include "common/Module1.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <gtest/gtest.h>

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
