#pragma once

// The rows of an Access database. What cannot be read throws EDamagedSource.

#include "dataset/field_def.h"

#include <QVariantList>

#include <memory>
#include <optional>

namespace quillon {

/// Reads forward only.
class TAccessCursor {
public:
    virtual ~TAccessCursor() = default;

    QList<TFieldDef> Fields;

    /// Nothing at the end. A value is invalid for NULL, bytes for a binary one, a double or a whole number, or a text:
    /// that of a TTimestamp in a date field, and the digits of an exact number in a currency or decimal field.
    virtual std::optional<QVariantList> Next() = 0;
};

/// Without the system's tables.
QStringList ReadAccessTableNames(const QString& fileName);

std::unique_ptr<TAccessCursor> OpenAccessTable(const QString& fileName, const QString& tableName);

/// The query runs in SQLite, on copies of the tables that it names. Throws EError with SQLite's message for a faulty
/// one. Only the fields are found out when no rows are wanted.
std::unique_ptr<TAccessCursor> OpenAccessQuery(const QString& fileName, const QString& sql, bool wantsRows = true);

} // namespace quillon
