#pragma once
// Small window naming the stage of a long computation; its bar only shows activity.
#include <QWidget>

class QLabel;
class QProgressBar;

class FenetreInfo : public QWidget {
    Q_OBJECT
public:
    explicit FenetreInfo(QWidget* parent = nullptr);

    QLabel* Message() const { return message_; }
    QProgressBar* ProgressBar1() const { return progressBar1_; }

    // Centres the window on `fenetre`'s frame, within the screen that shows it; without
    // a window it stays where it is.
    void CentreSur(const QWidget* fenetre);

private:
    void Layout();
    void CreateControls();

    QLabel* message_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
};
