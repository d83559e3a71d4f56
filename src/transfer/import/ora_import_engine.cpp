#include "transfer/import/ora_import_engine.h"

#include "foundation/date_pattern.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "importlib/import_messages.h"
#include "importlib/import_text.h"
#include "metadata/core/names.h"
#include "metadata/core/ora_meta.h"
#include "metadata/database/database.h"
#include "oracle/errors.h"
#include "oracle/query.h"

namespace quillon {
namespace {

using enum TFieldType;

const QString NullLiteral = QStringLiteral("NULL");
const QString NoRowCondition = QStringLiteral("0 = 1");

/// An optional sign, digits with at most one decimal point, and an optional exponent.
bool IsNumberText(QStringView text)
{
    qsizetype at = 0;
    const auto digits = [&] {
        const qsizetype start = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        return at - start;
    };
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    qsizetype mantissa = digits();
    if (at < text.size() && text[at] == u'.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == text.size();
}

QString HexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

/// The text of a bind variable occurs in a statement as a whole name.
bool UsesBind(const QString& statement, const QString& name)
{
    for (qsizetype at = statement.indexOf(name); at >= 0; at = statement.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        if (end >= statement.size() || !(statement.at(end).isLetterOrNumber() || statement.at(end) == u'_'))
            return true;
    }
    return false;
}

/// Why a value that its field cannot take is written as NULL, in the words of a universal import.
QString ValueFaultText(TFennick3& reader, const QString& value, TFieldType type)
{
    try {
        reader.ConvertValue(value, type);
    } catch (const EError& error) {
        return error.Message();
    }
    // The library reads a few forms that a literal does not take (a Boolean text as a whole number).
    return FamilyOf(type) == FieldFamily::DateTime ? FennickMessage(ImportMessage::WrongDate, value)
                                                   : Format("\"%s\" is not valid number value.", value);
}

void Append(QString& list, const QString& item, QStringView separator)
{
    if (!list.isEmpty())
        list += separator;
    list += item;
}

} // namespace

TOraImportEngine::TOraImportEngine() = default;
TOraImportEngine::~TOraImportEngine() = default;

QString TOraImportEngine::GetDestinationName() const
{
    const TNameParts parts = TOraMeta::ParseQualifiedName(DestinationObjectName);
    return parts.Second.isEmpty() ? QuoteQualifiedName(parts.First) : QuoteQualifiedName(parts.Second, parts.First);
}

QString TOraImportEngine::QuoteColumnName(const QString& name)
{
    QStringList parts = name.split(u'.');
    for (QString& part : parts) {
        if (!(part.size() >= 2 && part.startsWith(u'"') && part.endsWith(u'"')))
            part = u'"' + part + u'"';
    }
    return parts.join(u'.');
}

QString TOraImportEngine::BuildInsertStatement(const QString& columns, const QString& values) const
{
    // As "INSERT INTO %s (%s) VALUES (%s)", without parsing a pattern for every row.
    QString statement;
    statement.reserve(m_destinationName.size() + columns.size() + values.size() + 26);
    statement += QStringLiteral("INSERT INTO ");
    statement += m_destinationName;
    statement += QStringLiteral(" (");
    statement += columns;
    statement += QStringLiteral(") VALUES (");
    statement += values;
    return statement += u')';
}

QString TOraImportEngine::DateTimeLiteralText(const QString& format, const QDateTime& value)
{
    // The separators of the pattern are meant as they stand, whatever the user's are.
    return u'\'' + FormatDateTime(format, value, TFormatSettings::Invariant()) + u'\'';
}

void TOraImportEngine::DoBeforeImport()
{
    TImportEngine::DoBeforeImport();
    m_plan.clear();
    m_insertHead.clear();
    m_query.reset();
    if (!IsStatementMode())
        return;
    if (!Database)
        throw EImportRunError(Tr("The import has no database to write to."));
    if (DestinationObjectName.isEmpty())
        throw EImportRunError(Tr("Statements need a destination table; import a query in universal mode."));
    m_destinationName = GetDestinationName();
    m_query = Database->CreateQuery();
}

void TOraImportEngine::PlanColumns(const TFennickRow& row)
{
    m_plan.clear();
    const QStringList keys = Options.KeyColumns;
    int keysFound = 0;
    for (const TFennickCol& column : row.Items) {
        const TField* field = DataSet ? DataSet->FindField(column.Name) : nullptr;
        if (!field)
            throw EImportRunError(FormatLocalizedText(
                "sFieldNotFound", "Column %s is defined in the MAP is not found in the import destination.",
                column.Name));
        const bool isKey = keys.contains(column.Name, Qt::CaseInsensitive);
        keysFound += isKey;
        // The field's own name: a map may write it in another case.
        m_plan.append(
            {column.Name, QuoteColumnName(field->FieldName), field->DataType, FamilyOf(field->DataType), isKey});
    }
    m_columnsText.clear();
    for (const TColumnPlan& column : std::as_const(m_plan))
        Append(m_columnsText, column.QuotedName, u",");
    // A row is matched by all of its key columns, or by none.
    m_keysComplete = !keys.isEmpty() && keysFound >= keys.size();
}

void TOraImportEngine::AppendLiteral(QString& out, const TColumnPlan& column, const QString& value,
                                     TImportStatementParts& parts)
{
    TFennick3* const reader = CurrentReader();
    const QStringView trimmed = QStringView(value).trimmed();
    if (reader && !trimmed.isEmpty() && reader->IsNullText(trimmed)) {
        out += NullLiteral;
        return;
    }
    const auto bind = [&](TValue boundValue) {
        const QString name = QStringLiteral(":V") + QString::number(parts.Binds.size() + 1);
        parts.Binds.append({name, std::move(boundValue)});
        out += name;
    };

    const FieldFamily family = column.Family;
    // A reader that stores large objects or binary values in a form of its own (XML writes them in base64) decodes
    // them, as it does for a universal import. Binary values go through the conversion of a BLOB, where a reader that
    // keeps a character for each byte answers the text unchanged.
    TValue decoded;
    if (reader && (family == FieldFamily::Memo || family == FieldFamily::Blob || family == FieldFamily::Bytes))
        decoded = reader->ConvertValue(value, family == FieldFamily::Bytes ? ftBlob : column.DataType);

    switch (family) {
    case FieldFamily::Memo:
        if (const QString* text = decoded.GetIf<QString>(); text && *text != value)
            return bind(*text);
        [[fallthrough]];
    case FieldFamily::Text: {
        // Two quotes and each quote doubled: too long for a literal, the value goes as it is.
        if (value.size() + 2 + value.count(u'\'') > MaxLiteralLength)
            return bind(value);
        out += u'\'';
        for (qsizetype from = 0;;) {
            const qsizetype quote = value.indexOf(u'\'', from);
            out += QStringView(value).mid(from, quote < 0 ? -1 : quote - from + 1);
            if (quote < 0)
                break;
            out += u'\'';
            from = quote + 1;
        }
        out += u'\'';
        return;
    }
    case FieldFamily::Integer:
    case FieldFamily::Decimal:
    case FieldFamily::Float: {
        const qsizetype start = out.size();
        AppendNumberText(out, trimmed);
        if (!IsNumberText(QStringView(out).sliced(start))) {
            out.truncate(start);
            out += NullLiteral;
            // As in a universal import, the row goes on without the value, and the log says so.
            if (reader && !trimmed.isEmpty())
                reader->LogFieldError(ValueFaultText(*reader, value, column.DataType));
        }
        return;
    }
    case FieldFamily::Boolean:
        out += reader && reader->TextToBoolean(trimmed.toString()) ? QStringLiteral("'Y'") : QStringLiteral("'N'");
        return;
    case FieldFamily::DateTime: {
        const std::optional<TDateAndTime> moment = TextToDateTime(value, Formats.ToFennickFormats());
        if (!moment || !moment->Date.isValid()) {
            out += NullLiteral;
            if (reader && !trimmed.isEmpty())
                reader->LogFieldError(ValueFaultText(*reader, value, column.DataType));
            return;
        }
        const QDateTime at(moment->Date, moment->Time.isValid() ? moment->Time : QTime(0, 0));
        if (column.DataType == ftDate)
            out += "TO_DATE(" + DateTimeLiteralText("dd-mm-yyyy", at) + ",'DD-MM-YYYY')";
        else if (column.DataType == ftTime)
            out += "TO_DATE(" + DateTimeLiteralText("hh:nn:ss am/pm", at) + ",'HH:MI:SS A.M.')";
        else
            out += "TO_DATE(" + DateTimeLiteralText("dd-mm-yyyy hh:nn:ss am/pm", at) + ",'DD-MM-YYYY HH:MI:SS A.M.')";
        return;
    }
    case FieldFamily::Bytes:
    case FieldFamily::Blob: {
        if (const QByteArray* bytes = decoded.GetIf<QByteArray>(); bytes && family != FieldFamily::Memo) {
            if (2 * bytes->size() + 12 > MaxLiteralLength)
                return bind(*bytes);
            out += "HEXTORAW('" + HexText(*bytes) + "')";
            return;
        }
        // A reader gives binary values a character for each byte.
        const bool isByteText = std::ranges::all_of(value, [](QChar c) { return c.unicode() <= 0xFF; });
        const QByteArray bytes = isByteText ? value.toLatin1() : WideToCharsetText(value, ctWinDefined);
        // Too long for a literal: the server gets the bytes themselves, and says whether the column takes them.
        if (2 * bytes.size() + 12 > MaxLiteralLength)
            return bind(bytes);
        out += "HEXTORAW('" + HexText(bytes) + "')";
        return;
    }
    default:
        out += NullLiteral;
        return;
    }
}

void TOraImportEngine::PrepareStatements(const TFennickRow& row)
{
    const bool planned =
        m_plan.size() == row.Count()
        && std::equal(m_plan.begin(), m_plan.end(), row.Items.begin(),
                      [](const TColumnPlan& plan, const TFennickCol& column) { return plan.Name == column.Name; });
    if (!planned)
        PlanColumns(row);
    if (m_destinationName.isEmpty())
        m_destinationName = GetDestinationName();
    if (!planned || m_insertHead.isEmpty())
        m_insertHead = BuildInsertStatement(m_columnsText, {}).chopped(1);
}

TImportStatementParts TOraImportEngine::BuildStatementParts(const TFennickRow& row)
{
    PrepareStatements(row);
    const TFennickMode mode = Options.ImportMode;
    const bool updates = mode == qimUpdate || mode == qimUpdateOrInsert;
    const bool deletes = mode == qimDelete || mode == qimDeleteOrInsert;
    TImportStatementParts parts;
    parts.Columns = m_columnsText;
    parts.Values.reserve(m_valuesSize);
    QString keyAssignments;
    AppendValues(parts.Values, row, parts, [&](const TColumnPlan& column, QStringView literal) {
        if (!updates && !deletes)
            return;
        const QString assignment = column.QuotedName + " = " + literal.toString();
        if (column.IsKey) {
            if (m_keysComplete)
                Append(parts.Condition, assignment, u" AND ");
            Append(keyAssignments, column.QuotedName + " = " + column.QuotedName, u",");
        } else if (updates) {
            Append(parts.Assignments, assignment, u",");
        }
    });
    if (parts.Condition.isEmpty())
        parts.Condition = NoRowCondition;
    // With every column a key, the row still updates itself, so that the count of matched rows decides.
    if (updates && parts.Assignments.isEmpty())
        parts.Assignments = keyAssignments;
    return parts;
}

QString TOraImportEngine::BuildRowInsert(const TFennickRow& row, TImportStatementParts& parts)
{
    // The statement of BuildInsertStatement, written in one string: its head is made once for the run.
    PrepareStatements(row);
    QString statement;
    statement.reserve(m_insertHead.size() + m_valuesSize + 1);
    statement += m_insertHead;
    AppendValues(statement, row, parts);
    return statement += u')';
}

void TOraImportEngine::AppendValues(QString& out, const TFennickRow& row, TImportStatementParts& parts,
                                    const std::function<void(const TColumnPlan&, QStringView)>& eachLiteral)
{
    const qsizetype start = out.size();
    for (int index = 0; index < row.Count(); ++index) {
        const TColumnPlan& column = m_plan.at(index);
        if (index > 0)
            out += u',';
        const qsizetype literal = out.size();
        AppendLiteral(out, column, row.Items.at(index).Value, parts);
        if (eachLiteral)
            eachLiteral(column, QStringView(out).sliced(literal));
    }
    m_valuesSize = std::max(m_valuesSize, out.size() - start);
}

qint64 TOraImportEngine::Run(const QString& statement, const TImportStatementParts& parts)
{
    m_query->SetSQL(statement);
    for (const auto& [name, value] : parts.Binds) {
        if (UsesBind(statement, name))
            m_query->Bind(name.mid(1), value);
    }
    m_query->Execute();
    return m_query->RowsProcessed();
}

qint64 TOraImportEngine::RunInsert(const QString& statement, const TImportStatementParts& parts)
{
    const qint64 rows = Run(statement, parts);
    if (rows > 0)
        ReportRecord(1, static_cast<int>(rows));
    return rows;
}

void TOraImportEngine::DoImportRowComplete(TFennick3& reader, TFennickRow& row)
{
    TImportEngine::DoImportRowComplete(reader, row);
    if (!IsStatementMode())
        return;
    if (!m_query)
        throw EImportRunError(Tr("The import has no database to write to."));

    const TFennickMode mode = Options.ImportMode;
    if (mode == qimInsertAll || mode == qimInsertNew) {
        TImportStatementParts parts;
        const QString statement = BuildRowInsert(row, parts);
        if (OnProcessedRows)
            OnProcessedRows(*this);
        try {
            RunInsert(statement, parts);
        } catch (const EOracleError& error) {
            // Only a row whose key exists already is left out without a word.
            if (mode != qimInsertNew || error.ErrorCode != ora::UniqueViolated)
                throw;
        }
        return;
    }

    const TImportStatementParts parts = BuildStatementParts(row);
    if (OnProcessedRows)
        OnProcessedRows(*this);
    const auto insert = [&] { RunInsert(BuildInsertStatement(parts.Columns, parts.Values), parts); };
    // A refused statement throws on to the reader, which logs it as the row's error.
    if (mode == qimUpdate || mode == qimUpdateOrInsert) {
        if (const qint64 rows =
                Run(Format("UPDATE %s SET %s WHERE %s", m_destinationName, parts.Assignments, parts.Condition), parts);
            rows > 0)
            ReportRecord(2, static_cast<int>(rows));
        else if (mode == qimUpdateOrInsert)
            insert();
    } else if (mode == qimDelete || mode == qimDeleteOrInsert) {
        if (const qint64 rows = Run(Format("DELETE FROM %s WHERE %s", m_destinationName, parts.Condition), parts);
            rows > 0)
            ReportRecord(3, static_cast<int>(rows));
        else if (mode == qimDeleteOrInsert)
            insert();
    }
}

void TOraImportEngine::DoNeedCommit(TFennick3& reader)
{
    if (IsStatementMode() && m_query && m_query->Session().InTransaction())
        m_query->Session().Commit();
    TImportEngine::DoNeedCommit(reader);
}

} // namespace quillon
