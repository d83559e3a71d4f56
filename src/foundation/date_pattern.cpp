/*
 * Converts dates and times to text, from text and to day numbers, which count days from 30
 * December 1899 with the time as a fraction. TDateTimePattern compiles a pattern once into tokens,
 * and both Format and Parse then walk through these tokens. ParseDateTime works without a pattern:
 * it reads freely typed text by the regional settings, taking a date, a time or both. All reading
 * goes through TScanner, which shortens its view of the text as pieces match, so a failed attempt
 * has to start again with a new scanner.
 */
#include "foundation/date_pattern.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

namespace quillon {
namespace {

constexpr qint64 ZeroJulianDay = 2'415'019;
constexpr double LargestDayNumber = 1e8;
constexpr int HalfDay = 12;
constexpr int Century = 100;

// The width counts digits only, and the sign goes before the padding: -5 in width 2 is "-05".
void AppendNumber(int value, int width, QString& text)
{
    if (value < 0)
        text += u'-';
    char digits[12];
    const auto count = std::to_chars(digits, std::end(digits), std::abs(value)).ptr - digits;
    for (auto padding = width - count; padding > 0; --padding)
        text += u'0';
    for (int index = 0; index < count; ++index)
        text += QLatin1Char(digits[index]);
}

// Puts a two-digit year into the hundred years that begin 50 years before the current one. If that
// is 2030, the earliest is 1980: 85 becomes 1985, 80 becomes 1980 and 79 becomes 2079. The result
// therefore depends on the clock.
int FullYear(int twoDigits)
{
    const int earliest = QDate::currentDate().year() - Century / 2;
    return earliest + (twoDigits - earliest % Century + Century) % Century;
}

int HourOfDay(int hour, bool afternoon)
{
    // 12 AM is 0, 12 PM is 12 and 3 PM is 15. An hour above 12 is already on the 24-hour clock and
    // stays, whatever the marker says.
    return hour > HalfDay ? hour : hour % HalfDay + (afternoon ? HalfDay : 0);
}

/// Takes pieces off the front of a text.
class TScanner {
public:
    struct TNumber {
        int Value = 0;
        int Digits = 0;
    };

    // Only a view is kept, so the text must outlive the scanner.
    explicit TScanner(QStringView text) : m_text(text.trimmed()) {}

    bool AtEnd() const { return m_text.isEmpty(); }
    void SkipBlanks() { m_text = m_text.trimmed(); }

    bool Take(QStringView piece)
    {
        // An empty piece counts as not found, so an empty regional string matches nothing.
        const bool found = !piece.isEmpty() && m_text.startsWith(piece, Qt::CaseInsensitive);
        m_text = m_text.sliced(found ? piece.size() : 0);
        return found;
    }

    bool Take(QChar character) { return Take(QStringView(&character, 1)); }

    // Takes ASCII digits up to the limit and leaves the rest, which lets "20240305" be split into
    // fields. Digits is 0 when no number stands here, and it counts leading zeros: "05" is the
    // value 5 with 2 digits.
    TNumber TakeNumber(int mostDigits)
    {
        TNumber number;
        for (; number.Digits < mostDigits && !AtEnd() && m_text[0] >= u'0' && m_text[0] <= u'9'; ++number.Digits) {
            number.Value = number.Value * 10 + (m_text[0].unicode() - u'0');
            m_text = m_text.sliced(1);
        }
        return number;
    }

