#pragma once

#include "exportlib/access/jet_pages.h"

#include <QString>

#include <optional>
#include <variant>

namespace quillon::jet {

enum class ColumnType : quint8 {
    Boolean = 1,
    ShortInteger = 3,
    Integer = 4,
    Currency = 5,
    Double = 7,
    DateTime = 8,
    Binary = 9,
    Text = 10,
    Ole = 11,
    Memo = 12,
    Decimal = 16,
};

struct TColumn {
    QString Name;
    ColumnType Type = ColumnType::Memo;
    /// The characters of a text, or the digits of a decimal.
    int Size = 0;
    int Scale = 0;
};

/// NULL; a Boolean; a double or the day number of a date; a text, or the digits of an exact number such as "-12.5".
using TCellValue = std::variant<std::monostate, bool, double, QString>;

/// One table without indexes, to which rows are appended. Memory does not grow with them.
class TTable {
public:
    /// Writes the definition of a new table, beginning on a reserved page. Throws EError for columns that Access
    /// refuses.
    static void Create(TPageFile& file, TPageNumber page, const QList<TColumn>& columns, bool isSystem);

    /// Opens the table whose definition begins on that page. Throws EError for one with indexes, which would go stale.
    TTable(TPageFile& file, TPageNumber page);

    const QList<TColumn>& Columns() const { return m_columns; }

    /// Takes a value for each column. Throws EConvertError, and adds nothing, when one does not fit its column.
    void AddRow(const QList<TCellValue>& values);
    /// Writes what is still in memory; rows added since the last call are lost without it.
    void Flush();

    /// The rows as they are stored.
    QList<QByteArray> StoredRows() const;

private:
    struct TOpenPage {
        TPageNumber Number;
        TRowPage Rows;
    };

    /// Answers the row's pointer.
    quint32 Store(std::optional<TOpenPage>& page, TPageNumber owner, QByteArrayView row);
    void Close(std::optional<TOpenPage>& page);
    QByteArray StoreLongValue(const QByteArray& value);
    QByteArray EncodeVariable(const TColumn& column, const TCellValue& value);

    TPageFile& m_file;
    TPageNumber m_page;
    TPageNumber m_mapPage = 0;
    QList<TColumn> m_columns;
    quint32 m_rowCount = 0;
    std::optional<TOpenPage> m_dataPage;
    std::optional<TOpenPage> m_longValuePage;
    QList<TPageNumber> m_newPages;
};

QByteArray EncodeText(const QString& text);
QString DecodeText(QByteArrayView bytes);

} // namespace quillon::jet
