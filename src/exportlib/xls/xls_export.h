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

/// Writes an Excel 97-2003 workbook with typed cells and with formulas for the aggregates. A full sheet is continued
/// in a new one.
class TZundel4XLS : public TZundel4FormatText {
public:
    TZundel4XLS();
    ~TZundel4XLS() override;

    TXLSOptions Options;
    QList<TxlsFieldFormat> FieldFormats;
    QList<TxlsFormat> StripStyles;
    TxlsStripType StripType = TxlsStripType::ssNone;
    /// Placed on every sheet of the workbook, a sheet that continues a full one included.
    TxlsHyperlinks Hyperlinks{&Options};
    TxlsNotes Notes{&Options};
    TxlsCells Cells;
    TxlsMergedCellList MergedCells;
    TxlsCharts Charts;
    TxlsImages Images;
    /// Shown by the images, stored once in the workbook.
    TxlsPictures Pictures;
    /// Behind the cells of every sheet; PNG files are not taken.
    TxlsGraphic Background;
    /// Without it a full sheet fails the run.
    bool AutoAddSheet = true;
    bool AutoTruncateValue = false;
    /// The records of a sheet; 0 for as many as fit.
    int SplitByRows = 0;
    /// How many of the lines are written; 0 for all.
    quint16 HeaderRows = 0, FooterRows = 0;
    quint8 StartDataCol = 0;
    /// A change of this column's text closes a group with its aggregates.
    QString SubAggControlColumn;
    /// In points.
    double DefRowHeight = 12.75;

protected:
    void BeginExport() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    void ReleaseOutput() override;
    void ExchangeTemplate(TExportTemplate& stored) override;

private:
    void RegisterFormats();
    void BeginSheet();
    void EndSheet();
    void WriteLines(const QStringList& lines, int count, const TxlsFormat& format);
    void WriteAggregates();
    void WriteText(const xlsout::TCellPlace& place, QString text);
    void WriteCell(const xlsout::TCellPlace& place, const TZundelCol& cell);
    bool IsTakenByExtraCell(const xlsout::TCellPlace& place) const;

    // What the sheet holds besides the rows.
    void PrepareSheetItems();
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
    /// By the index of their column.
    QList<std::pair<int, TxlsAggregate>> m_aggregates;
    int m_row = 0, m_sheetRecords = 0, m_groupStart = 0, m_controlColumn = -1;
    QString m_groupText;
    QSet<quint32> m_extraCells;
    /// Of the data cells of each column on the current sheet.
    QList<xlsout::TSheetExtent> m_columnExtents;
    QList<xlsout::TStoredPicture> m_storedPictures;
    /// For each picture, its place in the store from 1, or -1.
    QList<int> m_blipIndexes;
    QList<xlsout::TDrawingSize> m_drawings;
    bool m_hasCharts = false;
};

} // namespace quillon
