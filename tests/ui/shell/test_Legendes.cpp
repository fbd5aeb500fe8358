// Every caption of the windows stands whole in its box.
#include "ui/shell/Legendes.h"

#include "core/ElemFin.h"
#include "models/Barre2D.h"
#include "ui/dialogs/FDemandeNum.h"
#include "ui/dialogs/Preferences.h"
#include "ui/dialogs/SaveChanges.h"
#include "ui/main/Fenetre1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What is cut, measured apart from the helper: the text's width in its font against
// the room its box leaves.
void AttendEntieres(QWidget* fenetre)
{
    // Hidden ones too: the controls that one kind hides, another shows.
    for (QWidget* c : fenetre->findChildren<QWidget*>()) {
        const std::string nom = fenetre->objectName().toStdString() + "." + c->objectName().toStdString();
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap() && !l->text().isEmpty()) {
            EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
                << nom << " \"" << l->text().toStdString() << "\"";
        }
        if (auto* b = qobject_cast<QCheckBox*>(c)) {
            EXPECT_LE(b->sizeHint().width(), b->width()) << nom << " \"" << b->text().toStdString() << "\"";
        }
    }
}

}  // namespace

TEST(Legendes, EveryCaptionOfTheDocumentWindowAndItsDialogsIsShownWhole)
{
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    QPointer<Fenetre1> f = new Fenetre1();
    f->itsContents = m;
    f->MajWin();
    AttendEntieres(f);
    Preferences* p = PreferencesInstance();
    p->Init(f);
    AttendEntieres(p);
    AttendEntieres(SaveChangesInstance());
    AttendEntieres(FDemandeNumInstance());
    delete f.data();
}
