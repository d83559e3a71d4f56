#pragma once

#include "exportlib/file_exporter.h"
#include "exportlib/office/odf_styles.h"

namespace quillon {

class TSpooledText;

/// The base of the OpenDocument exports, which keeps the body on disk until the package is made.
class TODFExport : public TZundel4AdvancedText {
protected:
    TODFExport();
    ~TODFExport() override;

    void BeginExport() override;
    void ReleaseOutput() override;
    /// Blanks become no-break spaces, so that runs of them survive.
    QString EscapeString(const QString& text) const override;

    void WriteBody(const QString& xml);
    /// A table of its own style, or of none.
    void WriteTableStart(const QString& name, const QString& style);
    /// The kind is "spreadsheet" or "text". The content holds the automatic styles, the styles part the common ones.
    void WritePackage(const char* kind, QStringList fontNames, const QString& automaticStyles,
                      const QString& commonStyles);

    int m_dataRows = 0;

private:
    std::unique_ptr<TSpooledText> m_body;
};

using TZundelODSOptions = TODFRowStyles<TODSCellParagraphStyle>;

/// Writes an OpenDocument spreadsheet of one sheet, with numbers and dates as typed cells.
class TZundel4ODS : public TODFExport {
public:
    QString SheetName = ZundelLoadStr(ExportMessage::DefaultSheetName);
    TZundelODSOptions ODSOptions;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void FinishOutput() override;

private:
    void WriteLines(const QStringList& lines, const char* style);
};

struct TZundelODTOptions : TODFRowStyles<TODTCellParagraphStyle> {
    TODFBorder Border{TODFBorderStyle::bsODFSolid};
};

/// Writes an OpenDocument text with one ruled table. A row is held back until it is known whether it is the last, which
/// draws the bottom edge.
class TZundel4ODT : public TODFExport {
public:
    QString TableName = ZundelLoadStr(ExportMessage::DefaultTableName);
    TZundelODTOptions ODTOptions;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void FinishOutput() override;

private:
    void WriteHeldRow(bool isLast);
    void WriteLines(const QStringList& lines, const char* style);
    QString CellStyle(const QString& name, const TODTCellParagraphStyle& style) const;
    QString EdgedCellStyles() const;

    QStringList m_heldRow;
};

} // namespace quillon
