#pragma once

#include "exportlib/file_exporter.h"
#include "exportlib/pdf/pdf_options.h"

namespace quillon {

/// Lays the rows out as a ruled table on PDF pages.
class TZundel4PDF : public TZundel4FormatText {
public:
    TZundel4PDF();
    ~TZundel4PDF() override;

    TPDFOptions Options;
    /// Wraps a value that is wider than its column.
    bool AutoBreakString = true;
    /// Of the font only the colour counts.
    std::function<void(int recNo, int colNo, const QString& value, TZundelColAlign& align, TExportFont& font,
                       TColor& background)>
        OnGetCellParams;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    void ReleaseOutput() override;

private:
    class TLayout;
    std::unique_ptr<TLayout> m_layout;
};

} // namespace quillon
