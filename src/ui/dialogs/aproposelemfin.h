#pragma once
// The About box: the program's picture, name and version and four credit lines,
// with an OK button that hides it. One instance, shown again on each request.
#include <QWidget>

class QLabel;
class QPushButton;

class aproposelemfin : public QWidget {
    Q_OBJECT
public:
    explicit aproposelemfin(QWidget* parent = nullptr);

    QPushButton* PushButton1() const { return pushButton1_; }
    QWidget* Canvas1() const { return canvas1_; }
    QLabel* TexteAuteur1() const { return texteAuteur1_; }
    QLabel* StaticText4() const { return staticText4_; }
    QLabel* StaticText5() const { return staticText5_; }
    QLabel* LabelKalvendora() const { return labelKalvendora_; }
    QLabel* LabelVersion() const { return labelVersion_; }
    QLabel* Titre1() const { return titre1_; }

    void PushButton1_Pressed();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void LabelVersion_Opening();

    QPushButton* pushButton1_ = nullptr;
    QWidget* canvas1_ = nullptr;
    QLabel* texteAuteur1_ = nullptr;
    QLabel* staticText4_ = nullptr;
    QLabel* staticText5_ = nullptr;
    QLabel* labelKalvendora_ = nullptr;
    QLabel* labelVersion_ = nullptr;
    QLabel* titre1_ = nullptr;
};

// The one instance, built on first use.
aproposelemfin* aproposelemfinInstance();
