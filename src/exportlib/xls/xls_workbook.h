#pragma once

#include "exportlib/xls/xls_chart.h"
#include "exportlib/xls/xls_format.h"

#include <QTemporaryFile>

namespace quillon::xlsout {

struct TCellPlace {
    int Row, Column, Format;
};

struct TSheetSetup {
    QString Title, PageHeader, PageFooter;
    double RowHeight;
    int FirstColumn;
    /// In characters, for the columns that have no width of their own.
    int DefColWidth;
    /// In characters.
    QList<int> Widths;
    /// The records of the background picture.
    QByteArray Background;
    /// The records that follow the sheet's window: hyperlinks, drawings, charts and notes.
    QByteArray Objects;
};

/// The number format of a cell that has none.
inline const QString GeneralFormat = "General";
/// The format of a cell that has no format of its own.
inline constexpr int DefaultCellFormat = 15;

/// The width in characters that a column of the export gets.
int WrittenWidth(int width, int defColWidth);
/// In twips: the height that a row needs for the font; 0 for the default font.
int FontRowHeight(const TxlsFont& font);

/// Builds the BIFF8 records of a workbook, sheet after sheet. Cells and texts wait in private temporary files, because
/// the formats and the extents that precede them are only known at the end.
class TWorkbookWriter {
public:
    TWorkbookWriter();

    /// The number of the cell format, which is added when it is new. "General" or an empty number format is none;
    /// without a font of its own the cell has the default font.
    int RegisterFormat(const QString& numberFormat, const TxlsFormat& format, bool withFont = true);
    /// The number of the font, which is added when it is new.
    int RegisterFont(const TxlsFont& font);

    void AddBlank(TCellPlace place);
    /// Its line breaks become LF alone. A text longer than a cell holds is cut, or refused without AutoTruncate.
    void AddText(TCellPlace place, QString text);
    void AddNumber(TCellPlace place, double number);
    void AddBoolean(TCellPlace place, bool value);
    /// The characters that a cell of text holds.
    static constexpr int MaxTextLength = 32767;
    bool AutoTruncate = true;

    /// Over the rows of its column from the given one to that above it.
    void AddAggregate(TCellPlace place, TxlsAggregate aggregate, int firstRow);
    /// Over a block of cells, from 0.
    void AddAggregate(TCellPlace place, TxlsAggregate aggregate, int firstRow, int lastRow, int firstColumn,
                      int lastColumn);
    /// Records that stand among the cells, such as merged ranges.
    void AddRecords(const QByteArray& records);
    /// Of the cells of the current sheet.
    const TSheetExtent& Extent() const { return m_extent; }
    /// In twips: the most that a font of a cell of the row needs, or 0.
    int RowHeight(int row) const { return m_rowHeights.value(row); }
    void EndSheet(const TSheetSetup& setup);
    int SheetCount() const { return static_cast<int>(m_sheets.size()); }

    /// Writes the compound file. The sheets are referred to by their index when charts use them; the drawing group
    /// is written when it is not empty.
    void Save(QIODevice& target, bool withReferences = false, const QByteArray& drawingGroup = {});

private:
    struct TSheet {
        QString Title;
        QByteArray Head;
        qint64 CellBytes;
    };

    void AddCell(quint16 id, TCellPlace place, const QByteArray& value);
    void CloseStringRecord();
    QByteArray Globals(qint64 firstSheet, const QByteArray& tail) const;

    QTemporaryFile m_cells, m_strings;
    QList<TSheet> m_sheets;
    qint64 m_sheetStart = 0;
    TSheetExtent m_extent;
    /// For each cell format from the first added one.
    QList<int> m_formatHeights;
    QHash<int, int> m_rowHeights;
    QByteArray m_stringRecord;
    /// The cells of text, and the texts that the table holds.
    quint32 m_stringCount = 0, m_uniqueCount = 0;
    /// The short texts written so far, by their place in the table; bounded, so that a large export stays in memory.
    QHash<QString, quint32> m_shared;
    QByteArrayList m_fonts, m_cellFormats;
    QStringList m_numberFormats;
};

} // namespace quillon::xlsout
