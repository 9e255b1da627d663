#include "model/OwnFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OwnFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("show/.restore-ab12/TumoScheme")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("elsewhere")));
        // The program folder reached through a link of its own.
        ASSERT_TRUE(QFile::link(folder(), root.filePath(QStringLiteral("alias"))));
    }
    QString folder() const { return root.filePath(QStringLiteral("show")); }
    QString in(const QString& name) const { return folder() + QLatin1Char('/') + name; }
    QString link(const QString& name, const QString& target) const {
        QString path = root.filePath(QStringLiteral("elsewhere/") + name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }

    QTemporaryDir root;
};

TEST_F(OwnFilesTest, TheProgramsFilesAreTheirsInAnySpellingAndThroughAnyLink) {
    const OwnFiles own(folder());
    const struct {
        QString path;
        bool own;
    } cases[] = {
        {in(QStringLiteral("default.TumoScheme")), true},
        {in(QStringLiteral("TUMOSTATUS.DAT")), true},
        {in(QStringLiteral("data.dat")), true},
        {in(QStringLiteral("Index.Dat")), true},
        {in(QStringLiteral("dataT.dat")), true},
        {in(QStringLiteral("data.dat.new")), true},
        {in(QStringLiteral("LayoutScreen.ini")), true},
        {in(QStringLiteral(".tumo.lock")), true},
        {in(QStringLiteral(".restore-ab12/TumoScheme")), true},
        {in(QStringLiteral(".backup-zz99")), true},
        {root.filePath(QStringLiteral("alias/data.dat")), true},
        {root.filePath(QStringLiteral("show/../show/./index.dat")), true},
        // A link elsewhere that leads to one of them, even one not made yet.
        {link(QStringLiteral("winners.txt"), in(QStringLiteral("default.TumoScheme"))), true},
        {link(QStringLiteral("later.txt"), in(QStringLiteral("dataT.dat"))), true},
        {link(QStringLiteral("hop.txt"), root.filePath(QStringLiteral("elsewhere/winners.txt"))),
         true},
        // Names the program does not keep, and its names outside its folder.
        {in(QStringLiteral("WinningNumbers.txt")), false},
        {in(QStringLiteral("output.txt")), false},
        {in(QStringLiteral("data.dat.txt")), false},
        {in(QStringLiteral("TumoScheme/data.dat")), false},
        {root.filePath(QStringLiteral("elsewhere/data.dat")), false},
        {link(QStringLiteral("pack.TSC"), root.filePath(QStringLiteral("elsewhere/x.TSC"))), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(own.Holds(c.path), c.own) << c.path.toStdString();
}

TEST_F(OwnFilesTest, TheSchemeFileAndTheExecutableAreTheirsWhereverTheyLie) {
    const QString scheme = root.filePath(QStringLiteral("elsewhere/show.TumoScheme"));
    const OwnFiles own(folder(), scheme);
    EXPECT_TRUE(own.Holds(scheme));
    EXPECT_TRUE(own.Holds(root.filePath(QStringLiteral("elsewhere/SHOW.TUMOSCHEME"))));
    EXPECT_TRUE(own.Holds(QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(own.Holds(root.filePath(QStringLiteral("elsewhere/other.TumoScheme"))));
}

} // namespace
