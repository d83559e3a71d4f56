#pragma once

// Taking file names apart, putting them together, and making them safe or unique.

#include <QString>

namespace quillon {

/// The folder with one "/" at its end; an empty name stays empty.
QString IncludeTrailingPathDelimiter(const QString& folder);
QString ConcatPath(const QString& folder, const QString& fileName);

/// The folder part with its closing "/"; empty for a bare name.
QString ExtractFilePath(const QString& path);
QString ExtractFileName(const QString& path);
/// The last extension with its dot; empty when there is none.
QString ExtractFileExt(const QString& path);
/// The path with another extension (given with its dot), or with none.
QString ChangeFileExt(const QString& path, const QString& extension);

// A file name must not hold " * / : < > ? [ ] \ or |, so that it is valid on every system it may be copied to.

/// Those characters become blanks; no blank is put at the start or after another blank.
QString ReplaceFileNameCharsWithBlanks(const QString& text);
QString ReplaceFileNameCharsWithUnderscores(const QString& text);
/// A name that stays inside its folder: those and control characters become underscores, and so do "." and "..".
QString SanitizeFileName(const QString& text);

/// Creates an empty file with a new name, private to the user, in the temporary folder. The caller deletes it. Empty
/// on failure.
QString MakeTempFileName(const QString& prefix, const QString& extension = {});

/// The first free name of "report.sql", "report_1.sql", "report_2.sql"...
QString MakeUniqueFileName(const QString& fileName, bool addDateTime = false);
/// "log.txt" when no "log*.*" exists, else the name with one more than the highest number in use, such as "log4.txt".
QString MakeNextNumberedFileName(const QString& fileName);

/// A path that is too long, with "..." in place of its middle folders.
QString ShortenPath(const QString& path, qsizetype maxLength);

} // namespace quillon
