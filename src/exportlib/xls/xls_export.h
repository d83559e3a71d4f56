#pragma once

#include "exportlib/file_exporter.h"
#include "exportlib/xls/xls_chart.h"
#include "exportlib/xls/xls_format.h"
#include "exportlib/xls/xls_items.h"

#include <QSet>

namespace quillon {

namespace xlsout {
class TWorkbookWriter;
struct TCellPlace;
struct TSheetSetup;
} // namespace xlsout

enum class TxlsStripType { ssNone, ssCol, ssRow };

/// How a sheet looks and what it carries, beside the rows of its source. The export has them for its own source, and
/// each of its sheets for its own; an assignment leaves the hyperlinks and notes with the options they had.
struct TxlsSheetSettings {
    TXLSOptions Options;
    QList<TxlsFieldFormat> FieldFormats;
    QList<TxlsFormat> StripStyles;
    TxlsStripType StripType = TxlsStripType::ssNone;
    /// Placed on the sheet, and on the sheets that continue it when it is full.
    TxlsHyperlinks Hyperlinks{&Options};
    TxlsNotes Notes{&Options};
    TxlsCells Cells;
    TxlsMergedCellList MergedCells;
    TxlsCharts Charts;
    TxlsImages Images;
    /// Behind the cells of the sheet; PNG files are not taken.
    TxlsGraphic Background;
    /// Written below the rows, each at its own cell.
    QList<TXLSAggregateItem> Aggregates;
    /// The records of a sheet; 0 for as many as fit.
    int SplitByRows = 0;
    /// How many of the lines are written; 0 for all.
    quint16 HeaderRows = 0, FooterRows = 0;
    quint8 StartDataCol = 0;
    /// A change of this column's text closes a group with its aggregates.
    QString SubAggControlColumn;
    /// In points.
    double DefRowHeight = 12.75;
    /// In characters: of the columns that have no width of their own.
    int DefColWidth = 8;
};

/// A source of the workbook with a sheet of its own: what it exports, how it looks and what it carries. The settings
/// mean what those of the same name mean on the export.
struct TxlsSheet : TExportSettings, TxlsSheetSettings {
    TxlsSheet() = default;
    TxlsSheet(const TxlsSheet&) = delete;
    TxlsSheet& operator=(const TxlsSheet&) = delete;

    QString Title;
    /// A sheet that is not exported is left out of the workbook.
    bool Exported = true;
    QStringList Header, Footer;
};

/// The sheets of a workbook, in their order. New ones are titled "Sheet %d" with their number.
class TxlsSheets {
public:
    TxlsSheet& Add();
    void Delete(qsizetype index) { m_sheets.erase(m_sheets.begin() + index); }
    void Clear() { m_sheets.clear(); }
    qsizetype Count() const { return static_cast<qsizetype>(m_sheets.size()); }
    TxlsSheet& operator[](qsizetype index) { return *m_sheets[index]; }
    const TxlsSheet& operator[](qsizetype index) const { return *m_sheets[index]; }

private:
    std::vector<std::unique_ptr<TxlsSheet>> m_sheets;
};

/// Writes an Excel 97-2003 workbook with typed cells and with formulas for the aggregates. A full sheet is continued
/// in a new one. With sheets to export, each of them is a source; else the export's own settings are.
class TZundel4XLS : public TZundel4FormatText, public TxlsSheetSettings {
public:
    TZundel4XLS();
    ~TZundel4XLS() override;

    /// Shown by the images, stored once in the workbook.
    TxlsPictures Pictures;
    /// Without it a full sheet fails the run.
    bool AutoAddSheet = true;
    bool AutoTruncateValue = false;
    /// Replace the export's own source and sheet settings when any of them is exported.
    TxlsSheets Sheets;