    /// The number, from 1, of the longest name that stands here; 0 for none.
    int TakeName(const QStringList& names)
    {
        int best = -1;
        for (int index = 0; index < names.size(); ++index)
            if (m_text.startsWith(names[index], Qt::CaseInsensitive)
                && (best < 0 || names[index].size() > names[best].size()))
                best = index;
        // An empty name may become the best match, but Take refuses it, so the answer is still 0.
        return best >= 0 && Take(names[best]) ? best + 1 : 0;
    }

private:
    QStringView m_text;
};

// Reads three fields divided by separators, the second or third of which may be a month's name,
// and then decides which is which. Answers an invalid date when the text does not fit; the scanner
// may have moved by then.
QDate TakeDate(TScanner& scanner, const TFormatSettings& settings)
{
    std::array<TScanner::TNumber, 3> numbers{scanner.TakeNumber(4)};
    const bool yearFirst = numbers[0].Digits == 4;
    const auto takeSeparator = [&] {
        // A dash is accepted after a four-digit year in every region, as in "2024-03-05".
        return scanner.Take(settings.DateSeparator) || (yearFirst && scanner.Take(u'-'));
    };
    for (std::size_t index = 1; index < numbers.size(); ++index) {
        if (!takeSeparator())
            return {};
        scanner.SkipBlanks();
        numbers[index] = scanner.TakeNumber(4);
        if (numbers[index].Digits == 0) {
            const int month = scanner.TakeName(settings.LongMonthNames + settings.ShortMonthNames);
            if (month == 0)
                return {};
            // The long names come before the short ones, so with twelve of each the short name of
            // March is number 15, and 14 % 12 + 1 is 3. The digit count 2 marks the field as
            // filled.
            numbers[index] = {(month - 1) % 12 + 1, 2};
        }
    }
    // Some regions close a date with its separator.
    scanner.Take(settings.DateSeparator);

    const auto position = [&](char16_t letter) {
        return settings.ShortDateFormat.indexOf(letter, 0, Qt::CaseInsensitive);
    };
    auto [year, month, day] = numbers;
    // The year is last unless the region puts it first, and even there when the third number has
    // four digits. The order of day and month then follows the region: "3/5/2024" is 5 March for
    // "M/d/yyyy" and 3 May for "d/M/yyyy".
    if (!yearFirst && (position(u'y') != 0 || numbers[2].Digits == 4)) {
        const bool dayFirst = position(u'd') < position(u'm');
        year = numbers[2];
        month = numbers[dayFirst ? 1 : 0];
        day = numbers[dayFirst ? 0 : 1];
    }
    return year.Digits == 0 ? QDate()
                            : QDate(year.Digits <= 2 ? FullYear(year.Value) : year.Value, month.Value, day.Value);
}

int TakeMilliseconds(TScanner& scanner)
{
    // The digits are a decimal fraction: "5" is 500 and "05" is 50.
    auto [value, digits] = scanner.TakeNumber(3);
    for (; digits < 3; ++digits)
        value *= 10;
    // Finer digits are dropped without rounding.
    scanner.TakeNumber(6);
    return value;
}

QTime TakeTime(TScanner& scanner, const TFormatSettings& settings)
{
    std::array<int, 3> fields{};
    std::size_t count = 0;
    do {
        const TScanner::TNumber number = scanner.TakeNumber(2);
        if (number.Digits == 0)
            return {};
        // The count is tested before a separator is taken, so nothing after the seconds is
        // consumed as one. A separator without a number behind it makes the time invalid.
        fields[count++] = number.Value;
    } while (count < fields.size() && (scanner.Take(settings.TimeSeparator) || scanner.Take(u':')));
    const bool hasFraction = count == fields.size() && (scanner.Take(settings.DecimalSeparator) || scanner.Take(u'.'));
    const int milliseconds = hasFraction ? TakeMilliseconds(scanner) : 0;

    scanner.SkipBlanks();
    const bool afternoon = scanner.Take(settings.TimePMString) || scanner.Take(u"PM");
    if (afternoon || scanner.Take(settings.TimeAMString) || scanner.Take(u"AM"))
        fields[0] = HourOfDay(fields[0], afternoon);
    else if (count == 1)
        return {}; // a bare number is no time
    // Values out of range, such as minute 75, give an invalid QTime, which the caller checks.
    return {fields[0], fields[1], fields[2], milliseconds};
}

} // namespace

QDate ZeroDate()
{
    return QDate::fromJulianDay(ZeroJulianDay);
}

double ToDayNumber(QDate date, QTime time)
{
    const auto days = static_cast<double>(ZeroDate().daysTo(date));
    const double fraction = static_cast<double>(time.msecsSinceStartOfDay()) / MillisecondsPerDay;
    // The fraction always counts forward from midnight, also before day zero: 06:00 on 29 December
    // 1899 is -1.25, not -0.75. FromDayNumber relies on this.
    return days < 0 ? days - fraction : days + fraction;
}

double ToDayNumber(const QDateTime& value)
{
    return ToDayNumber(value.date(), value.time());
}

TDateAndTime FromDayNumber(double dayNumber)
{
    // Keeps the conversion to an integer below within range.
    if (!std::isfinite(dayNumber) || std::abs(dayNumber) > LargestDayNumber)
        return {};
    const double days = std::trunc(dayNumber);
    const qint64 milliseconds = std::llround(std::abs(dayNumber - days) * MillisecondsPerDay);
    // Rounding may yield a full day of milliseconds; the division carries it into the date and the
    // remainder gives midnight.
    return {ZeroDate().addDays(static_cast<qint64>(days) + milliseconds / MillisecondsPerDay),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds % MillisecondsPerDay))};
}

TDateTimePattern::TDateTimePattern(QStringView pattern, const TFormatSettings& settings)
{
    Compile(pattern.isEmpty() ? QStringView(u"c") : pattern, settings, false);
}

