/*
 * Checks how a report model is turned into the XML of a report file and back, together with a few
 * helpers of the model itself. Many tests build a TReport in memory, pass it through Write and
 * Read and compare what comes back; others read XML typed by hand, to pin down what the reader
 * makes of missing, unknown or out-of-range values. Two tests go through real files in a temporary
 * folder, where the file name counts as well as the content. The ReportModel tests at the end
 * leave the file format aside and look at captions, unique names, page geometry and charsets. No
 * state is shared between tests: each builds its own report.
 */
#include "foundation/files.h"
#include "reportengine/definition_file.h"
#include "reportengine/expression.h"
#include "reportengine/older_report.h"
#include "reportengine/prepare.h"
#include "reportengine/support/sample_reports.h"
#include "support/testing.h"

#include <QTemporaryDir>

namespace quillon {
namespace {

using testing::ElementsAre;

// Comparing the second writing with the first proves that the format is stable, not that a value
// survived: an attribute the writer drops would be missing from both. The field checks further
// down close that gap.
TEST(ReportDefinitionFile, WritesWhatItReadsByteForByte)
{
    TReport report = test::DeptEmpReport();
    TReportObject line{.Kind = TObjectKind::Line, .Name = "Line1", .Rect = QRectF(0, 19, 700, 0)};
    // The text holds tags, an entity, quotes and a line break at once. An XML reader undoes one
    // level of escaping and turns a raw line break inside an attribute into a space, so this comes
    // back only if the ampersand is escaped again and the break is written as a character
    // reference.
    TReportObject rich{.Kind = TObjectKind::RichText,
                       .Name = "Rich1",
                       .Rect = QRectF(0, 0, 300, 40),
                       .Text = "<b>bold</b> &amp; \"quoted\"\r\nnext",
                       .AllowExpressions = false};
    TReportObject picture{.Kind = TObjectKind::Picture, .Name = "Picture1", .Rect = QRectF(300, 0, 16, 16)};
    picture.Picture = QImage(4, 4, QImage::Format_RGB32);
    picture.Picture.fill(Qt::red);
    TReportBand& title = report.FirstPage(TReportPageKind::Report)->Bands.front();
    title.Objects.insert(title.Objects.end(), {line, rich, picture});
    // These values differ from what a text gets when its attributes are absent (height -13 in the
    // file, black, charset 1, no fill, no frame, left), so a lost attribute cannot pass for a
    // default.
    title.Objects.front().Font = {.Name = "Tahoma", .Height = 21, .Bold = true, .Color = Qt::white, .Charset = 204};
    title.Objects.front().Fill = Qt::gray;
    title.Objects.front().Frame = fsTop | fsBottom;
    title.Objects.front().HAlign = THorzAlign::Right;
    // A data band without a data set prints its count of rows.
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back({.Kind = TBandKind::MasterData, .Name = "Twice", .Top = 400, .Height = 20, .RowCount = 2});
    report.Variables.push_back({"LIMIT", "100"});
    // The dialog page is carried as a piece of XML, not as bands and objects. The button inside it
    // must therefore raise no warning about an unknown element.
    report.Pages.push_back(
        {.Kind = TReportPageKind::Dialog,
         .Name = "Dialog1",
         .DialogXml = R"(<TfrxDialogPage Name="Dialog1"><TfrxButtonControl Name="B"/></TfrxDialogPage>)"});

    const QByteArray written = TReportDefinitionFile::Write(report);
    QStringList warnings;
    // Unknown elements are reported through this list and do not throw, so only an empty list
    // shows that the reader knows what the writer has put into this file.
    const TReport read = TReportDefinitionFile::Read(written, &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n");
    EXPECT_EQ(TReportDefinitionFile::Write(read), written);

    EXPECT_EQ(const_cast<TReport&>(read).FirstPage(TReportPageKind::Report)->FindBand("Twice")->RowCount, 2);
    const TReportBand& back = read.Pages[1].Bands.front();
    // One object comes from the sample report and three were added, 1 + 3 = 4. ASSERT ends the
    // test on a wrong count, before the fixed indexes below could run past the end.
    ASSERT_EQ(back.Objects.size(), 4u);
    for (size_t index = 0; index < back.Objects.size(); ++index) {
        EXPECT_EQ(back.Objects[index].Name, title.Objects[index].Name) << index;
        EXPECT_EQ(back.Objects[index].Rect, title.Objects[index].Rect) << index;
    }
    EXPECT_EQ(back.Objects[0].Font, title.Objects[0].Font);
    EXPECT_EQ(back.Objects[0].Fill, QColor(Qt::gray));
    EXPECT_EQ(back.Objects[2].Text, rich.Text);
    // An exact match of the colour needs an image format without loss; a lossy one could shift the
    // red slightly.
    EXPECT_EQ(back.Objects[3].Picture.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(written.contains(R"(<TfrxDataPage Name="Data" Height="1000" Left="0" Top="0" Width="1000">)"))
        << written.toStdString();
    EXPECT_TRUE(written.contains(R"(<TfrxOraQuery Name="qEmp" UserName="EMP")")) << written.toStdString();
    // The report's list of data sets names every query of the data page.
    for (const char* item :
         {R"(<item DataSet="qDept" DataSetName="DEPT" />)", R"(<item DataSet="qEmp" DataSetName="EMP" />)"})
        EXPECT_TRUE(written.contains(item)) << item << "\n" << written.toStdString();
    // The detail query keeps its master, so the reopened report still prints each department's employees.
    EXPECT_TRUE(written.contains(R"(Master="DEPT")")) << written.toStdString();
    const std::vector<TReportDataSet>& dataSets = const_cast<TReport&>(read).FirstPage(TReportPageKind::Data)->DataSets;
    ASSERT_EQ(dataSets.size(), 2u);
    // The link goes by the name that the report's texts use, DEPT, and not by the component's
    // name, qDept.
    EXPECT_EQ(dataSets[1].Master, "DEPT");
    // The writer escapes the opening angle bracket and the quotes but leaves the closing bracket
    // as it is. XML allows both forms, but a changed choice would alter the bytes of the file.
    EXPECT_TRUE(written.contains(R"(Condition="&lt;EMP.&quot;JOB&quot;>")")) << written.toStdString();
    EXPECT_FALSE(written.contains("Password"));
}

// The reader is lenient with such a file: it skips what it does not know with a warning and
// replaces what is out of range by a limit or a default, so that the report still opens and can be
// prepared.
TEST(ReportDefinitionFile, OpensAFileMadeByHandWithUnknownElementsAndHostileValues)
{
    const QByteArray hand = R"(<?xml version="1.0"?>
<TfrxReport Version="4.4" Password="secret">
  <TfrxScript/>
  <TfrxDataPage Name="Data">
    <TfrxOraDatabase Name="Db" DatabaseName="ORCL" Login="SCOTT" Password="tiger"/>
    <TfrxOraQuery Name="Q" UserName="Q" ecSQL="SELECT 1 FROM DUAL" Database="Db"/>
    <TfrxADOQuery Name="Other"/>
    <TfrxUserDataSet Name="Many" RangeEndCount="99999999999"/>
    <TfrxOraQuery Name="Old" UserName="Old" SQL.Text="SELECT 2 FROM DUAL" Database="Db"/>
  </TfrxDataPage>
  <TfrxReportPage Name="P" PaperWidth="0" PaperHeight="NaN" LeftMargin="1e308" TopMargin="-5">
    <TfrxMasterData Name="M" Height="-1e308" Top="1e999" RowCount="-4">
      <TfrxMemoView Name="T" Left="inf" Width="1e308" Font.Height="-2147483648" Font.Style="255" Frame.Typ="99"
                    HAlign="haSideways" Color="-7" Font.Color="536870911" AutoWidth="-1" Text="[unclosed"/>
      <TfrxBarcodeView Name="Bar"/>
      <TfrxPictureView Name="Pic" Picture.PropData="zz89504E47"/>
      <TfrxChartView Name="InnerChart"/>
    </TfrxMasterData>
    <TfrxChartView Name="Chart"/>
  </TfrxReportPage>
</TfrxReport>)";
    // ElementsAre fixes the order too, which is that of the first meeting. Five unknown elements
    // give four warnings, because the chart inside the band and the one on the page share a name.
    QStringList warnings;
    const TReport report = TReportDefinitionFile::Read(hand, &warnings);
    // Each unknown element is named once, however often it stands in the file.
    EXPECT_THAT(warnings, ElementsAre(test::Contains("TfrxScript"), test::Contains("TfrxADOQuery"),
                                      test::Contains("TfrxBarcodeView"), test::Contains("TfrxChartView")));

    // The data page stands first in the file and takes index 0, so the report page is at 1.
    const TReportPage& page = report.Pages[1];
    // A paper width of 0 is a number and is raised to the least width, 10. NaN cannot be held
    // against a limit, so the height falls back to its default of 297.
    EXPECT_EQ(page.PaperWidth, 10);
    EXPECT_EQ(page.PaperHeight, 297);
    // A left margin of 1e308 would leave no room on any paper. The test asks only that some width
    // remains, not which margin the reader settles on.
    EXPECT_GT(page.PrintArea().width(), 0);
    EXPECT_EQ(page.TopMargin, 0);
    const TReportBand& band = page.Bands.at(0);
    // Negative sizes and counts end at 0: the height of -1e308 here, the row count of -4 below,
    // and the top margin of -5 above.
    EXPECT_EQ(band.Height, 0);
    EXPECT_EQ(band.RowCount, 0);
    const TReportObject& text = band.Objects.at(0);
    // The file gives -2147483648, whose positive counterpart does not fit a 32-bit int. The model
    // holds a positive height capped at 1000.
    EXPECT_EQ(text.Font.Height, 1000);
    // The frame is limited, not masked: 99 is cut to the highest value, 15, whereas keeping its
    // low four bits would give 99 & 15 = 3.
    EXPECT_EQ(text.Frame, 15);
    // A name that is not among the known alignments gives the default and no warning.
    EXPECT_EQ(text.HAlign, THorzAlign::Left);
    EXPECT_FALSE(text.Fill.isValid());
    // A text of no colour is black, and a flag may be written as -1.
    EXPECT_EQ(text.Font.Color, QColor(Qt::black));
    EXPECT_TRUE(text.AutoWidth);
    // The skipped barcode takes no place in the list, so the picture is at 1 and not at 2. Its
    // data starts with letters that are no hex digits, which yields an empty picture and no
    // exception.
    EXPECT_TRUE(band.Objects.at(1).Picture.isNull());
    // The skipped ADO query leaves no gap either: Q is at 0, Many at 1 and Old at 2. The count of
    // 99999999999 is beyond a 32-bit int and is cut to 1000000.
    EXPECT_EQ(report.Pages[0].DataSets.at(1).RangeEndCount, 1000000);
    // A query of an older file keeps its text under another key.
    EXPECT_EQ(report.Pages[0].DataSets.at(2).SQL, "SELECT 2 FROM DUAL");
    // A connection that the file does not say asks for a login leaves the login to its registration.
    EXPECT_FALSE(report.Pages[0].Databases.at(0).LoginPrompt);
    // The password of the connection in the file must not reach a file that is written from the
    // report.
    EXPECT_FALSE(TReportDefinitionFile::Write(report).contains("tiger"));

    // Preparing the report sends the corrected values through the layout, along with a text whose
    // bracket is never closed. One page must come out, and an exception would fail the test.
    TReportData data;
    EXPECT_EQ(PrepareReport(std::make_shared<TReport>(report), data)->PageCount(), 1);
}

TEST(ReportDefinitionFile, GivesTheKeysThatAFileLeavesOutTheirDefaults)
{
    const QByteArray bare = R"(<TfrxReport><TfrxReportPage Name="Page1"><TfrxReportTitle Name="Title">)"
                            R"(<TfrxMemoView Name="Memo1" Text="x"/><TfrxPictureView Name="Picture1"/>)"
                            R"(</TfrxReportTitle></TfrxReportPage></TfrxReport>)";
    // Writing the report again makes the defaults visible, because the writer spells out
    // attributes that the bare file leaves out.
    const QByteArray written = TReportDefinitionFile::Write(TReportDefinitionFile::Read(bare));
    // Each entry is a run of attributes, so their order and spacing count as well as their values.
    // The band's width is derived and not a constant: 210 - 10 - 10 leaves 190 mm, and at about
    // 3.78 pixels a millimetre that is 718.11.
    for (const char* attribute :
         {R"(<TfrxReport Version="4.4" EngineOptions.DoublePass="True")",
          R"(PaperWidth="210" PaperHeight="297" PaperSize="9")",
          R"(LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" Orientation="poPortrait")",
          R"(Top="0" Width="718.11023622" Height="20")", R"(Font.Height="-13" Font.Style="0" Font.Charset="1")",
          R"(Font.Color="0" HAlign="haLeft" VAlign="vaTop" WordWrap="True" StretchMode="smDontStretch")",
          R"(AllowExpressions="True" Color="536870911" Frame.Typ="0" Frame.Width="1" Frame.Color="0")",
          R"(KeepAspectRatio="True")"})
        EXPECT_TRUE(written.contains(attribute)) << attribute << "\n" << written.toStdString();
    // Not every default is spelled out: AutoWidth does not appear while it is off.
    EXPECT_FALSE(written.contains("AutoWidth")) << written.toStdString();

    // A line is level unless the file says it is slanted.
    const TReport lines =
        TReportDefinitionFile::Read(R"(<TfrxReport><TfrxReportPage Name="Page1"><TfrxReportTitle Name="Title">)"
                                    R"(<TfrxLineView Name="Level" Width="100" Height="20"/>)"
                                    R"(<TfrxLineView Name="Slanted" Width="100" Height="20" Diagonal="True"/>)"
                                    R"(</TfrxReportTitle></TfrxReportPage></TfrxReport>)");
    const auto& objects = lines.Pages.back().Bands.at(0).Objects;
    ASSERT_EQ(objects.size(), 2u);
    // Both lines give a height of 20. Without Diagonal that height is dropped and the line lies
    // flat; with it the height is kept as the slope.
    EXPECT_EQ(objects[0].Rect.height(), 0);
    EXPECT_EQ(objects[1].Rect.height(), 20);

    // A data set without a name for the report's texts is known to them by its own.
    const TReport data =
        TReportDefinitionFile::Read(R"(<TfrxReport><TfrxDataPage Name="Data"><TfrxDBDataset Name="Staff"/>)"
                                    R"(<TfrxDBDataset Name="Rows" UserName="GRID"/></TfrxDataPage></TfrxReport>)");
    const auto& sets = const_cast<TReport&>(data).FirstPage(TReportPageKind::Data)->DataSets;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].UserName, "Staff");
    EXPECT_EQ(sets[1].UserName, "GRID");
}

