/*
 * Works on paths as plain text with "/" as the only separator, so most functions neither touch the
 * disk nor care whether a path exists. The folder part keeps its closing "/", so folder part and
 * file name joined give the path back. The functions that pick a new name build on these pieces
 * and do look at the disk, but only the temporary one creates its file.
 */
#include "foundation/file_names.h"

#include "foundation/format.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>

namespace quillon {
namespace {

bool IsForbiddenInFileName(QChar character)
{
    return QStringView(u"\"*/:<>?[]\\|").contains(character);
}

/// The number in "<base><digits>.<anything>"; no digits count as 0.
std::optional<qint64> NumberAfter(const QString& base, const QString& entry)
{
    if (!entry.startsWith(base))
        return std::nullopt;
    const QString digits = entry.mid(base.size()).section(u'.', 0, 0);
    // An empty string passes this test and converts to 0, so with base "log" the entry "log.txt"
    // gives 0 and "login.txt" gives nothing.
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return digits.toUInt();
}

} // namespace

QString IncludeTrailingPathDelimiter(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString ConcatPath(const QString& folder, const QString& fileName)
{
    // One leading "/" is dropped only when there is a folder to join; with an empty folder, "/a"
    // stays absolute.
    return IncludeTrailingPathDelimiter(folder) + fileName.mid(!folder.isEmpty() && fileName.startsWith(u'/') ? 1 : 0);
}

QString ExtractFilePath(const QString& path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString ExtractFileName(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString ExtractFileExt(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last "/" belongs to a folder: "a.b/c" has no extension.
    return dot > path.lastIndexOf(u'/') ? path.mid(dot) : QString();
}

QString ChangeFileExt(const QString& path, const QString& extension)
{
    return path.chopped(ExtractFileExt(path).size()) + extension;
}

QString ReplaceFileNameCharsWithBlanks(const QString& text)
{
    QString result;
    for (const QChar character : text) {
        if (character != u' ' && !IsForbiddenInFileName(character))
            result += character;
        else if (!result.isEmpty() && !result.endsWith(u' '))
            result += u' ';
    }
    return result;
}

QString ReplaceFileNameCharsWithUnderscores(const QString& text)
{
    QString result = text;
    std::replace_if(result.begin(), result.end(), IsForbiddenInFileName, u'_');
    return result;
}

QString SanitizeFileName(const QString& text)
{
    // Both consist of allowed characters, so the replacement below would let them through.
    if (text == u"." || text == u"..")
        return {text.size(), u'_'};
    QString result = ReplaceFileNameCharsWithUnderscores(text);
    std::replace_if(
        result.begin(), result.end(), [](QChar c) { return c < u' '; }, u'_');
    return result;
}

QString MakeTempFileName(const QString& prefix, const QString& extension)
{
    const QString suffix = extension.isEmpty() || extension.startsWith(u'.') ? extension : u'.' + extension;
    // Cleaning the whole name keeps a "/" in the prefix from leading to another folder; the X's
    // are where Qt puts its unique part.
    QTemporaryFile file(ConcatPath(QDir::tempPath(), SanitizeFileName(prefix + "XXXXXX" + suffix)));
    // Otherwise the file would vanish when this object is destroyed on return.
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

QString MakeUniqueFileName(const QString& fileName, bool addDateTime)
{
    // The first dot of the name counts here, not the last: "a.tar.gz" becomes "a_1.tar.gz".
    const qsizetype dot = fileName.indexOf(u'.', ExtractFilePath(fileName).size());
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    QString base = fileName.chopped(extension.size());
    if (addDateTime)
        base += QDateTime::currentDateTime().toString(u"_yyyy.M.d_H.m.s");
    QString candidate = base + extension;
    for (int number = 1; QFileInfo::exists(candidate); ++number)
        candidate = Format("%s_%d%s", base, number, extension);
    return candidate;
}

QString MakeNextNumberedFileName(const QString& fileName)
{
    const QString base = ChangeFileExt(fileName, {});
    const QString baseName = ExtractFileName(base);
    std::optional<qint64> highest;
    // An empty optional compares below any number, so non-matching entries never raise the
    // highest.
    for (const QString& entry : QDir(ExtractFilePath(fileName)).entryList(QDir::AllEntries | QDir::Hidden))
        highest = std::max(highest, NumberAfter(baseName, entry));
    return highest ? Format("%s%d%s", base, *highest + 1, ExtractFileExt(fileName)) : fileName;
}

QString ShortenPath(const QString& path, qsizetype maxLength)
{
    QStringList parts = path.split(u'/');
    QString shortened = path;
    while (shortened.size() > maxLength && parts.size() > 1) {
        // The middle is never the last part, so the file name survives even if the result stays
        // too long. With a limit of 16, "/home/user/docs/a.txt" loses "user", then "home", giving
        // "/.../docs/a.txt".
        const qsizetype middle = (parts.size() - 1) / 2;
        parts.removeAt(middle);
        shortened = (parts.first(middle) + QStringList{"..."} + parts.sliced(middle)).join(u'/');
    }
    // For short folders the dots can make it longer: "a/b" would become ".../b".
    return shortened.size() < path.size() ? shortened : path;
}

} // namespace quillon
