/*
 * Writes each file through SafeFileWriter without syncing its folder, so a batch of Write calls is
 * meant to be followed by one SyncFolders call that syncs each distinct folder once.
 */
#include "model/WholeFileWriter.h"

#include "model/SafeFileWriter.h"

#include <QFileInfo>

WholeFileWriter::Result WholeFileWriter::Write(const QString& path, const QByteArray& bytes,
                                               QString& reason) {
    SafeFileWriter writer(path, SafeFileWriter::FolderSync::ByCaller);
    if (!writer.open()) {
        reason = writer.errorString();
        return Result::NotCreated;
    }
    if (writer.write(bytes) && writer.commit())
        return Result::Written;
    writer.cancel();
    reason = writer.errorString();
    return Result::Failed;
}

bool WholeFileWriter::SyncFolders(const QStringList& paths, QString& reason) {
    QStringList folders;
    bool synced = true;
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder)) {
            folders << folder;
            // Every folder is still synced after a failure, but only the first failure's reason
            // reaches reason: later calls get no pointer.
            synced = SafeFileWriter::SyncFolder(folder, synced ? &reason : nullptr) && synced;
        }
    }
    return synced;
}
