/*
 * Draws and measures menu items through the platform's style after two adjustments: an empty
 * normal item is neither painted nor given room, and a captioned separator is passed on without
 * its caption. Painting and measuring apply the same two tests, so the room reserved for an item
 * matches what is drawn in it.
 */
#include "ui/shell/StyleMenus.h"

#include <QStyleOptionMenuItem>

namespace {

bool EstVide(const QStyleOptionMenuItem& m)
{
    // An icon alone keeps an item visible, and a separator or sub-menu entry never counts as
    // empty, even without a caption.
    return m.menuItemType == QStyleOptionMenuItem::Normal && m.text.isEmpty() && m.icon.isNull();
}

}  // namespace

StyleMenus::StyleMenus() = default;

void StyleMenus::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == CE_MenuItem)
        if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            if (EstVide(*m)) return;
            if (m->menuItemType == QStyleOptionMenuItem::Separator && !m->text.isEmpty()) {
                // The option is const and belongs to the caller, so the caption is cleared on a
                // copy.
                QStyleOptionMenuItem ligne(*m);
                ligne.text.clear();
                QProxyStyle::drawControl(element, &ligne, painter, widget);
                return;
            }
        }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize StyleMenus::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    if (type == CT_MenuItem)
        if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            // An empty size leaves the item out of the menu's layout.
            if (EstVide(*m)) return QSize(0, 0);
            if (m->menuItemType == QStyleOptionMenuItem::Separator && !m->text.isEmpty()) {
                QStyleOptionMenuItem ligne(*m);
                ligne.text.clear();
                return QProxyStyle::sizeFromContents(type, &ligne, size, widget);
            }
        }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}
