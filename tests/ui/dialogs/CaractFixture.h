#pragma once
// A document window, active, whose element table is opened in the grid; a double click
// on an element row opens the characteristics dialog the program registers for its kind.
#include "../FenetresOuvertes.h"
#include "../main/GrilleFenetreFixture.h"

#include "SelonTypePb.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/dialogs/CaractElement.h"
#include "ui/shell/Canevas.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>

#include <algorithm>
#include <ostream>
#include <memory>
#include <vector>

// Texts in failure messages as they read.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A frame with the element table of its kind and two elements, for the beam dialog:
// plane (22): n1, n2, E, A, Iw, fibre v, density, 1st element;
// space (23): n1, n2, E, G, A, Iv, Iw, fibres u, v, w, density, 1st element.
class CadreTemoin : public SelonTypePb<> {
public:
    explicit CadreTemoin(int64_t typePb) : type_(typePb) {}

    void iElemFin() override
    {
        iElemFin0();
        TypePb = type_;
        NDIM = type_ == 22 ? 2 : 3;
        NNEL = 2;
        NDLN = type_ == 22 ? 3 : 6;
        auto table = [](int64_t lignes, int64_t cols, int64_t quoi) {
            auto t = std::make_shared<cArray>();
            t->iArray(lignes, cols);
            t->quoi = quoi;
            t->bEditable = true;
            for (int64_t c = 0; c <= cols; ++c) {
                t->TitreCol[size_t(c)] = "c";
                t->FormatCol[size_t(c)] = "12-######0.000";
                t->largCol[size_t(c)] = 60;
            }
            return t;
        };
        NNTu = 3;
        NELTu = 2;
        cCORGu = table(NNTu, NDIM, 1);
        cCONECu = table(NELTu, type_ == 22 ? 8 : 12, 2);
        for (int64_t e = 1; e <= NELTu; ++e) {
            cCONECu->Put(e, 1, double(e));
            cCONECu->Put(e, 2, double(e + 1));
        }
        cFEXTu = table(0, NDLN + 1, 3);
        cREACu = table(0, NDLN + 1, 4);
        cFREPu = table(0, 3, 5);
        cCORP = table(0, NDIM, 6);
        for (auto* t : {&cCORG, &cCONEC, &cFEXT, &cREAC, &cResult}) *t = std::make_shared<cArray>();
    }

    // The row of element e from column 3 on.
    void Ligne(int64_t e, const std::vector<double>& valeurs)
    {
        for (size_t i = 0; i < valeurs.size(); ++i) cCONECu->Put(e, int64_t(i) + 3, valeurs[i]);
    }

private:
    int64_t type_;
};

class CaractFixture : public GrilleFenetreFixture {
protected:
    void SetUp() override
    {
        // The built-in library, as the program has it without a material file.
        Module1::LoadMaterial(::testing::TempDir() + "kv_pas_de_materiaux.csv");
        GrilleFenetreFixture::SetUp();
    }

    void TearDown() override
    {
        GrilleFenetreFixture::TearDown();
        // The dialogs close with their window; let them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Calculates the document: its results are then up to date.
    void Calcule()
    {
        Clique("ButCalcul");
        ASSERT_TRUE(Modele().bCalcul);
    }

    // The characteristics dialogs of type D open now, oldest first.
    template <class D>
    static std::vector<D*> Ouverts()
    {
        return FenetresOuvertes<D>();
    }

    // Shows the element table and double-clicks row r; the dialog that opened, or null.
    template <class D>
    D* DoubleClic(int64_t r)
    {
        Clique("ButEditElts");
        const std::vector<D*> avant = Ouverts<D>();
        ihm.ticks += 1000;  // far from any earlier click
        ihm.ticksStep = 10;
        CliqueCellule(1, r);
        CliqueCellule(1, r);
        ihm.ticksStep = 1000;
        ihm.ticks += 1000;
        return FenetreNouvelle<D>(avant);
    }

    static QLineEdit* Champ(QWidget* d, const char* nom) { return d->findChild<QLineEdit*>(QString::fromLatin1(nom)); }

    // Replaces the text of a field as typing does (its text-changed handler runs).
    static void Tape(QWidget* d, const char* nom, const QString& texte)
    {
        QLineEdit* c = Champ(d, nom);
        ASSERT_NE(c, nullptr) << nom;
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texte);
    }

