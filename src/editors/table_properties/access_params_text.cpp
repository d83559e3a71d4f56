/*
 * Turns the access parameters of an external table into clause text, and puts parsed parameters
 * back into the same values. BuildAccessParametersText collects the clauses in a fixed order and
 * calls BuildFieldItem for the field rows, while the small helpers return an empty text for a
 * setting that is not made. LoadParsedAccessParameters goes the other way and strips the quotes
 * that building adds again. The functions share no state except constant words, so the result
 * depends on the arguments alone. A text that cannot be quoted ends the build with an exception,
 * and no partial text comes back.
 */
#include "editors/table_properties/access_params_text.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/core/names.h"

namespace quillon {
namespace {

const QString Whitespace = QStringLiteral("WHITESPACE");
const QString Default = QStringLiteral("DEFAULT");

// WHITESPACE is a keyword here and goes out bare and in upper case, however it was typed. Other
// terminators are quoted as literals.
QString TerminatorText(const QString& text)
{
    return SameText(text, Whitespace) ? Whitespace : QuoteStringLiteral(text, u'"');
}

// An empty word and DEFAULT in any case both mean that no clause is written, so a parsed record
// that leaves a setting empty needs no conversion first.
bool IsChosen(const QString& word)
{
    return !word.isEmpty() && !SameText(word, Default);
}

/// TERMINATED BY and the enclosure, as both levels write them.
QString DelimiterClause(const QString& terminatedBy, bool optionally, const QString& start, const QString& end,
                        const QString& separator)
{
    QString clause = "TERMINATED BY " + TerminatorText(terminatedBy);
    // The enclosure needs both of its marks; with only one of them the terminator stands alone.
    // Both callers come here only with a terminator, so an enclosure without one is not written
    // either.
    if (!start.isEmpty() && !end.isEmpty())
        clause += separator + (optionally ? "OPTIONALLY ENCLOSED BY " : "ENCLOSED BY ") + QuoteAccessText(start)
                  + " AND " + QuoteAccessText(end);
    return clause;
}

QString FileClause(const char* keyword, const TAccessFile& file)
{
    // The check box alone is not enough: without a file name the clause is left out, even when a
    // directory is chosen.
    if (!file.Checked || file.File.isEmpty())
        return {};
    // Directory and file are quoted by different rules, the directory as a name and the file as a
    // text, and only then joined by the colon.
    const QString name = QuoteAccessText(file.File);
    return QString(keyword) + u' '
           + (file.Directory.isEmpty() ? name : QuoteQualifiedName(file.Directory) + u':' + name);
}

// The result begins with a blank so that it can follow the field name directly. Absolute with 1
// and 10 gives " (1:10)", Relative with the same cells gives " (+1:10)".
QString PositionText(const TAccessFieldRow& row)
{
    const bool hasStart = !row.StartPos.trimmed().isEmpty();
    const bool hasEnd = !row.EndPos.trimmed().isEmpty();
    // The kind decides before the cells do: with "Don't specify", start and end are ignored even
    // when they are filled.
    if (row.Position != AbsolutePosition && row.Position != RelativePosition)
        return {};
    if (hasStart && hasEnd)
        return Format(row.Position == RelativePosition ? " (+%s:%s)" : " (%s:%s)", row.StartPos.trimmed(),
                      row.EndPos.trimmed());
    if (hasStart || hasEnd)
        return Format(" (%s)", hasStart ? row.StartPos.trimmed() : row.EndPos.trimmed());
    return {};
}

// DECIMAL with size 8 and precision 2 gives "(8, 2)", CHAR with size 20 gives "(20)", and a type
// in neither list, such as DOUBLE, gives nothing. The lists are compared with case, so the type
// must come in upper case and with blanks, not underscores.
QString SizeText(const TAccessFieldRow& row, const TAccessFieldSettings& settings)
{
    static const QStringList withScale{"DECIMAL", "FLOAT", "VARCHAR", "VARCHARC", "VARRAW", "VARRAWC", "ZONED"};
    static const QStringList withSize{"CHAR", "INTEGER", "RAW", "UNSIGNED INTEGER"};
    const int size = row.Size.trimmed().toInt();
    if (withScale.contains(row.DataType))
        return Format("(%d, %d)", size, settings.Precision);
    if (withSize.contains(row.DataType))
        return Format("(%d)", size);
    return {};
}

QString FieldName(const QString& name)
{
    return QuoteQualifiedName(name.trimmed());
}

// "UNSIGNED_INTEGER" becomes "UNSIGNED INTEGER", the spelling that SizeText looks for; with the
// underscore the size would be dropped.
QString DataTypeOf(const QString& parsed)
{
    QString type = parsed;
    type.replace(u'_', u' ');
    return type;
}

void LoadFile(TAccessFile& file, const QString& parsed)
{
    // An empty text clears only the check mark. Directory and file keep what they held, and
    // FileClause ignores them while the mark is clear.
    file.Checked = !parsed.isEmpty();
    if (!file.Checked)
        return;
    const auto [directory, name] = SplitDirectoryAndFile(parsed);
    // A file without a directory is still the file.
    file.Directory = directory;
    // Two empty parts mean that there was no colon, so the whole text is taken as the file name:
    // "'a.log'" gives a.log with no directory.
    file.File = directory.isEmpty() && name.isEmpty() ? UnquoteAccessText(parsed) : name;
}

} // namespace

QString QuoteAccessText(const QString& text)
{
    // Nothing inside the text is escaped, so the enclosing mark must not occur in it. O'Neil is
    // put between double quotes, a"b between apostrophes, and a text with both marks has no valid
    // form.
    const bool apostrophe = text.contains(u'\'');
    if (apostrophe && text.contains(u'"'))
        throw EError(
            Tr("The text %s holds both kinds of quotation mark, which the access parameters cannot enclose.", text));
    return apostrophe ? u'"' + text + u'"' : u'\'' + text + u'\'';
}

QString UnquoteAccessText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The length check keeps a single mark from counting as both the opening and the closing one.
    if (trimmed.size() >= 2 && trimmed.startsWith(u'\'') && trimmed.endsWith(u'\''))
        return UnquoteStringLiteral(trimmed, u'\'');
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return UnquoteStringLiteral(trimmed, u'"');
    return trimmed;
}

