/*
 * Measures captions against their boxes and, when one is cut or the sizes differ, sets them all to
 * one pixel size. AjusteLegendes collects the visible captions under a window, starts from the
 * largest size found and steps down, asking LegendeEntiere after each step whether all of them
 * fit.
 */
#include "ui/shell/Legendes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Below this a caption would be hard to read; the window's captions go no smaller.
constexpr int kTailleMin = 8;

// The caption as it shows: what ends it unseen (blanks, a tab) takes no room.
QString Visible(QString t)
{
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

QString Legende(const QWidget* c)
{
    // Rich text counts as no caption: its raw string holds markup, whose width says nothing of
    // what shows.
    if (const auto* l = qobject_cast<const QLabel*>(c)) return l->textFormat() == Qt::RichText ? QString() : l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(c)) {
        if (qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c) ||
            qobject_cast<const QPushButton*>(c))
            return b->text();
    }
    return QString();
}

}  // namespace

bool LegendeEntiere(const QWidget* c)
{
    const QString texte = Visible(Legende(c));
    if (texte.isEmpty()) return true;
    if (const auto* l = qobject_cast<const QLabel*>(c)) {
        const QRect zone = l->contentsRect();
        // A wrapping label is bound by height: the lines needed at its present width must fit in
        // the box.
        if (l->wordWrap()) return l->heightForWidth(zone.width()) <= zone.height();
        return QFontMetrics(l->font()).horizontalAdvance(texte) <= zone.width();
    }
    if (qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c)) {
        const auto* b = static_cast<const QAbstractButton*>(c);
        // The size hint counts the indicator and its gap as well as the text.
        return b->sizeHint().width() <= b->width();
    }
    // The cast holds because Legende returns text only for labels, check boxes, radio buttons and
    // push buttons, and the first three have returned by now.
    const auto* b = static_cast<const QPushButton*>(c);
    const int marge = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    return QFontMetrics(b->font()).horizontalAdvance(texte) + 2 * marge <= b->width();
}

void AjusteLegendes(QWidget* fenetre)
{
    if (!fenetre) return;
    std::vector<QWidget*> legendes;
    int depart = 0;
    for (QWidget* c : fenetre->findChildren<QWidget*>()) {
        if (Visible(Legende(c)).isEmpty()) continue;
        legendes.push_back(c);
        // The layout's size is the one it gives in pixels; the platform's default
        // size counts where no caption has one.
        const int px = c->font().pixelSize();
        // pixelSize is -1 for a font set in points, which must not count as a size.
        depart = std::max(depart, px > 0 ? px : 0);
    }
    if (depart == 0)
        for (const QWidget* c : legendes) depart = std::max(depart, QFontInfo(c->font()).pixelSize());
    const auto entieres = [&] {
        return std::all_of(legendes.begin(), legendes.end(), [](const QWidget* c) { return LegendeEntiere(c); });
    };
    const auto applique = [&](int taille) {
        for (QWidget* c : legendes) {
            QFont f = c->font();
            f.setPixelSize(taille);
            c->setFont(f);
        }
    };
    // Compares resolved pixel sizes, so fonts set in points can match too.
    const bool uneTaille = std::all_of(legendes.begin(), legendes.end(),
                                       [&](const QWidget* c) { return QFontInfo(c->font()).pixelSize() == depart; });
    if (legendes.empty() || (uneTaille && entieres())) return;
    // From 11 it tries 11, 10 and 9, stopping at the first that fits; 8 is then applied without a
    // test, even if a caption is still cut.
    for (int taille = depart; taille > kTailleMin; --taille) {
        applique(taille);
        if (entieres()) return;
    }
    applique(kTailleMin);
}