// The values set here are chosen away from the defaults, such as WordWrap and AllowExpressions off
// or VAlign at the bottom. If the writer or the reader forgot one, the default would come back and
// show it.
TEST(ReportDefinitionFile, KeepsWhatEachBandAndTextIsSetToThroughTheFile)
{
    TReport report;
    TReportObject text = test::TextAt("Memo1", 10, 100, "[Line#]");
    text.HighlightCondition = "<Line#> mod 2 = 0";
    // Three different channel values make a swap of red and blue visible, which a grey would hide.
    text.HighlightColor = QColor(0x10, 0x20, 0x30);
    text.VAlign = TVertAlign::Bottom;
    text.Stretch = TStretchMode::MaxHeight;
    text.WordWrap = false;
    text.AllowExpressions = false;
    text.TagText = "7";
    text.DataSet = "Grid";
    text.DataField = "QTY";
    report.FirstPage(TReportPageKind::Report)->Landscape = true;
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back({.Kind = TBandKind::MasterData,
                           .Name = "Once",
                           .RowCount = 1,
                           .StartNewPage = true,
                           .Stretched = true,
                           .Tag = 3,
                           .Columns = 2,
                           .ColumnWidth = 80,
                           .ColumnGap = 5,
                           .Objects = {text}});
    // The report goes through the bytes directly, with no file on disk.
    const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
    EXPECT_TRUE(read.Pages.back().Landscape);
    const TReportBand& band = read.Pages.back().Bands.at(0);
    EXPECT_EQ(band.RowCount, 1);
    EXPECT_TRUE(band.StartNewPage);
    EXPECT_TRUE(band.Stretched);
    EXPECT_EQ(band.Tag, 3);
    EXPECT_EQ(band.Columns, 2);
    EXPECT_EQ(band.ColumnWidth, 80);
    EXPECT_EQ(band.ColumnGap, 5);
    const TReportObject& back = band.Objects.at(0);
    EXPECT_EQ(back.HighlightCondition, text.HighlightCondition);
    EXPECT_EQ(back.HighlightColor, text.HighlightColor);
    EXPECT_EQ(back.VAlign, TVertAlign::Bottom);
    EXPECT_EQ(back.Stretch, TStretchMode::MaxHeight);
    EXPECT_FALSE(back.WordWrap);
    EXPECT_FALSE(back.AllowExpressions);
    EXPECT_EQ(back.TagText, "7");
    EXPECT_EQ(back.DataSet, "Grid");
    EXPECT_EQ(back.DataField, "QTY");
}

