// Printing the data and result tables. The window lays the pages out itself: it counts
// pages and lines, breaks a page when the next line would pass its foot, and prints a
// table wider than the page in blocks of columns, one under the other.
#include "ui/main/Fenetre1.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/grid/TableauLogique.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

// What the methods share of the job: the painter, the page size, the line height and the
// chosen page range. Nothing is drawn outside the range; pages there are laid out all the
// same, so page numbers and breaks do not depend on it.
struct Fenetre1::SurfaceImpression {
    QPrinter& imprimante;
    QPainter& g;
    double W = 0, H = 0, TH = 0;
    int64_t premiere = 1, derniere = std::numeric_limits<int64_t>::max();
    // Set after a column too wide for the page: what follows starts a new page.
    bool pageReservee = false;
    // Progress, in rows of the tables to print: those done before the block being
    // printed, and the share of one of its rows (a table printed in n blocks of
    // columns counts each block's rows for 1/n). Suivi answers false once the user
    // cancelled; the printing then stops at the next row.
    double fait = 0, part = 1;
    std::function<bool(double fait, int64_t page)> Suivi;
    bool annule = false;
    // Of the table being printed, entry 0 its row numbers: the widths, at least what
    // the values and titles need in the printer's font, and the columns shown in
    // scientific form.
    std::vector<int64_t> largeurs;
    std::vector<bool> scientifique;

    SurfaceImpression(QPrinter& p, QPainter& painter) : imprimante(p), g(painter) {}

    bool Visible(int64_t page) const { return page >= premiere && page <= derniere; }

    int64_t Largeur(const QString& texte) const
    {
        return TronqueVersZero(QFontMetricsF(g.font(), g.device()).horizontalAdvance(texte));
    }

    void Texte(int64_t page, double x, double y, const QString& texte)
    {
        if (!Visible(page)) return;
        g.drawText(QPointF(x, y), texte);
        if (JournalImpression) JournalImpression->push_back({page, x, y, texte});
    }

    void Ligne(int64_t page, double x1, double y1, double x2, double y2)
    {
        if (!Visible(page)) return;
        g.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        if (JournalTraits) JournalTraits->push_back({page, x1, y1, x2, y2, g.pen().widthF()});
    }

    // The baseline of a text centred between the lines at `haut` and `bas`: the font's
    // whole height, brackets and descenders included, stands between them.
    double LigneBase(double haut, double bas) const
    {
        const QFontMetricsF fm(g.font(), g.device());
        return (haut + bas) / 2 + (fm.ascent() - fm.descent()) / 2;
    }

    void Cadre(int64_t page, double x, double y, double w, double h)
    {
        if (Visible(page)) g.drawRect(QRectF(x, y, w, h));
    }

    void Plume(double largeur)
    {
        QPen p = g.pen();
        p.setWidthF(largeur);
        g.setPen(p);
    }
};

