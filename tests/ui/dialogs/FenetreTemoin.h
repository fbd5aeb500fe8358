#pragma once
// A stand-in document window for the dialog tests: it records what the dialogs ask
// of it, in order, and holds a model whose header rebuild is observable.
#include "common/Module1.h"
#include "SelonTypePb.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/dialogs/IFenetre1.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class ModeleTemoin : public SelonTypePb<> {
public:
    // The units and digit counts seen by each header rebuild.
    std::vector<std::string> entetes;
    void InitEntete() override
    {
        entetes.push_back(UniteForce + " " + UniteLongueur + " " +
                          Module1::TexteEntier(Module1::NbDigitEntier) + " " +
                          Module1::TexteEntier(Module1::NbDigitDeci));
    }
};

class FenetreTemoin : public QObject, public IFenetre1 {
public:
    ModeleTemoin modele;
    ElemFin* autreModele = nullptr;  // when set, the window's model instead
    std::vector<std::string> appels;
    std::vector<int64_t> reponses;
    std::function<void()> pendantReponse;  // runs inside Reponse

    FenetreTemoin() { modele.cCORGu = std::make_shared<cArray>(); }

    ElemFin* ModeleDocument() override { return autreModele ? autreModele : &modele; }
    void AfficheUniteMaille(const std::string& unite) override
    {
        appels.push_back("UniteMaille " + unite);
    }
    void AfficheTable(const std::shared_ptr<cArray>& table) override
    {
        appels.push_back(table && table == ModeleDocument()->cCORGu ? "SetTab cCORGu" : "SetTab other");
    }
    void ReformateFenetres() override { appels.push_back("Reformate"); }
    void Reponse(int64_t n) override
    {
        if (pendantReponse) pendantReponse();
        reponses.push_back(n);
    }
    void MarqueModifie() override { appels.push_back("MarqueModifie"); }
    void MajTab() override { appels.push_back("MajTab"); }
    void Redessine() override { appels.push_back("Redessine"); }
};
