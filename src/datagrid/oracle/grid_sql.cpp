/*
 * Writes a grid level's filter and sorting as Oracle SQL, and translates error places from the SQL
 * that was sent into the user's own text. For a filter, one callback writes the column and another
 * the value. Both go by the same field definition and have to agree: what is trimmed on one side
 * is trimmed on the other.
 */
#include "datagrid/oracle/grid_sql.h"

#include "foundation/format.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"

namespace quillon {
namespace {

constexpr int SortedTextLength = 100;

// An ordinary literal passes through the database character set, which may lack some characters.
// So non-ASCII text is written as UTF-16 codes: "aé" becomes UNISTR('a\00E9'). The backslash
// starts a code there and is doubled to stand for itself.
QString NationalLiteral(const QString& text, int serverVersion)
{
    if (serverVersion < Oracle9i)
        return Format("TRANSLATE (%s USING NCHAR_CS)", QuoteStringLiteral(text));
    const auto isAscii = [](QChar c) { return c.unicode() < 128; };
    if (std::all_of(text.begin(), text.end(), isAscii))
        return QuoteStringLiteral(text);
    QString escaped;
    for (const QChar c : text)
        escaped += c == u'\\' ? QString("\\\\") : isAscii(c) ? QString(c) : QString::asprintf("\\%04X", c.unicode());
    return Format("UNISTR(%s)", QuoteStringLiteral(escaped));
}

QString FormatDateTimeLiteral(const TTimestamp& moment, int serverVersion)
{
    const bool timestamps = serverVersion >= Oracle9i;
    QString text = moment.Date.toString("yyyy-MM-dd"), mask = "YYYY-MM-DD";
    if (moment.Seconds || moment.Nanoseconds || moment.OffsetMinutes) {
        text += moment.Time().toString(" HH:mm:ss");
        mask += " HH24:MI:SS";
        // Three digits suffice for whole milliseconds: 120'000'000 ns gives .120 with FF3, while
        // 120'000'500 ns needs all nine. TO_DATE knows no fractions, so they are left out for it.
        const int digits = moment.Nanoseconds % 1'000'000 ? 9 : 3;
        if (timestamps) {
            text += QString::asprintf(".%09d", moment.Nanoseconds).left(digits + 1);
            mask += ".FF" + QString::number(digits);
        }
    }
    // An offset of zero is still an offset and gives +00:00. The sign is written apart from the
    // hours, which would lose it for -30 minutes: that gives -00:30.
    if (const auto offset = moment.OffsetMinutes) {
        text +=
            QString::asprintf(" %c%02d:%02d", *offset < 0 ? '-' : '+', std::abs(*offset) / 60, std::abs(*offset) % 60);
        return Format("TO_TIMESTAMP_TZ('%s', '%s TZH:TZM')", text, mask);
    }
    return Format("%s('%s', '%s')", timestamps ? "TO_TIMESTAMP" : "TO_DATE", text, mask);
}

bool IsPaddedNational(const TFieldDef& field)
{
    constexpr int Char = 96, CharZ = 97;
    return field.National && (field.NativeType == Char || field.NativeType == CharZ);
}

QString FilteredName(const TFieldDef& field)
{
    const QString name = QuoteQualifiedName(field.FieldName);
    if (field.IsMemo())
        return Format("%s(%s)", field.National ? "to_nchar" : "to_char", name);
    // NCHAR columns are filled up with blanks, which count in a comparison with NVARCHAR2. "ab" in
    // an NCHAR(5) column would not equal 'ab' untrimmed.
    return IsPaddedNational(field) ? Format("RTRIM(%s)", name) : name;
}

} // namespace

QString ConvertFilterValue(const TFieldDef& field, const TValue& value, int serverVersion)
{
    if (const auto* moment = value.GetIf<TTimestamp>())
        return FormatDateTimeLiteral(*moment, serverVersion);
    const QString text = value.ToString();
    // Only text that parses as a number goes into the SQL without quotes; anything else falls
    // through to the literals below.
    if (field.IsNumeric() && TDecimal::Parse(text))
        return text;
    if (field.Family() == FieldFamily::Bytes)
        return Format("HEXTORAW(%s)", QuoteStringLiteral(text));
    if (field.National)
        return NationalLiteral(IsPaddedNational(field) ? TrimRight(text) : text, serverVersion);
    return QuoteStringLiteral(text);
}

QString BuildFilterSQL(const TGridLevel& level, int serverVersion)
{
    if (!level.Filter().Active)
        return {};
    const auto fieldOf = [&](const QString& name) { return level.Columns().at(level.ColumnIndex(name)).Field; };
    return level.Filter().Text({[&](const QString& name) { return FilteredName(fieldOf(name)); },
                                [&](const QString& name, const TValue& value) {
                                    return ConvertFilterValue(fieldOf(name), value, serverVersion);
                                }});
}

QString BuildOrderBy(const TGridLevel& level)
{
    QStringList items;
    for (const TSortKey& key : level.Sorting()) {
        const TFieldDef& field = level.Columns()[key.Column].Field;
        // Oracle cannot sort by a BLOB, so such a key is dropped. If no other is left, the result
        // is empty.
        if (field.Family() == FieldFamily::Blob)
            continue;
        QString item = QuoteStringLiteral(field.FieldName, u'"');
        // Memos are sorted by their beginning; those that differ only after it count as equal.
        if (field.IsMemo())
            item = Format("CAST(%s AS %s(%d))", item, field.National ? "NVARCHAR2" : "VARCHAR2", SortedTextLength);
        items += key.Descending ? item + " DESC " : item;
    }
    return items.join(", ");
}

TErrorPlace PlaceInUsersText(TErrorPlace place, const TRowIdSelect& sent)
{
    const QStringList lines = SplitLines(sent.SQL);
    // A place just past the last line becomes the end of that line: with three lines, the last of
    // 10 characters, 4:1 turns into 3:11.
    if (!lines.isEmpty() && place == TErrorPlace{int(lines.size()) + 1, 1})
        place = {int(lines.size()), int(lines.back().size()) + 1};
    for (const auto& [position, length] :
         {std::pair(sent.RowIdInsertPos, sent.RowIdInsertLen), std::pair(sent.PrefixInsertPos, sent.PrefixInsertLen)}) {
        if (position <= 0)
            continue;
        const QStringView before = QStringView(sent.SQL).left(position - 1);
        // The column, from 1, at which the insertion starts; without a line break before it,
        // lastIndexOf() gives -1 and the sum still holds. For 7 characters inserted at column 8,
        // column 20 becomes 13, and a place within the insertion, 8 to 14, becomes column 1. Other
        // lines are unaffected.
        const qsizetype column = before.size() - before.lastIndexOf(u'\n');
        if (place.Line == before.count(u'\n') + 1 && place.Column >= column)
            place.Column = place.Column < column + length ? 1 : int(place.Column - length);
    }
    return place;
}

} // namespace quillon
