#pragma once

#include <QString>
#include <QStringList>

class QLocale;

namespace quillon {

/// The regional settings that numbers and dates are written and read with. It is passed as a value; nothing changes the
/// process's locale. A new one holds fixed English settings. A null separator is left out.
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';

    QString ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, dd mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");

    QString CurrencyString = QStringLiteral("$");
    /// 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int CurrencyPlacement = 0;

    QStringList ShortMonthNames = EnglishNames(Names::ShortMonths);
    QStringList LongMonthNames = EnglishNames(Names::LongMonths);
    QStringList ShortDayNames = EnglishNames(Names::ShortDays); ///< Monday first
    QStringList LongDayNames = EnglishNames(Names::LongDays);

    /// A number pattern with the currency symbol in its place.
    QString WithCurrency(const QString& numberPattern) const;

    bool operator==(const TFormatSettings&) const = default;

    static const TFormatSettings& Invariant();
    static const TFormatSettings& System();
    static TFormatSettings FromLocale(const QLocale& locale);

private:
    enum class Names { ShortMonths, LongMonths, ShortDays, LongDays };
    static const QStringList& EnglishNames(Names names);
};

} // namespace quillon
