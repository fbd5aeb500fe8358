#pragma once
// What the plane and the space detail windows share: the model they show (kept alive
// while the window is open, also after its document window closed), a fixed white
// window with a close box and a minimise button, the builders of their controls, File >
// Close, and the refresh when the model's results change. A window shows results only
// while they are those of the model's present data and its element is still one of the
// model's; otherwise its fields are empty and its curve is the bare bar.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Courbe;
class ElemFin;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QRadioButton;
class QSlider;

class FenetreDetail : public QWidget {
    Q_OBJECT
public:
    ~FenetreDetail() override;

    // The model shown, shared with its document window and the other windows on it.
    std::shared_ptr<ElemFin> pElemFin;

    void AddMenuHandlers();
    void Event_MenuBarSelected();
    bool _FileClose_Action();

    // Reads again what the selected buttons show, from the model as it is now.
    virtual void Remplit() = 0;
    // Every detail window on the model reads it again: its results became valid or out
    // of date, or its tables changed.
    static void ModeleModifie(const ElemFin* modele);

protected:
    FenetreDetail(int largeur, int hauteur);
    // Shows the window in front, the first time beside its model's document window (as
    // Placement's OuvrePresDe puts it), clear of the other detail windows.
    void Apparait();

    // Controls at their places in the window's content area, whatever their parent.
    QLabel* PoseCanevas(const char* nom, const QRect& r, const std::shared_ptr<const QPixmap>& fond,
                        const std::string& bulle);
    QLineEdit* PoseChamp(QWidget* parent, const char* nom, const QRect& r, bool rotation);
    QWidget* PoseLigne(const char* nom, const QRect& r);
    QGroupBox* PosePlacard(const char* nom, const QRect& r);
    QRadioButton* PoseBouton(QGroupBox* placard, const char* nom, const QRect& r, const std::string& texte,
                             const std::string& bulle, bool choisi);
    Courbe* PoseCourbe(const QRect& r, const std::string& bulle);
    QSlider* PoseCurseur(const QRect& r, const std::string& bulle);

    // A radio button runs its handler when it becomes the selected one, whoever
    // selected it; the button losing the selection runs nothing.
    void LieBouton(QRadioButton* b, std::function<void(QRadioButton*)> handler);
    // The slider reports the value it was let go at.
    void LieCurseur(QSlider* s, std::function<void(QSlider*)> handler);

    // Writes the values into the fields with FormatNombre; no values empties them.
    static void Ecrit(const std::vector<QLineEdit*>& champs, const std::vector<double>& valeurs);

    void changeEvent(QEvent* e) override;
};
