#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

/// One file that a service generates into its script directory. `Private` files hold passwords and are readable by
/// their owner only; `Executable` ones are shell scripts.
struct TGeneratedFile {
    QString FileName; ///< in the script directory
    QByteArray Content;
    bool Private = false;
    bool Executable = false;
};

/// The lines joined as a generated script has them: each followed by CR LF, or by LF for a Unix shell script.
QString JoinScriptText(const QStringList& lines, bool unixLineEnds = false);
/// The same in the local encoding, as the script file holds it.
QByteArray JoinScriptLines(const QStringList& lines, bool unixLineEnds = false);

/// Writes the files into the folder, each replacing an older one, so that no file is ever half-written. Permissions are
/// set before the content is written, so that a password is never readable by others. A file that cannot be written
/// ends the writing with EFileError; the files before it remain. Answers the paths written.
QStringList WriteGeneratedFiles(const QString& folder, const QList<TGeneratedFile>& files);

} // namespace quillon
