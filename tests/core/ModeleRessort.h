#pragma once
// A model kind of the tests' own: plane springs between nodes, each with a stiffness
// kx along X and ky along Y (no coupling). Element row: n1, n2, kx, ky.
// With the self weight on, each element puts Densite / 2 on each of its nodes.
#include "core/ElemFin.h"
#include "common/FluxBinaire.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <memory>
#include <string>
#include <vector>

class ModeleRessort : public ElemFin {
public:
    void iElemFin() override
    {
        iElemFin0();
        TypePb = 12;
        NDIM = 2;
        NNEL = 2;
        NDLN = 2;
        Densite = 7.8;
        auto table = [](int64_t cols, int64_t quoi) {
            auto t = std::make_shared<cArray>();
            t->iArray(0, cols);
            t->quoi = quoi;
            t->bEditable = true;
            return t;
        };
        cCORGu = table(2, 1);
        cCONECu = table(4, 2);
        cFEXTu = table(3, 3);
        cREACu = table(3, 4);
        cFREPu = table(3, 5);
        cCORP = table(2, 6);
        cResult = std::make_shared<cArray>();
        NNTu = NELTu = NFEXTu = NREACu = NFREPu = 0;
        InitEntete();
    }

    void InitEntete() override
    {
        for (auto* t : {cCORGu.get(), cCONECu.get(), cFEXTu.get(), cREACu.get(), cFREPu.get(), cCORP.get()})
            if (t && !t->TitreCol.empty()) t->TitreCol[0] = "springs";
    }

    bool GetFrom(FluxBinaire& f) override { return LectureDocument(f); }

    // The springs' own row (their documents carry problem type 12), or the kind they
    // pose as. Uncoupled springs resist a turn: only the translations are rigid.
    const GenreModele& Genre() const override
    {
        using G = GenreModele;
        static const G ressorts{12, "", &Cree, &Titre, 2, 2, 2, nullptr, false, false, G::Dessin::Plan,
                                G::Detail::Aucun, G::Caract::Barre, G::Appuis::Barres, {"X", "Y"}, false,
                                {0, 0, 0, 0}, 3, {1, 2, 0}, {1, 2, 0, 0, 0, 0}, {0, 0, 0}};
        return pose ? *pose : ressorts;
    }
    const GenreModele* pose = nullptr;

    void ConstDonnees() override
    {
        cCORG->Copie(*cCORGu);
        cCONEC->Copie(*cCONECu);
        cFEXT->Copie(*cFEXTu);
        cREAC->Copie(*cREACu);
        NNT = NNTu;
        NELT = NELTu;
        NFEXT = NFEXTu;
        NREAC = NREACu;
        if (Pesanteur == 1)
            for (int64_t e = 1; e <= NELT; ++e) {
                addPoids(static_cast<int64_t>(cCONEC->Get(e, 1)), Densite / 2);
                addPoids(static_cast<int64_t>(cCONEC->Get(e, 2)), Densite / 2);
            }
    }

    bool DimMatCalcul() override
    {
        ConstDonnees();
        cVKE->imatrice(4, 4);
        return DimSysteme();
    }

    void CalculKe(int64_t e) override
    {
        const double kx = cCONEC->Get(e, 3), ky = cCONEC->Get(e, 4);
        cVKE->Zero();
        const double k[2] = {kx, ky};
        for (int d = 0; d < 2; ++d) {
            cVKE->Put(1 + d, 1 + d, k[d]);
            cVKE->Put(3 + d, 3 + d, k[d]);
            cVKE->Put(1 + d, 3 + d, -k[d]);
            cVKE->Put(3 + d, 1 + d, -k[d]);
        }
    }

    // ---- filling the user tables ----
    void Noeuds(const std::vector<std::vector<double>>& xy) { Remplit(*cCORGu, xy, NNTu); }
    void Ressorts(const std::vector<std::vector<double>>& r) { Remplit(*cCONECu, r, NELTu); }
    void Charges(const std::vector<std::vector<double>>& f) { Remplit(*cFEXTu, f, NFEXTu); }
    void Appuis(const std::vector<std::vector<double>>& a) { Remplit(*cREACu, a, NREACu); }
    void Reparties(const std::vector<std::vector<double>>& a) { Remplit(*cFREPu, a, NFREPu); }

    static std::shared_ptr<ElemFin> Cree() { return std::make_shared<ModeleRessort>(); }
    static std::string Titre(const std::string&) { return "Springs"; }

    static void Remplit(cArray& t, const std::vector<std::vector<double>>& lignes, int64_t& compte)
    {
        t.iArray(static_cast<int64_t>(lignes.size()), t.NbColonnes);
        for (size_t r = 0; r < lignes.size(); ++r)
            for (size_t c = 0; c < lignes[r].size(); ++c)
                t.Put(static_cast<int64_t>(r + 1), static_cast<int64_t>(c + 1), lignes[r][c]);
        compte = static_cast<int64_t>(lignes.size());
    }
};

// Nodes 1, 2, 3 at x = 0, 1, 2; springs (1,2) kx 100 ky 50 and (2,3) kx 200 ky 50;
// node 1 blocked both ways; load (10, 5) at node 3. By hand: u2 = (0.1, 0.1),
// u3 = (0.15, 0.2); reactions at node 1: (-10, -5).
inline std::shared_ptr<ModeleRessort> ChaineRessorts()
{
    auto m = std::make_shared<ModeleRessort>();
    m->iElemFin();
    m->Noeuds({{0, 0}, {1, 0}, {2, 0}});
    m->Ressorts({{1, 2, 100, 50}, {2, 3, 200, 50}});
    m->Charges({{3, 10, 5}});
    m->Appuis({{1, 1, 1}});
    return m;
}
