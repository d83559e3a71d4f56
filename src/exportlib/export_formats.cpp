#include "exportlib/export_formats.h"

#include "foundation/date_pattern.h"
#include "foundation/ini_file.h"
#include "foundation/number_pattern.h"
#include "foundation/text.h"

namespace quillon {
namespace {

using enum TZundelColType;

constexpr char DefaultIntegerFormat[] = "#,###,##0";
constexpr char DefaultFloatFormat[] = "#,###,##0.00";
constexpr char Section[] = "FORMATS";

constexpr struct {
    const char* Key;
    TZundelColType Type;
    void (TZundelFormats::*Set)(const QString&);
} PatternKeys[] = {
    {"Integer", ectInteger, &TZundelFormats::SetIntegerFormat},
    {"Float", ectFloat, &TZundelFormats::SetFloatFormat},
    {"Date", ectDate, &TZundelFormats::SetDateFormat},
    {"Time", ectTime, &TZundelFormats::SetTimeFormat},
    {"DateTime", ectDateTime, &TZundelFormats::SetDateTimeFormat},
    {"Currency", ectCurrency, &TZundelFormats::SetCurrencyFormat},
};

constexpr struct {
    const char* Key;
    QChar TFormatSettings::*Value;
    void (TZundelFormats::*Set)(QChar);
} SeparatorKeys[] = {
    {"DecimalSeparator", &TFormatSettings::DecimalSeparator, &TZundelFormats::SetDecimalSeparator},
    {"ThousandSeparator", &TFormatSettings::ThousandSeparator, &TZundelFormats::SetThousandSeparator},
    {"DateSeparator", &TFormatSettings::DateSeparator, &TZundelFormats::SetDateSeparator},
    {"TimeSeparator", &TFormatSettings::TimeSeparator, &TZundelFormats::SetTimeSeparator},
};

QString SeparatorText(QChar separator)
{
    return separator.isNull() ? QString() : QString(separator);
}

void ChangeSeparator(QChar& current, QChar separator, std::initializer_list<QString*> formats)
{
    for (QString* format : formats)
        format->replace(current, SeparatorText(separator));
    current = separator;
}

} // namespace

TZundelFormats::TZundelFormats(const TFormatSettings& regional) : m_settings(regional)
{
    for (const auto& pattern : PatternKeys)
        (this->*pattern.Set)({});
    SetFloatFormat(DefaultFloatFormat);
    SetBooleanTrue({});
    SetBooleanFalse({});
}

void TZundelFormats::SetThousandSeparator(QChar separator)
{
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
    default:
        return {};
    }
}

void TZundelFormats::SaveToIni(TIniFile& ini, bool withSeparators) const
{
    for (const auto& pattern : PatternKeys)
        ini.WriteString(Section, pattern.Key, PatternFor(pattern.Type));
    ini.WriteString(Section, "BooleanTrue", m_true);
    ini.WriteString(Section, "BooleanFalse", m_false);
    ini.WriteString(Section, "NullString", m_null);
    if (!withSeparators)
        return;
    for (const auto& separator : SeparatorKeys)
        ini.WriteString(Section, separator.Key, SeparatorText(m_settings.*separator.Value));
    ini.WriteBool(Section, "KeepOriginalFormat", KeepOriginalFormat);
}

void TZundelFormats::LoadFromIni(const TIniFile& ini, bool withSeparators)
{
    for (const auto& pattern : PatternKeys)
        if (ini.ValueExists(Section, pattern.Key))
            (this->*pattern.Set)(ini.ReadString(Section, pattern.Key));
    SetBooleanTrue(ini.ReadString(Section, "BooleanTrue", m_true));
    SetBooleanFalse(ini.ReadString(Section, "BooleanFalse", m_false));
    SetNULLString(ini.ReadString(Section, "NullString", m_null));
    if (!withSeparators)
        return;
    for (const auto& separator : SeparatorKeys) {
        const QString text = ini.ReadString(Section, separator.Key, SeparatorText(m_settings.*separator.Value));
        (this->*separator.Set)(text.isEmpty() ? QChar() : text[0]);
    }
    KeepOriginalFormat = ini.ReadBool(Section, "KeepOriginalFormat", KeepOriginalFormat);
}

TZundelColType GuessColType(const QString& text, const QString& boolTrue, const QString& boolFalse)
{
    if (text.isEmpty())
        return ectString;
    if (SameText(text, boolTrue) || SameText(text, boolFalse))
        return ectBoolean;
    bool isInteger = false;
    if (const qint64 number = text.toLongLong(&isInteger); isInteger)
        return std::in_range<qint32>(number) ? ectInteger : ectBigint;
    if (TextToFloat(text))
        return ectFloat;
    const auto moment = ParseDateTime(text);
    if (!moment)
        return ectString;
    if (moment->Time.msecsSinceStartOfDay() == 0)
        return ectDate;
    return moment->Date == ZeroDate() ? ectTime : ectDateTime;
}

} // namespace quillon