std::pair<QString, QString> SplitDirectoryAndFile(const QString& text)
{
    // The first colon separates, so later ones stay in the file name: "D:'a:b.log'" gives D and
    // a:b.log.
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return {};
    return {UnquoteIdentifier(text.left(colon).trimmed()), UnquoteAccessText(text.mid(colon + 1))};
}

// Takes the numeric value of the parsed position kind, so the order of that enumeration must agree
// with these cases. Numbers other than 0 and 1 count as unspecified.
QString PositionKindText(int kind)
{
    switch (kind) {
    case 0:
        return AbsolutePosition;
    case 1:
        return RelativePosition;
    default:
        return DontSpecifyPosition;
    }
}

QString BuildFieldItem(const TAccessFieldRow& row)
{
    // A row that has no stored settings yet is written with the defaults: no clauses and a
    // precision of 0.
    const TAccessFieldSettings settings = row.Settings.value_or(TAccessFieldSettings{});
    QStringList clause;
    if (!settings.TerminatedBy.isEmpty())
        clause += DelimiterClause(settings.TerminatedBy, settings.Optionally, settings.EnclosedStart,
                                  settings.EnclosedEnd, " ");
    if (IsChosen(settings.Trim))
        clause += settings.Trim;
    // The date type and the mask go out together or not at all: DATE with the mask YYYY gives
    // "DATE MASK 'YYYY'".
    if (IsChosen(settings.DateFormat) && !SameText(settings.DateFormat, u"NONE") && !settings.DateMask.isEmpty())
        clause += settings.DateFormat + " MASK " + QuoteAccessText(settings.DateMask);
    // The choice decides which condition is written; a text left in the other one is ignored. Both
    // begin with a blank, which the spacing check further down takes into account.
    if (settings.DefaultIfChosen && !settings.DefaultIf.isEmpty())
        clause += " DEFAULTIF " + settings.DefaultIf;
    else if (!settings.DefaultIfChosen && !settings.NullIf.isEmpty())
        clause += " NULLIF " + settings.NullIf;

    const QString size = SizeText(row, settings);
    // With clauses present the text ends in a blank. After a size no blank is put in front,
    // because the closing bracket already ends the type: a CHAR of 10 gives "CHAR(10)TERMINATED BY
    // ...", a DOUBLE gives "DOUBLE TERMINATED BY ...".
    QString text = clause.join(u' ');
    if (!text.isEmpty())
        text += u' ';
    // A type without a size would run into a clause that begins with a word, as "DOUBLETERMINATED".
    if (size.isEmpty() && !row.DataType.isEmpty() && !text.isEmpty() && !text.startsWith(u' '))
        text.prepend(u' ');
    return FieldName(row.Name) + PositionText(row) + u' ' + row.DataType + size + text;
}

