#include "model/OwnFiles.h"

#include "base/AppPaths.h"
#include "model/LayoutScreenFile.h"
#include "model/PendingNumberFile.h"
#include "model/Prompter.h"
#include "model/TumoStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// A chain of links longer than this is a loop, or made to stall us.
constexpr int kMaxLinkHops = 32;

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

// Where a write to `path` lands: every link on the way followed (a dangling one included, since
// writing through it would create its target), the folder in its canonical form.
QString WhereWritten(const QString& path) {
    QFileInfo info(path);
    for (int hop = 0; hop < kMaxLinkHops && info.isSymLink(); ++hop)
        info = QFileInfo(info.symLinkTarget());
    return CanonicalFolder(info.absolutePath()) + QLatin1Char('/') + info.fileName();
}

QString ParentOf(const QString& path) {
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return cut <= 0 ? QStringLiteral("/") : path.left(cut);
}

QString NameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

OwnFiles::OwnFiles(const QString& folder, const QString& schemeFile)
    : m_folder(CanonicalFolder(folder)) {
    const QString scheme = schemeFile.isEmpty() ? TumoStatus::DefaultSchemeFileName() : schemeFile;
    m_scheme = WhereWritten(MakeAbsolutePath(scheme, folder));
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
           IsDamagedSettingsCopy(name) || IsStagingName(name);
}

bool OwnFiles::Holds(const QString& path) const {
    if (path.isEmpty())
        return false;
    const QString target = WhereWritten(MakeAbsolutePath(path, m_folder));
    if (SameName(target, m_scheme))
        return true;
    if (QCoreApplication::instance() &&
        SameName(target, WhereWritten(QCoreApplication::applicationFilePath())))
        return true;
    const QString parent = ParentOf(target);
    if (SameName(parent, m_folder))
        return IsOwnName(NameOf(target));
    // Anything inside a staging folder of the program folder.
    return SameName(ParentOf(parent), m_folder) && IsStagingName(NameOf(parent));
}

QString OwnFiles::RefusedText(const QString& path) {
    return QStringLiteral("%1\nis one of the files Tumo keeps its settings and numbers in. "
                          "Nothing was written: choose another file.")
        .arg(QDir::toNativeSeparators(path));
}

bool OwnFiles::Refuse(const TumoStatus& status, const QString& path, Prompter* prompter) {
    if (!OwnFiles(status.ProgramFolder(), status.m_strSchemeFile).Holds(path))
        return false;
    if (prompter)
        prompter->Message(RefusedText(path), Prompter::Icon::Warning);
    return true;
}
