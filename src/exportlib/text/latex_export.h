#pragma once

#include "exportlib/file_exporter.h"

namespace quillon {

enum class TLaTeXVersion { LaTeX209, LaTeX2e };
enum class TLaTeXDocStyle { dsArticle, dsBook };

struct TLaTeXOptions {
    TLaTeXVersion LaTeXVersion = TLaTeXVersion::LaTeX2e;
    TLaTeXDocStyle DocumentStyle = TLaTeXDocStyle::dsArticle;
    QString DocumentParams = "a4paper";
    /// The one that the document declares; 0 for the system's.
    int CodePage = 0;
    QString Languages = "english";
};

/// Writes a LaTeX document with one ruled table.
class TZundel4LaTeX : public TZundel4FormatText {
public:
    TLaTeXOptions Options;
    /// Further lines of the preamble.
    QStringList Preambula;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override { WriteRow(GetCaptionRow(u" & ")); }
    void WriteDataRow() override { WriteRow(GetDataRow(u" & ")); }
    void FinishOutput() override;
    QString EscapeString(const QString& text) const override;

private:
    void WritePreamble();
    void WriteRow(const QString& row) { Writer().WriteLines({row, "\\\\", "\\hline"}); }
};

} // namespace quillon