QString BuildAccessParametersText(const TAccessParamsValues& values)
{
    QStringList clauses;
    // Drops empty clauses, so that a helper can return nothing for an unset value without leaving
    // a blank line in the joined text.
    const auto add = [&](const QString& clause) {
        if (!clause.isEmpty())
            clauses += clause;
    };
    // A length of 0 or an empty delimiter means not set, and then the RECORDS clause is left out
    // altogether. Only the new line kind needs no value.
    switch (values.Record) {
    case RecordFormat::Fixed:
        if (values.FixedLength > 0)
            add(Format("RECORDS FIXED %d", values.FixedLength));
        break;
    case RecordFormat::Variable:
        if (values.VariableLength > 0)
            add(Format("RECORDS VARIABLE %d", values.VariableLength));
        break;
    case RecordFormat::DelimitedBy:
        if (!values.Delimiter.isEmpty())
            add("RECORDS DELIMITED BY " + QuoteAccessText(values.Delimiter));
        break;
    case RecordFormat::DelimitedByNewLine:
        add("RECORDS DELIMITED BY NEWLINE");
        break;
    }
    if (!values.CharacterSet.trimmed().isEmpty())
        add("CHARACTERSET " + values.CharacterSet.trimmed());
    if (IsChosen(values.DataEndian))
        add(Format("DATA IS %s ENDIAN", values.DataEndian));
    if (IsChosen(values.StringSizeIn))
        add("STRING SIZES ARE IN " + values.StringSizeIn);
    if (IsChosen(values.ByteOrderMark))
        add("BYTE ORDER MARK " + values.ByteOrderMark);
    if (!values.LoadWhen.trimmed().isEmpty())
        add("LOAD WHEN " + values.LoadWhen.trimmed());
    add(FileClause("BADFILE", values.BadFile));
    add(FileClause("DISCARDFILE", values.DiscardFile));
    add(FileClause("LOGFILE", values.LogFile));
    // A read buffer of no bytes is no setting; a date cache of 0 entries turns the cache off.
    if (values.ReadSize && *values.ReadSize > 0)
        add(Format("READSIZE %d", *values.ReadSize));
    if (values.DateCache)
        add(Format("DATE_CACHE %d", *values.DateCache));
    if (values.Skip > 0)
        add(Format("SKIP %d", values.Skip));
    // The separator for the enclosure is a line end and two blanks, so ENCLOSED BY lines up with
    // the other clauses.
    if (!values.DefaultTerminatedBy.isEmpty())
        add("FIELDS "
            + DelimiterClause(values.DefaultTerminatedBy, values.DefaultOptionally, values.DefaultStart,
                              values.DefaultEnd, CrLf + "  "));
    if (IsChosen(values.DefaultTrim))
        add(values.DefaultTrim);
    if (values.MissingFieldValuesAreNull)
        add("MISSING FIELD VALUES ARE NULL");
    if (values.RejectRowsWithAllNullFields)
        add("REJECT ROWS WITH ALL NULL");
    if (!values.Fields.isEmpty()) {
        QStringList items;
        for (const TAccessFieldRow& row : values.Fields)
            items += BuildFieldItem(row);
        add("FIELDS(\r\n    " + items.join(", \r\n    ") + "\r\n  )");
    }
    return clauses.join("\r\n  ");
}

