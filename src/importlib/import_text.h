#pragma once

// Text routines that the readers, and the previews of their sources, share.

#include "foundation/charsets.h"
#include "foundation/date_pattern.h"
#include "foundation/text_converter.h"

#include <QStringList>

namespace quillon {

/// The character set of a source. Its stored number is not the enumerator's: use the two functions below.
using TQICharsetType = TCharsetType;
inline constexpr TQICharsetType ctWinDefined = ctUndefined;
inline constexpr int ImportCharsetCount = 68;

int ImportCharsetOrdinal(TQICharsetType charset);
/// ctWinDefined for a number out of range.
TQICharsetType ImportCharsetOfOrdinal(int ordinal);
QString ImportCharsetName(TQICharsetType charset);
/// -1 for a set without one.
int CodePageOfCharset(TQICharsetType charset);

/// Bytes in no declared set: UTF-8 where they are valid as such, else the ANSI code page.
QString DecodeAnsiText(QByteArrayView bytes);
TTextConverter AnsiConverter();

QChar ListSeparatorChar();

/// Fills the list with the fields of a record, or with its first ones up to the given count. A null quote means none; a
/// null delimiter leaves the list alone. What follows a closing quote up to the next delimiter is kept as it stands
/// ("a"b gives ab), and a last delimiter starts no further field.
void SplitDelimited(QStringView line, QChar quote, QChar delimiter, QStringList& fields, qsizetype maxFields = -1);

/// Tab stops lie every eight columns.
QString ExpandTabs(const QString& text);

QString RemoveThousandSeparators(QString text, const TFormatSettings& settings);
QString DigitsOnly(QStringView text);
QString AddQuotes(const QString& text, const QString& left, const QString& right);
QString RemoveQuotes(QString text, const QString& left, const QString& right);
QString UpperFirst(const QString& text);
QString UpperFirstOfWords(QString text);

QString TextToBase64(const QByteArray& bytes);
QByteArray Base64ToText(QStringView text);

/// Removes the leading pairs of U+0412 and a no-break space: no-break spaces in UTF-8 that were read as Cyrillic.
QString RemoveMisreadSpaces(QString text);

/// The two parts of a line "name=value"; without "=" both are empty.
QString NameOfLine(const QString& line);
QString ValueOfLine(const QString& line);

/// Reads a text by a pattern such as "yyyy-mm-dd" or "dd mmmm yyyy hh:nn am/pm", with English month names. What is left
/// of the text is ignored.
std::optional<TDateAndTime> ParseDateByPattern(QStringView text, const QString& pattern);

/// Reads dates in every form that an import accepts: as the settings describe them, by the short date format alone,
/// with the system's separators, as a day number, or as in ISO 8601.
class TDateTextReader {
public:
    explicit TDateTextReader(const TFormatSettings& settings);

    std::optional<TDateAndTime> Read(QString text) const;

private:
    TFormatSettings m_settings;
    TFormatSettings m_systemSettings;
    TDateTimePattern m_dateAndTime;
};

/// For a single value.
std::optional<TDateAndTime> TextToDateTime(const QString& text, const TFormatSettings& settings);

/// Writes the numbers and dates of a source that stores them as such.
class TSourceValueWriter {
public:
    explicit TSourceValueWriter(const TFormatSettings& settings = TFormatSettings::System());

    const TFormatSettings& Settings() const { return m_settings; }

    QString Number(double value) const;
    /// Takes the digits of an exact number, such as "-12.5".
    QString Decimal(QString digits) const { return digits.replace(u'.', m_settings.DecimalSeparator); }
    QString Date(const TDateAndTime& value) const { return m_date.Format(value); }
    QString Time(const TDateAndTime& value) const { return m_time.Format(value); }
    /// Without the time when it is midnight.
    QString DateTime(const TDateAndTime& value) const;

private:
    TFormatSettings m_settings;
    TDateTimePattern m_date;
    TDateTimePattern m_time;
};

} // namespace quillon
