#pragma once

#include "model/BackgroundWriter.h"
#include "show/WinnersFileWriter.h"

#include <QObject>

#include <functional>
#include <optional>

class Prompter;
class TumoStatus;

// Saving as the draw goes. The files are made from a copy and written by a thread of their own,
// in the order of the changes, so a crash costs at most the step in progress and the draw key
// does not wait for the disk while saves work.
class DrawStateSaver : public QObject {
public:
    // Longest wait of the draw key for a save still being written.
    static constexpr int kSaveWaitMs = 2000;

    // quitting: a failure found once the window quits is not reported. files: where the files
    // go, null for the disk.
    DrawStateSaver(TumoStatus& status, WinnersFileWriter& winners, Prompter& prompter,
                   std::function<bool()> quitting, WholeFileWriter* files = nullptr);
    // Runs whenever a save is found to have failed, before the operator is told: the automatic
    // draw must not go on while its steps are not on disk.
    void SetFailureHook(std::function<void()> hook) { m_failureHook = std::move(hook); }
    // The bytes of the file that keeps a number still being revealed (empty when none); written
    // ahead of the settings files whenever they change, so that no settings file on disk holds
    // a winner half shown that the next start would not go on with.
    void SetPendingNumber(std::function<QByteArray()> bytes) { m_pendingBytes = std::move(bytes); }
    // The status and scheme files, and after them the winners text whenever automatic output is
    // on and what the file lists has changed since it was last written (or winnersText asks for
    // it anyway): every change of the winners, whichever command made it, reaches the file in the
    // save that puts it in the scheme. The copy is taken once the event that asked is handled
    // (the draw key's stop commands are out by then), and asks made meanwhile are one save of the
    // newest state.
    void Save(bool winnersText);
    // The record of what the audience has not seen whole, alone, when it changed; a save already
    // asked for writes it with the settings files.
    void SavePendingRecord();
    // Waits until everything asked for so far is on disk.
    void Flush();
    // Before a new number is drawn: true when everything asked for so far is on disk. A save
    // still being written is waited for (at most kSaveWaitMs); one that failed is made again from
    // the state now, at once, and when that fails too the operator is told again.
    bool EnsureSaved();
    // No more reports of the writer arrive.
    void StopReports();
    // The last save, on this thread. A save that fails asks whether to try again; only the
    // operator's No ends without it. The winners text follows it as after every save.
    void SaveAtEnd();
    // The settings files were deleted or replaced on disk (a reset, a loaded scheme): the winners
    // they held are gone, so the winners file, when automatic output is on, lists none. Written
    // at once, on this thread, after whatever was still being written.
    void SettingsReplaced();
    // The question after a failed save at the end.
    static QString SaveAgainQuestion();
    // Said, once, when the winners file is one of the program's own files.
    static QString WinnersFileRefusedText(const QString& path);

private:
    void SubmitPending();
    void AppendPendingRecord(BackgroundWriter::Batch& batch);
    void Submit(bool winnersText);
    std::optional<PendingNumber> PendingNow() const;
    // The winners text for a batch, when it is due; none otherwise.
    std::optional<BackgroundWriter::File>
    WinnersTextFile(bool asked, const std::optional<PendingNumber>& pending);
    void OnBackgroundSave(const BackgroundWriter::Outcome& outcome);
    // Takes in what the writer says of its last batch; true when it was written.
    bool TakeOutcome(const BackgroundWriter::Outcome& outcome);
    bool WaitForWriter();
    void SaveFailed();
    bool RefuseWinnersFile(const QString& path);

    TumoStatus& m_status;
    WinnersFileWriter& m_winners;
    Prompter& m_prompter;
    std::function<bool()> m_quitting;
    std::function<void()> m_failureHook;
    std::function<QByteArray()> m_pendingBytes;
    std::optional<QByteArray> m_lastPending; // what the last batch wrote; none: write it again
    // What the winners text handed over last lists; none: write it at the next save.
    std::optional<WinnersFileWriter::Listing> m_lastListing;
    BackgroundWriter m_writer;
    quint64 m_nSeenBatch = 0;     // the newest batch whose outcome was taken in
    bool m_bWriteFailing = false; // the last background save failed; said once until one works
    bool m_bPending = false;      // a save was asked for and its copy is not taken yet
    bool m_bPendingWinners = false;
    bool m_bToldOwnWinnersFile = false;
};
