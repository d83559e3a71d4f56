#pragma once

// What differs between the dialects of an exported script: names, types and literals.

#include "exportlib/export_columns.h"

namespace quillon {

enum class TZundelScriptType { qstAnsi, qstDB2, qstIB, qstMS, qstMy, qstOra, qstPg };

struct TScriptDialect {
    /// A name that is well quoted already stays as it is. Only a table's name is cut at its periods.
    QString QuoteTableName(const QString& name) const;
    QString QuoteName(const QString& name) const;
    QString ColumnType(const TZundelColumn& column) const;
    QString TextLiteral(const QString& text) const;
    /// A value that is too long for the dialect gives a text that says so.
    QString BinaryLiteral(const QByteArray& bytes) const;

    TZundelScriptType Type = TZundelScriptType::qstAnsi;
    /// False for the older InterBase dialects, which have neither quoted names nor time types.
    bool IsModern = true;
};

} // namespace quillon