// Fills values that already exist and does not reset them first; where a parsed part is missing or
// unknown, some members keep what the caller had.
void LoadParsedAccessParameters(TAccessParamsValues& values, const TOraAccessParameters& parsed)
{
    values.CharacterSet = parsed.CharacterSet;
    values.DataEndian = parsed.DataEndian;
    values.StringSizeIn = parsed.StringSize;
    values.ByteOrderMark = parsed.ByteOrderMark;
    values.Skip = parsed.Skip.toInt();
    // Keeps "no clause" apart from zero: an empty text gives no value, "0" gives 0, which for the
    // date cache is a setting of its own.
    const auto number = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional(text.toInt()); };
    values.ReadSize = number(parsed.ReadSize);
    values.DateCache = number(parsed.DateCache);
    LoadFile(values.BadFile, parsed.BadFile);
    LoadFile(values.DiscardFile, parsed.DiscardFile);
    LoadFile(values.LogFile, parsed.LogFile);
    // A kind that matches none of these branches leaves the record format and its lengths as they
    // were.
    if (parsed.RecordKind == u"FIXED") {
        values.Record = RecordFormat::Fixed;
        values.FixedLength = parsed.RecordValue.toInt();
    } else if (parsed.RecordKind == u"VARIABLE") {
        values.Record = RecordFormat::Variable;
        values.VariableLength = parsed.RecordValue.toInt();
    } else if (parsed.RecordKind == u"DELIMITED BY NEWLINE") {
        values.Record = RecordFormat::DelimitedByNewLine;
    } else if (parsed.RecordKind == u"DELIMITED BY") {
        // The new line keyword can also arrive as the value of a plain delimiter. It must become
        // its own format, or building would quote it as a text.
        const QString delimiter = UnquoteAccessText(parsed.RecordValue);
        values.Record = SameText(delimiter, u"NEWLINE") ? RecordFormat::DelimitedByNewLine : RecordFormat::DelimitedBy;
        values.Delimiter = values.Record == RecordFormat::DelimitedBy ? delimiter : QString();
    }
    values.LoadWhen = parsed.LoadWhen;
    values.DefaultTerminatedBy = UnquoteAccessText(parsed.FieldsTerminatedBy);
    values.DefaultOptionally = parsed.OptionallyEnclosed;
    values.DefaultStart = UnquoteAccessText(parsed.EnclosedStart);
    values.DefaultEnd = UnquoteAccessText(parsed.EnclosedEnd);
    // The table-wide trim list has no empty entry, so a missing trim is shown as DEFAULT. The list
    // for a single field has one, and there the parsed text is kept as it is.
    values.DefaultTrim = parsed.Trim.isEmpty() ? Default : parsed.Trim;
    values.MissingFieldValuesAreNull = parsed.MissingFieldValuesAreNull;
    values.RejectRowsWithAllNullFields = parsed.RejectRowsWithAllNullFields;

    // The rows must be there before loading, since none are added. Rows beyond the parsed entries
    // stay unchanged.
    for (qsizetype index = 0; index < parsed.Fields.size() && index < values.Fields.size(); ++index) {
        const TOraAccessParametersField& entry = parsed.Fields[index];
        TAccessFieldRow& row = values.Fields[index];
        row.Name = UnquoteIdentifier(entry.Name);
        row.DataType = DataTypeOf(entry.TypeName);
        row.Size = entry.Size ? QString::number(entry.Size) : QString();
        // The position texts tell whether there is a position. The kind alone cannot, because its
        // value 0 reads as Absolute.
        const bool positioned = !entry.PositionStart.isEmpty() || !entry.PositionEnd.isEmpty();
        row.Position = positioned ? PositionKindText(static_cast<int>(entry.PositionKind)) : DontSpecifyPosition;
        row.StartPos = entry.PositionStart;
        row.EndPos = entry.PositionEnd;
        // DefaultIf wins when both conditions are present. With neither, NullIf counts as chosen,
        // which writes nothing because its text is empty.
        row.Settings = TAccessFieldSettings{.DateFormat = entry.DateType,
                                            .DateMask = UnquoteAccessText(entry.DateMask),
                                            .DefaultIf = entry.DefaultIf,
                                            .NullIf = entry.NullIf,
                                            .TerminatedBy = UnquoteAccessText(entry.TerminatedBy),
                                            .EnclosedStart = UnquoteAccessText(entry.EnclosedStart),
                                            .EnclosedEnd = UnquoteAccessText(entry.EnclosedEnd),
                                            .Trim = entry.Trim,
                                            .Precision = entry.Precision,
                                            .DefaultIfChosen = !entry.DefaultIf.isEmpty(),
                                            .Optionally = entry.OptionallyEnclosed};
    }
}

} // namespace quillon
