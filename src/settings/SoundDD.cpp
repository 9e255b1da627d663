/*
 * Edits the three sounds of a LottrySound, each through a line edit, a Test button and a loop box.
 * The constructor copies the sound's paths, as ShownPaths presents them, and its loop flags into
 * members and controls; Save copies the controls back into the members and straight into *m_pSound
 * on each loop click, test and OK. A 100 ms timer reports files found unplayable after Browse or
 * Test and keeps a looping test sound going. OK reads each changed sound with its own probe inside
 * a nested event loop of at most kOkWaitMs, then asks whether to keep any that failed.
 */
#include "settings/SoundDD.h"

#include "base/AppPaths.h"
#include "media/QtSoundDevice.h"
#include "model/LottrySound.h"
#include "settings/DialogData.h"
#include "show/MessageBoxPrompter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

// When no factory is given, the test player and the probes both use the QtSoundDevice factory.
SoundDD::SoundDD(LottrySound* sound, QWidget* parent, Prompter* prompter,
                 const SoundDeviceFactory& makeDevice)
    : QDialog(parent), m_pSound(sound),
      m_player(makeDevice ? makeDevice : QtSoundDevice::Factory()),
      m_makeDevice(makeDevice ? makeDevice : QtSoundDevice::Factory()) {
    // The dialog owns its MessageBoxPrompter only when the caller gave no prompter.
    if (!prompter) {
        m_pOwnPrompter = std::make_unique<MessageBoxPrompter>(this);
        prompter = m_pOwnPrompter.get();
    }
    m_pPrompter = prompter;
    setWindowTitle(QStringLiteral("Sound"));
    BuildControls();

    QString shown[3];
    // shown is indexed by Kind, so each slot lands in the member for the same sound.
    ShownPaths(*m_pSound, shown);
    m_strBackFile = shown[Rolling];
    m_strStopFile = shown[Winning];
    m_strBBFile = shown[Bulletin];
    m_bLoopBack = m_pSound->m_bLoopBack ? 1 : 0;
    m_bLoopStop = m_pSound->m_bLoopStop ? 1 : 0;
    m_bLoopBB = m_pSound->m_bLoopBB ? 1 : 0;
    // These paths, as shown, are what StartOkChecks compares against, so a sound left as the
    // dialog opened with it is not read again at OK.
    for (const Kind kind : {Rolling, Winning, Bulletin})
        m_strOpened[kind] = FileMember(kind);
    WriteControls();
    // Started last, once members and controls are filled, since each tick reads them.
    m_timer.start(kTickMs, this);
}

SoundDD::~SoundDD() {
    // The test sound stops together with the dialog.
    m_timer.stop();
    m_player.Stop();
}

void SoundDD::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildGroup(Rolling, QStringLiteral("The sound with the rolling symbol")));
    layout->addWidget(
        BuildGroup(Winning, QStringLiteral("The sound when a winning number pulled out")));
    layout->addWidget(BuildGroup(Bulletin, QStringLiteral("The sound when bulletin board pop up")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The box's buttons go through the overridden accept and reject, not QDialog's own.
    connect(buttons, &QDialogButtonBox::accepted, this, &SoundDD::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SoundDD::reject);
    layout->addWidget(buttons);
}

QWidget* SoundDD::BuildGroup(Kind kind, const QString& title) {
    auto* group = new QGroupBox(title, this);
    m_pFile[kind] = new QLineEdit(group);
    m_pFile[kind]->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("Browse"), group);
    m_pTest[kind] = new QPushButton(QStringLiteral("Test"), group);
    m_pLoop[kind] = new QCheckBox(QStringLiteral("Loop play"), group);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_pFile[kind], 1);
    row->addWidget(browse);
    row->addWidget(m_pTest[kind]);
    row->addWidget(m_pLoop[kind]);
    // kind is captured by value, so each group's buttons act on their own sound.
    connect(browse, &QPushButton::clicked, this, [this, kind] { OnBrowse(kind); });
    connect(m_pTest[kind], &QPushButton::clicked, this, [this, kind] { OnTest(kind); });
    // Saving on each click lets the timer tick see a changed loop flag while a test sound plays.
    connect(m_pLoop[kind], &QCheckBox::clicked, this, [this] { Save(); });
    return group;
}

void SoundDD::ShownPaths(const LottrySound& sound, QString shown[3]) {
    shown[Rolling] = sound.m_strBackSound;
    shown[Winning] = sound.m_strStopSound;
    shown[Bulletin] = sound.m_strBBSound;
    // When the bulletin path has a path separator all three stay as stored; otherwise all three,
    // whatever their own form, go through DialogData::InAppFolder.
    if (HasPathSeparator(sound.m_strBBSound))
        return;
    for (int k = 0; k < 3; ++k)
        shown[k] = DialogData::InAppFolder(shown[k]);
}

