// The staff report of departments, jobs and their totals over 100,000 employees, written as PDF page by page: its time,
// and whether its memory grows with the pages.

#include "oracle/query.h"
#include "reportengine/prepare.h"
#include "reportengine/support/sample_reports.h"
#include "sandbox/support/sandbox_database.h"
#include "support/figures.h"

#include <QGuiApplication>
#include <QTemporaryDir>

using namespace quillon;

namespace {

constexpr int Rows = 100'000;

void FillTables(TOracleSession& session)
{
    session.Execute("CREATE TABLE thousand AS SELECT LEVEL - 1 AS n FROM dual CONNECT BY LEVEL <= 1000");
    for (const auto& [table, rows] : {std::pair("many_emp", Rows), {"few_emp", Rows / 10}}) {
        session.Execute(QString("CREATE TABLE %1 (ename VARCHAR2(10), job VARCHAR2(9), sal NUMBER(7,2), "
                                "deptno NUMBER(2))")
                            .arg(table));
        session.Execute(
            QString("INSERT INTO %1 SELECT 'E' || (a.n * 1000 + b.n), "
                    "DECODE(MOD(b.n, 5), 0, 'CLERK', 1, 'ANALYST', 2, 'MANAGER', 3, 'SALESMAN', 'PRESIDENT'), "
                    "1000 + b.n + 0.25, DECODE(MOD(a.n, 3), 0, 10, 1, 20, 30) "
                    "FROM thousand a, thousand b WHERE a.n * 1000 + b.n < %2")
                .arg(table)
                .arg(rows));
    }
    session.Commit();
}

/// Rounds of the large report, each of which writes it once.
constexpr int WritingRounds = 3;

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    TSandboxDatabase sandbox;
    sandbox.StopJournal();
    TOracleSession session(TOracleLogon::Parse(sandbox.ConnectString()));
    session.LogOn();
    FillTables(session);

    const QTemporaryDir folder;
    TReportData data;
    data.Session = &session;
    const auto write = [&](const QString& table, int& pages) {
        pages = ExportToPdf(test::DeptEmpReport(table), data, folder.filePath(table + ".pdf"));
    };

    // The process's peak memory in all, after a first run has loaded the fonts and the PDF writer.
    int manyPages = 0, fewPages = 0;
    write("few_emp", fewPages);
    const auto peak = [](const std::function<void()>& work) {
        const double before = bench::ResidentMegabytes();
        return before + bench::PeakMegabytes(work);
    };
    const double few = peak([&] { write("few_emp", fewPages); });
    const double many = peak([&] { write("many_emp", manyPages); });
    bench::Report(QString("report: 100,000 rows on %1 pages as PDF, against 10 seconds").arg(manyPages),
                  bench::Timed([&] { write("many_emp", manyPages); }), 10, "s", 1, WritingRounds);
    bench::Report(QString("report: memory over %1 pages, against %2 pages").arg(manyPages).arg(fewPages), many, few,
                  "MB", 1.5);
    return bench::ExitCode();
}
