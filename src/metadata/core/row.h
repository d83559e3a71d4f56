#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quillon {

class TOraDatabase;
class TOracleQuery;

/// A column of a query, by its upper-case name or its position from 0; `{}` is no column.
struct TColumnRef {
    constexpr TColumnRef() = default;
    constexpr TColumnRef(const char* name) : Name(name) {}
    constexpr TColumnRef(int position) : Position(position) {}

    const char* Name = nullptr;
    int Position = -1;
};

/// True for the dictionary's "Y", "YES" and "ENABLED".
bool OraFlagToBool(const QString& text);

/// The current row of a dictionary query. NULL reads as empty, and so does a column that the query lacks, so one
/// reader serves the select lists of all server versions.
class TOraRow {
public:
    explicit TOraRow(TOracleQuery& query);

    bool Has(TColumnRef column) const { return PositionOf(column) >= 0; }
    bool IsNull(TColumnRef column) const;
    QString Text(TColumnRef column) const;
    QString operator[](TColumnRef column) const { return Text(column); }
    /// OraFlagToBool() of the text, read from the fetched bytes where they are plain ASCII.
    bool Flag(TColumnRef column) const;
    /// The UTF-8 bytes of a text value, valid until the next row; none for NULL, a column that the query lacks, or a
    /// value of another kind, which Text() gives.
    std::optional<QByteArrayView> Utf8(TColumnRef column) const;
    qint64 Integer(TColumnRef column, qint64 whenNull = 0) const;
    QDateTime DateTime(TColumnRef column) const;

    /// -1 for a column that the query lacks.
    int PositionOf(TColumnRef column) const;
    int PositionOfName(QByteArrayView name) const;
    TOracleQuery& Query() const { return m_query; }

private:
    TOracleQuery& m_query;
    QHash<QByteArray, int> m_positions;
    int m_columnCount;
};

using TRowHandler = std::function<void(const TOraRow&)>;

/// Runs one query on a database's session and hands its rows to ProcessRow().
class TOraQueryIteratorBase {
public:
    explicit TOraQueryIteratorBase(TOraDatabase& database) : m_database(database) {}
    virtual ~TOraQueryIteratorBase() = default;

    /// Called now and then between rows; it ends the query by throwing.
    std::function<void()> OnProgress;

protected:
    /// Answers the number of rows.
    qint64 Iterate(const QString& sql);
    virtual void ProcessRow(const TOraRow& row) = 0;

private:
    TOraDatabase& m_database;
};

} // namespace quillon