// The dash, the sigma, the euro sign and the Cyrillic letters have no place in Latin-1, so a
// conversion through an 8-bit string anywhere on the way would lose them.
TEST(ReportDefinitionFile, KeepsTextsOutsideLatin1ThroughTheFile)
{
    const QString text = QString::fromUtf8("Größe – Σ € [Line#]");
    TReport report;
    // The single quotes belong to the value and have to come back with it.
    report.Variables.push_back({.Name = QString::fromUtf8("Überschrift"), .Value = QString::fromUtf8("'Отчёт'")});
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back(
            {.Kind = TBandKind::ReportTitle, .Name = "Title", .Objects = {test::TextAt("Memo1", 10, 100, text)}});
    const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
    EXPECT_EQ(read.Pages.back().Bands.at(0).Objects.at(0).Text, text);
    ASSERT_EQ(read.Variables.size(), 1U);
    EXPECT_EQ(read.Variables[0].Name, QString::fromUtf8("Überschrift"));
    EXPECT_EQ(read.Variables[0].Value, QString::fromUtf8("'Отчёт'"));
}

// A level line and an upright one can be told by a height or a width of 0, so only the third line,
// 100 by 40, needs the Diagonal attribute.
TEST(ReportDefinitionFile, OnlyALineWithBothAWidthAndAHeightIsWrittenDiagonal)
{
    TReport report;
    std::vector<TReportObject> lines;
    // The name is taken from the size of the list before the line is added, which gives Line0,
    // Line1 and Line2.
    for (const QRectF& rect : {QRectF(0, 10, 100, 0), QRectF(0, 10, 0, 40), QRectF(0, 10, 100, 40)})
        lines.push_back({.Kind = TObjectKind::Line,
                         .Name = QString("Line%1").arg(lines.size()),
                         .Rect = rect,
                         .FrameWidth = 3,
                         .FrameColor = QColor(200, 30, 40)});
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back({.Kind = TBandKind::ReportTitle, .Name = "Title", .Height = 60, .Objects = lines});
    const QByteArray xml = TReportDefinitionFile::Write(report);
    // Counting the attribute name catches both a slanted line written without it and a straight
    // one written with it.
    EXPECT_EQ(xml.count("Diagonal="), 1) << xml.toStdString();
    const TReport read = TReportDefinitionFile::Read(xml);
    const auto& back = read.Pages.back().Bands.at(0).Objects;
    ASSERT_EQ(back.size(), 3U);
    for (std::size_t index = 0; index < back.size(); ++index) {
        // The upright line keeps its height of 40 although the file does not call it diagonal. The
        // reader may flatten a line only when it has a width as well.
        EXPECT_EQ(back[index].Rect, lines[index].Rect) << index;
        EXPECT_EQ(back[index].FrameColor, QColor(200, 30, 40)) << index;
        EXPECT_EQ(back[index].FrameWidth, 3) << index;
    }
}

