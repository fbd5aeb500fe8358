// Printing a document window to a PDF file: the tables printed with and without
// results, the pages the layout produces and the sheets of a chosen range, and tables
// whose columns are wider than the page.
#include "FenetreFixture.h"
#include "LocaleNumerique.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <set>

namespace {

class Impression : public FenetreFixture {
protected:
    void SetUp() override
    {
        FenetreFixture::SetUp();
        ASSERT_TRUE(dossier.isValid());
        ancienDialogue = Fenetre1::DialogueImpression;
        Fenetre1::DialogueImpression = [this](QPrinter& p, QWidget*) {
            ++dialogues;
            if (annule) return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(sortie.isEmpty() ? pdf() : sortie);
            p.setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            if (de > 0) {
                p.setPrintRange(QPrinter::PageRange);
                p.setFromTo(de, a);
            }
            return true;
        };
        Fenetre1::JournalImpression = &journal;
    }
    void TearDown() override
    {
        Fenetre1::DialogueImpression = ancienDialogue;
        Fenetre1::JournalImpression = nullptr;
        FenetreFixture::TearDown();
    }

    QString pdf() const { return dossier.filePath("sortie.pdf"); }

    // Prints and returns the number of sheets of the PDF file (0 when none was written).
    int Imprime()
    {
        QFile::remove(pdf());
        journal.clear();
        w->_FilePrint_Action();
        QFile f(pdf());
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
    }

    void Calcule()
    {
        Clique("ButCalcul");
        ASSERT_TRUE(Modele().bCalcul);
        ihm.Clear();
    }

    // The page numbers on which `texte` was printed.
    std::set<int64_t> Pages(const QString& texte) const
    {
        std::set<int64_t> p;
        for (const auto& t : journal)
            if (t.texte == texte) p.insert(t.page);
        return p;
    }
    // Where `texte` first appears in the journal from `depuis` on, or -1.
    long Rang(const QString& texte, long depuis = 0) const
    {
        const auto it = std::find_if(journal.begin() + depuis, journal.end(), [&](const auto& t) { return t.texte == texte; });
        return it == journal.end() ? -1 : long(it - journal.begin());
    }
    int64_t DernierePage() const
    {
        int64_t n = 0;
        for (const auto& t : journal) n = std::max(n, t.page);
        return n;
    }
    static QString Titre(const std::shared_ptr<cArray>& t) { return QString::fromStdString(t->TitreCol[0]); }
    static QString Titre(const std::shared_ptr<cArray>& t, int k) { return QString::fromStdString(t->TitreCol[k]); }

    // The titles of the three result tables, each as its result fills it: the table's own
    // title first, then those of its columns that no data table has.
    std::vector<std::vector<QString>> TitresResultats()
    {
        std::set<QString> donnees;
        for (const auto& t : {Modele().cCORGu, Modele().cCONECu, Modele().cFEXTu, Modele().cREACu})
            for (const auto& c : t->TitreCol) donnees.insert(QString::fromStdString(c));
        std::vector<std::vector<QString>> r;
        for (auto remplit : {&ElemFin::Deplacements, &ElemFin::Contraintes, &ElemFin::Reactions}) {
            (Modele().*remplit)();
            r.push_back({Titre(Modele().cResult)});
            const auto& titres = Modele().cResult->TitreCol;
            for (size_t k = 1; k < titres.size(); ++k)
                if (!donnees.count(QString::fromStdString(titres[k]))) r.back().push_back(QString::fromStdString(titres[k]));
            EXPECT_GT(r.back().size(), 1u);
        }
        return r;
    }

    QTemporaryDir dossier;
    QSizeF page{595, 842};
    int de = 0, a = 0;
    bool annule = false;
    QString sortie;  // the file printed to, when not the usual one
    int dialogues = 0;
    std::vector<Fenetre1::TexteImprime> journal;
    std::function<bool(QPrinter&, QWidget*)> ancienDialogue;
};

// Without valid results (never calculated, or calculated and then changed, with the
// old result table still in the model) only the data are printed, after the message.
TEST_F(Impression, WithoutValidResultsOnlyTheDataArePrinted)
{
    Calcule();
    const auto resultats = TitresResultats();
    for (const bool perime : {true, false}) {
        SCOPED_TRACE(perime ? "stale results" : "never calculated");
        if (perime) {
            Modele().Deplacements();  // a result table left from before the change
            w->MarqueModifie();  // as every edit of a user table does
        } else {
            FenetreFixture::TearDown();
            FenetreFixture::SetUp();
        }
        ihm.Clear();
        const std::shared_ptr<cArray> affichee = TableAffichee();
        EXPECT_EQ(Imprime(), 1);
        EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{
                                    "Beep", "MsgBox:The results will not print because they did not computed."}));
        for (const auto& t : {Modele().cCORGu, Modele().cCONECu, Modele().cFEXTu, Modele().cREACu})
            EXPECT_EQ(Pages(Titre(t)), std::set<int64_t>{1}) << Titre(t).toStdString();
        for (const auto& r : resultats)
            for (size_t k = 1; k < r.size(); ++k) EXPECT_EQ(Rang(r[k]), -1) << r[k].toStdString();
        // The model's title and counts as the window shows them.
        EXPECT_NE(Rang(w->Titre()->text()), -1);
        EXPECT_NE(Rang(w->StaticNbreNoeuds()->text()), -1);
        EXPECT_EQ(TableAffichee(), affichee);
    }
}

