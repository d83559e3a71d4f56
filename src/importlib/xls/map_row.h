#pragma once

#include "importlib/import_text.h"
#include "importlib/xls/map_range.h"

#include <deque>

namespace quillon {

class TMapRowList;
class TxlsFile;

/// The cells that feed one destination column, such as "[Orders]B2-B100;[:2]C5;". Without a list that has a file, open
/// ends stay open and there are no values.
class TMapRow {
public:
    explicit TMapRow(const TMapRowList* list = nullptr) : m_list(list) {}

    QList<TMapRange> Items;

    /// Fills its open ends from the list's file, which is opened if need be.
    void AddRange(TMapRange range);
    void DeleteRange(int index) { Items.removeAt(index); }
    /// Throws EError for a faulty text; the ranges before the fault stay.
    void SetText(const QString& text);
    QString AsText() const;
    /// Ignores case; -1 when no range has that text.
    int IndexOfText(const QString& text) const;

    int Total() const;
    /// From 1; empty where there is no cell.
    QString GetValue(int number) const;

    bool ContainsCell(const QString& sheetName, int sheetNumber, int col, int row) const;
    /// Shortens or splits the ranges that hold the cell.
    void ExcludeCell(const QString& sheetName, int sheetNumber, int col, int row);
    /// Makes one range of neighbours that continue each other.
    void JoinRanges();

    int SkipRows() const;
    int SkipCols() const;

private:
    const TxlsWorkSheet* SheetOf(const TMapRange& range) const;

    const TMapRowList* m_list;
};

/// The maps of all columns of an import.
class TMapRowList {
public:
    explicit TMapRowList(TxlsFile* file, const TFormatSettings& settings = TFormatSettings::System())
        : File(file), Writer(settings)
    {
    }
    TMapRowList(const TMapRowList&) = delete;

    TxlsFile* const File;
    const TSourceValueWriter Writer;
    /// The first rows and columns of every sheet, which no map reads.
    int SkipRows = 0;
    int SkipCols = 0;
    std::deque<TMapRow> Items;

    TMapRow& AddRow() { return Items.emplace_back(this); }
    /// The first row with the fewest values, and with the most; -1 without rows.
    int MinIndex() const;
    int MaxIndex() const;
};

} // namespace quillon
