/*
 * Holds the patterns, separators and words with which an export writes its values, stores them in
 * an ini file and guesses a column's type from a text. The constructor derives the default
 * patterns from the regional settings, and an empty integer, currency, date or time pattern brings
 * its default back. Number patterns are kept twice, as set and as shown: PatternFor() hands out
 * the first, while a new thousand separator rewrites the second. Dates and times have one text for
 * both uses, so a new separator there changes what is written.
 */
#include "exportlib/export_formats.h"

#include "foundation/date_pattern.h"
#include "foundation/ini_keys.h"
#include "foundation/number_pattern.h"
#include "foundation/text.h"

namespace quillon {
namespace {

using enum TZundelColType;

constexpr char DefaultIntegerFormat[] = "#,###,##0";
constexpr char DefaultFloatFormat[] = "#,###,##0.00";
constexpr char Section[] = "FORMATS";

using F = TZundelFormats;

/// A pattern is written as it was set, and only a key that the file has sets it.
TIniKey<F> PatternKey(const char* key, TZundelColType type, void (F::*set)(const QString&))
{
    return TIniKey<F>::Through<QString>(
        key, [type](const F& formats) { return formats.PatternFor(type); },
        [set](F& formats, const QString& pattern) { (formats.*set)(pattern); });
}

TIniKey<F> TextKey(const char* key, const QString& (F::*get)() const, void (F::*set)(const QString&))
{
    return TIniKey<F>::Through<QString>(key, std::mem_fn(get),
                                        [set](F& formats, const QString& text) { (formats.*set)(text); });
}

TIniKey<F> SeparatorKey(const char* key, QChar (F::*get)() const, void (F::*set)(QChar))
{
    return TIniKey<F>::Through<QChar>(key, std::mem_fn(get), std::mem_fn(set));
}

// The table is static inside the function, so it is built on the first call and does not depend on
// the order in which globals are initialised.
const TIniKeys<F>& FormatKeys()
{
    static const TIniKeys<F> value{
        PatternKey("Integer", ectInteger, &F::SetIntegerFormat),
        PatternKey("Float", ectFloat, &F::SetFloatFormat),
        PatternKey("Date", ectDate, &F::SetDateFormat),
        PatternKey("Time", ectTime, &F::SetTimeFormat),
        PatternKey("DateTime", ectDateTime, &F::SetDateTimeFormat),
        PatternKey("Currency", ectCurrency, &F::SetCurrencyFormat),
        TextKey("BooleanTrue", &F::BooleanTrue, &F::SetBooleanTrue),
        TextKey("BooleanFalse", &F::BooleanFalse, &F::SetBooleanFalse),
        TextKey("NullString", &F::NULLString, &F::SetNULLString),
    };
    return value;
}

/// Those that only some templates keep.
const TIniKeys<F>& SeparatorKeys()
{
    static const TIniKeys<F> value{
        SeparatorKey("DecimalSeparator", &F::DecimalSeparator, &F::SetDecimalSeparator),
        SeparatorKey("ThousandSeparator", &F::ThousandSeparator, &F::SetThousandSeparator),
        SeparatorKey("DateSeparator", &F::DateSeparator, &F::SetDateSeparator),
        SeparatorKey("TimeSeparator", &F::TimeSeparator, &F::SetTimeSeparator),
        {"KeepOriginalFormat", &F::KeepOriginalFormat},
    };
    return value;
}

QString SeparatorText(QChar separator)
{
    // A null separator means none. A QString made from a null QChar would hold one character, and
    // replace() would put that into the pattern.
    return separator.isNull() ? QString() : QString(separator);
}

void ChangeSeparator(QChar& current, QChar separator, std::initializer_list<QString*> formats)
{
    // The texts have to change before current does, since it still names the character to look
    // for. From "," to a space, "#,###,##0" becomes "# ### ##0".
    for (QString* format : formats)
        format->replace(current, SeparatorText(separator));
    current = separator;
}

} // namespace

TZundelFormats::TZundelFormats(const TFormatSettings& regional) : m_settings(regional)
{
    // The setters called with an empty text read the region's patterns from m_settings, which the
    // initialiser list has filled by now.
    for (const auto set :
         {&F::SetIntegerFormat, &F::SetDateFormat, &F::SetTimeFormat, &F::SetDateTimeFormat, &F::SetCurrencyFormat})
        (this->*set)({});
    // Kept out of the loop because an empty float format is a meaning of its own and would not
    // bring the default.
    SetFloatFormat(DefaultFloatFormat);
    SetBooleanTrue({});
    SetBooleanFalse({});
}

void TZundelFormats::SetThousandSeparator(QChar separator)
{
    // AsSet is left alone: there "," marks grouping, whatever character is written for it.
    ChangeSeparator(m_settings.ThousandSeparator, separator, {&m_integer.Shown, &m_float.Shown, &m_currency.Shown});
}

void TZundelFormats::SetDateSeparator(QChar separator)
{
    ChangeSeparator(m_settings.DateSeparator, separator, {&m_date, &m_dateTime});
}

void TZundelFormats::SetTimeSeparator(QChar separator)
{
    ChangeSeparator(m_settings.TimeSeparator, separator, {&m_time, &m_dateTime});
}

void TZundelFormats::SetIntegerFormat(const QString& format)
{
    // Both texts start out equal; a later change of the thousand separator touches the shown one
    // alone.
    m_integer.AsSet = m_integer.Shown = format.isEmpty() ? DefaultIntegerFormat : format;
}

void TZundelFormats::SetCurrencyFormat(const QString& format)
{
    m_currency.AsSet = m_currency.Shown = format.isEmpty() ? m_settings.WithCurrency(DefaultFloatFormat) : format;
}

void TZundelFormats::SetDateFormat(const QString& format)
{
    m_date = format.isEmpty() ? m_settings.ShortDateFormat : format;
}

void TZundelFormats::SetTimeFormat(const QString& format)
{
    m_time = format.isEmpty() ? m_settings.ShortTimeFormat : format;
}

void TZundelFormats::SetDateTimeFormat(const QString& format)
{
    // The default joins the short date with the long time, whereas a time alone defaults to the
    // short one.
    m_dateTime = format.isEmpty() ? QString(m_settings.ShortDateFormat + ' ' + m_settings.LongTimeFormat) : format;
}

QString TZundelFormats::PatternFor(TZundelColType type) const
{
    switch (type) {
    case ectInteger:
    case ectBigint:
        return m_integer.AsSet;
    case ectFloat:
    case ectNumeric:
        return m_float.AsSet;
    case ectCurrency:
        return m_currency.AsSet;
    case ectDate:
        return m_date;
    case ectTime:
        return m_time;
    case ectDateTime:
        return m_dateTime;
    // Types without a pattern, such as text and Boolean, give an empty one.
    default:
        return {};
    }
}

void TZundelFormats::SaveToIni(TIniFile& ini, bool withSeparators) const
{
    SaveIniKeys(ini, Section, *this, FormatKeys());
    if (withSeparators)
        SaveIniKeys(ini, Section, *this, SeparatorKeys());
}

void TZundelFormats::LoadFromIni(const TIniFile& ini, bool withSeparators)
{
    // The patterns come first: a date or time separator set after them also replaces the old one
    // in their texts.
    LoadIniKeys(ini, Section, *this, FormatKeys());
    if (withSeparators)
        LoadIniKeys(ini, Section, *this, SeparatorKeys());
}

TZundelColType GuessColType(const QString& text, const QString& boolTrue, const QString& boolFalse)
{
    if (text.isEmpty())
        return ectString;
    // Comes before the numbers, so with "1" and "0" as the Boolean words a "1" is a Boolean and
    // not a whole number.
    if (SameText(text, boolTrue) || SameText(text, boolFalse))
        return ectBoolean;
    bool isInteger = false;
    // 2147483647 still makes ectInteger and 2147483648 makes ectBigint. A number beyond 64 bits
    // fails here and goes on to the test for fractions.
    if (const qint64 number = text.toLongLong(&isInteger); isInteger)
        return std::in_range<qint32>(number) ? ectInteger : ectBigint;
    if (TextToFloat(text))
        return ectFloat;
    const auto moment = ParseDateTime(text);
    if (!moment)
        return ectString;
    // A moment at midnight counts as a date.
    if (moment->Time.msecsSinceStartOfDay() == 0)
        return ectDate;
    // The zero date stands for no day, so such a moment is a time alone; another day makes it
    // both.
    return moment->Date == ZeroDate() ? ectTime : ectDateTime;
}

} // namespace quillon