TEST_F(Impression, WithResultsTheTablesComeInOrderAndTheGridShowsTheLast)
{
    Calcule();
    const auto resultats = TitresResultats();
    EXPECT_GE(Imprime(), 1);
    EXPECT_TRUE(ihm.messages.empty());

    std::vector<QString> ordre = {Titre(Modele().cCORGu), Titre(Modele().cCONECu), Titre(Modele().cFEXTu),
                                  Titre(Modele().cREACu)};
    for (const auto& r : resultats) ordre.insert(ordre.end(), r.begin(), r.end());
    long precedent = -1;
    for (const QString& t : ordre) {
        const long r = Rang(t, precedent + 1);
        EXPECT_GT(r, precedent) << t.toStdString();
        precedent = r;
    }
    ASSERT_TRUE(TableAffichee());
    EXPECT_EQ(TableAffichee()->quoi, 13);
    // The reactions of the example's two supports, printed as the table formats them.
    for (int j = 1; j <= 2; ++j)
        EXPECT_NE(Rang(QString::fromStdString(Modele().cResult->Printf(j, 2))), -1);
}

TEST_F(Impression, UnderADecimalCommaEveryPrintedNumberCarriesIt)
{
    LocaleNumerique virgule(LocaleVirgule());
    ASSERT_TRUE(virgule.Ok()) << kLocaleManquante;
    Modele().cCORGu->Put(2, 1, 412.5);
    Calcule();
    ASSERT_GT(Imprime(), 0);
    EXPECT_NE(Rang(QString::fromStdString(Modele().cCORGu->Printf(2, 1))), -1);
    EXPECT_EQ(Modele().cCORGu->Printf(2, 1), "     412,500");
    const QRegularExpression avecPoint("^\\s*[-+]?\\d+\\.\\d+\\s*$");
    for (const auto& t : journal) EXPECT_FALSE(avecPoint.match(t.texte).hasMatch()) << t.texte.toStdString();
}

TEST_F(Impression, CancelledPrinterDialogPrintsNothingAndKeepsTheGrid)
{
    Calcule();
    annule = true;
    const std::shared_ptr<cArray> affichee = TableAffichee();
    EXPECT_EQ(Imprime(), 0);
    EXPECT_EQ(dialogues, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(TableAffichee(), affichee);
}

// A job that cannot start (here a PDF file in a folder that does not exist) is
// reported instead of printing nothing without a word; the grid keeps its table.
TEST_F(Impression, APrinterThatCannotStartIsReported)
{
    Calcule();
    sortie = dossier.filePath("missing/sortie.pdf");
    const std::shared_ptr<cArray> affichee = TableAffichee();
    w->_FilePrint_Action();
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::ImprimanteIndisponible()}));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(QFile::exists(sortie));
    EXPECT_EQ(TableAffichee(), affichee);
}

// The distributed-load line of the presentation comes only when its counter reads a
// whole number other than 0; a hidden column is left out of its table.
TEST_F(Impression, PresentationAndHiddenColumns)
{
    const struct {
        const char* compteur;
        bool ligne;
    } cas[] = {{"0", false}, {"", false}, {"abc", false}, {"00", false}, {"2", true}, {"12 loads", true}};
    const QString libelle = w->StaticNbreFrepart()->text();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.compteur);
        w->NbreFrepart()->setText(c.compteur);
        Imprime();
        EXPECT_EQ(Rang(libelle) != -1, c.ligne);
    }

    cArray& elements = *Modele().cCONECu;
    ASSERT_GE(elements.NbColonnes, 4);
    elements.largCol[3] = 0;
    Imprime();
    EXPECT_EQ(Rang(Titre(Modele().cCONECu, 3)), -1);
    const long avant = Rang(Titre(Modele().cCONECu, 2)), apres = Rang(Titre(Modele().cCONECu, 4));
    ASSERT_NE(avant, -1);
    ASSERT_NE(apres, -1);
    EXPECT_EQ(journal[size_t(avant)].y, journal[size_t(apres)].y);
}

