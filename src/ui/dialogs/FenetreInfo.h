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

private:
    void Layout();
    void CreateControls();

    QLabel* message_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
};