QString SoundDD::FileFilter() {
    // Pairs of label and pattern separated by '|' and ending in '||'; OnBrowse converts it with
    // DialogData::QtFileFilter.
    return QStringLiteral("All support types|*.mp3;*.wav;*.mid|mp3 file(*.mp3)|*.mp3|wav "
                          "file(*.wav)|*.wav|midi file(*.mid)|*.mid|All files(*.*)|*.*||");
}

QString SoundDD::UnplayableText(const QString& file) {
    return QStringLiteral("The sound file cannot be played:\n") + file;
}

QString SoundDD::KeepUnplayableQuestion(const QStringList& files) {
    // One file gets the singular text; two or more are listed one per line.
    if (files.size() == 1)
        return UnplayableText(files.first()) + QStringLiteral("\nDo you want to keep it?");
    return QStringLiteral("The sound files cannot be played:\n") + files.join(QLatin1Char('\n')) +
           QStringLiteral("\nDo you want to keep them?");
}

QString& SoundDD::FileMember(Kind kind) {
    // Bulletin, and any value outside Kind, falls through to the bulletin member, so every path
    // returns a reference.
    switch (kind) {
    case Rolling:
        return m_strBackFile;
    case Winning:
        return m_strStopFile;
    case Bulletin:
        break;
    }
    return m_strBBFile;
}

int& SoundDD::LoopMember(Kind kind) {
    switch (kind) {
    case Rolling:
        return m_bLoopBack;
    case Winning:
        return m_bLoopStop;
    case Bulletin:
        break;
    }
    return m_bLoopBB;
}

void SoundDD::WriteControls() {
    for (const Kind kind : {Rolling, Winning, Bulletin}) {
        m_pFile[kind]->setText(FileMember(kind));
        m_pLoop[kind]->setChecked(LoopMember(kind) != 0);
    }
}

void SoundDD::Save() {
    for (const Kind kind : {Rolling, Winning, Bulletin}) {
        // Controls go into the members first, then all six members into *m_pSound, so *m_pSound
        // already holds whatever was tested or loop-toggled when Cancel is pressed.
        FileMember(kind) = m_pFile[kind]->text();
        LoopMember(kind) = m_pLoop[kind]->isChecked() ? 1 : 0;
    }
    m_pSound->m_strBackSound = m_strBackFile;
    m_pSound->m_strStopSound = m_strStopFile;
    m_pSound->m_strBBSound = m_strBBFile;
    m_pSound->m_bLoopBack = m_bLoopBack;
    m_pSound->m_bLoopStop = m_bLoopStop;
    m_pSound->m_bLoopBB = m_bLoopBB;
}

void SoundDD::OnBrowse(Kind kind) {
    const QString chosen =
        m_pPrompter->ChooseOpenFile(QStringLiteral("Open"), DialogData::QtFileFilter(FileFilter()));
    // An empty result is a cancelled chooser: the edit and the probe stay as they were.
    if (chosen.isEmpty())
        return;
    m_pFile[kind]->setText(chosen);
    ProbeChosen(chosen);
}

void SoundDD::ProbeChosen(const QString& file) {
    // One probe is made on first use and reused for each later choice.
    if (!m_pProbe)
        m_pProbe = std::make_unique<MCISound>(m_makeDevice());
    m_strProbed = file;
    m_pProbe->Open(file);
    // Reports now if the answer is already known; otherwise m_strProbed stays set and each timer
    // tick asks again.
    ReportUnplayableChoice();
}

void SoundDD::ReportUnplayableChoice() {
    if (m_strProbed.isEmpty())
        return;
    // Not failed with a length of 0 means still being read: m_strProbed is kept for the next tick.
    if (!m_pProbe->HasFailed()) {
        // A length known means the file was read whole: nothing more to learn.
        if (m_pProbe->GetLength() > 0) {
            m_strProbed.clear();
            m_pProbe->Close();
        }
        return;
    }
    const QString file = m_strProbed;
    m_strProbed.clear(); // the box spins the event loop: a tick meanwhile tells nothing more
    m_pProbe->Close();
    m_pPrompter->Message(UnplayableText(file), Prompter::Icon::Warning);
}

void SoundDD::OnTest(Kind kind) {
    // Save first, so the path and loop flag used below match what the controls show now.
    Save();
    // The old sound stops before the file and loop flag are replaced.
    m_player.Stop();
    m_player.m_bLoop = LoopMember(kind) != 0;
    // A bare name is a sound of the program folder, as when the show plays it, not a file of
    // whatever folder the program was started from.
    m_player.m_strFile = MakeAbsolutePath(FileMember(kind));
    m_player.Start();
    m_player.PlayIfIdle();
    // The absolute path is kept, so a failure is told with the full path the player tried.
    m_strTested = m_player.m_strFile;
    ReportUnplayableTest();
}

void SoundDD::ReportUnplayableTest() {
    // Nothing is told until the player reports a failure; a test that never fails keeps
    // m_strTested set until the next test, OK or Cancel.
    if (m_strTested.isEmpty() || !m_player.Current().HasFailed())
        return;
    const QString file = m_strTested;
    m_strTested.clear(); // the box spins the event loop: a tick meanwhile tells nothing more
    m_pPrompter->Message(UnplayableText(file), Prompter::Icon::Warning);
}

