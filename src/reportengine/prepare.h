#pragma once

#include "reportengine/prepared_pages.h"
#include "reportengine/report_data.h"

#include <atomic>

namespace quillon {

/// Lays the bands of a report out on pages with the rows of its data sets: bands repeat for each row, groups break
/// when their condition changes, pages break when a band does not fit, and the page footer can say "page N of M". A
/// page goes to the sink as soon as it is complete and is not kept, so that a long report takes no more memory than a
/// short one. When the report counts its pages it is prepared twice, the first time without pages. The thread that
/// calls it; the data sets are its own for that time.
class TReportPreparer {
public:
    TReportPreparer(const TReport& report, TReportData& data);
    ~TReportPreparer();

    /// Answers the number of pages. Throws EReportError, and the errors of the data sets.
    int Run(const std::function<void(TPreparedPage&&)>& sink);

    /// Ends the run early after the page that is being laid out, when set from another thread.
    std::atomic<bool> Cancelled = false;

private:
    class TRun;
    const TReport& m_report;
    TReportData& m_data;
};

/// Prepares all pages and keeps them.
std::unique_ptr<TPreparedReport> PrepareReport(std::shared_ptr<const TReport> report, TReportData& data);

/// Writes prepared pages as a PDF file through Qt's writer; throws EFileError when it cannot be written.
void ExportToPdf(const TPreparedReport& report, const QString& fileName);
/// Prepares the report straight into a PDF file, page by page, and answers the number of pages.
int ExportToPdf(const TReport& report, TReportData& data, const QString& fileName);

} // namespace quillon