// Turns the pattern into tokens from left to right and appends them to those already there. The
// order counts, because CompileLetters looks back to tell minutes from months. Nested is set while
// a regional format is being inserted.
void TDateTimePattern::Compile(QStringView pattern, const TFormatSettings& settings, bool nested)
{
    while (!pattern.isEmpty()) {
        const QChar character = pattern.front();
        const QChar letter = character.toLower();
        qsizetype length = 1;
        // Tried before the letters, or the "m" in "am/pm" would become a month.
        if (const qsizetype marker = CompileMarker(pattern, settings)) {
            length = marker;
        } else if (QStringView(u"ymdhnsztc").contains(letter)) {
            while (length < pattern.size() && pattern[length].toLower() == letter)
                ++length;
            CompileLetters(letter, static_cast<int>(length), settings, nested);
        } else if (character == u'"' || character == u'\'') {
            const qsizetype closing = pattern.indexOf(character, 1);
            // A quote that is never closed makes the rest of the pattern literal.
            AddLiteral(pattern.mid(1, closing < 0 ? -1 : closing - 1));
            length = closing < 0 ? pattern.size() : closing + 1;
        } else if (character == u'/' || character == u':') {
            const QChar separator = character == u'/' ? settings.DateSeparator : settings.TimeSeparator;
            // A region may have no separator; then nothing is added.
            AddLiteral({&separator, separator.isNull() ? 0 : 1});
        } else {
            AddLiteral(pattern.first(1));
        }
        pattern = pattern.sliced(length);
    }
}

qsizetype TDateTimePattern::CompileMarker(QStringView pattern, const TFormatSettings& settings)
{
    for (const QStringView marker : std::array<QStringView, 3>{u"am/pm", u"a/p", u"ampm"}) {
        if (!pattern.startsWith(marker, Qt::CaseInsensitive))
            continue;
        // Holds for the whole pattern, so an hour that stands before the marker is shown on the
        // 12-hour clock too.
        m_twelveHours = true;
        // A marker with a slash supplies its own texts as the pattern spells them: "A/P" gives "A"
        // and "P". Only "ampm" takes the regional ones.
        m_tokens.push_back({HalfOfDay, 0,
                            marker.contains(u'/') ? pattern.first(marker.size()).toString().split(u'/')
                                                  : QStringList{settings.TimeAMString, settings.TimePMString}});
        return marker.size();
    }
    return 0;
}

void TDateTimePattern::CompileLetters(QChar letter, int count, const TFormatSettings& settings, bool nested)
{
    // A regional format that names another one would never end.
    const auto expand = [&](const QString& format) {
        if (!nested)
            Compile(format, settings, true);
    };
    // Literals are passed over, so in "hh:mm" the "mm" still follows an hour and means minutes,
    // while in "dd/mm" it means the month.
    const auto last =
        std::find_if(m_tokens.rbegin(), m_tokens.rend(), [](const TToken& t) { return t.Kind != Literal; });
    const bool afterHour = last != m_tokens.rend() && last->Kind == Hour;
    const int width = std::min(count, 2);
    switch (letter.unicode()) {
    case u'y':
        return m_tokens.push_back({Year, count <= 2 ? 2 : 4});
    case u'm':
        if (count <= 2)
            return m_tokens.push_back({afterHour ? Minute : Month, width});
        // A width of 0 marks a token that is written and read as a name from its list.
        return m_tokens.push_back({Month, 0, count == 3 ? settings.ShortMonthNames : settings.LongMonthNames});
    case u'd':
        if (count <= 2)
            return m_tokens.push_back({Day, width});
        if (count <= 4)
            return m_tokens.push_back({Weekday, 0, count == 3 ? settings.ShortDayNames : settings.LongDayNames});
        return expand(count == 5 ? settings.ShortDateFormat : settings.LongDateFormat);
    case u'h':
        return m_tokens.push_back({Hour, width});
    case u'n':
        return m_tokens.push_back({Minute, width});
    case u's':
        return m_tokens.push_back({Second, width});
    case u'z':
        return m_tokens.push_back({Millisecond, count == 1 ? 1 : 3});
    case u't':
        return expand(count == 1 ? settings.ShortTimeFormat : settings.LongTimeFormat);
    default:
        return expand(settings.ShortDateFormat + u' ' + settings.LongTimeFormat);
    }
}

void TDateTimePattern::AddLiteral(QStringView text)
{
    if (text.isEmpty())
        return;
    // Neighbouring literals are joined into one token, which always holds exactly one text.
    if (m_tokens.empty() || m_tokens.back().Kind != Literal)
        m_tokens.push_back({Literal, 0, {QString()}});
    m_tokens.back().Texts.front() += text;
}

