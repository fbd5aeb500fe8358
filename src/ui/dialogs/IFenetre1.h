#pragma once
// What the auxiliary dialogs need of a document window: they reach it through this
// interface only. The document window implements it; the dialogs hold it through
// RefFenetre1 (DialogueDocument), which answers nullptr once the window is gone, so a
// dialog never calls a deleted window.
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class ElemFin;
class cArray;

class IFenetre1 {
public:
    virtual ~IFenetre1() = default;

    // The window's model (its itsContents; not owned here).
    virtual ElemFin* ModeleDocument() = 0;
    // The label beside the mesh step (UniteMaille) shows this length unit.
    virtual void AfficheUniteMaille(const std::string& unite) = 0;
    // The window's grid shows this table (the window's SetTab).
    virtual void AfficheTable(const std::shared_ptr<cArray>& table) = 0;
    // The element number accepted by the ask-a-number dialog.
    virtual void Reponse(int64_t n) = 0;
    // The model was changed: modified, its results out of date (the window's MarqueModifie).
    virtual void MarqueModifie() = 0;
    // The grid shows the values just written into its table (the window's MajTab).
    virtual void MajTab() = 0;
    // The window redraws.
    virtual void Redessine() = 0;
    // The units of this document or the program's digit counts changed: the drawing and
    // detail windows of the documents show their values again, in their present units
    // and digits.
    virtual void ReformateFenetres() = 0;
};

// A reference to a document window that notices its deletion. The window must be
// a QObject (the document window is a QWidget).
class RefFenetre1 {
public:
    RefFenetre1() = default;
    explicit RefFenetre1(IFenetre1* w) { Set(w); }

    void Set(IFenetre1* w)
    {
        fenetre_ = w;
        objet_ = dynamic_cast<QObject*>(w);
    }
    // The window, or nullptr when none was given or it has been deleted since.
    IFenetre1* DocumentVivant() const { return objet_ ? fenetre_ : nullptr; }

private:
    IFenetre1* fenetre_ = nullptr;  // not owned
    QPointer<QObject> objet_;
};
