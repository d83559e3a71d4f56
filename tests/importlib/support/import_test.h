#pragma once

#include "dataset/memory_data_set.h"
#include "foundation/support/error_of.h"
#include "importlib/importer.h"
#include "support/testing.h"

namespace quillon::test {

/// The rows as "1|Ada 2|Boris", with "-" for NULL.
inline QString RowsOf(const TDataSet& table)
{
    QStringList rows;
    for (int row = 0; row < table.RecordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < table.FieldCount(); ++column)
            values << (table.ValueAt(row, column).IsNull() ? "-" : table.ValueAt(row, column).ToString());
        rows << values.join('|');
    }
    return rows.join(' ');
}

/// Points the importer at the file and the table, whose fields take the sources in their order. The formats are fixed.
inline void Prepare(TFennick3& importer, const QString& fileName, TDataSet& table, const QStringList& sources)
{
    static_cast<TFormatSettings&>(importer.Formats) = TFormatSettings::Invariant();
    importer.SetFileName(fileName);
    importer.DataSet = &table;
    importer.AddType = qatAppend;
    importer.Map.clear();
    for (const QString& source : sources)
        importer.Map << table.Field(int(importer.Map.size())).FieldName + u'=' + source;
}

/// Imports into a text field for each source, and answers the rows.
inline QString ImportTexts(TFennick3& importer, const QString& fileName, const QStringList& sources)
{
    QList<TFieldDef> fields;
    while (fields.size() < sources.size())
        fields << TFieldDef{Format("F%d", fields.size())};
    TMemoryDataSet table(fields);
    Prepare(importer, fileName, table, sources);
    importer.Execute();
    return RowsOf(table);
}

inline QString DataFile(const QString& name)
{
    return SourcePath("tests/importlib/data/" + name);
}

inline QString TempFile(const QString& name, const QByteArray& content)
{
    return WriteBytes(TempPath(name), content);
}

} // namespace quillon::test
