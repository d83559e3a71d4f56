#pragma once

#include "exportlib/file_exporter.h"

namespace quillon {

enum class TZundelASCIIType { etTXT, etCSV, etDIF, etSYLK };

/// Writes a table of fixed widths, separated values, DIF or SYLK. The last two are always in a one-byte code page.
class TZundel4ASCII : public TZundel4FormatText {
public:
    TZundel4ASCII();

    TZundelASCIIType ExportType() const { return m_type; }
    /// A change to etTXT switches AutoCalcColWidth on.
    void SetExportType(TZundelASCIIType type);

    QChar CSVComma = TFormatSettings::System().ListSeparator;
    /// The null character switches quoting off.
    QChar CSVQuote = u'"';
    bool CSVQuoteStrings = true;
    bool CSVQuoteCaptions = true;
    int TXTSpacing = 1;
    bool TrimCaptionsToDataLength = true;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override { WriteRow(GetCaptionRow(m_separator)); }
    void WriteDataRow() override;
    void FinishOutput() override;
    QString GetColCaption(const TZundelColumn& column) const override;
    QString GetExportColText(const TZundelCol& cell) const override;
    void ExchangeTemplate(TExportTemplate& stored) override;

private:
    void WriteDifHeader();
    void WriteRow(const QString& row);
    void WriteCsvRow();
    bool NeedsQuotes(const TZundelColumn& column, const TZundelCol& cell) const;

    TZundelASCIIType m_type = TZundelASCIIType::etTXT;
    QString m_separator;
};

} // namespace quillon
