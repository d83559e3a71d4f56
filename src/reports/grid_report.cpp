/*
 * Builds a starting report from the columns of a data set: a page-wide title, a caption and a
 * field object for each visible column, and a page footer. No row is read here; the data band gets
 * expressions that refer to the host data set "Grid" listed on the data page. That name has to
 * stay the same in the data set, the master band and the expressions.
 */
#include "reports/grid_report.h"

#include "dataset/data_set.h"

namespace quillon {

TReport MakeGridReport(const TDataSet& rows, const QString& title)
{
    TReport report;
    report.Name = title;
    report.FirstPage(TReportPageKind::Data)
        ->DataSets.push_back({.Kind = TDataSetKind::Host, .Name = "Grid", .UserName = "Grid"});
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    std::vector<const TField*> shown;
    for (int field = 0; field < rows.FieldCount(); ++field)
        if (rows.Field(field).Visible)
            shown.push_back(&rows.Field(field));
    // The visible columns share the width evenly: 4 of them on 720 units get 180 each, at 0, 180,
    // 360 and 540. With none visible the divisor is 1, not 0.
    const double width = page.PrintArea().width() / std::max<size_t>(shown.size(), 1);
    const auto text = [](const QString& name, double left, double width, const QString& text) {
        return TReportObject{.Kind = TObjectKind::Text, .Name = name, .Rect = QRectF(left, 0, width, 18), .Text = text};
    };

    TReportBand titleBand{.Kind = TBandKind::ReportTitle, .Name = "ReportTitle1", .Top = 20, .Height = 28};
    titleBand.Objects.push_back(text("Title", 0, page.PrintArea().width(), title));
    titleBand.Objects.back().Font.Height = 18;
    titleBand.Objects.back().Font.Bold = true;
    TReportBand header{.Kind = TBandKind::Header, .Name = "Header1", .Top = 60, .Height = 20};
    TReportBand master{
        .Kind = TBandKind::MasterData, .Name = "MasterData1", .Top = 100, .Height = 20, .DataSet = "Grid"};
    for (size_t column = 0; column < shown.size(); ++column) {
        const TField& field = *shown[column];
        // The bands join the page after the loop, so the column number is what keeps one caption's
        // name apart from the next.
        header.Objects.push_back(text(report.UniqueName("Caption") + QString::number(column), column * width, width,
                                      field.DisplayLabel.isEmpty() ? field.FieldName : field.DisplayLabel));
        header.Objects.back().Font.Bold = true;
        header.Objects.back().Frame = fsBottom;
        // A label with brackets in it is printed as it stands, not evaluated.
        header.Objects.back().AllowExpressions = false;
        QString name = field.FieldName;
        // Quotes in a name are doubled: A"B gives [Grid."A""B"].
        master.Objects.push_back(text("Field" + QString::number(column), column * width, width,
                                      "[Grid.\"" + name.replace(u'"', "\"\"") + "\"]"));
        if (field.IsNumeric())
            master.Objects.back().HAlign = header.Objects.back().HAlign = THorzAlign::Right;
    }
    TReportBand footer{.Kind = TBandKind::PageFooter, .Name = "PageFooter1", .Top = 140, .Height = 20};
    footer.Objects.push_back(text("PageNumber", 0, page.PrintArea().width(), "Page [Page#] of [TotalPages#]"));
    footer.Objects.back().HAlign = THorzAlign::Right;
    page.Bands = {titleBand, header, master, footer};
    return report;
}

} // namespace quillon