// Fills one value per kind of field, then writes the tokens in order. An invalid date is shown as
// day zero and an invalid time as midnight.
QString TDateTimePattern::Format(QDate date, QTime time) const
{
    date = date.isValid() ? date : ZeroDate();
    time = time.isValid() ? time : QTime(0, 0);
    std::array<int, FieldCount> values{};
    date.getDate(&values[Year], &values[Month], &values[Day]);
    // Hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
    values[Hour] = m_twelveHours ? (time.hour() + HalfDay - 1) % HalfDay + 1 : time.hour();
    values[Minute] = time.minute();
    values[Second] = time.second();
    values[Millisecond] = time.msec();
    values[Weekday] = date.dayOfWeek();
    // Names are numbered from 1, as TakeName does: 1 is the first half of the day and 2 the
    // second.
    values[HalfOfDay] = time.hour() / HalfDay + 1;

    QString text;
    text.reserve(static_cast<qsizetype>(m_tokens.size()) * 2 + 2);
    for (const TToken& token : m_tokens) {
        if (token.Kind == Literal)
            text += token.Texts.front();
        else if (token.Width == 0)
            text += token.Texts.value(values[token.Kind] - 1);
        else if (token.Kind == Year && token.Width == 2)
            AppendNumber(values[Year] % Century, token.Width, text);
        else
            AppendNumber(values[token.Kind], token.Width, text);
    }
    return text;
}

// Reads the text by the tokens. Fields that the pattern lacks keep their defaults: "mm/yyyy" gives
// the first of the month, and a pattern of time alone gives day zero.
std::optional<TDateAndTime> TDateTimePattern::Parse(QStringView text) const
{
    TScanner scanner(text);
    if (scanner.AtEnd())
        return std::nullopt;
    // Comparing with Day relies on Year, Month and Day being the first kinds, as does the order of
    // the initial values below.
    const bool hasDate = std::ranges::any_of(m_tokens, [](const TToken& token) { return token.Kind <= Day; });
    // A date without its year would be one of 1899.
    if (hasDate && std::ranges::none_of(m_tokens, [](const TToken& token) { return token.Kind == Year; }))
        return std::nullopt;
    std::array<int, FieldCount> values{ZeroDate().year(), hasDate ? 1 : ZeroDate().month(),
                                       hasDate ? 1 : ZeroDate().day()};
    for (const TToken& token : m_tokens) {
        // The text may stop after the date: "2024-03-05" fits "yyyy-mm-dd hh:nn" and means
        // midnight. A missing date field still fails.
        if (scanner.AtEnd() && token.Kind > Day)
            continue;
        if (token.Kind == Literal) {
            if (!scanner.Take(token.Texts.front()))
                return std::nullopt;
        } else if (token.Width == 0) {
            if ((values[token.Kind] = scanner.TakeName(token.Texts)) == 0)
                return std::nullopt;
        } else {
            // Two digits are accepted even for a width of 1, so "h" reads "11".
            const auto [value, digits] = scanner.TakeNumber(token.Kind == Millisecond ? 3 : std::max(token.Width, 2));
            if (digits == 0)
                return std::nullopt;
            values[token.Kind] = token.Kind == Year && digits <= 2 ? FullYear(value) : value;
        }
    }
    // 0 means that no marker was read, and the hour stands as it is.
    const int hour = values[HalfOfDay] != 0 ? HourOfDay(values[Hour], values[HalfOfDay] == 2) : values[Hour];
    const TDateAndTime value{{values[Year], values[Month], values[Day]},
                             {hour, values[Minute], values[Second], values[Millisecond]}};
    // Text left over is an error, and so is a date that the calendar lacks, such as 30 February.
    return scanner.AtEnd() && value.Date.isValid() && value.Time.isValid() ? std::optional(value) : std::nullopt;
}

QString FormatDateTime(QStringView pattern, const QDateTime& value, const TFormatSettings& settings)
{
    return TDateTimePattern(pattern, settings).Format(value);
}

std::optional<TDateAndTime> ParseDateTime(QStringView text, const TFormatSettings& settings)
{
    TScanner scanner(text);
    QDate date = TakeDate(scanner, settings);
    if (date.isValid()) {
        scanner.SkipBlanks();
        if (scanner.AtEnd())
            return TDateAndTime{date, QTime(0, 0)};
        scanner.Take(u'T');
    } else {
        // TakeDate may have used up part of a time, such as the "12" of "12:30", so reading starts
        // again from the beginning.
        date = ZeroDate();
        scanner = TScanner(text);
    }
    const QTime time = TakeTime(scanner, settings);
    return time.isValid() && scanner.AtEnd() ? std::optional(TDateAndTime{date, time}) : std::nullopt;
}

} // namespace quillon
