/*
 * An application-wide event filter that shows long plain-text tooltips itself, as wrapping rich
 * text, and lets other events through.
 */
#include "ui/shell/BullesLisibles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

BullesLisibles::BullesLisibles(QObject* parent) : QObject(parent)
{
    // Installed on the application, the filter sees tooltip events of its widgets without each one
    // registering.
    if (qApp) qApp->installEventFilter(this);
}

BullesLisibles::~BullesLisibles()
{
    if (qApp) qApp->removeEventFilter(this);
}

bool BullesLisibles::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    const QString texte = w->toolTip();
    // Rich text goes through untouched: it wraps already, and escaping would show its tags.
    if (texte.isEmpty() || Qt::mightBeRichText(texte)) return false;
    if (QFontMetrics(QToolTip::font()).horizontalAdvance(texte) <= kLargeurMax) return false;
    // As rich text the tip label wraps its words.
    QString html = texte.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), QStringLiteral("<qt>") + html + QStringLiteral("</qt>"),
                       w, QRect(), w->toolTipDuration());
    // True ends the event here, so the widget does not also show its one-line tip.
    return true;
}
