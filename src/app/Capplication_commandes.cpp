// Page set-up, About and the material library.
#include "app/Capplication.h"

#include "common/Module1.h"
#include "ui/dialogs/aproposelemfin.h"
#include "ui/shell/Placement.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStringList>

#include <cmath>

namespace {

QString Texte(double x) { return QString::fromStdString(Module1::TexteReel(x)); }

// Reads one field of the set-up text. Blanks around it are dropped; an empty field, one that
// VerifReel refuses or a value that is not finite gives false, and the caller then gives up the
// whole text.
bool Nombre(const QString& t, double& x)
{
    std::string s = t.trimmed().toStdString();
    if (s.empty() || !Module1::VerifReel(s)) return false;
    x = Module1::ValReel(s);
    return std::isfinite(x);
}

}  // namespace

// The set-up as one line: paper width and height in points, orientation (0 portrait,
// 1 landscape), unit of the margins, then the left, top, right and bottom margins in
// that unit, separated by ";". Locale-free.
QString Capplication::TextePageSetup(const QPageLayout& mise)
{
    // The paper size does not turn with the orientation: A4 landscape still gives 595 by 842,
    // followed by 1.
    const QSizeF papier = mise.pageSize().size(QPageSize::Point);
    const QMarginsF m = mise.margins();
    return QStringList{Texte(papier.width()), Texte(papier.height()),
                       QString::number(int(mise.orientation())), QString::number(int(mise.units())),
                       Texte(m.left()), Texte(m.top()), Texte(m.right()), Texte(m.bottom())}
        .join(QLatin1Char(';'));
}

QPageLayout Capplication::PageSetupDepuisTexte(const QString& texte, bool* ok)
{
    // Cleared first and set only at the end, so each early return reports failure along with the
    // default layout.
    if (ok) *ok = false;
    const QStringList c = texte.split(QLatin1Char(';'));
    // An empty text splits into one empty field, so a set-up never confirmed is refused here.
    if (c.size() != 8) return QPageLayout();
    double v[8] = {};
    for (int i = 0; i < 8; ++i)
        if (!Nombre(c[i], v[i])) return QPageLayout();
    const int orientation = int(v[2]), unite = int(v[3]);
    // Checked before the casts below, which would accept a number outside the enumerations.
    if (v[0] <= 0 || v[1] <= 0 || (orientation != 0 && orientation != 1) || unite < 0 ||
        unite > int(QPageLayout::Cicero))
        return QPageLayout();
    const QPageSize papier(QSizeF(v[0], v[1]), QPageSize::Point);
    QPageLayout mise(papier, QPageLayout::Orientation(orientation), QMarginsF(v[4], v[5], v[6], v[7]),
                     QPageLayout::Unit(unite));
    if (!mise.isValid()) return QPageLayout();
    if (ok) *ok = true;
    return mise;
}

bool Capplication::_FilePrintFt_Action()
{
    bool lu = false;
    QPageLayout mise = PageSetupDepuisTexte(PageSetupSave, &lu);
    // Also taken before any set-up has been confirmed.
    if (!lu) mise = QPrinter().pageLayout();  // the platform's default set-up
    bool confirme = false;
    if (DialoguePageSetup) {
        confirme = DialoguePageSetup(mise);
    } else {
        QPrinter imprimante;
        // The dialog edits the printer's layout, so it is seeded here and read back only on
        // acceptance.
        imprimante.setPageLayout(mise);
        QPageSetupDialog dialogue(&imprimante, nullptr);
        dialogue.setWindowModality(Qt::ApplicationModal);
        confirme = dialogue.exec() == QDialog::Accepted;
        if (confirme) mise = imprimante.pageLayout();
    }
    // Cancelling keeps the earlier text, which printing reads through Fenetre1::MiseEnPage.
    if (confirme) PageSetupSave = TextePageSetup(mise);
    return false;
}

bool Capplication::_aproposkalvendora_Action()
{
    aproposelemfin* a = aproposelemfinInstance();
    // Centred only when hidden: a box already on screen stays where the user put it and just comes
    // to the front.
    if (!a->isVisible()) CentreSurFenetre(a, QApplication::activeWindow());
    a->show();
    a->raise();
    return false;
}

int64_t Capplication::ReadMaterial()
{
    return Module1::ReadMaterial(Module1::FichierMateriaux);
}

// Event_Opening runs this after ReadPrefs, before the first document exists.
void Capplication::LoadMaterial()
{
    Module1::LoadMaterial(Module1::FichierMateriaux);
}