// Left and top are also what a text gets when the attribute is missing, so those two rows would
// pass even if the reader ignored it. The other names prove that the attribute is read.
TEST(ReportDefinitionFile, ReadsEachAlignmentOfATextByItsName)
{
    const std::pair<const char*, THorzAlign> horizontal[] = {{"haLeft", THorzAlign::Left},
                                                             {"haCenter", THorzAlign::Center},
                                                             {"haRight", THorzAlign::Right},
                                                             {"haBlock", THorzAlign::Block}};
    const std::pair<const char*, TVertAlign> vertical[] = {
        {"vaTop", TVertAlign::Top}, {"vaCenter", TVertAlign::Center}, {"vaBottom", TVertAlign::Bottom}};
    for (const auto& [name, align] : horizontal) {
        // The first literal stops right after the opening quote of HAlign and the second begins
        // with the closing one, so the name lands between them as the attribute's value.
        const TReport report = TReportDefinitionFile::Read(
            QByteArray(
                R"(<TfrxReport><TfrxReportPage Name="P"><TfrxReportTitle Name="T"><TfrxMemoView Name="M" HAlign=")")
            + name + R"("/></TfrxReportTitle></TfrxReportPage></TfrxReport>)");
        EXPECT_EQ(report.Pages.back().Bands.at(0).Objects.at(0).HAlign, align) << name;
    }
    for (const auto& [name, align] : vertical) {
        const TReport report = TReportDefinitionFile::Read(
            QByteArray(
                R"(<TfrxReport><TfrxReportPage Name="P"><TfrxReportTitle Name="T"><TfrxMemoView Name="M" VAlign=")")
            + name + R"("/></TfrxReportTitle></TfrxReportPage></TfrxReport>)");
        EXPECT_EQ(report.Pages.back().Bands.at(0).Objects.at(0).VAlign, align) << name;
    }
}