// Every text of a table stands between the lines of its cell, the font's whole height
// (brackets and descenders of the titles included) clear of the lines' width.
TEST_F(Impression, EveryTableTextStandsBetweenTheBordersOfItsCell)
{
    Calcule();
    std::vector<Fenetre1::TraitImprime> traits;
    Fenetre1::JournalTraits = &traits;
    Imprime();
    Fenetre1::JournalTraits = nullptr;
    // The font as the printer lays it out: 72 dots an inch.
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setResolution(72);
    const QFontMetricsF fm(QApplication::font(), &imprimante);
    int cellules = 0;
    for (const auto& t : journal) {
        const double milieu = t.x + fm.horizontalAdvance(t.texte) / 2;
        const Fenetre1::TraitImprime* dessus = nullptr;
        const Fenetre1::TraitImprime* dessous = nullptr;
        for (const auto& l : traits) {
            if (l.page != t.page || l.y1 != l.y2 || milieu < std::min(l.x1, l.x2) || milieu > std::max(l.x1, l.x2))
                continue;
            if (l.y1 <= t.y && (!dessus || l.y1 > dessus->y1)) dessus = &l;
            if (l.y1 > t.y && (!dessous || l.y1 < dessous->y1)) dessous = &l;
        }
        if (!dessus || !dessous || dessous->y1 - dessus->y1 > 2 * fm.lineSpacing()) continue;  // not in a cell
        ++cellules;
        EXPECT_GE(t.y - fm.ascent(), dessus->y1 + dessus->epaisseur / 2 - 1e-9) << t.texte.toStdString();
        EXPECT_LE(t.y + fm.descent(), dessous->y1 - dessous->epaisseur / 2 + 1e-9) << t.texte.toStdString();
    }
    // Titles and values of the five data and three result tables.
    EXPECT_GT(cellules, 40);
}

// A model with many nodes on a small page: every page has its header, nothing is drawn
// below the foot of the page, and each page is one sheet.
TEST_F(Impression, LongTablesRunOverPagesWithinThePage)
{
    cArray& noeuds = *Modele().cCORGu;
    for (int i = 0; i < 60; ++i) {
        noeuds.AddLigne(noeuds.NbLignes + 1);
        noeuds.Put(noeuds.NbLignes, 1, 10.0 * i);
    }
    Modele().NNTu = noeuds.NbLignes;
    page = QSizeF(420, 300);

    const int feuilles = Imprime();
    const int64_t pages = DernierePage();
    EXPECT_GE(pages, 3);
    EXPECT_EQ(feuilles, pages);
    for (int64_t p = 1; p <= pages; ++p) EXPECT_EQ(Pages(QString("Page %1").arg(p)), std::set<int64_t>{p});
    for (const auto& t : journal) EXPECT_LE(t.y, page.height()) << t.texte.toStdString();
    // Every node row is printed once, its number in the row-number column.
    for (int j = 1; j <= noeuds.NbLignes; ++j) EXPECT_FALSE(Pages(QString::number(j)).empty()) << j;
    // The header row of the node table comes again at the top of the pages it runs over.
    EXPECT_GE(Pages(Titre(Modele().cCORGu, 1)).size(), 2u);

    // Pages 2 to 3 only: two sheets, the pages keeping their numbers.
    de = 2;
    a = 3;
    EXPECT_EQ(Imprime(), 2);
    std::set<int64_t> imprimees;
    for (const auto& t : journal) imprimees.insert(t.page);
    EXPECT_EQ(imprimees, (std::set<int64_t>{2, 3}));
    EXPECT_FALSE(Pages("Page 3").empty());
}

