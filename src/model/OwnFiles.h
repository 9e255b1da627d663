#pragma once

#include <QString>

class Prompter;
class TumoStatus;

// The files the program keeps in its folder: the settings files, the pool with its index and its
// temporary and set-aside copies, the layout record, the folder lock, the executable, and the
// folders a restore or a backup stages its files in. An export or a backup written over one of
// them would destroy what the show runs on, so every such target is checked here first.
class OwnFiles {
public:
    // folder: the program folder; schemeFile: the scheme file as the status names it (relative
    // to the folder, or absolute).
    explicit OwnFiles(const QString& folder, const QString& schemeFile = QString());

    // Whether writing `path` would reach one of them. Links are followed first, and names are
    // compared without regard to case, as the program opens its files.
    bool Holds(const QString& path) const;

    // Whether a bare file name in the program folder names one of them.
    static bool IsOwnName(const QString& name);
    static QString LockFileName() { return QStringLiteral(".tumo.lock"); }

    // Why a chosen file was refused, for the operator.
    static QString RefusedText(const QString& path);
    // The check at the start of an export or a backup: true when `path` is one of the files of
    // the status's program folder, after the operator was told so; nothing may then be written.
    static bool Refuse(const TumoStatus& status, const QString& path, Prompter* prompter);

private:
    QString m_folder; // canonical
    QString m_scheme; // resolved
};
