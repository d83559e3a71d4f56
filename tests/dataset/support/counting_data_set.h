#pragma once

#include "dataset/data_set.h"

namespace quillon::test {

/// Counts from 1 to `Limit` in a column "N", ten rows at a time; opened again, it counts from 1 again.
class TCountingDataSet : public TDataSet {
public:
    explicit TCountingDataSet(int limit = 35, bool oneWay = false) : Limit(limit) { Unidirectional = oneWay; }

    int Limit;
    /// The rows fetched since the last opening.
    int Fetched = 0;

protected:
    QList<TFieldDef> InternalOpen() override
    {
        Fetched = 0;
        return {{"N", TFieldType::ftInteger}};
    }
    bool InternalFetch() override
    {
        for (int i = 0; i < 10 && Fetched < Limit; ++i)
            AddRow(TRow{++Fetched});
        return Fetched < Limit;
    }
};

} // namespace quillon::test
