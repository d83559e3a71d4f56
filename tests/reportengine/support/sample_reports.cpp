/*
 * Builds the staff sample report as plain report data and derives, with separate queries, the
 * lines that printing it should give. The report joins two data sets, departments and employees,
 * by a master link, and its bands refer to them by user name. The expected lines come from the
 * sandbox database, so they follow whatever rows it holds. An order check then compares a printed
 * text with such lines, passing over page headers, footers and other text between them.
 */
#include "reportengine/support/sample_reports.h"

#include "dataset/decimal.h"
#include "support/testing.h"

namespace quillon::test {

// The top is 0 and the height 18, measured within the band, so the text fits the bands of height
// 20 that the staff report uses.
TReportObject TextAt(const QString& name, double left, double width, const QString& text)
{
    return {.Kind = TObjectKind::Text, .Name = name, .Rect = QRectF(left, 0, width, 18), .Text = text};
}

TReportBand RowsOf(const QString& dataSet, std::vector<TReportObject> objects, const QString& name)
{
    return {.Kind = TBandKind::MasterData, .Name = name, .DataSet = dataSet, .Objects = std::move(objects)};
}

// The table name is pasted into the employees' SQL, so it must be a name that the FROM clause
// takes as it stands.
TReport DeptEmpReport(const QString& empTable)
{
    TReport report;
    report.Name = "Staff";
    TReportPage& data = *report.FirstPage(TReportPageKind::Data);
    data.Databases.push_back({.Name = "Sample", .DatabaseName = "ORCL", .Login = "SCOTT"});
    data.DataSets.push_back({.Kind = TDataSetKind::Query,
                             .Name = "qDept",
                             .UserName = "DEPT",
                             .Database = "Sample",
                             .SQL = "SELECT DEPTNO, DNAME FROM DEPT ORDER BY DEPTNO",
                             .Tag = 5});
    // The master is named by its UserName, DEPT, not by its Name, qDept; :DEPTNO takes its value
    // from the master's current row.
    data.DataSets.push_back(
        {.Kind = TDataSetKind::Query,
         .Name = "qEmp",
         .UserName = "EMP",
         .Database = "Sample",
         .SQL = "SELECT ENAME, JOB, SAL FROM " + empTable + " WHERE DEPTNO = :DEPTNO ORDER BY JOB, ENAME",
         .Master = "DEPT"});

    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    // The pointer is good only until the next band is added, as growing the list may move its
    // bands. Callers therefore use it within the same statement.
    const auto band = [&](TBandKind kind, const QString& name, double top, std::vector<TReportObject> objects) {
        page.Bands.push_back({.Kind = kind, .Name = name, .Top = top, .Height = 20, .Objects = std::move(objects)});
        return &page.Bands.back();
    };
    band(TBandKind::ReportTitle, "ReportTitle1", 20, {TextAt("mTitle", 0, 400, "Staff by department")});
    band(TBandKind::PageHeader, "PageHeader1", 60, {TextAt("mHeader", 0, 400, "Departments and their staff")});
    band(TBandKind::MasterData, "MasterData1", 100, {TextAt("mDept", 0, 400, "Department [DEPT.\"DNAME\"]")})->DataSet =
        "DEPT";
    band(TBandKind::GroupHeader, "GroupHeader1", 140, {TextAt("mJob", 20, 300, "Job [EMP.\"JOB\"]")})->Condition =
        "<EMP.\"JOB\">";
    band(TBandKind::DetailData, "DetailData1", 180,
         {TextAt("mName", 40, 200, "[EMP.\"ENAME\"]"), TextAt("mSal", 260, 120, "[EMP.\"SAL\"]")})
        ->DataSet = "EMP";
    band(TBandKind::GroupFooter, "GroupFooter1", 220,
         {TextAt("mJobTotal", 20, 400, "Subtotal [EMP.\"JOB\"] [SUM(<EMP.\"SAL\">, DetailData1)]")});
    // The same SUM stands in three bands, and the band that prints it sets its span: a job, a
    // department or the whole report.
    band(TBandKind::Footer, "Footer1", 260,
         {TextAt("mDeptTotal", 0, 400, "Total [DEPT.\"DNAME\"] [SUM(<EMP.\"SAL\">, DetailData1)]")});
    band(TBandKind::ReportSummary, "ReportSummary1", 300,
         {TextAt("mTotal", 0, 400, "Grand total [SUM(<EMP.\"SAL\">, DetailData1)]")});
    band(TBandKind::PageFooter, "PageFooter1", 340, {TextAt("mPage", 0, 400, "Page [Page#] of [TotalPages#]")});
    return report;
}

namespace {

// Salaries and sums go through the same decimal type, so one value has one spelling.
QString Exact(const QString& number)
{
    return TDecimal::Parse(number).value().ToString();
}

} // namespace

QStringList StaffLines(const TSandboxDatabase& sandbox)
{
    QStringList lines{"Staff by department"};
    for (const QStringList& dept : sandbox.Rows("SELECT DEPTNO, DNAME FROM DEPT ORDER BY DEPTNO")) {
        const auto staff =
            sandbox.Rows("SELECT JOB, ENAME, SAL FROM EMP WHERE DEPTNO = " + dept[0] + " ORDER BY JOB, ENAME");
        // A department without employees prints nothing, and its sum would be null.
        if (staff.isEmpty())
            continue;
        lines << "Department " + dept[1];
        for (const QStringList& job :
             sandbox.Rows("SELECT JOB, SUM(SAL) FROM EMP WHERE DEPTNO = " + dept[0] + " GROUP BY JOB ORDER BY JOB")) {
            lines << "Job " + job[0];
            // Filtering the sorted staff keeps the names in order within the job.
            for (const QStringList& person : staff)
                if (person[0] == job[0])
                    lines << person[1] << Exact(person[2]);
            lines << "Subtotal " + job[0] + " " + Exact(job[1]);
        }
        lines << "Total " + dept[1] + " "
                     + Exact(sandbox.Column("SELECT SUM(SAL) FROM EMP WHERE DEPTNO = " + dept[0])[0]);
    }
    lines << "Grand total " + Exact(sandbox.Column("SELECT SUM(SAL) FROM EMP")[0]);
    return lines;
}

testing::AssertionResult InOrder(const QString& text, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = text.indexOf(line, at);
        if (found < 0)
            return testing::AssertionFailure()
                   << "'" << line.toStdString() << "' is missing after character " << at << " of:\n"
                   << text.toStdString();
        // The search goes on behind the match, so a line expected twice must stand in the text
        // twice.
        at = found + line.size();
    }
    return testing::AssertionSuccess();
}

} // namespace quillon::test
