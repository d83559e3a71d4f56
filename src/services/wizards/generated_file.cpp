/*
 * Turns script lines into text or bytes, and writes finished files into a folder one after
 * another, stopping at the first failure.
 */
#include "services/wizards/generated_file.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QDir>

namespace quillon {

QString JoinScriptText(const QStringList& lines, bool unixLineEnds)
{
    QString text;
    for (const QString& line : lines)
        text += line + "\r\n";
    // The replacement works on the whole text, so a CR LF inside a line changes too. The lines "a"
    // and "b" give "a\nb\n", with a line end after the last one.
    if (unixLineEnds)
        text.replace("\r\n", "\n");
    return text;
}

QByteArray JoinScriptLines(const QStringList& lines, bool unixLineEnds)
{
    return JoinScriptText(lines, unixLineEnds).toLocal8Bit();
}

QStringList WriteGeneratedFiles(const QString& folder, const QList<TGeneratedFile>& files)
{
    QStringList written;
    const QDir directory(folder);
    for (const TGeneratedFile& file : files) {
        const QString path = directory.filePath(file.FileName);
        TSafeFile out(path);
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (file.Executable)
            permissions |= QFileDevice::ExeOwner;
        if ((file.Private || file.Executable) && !out.setPermissions(permissions))
            throw EFileError(Tr("Cannot create file \"%s\". %s", path, out.errorString()));
        out.Write(file.Content);
        out.Commit();
        // Applied again to the committed path. A failure here throws although the file is already
        // in the folder.
        if ((file.Private || file.Executable) && !QFile::setPermissions(path, permissions))
            throw EFileError(Tr("Cannot create file \"%s\". %s", path, Tr("Its permissions could not be set.")));
        written << path;
    }
    return written;
}

} // namespace quillon
