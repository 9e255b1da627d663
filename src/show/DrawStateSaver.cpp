#include "show/DrawStateSaver.h"

#include "base/AppPaths.h"
#include "model/OwnFiles.h"
#include "model/PendingNumberFile.h"
#include "model/Prompter.h"
#include "model/TumoStatus.h"
#include "show/WinnersFile.h"
#include "show/WinnersFileWriter.h"

#include <QDir>
#include <QFileInfo>

DrawStateSaver::DrawStateSaver(TumoStatus& status, WinnersFileWriter& winners, Prompter& prompter,
                               std::function<bool()> quitting, WholeFileWriter* files)
    : m_status(status), m_winners(winners), m_prompter(prompter), m_quitting(std::move(quitting)),
      m_writer(files) {
    m_writer.SetReport([this](const BackgroundWriter::Outcome& outcome, const QString& path,
                              const QString& reason) {
        if (!outcome.ok)
            qWarning("%s: not saved: %s", qPrintable(path), qPrintable(reason));
        // Dropped when the window is gone before it arrives.
        QMetaObject::invokeMethod(
            this, [this, outcome] { OnBackgroundSave(outcome); }, Qt::QueuedConnection);
    });
}

void DrawStateSaver::Save(bool winnersText) {
    m_bPendingWinners = m_bPendingWinners || winnersText;
    if (m_bPending)
        return;
    m_bPending = true;
    QMetaObject::invokeMethod(this, &DrawStateSaver::SubmitPending, Qt::QueuedConnection);
}

void DrawStateSaver::SavePendingRecord() {
    // A save on its way writes it with the settings files; while they fail, the next one that
    // works does.
    if (m_bPending || m_bWriteFailing || m_status.m_bNoSave)
        return;
    // Alone only behind settings files known to be on disk: a record written after a failed save
    // must not pass for that save.
    if (!m_writer.WaitIdle(0)) {
        Save(false);
        return;
    }
    if (!m_writer.LastOutcome().ok)
        return;
    BackgroundWriter::Batch batch;
    AppendPendingRecord(batch);
    if (!batch.isEmpty())
        m_writer.Submit(std::move(batch));
}

void DrawStateSaver::AppendPendingRecord(BackgroundWriter::Batch& batch) {
    if (!m_pendingBytes)
        return;
    const QByteArray pending = m_pendingBytes();
    if (m_lastPending == pending)
        return;
    m_lastPending = pending;
    BackgroundWriter::File file;
    file.path =
        ResolveFileCase(PendingNumberFile::PathIn(QFileInfo(m_status.StatusFilePath()).path()));
    file.bytes = [pending](QByteArray& bytes) {
        bytes = pending;
        return true;
    };
    batch.append(file);
}

void DrawStateSaver::SubmitPending() {
    if (!m_bPending)
        return;
    const bool winnersText = m_bPendingWinners;
    m_bPending = false;
    m_bPendingWinners = false;
    Submit(winnersText);
}

void DrawStateSaver::Submit(bool winnersText) {
    // The files were deleted meanwhile (a reset): the state in memory must not bring them back.
    if (m_status.m_bNoSave)
        return;
    // A copy costs little whatever the number of winners: the drawn lists are shared with it
    // until the next draw adds to them. Encoding and writing happen on the writer's thread.
    std::shared_ptr<TumoStatus> copy = m_status.CopyForSave();
    BackgroundWriter::Batch batch;
    AppendPendingRecord(batch);
    BackgroundWriter::File status;
    status.path = ResolveFileCase(m_status.StatusFilePath());
    status.bytes = [copy](QByteArray& bytes) { return copy->EncodeStatusFile(bytes); };
    status.skipNextOnFailure = true; // the pair on disk stays the last one written together
    batch.append(status);
    BackgroundWriter::File scheme;
    scheme.path = ResolveFileCase(m_status.SchemeFilePath());
    scheme.bytes = [copy](QByteArray& bytes) { return copy->EncodeSchemeFile(bytes); };
    batch.append(scheme);
    // After the scheme, and only once it is written: the winners file never lists a winner that
    // the scheme lacks, so neither a crash nor a full disk can make the next run's first draw
    // drop the ones it listed.
    if (std::optional<BackgroundWriter::File> winners =
            WinnersTextFile(winnersText, PendingNow())) {
        winners->onlyAfterEarlierFiles = true;
        batch.append(*winners);
    }
    m_writer.Submit(std::move(batch));
}

// The number being revealed, as the file that keeps it will say: the winners text leaves out
// exactly what a restart goes on revealing.
std::optional<PendingNumber> DrawStateSaver::PendingNow() const {
    return m_pendingBytes ? PendingNumberFile::Decode(m_pendingBytes()).reveal : std::nullopt;
}

