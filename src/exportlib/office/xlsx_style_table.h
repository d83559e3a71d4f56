#pragma once

#include "exportlib/office/office_styles.h"

#include <QHash>
#include <QStringList>

namespace quillon {

inline constexpr char SpreadsheetNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

/// The styles part of a workbook, in which each font, fill, border, number format and cell format stands once.
class TXlsxStyleTable {
public:
    TXlsxStyleTable();
    /// The index of the style's cell format, which is added when it is new.
    int Resolve(const TXlsxCellStyle& style);
    QString ToXml() const;

private:
    struct TRecords {
        int IndexOf(const QString& xml);
        QString ToXml(const char* element) const;

        QStringList Items;
        QHash<QString, int> Indexes;
    };

    TRecords m_numberFormats, m_fonts, m_fills, m_borders, m_cellFormats;
};

} // namespace quillon
