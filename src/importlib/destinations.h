#pragma once

#include "dataset/data_set.h"

#include <memory>

namespace quillon {

class TFennick3;

/// What a row is looked up by. A data set goes by the field names, the other destinations by the column indexes.
struct TImportKey {
    QList<int> Columns;
    QStringList FieldNames;
    TRow Values;
    Qt::CaseSensitivity Sensitivity;
};

/// Where the rows of an import go, with a current row. This base is the destination without columns, whose rows the
/// host takes from an event.
class TImportDestination {
public:
    /// Throws EFennickError when the importer's destination is not assigned.
    static std::unique_ptr<TImportDestination> Create(const TFennick3& importer);
    virtual ~TImportDestination() = default;

    virtual QStringList ColumnNames() const { return {}; }
    /// -1 when there is none.
    virtual int FindColumn(const QString& name) const;
    /// Null where the cells are plain texts.
    virtual TField* Field(int /*column*/) const { return nullptr; }

    /// Views do not follow the rows from here until the destination is freed.
    virtual void Begin() {}
    /// Makes the first matching row the current one.
    virtual bool Locate(const TImportKey&) { return false; }
    virtual void Insert() {}
    virtual void Edit() {}
    virtual void Delete() {}
    virtual void SetText(int /*column*/, const QString&) {}
    virtual void Post() {}
    virtual void Cancel() {}
};

} // namespace quillon