    static QString Texte(QWidget* d, const char* nom)
    {
        QLineEdit* c = Champ(d, nom);
        return c ? c->text() : QStringLiteral("<none>");
    }

    // A control's place in the dialog's content area, whatever its parent.
    static QRect Place(QWidget* d, const char* nom)
    {
        QWidget* c = d->findChild<QWidget*>(QString::fromLatin1(nom));
        if (!c) return QRect();
        return QRect(c->mapTo(d, QPoint(0, 0)), c->size());
    }

    // What a grab of dialog d shows with page `page` of its section tabs in front: the
    // page's sketch pixel for pixel where the page lets it be seen (and so no other
    // page's), its caption's dark text, gone once the caption is empty, and its first
    // field white with the digits it holds. The grab is saved as `nom`_<page>.png into
    // $KV_CAPTURES when that is set.
    static void MontrePage(QDialog* d, int page, const char* nom)
    {
        struct Page {
            const char *croquis, *legende, *champ;
        };
        static const Page pages[] = {{"Canvas1", "Label1", "RondDiametre"},
                                     {"Canvas2", "Label2", "TubeDiametre"},
                                     {"Canvas3", "Label14", "RectHauteur"},
                                     {"Canvas4", "Label20", "TubeRectHauteur"}};
        SCOPED_TRACE(::testing::Message() << "page " << page + 1);
        auto* onglets = d->findChild<QTabWidget*>(QStringLiteral("TabPanel1"));
        ASSERT_NE(onglets, nullptr);
        onglets->setCurrentIndex(page);
        const Page& p = pages[page];
        auto* croquis = d->findChild<Canevas*>(QString::fromLatin1(p.croquis));
        auto* legende = d->findChild<QLabel*>(QString::fromLatin1(p.legende));
        QLineEdit* champ = Champ(d, p.champ);
        ASSERT_TRUE(croquis && legende && champ);
        champ->setText(QStringLiteral("888"));
        const QImage image = d->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), d->size());
        const QByteArray dossier = qgetenv("KV_CAPTURES");
        if (!dossier.isEmpty())
            image.save(QString::fromLocal8Bit(dossier) + QStringLiteral("/%1_%2.png").arg(nom).arg(page + 1));

        QWidget* feuille = onglets->currentWidget();
        const QRect vue = QRect(feuille->mapTo(d, QPoint(0, 0)), feuille->size());
        const QPoint origine = croquis->mapTo(d, QPoint(0, 0));
        const QRect montre = QRect(origine, croquis->Backdrop().size()).intersected(vue);
        ASSERT_GT(montre.width() * montre.height(), 150 * 150);
        const QImage dessin = croquis->Backdrop().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.copy(montre), dessin.copy(montre.translated(-origine)));

        // Pixels darker than half grey, and white ones, at a control's place.
        auto compte = [d](const QImage& im, QWidget* c, bool sombres) {
            const QRect r(c->mapTo(d, QPoint(0, 0)), c->size());
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QRgb v = im.pixel(x, y);
                    n += sombres ? qGray(v) < 128 : (v & 0xffffff) == 0xffffff;
                }
            return n;
        };
        const int legendeEcrite = compte(image, legende, true);
        const int chiffres = compte(image, champ, true);
        const int blanc = compte(image, champ, false);
        // The same page without the caption's text and the field's digits.
        const QString texte = legende->text();
        legende->setText(QString());
        champ->setText(QString());
        const QImage vide = d->grab().toImage().convertToFormat(QImage::Format_RGB32);
        legende->setText(texte);
        EXPECT_GT(legendeEcrite, 50) << "the caption's text";
        EXPECT_EQ(compte(vide, legende, true), 0) << "an empty caption";
        EXPECT_GT(blanc, champ->width() * champ->height() / 2) << "the field's ground";
        EXPECT_GT(chiffres, compte(vide, champ, true) + 40) << "the field's digits";
    }

    // The raw bits of a row, to tell "unchanged" from "written back equal".
    std::vector<double> Rangee(int64_t r) const
    {
        std::vector<double> v;
        const cArray& t = *Modele().cCONECu;
        for (int64_t c = 1; c <= t.NbColonnes; ++c) v.push_back(t.Get(r, c));
        return v;
    }
};
