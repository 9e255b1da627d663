#include "store/FolderReplacement.h"

#include "model/SafeFileWriter.h"
#include "model/TumoStatus.h"
#include "store/FilePack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The plan's name while the replacement goes forward, and once it is being undone.
const char* const kPlan = "plan";
const char* const kUndo = "undo";
// What a staging folder whose plan cannot be read is kept as (numbered as damaged files are).
const char* const kUnreadable = "unfinished-restore";

// What a replacement does, as its plan records it. Names are relative to the folder.
struct Plan {
    QStringList files;   // entry i is staged as file i of the staging folder
    QStringList removed; // entry j is set aside as gone-j
    QStringList folders; // made for the files, parents first: an undo removes them again
};

QString inside(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

QString stagedPath(const QString& staging, qsizetype i) {
    return inside(staging, QString::number(i));
}

QString asidePath(const QString& staging, qsizetype i) {
    return inside(staging, QStringLiteral("old-%1").arg(i));
}

QString gonePath(const QString& staging, qsizetype j) {
    return inside(staging, QStringLiteral("gone-%1").arg(j));
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether anything stands at the path: a dangling link counts.
bool present(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isRealFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Replaces whatever is at the target (a link itself, never what it points at) in one step.
bool renamed(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Renames to a name nothing holds yet; EEXIST when something does.
bool renamedToFreeName(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that flag: an empty folder there would be replaced.
    if (present(to)) {
        errno = EEXIST;
        return false;
    }
    return renamed(from, to);
}

// The folders between the folder and each name, parents first.
QStringList foldersOf(const QStringList& names) {
    QStringList folders;
    for (const QString& name : names) {
        for (qsizetype cut = name.indexOf(QLatin1Char('/')); cut > 0;
             cut = name.indexOf(QLatin1Char('/'), cut + 1)) {
            if (!folders.contains(name.left(cut)))
                folders << name.left(cut);
        }
    }
    return folders;
}

// The folders the files need and that are not there yet (a link in a folder's place counts as
// missing: it is replaced by a folder). Nothing is made before the replacement is decided. False
// when something else stands in a folder's place; `error` names the file.
bool foldersToMake(const QString& folder, const QStringList& names, QStringList& made,
                   QString& error) {
    for (const QString& name : names) {
        for (const QString& part : foldersOf({name})) {
            const QString path = inside(folder, part);
            if (isRealFolder(path))
                continue;
            if (present(path) && !isLink(path)) {
                error = name;
                return false;
            }
            if (!made.contains(part))
                made << part;
        }
    }
    return true;
}

// Makes the folders of a target below the destination real folders: a symbolic link in their
// place would carry the file somewhere else, so it is replaced by a folder.
bool makeRealFolders(const QString& folder, const QString& name) {
    for (const QString& part : foldersOf({name})) {
        const QString path = inside(folder, part);
        if (isLink(path) && !QFile::remove(path))
            return false;
        if (!isRealFolder(path) && !QDir().mkdir(path))
            return false;
    }
    return true;
}

// Each step below looks at what stands where before it moves anything, so that a step cut short
// by a kill is simply taken again.

// Sets the old file (or link) aside and renames the new one into its place. A folder standing
// where the file goes is never moved: it may hold anything.
bool placeOne(const QString& folder, const QString& staging, qsizetype i, const QString& name) {
    const QString staged = stagedPath(staging, i);
    if (!present(staged))
        return true; // in place already
    const QString target = inside(folder, name);
    const QString aside = asidePath(staging, i);
    if (!makeRealFolders(folder, name) || isRealFolder(target))
        return false;
    if (present(target) && !present(aside) && !renamed(target, aside))
        return false;
    return renamed(staged, target);
}

// Sets a file that goes with the replacement aside; a folder in its place is left alone.
bool removeOne(const QString& folder, const QString& staging, qsizetype j, const QString& name) {
    const QString target = inside(folder, name);
    const QString aside = gonePath(staging, j);
    if (!present(target) || isRealFolder(target) || present(aside))
        return true;
    return renamed(target, aside);
}

// The reverse: the new file back into the staging folder, the old one back into its place.
bool takeBack(const QString& folder, const QString& staging, qsizetype i, const QString& name) {
    const QString staged = stagedPath(staging, i);
    const QString target = inside(folder, name);
    const QString aside = asidePath(staging, i);
    if (!present(staged) && present(target) && !isRealFolder(target) && !renamed(target, staged))
        return false;
    return !present(aside) || renamed(aside, target);
}

bool bringBack(const QString& folder, const QString& staging, qsizetype j, const QString& name) {
    const QString aside = gonePath(staging, j);
    return !present(aside) || renamed(aside, inside(folder, name));
}

// The folder and every folder below it that received or lost a file: nothing else.
bool syncFolders(const QString& folder, const Plan& plan, QString& error) {
    bool ok = SafeFileWriter::SyncFolder(folder, &error);
    for (const QString& part : foldersOf(plan.files + plan.removed)) {
        const QString path = inside(folder, part);
        if (isRealFolder(path)) // an undo may have taken it away again
            ok = SafeFileWriter::SyncFolder(path, ok ? &error : nullptr) && ok;
    }
    return ok;
}

// Puts the staged files on the disk, and nothing else. Their writes all start before the first
// is waited for, so that the disk takes them together.
bool syncStaged(const QString& staging, qsizetype count, QString& error) {
    for (qsizetype i = 0; i < count; ++i) {
        const int fd =
            ::open(QFile::encodeName(stagedPath(staging, i)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            static_cast<void>(::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE));
            ::close(fd);
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        const int fd =
            ::open(QFile::encodeName(stagedPath(staging, i)).constData(), O_RDONLY | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
        const int cause = errno;
        if (fd >= 0)
            ::close(fd);
        if (!synced) {
            error = systemReason(cause);
            return false;
        }
    }
    return SafeFileWriter::SyncFolder(staging, &error);
}

void removeStaging(const QString& folder, const QString& staging) {
    QDir(staging).removeRecursively();
    SafeFileWriter::SyncFolder(folder);
}

bool writePlan(const QString& path, const Plan& plan, QString& error) {
    QJsonObject object;
    object.insert(QStringLiteral("files"), QJsonArray::fromStringList(plan.files));
    object.insert(QStringLiteral("removed"), QJsonArray::fromStringList(plan.removed));
    object.insert(QStringLiteral("folders"), QJsonArray::fromStringList(plan.folders));
    return SafeFileWriter::WriteWhole(path, QJsonDocument(object).toJson(QJsonDocument::Compact),
                                      &error);
}

// False when the list is missing or names a place outside the folder.
bool readNames(const QJsonValue& value, QStringList& names) {
    if (!value.isArray())
        return false;
    const QJsonArray list = value.toArray();
    for (const QJsonValue v : list) {
        if (!v.isString() || !FilePack::IsSafeName(v.toString()))
            return false;
        names << v.toString();
    }
    return true;
}

// False when the plan cannot be read or names a place outside the folder. A plain list is the
// plan of an earlier version, which only replaced files.
bool readPlan(const QString& path, Plan& plan) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    plan = Plan();
    if (doc.isArray())
        return readNames(doc.array(), plan.files);
    const QJsonObject object = doc.object();
    return doc.isObject() && readNames(object.value(QLatin1String("files")), plan.files) &&
           readNames(object.value(QLatin1String("removed")), plan.removed) &&
           readNames(object.value(QLatin1String("folders")), plan.folders);
}

// Every old file back, newest first, and the folders made for the new ones gone. False when one
// could not be moved: the undo stays recorded and the next start takes it up again.
bool undo(const QString& folder, const QString& staging, const Plan& plan) {
    const QString planPath = inside(staging, QLatin1String(kPlan));
    const QString undone = inside(staging, QLatin1String(kUndo));
    if (present(planPath) && (!renamed(planPath, undone) || !SafeFileWriter::SyncFolder(staging)))
        return false;
    bool ok = true;
    for (qsizetype j = plan.removed.size() - 1; j >= 0; --j)
        ok = bringBack(folder, staging, j, plan.removed[j]) && ok;
    for (qsizetype i = plan.files.size() - 1; i >= 0; --i)
        ok = takeBack(folder, staging, i, plan.files[i]) && ok;
    if (ok) {
        // Only empty ones go: anything put there meanwhile stays.
        for (qsizetype k = plan.folders.size() - 1; k >= 0; --k)
            QDir(folder).rmdir(plan.folders[k]);
    }
    QString error;
    syncFolders(folder, plan, error);
    if (ok)
        removeStaging(folder, staging);
    return ok;
}

// Every new file in place; when one cannot be, every old one goes back.
bool finish(const QString& folder, const QString& staging, const Plan& plan, QStringList& failed) {
    for (qsizetype i = 0; i < plan.files.size(); ++i) {
        if (!placeOne(folder, staging, i, plan.files[i])) {
            failed << plan.files[i];
            undo(folder, staging, plan);
            return false;
        }
    }
    for (qsizetype j = 0; j < plan.removed.size(); ++j) {
        if (!removeOne(folder, staging, j, plan.removed[j])) {
            failed << plan.removed[j];
            undo(folder, staging, plan);
            return false;
        }
    }
    // The new files are on the disk in their places before the old ones go for good; a disk that
    // cannot promise so gets the old ones back.
    if (QString error; !syncFolders(folder, plan, error)) {
        failed << error;
        undo(folder, staging, plan);
        return false;
    }
    removeStaging(folder, staging);
    return true;
}

// A staging folder whose plan cannot be read would stop every later replacement, and no one can
// tell what it did: it is kept under a name of its own for a person to look at.
QString setAside(const QString& folder, const QString& staging) {
    for (int n = 1;; ++n) {
        QString aside = TumoStatus::DamagedFilePath(inside(folder, QLatin1String(kUnreadable)), n);
        if (renamedToFreeName(staging, aside)) {
            SafeFileWriter::SyncFolder(folder);
            return aside;
        }
        if (const int cause = errno; cause != EEXIST) {
            qWarning("%s: an unreadable replacement plan, and it could not be kept as %s: %s",
                     qPrintable(staging), qPrintable(aside), qPrintable(systemReason(cause)));
            return QString();
        }
    }
}

// Everything named as a staging folder, whatever it is: a dangling link included.
QStringList stagingEntries(const QString& folder) {
    return QDir(folder).entryList({FolderReplacement::StagingPrefix() + QLatin1Char('*')},
                                  QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
}

} // namespace

FolderReplacement::FolderReplacement(const QString& folder) : m_folder(folder) {}

FolderReplacement::~FolderReplacement() {
    Drop();
}

bool FolderReplacement::Begin() {
    Drop();
    // A replacement left half done must be finished or undone first: undone after this one, it
    // would put its old files back over this one's new ones.
    Recover(m_folder);
    if (!stagingEntries(m_folder).isEmpty()) {
        m_error = QStringLiteral("an earlier replacement of these files could not be finished");
        return false;
    }
    m_bMadeFolder = FilePack::CreateFolderRecursive(m_folder);
    QTemporaryDir staging(inside(m_folder, StagingPrefix() + QStringLiteral("XXXXXX")));
    if (!staging.isValid()) {
        m_error = staging.errorString();
        Drop();
        return false;
    }
    staging.setAutoRemove(false);
    m_staging = staging.path();
    return true;
}

QString FolderReplacement::Stage(const QString& name) {
    qsizetype i = m_names.indexOf(name);
    if (i < 0) {
        i = m_names.size();
        m_names << name;
    }
    return stagedPath(m_staging, i);
}

void FolderReplacement::Remove(const QString& name) {
    if (!m_removed.contains(name))
        m_removed << name;
}

void FolderReplacement::Drop() {
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
    // Undecided, the replacement leaves the folder as it found it.
    if (m_bMadeFolder)
        QDir().rmdir(m_folder);
    m_bMadeFolder = false;
    m_staging.clear();
    m_names.clear();
    m_removed.clear();
}

bool FolderReplacement::Commit(QStringList& failed) {
    if (m_staging.isEmpty()) {
        failed << m_error;
        return false;
    }
    Plan plan{m_names, m_removed, {}};
    QString error;
    if (!syncStaged(m_staging, m_names.size(), error) ||
        !foldersToMake(m_folder, m_names, plan.folders, error) ||
        !writePlan(inside(m_staging, QLatin1String(kPlan)), plan, error)) {
        failed << error;
        Drop();
        return false;
    }
    // Decided: from here on the replacement is finished, or undone, also by the next start.
    const QString staging = m_staging;
    m_staging.clear();
    m_bMadeFolder = false;
    Drop();
    return finish(m_folder, staging, plan, failed);
}

QStringList FolderReplacement::Recover(const QString& folder) {
    QStringList keptAside;
    for (const QString& entry : stagingEntries(folder)) {
        const QString staging = inside(folder, entry);
        // Not a staging folder of ours (a link, a file) yet under its name: it would stop every
        // later replacement. The entry itself is moved, never what a link points at.
        if (!isRealFolder(staging)) {
            if (QString aside = setAside(folder, staging); !aside.isEmpty())
                keptAside << aside;
            continue;
        }
        const QString planPath = inside(staging, QLatin1String(kPlan));
        const QString undone = inside(staging, QLatin1String(kUndo));
        if (!present(planPath) && !present(undone)) {
            // Never decided: nothing in the folder was touched.
            removeStaging(folder, staging);
            continue;
        }
        Plan plan;
        // A plan this program did not write is not followed, whatever it says.
        if (!readPlan(present(planPath) ? planPath : undone, plan)) {
            if (QString aside = setAside(folder, staging); !aside.isEmpty())
                keptAside << aside;
            continue;
        }
        QStringList failed;
        if (present(planPath))
            finish(folder, staging, plan, failed);
        else
            undo(folder, staging, plan);
    }
    return keptAside;
}
