#include "base/AppPaths.h"
#include "common/RecordingPrompter.h"
#include "media/MovieTestUtil.h"
#include "model/TumoStatus.h"
#include "show/CTumoDlg.h"
#include "show/MainWindowTestUtil.h"
#include "show/ProgramRestart.h"
#include "store/PoolRecord.h"
#include "store/StoreTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace movietest;
using namespace mainwindowtest;

namespace {

// Every record's number end marker made into ordinary characters: the sizes still agree, so the
// start keeps the index, and the first record a draw reads is damaged.
bool DamageEveryRecord(const QString& dataPath) {
    QFile data(dataPath);
    if (!data.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = data.readAll();
    const QByteArray marker("\xFD\x00\xBA\x00", 4);
    if (!bytes.contains(marker))
        return false;
    bytes.replace(marker, QByteArray("x\0x\0", 4));
    return data.seek(0) && data.write(bytes) == bytes.size();
}

// Notes, at each message, whether the draw window was on the screen to have it over itself.
class WindowWatchingPrompter : public RecordingPrompter {
public:
    const QWidget* window = nullptr;
    QList<bool> windowShown;
    void Message(const QString& text, Icon icon) override {
        windowShown << (window && window->isVisible());
        RecordingPrompter::Message(text, icon);
    }
};

class MainWindowPoolDamage : public ProgramFolderTest {
protected:
    RecordingPrompter prompter;
};

} // namespace

TEST_F(MainWindowPoolDamage, ADrawMeetingADamagedRecordSaysSoOnceKeepsTheWinnersAndEnds) {
    QList<qint32> drawn;
    bool gaveUp = false;
    int code = -1;
    {
        CTumoDlg dlg(&prompter);
        // The session draws twice, then its pool is damaged on disk and the operator draws again.
        QTimer driver;
        int stage = 0;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (stage != 0 || !dlg.isVisible() || !dlg.Draw().IsDrawEnabled())
                return;
            stage = 1;
            for (int step = 0; step < 2; ++step) {
                dlg.Draw().OnDraw();
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return !dlg.Draw().IsLandingAwaited(); }, kWaitMs));
                dlg.Draw().OnRestart();
            }
            for (qsizetype i = 0; i < dlg.CurGrade()->m_taken.Count(); ++i)
                drawn << dlg.CurGrade()->m_taken.ValueAt(i);
            EXPECT_TRUE(DamageEveryRecord(dir.filePath("data.dat")));
            dlg.Draw().OnDraw();
        });
        driver.start(20);
        // Ends the session when the window does not end by itself.
        QTimer::singleShot(kWaitMs, &dlg, [&] {
            gaveUp = true;
            dlg.OnQuit();
        });
        code = dlg.DoModal();
        EXPECT_TRUE(dlg.IsQuitting());
        EXPECT_FALSE(dlg.isVisible());
    } // the window's end saves what it holds
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(gaveUp) << "the window went on after its pool was found damaged";
    ASSERT_EQ(drawn.size(), 2);
    // The damage message once, not followed by "the quantity of winning numbers..." or any other.
    EXPECT_EQ(prompter.messages, QStringList{StoreTexts::Damaged()});
    EXPECT_EQ(SavedWinners(), drawn);
    // The index is dropped, so that the next start rebuilds it from the records.
    EXPECT_EQ(QFileInfo(dir.filePath("index.dat")).size(), 0);
}

// A pool found damaged as the window starts says so once the window is on the screen: a box
// opened before it would lie behind the full-screen window, holding every key.
TEST_F(MainWindowPoolDamage, DamageFoundAtTheStartIsSaidOverTheShownWindow) {
    QByteArray data;
    for (const char* number : {"7", "8", "9"})
        PoolRecord::Append(data, QString::fromLatin1(number), QString());
    data += QByteArray("1\0\xFD\0", 4); // a record cut short by a kill
    QFile file(dir.filePath("data.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
    file.close();

    WindowWatchingPrompter watching;
    CTumoDlg dlg(&watching);
    watching.window = &dlg;
    ASSERT_TRUE(StartReady(dlg));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watching.messages.isEmpty(); }, kWaitMs));
    EXPECT_EQ(watching.messages, QStringList{StoreTexts::Damaged()});
    EXPECT_EQ(watching.windowShown, QList<bool>{true});
    EXPECT_EQ(dlg.ReadNumber(2).m_strNumber, "9");
    CTumoDlgTestAccess::SetNoSave(dlg, true);
    dlg.OnQuit();
}