// The three kinds are mixed in one list and compared by index, so the file has to keep the order
// across kinds and not group them. Each position is different, so that two exchanged data sets
// would show.
TEST(ReportDefinitionFile, EachKindOfDataSetKeepsItsPlaceAndAQueryTheExpressionsOfItsParameters)
{
    TReport report;
    std::vector<TReportDataSet>& dataSets = report.FirstPage(TReportPageKind::Data)->DataSets;
    // The SQL and the first parameter's expression hold angle brackets and quotes, which must
    // survive escaping inside the XML.
    dataSets.push_back({.Kind = TDataSetKind::Query,
                        .Name = "q",
                        .UserName = "RICH",
                        .SQL = "SELECT ENAME FROM EMP WHERE SAL > :LIMIT AND DEPTNO = :DEPT",
                        .Parameters = {{"LIMIT", "<Grid.\"SAL\"> * 2"}, {"DEPT", "10"}},
                        .Position = QPointF(30, 70)});
    dataSets.push_back({.Kind = TDataSetKind::Counted, .Name = "c", .UserName = "c", .Position = QPointF(140, 20)});
    dataSets.push_back({.Kind = TDataSetKind::Host, .Name = "h", .UserName = "GRID", .Position = QPointF(250, 90)});
    const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
    const std::vector<TReportDataSet>& back = read.Pages.front().DataSets;
    ASSERT_EQ(back.size(), dataSets.size());
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].Position, dataSets[i].Position) << dataSets[i].Name.toStdString();
    // The count is checked before the loop reads two parameters by index. Their order matters too,
    // since LIMIT and DEPT are compared by place.
    ASSERT_EQ(back[0].Parameters.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(std::pair(back[0].Parameters[i].Name, back[0].Parameters[i].Expression),
                  std::pair(dataSets[0].Parameters[i].Name, dataSets[0].Parameters[i].Expression))
            << i;
}

