#include "reportengine/support/sample_reports.h"

namespace quillon::test {

TReportObject TextAt(const QString& name, double left, double width, const QString& text)
{
    return {.Kind = TObjectKind::Text, .Name = name, .Rect = QRectF(left, 0, width, 18), .Text = text};
}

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
    data.DataSets.push_back({.Kind = TDataSetKind::Query,
                             .Name = "qEmp",
                             .UserName = "EMP",
                             .Database = "Sample",
                             .SQL = "SELECT ENAME, JOB, SAL FROM " + empTable +
                                    " WHERE DEPTNO = :DEPTNO ORDER BY JOB, ENAME",
                             .Master = "DEPT"});

    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    const auto band = [&](TBandKind kind, const QString& name, double top, std::vector<TReportObject> objects) {
        page.Bands.push_back({.Kind = kind, .Name = name, .Top = top, .Height = 20, .Objects = std::move(objects)});
        return &page.Bands.back();
    };
    band(TBandKind::ReportTitle, "ReportTitle1", 20, {TextAt("mTitle", 0, 400, "Staff by department")});
    band(TBandKind::PageHeader, "PageHeader1", 60, {TextAt("mHeader", 0, 400, "Departments and their staff")});
    band(TBandKind::MasterData, "MasterData1", 100, {TextAt("mDept", 0, 400, "Department [DEPT.\"DNAME\"]")})
        ->DataSet = "DEPT";
    band(TBandKind::GroupHeader, "GroupHeader1", 140, {TextAt("mJob", 20, 300, "Job [EMP.\"JOB\"]")})->Condition =
        "<EMP.\"JOB\">";
    band(TBandKind::DetailData, "DetailData1", 180,
         {TextAt("mName", 40, 200, "[EMP.\"ENAME\"]"), TextAt("mSal", 260, 120, "[EMP.\"SAL\"]")})
        ->DataSet = "EMP";
    band(TBandKind::GroupFooter, "GroupFooter1", 220,
         {TextAt("mJobTotal", 20, 400, "Subtotal [EMP.\"JOB\"] [SUM(<EMP.\"SAL\">, DetailData1)]")});
    band(TBandKind::Footer, "Footer1", 260,
         {TextAt("mDeptTotal", 0, 400, "Total [DEPT.\"DNAME\"] [SUM(<EMP.\"SAL\">, DetailData1)]")});
    band(TBandKind::ReportSummary, "ReportSummary1", 300,
         {TextAt("mTotal", 0, 400, "Grand total [SUM(<EMP.\"SAL\">, DetailData1)]")});
    band(TBandKind::PageFooter, "PageFooter1", 340, {TextAt("mPage", 0, 400, "Page [Page#] of [TotalPages#]")});
    return report;
}

} // namespace quillon::test
