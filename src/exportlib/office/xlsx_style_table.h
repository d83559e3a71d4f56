#pragma once

#include "exportlib/office/office_styles.h"

#include <QHash>
#include <QStringList>

namespace quillon {

inline constexpr char SpreadsheetNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

/// The styles part of a workbook, in which each font, fill, border, number format and cell format stands once. Its
/// first cell formats are fixed: 0 the default, then those of the header, footer, caption and data rows.
class TXlsxStyleTable {
public:
    enum TFixed { Default, Header, Footer, Caption, Data };

    TXlsxStyleTable(const TXlsxCellStyle& header = {}, const TXlsxCellStyle& footer = {},
                    const TXlsxCellStyle& caption = {}, const TXlsxCellStyle& data = {});
    /// The index of the style's cell format: the first one that is equal, or a new one.
    int Resolve(const TXlsxCellStyle& style);
    QString ToXml() const;

private:
    struct TRecords {
        int IndexOf(const QString& xml);
        /// Adds the item whatever the items before it, and answers its index; it is found by its key unless an
        /// earlier item has that key.
        int Add(const QString& key, const QString& xml);
        QString ToXml(const char* element) const;

        QStringList Items;
        QHash<QString, int> Indexes;
    };

    QString CellFormatXml(const TXlsxCellStyle& style);

    TRecords m_numberFormats, m_fonts, m_fills, m_borders, m_cellFormats;
};

} // namespace quillon