// LoginPrompt is set to true because a file that does not mention it reads as false; a lost
// attribute would then break the comparison.
TEST(ReportDefinitionFile, ADatabaseComponentKeepsWhatFindsItsRegistrationThroughTheFile)
{
    TReport report;
    const TReportDatabase written{.Name = "OraQuillonDatabase1",
                                  .DatabaseName = "ORCL",
                                  .Login = "SCOTT",
                                  .OracleHome = "OraClient19Home1",
                                  .ConnectAs = "caSYSDBA",
                                  .LoginPrompt = true,
                                  .Tag = 2};
    report.FirstPage(TReportPageKind::Data)->Databases.push_back(written);
    const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
    ASSERT_EQ(read.Pages.front().Databases.size(), 1u);
    EXPECT_TRUE(read.Pages.front().Databases.front() == written) << "every property comes back as written";
}

// The reader cuts some large numbers, such as a data set's row limit. Any limit on columns has to
// leave 40 as it is, and a single column must come back as 1.
TEST(ReportDefinitionFile, ABandOfManyColumnsKeepsThemAll)
{
    for (const int columns : {1, 12, 40}) {
        TReport report;
        report.FirstPage(TReportPageKind::Report)
            ->Bands.push_back({.Kind = TBandKind::MasterData, .Name = "Labels", .Columns = columns, .ColumnWidth = 5});
        const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
        EXPECT_EQ(read.Pages.back().Bands.at(0).Columns, columns);
    }
}

// Four kinds of content are refused with EReportError: nothing at all, binary data, XML whose tags
// do not match, and sound XML with a foreign root.
TEST(ReportDefinitionFile, RefusesWhatIsNoReportAndTheOlderEngine)
{
    // The binary sample holds a zero byte, so its length of 10 is given: 3 control bytes and the 7
    // characters of " binary". Without the length the array would end after the first byte.
    for (const QByteArray& content :
         {QByteArray(), QByteArray("\x17\x00\x01 binary", 10), QByteArray("<a><b></a>"), QByteArray("<html/>")})
        EXPECT_THROW(TReportDefinitionFile::Read(content), EReportError) << content.toStdString();

    const QTemporaryDir folder;
    // The content would pass as a report of the newer engine, so the refusal can come only from
    // the file's extension. Its capitals show that case does not matter.
    const QString older = test::WriteBytes(folder.filePath("old.FRF"), "<TfrxReport/>");
    // The message is checked as well as the type, hence try and catch in place of EXPECT_THROW.
    // ADD_FAILURE is reached only if Load returns, and an exception of another type would leave
    // the test and fail it.
    try {
        TReportDefinitionFile::Load(older);
        ADD_FAILURE() << "an older report was opened";
    } catch (const EReportError& error) {
        EXPECT_THAT(MessageOf(error), test::Contains("older report engine (.frf)"));
    }
    // A file that is not there is an error of the file system, EFileError, and is kept apart from
    // EReportError for content that is no report.
    EXPECT_THROW(TReportDefinitionFile::Load(folder.filePath("missing.fr3")), EFileError);

    // The content of a repository's row is known as the newer engine's by its root, whatever stands before it.
    EXPECT_TRUE(IsNewerReportContent("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- made -->\n<TfrxReport/>"));
    EXPECT_FALSE(IsNewerReportContent(QByteArray("\x17\x00old", 5)));
    EXPECT_FALSE(IsNewerReportContent("<?xml version=\"1.0\"?><Other/>"));
    // The root's name is present here, but inside a comment that never ends. A plain search for
    // the name would wrongly accept it.
    EXPECT_FALSE(IsNewerReportContent("<!-- not closed <TfrxReport/>"));
}

// The sample is built afresh for each use, so the comparison relies on two builds being written as
// the same bytes. The count of bands then guards against both sides being equally empty.
TEST(ReportDefinitionFile, SavesAndLoadsAReportByItsFileName)
{
    const QTemporaryDir folder;
    const QString fileName = folder.filePath("staff.fr3");
    TReportDefinitionFile::Save(test::DeptEmpReport(), fileName);
    const TReport loaded = TReportDefinitionFile::Load(fileName);
    EXPECT_EQ(TReportDefinitionFile::Write(loaded), TReportDefinitionFile::Write(test::DeptEmpReport()));
    EXPECT_EQ(loaded.Pages[1].Bands.size(), 9u);
}

