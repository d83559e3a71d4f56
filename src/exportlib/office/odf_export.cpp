/*
 * Writes spreadsheets and text documents in the OpenDocument format, each a zip package around one
 * table. The shared base spools the body's XML and, at the end, WritePackage sets it between the
 * styles and the closing tags of the content part. The spreadsheet exporter writes a row as soon
 * as it comes, whereas the text exporter holds one row back, because the last row needs a bottom
 * edge. Rows refer to styles by name, and the styles are defined only in FinishOutput, so the
 * names made on both sides have to match.
 */
#include "exportlib/office/odf_export.h"

#include "exportlib/export_text.h"
#include "exportlib/office/zip_package.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

namespace quillon {
namespace {

constexpr double SheetBorderUnit = 0.0352, TextBorderUnit = SheetBorderUnit / 2;
// For sheets alone, whose FinishOutput defines this row style; the rows of a text table start
// plainly but share RowEnd.
constexpr char SheetRowStart[] = R"(<table:table-row table:style-name="DefaultRowStyle">)";
constexpr char RowEnd[] = "</table:table-row>\r\n";
// For a cell whose value is just its paragraphs, with no typed value beside them.
constexpr char StringType[] = R"(office:value-type="string")";

/// The namespaces of a document part and of its properties, each followed by a blank, as the root's start tag has them.
QString NamespaceAttributes(std::initializer_list<const char*> prefixes)
{
    // A name without a colon is the middle of an OpenDocument URN, and one with a colon is a whole
    // namespace name.
    static const QHash<QString, QString> Names{
        {"office", "office"},
        {"style", "style"},
        {"text", "text"},
        {"table", "table"},
        {"draw", "drawing"},
        {"fo", "xsl-fo-compatible"},
        {"xlink", "http://www.w3.org/1999/xlink"},
        {"dc", "http://purl.org/dc/elements/1.1/"},
        {"meta", "meta"},
        {"number", "datastyle"},
        {"svg", "svg-compatible"},
        {"chart", "chart"},
        {"dr3d", "dr3d"},
        {"math", "http://www.w3.org/1998/Math/MathML"},
        {"form", "form"},
        {"script", "script"},
        {"ooo", "http://openoffice.org/2004/office"},
        {"ooow", "http://openoffice.org/2004/writer"},
        {"oooc", "http://openoffice.org/2004/calc"},
        {"dom", "http://www.w3.org/2001/xml-events"},
        {"xforms", "http://www.w3.org/2002/xforms"},
        {"xsd", "http://www.w3.org/2001/XMLSchema"},
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance"},
    };
    QString xml;
    for (const char* prefix : prefixes) {
        // The prefix has to be in the table: for an unknown one the constant hash gives an empty
        // name and the URN would lack its middle.
        const QString& name = Names[prefix];
        // "fo" becomes "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0", while "dc"
        // is taken as it stands.
        xml += Format(R"(xmlns:%s="%s" )", prefix,
                      name.contains(':') ? name : Format("urn:oasis:names:tc:opendocument:xmlns:%s:1.0", name));
    }
    // This attribute uses the prefix "office" itself, so each list of prefixes has to contain it.
    return xml + R"(office:version="1.0" )";
}

QString RootAttributes()
{
    return NamespaceAttributes({"office", "style",  "text", "table", "draw",   "fo",   "xlink", "dc",
                                "meta",   "number", "svg",  "chart", "dr3d",   "math", "form",  "script",
                                "ooo",    "ooow",   "oooc", "dom",   "xforms", "xsd",  "xsi"});
}

/// The properties of a document made at that moment.
QString Meta(const QDateTime& now)
{
    QString users;
    for (int number = 1; number <= 4; ++number)
        users += Format(R"(<meta:user-defined meta:name="Info %d" />)", number);
    // The date of creation is an XML date and time, with its "T", as its readers expect.
    const QString moment = now.toString(u"yyyy-MM-dd'T'HH:mm:ss");
    // Creation and last change carry the same moment, in the form "2024-02-29T13:05:07" and
    // without an offset from UTC.
    return Format("<office:document-meta %s><office:meta><meta:generator/>"
                  "<meta:creation-date>%s</meta:creation-date><dc:date>%s</dc:date><dc:language>en-EN</dc:language>"
                  "<meta:editing-cycles>0</meta:editing-cycles><meta:editing-duration/>%s<meta:document-statistic/>"
                  "</office:meta>\r\n</office:document-meta>\r\n",
                  NamespaceAttributes({"office", "xlink", "dc", "meta", "ooo"}), moment, moment, users);
}

/// The empty members that a package of this kind carries; the manifest names them with the folders above them.
constexpr const char* EmptyMembers[] = {"Configurations2/accelerator/current.xml", "Thumbnails/thumbnail.png"};

// Lists the package's members with their types. The kind is "spreadsheet" or "text", and the entry
// for "/" has to state the same type as the mimetype member that WritePackage writes.
QString Manifest(const char* kind)
{
    const auto entry = [](const QString& type, const char* path) {
        return Format(R"(<manifest:file-entry manifest:media-type="%s" manifest:full-path="%s" />)", type, path);
    };
    QString xml = R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" >)"
                  + entry(Format("application/vnd.oasis.opendocument.%s", kind), "/");
    // The two empty members are named singly, one in this list and one at the end, whereas
    // WritePackage loops over their array. Another member added to the array has to be named here
    // as well.
    for (const char* path :
         {"Configurations2/statusbar/", EmptyMembers[0], "Configurations2/accelerator/", "Configurations2/floater/",
          "Configurations2/popupmenu/", "Configurations2/progressbar/", "Configurations2/menubar/",
          "Configurations2/toolbar/", "Configurations2/images/Bitmaps/", "Configurations2/images/"})
        xml += entry({}, path);
    // No settings part is written, so the manifest does not name one.
    return xml + entry("application/vnd.sun.xml.ui.configuration", "Configurations2/")
           + entry("text/xml", "content.xml") + entry("text/xml", "styles.xml") + entry("text/xml", "meta.xml")
           + entry({}, EmptyMembers[1]) + entry({}, "Thumbnails/") + "</manifest:manifest>\r\n";
}

QString StyleElement(const QString& name, const char* family, const QString& properties)
{
    return Format(R"(<style:style style:name="%s" style:family="%s">%s</style:style>)", name, family, properties);
}

/// A style of cells of a sheet, below the sheet's default one.
QString SheetCellStyle(const QString& name, const QString& properties)
{
    return Format(R"(<style:style style:name="%s" style:family="table-cell" style:parent-style-name="Default">%s)"
                  "</style:style>",
                  name, properties);
}

/// A style of paragraphs of a text, below the text's standard one.
QString ParagraphStyle(const QString& name, const QString& properties)
{
    return Format(
        R"(<style:style style:family="paragraph" style:parent-style-name="Standard" style:name="%s">%s</style:style>)",
        name, properties);
}

// For tables in a text document, where the cell's style covers only the box and the paragraphs
// within carry their own.
QString CellElement(const QString& style, const QString& valueAttributes, const QString& paragraphs)
{
    return Format(R"(<table:table-cell table:style-name="%s" %s>%s</table:table-cell>)", style, valueAttributes,
                  paragraphs);
}

/// A cell of a sheet, which names its value before its style.
QString SheetCellElement(const QString& style, const QString& valueAttributes, const QString& paragraphs)
{
    return Format(R"(<table:table-cell %s table:style-name="%s">%s</table:table-cell>)", valueAttributes, style,
                  paragraphs);
}

/// A reader keeps one blank between words and drops the others, so that a run of them, and a blank at either end of a
/// line, are written as the format's spaces; a tab is its own element.
QString KeptBlanks(QStringView line)
{
    // The line arrives escaped and without line breaks; only tags and blanks are added here. "a
    // b" with three blanks becomes a, a blank, an element for two more, and b. An empty line gives
    // an empty string.
    QString xml;
    // Each pass takes one tab, one stretch of other characters or one run of blanks, and moves on
    // by at least one character, so the loop ends.
    for (qsizetype at = 0; at < line.size();) {
        if (line[at] == u'\t') {
            xml += "<text:tab/>";
            ++at;
            continue;
        }
        qsizetype end = at;
        if (line[at] != u' ') {
            while (end < line.size() && line[end] != u' ' && line[end] != u'\t')
                ++end;
            xml += line.sliced(at, end - at);
            at = end;
            continue;
        }
        while (end < line.size() && line[end] == u' ')
            ++end;
        // A run that touches neither end of the line may keep one plain blank. At an end a reader
        // would drop even that one, so there the whole run is coded.
        const bool isInner = at > 0 && end < line.size();
        // Three blanks between words leave two to code, and three at the start of a line leave
        // three. A single blank between words leaves none, and no element is written.
        const qsizetype coded = (end - at) - (isInner ? 1 : 0);
        if (isInner)
            xml += u' ';
        if (coded > 0)
            xml += coded == 1 ? QString("<text:s/>") : Format(R"(<text:s text:c="%d"/>)", coded);
        at = end;
    }
    return xml;
}

/// One for each line of an escaped text.
QString Paragraphs(QString text, const QString& style = {})
{
    // The text has to be escaped by the caller, since tags are put around its lines here. Without
    // a style name the paragraph names none.
    const QString start = style.isEmpty() ? "<text:p>" : Format(R"(<text:p text:style-name="%s">)", style);
    QString xml;
    // CR LF is replaced first so that it makes one break and not two. The replacements change the
    // parameter itself, which is why it is taken by value, and the views of the lines point into
    // it while the loop runs. An empty text still gives one empty paragraph.
    for (const QStringView line : QStringView(text.replace(CrLf, "\n").replace(u'\r', u'\n')).split(u'\n'))
        xml += start + KeptBlanks(line) + "</text:p>";
    return xml;
}

/// ".5" for half a second, and nothing for none.
QString FractionOf(const TTimestamp& moment)
{
    // Without this the loop below would strip a row of zeros down to nothing and leave a lone
    // point.
    if (moment.Nanoseconds == 0)
        return {};
    // Padding to nine digits keeps the place of the value: 7000000 nanoseconds become "007000000"
    // and then ".007".
    QString digits = QString::number(moment.Nanoseconds).rightJustified(9, u'0');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return '.' + digits;
}

// Strip 0 stands for the plain data style, and strips count from 1. The rows use these names, and
// the styles defined in FinishOutput have to bear the same ones.
QString DataStyleName(int strip)
{
    return strip == 0 ? "DataStyle" : Format("StripStyle%d", strip);
}

// The counterpart for the cells of a text table, where a cell and its paragraphs have separate
// styles.
QString DataCellStyleName(int strip)
{
    return strip == 0 ? "DataCellStyle" : Format("StripCellStyle%d", strip);
}

// Gives the typed value that a reader can calculate with. Value and column have to agree on the
// type; when they do not, the cell falls through to a string and shows just its text.
QString ValueAttributes(const TValue& value, const TZundelColumn& column)
{
    if (const auto* moment = value.GetIf<TTimestamp>(); moment && column.IsMoment()) {
        // A time is written as a duration: half a second past 13:05:07 is "PT13H05M07.5S", so the
        // fraction has to come before the closing S.
        if (column.ColType == TZundelColType::ectTime)
            return Format(R"(office:value-type="time" office:time-value="%s%sS")",
                          moment->Time().toString(u"'PT'hh'H'mm'M'ss"), FractionOf(*moment));
        // A date column gets the date alone, and another moment a form such as
        // "2024-02-29T13:05:07.5".
        const QString time = column.ColType == TZundelColType::ectDate
                                 ? QString()
                                 : moment->Time().toString(u"'T'hh:mm:ss") + FractionOf(*moment);
        return Format(R"(office:value-type="date" office:date-value="%s%s")", moment->Date.toString(Qt::ISODate), time);
    }
    if (const auto* flag = value.GetIf<bool>(); flag && column.ColType == TZundelColType::ectBoolean)
        return Format(R"(office:value-type="boolean" office:boolean-value="%s")", *flag ? "true" : "false");
    // Null for a number of another type, which needs no test for being finite. A double that is
    // infinite or not a number has no form as a float value here and goes out as a string.
    const auto* real = value.GetIf<double>();
    if (column.IsNumber() && value.IsNumber() && (!real || std::isfinite(*real)))
        return Format(R"(office:value-type="float" office:value="%s")", value.ToString());
    return StringType;
}

} // namespace

TODFExport::TODFExport()
{
    Offered = {OfferedSetting::Captions, OfferedSetting::UserFormats};
}

TODFExport::~TODFExport() = default;

// Makes the spool that WriteBody fills, so the derived exporters call this before they write any
// header line or table start.
void TODFExport::BeginExport()
{
    TZundel4AdvancedText::BeginExport();
    m_body = std::make_unique<TSpooledText>();
    m_dataRows = 0;
}

// The spool has to live until here, as WritePackage reads it during FinishOutput.
void TODFExport::ReleaseOutput()
{
    m_body.reset();
}

QString TODFExport::EscapeString(const QString& text) const
{
    return EscapeMarkup(text);
}

void TODFExport::WriteBody(const QString& xml)
{
    m_body->Write(xml);
}

// Opens the table and describes its columns, one element for each, which the format wants before
// the rows. The caller closes the table. An empty style name leaves the attribute out.
void TODFExport::WriteTableStart(const QString& name, const QString& style)
{
    WriteBody(Format(R"(<table:table table:name="%s"%s>)", EscapeMarkup(name),
                     style.isEmpty() ? QString() : Format(R"( table:style-name="%s")", style)));
    WriteBody(QString(R"(<table:table-column table:style-name="DefaultColumnStyle"/>)").repeated(Columns().Count()));
}

// Assembles the whole package from the spool, so the body has to be complete, with its table
// closed. The kind appears in the mimetype, in the manifest and as the name of the body's element.
// The automatic styles go into the content part and the common ones into the styles part.
void TODFExport::WritePackage(const char* kind, QStringList fontNames, const QString& automaticStyles,
                              const QString& commonStyles)
{
    // Several styles often share a font, and a font may be declared only once under its name.
    fontNames.removeDuplicates();
    QString fonts = "<office:font-face-decls>";
    for (const QString& name : fontNames)
        fonts += Format(R"(<style:font-face style:name="%s" svg:font-family="%s" style:font-pitch="variable"/>)",
                        EscapeMarkup(name), EscapeMarkup(name));
    fonts += "</office:font-face-decls>";
    // Shared by the styles part and the content part, so that a style's XML can stand in either.
    const QString root = RootAttributes();

    // The format wants the mimetype as the very first member and uncompressed, so that a reader
    // can tell the type from the first bytes of the package. Keep it ahead of the other members.
    TZipPackage package(Writer().Stream(), OpenDocumentDeclaration);
    package.AddUncompressed("mimetype", QByteArray("application/vnd.oasis.opendocument.") + kind);
    package.AddXml("META-INF/manifest.xml", Manifest(kind));
    package.AddXml("meta.xml", Meta(QDateTime::currentDateTime()));
    for (const char* name : EmptyMembers)
        package.AddUncompressed(name, {});
    package.AddXml("styles.xml",
                   Format("<office:document-styles %s>%s<office:styles>%s</office:styles><office:automatic-styles/>"
                          "</office:document-styles>",
                          root, fonts, commonStyles));
    package.AddXml("content.xml",
                   Format("<office:document-content %s><office:scripts/>%s<office:automatic-styles>%s"
                          "</office:automatic-styles>"
                          "<office:body><office:%s>",
                          root, fonts, automaticStyles, kind),
                   *m_body, Format("</office:%s></office:body></office:document-content>", kind));
    package.Finish();
}

void TZundel4ODS::BeginExport()
{
    // Tested before the base begins, so an unnamed sheet stops the export before any output is
    // started.
    if (SheetName.isEmpty())
        throw EError(Tr("Sheet name is not defined"));
    TODFExport::BeginExport();
    WriteTableStart(SheetName, "DefaultTableStyle");
    // Comes after the start of the table because in a sheet the header is a row of it.
    WriteLines(Header, "Header");
}

// The lines share one cell of one row, each as a paragraph of its own. Without lines there is no
// row at all.
void TZundel4ODS::WriteLines(const QStringList& lines, const char* style)
{
    if (!lines.isEmpty())
        WriteBody(SheetRowStart + SheetCellElement(style, StringType, Paragraphs(EscapeString(lines.join('\n'))))
                  + RowEnd);
}

void TZundel4ODS::WriteCaptionRow()
{
    WriteBody(SheetRowStart);
    for (const TZundelColumn& column : Columns())
        WriteBody(SheetCellElement("CaptionRow", StringType, Paragraphs(GetColCaption(column))));
    WriteBody(RowEnd);
}

void TZundel4ODS::WriteDataRow()
{
    WriteBody(SheetRowStart);
    for (const TZundelCol& cell : ExportRow()) {
        // The row's number counts from 0 and covers data rows only, as it rises at the end of this
        // method.
        const QString style = DataStyleName(ODSOptions.StripAt(m_dataRows, cell.Index));
        // NULL keeps its style but gets neither type nor paragraph, so the cell is truly empty and
        // not an empty text or a zero.
        WriteBody(cell.IsNull ? Format(R"(<table:table-cell table:style-name="%s"/>)", style)
                              : SheetCellElement(style, ValueAttributes(cell.Value, Columns()[cell.Index]),
                                                 Paragraphs(GetExportColText(cell))));
    }
    WriteBody(RowEnd);
    ++m_dataRows;
}

// The footer is a row as well, so it is written before the table is closed. The styles follow from
// the options and are made only now, under the names that the rows have already used.
void TZundel4ODS::FinishOutput()
{
    WriteLines(Footer, "Footer");
    WriteBody("</table:table>");
    // The default cell below names Arial, so it has to be declared even when no other style uses
    // it.
    QStringList fonts{"Arial"};
    const QString frame = StyleElement("DefaultTableStyle", "table",
                                       R"(<style:table-properties table:display="true" style:writing-mode="lr-tb"/>)")
                          + StyleElement("DefaultRowStyle", "table-row", "<style:table-row-properties/>")
                          + StyleElement("DefaultColumnStyle", "table-column",
                                         R"(<style:table-column-properties style:column-width="3.8cm"/>)");
    QString styles =
        R"(<style:style style:name="DefaultCell" style:family="table-cell" style:parent-style-name="Default">)"
        R"(<style:text-properties style:font-name="Arial" fo:font-size="10pt" fo:color="#000000"/>)"
        R"(<style:paragraph-properties fo:text-align="start"/><style:table-cell-properties )"
        R"(fo:background-color="#FFFFFF" style:text-align-source="fix" style:repeat-content="false" )"
        R"(style:vertical-align="bottom"/></style:style>)";
    for (const auto& [name, style] : ODSOptions.Named()) {
        // A strip can borrow the border of the data style. Strips are recognised by the start of
        // their name, so other styles keep their own border whatever that switch says.
        const TODFBorder& border =
            name.startsWith("Strip") && style.UseDataStyleBorder ? ODSOptions.DataStyle.Border : style.Border;
        fonts += style.Font.Name;
        styles += SheetCellStyle(
            name, Format(R"(<style:table-cell-properties style:text-align-source="fix" style:repeat-content="false" )"
                         R"(fo:border="%s"%s/>%s%s)",
                         border.ToText(SheetBorderUnit), style.CellAttributes(), style.ParagraphProperties(),
                         style.TextProperties()));
    }
    // The styles of the table, its rows and its columns go into the content part alone; the cell
    // styles go into both parts.
    WritePackage("spreadsheet", fonts, frame + styles, styles);
}

void TZundel4ODT::BeginExport()
{
    if (TableName.isEmpty())
        throw EError(Tr("Table name is not defined"));
    TODFExport::BeginExport();
    // A row left from an earlier export would otherwise become the first row of this one.
    m_heldRow.clear();
    // In a text the header lines are paragraphs ahead of the table, so they come before its start.
    WriteLines(Header, "Header");
    WriteTableStart(TableName, {});
}

void TZundel4ODT::WriteLines(const QStringList& lines, const char* style)
{
    for (const QString& line : lines)
        WriteBody(Paragraphs(EscapeString(line), style));
}

// Held and not written, because without data rows the captions are themselves the last row and
// need the bottom edge.
void TZundel4ODT::WriteCaptionRow()
{
    for (const TZundelColumn& column : Columns())
        m_heldRow += GetColCaption(column);
}

void TZundel4ODT::WriteDataRow()
{
    // Another row has come, so the held one is not the last and can go out without a bottom edge.
    WriteHeldRow(false);
    for (const TZundelCol& cell : ExportRow())
        m_heldRow += GetExportColText(cell);
    // Raised once the row is held. From then on the count is one more than the held row's number,
    // and it is 0 only while captions are held.
    ++m_dataRows;
}

// Writes the held row, if any, and empties it. With captions and two data rows, the first data row
// sends out the captions at count 0, the second sends out row 0 at count 1, and FinishOutput sends
// out row 1 at count 2 as the last.
void TZundel4ODT::WriteHeldRow(bool isLast)
{
    // Nothing is held at the first data row of a table without captions, nor at the end of a table
    // with no rows at all.
    if (m_heldRow.isEmpty())
        return;
    const bool isCaption = m_dataRows == 0;
    // The names with "Layer" and "Ender" may be used only for a solid border, since FinishOutput
    // defines them only then.
    const bool isRuled = ODTOptions.Border.BorderStyle == TODFBorderStyle::bsODFSolid;
    QString row = "<table:table-row>";
    for (int column = 0; column < m_heldRow.size(); ++column) {
        const int strip = isCaption ? 0 : ODTOptions.StripAt(m_dataRows - 1, column);
        // The last cell of the last row may be "LayerEnderDataCellStyle", and the last cell of a
        // row above it "EnderStripCellStyle2". EdgedCellStyles has to define each name that can
        // arise here.
        const QString cellStyle =
            Format("%s%s%s", isRuled && isLast ? "Layer" : "", isRuled && column == m_heldRow.size() - 1 ? "Ender" : "",
                   isCaption ? "CaptionCellRow" : DataCellStyleName(strip));
        row += CellElement(cellStyle, StringType,
                           Paragraphs(m_heldRow[column], isCaption ? "CaptionRow" : DataStyleName(strip)));
    }
    row += RowEnd;
    // Rows in this element are the table's heading, which a reader can repeat on each page.
    WriteBody(isCaption ? Format("<table:table-header-rows>%s</table:table-header-rows>", row) : row);
    m_heldRow.clear();
}

/// A cell style of the table; its prefixes "Layer" and "Ender" give it a bottom and a right edge.
QString TZundel4ODT::CellStyle(const QString& name, const TODTCellParagraphStyle& style) const
{
    // Each cell draws its top and left edge, and the neighbour below or to the right supplies the
    // other two. Only the last row and the last column have no such neighbour, so an inner line is
    // not drawn twice.
    const QString edge = ODTOptions.Border.ToText(TextBorderUnit);
    return StyleElement(
        name, "table-cell",
        Format(R"(<style:table-cell-properties fo:padding="0.035cm" fo:border-top="%s" fo:border-left="%s" )"
               R"(style:vertical-align="%s" fo:border-bottom="%s" fo:border-right="%s"%s/>)",
               edge, edge, style.VerticalAlignText(), name.contains("Layer") ? edge : "none",
               name.contains("Ender") ? edge : "none", style.BackgroundAttribute()));
}

/// The forms with edges that the rows written use: the last row has a bottom edge, the last column a right one.
QString TZundel4ODT::EdgedCellStyles() const
{
    const QString caption = "CaptionCellRow";
    const auto& strips = ODTOptions.StripStylesList;
    const int stripCount = int(strips.size());
    const int rows = m_dataRows;
    // Strips count from 1 and their list from 0. The number must not be 0 here.
    const auto strip = [&](const char* prefix, int number) {
        return CellStyle(prefix + DataCellStyleName(number), strips[number - 1]);
    };
    // With no data rows the captions are the last row and need bottom edges, and without captions
    // the table has no row to style.
    if (rows == 0)
        return AllowCaptions ? CellStyle("Layer" + caption, ODTOptions.CaptionRowStyle)
                                   + CellStyle("LayerEnder" + caption, ODTOptions.CaptionRowStyle)
                             : QString();
    // Once there is a data row the captions are never last, so they need only the right edge of
    // their last cell.
    const QString enderCaption = AllowCaptions ? CellStyle("Ender" + caption, ODTOptions.CaptionRowStyle) : QString();
    if (ODTOptions.StripStyle == TODFStripStyleType::sstNone || stripCount == 0) {
        const QString data = DataCellStyleName(0);
        return enderCaption + CellStyle("Layer" + data, ODTOptions.DataStyle)
               + CellStyle("LayerEnder" + data, ODTOptions.DataStyle) + CellStyle("Ender" + data, ODTOptions.DataStyle);
    }
    QString xml;
    if (ODTOptions.StripStyle == TODFStripStyleType::sstRow) {
        // The rows above the last have right edges; the last row, of strip m, both edges.
        const int last = (rows - 1) % stripCount + 1;
        // With three strips, two rows make strip 2 the last, and only strip 1 needs the right edge
        // alone. Five rows also end on strip 2, but the rows above have used all three strips.
        for (int number = 1; number <= (rows < stripCount ? last - 1 : stripCount); ++number)
            xml += strip("Ender", number);
        return xml + strip("Layer", last) + strip("LayerEnder", last) + enderCaption;
    }
    // By column: the last row has bottom edges, the last column, of strip m, right ones.
    const int columns = int(Columns().Count());
    // With two strips and five columns the last column has strip 1, as 4 % 2 + 1 is 1. Both strips
    // then need bottom edges, and strip 1 also the right edge and the corner.
    const int last = (columns - 1) % stripCount + 1;
    for (int number = 1; number <= (columns < stripCount ? last : stripCount); ++number)
        xml += strip("Layer", number);
    return xml + strip("Ender", last) + strip("LayerEnder", last) + enderCaption;
}

void TZundel4ODT::FinishOutput()
{
    // No further row can come, so the held one is the last. It has to go out before the table is
    // closed, and the footer follows as paragraphs outside the table.
    WriteHeldRow(true);
    WriteBody("</table:table>");
    WriteLines(Footer, "Footer");
    QString styles =
        CellStyle("CaptionCellRow", ODTOptions.CaptionRowStyle) + CellStyle(DataCellStyleName(0), ODTOptions.DataStyle);
    for (int strip = 1; strip <= ODTOptions.StripStylesList.size(); ++strip)
        styles += CellStyle(DataCellStyleName(strip), ODTOptions.StripStylesList[strip - 1]);
    // Matches the test in WriteHeldRow: with any other border the rows use the plain names defined
    // above.
    if (ODTOptions.Border.BorderStyle == TODFBorderStyle::bsODFSolid)
        styles += EdgedCellStyles();
    QStringList fonts;
    // These are the paragraph styles, with font and alignment; the cell styles above cover the
    // box. The background goes into the paragraph's properties and the highlight into those of its
    // text.
    for (const auto& [name, style] : ODTOptions.Named()) {
        const QString highlight =
            style.AllowHighlight ? Format(R"( fo:background-color="%s")", ColorToODF(style.HighlightColor)) : QString();
        fonts += style.Font.Name;
        styles += ParagraphStyle(name, style.ParagraphProperties(style.BackgroundAttribute())
                                           + style.TextProperties(highlight));
    }
    WritePackage("text", fonts, styles, styles);
}

} // namespace quillon
