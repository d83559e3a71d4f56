/*
 * Holds one table of export formats, from which both the file dialog's filter and the choice of
 * writer are taken, so a new entry serves both. ExportPreparedReport picks the entry by the file's
 * extension, turns the pages into a table and runs a fresh exporter on it; whatever finds no
 * writer is drawn as PDF.
 */
#include "reports/preview/report_exports.h"

#include "exportlib/markup/html_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/rtf/rtf_export.h"
#include "exportlib/text/ascii_export.h"
#include "exportlib/xls/xls_export.h"
#include "reportengine/page_table.h"
#include "reportengine/prepare.h"

#include <QFileInfo>

namespace quillon {

namespace {

template <class Exporter>
std::function<std::unique_ptr<TZundel4AdvancedText>()> Writer(std::function<void(Exporter&)> setUp = {})
{
    // The set-up is captured by value, so the factory can be called again after Writer has
    // returned.
    return [setUp] {
        auto exporter = std::make_unique<Exporter>();
        if (setUp)
            setUp(*exporter);
        return exporter;
    };
}

} // namespace

const std::vector<TReportExportFormat>& ReportExportFormats()
{
    // Built at the first call and kept, so the returned reference stays valid.
    static const std::vector<TReportExportFormat> formats{
        {"PDF files", "pdf", nullptr},
        {"CSV files", "csv", Writer<TZundel4ASCII>([](TZundel4ASCII& csv) {
             csv.SetExportType(TZundelASCIIType::etCSV);
             csv.CSVComma = u';';
         })},
        {"Text files", "txt",
         Writer<TZundel4ASCII>([](TZundel4ASCII& text) { text.SetExportType(TZundelASCIIType::etTXT); })},
        {"HTML files", "html", Writer<TZundel4HTML>()},
        {"Rich Text files", "rtf", Writer<TZundel4RTF>()},
        {"Excel workbooks", "xls", Writer<TZundel4XLS>()},
        {"OpenDocument spreadsheets", "ods", Writer<TZundel4ODS>()},
        {"OpenDocument texts", "odt", Writer<TZundel4ODT>()},
    };
    return formats;
}

QString ReportExportFilter()
{
    QStringList filter;
    for (const TReportExportFormat& format : ReportExportFormats())
        filter << QString("%1 (*.%2)|*.%2").arg(format.Caption, format.Extension);
    return filter.join(u'|');
}

void ExportPreparedReport(const TPreparedReport& report, const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    for (const TReportExportFormat& format : ReportExportFormats()) {
        // PDF has no Make and is passed over, so "a.pdf" reaches ExportToPdf below, as does a name
        // without an extension. "a.b.CSV" has the suffix "CSV" and matches csv.
        if (!format.Make || format.Extension.compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        const auto table = PagesAsTable(report);
        const auto exporter = format.Make();
        // The exporter gets a bare pointer; the table is declared before it and so is destroyed
        // after it.
        exporter->DataSet = table.get();
        exporter->AllowCaptions = false;
        exporter->FileName = fileName;
        exporter->Execute();
        return;
    }
    ExportToPdf(report, fileName);
}

} // namespace quillon
