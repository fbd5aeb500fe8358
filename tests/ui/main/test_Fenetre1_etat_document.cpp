// A new plane-truss document as the window shows it, and the modified mark that every
// change of its tables goes through.
#include "FenetreFixture.h"

#include <QLineEdit>

using Fenetre1EtatDocument = FenetreFixture;

TEST_F(Fenetre1EtatDocument, ANewPlaneTrussOpensOnItsNodesUnmodifiedAndUncalculated)
{
    EXPECT_EQ(w->NomDocument(), "Untitled");
    EXPECT_EQ(w->Titre()->text(), "Bars 2D");
    EXPECT_EQ(w->NbreNoeuds()->text(), "3");
    EXPECT_EQ(w->NbreElts()->text(), "3");
    EXPECT_EQ(w->NbreFponct()->text(), "1");
    EXPECT_EQ(w->NbreReacts()->text(), "2");
    EXPECT_TRUE(w->myFile.isEmpty());
    EXPECT_FALSE(Modele().bModif);
    EXPECT_FALSE(Modele().bCalcul);
    // Compares shared pointers, so the grid must hold the model's own node table, not a copy with
    // equal values.
    EXPECT_EQ(TableAffichee(), Modele().cCORGu);
    for (const char* b : {"ButDeplts", "ButContraintes", "ButReacts", "ButGraphResult", "ButDetails"})
        EXPECT_FALSE(Actif(b)) << b;
    for (const char* b : {"ButVerif", "ButCalcul", "ButGraphData", "ButEditNoeuds", "ButEditElts"})
        EXPECT_TRUE(Actif(b)) << b;
}

TEST_F(Fenetre1EtatDocument, MarqueModifieMakesResultsOutOfDateAndTakesThemOutOfView)
{
    Clique("ButCalcul");
    ASSERT_TRUE(Modele().bCalcul);
    // Stops here unless a result table is in view; with the node table still shown, the later
    // check on cCORGu would pass without any switch.
    ASSERT_FALSE(TableAffichee()->bEditable);  // the displacements
    // Cleared by hand so that the bModif expected below can come only from MarqueModifie.
    Modele().bModif = false;

    w->MarqueModifie();
    EXPECT_TRUE(Modele().bModif);
    EXPECT_FALSE(Modele().bCalcul);
    for (const char* b : {"ButDeplts", "ButContraintes", "ButReacts", "ButGraphResult", "ButDetails"})
        EXPECT_FALSE(Actif(b)) << b;
    EXPECT_EQ(TableAffichee(), Modele().cCORGu);

    // A data table in view stays.
    Clique("ButEditElts");
    // Called with the element table shown: a MarqueModifie that went back to the nodes on every
    // call would pass the check above and fail here.
    w->MarqueModifie();
    EXPECT_EQ(TableAffichee(), Modele().cCONECu);
}
