#include "model/OwnFiles.h"

#include "base/AppPaths.h"
#include "model/GradeInfo.h"
#include "model/LayoutScreenFile.h"
#include "model/PendingNumberFile.h"
#include "model/Prompter.h"
#include "model/TumoStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <TumoShippedFiles.h>

#include <optional>

namespace {

// The files are written through QSaveFile, which follows a chain of links this many steps less
// one and, should the chain go on, replaces the first link itself.
constexpr int kWriterLinkDepth = 128;

// The folders a restore and a backup stage their files in begin with these.
const QLatin1String kStagingPrefixes[] = {QLatin1String(".restore-"), QLatin1String(".backup-")};

bool SameName(const QString& a, const QString& b) {
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// A damaged settings file set aside ("TumoStatus.dat.bad", "default.TumoScheme.bad.2") may hold
// the winners of another show.
bool IsDamagedSettingsCopy(const QString& name) {
    for (const QString& file :
         {TumoStatus::StatusFileName(), TumoStatus::DefaultSchemeFileName()}) {
        if (name.startsWith(file + QLatin1String(".bad"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool IsStagingName(const QString& name) {
    for (const QLatin1String prefix : kStagingPrefixes) {
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString CanonicalFolder(const QString& folder) {
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// Where a write to `path` lands: every link on the way followed as the writer follows it (a
// dangling one included, since writing through it creates its target), the folder in its
// canonical form. Nothing when the writer would stop on a link: what it then replaces is not
// worth the guess, and a loop is made to mislead.
std::optional<QString> WhereWritten(const QString& path) {
    QFileInfo info(path);
    int depth = kWriterLinkDepth;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    if (depth == 0)
        return std::nullopt;
    return CanonicalFolder(info.absolutePath()) + QLatin1Char('/') + info.fileName();
}

bool IsShippedName(const QString& name) {
    for (const char* shipped : kTumoShippedFiles) {
        if (SameName(name, QLatin1String(shipped)))
            return true;
    }
    return false;
}

bool IsInside(const QString& path, const QString& folder) {
    return path.size() > folder.size() + 1 && path.startsWith(folder, Qt::CaseInsensitive) &&
           path[folder.size()] == QLatin1Char('/');
}

QString ParentOf(const QString& path) {
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return cut <= 0 ? QStringLiteral("/") : path.left(cut);
}

QString NameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

OwnFiles::OwnFiles(const QString& folder, const QString& schemeFile, const QStringList& media)
    : m_folder(CanonicalFolder(folder)) {
    const QString scheme = MakeAbsolutePath(
        schemeFile.isEmpty() ? TumoStatus::DefaultSchemeFileName() : schemeFile, folder);
    m_scheme = WhereWritten(scheme).value_or(scheme);
    for (const QString& file : media) {
        if (file.isEmpty())
            continue;
        // Named inside the folder, or reached there through a link: either way the show reads
        // it from there.
        const QString named = QDir::cleanPath(MakeAbsolutePath(file, folder));
        const QString reached = WhereWritten(named).value_or(named);
        if (IsInside(named, QDir::cleanPath(QDir(folder).absolutePath())) ||
            IsInside(reached, m_folder))
            m_media << reached;
    }
}

OwnFiles::OwnFiles(const TumoStatus& status)
    : OwnFiles(status.ProgramFolder(), status.m_strSchemeFile, [&status] {
          QStringList media;
          for (const GradeInfo& level : status.Levels())
              media << LevelMedia(level);
          return media;
      }()) {}

QStringList OwnFiles::LevelMedia(const GradeInfo& level) {
    return QStringList{level.m_banner.m_strFile,     level.m_bg.m_strFile,
                       level.m_notify.m_strBackPic,  level.m_notify.m_strSkin,
                       level.m_sound.m_strBBSound,   level.m_sound.m_strStopSound,
                       level.m_sound.m_strBackSound, level.m_sym.m_strDefaultFile} +
           level.m_sym.m_listFiles;
}

bool OwnFiles::IsOwnName(const QString& name) {
    // The pool's files, its replacement built aside and the tail of a damaged one set aside.
    static const QLatin1String kPoolNames[] = {
        QLatin1String("data.dat"),      QLatin1String("index.dat"),
        QLatin1String("dataT.dat"),     QLatin1String("data.dat.new"),
        QLatin1String("index.dat.new"), QLatin1String("data.dat.damaged")};
    for (const QLatin1String pool : kPoolNames) {
        if (SameName(name, pool))
            return true;
    }
    return SameName(name, TumoStatus::StatusFileName()) ||
           SameName(name, TumoStatus::DefaultSchemeFileName()) ||
           SameName(name, LayoutScreenFile::FileName()) ||
           SameName(name, PendingNumberFile::FileName()) || SameName(name, LockFileName()) ||
           IsDamagedSettingsCopy(name) || IsStagingName(name) || IsShippedName(name);
}

bool OwnFiles::Holds(const QString& path) const {
    if (path.isEmpty())
        return false;
    const std::optional<QString> written = WhereWritten(MakeAbsolutePath(path, m_folder));
    if (!written)
        return true;
    const QString& target = *written;
    if (SameName(target, m_scheme))
        return true;
    if (QCoreApplication::instance() &&
        SameName(target, WhereWritten(QCoreApplication::applicationFilePath()).value_or(QString())))
        return true;
    for (const QString& media : m_media) {
        if (SameName(target, media))
            return true;
    }
    const QString parent = ParentOf(target);
    if (SameName(parent, m_folder))
        return IsOwnName(NameOf(target));
    // Anything inside a staging folder of the program folder.
    return SameName(ParentOf(parent), m_folder) && IsStagingName(NameOf(parent));
}

QString OwnFiles::RefusedText(const QString& path) {
    return QStringLiteral("%1\nis one of the files Tumo keeps its settings and numbers in or "
                          "shows. Nothing was written: choose another file.")
        .arg(QDir::toNativeSeparators(path));
}

bool OwnFiles::Refuse(const TumoStatus& status, const QString& path, Prompter* prompter) {
    if (!OwnFiles(status).Holds(path))
        return false;
    if (prompter)
        prompter->Message(RefusedText(path), Prompter::Icon::Warning);
    return true;
}
