#pragma once
// What the application tests share: a private configuration folder, the recorder,
// the application object made as start-up makes it, and no window left behind.
#include "IhmRecorder.h"
#include "app/Capplication.h"
#include "common/Module1.h"
#include "ui/main/Fenetre1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

inline QList<Fenetre1*> Fenetres()
{
    QList<Fenetre1*> liste;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Fenetre1*>(w)) liste.append(f);
    return liste;
}

inline void FermeTout()
{
    for (Fenetre1* f : Fenetres()) delete f;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->hide();
}

class AppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The real configuration is never touched: the folder lives as long as the suite.
        config_ = new QTemporaryDir();
        qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        delete config_;
        config_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(config_->isValid());
        FermeTout();
        QFile::remove(Capplication::CheminPrefs());
        Module1::AppliqueReglages(Module1::ReglagesParDefaut());
        app = InitialiseProgram();
        ASSERT_NE(documents_.path(), QString());
    }
    void TearDown() override
    {
        FermeTout();
        app.reset();
        Module1::AppliqueReglages(Module1::ReglagesParDefaut());
    }

    // A path in the test's own folder.
    QString Chemin(const QString& nom) const { return QDir(documents_.path()).filePath(nom); }

    // Writes the bytes to a file of the test's folder and returns its path.
    QString Fichier(const QString& nom, const QByteArray& octets) const
    {
        QFile f(Chemin(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return f.fileName();
    }

    IhmRecorder rec;
    std::unique_ptr<Capplication> app;

private:
    static inline QTemporaryDir* config_ = nullptr;
    QTemporaryDir documents_;
};
