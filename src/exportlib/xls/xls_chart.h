#pragma once

// An embedded chart: its shape in the sheet's drawing, its object record, and the chart substream that follows that.

#include "exportlib/xls/office_drawing.h"
#include "exportlib/xls/xls_items.h"

namespace quillon::xlsout {

/// What a sheet holds, from 0; -1 where nothing was written.
struct TSheetExtent {
    int FirstRow = -1, LastRow = -1, FirstCol = -1, LastCol = -1;
};

TxlsAnchor ChartAnchor(const TxlsChart& chart, const TSheetExtent& extent);
QByteArray ChartShape(quint32 shapeId, const TxlsAnchor& anchor);
QByteArray ChartObject(int objectId);
/// The ranges are those of the series in order and that of the category labels, counted from 1; the sheet is the
/// index of its reference among the workbook's.
QByteArray ChartSubstream(const TxlsChart& chart, int sheet, const QList<TxlsDataRange>& series,
                          const TxlsDataRange& categories);

} // namespace quillon::xlsout
