/*
 * Builds the regional settings for numbers and dates from a QLocale and rewrites Qt's date and
 * time patterns in the program's own pattern language. FromLocale starts from the fixed English
 * defaults and overwrites them, finding the separators first because the translation of the short
 * patterns needs them. System and Invariant each keep one shared constant instance.
 */
#include "foundation/format_settings.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace quillon {
namespace {

QStringList NamesOf(const QLocale& locale, bool months, QLocale::FormatType length)
{
    QStringList names;
    for (int number = 1; number <= (months ? 12 : 7); ++number)
        names += months ? locale.monthName(number, length) : locale.dayName(number, length);
    return names;
}

/// The first character of a Qt pattern that is neither a letter nor a blank.
QChar SeparatorOf(const QString& pattern, QChar fallback)
{
    for (const QChar character : pattern)
        if (!character.isLetter() && !character.isSpace() && character != u'\'')
            return character;
    return fallback;
}

/// A date or time pattern of Qt in our pattern language. Years get four digits and time zones are left out.
QString TranslatePattern(const QString& pattern, QChar separator, QChar separatorMark)
{
    // A piece is a quoted text, an am/pm mark or a run of one character. "h:mm AP" falls into "h",
    // ":", "mm", " " and "AP", and becomes "h:nn ampm".
    static const QRegularExpression piece(R"('[^']*'|[aA][pP]?|(.)\1*)");
    QString result;
    for (const QRegularExpressionMatch& match : piece.globalMatch(pattern)) {
        const QString text = match.captured();
        // Case matters: Qt's "mm" is minutes and becomes "nn", while "MM" is months and is only
        // lowered to "mm". The test for a small m must therefore come before the lowering.
        const QChar first = text.front();
        if (first == separator)
            result += separatorMark;
        else if (first == u'y')
            result += "yyyy";
        else if (first == u'm')
            result += QString(text.size(), u'n');
        else if (first.toLower() == u'a')
            result += "ampm";
        else if (first.isSpace())
            result += u' ';
        else if (first != u't')
            result += first == u'\'' ? text : text.toLower();
    }
    // Leaving out a time zone can leave its brackets empty.
    return result.remove("()").remove("[]").trimmed();
}

int CurrencyPlacementOf(const QLocale& locale)
{
    // A whole number is written without decimals, so "$1" has two characters and a longer sample
    // has a gap: "1 $" gives 1 + 2 = 3.
    const QString sample = locale.toCurrencyString(1, "$");
    const bool spaced = sample.size() > 2;
    return (sample.startsWith(u'$') ? 0 : 1) + (spaced ? 2 : 0);
}

} // namespace

QString TFormatSettings::WithCurrency(const QString& numberPattern) const
{
    // A symbol such as "kr." would be read as part of the pattern. (Plain characters, not a regular expression: the
    // start formats a currency, and would load the expressions' engine for it alone.)
    constexpr QStringView patternCharacters = u"0#.,;'eE";
    const bool readAsPattern = std::any_of(CurrencyString.begin(), CurrencyString.end(),
                                           [&](QChar character) { return patternCharacters.contains(character); });
    // With "kr." and placement 3, the pattern #,##0.00 becomes #,##0.00 "kr." with the symbol in
    // quotes.
    const QString symbol = readAsPattern ? u'"' + CurrencyString + u'"' : CurrencyString;
    const QString gap = CurrencyPlacement >= 2 ? " " : "";
    return CurrencyPlacement % 2 == 0 ? symbol + gap + numberPattern : numberPattern + gap + symbol;
}

const QStringList& TFormatSettings::EnglishNames(Names names)
{
    // The order must follow the enumerators of Names, which serve as the index.
    static const std::array lists{
        NamesOf(QLocale::c(), true, QLocale::ShortFormat), NamesOf(QLocale::c(), true, QLocale::LongFormat),
        NamesOf(QLocale::c(), false, QLocale::ShortFormat), NamesOf(QLocale::c(), false, QLocale::LongFormat)};
    return lists[static_cast<std::size_t>(names)];
}

const TFormatSettings& TFormatSettings::Invariant()
{
    static const TFormatSettings settings;
    return settings;
}

const TFormatSettings& TFormatSettings::System()
{
    // Read once, at the first call; a later change of the system's locale is not seen.
    static const TFormatSettings settings = FromLocale(QLocale::system());
    return settings;
}

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale)
{
    TFormatSettings settings;
    if (locale.language() == QLocale::C)
        return settings;
    settings.DecimalSeparator = locale.decimalPoint().front();
    const QString group = locale.groupSeparator();
    // A blank of another kind, such as a no-break space, becomes a plain space, and so does an
    // empty separator.
    settings.ThousandSeparator = group.isEmpty() || group.front().isSpace() ? QChar(u' ') : group.front();
    settings.ListSeparator = settings.DecimalSeparator == u',' ? u';' : u',';

    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const QString time = locale.timeFormat(QLocale::ShortFormat);
    settings.DateSeparator = SeparatorOf(date, u'/');
    settings.TimeSeparator = SeparatorOf(time, u':');
    settings.ShortDateFormat = TranslatePattern(date, settings.DateSeparator, u'/');
    settings.LongDateFormat = TranslatePattern(locale.dateFormat(QLocale::LongFormat), {}, {});
    settings.ShortTimeFormat = TranslatePattern(time, settings.TimeSeparator, u':');
    // Works on the translated pattern, where minutes are "nn": "h:nn ampm" becomes "h:nn:ss ampm".
    settings.LongTimeFormat = QString(settings.ShortTimeFormat).replace("nn", "nn:ss");
    settings.TimeAMString = locale.amText();
    settings.TimePMString = locale.pmText();

    settings.CurrencyString = locale.currencySymbol();
    settings.CurrencyPlacement = CurrencyPlacementOf(locale);
    settings.ShortMonthNames = NamesOf(locale, true, QLocale::ShortFormat);
    settings.LongMonthNames = NamesOf(locale, true, QLocale::LongFormat);
    settings.ShortDayNames = NamesOf(locale, false, QLocale::ShortFormat);
    settings.LongDayNames = NamesOf(locale, false, QLocale::LongFormat);
    return settings;
}

} // namespace quillon
