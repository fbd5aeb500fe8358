#pragma once
// The engine's user-interface calls answered by Qt.
#include "common/Ihm.h"

#include <QElapsedTimer>
#include <QPointer>

class FenetreInfo;

class QtIhm : public Ihm {
public:
    QtIhm();
    ~QtIhm() override;

    void Beep() override;
    void MsgBox(const std::string& texte) override;
    void ProgressBegin() override;
    void ProgressText(const std::string& texte) override;
    void ProgressShow() override;
    void ProgressRefresh() override;
    void ProgressHide() override;
    void DoEvents() override;
    void WaitCursor(bool actif) override;
    int64_t Ticks() override;
    int64_t TicksEnDialogue() override { return enDialogue_; }

    FenetreInfo* progressWindow() const;

private:
    FenetreInfo* fenetre();

    QElapsedTimer clock_;
    // The user may close the window during a run; QPointer notices its deletion.
    QPointer<FenetreInfo> info_;
    int waitDepth_ = 0;
    int64_t enDialogue_ = 0;
};