// A long printout shows its progress at once here (the delay set to 0): the dialog
// stands over every window, names the page it has reached and moves on; the
// printout is the same as without it. Cancel stops it within a page, and no file of
// the job is left.
class ImpressionLongue : public Impression {
protected:
    void SetUp() override
    {
        Impression::SetUp();
        delai = Fenetre1::DelaiProgresImpression;
        Fenetre1::DelaiProgresImpression = 0;
        cArray& noeuds = *Modele().cCORGu;
        while (noeuds.NbLignes < 3000) {
            noeuds.AddLigne(noeuds.NbLignes + 1);
            noeuds.Put(noeuds.NbLignes, 1, double(noeuds.NbLignes));
        }
        Modele().NNTu = noeuds.NbLignes;
    }
    void TearDown() override
    {
        Fenetre1::DelaiProgresImpression = delai;
        Impression::TearDown();
    }
    // What the dialog showed each time the printing let events through, and whether
    // Cancel was pressed at the `arret`-th of them (0: never).
    struct Vu {
        bool visible, modal;
        int valeur;
        QString texte;
    };
    std::vector<Vu> Suit(int arret)
    {
        ihm.Clear();
        auto vus = std::make_shared<std::vector<Vu>>();
        auto* regard = new QTimer(w);
        regard->setInterval(0);
        QObject::connect(regard, &QTimer::timeout, w, [vus, arret, regard] {
            QProgressDialog* d = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(t); p && p->isVisible()) d = p;
            if (!d) return;
            vus->push_back({d->isVisible(), QApplication::activeModalWidget() == d, d->value(), d->labelText()});
            // With KV_CAPTURES set to a folder, the dialog as it stands, for a look.
            if (vus->size() == 5 && !qEnvironmentVariable("KV_CAPTURES").isEmpty())
                d->grab().save(qEnvironmentVariable("KV_CAPTURES") + "/impression-progres.png");
            if (int(vus->size()) == arret) {
                regard->stop();
                QPushButton* annuler = d->findChild<QPushButton*>();
                ASSERT_NE(annuler, nullptr);
                QTest::mouseClick(annuler, Qt::LeftButton);
            }
        });
        regard->start();
        pdfs = Imprime();
        delete regard;
        return *vus;
    }
    int delai = 0;
    int pdfs = 0;
};

TEST_F(ImpressionLongue, ShowsItsProgressAndPrintsTheSame)
{
    Fenetre1::DelaiProgresImpression = 1000000;
    const int sans = Imprime();
    const std::vector<Fenetre1::TexteImprime> attendu = journal;
    ASSERT_GE(sans, 50);
    Fenetre1::DelaiProgresImpression = 0;

    const std::vector<Vu> vus = Suit(0);
    EXPECT_EQ(pdfs, sans);
    ASSERT_EQ(journal.size(), attendu.size());
    // Every text at its place on its page; the date of the headers (at x 10) may have
    // moved on a second.
    for (size_t i = 0; i < journal.size(); ++i) {
        EXPECT_EQ(journal[i].page, attendu[i].page);
        EXPECT_EQ(journal[i].y, attendu[i].y);
        if (journal[i].x != 10) {
            EXPECT_EQ(journal[i].texte, attendu[i].texte) << i;
        }
    }
    ASSERT_GE(vus.size(), 10u);
    int page = 0;
    for (const Vu& v : vus) {
        EXPECT_TRUE(v.modal);
        const QRegularExpressionMatch m = QRegularExpression("^Printing page (\\d+)$").match(v.texte);
        ASSERT_TRUE(m.hasMatch()) << v.texte.toStdString();
        EXPECT_GE(m.captured(1).toInt(), page);
        page = m.captured(1).toInt();
    }
    EXPECT_GT(page, sans / 2);
    EXPECT_LT(vus.front().valeur, vus.back().valeur);
    EXPECT_LT(vus.back().valeur, 1000);
    // Done: no dialog is left.
    for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QProgressDialog*>(t), nullptr);
}

TEST_F(ImpressionLongue, CancelStopsItAndLeavesNoFile)
{
    const std::vector<Vu> vus = Suit(3);
    ASSERT_EQ(vus.size(), 3u);
    // It stopped at once: at the pages reached, not the seventy of the whole.
    EXPECT_LE(DernierePage(), 3);
    EXPECT_EQ(pdfs, 0);
    EXPECT_FALSE(QFile::exists(pdf()));
    // Only the usual word on the results, uncalculated here; the cancel says nothing.
    EXPECT_EQ(ihm.messages, std::vector<std::string>{Module1::erreur24()});
    for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QProgressDialog*>(t), nullptr);
    // The window works on: a whole printout follows.
    Fenetre1::DelaiProgresImpression = 1000000;
    EXPECT_GE(Imprime(), 50);
}