// The style is a sum of bits: 1 is bold, 2 italic and 4 underline, so 7 sets all three. The bit 8
// sets none of them and must not disturb the others.
TEST(ReportDefinitionFile, ReadsEachFontStyleBitAndTheDefaultsOfATextLeftOut)
{
    struct Case {
        const char* Style;
        bool Bold, Italic, Underline;
    };
    for (const Case& test :
         {Case{"0", false, false, false}, Case{"1", true, false, false}, Case{"2", false, true, false},
          Case{"4", false, false, true}, Case{"8", false, false, false}, Case{"7", true, true, true}}) {
        const QByteArray file = QByteArray(R"(<TfrxReport Version="4.4"><TfrxReportPage Name="P">
            <TfrxMasterData Name="M" Height="20"><TfrxMemoView Name="T" Width="100" Height="20" Text="[1+1]" Font.Style=")")
                                + test.Style + R"("/></TfrxMasterData></TfrxReportPage></TfrxReport>)";
        const TReport report = TReportDefinitionFile::Read(file);
        const TReportObject& text = report.Pages.at(0).Bands.at(0).Objects.at(0);
        EXPECT_EQ(text.Font.Bold, test.Bold) << test.Style;
        EXPECT_EQ(text.Font.Italic, test.Italic) << test.Style;
        EXPECT_EQ(text.Font.Underline, test.Underline) << test.Style;
        // Expressions in brackets and word wrap are on where the file does not say.
        EXPECT_TRUE(text.AllowExpressions) << test.Style;
        EXPECT_TRUE(text.WordWrap) << test.Style;

        // And each style comes back from a file written of it.
        const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
        EXPECT_EQ(read.Pages.at(0).Bands.at(0).Objects.at(0).Font, text.Font) << test.Style;
    }
}

// The table holds pointers to members, so one loop can set and compare each flag by name. The
// report is built anew for each flag, so a change made for one does not carry over to the next.
TEST(ReportDefinitionFile, EachBandFlagLeftFromItsDefaultComesBack)
{
    const std::pair<const char*, bool TReportBand::*> flags[] = {
        {"StartNewPage", &TReportBand::StartNewPage},
        {"PrintIfDetailEmpty", &TReportBand::PrintIfDetailEmpty},
        {"ReprintOnNewPage", &TReportBand::ReprintOnNewPage},
        {"Stretched", &TReportBand::Stretched},
        {"AllowSplit", &TReportBand::AllowSplit},
        {"Visible", &TReportBand::Visible},
    };
    for (const auto& [name, flag] : flags) {
        TReport report = test::DeptEmpReport();
        TReportBand& band = report.FirstPage(TReportPageKind::Report)->Bands.back();
        // Visible is the one flag set by default.
        band.*flag = std::string_view(name) != "Visible";
        const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
        const TReportBand& back = const_cast<TReport&>(read).FirstPage(TReportPageKind::Report)->Bands.back();
        // The name shows that the same band is compared, since both sides take the last band of
        // the page.
        EXPECT_EQ(back.Name, band.Name);
        EXPECT_EQ(back.*flag, band.*flag) << name;
    }
}

// Data set, columns and gap are compared as one tuple for each kind, so a kind that the writer or
// the reader treats apart from the others is named in the failure.
TEST(ReportDefinitionFile, EveryKindOfDataBandKeepsItsDataSetAndColumns)
{
    for (const TBandKind kind : {TBandKind::MasterData, TBandKind::DetailData, TBandKind::SubdetailData}) {
        TReport report;
        report.FirstPage(TReportPageKind::Report)
            ->Bands.push_back(
                {.Kind = kind, .Name = "Rows", .Height = 20, .DataSet = "Staff", .Columns = 2, .ColumnGap = 4});
        const TReport read = TReportDefinitionFile::Read(TReportDefinitionFile::Write(report));
        const TReportBand& back = *const_cast<TReport&>(read).FirstPage(TReportPageKind::Report)->FindBand("Rows");
        EXPECT_EQ(back.Kind, kind);
        EXPECT_EQ(std::tuple(back.DataSet, back.Columns, back.ColumnGap), std::tuple(QString("Staff"), 2, 4.0))
            << BandKindName(kind);
    }
}

TEST(ReportModel, EachKindOfBandHasTheCaptionThatTheDesignerShows)
{
    using enum TBandKind;
    // Only the first entry spells out std::pair; the braces of the rest take their type from it.
    // Header and Footer are shown as the master's, so their captions do not follow their own
    // names.
    for (const auto& [kind, caption] : {std::pair{ReportTitle, "Report title"},
                                        {ReportSummary, "Report summary"},
                                        {PageHeader, "Page header"},
                                        {PageFooter, "Page footer"},
                                        {Header, "Master header"},
                                        {Footer, "Master footer"},
                                        {MasterData, "Master data"},
                                        {DetailData, "Detail data"},
                                        {SubdetailData, "Subdetail data"},
                                        {GroupHeader, "Group header"},
                                        {GroupFooter, "Group footer"}})
        EXPECT_EQ(BandKindCaption(kind), caption);
}

