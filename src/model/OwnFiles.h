#pragma once

#include <QString>
#include <QStringList>

class GradeInfo;
class Prompter;
class TumoStatus;

// The files the program keeps in its folder: the settings files, the pool with its index and its
// temporary and set-aside copies, the layout record, the folder lock, the executable, and the
// folders a restore or a backup stages its files in; every file the build ships beside the
// executable (the default movies, pictures and sounds, the guide, the example file); and the
// media the levels of the scheme take from inside the folder. An export or a backup written over
// one of them would destroy what the show runs on, so every such target is checked here first.
class OwnFiles {
public:
    // folder: the program folder; schemeFile: the scheme file as the status names it (relative
    // to the folder, or absolute); media: files the levels use (relative to the folder, or
    // absolute), of which those inside the folder count.
    explicit OwnFiles(const QString& folder, const QString& schemeFile = QString(),
                      const QStringList& media = QStringList());
    // The status's folder, scheme file and the media of its levels.
    explicit OwnFiles(const TumoStatus& status);

    // Whether writing `path` would reach one of them. Links are followed as the writer follows
    // them, and a chain of links the writer would not follow to its end counts as one of them;
    // names are compared without regard to case, as the program opens its files.
    bool Holds(const QString& path) const;

    // Whether a bare file name in the program folder names one of them.
    static bool IsOwnName(const QString& name);
    static QString LockFileName() { return QStringLiteral(".tumo.lock"); }
    // Every media file a level names, as stored.
    static QStringList LevelMedia(const GradeInfo& level);

    // Why a chosen file was refused, for the operator.
    static QString RefusedText(const QString& path);
    // The check at the start of an export or a backup: true when `path` is one of the files of
    // the status's program folder, after the operator was told so; nothing may then be written.
    static bool Refuse(const TumoStatus& status, const QString& path, Prompter* prompter);

private:
    QString m_folder;    // canonical
    QString m_scheme;    // resolved
    QStringList m_media; // resolved, inside the folder
};