    // Events of the cells, which may change a copy of the format and the text. The sheet is the index of the one
    // being written and the column that of the sheet, both from 0.
    using TLineEvent = std::function<void(int sheet, int col, int row, TxlsFormat& format, QString& text)>;
    /// For every column of a header or footer line; the format is that of the options, so a change lasts.
    TLineEvent OnGetHeaderParams, OnGetFooterParams;
    std::function<void(int sheet, int col, TxlsFormat& format, QString& caption)> OnGetCaptionParams;
    /// The number format comes in the spreadsheet's language; an empty one means the column's.
    std::function<void(int sheet, int col, int row, TxlsFormat& format, QString& numberFormat)> OnGetDataParams;
    /// For a free aggregate, the column is its index in Aggregates; for the columns of the export, a value puts a
    /// text under one that has no aggregate.
    std::function<void(int sheet, int col, TxlsFormat& format, QString& numberFormat, QString& value)>
        OnGetAggregateParams;
    /// For the columns left of the data, before the captions and every row.
    TLineEvent OnGetBeforeDataParams;
    /// The column is that of the export. A changed value replaces the text with its own.
    std::function<void(int sheet, int col, QString& text)> OnAdvancedGetExportText;
    std::function<void(int sheet, int col, TValue& value)> OnAdvancedGetExportData;
    /// After OnBeforeExportRow accepted the row.
    std::function<void(int sheet, const TZundelRow& row, bool& accept)> OnAdvancedBeforeExportRow;
    /// With the number of rows that the sheet holds.
    std::function<void(int sheet, int recNo)> OnAdvancedRecordExported;
    /// Around each source, with its first sheet.
    std::function<void(int sheet)> OnBeforeExportSheet, OnAfterExportSheet;

    void Execute() override;

protected:
    void BeginExport() override;
    void BeginNextSource() override;
    void AcceptRow(const TZundelRow& row, bool& accept) override;
    void WriteDataRow() override;
    void RowExported() override;
    void FinishOutput() override;
    void ReleaseOutput() override;
    void ExchangeTemplate(TExportTemplate& stored) override;

private:
    /// Exchanges the export's sheet settings with those of the sheet.
    void SwapSettings(TxlsSheet& sheet);
    void BeginSource();
    void RegisterFormats();
    void BeginSheet();
    void EndSheet();
    void WriteLines(const QStringList& lines, int count, TxlsFormat& format, const TLineEvent& event);
    void EndSource();
    void WriteAggregates();
    void WriteFreeAggregates();
    void WriteLeadingCells();
    /// The number of the cell format of a format as the sheet's options have it.
    int CellFormat(const QString& numberFormat, const TxlsFormat& format);
    /// The default cell format for a default format without a number format.
    int CellFormatOrDefault(const QString& numberFormat, const TxlsFormat& format);
    void WriteText(const xlsout::TCellPlace& place, const QString& text);
    void WriteCell(const xlsout::TCellPlace& place, const TZundelCol& cell);
    bool IsTakenByExtraCell(const xlsout::TCellPlace& place) const;

    // What the sheet holds besides the rows.
    void PreparePictures();
    void PrepareExtraCells();
    void WriteSheetTail(xlsout::TSheetSetup& setup);
    void WriteExtraCells();
    void WriteMergedCells();
    QByteArray WriteHyperlink(const TxlsHyperlink& link) const;
    QByteArray WriteSheetDrawing(const QList<int>& widths);
    QByteArray WriteBackground() const;
    xlsout::TxlsAnchor ImageAnchor(const TxlsImage& image, const QList<int>& widths) const;
    /// Counted from 1; all zeros for a column that has no data cell on the sheet.
    TxlsDataRange ColumnRange(const QString& name) const;
    QByteArray DrawingGroup() const;

    std::unique_ptr<xlsout::TWorkbookWriter> m_book;
    /// For each cell of the rows after which the strips repeat.
    QList<int> m_cellFormats;
    /// The formats that they were made of.
    QList<TxlsFormat> m_cellFormatSources;
    /// By the index of their column.
    QList<std::pair<int, TxlsAggregate>> m_aggregates;
    int m_row = 0, m_sheetRecords = 0, m_groupStart = 0, m_controlColumn = -1;
    QString m_groupText;
    QSet<quint32> m_extraCells, m_linkCells;
    /// Of the data cells of each column on the current sheet.
    QList<xlsout::TSheetExtent> m_columnExtents;
    QList<xlsout::TStoredPicture> m_storedPictures;
    /// For each picture, its place in the store from 1, or -1.
    QList<int> m_blipIndexes;
    /// Of the sheets still to export after the current one, and that whose settings are in the export's place.
    QList<TxlsSheet*> m_nextSheets;
    TxlsSheet* m_swapped = nullptr;
    /// The first sheet of the current source.
    int m_sourceSheet = 0;
    /// The sheet continues a full one.
    bool m_continues = false;
    QStringList m_titles;
    QList<xlsout::TDrawingSize> m_drawings;
    bool m_hasCharts = false;
};

} // namespace quillon
