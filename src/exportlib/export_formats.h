#pragma once

#include "exportlib/export_types.h"
#include "foundation/format_settings.h"

namespace quillon {

class TIniFile;

/// How an export writes numbers, dates, Booleans and NULL. The separators are the object's own: nothing else in the
/// process sees them.
class TZundelFormats {
public:
    explicit TZundelFormats(const TFormatSettings& regional = TFormatSettings::System());
    void SetDefaults() { *this = TZundelFormats(); }

    /// The regional settings with this object's separators.
    const TFormatSettings& Settings() const { return m_settings; }
    QChar DecimalSeparator() const { return m_settings.DecimalSeparator; }
    QChar ThousandSeparator() const { return m_settings.ThousandSeparator; }
    QChar DateSeparator() const { return m_settings.DateSeparator; }
    QChar TimeSeparator() const { return m_settings.TimeSeparator; }
    void SetDecimalSeparator(QChar separator) { m_settings.DecimalSeparator = separator; }
    /// These three also replace the old separator in the formats as they are shown.
    void SetThousandSeparator(QChar separator);
    void SetDateSeparator(QChar separator);
    void SetTimeSeparator(QChar separator);

    const QString& IntegerFormat() const { return m_integer.Shown; }
    const QString& FloatFormat() const { return m_float.Shown; }
    const QString& CurrencyFormat() const { return m_currency.Shown; }
    const QString& DateFormat() const { return m_date; }
    const QString& TimeFormat() const { return m_time; }
    const QString& DateTimeFormat() const { return m_dateTime; }
    const QString& BooleanTrue() const { return m_true; }
    const QString& BooleanFalse() const { return m_false; }
    const QString& NULLString() const { return m_null; }
    /// An empty text sets the default, except that an empty float format is the general form.
    void SetIntegerFormat(const QString& format);
    void SetFloatFormat(const QString& format) { m_float = {format, format}; }
    void SetCurrencyFormat(const QString& format);
    void SetDateFormat(const QString& format);
    void SetTimeFormat(const QString& format);
    void SetDateTimeFormat(const QString& format);
    void SetBooleanTrue(const QString& text) { m_true = text.isEmpty() ? "true" : text; }
    void SetBooleanFalse(const QString& text) { m_false = text.isEmpty() ? "false" : text; }
    void SetNULLString(const QString& text) { m_null = text.trimmed(); }

    /// The pattern that values of the type are written with. That of a number is the text as it was set, since the
    /// shown one may have lost the meaning of "," and ".".
    QString PatternFor(TZundelColType type) const;

    void SaveToIni(TIniFile& ini, bool withSeparators) const;
    void LoadFromIni(const TIniFile& ini, bool withSeparators);

    /// Values are written in their plain form.
    bool KeepOriginalFormat = false;

private:
    struct TNumberFormat {
        QString AsSet;
        QString Shown;
    };

    TFormatSettings m_settings;
    TNumberFormat m_integer, m_float, m_currency;
    QString m_date, m_time, m_dateTime, m_true, m_false, m_null;
};

/// The type that a text looks like in the user's regional settings.
TZundelColType GuessColType(const QString& text, const QString& boolTrue, const QString& boolFalse);

} // namespace quillon
