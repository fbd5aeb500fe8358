// Every caption of the windows stands whole in its box, and each window shows its
// captions at one size.
#include "ui/shell/Legendes.h"

#include "IhmRecorder.h"
#include "core/ElemFin.h"
#include "models/Barre2D.h"
#include "models/TableGenres.h"
#include "ui/dialogs/FDemandeNum.h"
#include "ui/dialogs/Preferences.h"
#include "ui/dialogs/SaveChanges.h"
#include "ui/main/Fenetre1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// Strips trailing white space only; leading spaces stay because they take room in the box. "Load
// " becomes "Load", and a text made of blanks becomes empty, which makes AttendEntieres pass over
// the label.
QString SansFin(QString t)
{
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

// What is cut, measured apart from the helper: the text's width in its font against
// the room its box leaves; and the sizes of the captions, which must be one.
void AttendEntieres(QWidget* fenetre, const char* nomFenetre)
{
    // Keyed by pixel size, with the first control met at that size. Since emplace() keeps an
    // existing entry, a failure names the control that introduced the smallest size. A window with
    // no caption fails too, as 0 is not 1.
    std::map<int, std::string> tailles;
    // Hidden ones too: the controls that one kind hides, another shows.
    for (QWidget* c : fenetre->findChildren<QWidget*>()) {
        const std::string nom = std::string(nomFenetre) + "." + c->objectName().toStdString();
        QString texte;
        if (auto* l = qobject_cast<QLabel*>(c); l && !SansFin(l->text()).isEmpty()) {
            texte = SansFin(l->text());
            // A wrapping label has its width imposed, so text that does not fit overflows
            // downwards and the height is compared. A label on one line overflows sideways.
            if (l->wordWrap()) {
                EXPECT_LE(l->heightForWidth(l->contentsRect().width()), l->contentsRect().height()) << nom;
            } else {
                EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(texte), l->contentsRect().width())
                    << nom << " \"" << texte.toStdString() << "\"";
            }
        }
        // The size hint counts the indicator and its spacing as well as the text, which a bare
        // text width would miss.
        if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
            auto* b = static_cast<QAbstractButton*>(c);
            texte = b->text();
            EXPECT_LE(b->sizeHint().width(), b->width()) << nom << " \"" << texte.toStdString() << "\"";
        }
        if (auto* b = qobject_cast<QPushButton*>(c); b && !b->text().isEmpty()) {
            texte = b->text();
            // The text must leave 8 pixels of the button free: a caption 60 pixels wide needs a
            // button of at least 68.
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(texte) + 8, b->width()) << nom;
        }
        // Controls without a caption are left out, so the font of an edit field or a frame cannot
        // count as a second size.
        if (!texte.isEmpty()) tailles.emplace(QFontInfo(c->font()).pixelSize(), nom);
    }
    EXPECT_EQ(tailles.size(), 1u) << nomFenetre << ": captions at " << tailles.size() << " sizes, the first "
                                  << (tailles.empty() ? "" : tailles.begin()->second);
}

// Only visible windows are listed, so a set taken before an action and one taken after it differ
// by what the action opened.
std::set<QWidget*> Fenetres()
{
    std::set<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) s.insert(w);
    return s;
}

}  // namespace

TEST(Legendes, EveryCaptionOfTheDocumentWindowAndItsDialogsIsShownWhole)
{
    IhmRecorder silence;
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    // The guarded pointer turns null if the window is destroyed along the way, and the final
    // delete then does nothing.
    QPointer<Fenetre1> f = new Fenetre1();
    f->itsContents = m;
    f->MajWin();
    AttendEntieres(f, "Fenetre1");
    Preferences* p = PreferencesInstance();
    p->Init(f);
    AttendEntieres(p, "Preferences");
    AttendEntieres(SaveChangesInstance(), "SaveChanges");
    AttendEntieres(FDemandeNumInstance(), "FDemandeNum");
    delete f.data();
}

TEST(Legendes, TheWindowsOfEveryKindShowTheirCaptionsWhole)
{
    IhmRecorder silence;
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        if (!g->Construit()) continue;
        SCOPED_TRACE(g->TypePb);
        std::shared_ptr<ElemFin> m = g->cree();
        m->iElemFin();
        QPointer<Fenetre1> f = new Fenetre1();
        f->itsContents = m;
        f->MajWin();
        f->SetTab(m->cCORGu);
        // Taken before the calculation, so that any window opened from here on is measured and
        // closed below, while those already open are left alone.
        const std::set<QWidget*> avant = Fenetres();
        // Each table's name in the strip over the row numbers.
        f->ButCalcul_Pressed(f->ButCalcul());
        ASSERT_TRUE(m->bCalcul);
        for (QPushButton* b : {f->ButEditNoeuds(), f->ButEditElts(), f->ButEditFponct(), f->ButEditFrepart(),
                               f->ButEditReac(), f->ButEditPerimetre(), f->ButDeplts(), f->ButContraintes(),
                               f->ButReacts()}) {
            // The captions are measured after each click, because a click can change what the
            // window shows and a later one would hide the misfit.
            b->click();
            AttendEntieres(f, "Fenetre1");
        }
        f->AfficheCaractElem(1);
        f->AfficheDetailElem(1);
        f->_SaisieCodecouleurs_Action();
        for (QWidget* w : Fenetres())
            if (!avant.count(w)) AttendEntieres(w, w->metaObject()->className());
        // The set is a copy, so closing windows does not disturb the loop.
        for (QWidget* w : Fenetres())
            if (!avant.count(w)) w->close();
        delete f.data();
    }
}
