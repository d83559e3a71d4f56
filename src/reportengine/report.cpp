/*
 * Answers lookups by name, turns millimetres into pixels and gives a report its initial content.
 * Names match in any case, and UniqueName keeps to the same rule when it makes new ones. The
 * lookups hand out pointers into the report's vectors, so such a pointer must not be kept while
 * pages, bands, objects or data sets are added or removed.
 */
#include "reportengine/report.h"

#include <QFont>
#include <QSet>

#include <algorithm>

namespace quillon {

namespace {

struct TBandRow {
    TBandKind Kind;
    const char* Element;
    const char* Caption;
};

// RowOf uses the kind as an index, so the rows must stand in the order of TBandKind, and a new
// kind needs its row at the same place.
constexpr TBandRow BandRows[] = {
    {TBandKind::ReportTitle, "TfrxReportTitle", "Report title"},
    {TBandKind::ReportSummary, "TfrxReportSummary", "Report summary"},
    {TBandKind::PageHeader, "TfrxPageHeader", "Page header"},
    {TBandKind::PageFooter, "TfrxPageFooter", "Page footer"},
    {TBandKind::Header, "TfrxHeader", "Master header"},
    {TBandKind::Footer, "TfrxFooter", "Master footer"},
    {TBandKind::MasterData, "TfrxMasterData", "Master data"},
    {TBandKind::DetailData, "TfrxDetailData", "Detail data"},
    {TBandKind::SubdetailData, "TfrxSubdetailData", "Subdetail data"},
    {TBandKind::GroupHeader, "TfrxGroupHeader", "Group header"},
    {TBandKind::GroupFooter, "TfrxGroupFooter", "Group footer"},
};

const TBandRow& RowOf(TBandKind kind)
{
    return BandRows[static_cast<int>(kind)];
}

/// The first item of that name in any case, or null.
template <class T>
T* Named(std::vector<T>& items, const QString& name, QString T::*key = &T::Name)
{
    // The key is a pointer to a member, so that one search serves both Name and UserName. Of
    // several items with one name the first is found.
    const auto found =
        std::ranges::find_if(items, [&](const T& item) { return (item.*key).compare(name, Qt::CaseInsensitive) == 0; });
    return found == items.end() ? nullptr : &*found;
}

} // namespace

double TReportBand::ColumnGapPixels() const
{
    return std::max(0.0, ColumnGap) * TReport::PixelsPerMillimetre;
}

double TReportBand::ColumnWidthPixels(double areaWidth) const
{
    if (ColumnWidth > 0)
        return ColumnWidth * TReport::PixelsPerMillimetre;
    // An area of 700 pixels with 3 columns and a gap of 5 mm (18.9 pixels) gives (700 - 37.8) / 3
    // = 220.7 pixels. A count of 0 is taken as one column, which also keeps the division valid,
    // and gaps wider than the area still leave 1 pixel.
    const int count = std::max(1, Columns);
    return std::max(1.0, (areaWidth - (count - 1) * ColumnGapPixels()) / count);
}

void ApplyFontCharset(TReport& report, int charset)
{
    for (TReportPage& page : report.Pages)
        for (TReportBand& band : page.Bands)
            for (TReportObject& object : band.Objects)
                if (object.Kind == TObjectKind::Text)
                    object.Font.Charset = charset;
}

QString BandKindName(TBandKind kind)
{
    return RowOf(kind).Element;
}

QString BandKindCaption(TBandKind kind)
{
    return RowOf(kind).Caption;
}

QFont TReportFont::ToQFont() const
{
    QFont font(Name);
    // The size is in pixels, as the bands are, and Qt refuses one of 0 or less. The colour is not
    // part of a QFont; whoever paints sets it.
    font.setPixelSize(std::max(1, Height));
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}

bool TReportBand::IsData() const
{
    return Kind == TBandKind::MasterData || Kind == TBandKind::DetailData || Kind == TBandKind::SubdetailData;
}

TReportObject* TReportBand::FindObject(const QString& name)
{
    return Named(Objects, name);
}

QSizeF TReportPage::PaperPixels() const
{
    const QSizeF size(PaperWidth * TReport::PixelsPerMillimetre, PaperHeight * TReport::PixelsPerMillimetre);
    // Width and height are stored for the upright sheet and change places here, while PrintArea
    // applies the margins to the sheet as turned.
    return Landscape ? size.transposed() : size;
}

QRectF TReportPage::PrintArea() const
{
    const double scale = TReport::PixelsPerMillimetre;
    // Upright A4 with margins of 10 mm gives an area at (37.8, 37.8) of 718.1 by 1046.9 pixels,
    // from 190 by 277 mm.
    return QRectF(QPointF(LeftMargin * scale, TopMargin * scale),
                  PaperPixels() - QSizeF((LeftMargin + RightMargin) * scale, (TopMargin + BottomMargin) * scale));
}

TReportBand* TReportPage::FindBand(const QString& name)
{
    return Named(Bands, name);
}

TReport::TReport()
{
    Clear();
}

// Name, DoublePass and SettingsKey stay as they are. Pointers into the old pages are no longer
// valid afterwards.
void TReport::Clear()
{
    Pages.clear();
    Variables.clear();
    Script = "begin\r\n\r\nend.";
    Pages.push_back({.Kind = TReportPageKind::Data, .Name = "Data"});
    Pages.push_back({.Kind = TReportPageKind::Report, .Name = "Page1"});
}

TReportPage* TReport::FindPage(const QString& name)
{
    return Named(Pages, name);
}

TReportPage* TReport::FirstPage(TReportPageKind kind)
{
    for (TReportPage& page : Pages)
        if (page.Kind == kind)
            return &page;
    return nullptr;
}

TReportDataSet* TReport::FindDataSet(const QString& userName)
{
    for (TReportPage& page : Pages)
        if (TReportDataSet* found = Named(page.DataSets, userName, &TReportDataSet::UserName))
            return found;
    return nullptr;
}

TReportDatabase* TReport::FindDatabase(const QString& name)
{
    for (TReportPage& page : Pages)
        if (TReportDatabase* found = Named(page.Databases, name))
            return found;
    return nullptr;
}

std::vector<const TReportDataSet*> TReport::DataSets() const
{
    // The pointers lead into the pages, in page order, and hold until a page or data set is added
    // or removed.
    std::vector<const TReportDataSet*> all;
    for (const TReportPage& page : Pages)
        for (const TReportDataSet& dataSet : page.DataSets)
            all.push_back(&dataSet);
    return all;
}

QString TReport::UniqueName(const QString& prefix) const
{
    QSet<QString> taken;
    for (const TReportPage& page : Pages) {
        taken << page.Name.toUpper();
        for (const TReportBand& band : page.Bands) {
            taken << band.Name.toUpper();
            for (const TReportObject& object : band.Objects)
                taken << object.Name.toUpper();
        }
        for (const TReportDataSet& dataSet : page.DataSets)
            taken << dataSet.Name.toUpper() << dataSet.UserName.toUpper();
        for (const TReportDatabase& database : page.Databases)
            taken << database.Name.toUpper();
    }
    // The lowest free number wins: with Memo1 and MEMO3 taken, the prefix Memo gives Memo2. The
    // loop ends because the set of taken names is finite.
    for (int number = 1;; ++number)
        if (const QString name = prefix + QString::number(number); !taken.contains(name.toUpper()))
            return name;
}

} // namespace quillon
