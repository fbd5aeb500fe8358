#pragma once
// The look of the shared menus on top of the platform's style: a separator is a plain
// line (its "-" caption is not drawn beside it) and an item with an empty caption, which
// never runs anything, takes no room at all.
#include <QProxyStyle>

class StyleMenus : public QProxyStyle {
public:
    StyleMenus();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};