std::optional<BackgroundWriter::File>
DrawStateSaver::WinnersTextFile(bool asked, const std::optional<PendingNumber>& pending) {
    if (!m_status.m_options.m_bAutoOutput) {
        m_lastListing.reset(); // turned on again, the file is brought up to date at once
        return std::nullopt;
    }
    WinnersFileWriter::Listing listing = m_winners.ListingOf(pending);
    if (!asked && m_lastListing == listing)
        return std::nullopt;
    if (listing.path.isEmpty() || RefuseWinnersFile(listing.path))
        return std::nullopt;
    auto levels = std::make_shared<const QList<WinnersLevel>>(m_winners.Snapshot(pending));
    BackgroundWriter::File winners;
    winners.path = listing.path;
    winners.bytes = [levels](QByteArray& bytes) {
        bytes = EncodeWinnersText(*levels);
        return true;
    };
    m_lastListing = std::move(listing);
    return winners;
}

// A winners file named as one of the program's own would be written over it after every draw
// step: nothing is written there, the draw goes on, and the operator hears of it once.
bool DrawStateSaver::RefuseWinnersFile(const QString& path) {
    if (!OwnFiles(m_status).Holds(path))
        return false;
    if (!m_bToldOwnWinnersFile && !m_quitting()) {
        m_bToldOwnWinnersFile = true;
        // After the batch is handed over: a message box runs events, and a newer save made
        // meanwhile must not reach the writer before this one.
        QMetaObject::invokeMethod(
            this, [this, path] { m_prompter.Message(WinnersFileRefusedText(path)); },
            Qt::QueuedConnection);
    }
    return true;
}

QString DrawStateSaver::WinnersFileRefusedText(const QString& path) {
    return QStringLiteral("The winning numbers are not written to the file\n%1\nIt is one of the "
                          "files Tumo keeps its settings and numbers in or shows. Choose another "
                          "file in the winning numbers window.")
        .arg(QDir::toNativeSeparators(path));
}

void DrawStateSaver::Flush() {
    SubmitPending();
    m_writer.Flush();
}

void DrawStateSaver::StopReports() {
    m_writer.SetReport({});
}

bool DrawStateSaver::EnsureSaved() {
    if (m_status.m_bNoSave)
        return true;
    SubmitPending();
    if (!WaitForWriter())
        return false;
    if (TakeOutcome(m_writer.LastOutcome()))
        return true;
    // The operator may have freed space meanwhile: the state now, winners file included.
    Submit(m_status.m_options.m_bAutoOutput != 0);
    if (!WaitForWriter())
        return false;
    if (TakeOutcome(m_writer.LastOutcome()))
        return true;
    SaveFailed();
    if (!m_quitting())
        m_prompter.Message(TumoStatus::WriteErrorText());
    return false;
}

// A disk that takes longer than this holds up no more than this one press.
bool DrawStateSaver::WaitForWriter() {
    if (m_writer.WaitIdle(kSaveWaitMs))
        return true;
    qWarning("the settings files are still being written; nothing more is drawn until they are");
    return false;
}

bool DrawStateSaver::TakeOutcome(const BackgroundWriter::Outcome& outcome) {
    if (outcome.batch > m_nSeenBatch) {
        m_nSeenBatch = outcome.batch;
        m_bWriteFailing = !outcome.ok;
    }
    return outcome.ok;
}

void DrawStateSaver::SaveFailed() {
    m_bWriteFailing = true;
    m_lastPending.reset();
    m_lastListing.reset();
    if (m_failureHook)
        m_failureHook();
}

void DrawStateSaver::OnBackgroundSave(const BackgroundWriter::Outcome& outcome) {
    // Taken in already, and said if need be, by a draw that waited for it.
    if (outcome.batch <= m_nSeenBatch)
        return;
    // Said once, not after every draw step of a full disk; a save that works again ends it.
    const bool firstFailure = !outcome.ok && !m_bWriteFailing;
    TakeOutcome(outcome);
    if (outcome.ok)
        return;
    SaveFailed();
    if (firstFailure && !m_quitting())
        m_prompter.Message(TumoStatus::WriteErrorText());
}

QString DrawStateSaver::SaveAgainQuestion() {
    return QStringLiteral("The settings and the winners drawn could not be saved.\n"
                          "Free some space on the disk, then choose Yes to try again.\n"
                          "No ends the program without saving them.");
}

void DrawStateSaver::SaveAtEnd() {
    // A failure of the last batch is not reported any more: its winners text may be missing.
    if (!m_writer.LastOutcome().ok)
        m_lastListing.reset();
    // SaveAll has said "Write Error!" already; the session's winners are lost only when the
    // operator says so.
    while (!m_status.SaveAll()) {
        if (m_status.m_bNoSave || !m_prompter.AskYesNo(SaveAgainQuestion()))
            return;
    }
    // Only now that the settings files hold the winners.
    if (const std::optional<BackgroundWriter::File> winners =
            WinnersTextFile(false, PendingNow())) {
        QByteArray bytes;
        if (!winners->bytes(bytes) || !SaveWinnersText(winners->path, bytes))
            qWarning("%s: the winning numbers were not written", qPrintable(winners->path));
    }
}

void DrawStateSaver::SettingsReplaced() {
    m_writer.Flush();
    if (!m_status.m_options.m_bAutoOutput)
        return;
    const QString path = m_winners.Path();
    if (path.isEmpty() || RefuseWinnersFile(path))
        return;
    if (!SaveWinnersText(path, EncodeWinnersText(QList<WinnersLevel>())))
        qWarning("%s: the winning numbers were not cleared", qPrintable(path));
    m_lastListing.reset();
}