// A column wider than the page is printed alone, clipped, on a page of its own; the
// columns around it come in their own blocks and the printing ends.
TEST_F(Impression, ColumnWiderThanThePageGetsAPageOfItsOwn)
{
    cArray& noeuds = *Modele().cCORGu;
    ASSERT_GE(noeuds.NbColonnes, 2);
    noeuds.largCol[1] = 5000;
    const QString large = Titre(Modele().cCORGu, 1), apres = Titre(Modele().cCORGu, 2),
                  avant = Titre(Modele().cCORGu, 0);

    const int feuilles = Imprime();
    ASSERT_GT(feuilles, 0);
    EXPECT_EQ(feuilles, DernierePage());
    const std::set<int64_t> pagesLarge = Pages(large);
    ASSERT_EQ(pagesLarge.size(), 1u);
    const int64_t p = *pagesLarge.begin();
    EXPECT_GT(p, 1);
    ASSERT_FALSE(Pages(apres).empty());
    EXPECT_GT(*Pages(apres).begin(), p);
    // Every block leads with the row numbers: on the first page and on the wide one.
    EXPECT_EQ(Pages(avant).count(1), 1u);
    EXPECT_EQ(Pages(avant).count(p), 1u);
    // Alone on its page: below the page header, only the column's title and its cells,
    // beside the row numbers and their title.
    std::set<QString> permis = {large, avant};
    for (int j = 1; j <= noeuds.NbLignes; ++j) {
        permis.insert(QString::fromStdString(noeuds.Printf(j, 1)));
        permis.insert(QString::number(j));
    }
    double yEntete = -1;
    for (const auto& t : journal)
        if (t.page == p && t.texte == QString("Page %1").arg(p)) yEntete = t.y;
    ASSERT_GT(yEntete, 0);
    int cellules = 0;
    for (const auto& t : journal) {
        if (t.page != p || t.y == yEntete) continue;
        EXPECT_EQ(permis.count(t.texte), 1u) << t.texte.toStdString();
        cellules += t.texte != large && t.texte != avant;
    }
    EXPECT_EQ(cellules, 2 * noeuds.NbLignes);

    // The same on a page too small for even one row under the header: still ends.
    page = QSizeF(300, 40);
    EXPECT_GT(Imprime(), 0);
}

}  // namespace

TEST_F(Impression, TheWaitCursorShowsWhileThePagesArePrintedNotOverTheDialog)
{
    Calcule();
    bool attenteAuDialogue = true;
    const auto dialogue = Fenetre1::DialogueImpression;
    Fenetre1::DialogueImpression = [&](QPrinter& p, QWidget* parent) {
        attenteAuDialogue = ihm.waitCursor;
        return dialogue(p, parent);
    };
    ihm.Clear();
    EXPECT_GT(Imprime(), 0);
    Fenetre1::DialogueImpression = dialogue;
    EXPECT_FALSE(attenteAuDialogue);
    const std::vector<std::string>& e = ihm.events;
    EXPECT_NE(std::find(e.begin(), e.end(), "WaitCursor:on"), e.end());
    EXPECT_FALSE(ihm.waitCursor);
}

// A table too wide for the page is printed in blocks of columns, one under the other:
// every block starts with the row numbers, so that a value of a later block can be
// told to its row.
TEST_F(Impression, EveryBlockOfAWideTableCarriesTheRowNumbers)
{
    // The row numbers and one column of 80 fit on 200 points, not a second one.
    page = QSizeF(200, 842);
    Imprime();
    const std::shared_ptr<cArray> noeuds = Modele().cCORGu;
    const long x = Rang(Titre(noeuds, 1)), y = Rang(Titre(noeuds, 2), std::max(0L, x));
    ASSERT_NE(x, -1);
    ASSERT_NE(y, -1);
    ASSERT_NE(journal[size_t(x)].y, journal[size_t(y)].y) << "the nodes came in one block";
    for (const long titre : {x, y}) {
        const int64_t k = titre == x ? 1 : 2;
        SCOPED_TRACE(k);
        // The header of the block names the row-number column, the rows follow.
        ASSERT_GE(titre, 1);
        EXPECT_EQ(journal[size_t(titre - 1)].texte, Titre(noeuds));
        EXPECT_EQ(journal[size_t(titre - 1)].y, journal[size_t(titre)].y);
        for (int64_t j = 1; j <= noeuds->NbLignes; ++j) {
            const size_t n = size_t(titre + 1 + 2 * (j - 1));
            ASSERT_LT(n + 1, journal.size());
            EXPECT_EQ(journal[n].texte, QString::number(j));
            EXPECT_EQ(journal[n + 1].texte, QString::fromStdString(noeuds->Printf(j, k)));
            EXPECT_EQ(journal[n].y, journal[n + 1].y);
            EXPECT_LT(journal[n].x, journal[n + 1].x);
        }
    }
}
