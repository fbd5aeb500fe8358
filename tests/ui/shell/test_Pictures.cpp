// The shared pictures: found by file name, loaded once, retried while missing.
#include "ui/shell/Pictures.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Cas {
    const char* getter;
    Pictures::Image (*donne)();
    const char* fichier;
    int largeur;  // the canvas or button the picture backs
    int hauteur;
};

const std::vector<Cas>& Tous()
{
    using namespace Pictures;
    static const std::vector<Cas> cas = {
        {"Rectangulaire", Rectangulaire, "Rectangulaire.jpg", 200, 200},
        {"Rond1", Rond1, "Rond1.jpg", 200, 200},
        {"FlecheH", FlecheH, "FlecheH.jpg", 24, 24},
        {"FlechaG", FlechaG, "FlechaG.jpg", 24, 24},
        {"FlecheD", FlecheD, "FlecheD.jpg", 24, 24},
        {"FlechaB", FlechaB, "FlechaB.jpg", 24, 24},
        {"RotationY1", RotationY1, "RotationY1.jpg", 24, 24},
        {"RotationY", RotationY, "RotationY.jpg", 24, 24},
        {"RotationX1", RotationX1, "RotationX1.jpg", 24, 24},
        {"RotationX", RotationX, "RotationX.jpg", 24, 24},
        {"Loupe1", Loupe1, "Loupe1.jpg", 24, 24},
        {"Loupe", Loupe, "Loupe.jpg", 24, 24},
        {"repere3D", repere3D, "repere3D.jpg", 150, 150},
        {"PictElt3D", PictElt3D, "PictElt3D.jpg", 740, 185},
        {"PictElt2D", PictElt2D, "PictElt2D.jpg", 670, 150},
        {"Apropos", Apropos, "Apropos.jpg", 478, 282},
        {"NumElt", NumElt, "NumElt.png", 24, 24},
        {"NumNoeud", NumNoeud, "NumNoeud.png", 24, 24},
        {"React", React, "React.png", 24, 24},
        {"Force", Force, "Force.png", 24, 24},
        {"Contrainte", Contrainte, "Contrainte.png", 24, 24},
        {"Tube1", Tube1, "Tube1.jpg", 200, 200},
        {"TubeRectangulaire", TubeRectangulaire, "TubeRectangulaire.jpg", 200, 200},
        {"TubeRectangulaireL", TubeRectangulaireL, "TubeRectangulaireL.jpg", 200, 200},
    };
    return cas;
}

// Every test starts with nothing loaded and leaves the program's own lookup in place.
class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pictures::OublieTout();
        Pictures::ChangeChargeur({});
    }
    void TearDown() override
    {
        Pictures::ChangeChargeur({});
        Pictures::OublieTout();
    }

    // Records the names asked for, then looks them up among the resources unless absent.
    void Espionne(QStringList absents = {})
    {
        Pictures::ChangeChargeur([this, absents](const QString& nom) -> Pictures::Image {
            demandes.append(nom);
            if (absents.contains(nom)) return nullptr;
            return Pictures::ChargeRessource(nom);
        });
    }

    QStringList demandes;
};

TEST_F(PicturesTest, EveryGetterFindsItsPictureAtTheSizeOfWhatItBacks)
{
    for (const Cas& c : Tous()) {
        SCOPED_TRACE(c.getter);
        const Pictures::Image image = c.donne();
        ASSERT_NE(image, nullptr);
        ASSERT_FALSE(image->isNull());
        if (QString(c.fichier) == "Apropos.jpg") {
            // Drawn for the About window: it must at least cover the window's canvas.
            EXPECT_GE(image->width(), c.largeur);
            EXPECT_GE(image->height(), c.hauteur);
        } else {
            EXPECT_EQ(image->width(), c.largeur);
            EXPECT_EQ(image->height(), c.hauteur);
        }
    }
}

