/*
 * Runs an SQL query on an Access file by copying the tables it mentions into an SQLite database in
 * memory and querying that. The constructor does all the copying and prepares the statement; Next
 * then steps through the result a row at a time. Field types and sizes travel inside the declared
 * column types, from which the constructor reads them back for the result. Every SQLite status
 * passes through Check, which turns a failure into an exception.
 */
#include "importlib/access/access_source.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "importlib/import_messages.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace quillon {
namespace {

using TStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

/// The declared type gives a column its affinity, and carries the field's type and size to the query's result.
QString DeclarationOf(const TFieldDef& field)
{
    // A decimal that is too long for a number stays text, and so keeps its digits.
    constexpr int ExactDigits = 15;
    const bool isText = field.Family() == FieldFamily::Text || field.IsMemo() || field.Precision > ExactDigits;
    const QString affinity = isText ? "TEXT" : field.IsNumeric() ? "NUMERIC" : "BLOB";
    // A text field of type number 3 and size 50 is declared as TEXT(3, 50). SQLite takes the
    // affinity from the word and does not enforce the numbers. NOCASE makes comparisons and
    // sorting ignore the case of ASCII letters.
    return Format("%s %s(%d, %d) COLLATE NOCASE", QuoteStringLiteral(field.FieldName, u'"'), affinity, field.DataType,
                  field.Size);
}

class TQueryCursor final : public TAccessCursor {
public:
    TQueryCursor(const QString& fileName, const QString& sql, bool wantsRows)
    {
        sqlite3* database = nullptr;
        const int status = sqlite3_open(":memory:", &database);
        // SQLite usually gives a handle even when opening fails. It is stored before the check, so
        // that it gets closed and Check can read the message from it.
        m_database.reset(database);
        Check(status);
        // With no attachments allowed, an ATTACH in the query fails instead of opening another
        // file.
        sqlite3_limit(database, SQLITE_LIMIT_ATTACHED, 0);
        // A name counts wherever it occurs in the query. "Order" is copied for a query on
        // "OrderLines" too, which costs time but does not change the result.
        for (const QString& table : ReadAccessTableNames(fileName))
            if (sql.contains(table, Qt::CaseInsensitive))
                CopyTable(*OpenAccessTable(fileName, table), QuoteStringLiteral(table, u'"'), wantsRows);

        // Preparing resolves table and column names, so the tables must exist by now.
        m_query = Prepare(sql);
        // A statement without result columns, or an empty text, has a count of 0. The second test
        // catches statements that write and still return rows, such as INSERT with RETURNING.
        if (sqlite3_column_count(m_query.get()) == 0 || !sqlite3_stmt_readonly(m_query.get()))
            throw EError(Tr("The statement is not a query"));
        for (int column = 0; column < sqlite3_column_count(m_query.get()); ++column) {
            static const QRegularExpression Declared(R"(\((\d+), (-?\d+)\))");
            // A computed column such as COUNT(*) has no declared type. Nothing matches then, and
            // both its type number and its size become 0.
            const auto declared = Declared.match(sqlite3_column_decltype(m_query.get(), column));
            Fields << TFieldDef{sqlite3_column_name(m_query.get(), column), TFieldType(declared.captured(1).toInt()),
                                declared.captured(2).toInt()};
        }
    }

    std::optional<QVariantList> Next() override
    {
        // The finished statement is dropped, because another step would start the query again from
        // its first row.
        if (!m_query || Check(sqlite3_step(m_query.get())) != SQLITE_ROW) {
            m_query.reset();
            return std::nullopt;
        }
        QVariantList row;
        for (int column = 0; column < Fields.size(); ++column)
            row << ValueOf(sqlite3_column_value(m_query.get(), column));
        return row;
    }

private:
    int Check(int status) const
    {
        if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE)
            throw EError(sqlite3_errmsg(m_database.get()));
        return status;
    }

    TStatement Prepare(const QString& sql) const
    {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(m_database.get(), sql.toUtf8().constData(), -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    void CopyTable(TAccessCursor& table, const QString& name, bool wantsRows) const
    {
        QStringList columns;
        for (const TFieldDef& field : table.Fields)
            columns << DeclarationOf(field);
        Check(sqlite3_step(Prepare(Format("CREATE TABLE %s (%s)", name, columns.join(", "))).get()));
        if (!wantsRows)
            return;
        // The declarations are no longer needed, so their list is reused for the placeholders:
        // three columns give "?,?,?".
        const TStatement insert = Prepare(Format("INSERT INTO %s VALUES (%s)", name, columns.fill("?").join(u',')));
        while (const auto row = table.Next()) {
            for (int column = 0; column < row->size(); ++column)
                Check(Bind(insert.get(), column + 1, row->at(column)));
            Check(sqlite3_step(insert.get()));
            // SQLite refuses new bindings on a statement that has been stepped until it is reset.
            sqlite3_reset(insert.get());
        }
    }

    static int Bind(sqlite3_stmt* statement, int place, const QVariant& value)
    {
        if (!value.isValid())
            return sqlite3_bind_null(statement, place);
        if (value.typeId() == QMetaType::Int)
            return sqlite3_bind_int(statement, place, value.toInt());
        if (value.typeId() == QMetaType::Double)
            return sqlite3_bind_double(statement, place, value.toDouble());
        // Values of the remaining types are bound as text, and a NUMERIC column turns "12.50" into
        // the number 12.5. The array dies with this call, so SQLITE_TRANSIENT has SQLite take its
        // own copy.
        const QByteArray bytes = value.toByteArray();
        if (value.typeId() == QMetaType::QByteArray)
            return sqlite3_bind_blob64(statement, place, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        return sqlite3_bind_text64(statement, place, bytes.constData(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    static QVariant ValueOf(sqlite3_value* value)
    {
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL)
            return {};
        if (type == SQLITE_INTEGER)
            return qint64(sqlite3_value_int64(value));
        if (type == SQLITE_FLOAT)
            return sqlite3_value_double(value);
        // For text this gives the stored UTF-8 without a conversion. The size is asked after the
        // pointer, the order that SQLite advises.
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        const QByteArray bytes(data, sqlite3_value_bytes(value));
        return type == SQLITE_BLOB ? QVariant(bytes) : QVariant(QString::fromUtf8(bytes.constData(), bytes.size()));
    }

    // Members are destroyed in reverse order, so the query is finalized before the database
    // closes. sqlite3_close refuses a database that still has statements.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database{nullptr, sqlite3_close};
    TStatement m_query{nullptr, sqlite3_finalize};
};

} // namespace

std::unique_ptr<TAccessCursor> OpenAccessQuery(const QString& fileName, const QString& sql, bool wantsRows)
{
    return std::make_unique<TQueryCursor>(fileName, sql, wantsRows);
}

} // namespace quillon