void SoundDD::OnTimerTick() {
    ReportUnplayableTest();
    ReportUnplayableChoice();
    // Only a kind whose path, made absolute as in OnTest, is the player's file and whose loop flag
    // is set keeps it looping; after testing a rolling sound with loop on, its path matches and
    // OnLoopTick runs every 100 ms.
    for (const Kind kind : {Rolling, Bulletin, Winning}) {
        if (MakeAbsolutePath(FileMember(kind)) != m_player.m_strFile || !LoopMember(kind))
            continue;
        m_player.m_bLoop = true;
        m_player.OnLoopTick();
    }
}

void SoundDD::timerEvent(QTimerEvent* event) {
    // Only this dialog's timer is handled here; other timers go to QDialog.
    if (event->timerId() == m_timer.timerId()) {
        OnTimerTick();
        return;
    }
    QDialog::timerEvent(event);
}

void SoundDD::accept() {
    // WaitForOkChecks spins the event loop, so OK can arrive again during the wait.
    if (m_bAccepting)
        return; // pressed again while the sounds are read
    // Pending Browse and Test reports are dropped so no warning box opens during the OK checks.
    m_strTested.clear();
    m_strProbed.clear();
    m_player.Stop();
    Save();
    StartOkChecks();
    WaitForOkChecks();
    FinishAccept();
}

void SoundDD::StartOkChecks() {
    m_bAccepting = true;
    for (const Kind kind : {Rolling, Winning, Bulletin}) {
        // As the show will play it: a bare name is a sound of the program folder. An empty one
        // is silence, which is no fault.
        const QString file = MakeAbsolutePath(FileMember(kind));
        // Skipped, with any earlier probe dropped: an empty path, which is silence, and a path
        // equal to the one the dialog opened with; opened with roll.wav and still roll.wav is not
        // read, changed to new.wav it is.
        if (FileMember(kind).isEmpty() || FileMember(kind) == m_strOpened[kind]) {
            m_pOkProbe[kind].reset();
            continue;
        }
        if (!m_pOkProbe[kind])
            m_pOkProbe[kind] = std::make_unique<MCISound>(m_makeDevice());
        m_pOkProbe[kind]->Open(file);
    }
}

bool SoundDD::OkChecksDone() const {
    return std::all_of(std::begin(m_pOkProbe), std::end(m_pOkProbe),
                       [](const std::unique_ptr<MCISound>& probe) {
                           // A kind is settled when it has no probe, has failed, or has a length
                           // above 0; a length of 0 without failure is still being read.
                           return !probe || probe->HasFailed() || probe->GetLength() > 0;
                       });
}

// The dialog stays live meanwhile (a sound is read in a moment, a long one in a second or so):
// Cancel or the close box still end it.
void SoundDD::WaitForOkChecks() {
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    // Quits once reject has cleared m_bAccepting, every probe is settled, or kOkWaitMs (10
    // seconds) has passed.
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!m_bAccepting || OkChecksDone() || waited.elapsed() > kOkWaitMs)
            loop.quit();
    });
    // Checked before the loop, so sounds already settled, or none to read, cost not even one 20 ms
    // poll.
    if (OkChecksDone())
        return;
    poll.start(20);
    loop.exec();
}

void SoundDD::FinishAccept() {
    // In that case reject has already closed the dialog.
    if (!m_bAccepting)
        return; // cancelled while the sounds were read
    QStringList unplayable;
    for (const std::unique_ptr<MCISound>& probe : m_pOkProbe) {
        // Only a failed probe is listed, so one still unread after the wait counts as playable;
        // two kinds with the same file list it once.
        if (probe && probe->HasFailed() && !unplayable.contains(probe->m_strFile))
            unplayable << probe->m_strFile;
    }
    // Probes are dropped and m_bAccepting cleared before the question, so a later OK starts its
    // checks afresh.
    EndOkChecks();
    // The operator may keep such a sound, as the dialog always allowed, or go back to it.
    if (!unplayable.isEmpty() && !m_pPrompter->AskYesNo(KeepUnplayableQuestion(unplayable)))
        return;
    QDialog::accept();
}

void SoundDD::EndOkChecks() {
    m_bAccepting = false;
    for (std::unique_ptr<MCISound>& probe : m_pOkProbe)
        probe.reset();
}

void SoundDD::reject() {
    m_strTested.clear();
    m_strProbed.clear();
    // Clearing m_bAccepting makes a running WaitForOkChecks quit at its next poll and its
    // FinishAccept return.
    EndOkChecks();
    m_player.Stop();
    QDialog::reject();
}

void SoundDD::closeEvent(QCloseEvent* event) {
    // The timer stops as well, so no tick reports or loops a sound after the close.
    m_player.Stop();
    m_timer.stop();
    QDialog::closeEvent(event);
}
