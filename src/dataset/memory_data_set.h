#pragma once

#include "dataset/data_set.h"

namespace quillon {

/// A data set whose rows exist only in it; closing it drops them.
class TMemoryDataSet : public TDataSet {
public:
    TMemoryDataSet() = default;
    /// Open, with these fields and rows.
    explicit TMemoryDataSet(QList<TFieldDef> fields, const std::vector<TRow>& rows = {});

    /// Adds a row without moving to it or raising the events of an edit. Missing values are NULL.
    void AppendRecord(TRow values);
    /// Opens anew with the source's fields, as they are shown, and all its rows. Large objects are read.
    void CopyFrom(TDataSet& source);

    /// The fields of the next Open().
    QList<TFieldDef> FieldDefs;

protected:
    QList<TFieldDef> InternalOpen() override { return FieldDefs; }
    /// Refuses a record that lacks a required value.
    void InternalPost(TRow& values, const TRow* stored) override;
};

} // namespace quillon
