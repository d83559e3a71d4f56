/*
 * Loads the whole table before the import, translates the map into column indexes from 0, and then
 * walks the rows by a counter.
 */
#include "importlib/table_importer.h"

#include "foundation/localized_text.h"

namespace quillon {

void TTableImporter::BeforeImport()
{
    m_rowCount = LoadTable();
    TotalRecCount = m_rowCount - SkipFirstRows;
    TFennick3::BeforeImport();
}

int TTableImporter::ColumnOfMapValue(const QString& value) const
{
    return value.toInt();
}

void TTableImporter::OpenSource()
{
    m_row = 0;
    m_columns.clear();
    for (const QString& line : std::as_const(Map)) {
        const int number = ColumnOfMapValue(ValueOfLine(line).trimmed());
        // toInt gives 0 for a text that is no number, so this rejects names too, unless a subclass
        // resolves them. A valid 3 is stored as 2.
        if (number < 1)
            throw EFennickError(FennickMessage(ImportMessage::WrongMapValue, ValueOfLine(line)));
        m_columns << number - 1;
    }
}

void TTableImporter::AfterImport()
{
    FreeTable();
    TFennick3::AfterImport();
}

void TTableImporter::ThrowNoSuchTable(const QString& name) const
{
    throw EFennickError(Tr("File %s has no sheet or table \"%s\"", FileName(), name));
}

} // namespace quillon
