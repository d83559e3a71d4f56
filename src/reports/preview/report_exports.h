#pragma once

#include "reportengine/prepared_pages.h"

#include <functional>

namespace quillon {

class TZundel4AdvancedText;

/// A format into which the preview writes prepared pages: PDF as they are drawn, and the formats of the export
/// library as a table of the pages' lines.
struct TReportExportFormat {
    QString Caption;
    QString Extension;
    /// Null for PDF.
    std::function<std::unique_ptr<TZundel4AdvancedText>()> Make;
};

const std::vector<TReportExportFormat>& ReportExportFormats();
/// "PDF files (*.pdf)|*.pdf|..." for a file dialog, PDF first.
QString ReportExportFilter();
/// In the format of the file's extension, and as PDF when no format has it; throws EError.
void ExportPreparedReport(const TPreparedReport& report, const QString& fileName);

} // namespace quillon