TEST_F(PicturesTest, EachFileIsLookedUpOnceByItsOwnNameAndThenShared)
{
    Espionne();
    std::vector<Pictures::Image> premiers;
    for (const Cas& c : Tous()) premiers.push_back(c.donne());
    for (size_t i = 0; i < Tous().size(); ++i) {
        SCOPED_TRACE(Tous()[i].getter);
        // A second window asking again gets the very same picture, and no file is read.
        EXPECT_EQ(Tous()[i].donne(), premiers[i]);
        EXPECT_EQ(Tous()[i].donne(), premiers[i]);
        EXPECT_EQ(demandes.count(QString(Tous()[i].fichier)), 1);
    }
    EXPECT_EQ(demandes.size(), int(Tous().size()));
}

TEST_F(PicturesTest, AMissingFileGivesNothingAndIsTriedAgainAtEachCall)
{
    Espionne({"Loupe.jpg"});
    EXPECT_EQ(Pictures::Loupe(), nullptr);
    EXPECT_EQ(Pictures::Loupe(), nullptr);
    EXPECT_EQ(demandes, QStringList({"Loupe.jpg", "Loupe.jpg"}));
    // The zoom-out picture beside it is unaffected.
    EXPECT_NE(Pictures::Loupe1(), nullptr);

    // Once the file is there, the next call finds it and keeps it.
    demandes.clear();
    Espionne();
    const Pictures::Image trouvee = Pictures::Loupe();
    ASSERT_NE(trouvee, nullptr);
    EXPECT_EQ(Pictures::Loupe(), trouvee);
    EXPECT_EQ(demandes, QStringList({"Loupe.jpg"}));
}

TEST_F(PicturesTest, TheResourceLookupOfAnUnknownNameIsSilent)
{
    QStringList messages;
    static QStringList* capture = nullptr;
    capture = &messages;
    const QtMessageHandler avant =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            capture->append(m);
        });
    const Pictures::Image image = Pictures::ChargeRessource("Absent.jpg");
    const Pictures::Image vide = Pictures::ChargeRessource("");
    qInstallMessageHandler(avant);
    capture = nullptr;
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(vide, nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(PicturesTest, LeftAndDownArrowsAreSpelledWithAnA)
{
    Espionne();
    Pictures::FlecheH();
    Pictures::FlechaG();
    Pictures::FlecheD();
    Pictures::FlechaB();
    EXPECT_EQ(demandes, QStringList({"FlecheH.jpg", "FlechaG.jpg", "FlecheD.jpg", "FlechaB.jpg"}));
    // Named with the other vowel, a file is not found.
    for (const char* faux : {"FlecheG.jpg", "FlecheB.jpg", "FlechaH.jpg", "FlechaD.jpg"}) {
        SCOPED_TRACE(faux);
        EXPECT_EQ(Pictures::ChargeRessource(faux), nullptr);
    }
}

TEST_F(PicturesTest, TheArrowsPointWhereTheirButtonsMoveTheDrawing)
{
    // Each arrow is a dark shape on white: its tip is the end of the picture where the
    // shape is narrowest. Compare the inked pixels of the two halves along its axis.
    struct Fleche {
        Pictures::Image (*donne)();
        int dx, dy;  // direction of the tip
    };
    for (const Fleche& f : {Fleche{Pictures::FlecheH, 0, -1}, Fleche{Pictures::FlechaB, 0, 1},
                            Fleche{Pictures::FlechaG, -1, 0}, Fleche{Pictures::FlecheD, 1, 0}}) {
        const Pictures::Image image = f.donne();
        ASSERT_NE(image, nullptr);
        const QImage img = image->toImage();
        // Ink in the outer quarter at each end along the axis: the head end holds the
        // wide triangle near its base and little at its tip, the tail end a narrow shaft.
        auto encre = [&](int de, int a) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const int t = f.dx != 0 ? x : y;
                    if (t >= de && t < a && qGray(img.pixel(x, y)) < 128) ++n;
                }
            return n;
        };
        const int s = f.dx != 0 ? img.width() : img.height();
        const int pres = encre(s / 4, s / 2), loin = encre(s / 2, 3 * s / 4);
        // The base of the head, which is the widest part, lies in the half of the tip.
        const bool pointeAuDebut = f.dx + f.dy < 0;  // up or left
        if (pointeAuDebut) EXPECT_GT(pres, loin);
        else EXPECT_GT(loin, pres);
    }
}

}  // namespace
