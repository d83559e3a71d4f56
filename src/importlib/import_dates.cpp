/*
 * Turns text into a date and time by trying one reading after another until one succeeds.
 * TDateTextReader::Read sets the order, from the given settings to the system's and then to plain
 * day numbers and the ISO form. Its pattern readings go through TPatternScan, which consumes text
 * and pattern in step and collects the numbers by DateField; a failed step ends the scan without a
 * value.
 */
#include "importlib/import_text.h"

#include "foundation/number_pattern.h"

#include <array>

namespace quillon {
namespace {

constexpr qsizetype ShortestPattern = 5;
// A short year of 69 becomes 2069, one of 70 becomes 1970.
constexpr int FirstYearOfLastCentury = 70;

// The order counts: ReadNumber refuses zero for the fields up to Day, and the values index
// m_values.
enum DateField { Year, Month, Day, Hour, Minute, Second, Millisecond, DateFieldCount };

struct TNumberMark {
    QStringView Mark;
    DateField Field;
    int Digits;
};

// Step takes the first mark that fits, so a longer mark has to stand before its own beginning,
// YYYY before YY.
constexpr TNumberMark NumberMarks[] = {
    {u"YYYY", Year, 4}, {u"YY", Year, 2},   {u"Y", Year, 1},   {u"MM", Month, 2},        {u"M", Month, 1},
    {u"DD", Day, 2},    {u"D", Day, 1},     {u"HH", Hour, 2},  {u"H", Hour, 1},          {u"NN", Minute, 2},
    {u"N", Minute, 1},  {u"SS", Second, 2}, {u"S", Second, 1}, {u"ZZZ", Millisecond, 3}, {u"Z", Millisecond, 3},
};

/// Takes pattern and text apart from their fronts, mark by mark.
class TPatternScan {
public:
    TPatternScan(QStringView text, QStringView pattern) : m_text(text), m_pattern(pattern) {}

    std::optional<TDateAndTime> Run()
    {
        // Text left over after the pattern is ignored, but a pattern that outlasts the text fails.
        while (!m_pattern.isEmpty())
            if (m_text.isEmpty() || !Step())
                return std::nullopt;
        const TDateAndTime value{QDate(m_values[Year], m_values[Month], m_values[Day]),
                                 QTime(m_values[Hour], m_values[Minute], m_values[Second], m_values[Millisecond])};
        // Parts that the pattern lacks stay 0, so one without a day or month gives an invalid date
        // here.
        if (!value.Date.isValid() || !value.Time.isValid() || ToDayNumber(value.Date, value.Time) == 0)
            return std::nullopt;
        return value;
    }

private:
    bool Step()
    {
        if (Fits(u"MMMM"))
            return ReadMonthName(4, TFormatSettings::Invariant().LongMonthNames);
        if (Fits(u"MMM"))
            return ReadMonthName(3, TFormatSettings::Invariant().ShortMonthNames);
        for (const TNumberMark& mark : NumberMarks)
            if (Fits(mark.Mark))
                return ReadNumber(mark);
        for (const QStringView mark : {u"AP", u"A/P", u"AMPM", u"AM/PM"})
            if (Fits(mark))
                return ReadHalfOfDay(mark.size());
        // Anything else must match exactly, and since the pattern was upper-cased, a small letter
        // in the text does not match.
        return m_pattern.front() != u'A' && m_pattern.front() == m_text.front() && Advance(1, 1);
    }

    bool Fits(QStringView mark) const { return m_pattern.startsWith(mark) && (mark.size() == 1 || m_text.size() > 1); }

    bool Advance(qsizetype inPattern, qsizetype inText)
    {
        m_pattern = m_pattern.mid(inPattern);
        m_text = m_text.mid(inText);
        return true;
    }

    bool ReadMonthName(int markSize, const QStringList& names)
    {
        for (int month = 0; month < names.size(); ++month) {
            if (m_text.contains(names[month], Qt::CaseInsensitive)) {
                m_values[Month] = month + 1;
                return Advance(markSize, names[month].size());
            }
        }
        return false;
    }

    bool ReadNumber(const TNumberMark& mark)
    {
        // The mark's full width is taken and its non-digits dropped, so DD reads " 5" as 5.
        const QString digits = DigitsOnly(m_text.left(mark.Digits));
        int value = digits.toInt();
        if (digits.isEmpty() || (value == 0 && mark.Field <= Day))
            return false;
        if (mark.Field == Year && mark.Digits < 4)
            value += value < FirstYearOfLastCentury ? 2000 : 1900;
        m_values[mark.Field] = value;
        return Advance(mark.Mark.size(), mark.Digits);
    }

    bool ReadHalfOfDay(qsizetype markSize)
    {
        // Shifts the hour read so far, so this mark has to follow the hour: 3 PM gives 15, 12 PM
        // stays 12 and 12 AM gives 0.
        int& hour = m_values[Hour];
        if (m_text.front().toUpper() == u'P')
            hour += hour < 12 ? 12 : 0;
        else if (hour == 12)
            hour = 0;
        return Advance(markSize, 2);
    }

    QStringView m_text;
    QStringView m_pattern;
    std::array<int, DateFieldCount> m_values{};
};

} // namespace

std::optional<TDateAndTime> ParseDateByPattern(QStringView text, const QString& pattern)
{
    if (pattern.size() < ShortestPattern)
        return std::nullopt;
    // The scan holds only views; the upper-cased temporary lives until Run has returned.
    return TPatternScan(text, pattern.toUpper()).Run();
}

TDateTextReader::TDateTextReader(const TFormatSettings& settings)
    : m_settings(settings),
      m_systemSettings(TFormatSettings::System()),
      m_dateAndTime(QString(settings.ShortDateFormat + u' ' + settings.LongTimeFormat), settings)
{
    m_systemSettings.ShortDateFormat = settings.ShortDateFormat;
}

std::optional<TDateAndTime> TDateTextReader::Read(QString text) const
{
    text.replace(QChar::Nbsp, u' ');
    if (const auto value = m_dateAndTime.Parse(text))
        return value;
    if (const auto value = ParseDateTime(text, m_settings))
        return value;
    if (const auto value = ParseDateByPattern(text, m_settings.ShortDateFormat))
        return value;
    if (const auto value = ParseDateTime(text, m_systemSettings))
        return value;
    if (const auto number = TextToFloat(text, m_settings); number && FromDayNumber(*number).Date.isValid())
        return FromDayNumber(*number);
    // Minutes are nn because mm is the month; what follows the seconds, such as a zone, is
    // ignored.
    return ParseDateByPattern(text, "yyyy-mm-ddThh:nn:ss");
}

std::optional<TDateAndTime> TextToDateTime(const QString& text, const TFormatSettings& settings)
{
    return TDateTextReader(settings).Read(text);
}

} // namespace quillon
