#pragma once

#include "dataset/field_def.h"

#include <QList>

namespace quillon {

namespace oci {
class TStatement;
}

/// The type of a bind variable, by Oracle's number of the external type. Integer and Float both travel exactly.
enum class OracleType {
    Integer = 3,
    Float = 4,
    String = 5,
    Long = 8,
    RowId = 11,
    Date = 12,
    Raw = 23,
    LongRaw = 24,
    Char = 97,
    BinaryFloat = 100,
    BinaryDouble = 101,
    Clob = 112,
    NClob = -112,
    Blob = 113,
    BFile = 114,
    Cursor = 116,
    Timestamp = 187,
    TimestampTZ = 188,
    IntervalYM = 189,
    IntervalDS = 190,
    TimestampLTZ = 232,
    Boolean = 252,
};

OracleType OracleTypeOf(const TValue& value);
/// The type with which a value goes into such a column.
OracleType OracleTypeOf(const TFieldDef& field);

/// A bind variable. In a PL/SQL block and after RETURNING INTO it comes back with the value that the server left in it.
struct TOracleVariable {
    /// With its colon, and in capitals unless it is quoted.
    QString Name;
    OracleType Type = OracleType::String;
    /// Of a LOB its content, and of a BFILE "DIRECTORY/file".
    TValue Value;
    /// Bound in the national character set.
    bool National = false;
    /// The bytes for a text that comes out; 0 for as many as the server allows.
    int BufferSize = 0;
    /// Above 0 it is a PL/SQL table that comes out, with at most so many elements, as Table.
    int TableSize = 0;
    QList<TValue> Table;
    /// The result set that a cursor variable got; see TOracleQuery::TakeCursor().
    std::shared_ptr<oci::TStatement> Cursor;
};

/// The variables of a statement; a value, to be copied. A name may be given in any case, with or without its colon.
/// Variables that a statement does not name are not sent.
class TOracleVariables {
public:
    /// Declares it anew, as NULL. The reference holds until the next variable is added.
    TOracleVariable& Declare(const QString& name, OracleType type);
    /// A variable that was not declared takes the type of the value.
    void Set(const QString& name, const TValue& value);
    /// Throws EError for an unknown name.
    const TValue& Get(const QString& name) const;

    TOracleVariable* Find(const QString& name);
    const TOracleVariable* Find(const QString& name) const { return const_cast<TOracleVariables*>(this)->Find(name); }
    void Delete(const QString& name);
    void Clear() { m_items.clear(); }

    qsizetype Count() const { return std::ssize(m_items); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<TOracleVariable> m_items;
};

struct TVariableUse {
    /// Each once, in the order of the text and in the form of TOracleVariable::Name.
    QStringList Names;
    /// Those that follow RETURNING ... INTO.
    QStringList Returned;
};

/// Finds the variables outside literals and comments. DDL has none: the ":NEW" of a trigger is not ours to bind.
TVariableUse ScanVariables(QStringView sql);

inline QStringList FindVariables(QStringView sql)
{
    return ScanVariables(sql).Names;
}

} // namespace quillon