namespace {

// The progress is shown in thousandths of the rows to print.
constexpr int kPasProgres = 1000;

bool ImprimanteParDialogue(QPrinter& imprimante, QWidget* parent)
{
    QPrintDialog d(&imprimante, parent);
    return d.exec() == QDialog::Accepted;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The leading digits of a counter's text as a number; 0 without any.
int64_t LitCompteur(const QString& texte)
{
    int64_t n = 0;
    for (const QChar c : texte) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        if (n > (std::numeric_limits<int64_t>::max() - 9) / 10) break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

int64_t LargeurColonne(const Fenetre1::SurfaceImpression& s, int64_t k)
{
    return k >= 0 && k < int64_t(s.largeurs.size()) ? s.largeurs[size_t(k)] : 0;
}

QString TitreColonne(const cArray& t, int64_t k)
{
    return k >= 0 && k < int64_t(t.TitreCol.size()) ? Q(t.TitreCol[size_t(k)]) : QString();
}

// The first shown column from `k` on, or -1 when none is left.
int64_t ColonneVisible(const Fenetre1::SurfaceImpression& s, const cArray& t, int64_t k)
{
    for (; k <= t.NbColonnes; ++k)
        if (LargeurColonne(s, k) != 0) return k;
    return -1;
}

// Where a block's own columns begin: a block after the first repeats the row numbers.
double DebutColonnes(const Fenetre1::SurfaceImpression& s, int64_t colDebut)
{
    return 15 + (colDebut > 0 ? double(LargeurColonne(s, 0)) : 0.0);
}

// The first column after the block that starts at `colDebut` on a page `W` wide, or 0
// when the block takes every column left: the columns that fit side by side, at least
// one; a column too wide even alone ends its block, printed clipped.
int64_t FinBloc(const Fenetre1::SurfaceImpression& s, const cArray& t, int64_t colDebut, double W)
{
    double x = DebutColonnes(s, colDebut);
    bool place = false;
    for (int64_t k = colDebut; k <= t.NbColonnes; ++k) {
        const int64_t w = LargeurColonne(s, k);
        if (w == 0) continue;
        if (x + double(w) > W && place) return k;
        x += double(w);
        place = true;
        if (x > W) return std::max<int64_t>(0, ColonneVisible(s, t, k + 1));
    }
    return 0;
}

// The blocks of columns the table is printed in.
int64_t NombreBlocs(const Fenetre1::SurfaceImpression& s, const cArray& t, double W)
{
    int64_t n = 1;
    for (int64_t k = FinBloc(s, t, 0, W); k != 0; k = FinBloc(s, t, k, W)) ++n;
    return n;
}

// The columns of the block from colDebut to fin, the row numbers first in every block.
std::vector<int64_t> ColonnesBloc(int64_t colDebut, int64_t fin)
{
    std::vector<int64_t> k;
    if (colDebut > 0) k.push_back(0);
    for (int64_t j = colDebut; j <= fin; ++j) k.push_back(j);
    return k;
}

// Starts the next page: a new sheet only inside the chosen range, so pages before it
// share the first sheet still blank and no empty sheet follows the range.
void SautPage(Fenetre1& f, Fenetre1::SurfaceImpression& s, int64_t& page, int64_t& ligne)
{
    if (page >= s.premiere && page + 1 <= s.derniere) s.imprimante.newPage();
    page += 1;
    ligne = 1;
    f.PrintEntetePage(s, page, ligne);
}

}  // namespace

std::function<bool(QPrinter&, QWidget*)> Fenetre1::DialogueImpression = ImprimanteParDialogue;
std::vector<Fenetre1::TexteImprime>* Fenetre1::JournalImpression = nullptr;
std::vector<Fenetre1::TraitImprime>* Fenetre1::JournalTraits = nullptr;
std::function<QPageLayout()> Fenetre1::MiseEnPage;
int Fenetre1::DelaiProgresImpression = 500;

void Fenetre1::PrintEntetePage(SurfaceImpression& s, int64_t& page, int64_t& ligne)
{
    const double y = s.TH;
    const QString titre = NomDocument();
    s.Texte(page, (s.W - s.Largeur(titre)) / 2, y, titre);
    s.Texte(page, 10, y, QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    const QString numero = Q(Module1::Titre09()) + QString::number(page);
    s.Texte(page, s.W - s.Largeur(numero) - 10, y, numero);
    ligne = 3;
}

void Fenetre1::PrintPresentation(SurfaceImpression& s, int64_t& page, int64_t& ligne)
{
    const double h = double(TronqueVersZero(s.TH));
    const double milieu = s.W / 2;

    const double haut = double(ligne - 1) * h + 3;
    s.Cadre(page, 10, haut, s.W - 20, h);
    const QString titre = Titre()->text();
    s.Texte(page, (s.W - s.Largeur(titre)) / 2, s.LigneBase(haut, haut + h), titre);
    ++ligne;

    const auto paire = [&](QLabel* l1, QLineEdit* n1, QLabel* l2, QLineEdit* n2) {
        const double y = double(ligne) * h;
        s.Texte(page, 10, y, l1->text());
        s.Texte(page, milieu - 50 - s.Largeur(n1->text()), y, n1->text());
        if (l2) {
            s.Texte(page, milieu + 20, y, l2->text());
            s.Texte(page, s.W - s.Largeur(n2->text()) - 30, y, n2->text());
        }
        ++ligne;
    };
    paire(StaticNbreNoeuds(), NbreNoeuds(), StaticNbreElts(), NbreElts());
    paire(StaticNbreForces(), NbreFponct(), StaticNbreReacts(), NbreReacts());
    if (LitCompteur(NbreFrepart()->text()) != 0) paire(StaticNbreFrepart(), NbreFrepart(), nullptr, nullptr);
}

void Fenetre1::PrintArray(SurfaceImpression& s, const cArray& table, int64_t& page, int64_t& ligne)
{
    s.largeurs.assign(size_t(table.NbColonnes) + 1, 0);
    s.scientifique.assign(size_t(table.NbColonnes) + 1, false);
    {
        const QFontMetricsF fm(s.g.font(), s.g.device());
        MesureTexte m;
        m.largeur = [&fm](const std::string& t) { return fm.horizontalAdvance(QString::fromStdString(t)); };
        for (int64_t k = 0; k <= table.NbColonnes && k < int64_t(table.largCol.size()); ++k) {
            int64_t w = table.largCol[size_t(k)];
            // The cell's text stands 5 from its right border: one more keeps the gap even.
            if (w > 0 && k > 0) w = std::max(w, LargeurContenu(table, k, m) + 2);
            s.largeurs[size_t(k)] = w;
            if (k > 0) s.scientifique[size_t(k)] = Module1::ColonneEnScientifique(table, k);
        }
    }
    int64_t colDebut = 0;
    s.part = 1.0 / double(NombreBlocs(s, table, s.W));
    while (!s.annule) {
        // A column wider than the page can never share a block: it gets a page of its
        // own, printed clipped at the page's edge.
        const int64_t k = ColonneVisible(s, table, colDebut);
        const bool tropLarge = k >= 0 && DebutColonnes(s, colDebut) + double(LargeurColonne(s, k)) > s.W;
        if (tropLarge && ligne > 3) SautPage(*this, s, page, ligne);
        const int64_t suivante = PrintEnteteTableau(s, table, page, ligne, colDebut);
        PrintContenuTableau(s, table, page, ligne, colDebut);
        s.fait += double(table.NbLignes) * s.part;
        if (tropLarge) s.pageReservee = true;
        if (suivante == 0) return;
        colDebut = suivante;
    }
}

int64_t Fenetre1::PrintEnteteTableau(SurfaceImpression& s, const cArray& table, int64_t& page, int64_t& ligne,
                                     int64_t& colDebut)
{
    s.Plume(2);
    double x = 15;
    // A page that holds nothing under its header is never broken again, whatever its
    // height: the printing always moves on.
    if (ligne > 3 && (s.pageReservee || s.TH * double(ligne + 2) > s.H)) SautPage(*this, s, page, ligne);
    s.pageReservee = false;

    const double haut = s.TH * double(ligne - 1) + 2, bas = s.TH * double(ligne) + 2;
    s.Ligne(page, 15, haut, 15, bas);
    const int64_t suivante = FinBloc(s, table, colDebut, s.W);
    const int64_t fin = suivante == 0 ? table.NbColonnes : suivante - 1;
    for (int64_t k : ColonnesBloc(colDebut, fin)) {
        const int64_t w = LargeurColonne(s, k);
        if (w == 0) continue;
        s.Ligne(page, x, haut, x + double(w), haut);
        s.Ligne(page, x, bas, x + double(w), bas);
        const QString titre = TitreColonne(table, k);
        s.Texte(page, x + (double(w) - double(s.Largeur(titre))) / 2, s.LigneBase(haut, bas), titre);
        x += double(w);
        s.Ligne(page, x, haut, x, bas);
    }
    s.Plume(1);
    ligne += 1;
    return suivante;
}

void Fenetre1::PrintContenuTableau(SurfaceImpression& s, const cArray& table, int64_t& page, int64_t& ligne,
                                   int64_t& colDebut)
{
    const int64_t suivante = FinBloc(s, table, colDebut, s.W);
    const int64_t fin = suivante == 0 ? table.NbColonnes : suivante - 1;
    const std::vector<int64_t> colonnes = ColonnesBloc(colDebut, fin);
    for (int64_t j = 1; j <= table.NbLignes; ++j) {
        if (s.Suivi && !s.Suivi(s.fait + double(j - 1) * s.part, page)) {
            s.annule = true;
            return;
        }
        if (ligne > 3 && s.TH * double(ligne) > s.H) {
            SautPage(*this, s, page, ligne);
            PrintEnteteTableau(s, table, page, ligne, colDebut);
        }
        double x = 15;
        const double haut = s.TH * double(ligne - 1) + 2, bas = s.TH * double(ligne) + 2;
        const double base = s.LigneBase(haut, bas);
        s.Ligne(page, 15, haut, 15, bas);
        for (int64_t k : colonnes) {
            const int64_t w = LargeurColonne(s, k);
            if (w == 0) continue;
            const QString texte =
                k == 0 ? QString::number(j) : Q(Module1::TexteCellule(table, j, k, s.scientifique[size_t(k)]));
            const double marge = k == 0 ? 10 : 5;
            s.Texte(page, x + double(w) - double(s.Largeur(texte)) - marge, base, texte);
            s.Ligne(page, x, bas, x + double(w), bas);
            x += double(w);
            s.Ligne(page, x, haut, x, bas);
        }
        ligne += 1;
    }
    ligne += 1;
}

bool Fenetre1::_FilePrint_Action()
{
    if (!itsContents) return false;
    ElemFin& m = *itsContents;

    QPrinter imprimante(QPrinter::HighResolution);
    // Whole units of 1/72 inch, the unit of the column widths.
    imprimante.setResolution(72);
    if (MiseEnPage) {
        const QPageLayout mise = MiseEnPage();
        if (mise.isValid()) imprimante.setPageLayout(mise);
    }

    if (!m.bCalcul) Module1::AfficheErreur(Module1::erreur24());

    int64_t page = 1;
    if (!DialogueImpression || !DialogueImpression(imprimante, this)) return false;

    // Thousands of pages take seconds: the wait cursor once the dialog is answered.
    const AttenteCurseur attente;
    QPainter g;
    if (!g.begin(&imprimante)) {
        // No job could be opened (a file that cannot be written, a printer gone).
        Module1::AfficheErreur(Module1::ImprimanteIndisponible());
        return false;
    }
    SurfaceImpression s(imprimante, g);
    const QRectF zone = imprimante.pageRect(QPrinter::DevicePixel);
    s.W = zone.width();
    s.H = zone.height();
    // A line of text and room for the cell borders above and below it.
    s.TH = QFontMetricsF(g.font(), g.device()).lineSpacing() + 4;
    if (imprimante.printRange() == QPrinter::PageRange && imprimante.fromPage() > 0) {
        s.premiere = imprimante.fromPage();
        s.derniere = imprimante.toPage() >= imprimante.fromPage() ? imprimante.toPage() : s.premiere;
    }
    // Nothing spills past the printable page: an over-wide column comes out clipped.
    g.setClipRect(QRectF(0, 0, s.W, s.H));

    const std::pair<int64_t, std::shared_ptr<cArray>> donnees[] = {
        {m.NNTu, m.cCORGu}, {m.NELTu, m.cCONECu}, {m.NFEXTu, m.cFEXTu}, {m.NFREPu, m.cFREPu}, {m.NREACu, m.cREACu}};
    using Remplit = void (ElemFin::*)();
    const std::pair<int64_t, Remplit> resultats[] = {
        {m.NNTu, &ElemFin::Deplacements}, {m.NELTu, &ElemFin::Contraintes}, {m.NREACu, &ElemFin::Reactions}};

    // A large model takes thousands of pages: the progress shows, and the user may stop
    // it. No other window takes input meanwhile.
    double total = 0;
    for (const auto& [n, table] : donnees)
        if (n > 0 && table) total += double(table->NbLignes);
    if (m.bCalcul)
        for (const auto& r : resultats) total += double(std::max<int64_t>(0, r.first));
    QProgressDialog progres(this);
    progres.setWindowModality(Qt::ApplicationModal);
    progres.setWindowTitle(NomDocument());
    progres.setAutoClose(false);
    progres.setAutoReset(false);
    progres.setRange(0, kPasProgres);
    progres.setMinimumDuration(DelaiProgresImpression);
    progres.setLabelText(Q(Module1::ImpressionPage()) + QString::number(page));
    progres.setValue(0);
    int64_t pageMontree = page;
    s.Suivi = [&](double fait, int64_t p) {
        if (p != pageMontree) {
            pageMontree = p;
            progres.setLabelText(Q(Module1::ImpressionPage()) + QString::number(p));
        }
        const int v = total > 0 ? int(std::min<double>(kPasProgres - 1, kPasProgres * fait / total)) : 0;
        // Each new step lets the dialog repaint and take the Cancel.
        if (v > progres.value()) progres.setValue(v);
        return !progres.wasCanceled();
    };

    int64_t ligne = 1;
    PrintEntetePage(s, page, ligne);
    PrintPresentation(s, page, ligne);

    for (const auto& [n, table] : donnees)
        if (n > 0 && table && !s.annule) PrintArray(s, *table, page, ligne);

    if (m.bCalcul) {
        for (const auto& [n, remplit] : resultats) {
            if (n <= 0 || s.annule) continue;
            (m.*remplit)();
            if (!m.cResult) continue;
            SetTab(m.cResult);
            PrintArray(s, *m.cResult, page, ligne);
        }
    }
    if (s.annule) {
        // Nothing of a cancelled job is kept: the printer is asked to drop it, and a
        // file it was written to goes.
        const QString fichier = imprimante.outputFileName();
        const bool abandonne = imprimante.abort();
        g.end();
        if (!abandonne && !fichier.isEmpty()) QFile::remove(fichier);
        return false;
    }
    g.end();
    return false;
}
