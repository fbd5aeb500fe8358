// Commands that run out of memory half-way, by a menu item, a key in the cell editor or
// a button: "Memory insufficient." is shown and the model is as it was before the
// command (tables, counts, marks), and so is what the window shows of it. The refusal
// is brought about by a ceiling on the size of the tables.
#include "GrilleFenetreFixture.h"

#include "common/matrice.h"

#include <functional>

namespace {

// Every sizing of a table past `octets` bytes is refused while the value lives.
class Plafond {
public:
    explicit Plafond(uint64_t octets) { matrice::PlafondEssai = octets; }
    ~Plafond() { matrice::PlafondEssai = 0; }
    Plafond(const Plafond&) = delete;
    Plafond& operator=(const Plafond&) = delete;
};

class Fenetre1Memoire : public GrilleFenetreFixture {
public:
    // The commands tried, each as a user gives it. Rows 1 to 5 are pasted before the
    // sixth cannot be had; of three rows selected, one is inserted, not the second.
    void CollerParLeMenu()
    {
        CliqueCellule(1, 1);
        PressePapiers(kDixLignes);
        Commande("EditPaste");
    }
    void CollerAuClavier()
    {
        CliqueCellule(1, 1);
        PressePapiers(kDixLignes);
        ToucheEditeur(Qt::Key_V, Qt::ControlModifier);
    }
    void InsereTroisLignes()
    {
        Glisse(1, 1, 1, 3);
        Commande("SaisieInsLine");
    }
    void AjouteUneLigne() { Commande("SaisieAddLine"); }

protected:
    static inline const QString kDixLignes = "1\t2\n3\t4\n5\t6\n7\t8\n9\t10\n11\t12\n13\t14\n15\t16\n17\t18\n19\t20\n";

    struct Etat {
        std::vector<std::vector<double>> noeuds, elements;
        int64_t NNTu, NELTu, rangees;
        bool modif, calcul, resultats;
        QString champNoeuds;
        std::shared_ptr<cArray> montree;
    };
    Etat Photo() const
    {
        return {Valeurs(*Modele().cCORGu), Valeurs(*Modele().cCONECu), Modele().NNTu, Modele().NELTu,
                w->TitreRan()->NbRangees(), Modele().bModif, Modele().bCalcul, w->ButDeplts()->isEnabled(),
                w->NbreNoeuds()->text(), TableAffichee()};
    }
    void AttendInchange(const Etat& a) const
    {
        const Etat b = Photo();
        EXPECT_EQ(b.noeuds, a.noeuds);
        EXPECT_EQ(b.elements, a.elements);
        EXPECT_EQ(b.NNTu, a.NNTu);
        EXPECT_EQ(b.NELTu, a.NELTu);
        EXPECT_EQ(b.rangees, a.rangees);
        EXPECT_EQ(G()->NbRangees(), a.noeuds.size());
        EXPECT_EQ(b.modif, a.modif);
        EXPECT_EQ(b.calcul, a.calcul);
        EXPECT_EQ(b.resultats, a.resultats);
        EXPECT_EQ(b.champNoeuds, a.champNoeuds);
        EXPECT_EQ(b.montree, a.montree);
    }
    // The node table may hold n rows, no more.
    static uint64_t NoeudsAuPlus(int64_t n) { return matrice::Octets(n, 2); }
};

}  // namespace

TEST_F(Fenetre1Memoire, ARefusedRowOrPasteLeavesTheModelAsItWas)
{
    ASSERT_EQ(Modele().cCORGu->NbColonnes, 2);
    const struct Cas {
        const char* nom;
        int64_t auPlus;  // rows the node table can get
        void (Fenetre1Memoire::*commande)();
    } cas[] = {
        {"paste from the menu", 5, &Fenetre1Memoire::CollerParLeMenu},
        {"paste by Ctrl+V in the cell editor", 5, &Fenetre1Memoire::CollerAuClavier},
        {"insert rows", 4, &Fenetre1Memoire::InsereTroisLignes},
        {"add a row", 3, &Fenetre1Memoire::AjouteUneLigne},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Calcule();
        const Etat avant = Photo();
        ASSERT_EQ(avant.NNTu, 3);
        {
            const Plafond plafond(NoeudsAuPlus(c.auPlus));
            (this->*c.commande)();
        }
        EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur06()}));
        AttendInchange(avant);
        // With the memory back, the same command goes through.
        ihm.Clear();
        (this->*c.commande)();
        EXPECT_TRUE(ihm.messages.empty());
        EXPECT_GT(Modele().NNTu, 3);
        AttendPerime(c.nom);
        while (Modele().NNTu > 3) {
            Glisse(1, Modele().NNTu, 1, Modele().NNTu);
            Commande("SaisieDelLine");
        }
        for (int64_t r = 1; r <= 3; ++r)
            for (int64_t k = 1; k <= 2; ++k) Modele().cCORGu->Put(r, k, avant.noeuds[size_t(r - 1)][size_t(k - 1)]);
        w->SetTab(Modele().cCORGu);
    }
}

namespace {

// A meshable model whose mesh replaces the node table and then finds no memory for the
// elements, as a mesh of a large perimeter may.
class MaillageSansMemoire : public Barre2D {
public:
    void iElemFin() override
    {
        Barre2D::iElemFin();
        TypePb = 31;  // shows the mesh group
        TailleMaille = 10;
    }
    int64_t Maillage() override
    {
        cCORGu->iArray(50, 2);
        NNTu = 50;
        bModif = true;
        bCalcul = false;
        throw std::bad_alloc();
    }
};

class Fenetre1MaillageMemoire : public GrilleFenetreFixture {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<MaillageSansMemoire>(); }
};

}  // namespace

TEST_F(Fenetre1MaillageMemoire, AMeshWithoutMemoryLeavesTheTablesAsTheyWere)
{
    Modele().CalculSysteme();
    w->MajWin();
    ASSERT_TRUE(Modele().bCalcul);
    Modele().bModif = false;
    const std::vector<std::vector<double>> noeuds = Valeurs(*Modele().cCORGu);
    const std::shared_ptr<cArray> table = Modele().cCORGu;
    ihm.Clear();
    Clique("ButMaillage");
    EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur06()}));
    EXPECT_EQ(Modele().cCORGu, table);
    EXPECT_EQ(Valeurs(*Modele().cCORGu), noeuds);
    EXPECT_EQ(Modele().NNTu, 3);
    EXPECT_EQ(w->NbreNoeuds()->text(), "3");
    EXPECT_EQ(w->Tableau()->NbRangees(), 3);
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);
    EXPECT_TRUE(w->ButDeplts()->isEnabled());
    // No command stays held back: the mesh is over.
    EXPECT_FALSE(Fenetre1::Occupe());
}
