#pragma once
// Long tooltips wrap at a readable width instead of running in one line across the
// screen; the controls keep their plain tooltip text (screen readers read it as it is).
// Installed once on the application; short tooltips are left to the platform.
#include <QObject>

class BullesLisibles : public QObject {
public:
    explicit BullesLisibles(QObject* parent = nullptr);
    ~BullesLisibles() override;

    // Wider than this, in pixels of the tooltip font, a tooltip wraps.
    static constexpr int kLargeurMax = 420;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
