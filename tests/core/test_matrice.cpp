/*
 * Solves a 2 by 3 augmented system in place, then checks the solution and the reduced matrix.
 */
#include "core/matrice.h"

#include "IhmRecorder.h"

#include <gtest/gtest.h>

TEST(matrice, ResoutUnSystemeAvecEchange)
{
    IhmRecorder rec;
    matrice a;
    a.imatrice(2, 3);
    const double v[2][3] = {{2, 1, 3}, {4, 3, 7}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) a.Put(i + 1, j + 1, v[i][j]);
    matrice x;
    x.imatrice(2, 1);
    ASSERT_TRUE(a.Resolution(x));
    EXPECT_EQ(x.Get(1, 1), 1.0);
    EXPECT_EQ(x.Get(2, 1), 1.0);
    // With 4 as pivot, 1 - 3 * 2 / 4 = -0.5; unswapped rows would leave 1.
    EXPECT_EQ(a.Get(2, 2), -0.5);
    EXPECT_EQ(a.Get(2, 3), -0.5);
    EXPECT_EQ(rec.beeps, 0);
    EXPECT_EQ(rec.doEvents, 2);
}
