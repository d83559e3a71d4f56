#include "exportlib/access/access_export.h"

#include "exportlib/access/jet_database.h"
#include "exportlib/export_text.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"

#include <QTemporaryFile>

namespace quillon {
namespace {

using jet::ColumnType;

constexpr int MaxTextLength = 255, MaxPrecision = 28, DefaultScale = 10, BigintDigits = 19, MomentTextLength = 40;
constexpr qint64 BlockSize = 256 * 1024;

QString StripBrackets(const QString& name)
{
    return name.startsWith('[') && name.indexOf(']') == name.size() - 1 ? name.mid(1).chopped(1) : name;
}

void CopyAll(QIODevice& source, QIODevice& target)
{
    source.seek(0);
    for (QByteArray block; !(block = ReadFromStream(source, BlockSize)).isEmpty();)
        WriteToStream(target, block);
}

jet::TColumn DefinitionOf(const TZundelColumn& column, bool momentsAsText)
{
    using enum TZundelColType;
    const QString name = column.Caption.isEmpty() ? Format("FIELD%d", column.Index) : column.Caption;
    if (column.IsMoment())
        return momentsAsText ? jet::TColumn{name, ColumnType::Text, MomentTextLength}
                             : jet::TColumn{name, ColumnType::DateTime};
    if (column.IsString() && !column.IsBlob && column.Length > 0 && column.Length <= MaxTextLength)
        return {name, ColumnType::Text, column.Length};
    switch (column.ColType) {
    case ectInteger:
        return {name, ColumnType::Integer};
    case ectBigint:
        return {name, ColumnType::Decimal, BigintDigits};
    case ectFloat:
        return {name, ColumnType::Double};
    case ectCurrency:
        return {name, ColumnType::Currency};
    case ectBoolean:
        return {name, ColumnType::Boolean};
    case ectNumeric:
        if (column.Precision == 0 || column.Scale < 0 || column.Scale > std::min(column.Precision, MaxPrecision))
            return {name, ColumnType::Decimal, MaxPrecision, DefaultScale};
        return {name, ColumnType::Decimal, std::min(column.Precision, MaxPrecision), column.Scale};
    default:
        return {name, ColumnType::Memo};
    }
}

jet::TCellValue CellValueOf(const TZundelCol& cell, ColumnType type, const TZundelFormats& formats)
{
    if (cell.Text.isEmpty() || (cell.Value.IsNull() && cell.Text == formats.NULLString()))
        return {};
    const TValue value = cell.Value.IsNull() ? TValue(cell.Text) : cell.Value;
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return cell.Text;
    case ColumnType::Boolean:
        return SameText(cell.Text, formats.BooleanTrue())
               || (!SameText(cell.Text, formats.BooleanFalse()) && value.ToBool());
    case ColumnType::Double:
    case ColumnType::DateTime:
        return value.ToDouble();
    default:
        return value.ToString();
    }
}

} // namespace

TZundel4Access::TZundel4Access()
{
    Offered = {OfferedSetting::Captions, OfferedSetting::Formats, OfferedSetting::UserFormats,
               OfferedSetting::ColumnsLength};
    ExactValues = true;
    Formats.KeepOriginalFormat = true;
}

TZundel4Access::~TZundel4Access() = default;

void TZundel4Access::Execute()
{
    if (FileVersion != TAccessFileVersion::afvAccess2003 || !Password.isEmpty())
        throw EAccessCreateDataBase(ZundelLoadStr(ExportMessage::AccessNotCreated));
    m_lastDatabaseName = AppendDateTimeToDatabaseName ? AddDateTimeToFileName(DatabaseName) : DatabaseName;
    TSafeFile target(m_lastDatabaseName);
    QTemporaryFile copy;
    if (!copy.open())
        throw EFileError(Tr("The file cannot be written: %s", copy.errorString()));
    if (!AutoCreateDatabase || QFile::exists(m_lastDatabaseName))
        CopyAll(*OpenFileStream(m_lastDatabaseName), copy);
    ExportToStream(copy);
    if (!copy.flush())
        throw EFileError(Tr("The file cannot be written: %s", copy.errorString()));
    CopyAll(copy, target);
    target.Commit();
    if (!Aborted() && (ShowFile || PrintFile))
        SchedulePostExportAction();
}

void TZundel4Access::BeginExport()
{
    TZundel4::BeginExport();
    QList<jet::TColumn> definitions;
    for (const TZundelColumn& column : Columns())
        definitions += DefinitionOf(column, DateTimeAsNvarchar);
    const QString name = StripBrackets(TableName);
    m_database = std::make_unique<jet::TDatabase>(Writer().Stream());
    m_table = m_database->OpenTable(name);
    if (!m_table && !AutoCreateTable)
        throw EError(Tr("The database has no table \"%s\".", name));
    if (!m_table)
        m_table = m_database->CreateTable(name, definitions);

    m_targets.clear();
    const QList<jet::TColumn>& existing = m_table->Columns();
    for (const jet::TColumn& definition : definitions) {
        const auto found =
            std::ranges::find_if(existing, [&](const auto& each) { return SameText(each.Name, definition.Name); });
        if (found == existing.end())
            throw EError(Tr("The table \"%s\" has no column \"%s\".", name, definition.Name));
        m_targets += found - existing.begin();
    }
}

void TZundel4Access::WriteDataRow()
{
    QList<jet::TCellValue> values(m_table->Columns().size());
    try {
        for (const TZundelCol& cell : ExportRow()) {
            const qsizetype target = m_targets.at(cell.Index);
            values[target] = CellValueOf(cell, m_table->Columns()[target].Type, Formats);
        }
        m_table->AddRow(values);
    } catch (const EConvertError& error) {
        RejectRow(error.Message());
    }
}

void TZundel4Access::FinishOutput()
{
    m_table->Flush();
}

void TZundel4Access::ReleaseOutput()
{
    m_table.reset();
    m_database.reset();
}

void TZundel4Access::PostExportAction()
{
    if (PrintFile)
        throw EError(ZundelLoadStr(ExportMessage::NoAccessApplication));
    OpenOnDesktop(m_lastDatabaseName);
}

void TZundel4Access::ExchangeTemplate(TExportTemplate& stored)
{
    static const TIniKeys<TZundel4Access> DatabaseKeys{
        {"DatabaseName", &TZundel4Access::DatabaseName},
        {"TableName", &TZundel4Access::TableName},
        {"AutoCreateDatabase", &TZundel4Access::AutoCreateDatabase},
        {"AutoCreateTable", &TZundel4Access::AutoCreateTable},
        {"ShowFile", &TZundel4Access::ShowFile},
        {"PrintFile", &TZundel4Access::PrintFile},
        {"AppendDateTimeToDatabaseName", &TZundel4Access::AppendDateTimeToDatabaseName},
    };
    static const TIniKeys<TZundel4Access> AccessKeys{
        {"Version", &TZundel4Access::FileVersion, TAccessFileVersion::afvAccess2007},
    };
    TZundel4::ExchangeTemplate(stored);
    stored.Keys("DataBase", *this, DatabaseKeys);
    stored.Keys("ACCESS", *this, AccessKeys);
}

} // namespace quillon
