#pragma once

#include "exportlib/exporter.h"

namespace quillon {

enum class TQClipboardExportType { etSeparated, etFixed };

/// An export whose text goes to the clipboard, by way of the GUI thread.
class TZundel4Memory : public TZundel4 {
public:
    void Execute() override;
    /// Runs the export and answers its text.
    QString ExportToText();
};

/// Copies rows as separated values, which are never quoted, or in right-aligned columns.
class TZundel4Clipboard : public TZundel4Memory {
public:
    TZundel4Clipboard() { Offered = {OfferedSetting::Captions, OfferedSetting::Formats, OfferedSetting::UserFormats}; }

    TQClipboardExportType ExportType = TQClipboardExportType::etSeparated;
    QChar Separator = TFormatSettings::System().ListSeparator;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override { Writer().WriteLn(GetCaptionRow(Gap())); }
    void WriteDataRow() override { Writer().WriteLn(GetDataRow(Gap())); }
    void FinishOutput() override { WriteBlock(Footer); }
    QString GetColCaption(const TZundelColumn& column) const override { return Fit(column.Caption, column); }
    QString GetExportColText(const TZundelCol& cell) const override { return Fit(cell.Text, Columns()[cell.Index]); }

private:
    bool IsFixed() const { return ExportType == TQClipboardExportType::etFixed; }
    QString Gap() const { return IsFixed() ? QString() : QString(Separator); }
    QString Fit(const QString& text, const TZundelColumn& column) const;
    void WriteBlock(const QStringList& lines);
};

} // namespace quillon
