// Long tooltips wrap at a readable width; the control keeps its plain text.
#include "ui/shell/BullesLisibles.h"

#include "common/TextesLocalises.h"
#include "ui/main/Fenetre1.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The tooltip shown now, as the user sees it.
QLabel* BulleMontree()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel")) return qobject_cast<QLabel*>(w);
    return nullptr;
}

void Survole(QWidget* w)
{
    const QPoint p(5, 5);
    QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(BullesLisibles, TheLongTooltipOfTheSelfWeightBoxWrapsAtAReadableWidth)
{
    BullesLisibles bulles;
    QPointer<Fenetre1> f = new Fenetre1();
    QCheckBox* poids = f->CBpoids();
    const QString texte = QString::fromStdString(HelpFenetre::HelpCbPoids());
    ASSERT_EQ(poids->toolTip(), texte);  // the control keeps its plain text
    const QFontMetrics fm(QToolTip::font());
    ASSERT_GT(fm.horizontalAdvance(texte), 2 * BullesLisibles::kLargeurMax);

    Survole(poids);
    QLabel* bulle = BulleMontree();
    ASSERT_NE(bulle, nullptr);
    EXPECT_LT(bulle->width(), 700);
    EXPECT_GE(bulle->height(), 3 * fm.lineSpacing());
    EXPECT_TRUE(bulle->text().contains(texte.left(20).toHtmlEscaped()));
    QToolTip::hideText();

    // A short tooltip stays the platform's one line.
    Survole(f->ButCalcul());
    bulle = BulleMontree();
    ASSERT_NE(bulle, nullptr);
    EXPECT_EQ(bulle->text(), f->ButCalcul()->toolTip());
    QToolTip::hideText();
    delete f.data();
}
