#include "ui/shell/Legendes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

namespace {

// Below this a caption would be hard to read; it is then left as it is.
constexpr int kTailleMin = 8;

}  // namespace

bool LegendeEntiere(const QWidget* c)
{
    if (const auto* l = qobject_cast<const QLabel*>(c)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText) return true;
        const QRect zone = l->contentsRect();
        if (l->wordWrap()) return l->heightForWidth(zone.width()) <= zone.height();
        return QFontMetrics(l->font()).horizontalAdvance(l->text()) <= zone.width();
    }
    if (qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c)) {
        const auto* b = static_cast<const QAbstractButton*>(c);
        return b->text().isEmpty() || b->sizeHint().width() <= b->width();
    }
    if (const auto* b = qobject_cast<const QPushButton*>(c)) {
        if (b->text().isEmpty()) return true;
        const int marge = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        return QFontMetrics(b->font()).horizontalAdvance(b->text()) + 2 * marge <= b->width();
    }
    return true;
}

void AjusteLegendes(QWidget* fenetre)
{
    if (!fenetre) return;
    for (QWidget* c : fenetre->findChildren<QWidget*>()) {
        if (LegendeEntiere(c)) continue;
        QFont f = c->font();
        const int depart = f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height();
        for (int taille = depart - 1; taille >= kTailleMin; --taille) {
            f.setPixelSize(taille);
            c->setFont(f);
            if (LegendeEntiere(c)) break;
        }
    }
}
