// Any bytes as a report file: reading answers a report or an error, and a report that was read is written and
// prepared without data.

#include "foundation/errors.h"
#include "reportengine/definition_file.h"
#include "reportengine/prepare.h"

#include <QGuiApplication>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    (void)offscreen;

    try {
        QStringList warnings;
        auto report = std::make_shared<TReport>(TReportDefinitionFile::Read(
            QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), &warnings));
        const QByteArray written = TReportDefinitionFile::Write(*report);
        if (TReportDefinitionFile::Write(TReportDefinitionFile::Read(written)) != written)
            abort();
        // Rows counted out by the file take their time, which is no fault.
        for (const TReportPage& page : report->Pages) {
            for (const TReportBand& band : page.Bands)
                if (band.RowCount > 1000)
                    return 0;
            for (const TReportDataSet& dataSet : page.DataSets)
                if (dataSet.RangeEndCount > 1000)
                    return 0;
        }
        TReportData none;
        PrepareReport(report, none);
    } catch (const EError&) {
    }
    return 0;
}
