#include "model/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SafeFileWriter::SafeFileWriter(const QString& path, FolderSync sync)
    : m_path(path), m_sync(sync), m_file(path) {}

SafeFileWriter::~SafeFileWriter() {
    if (m_open)
        m_file.cancelWriting();
}

bool SafeFileWriter::open() {
    m_failed = false;
    m_error.clear();
    m_open = m_file.open(QIODevice::WriteOnly);
    if (!m_open)
        return fail(m_file.errorString());
    return true;
}

bool SafeFileWriter::write(const char* data, qint64 size) {
    if (!m_open || m_failed)
        return false;
    if (size == 0)
        return true;
    if (m_file.write(data, size) != size)
        return fail(m_file.errorString());
    return true;
}

bool SafeFileWriter::commit() {
    if (!m_open)
        return false;
    if (m_failed) {
        cancel();
        return false;
    }
    // The flush is where a full disk shows for the last buffered block; QSaveFile would lose it.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        const QString reason = m_file.errorString();
        cancel();
        m_error = reason;
        return false;
    }
    // QSaveFile syncs before its rename but never looks at the result: bytes the disk failed to
    // take would take the old file's place all the same.
    if (::fdatasync(m_file.handle()) != 0) {
        const QString reason = systemReason(errno);
        cancel();
        m_error = reason;
        return false;
    }
    m_open = false;
    if (!m_file.commit()) {
        m_error = m_file.errorString();
        return false;
    }
    // The rename lives in the folder: until the folder is on the disk a power cut brings the old
    // file back, so the write has not happened as far as the caller may count on it.
    if (m_sync == FolderSync::AfterCommit)
        return SyncFolder(QFileInfo(m_path).absolutePath(), &m_error);
    return true;
}

void SafeFileWriter::cancel() {
    if (m_open)
        m_file.cancelWriting();
    m_open = false;
}

bool SafeFileWriter::fail(const QString& reason) {
    m_failed = true;
    m_error = reason;
    return false;
}

bool SafeFileWriter::WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
    SafeFileWriter file(path);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

bool SafeFileWriter::SyncFolder(const QString& folder, QString* error) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int cause = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced) {
        qWarning("%s: the folder could not be synced: %s", qPrintable(folder),
                 qPrintable(systemReason(cause)));
        if (error)
            *error = QStringLiteral("its folder could not be synced: ") + systemReason(cause);
    }
    return synced;
}