TEST(ReportModel, ANewNameIsTakenByNothingOfTheReportInAnyCase)
{
    TReport report;
    // Asking for a name does not reserve it: Memo1 is taken only once an object below carries it.
    EXPECT_EQ(report.UniqueName("Memo"), "Memo1");
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Bands.push_back(
        {.Kind = TBandKind::MasterData, .Name = "memo2", .Objects = {test::TextAt("Memo1", 0, 9, "")}});
    page.DataSets.push_back({.Name = "q", .UserName = "MEMO3"});
    page.Databases.push_back({.Name = "Memo4"});
    // Numbers 1 to 4 are taken by an object, a band, a data set's user name and a database, with
    // differing capitals, so 5 is the first one free. A search that skipped one of these places or
    // minded the case would return a smaller number.
    EXPECT_EQ(report.UniqueName("Memo"), "Memo5");
    // Pages count as well: the report already has a Page1.
    EXPECT_EQ(report.UniqueName("Page"), "Page2");
}

// Four different margins make it visible if one is applied to the wrong side, or if they turned
// along with the paper.
TEST(ReportModel, ALandscapePageTurnsItsPaperAndEachMarginNarrowsItsOwnSide)
{
    TReport report;
    TReportPage& page = *report.FirstPage(TReportPageKind::Report);
    page.Landscape = true;
    page.LeftMargin = 10;
    page.TopMargin = 20;
    page.RightMargin = 30;
    page.BottomMargin = 40;
    TReportObject foot = test::TextAt("Foot", 0, 100, "foot");
    foot.Rect.setHeight(15);
    // The footer is added before the title, so its place at the foot of the page has to follow
    // from its kind and not from the order of the bands.
    page.Bands.push_back({.Kind = TBandKind::PageFooter, .Name = "PageFooter1", .Height = 15, .Objects = {foot}});
    page.Bands.push_back({.Kind = TBandKind::ReportTitle,
                          .Name = "Title",
                          .Height = 15,
                          .Objects = {test::TextAt("T", 0, 100, "title")}});

    TReportData data;
    // The report is copied for preparing, so page still refers to the local one, which PrintArea
    // is asked about at the end.
    const auto prepared = PrepareReport(std::make_shared<TReport>(report), data);
    ASSERT_EQ(prepared->PageCount(), 1);
    const double mm = TReport::PixelsPerMillimetre;
    const TPreparedPage& printed = prepared->Page(0);
    // The default paper of 210 by 297 mm keeps its numbers in the model; the printed page has them
    // exchanged.
    EXPECT_NEAR(printed.Size.width(), 297 * mm, 0.01);
    EXPECT_NEAR(printed.Size.height(), 210 * mm, 0.01);
    const auto at = [&](const QString& text) {
        return std::ranges::find(printed.Items, text, &TPreparedItem::Text)->Rect.topLeft();
    };
    EXPECT_NEAR(at("title").x(), 10 * mm, 0.01);
    EXPECT_NEAR(at("title").y(), 20 * mm, 0.01);
    // The lower margin ends at 210 - 40 = 170 mm, and the footer's own 15 pixels are taken off to
    // reach its top edge. The text starts at the top of the band, so its position is that of the
    // band.
    EXPECT_NEAR(at("foot").y(), (210 - 40) * mm - 15, 0.01) << "the page footer sits on the bottom margin";
    EXPECT_NEAR(page.PrintArea().right(), (297 - 30) * mm, 0.01);
}

TEST(ReportModel, TheCharsetOfTheDatabaseGoesToTheTextsOnly)
{
    TReport report;
    TReportObject line{.Kind = TObjectKind::Line, .Name = "Line1", .Rect = QRectF(0, 0, 100, 0)};
    report.FirstPage(TReportPageKind::Report)
        ->Bands.push_back(
            {.Kind = TBandKind::ReportTitle, .Name = "T", .Objects = {test::TextAt("m", 0, 9, "x"), line}});
    // A line has a Font too, as it is the same type of object as a text. The charset must leave it
    // alone, so the second object keeps the default.
    ApplyFontCharset(report, 204);
    const std::vector<TReportObject>& objects = report.FirstPage(TReportPageKind::Report)->Bands[0].Objects;
    EXPECT_EQ(objects[0].Font.Charset, 204);
    EXPECT_EQ(objects[1].Font.Charset, TReportFont::DefaultCharset);
}

} // namespace
} // namespace quillon
