/*
 * Exports rows as a word-processing package whose document holds one table. BeginExport opens the
 * package over the output stream and a spool for the rows. The row methods append finished XML to
 * that spool, while DataRun puts each picture into the package as it meets it and notes its kind
 * and its relationship. FinishOutput sets the spool between a head and a tail as the main part,
 * and AddOtherParts then adds the parts that depend on those notes. ReleaseOutput drops the
 * package and the spool.
 */
#include "exportlib/office/docx_export.h"

#include "exportlib/export_text.h"
#include "exportlib/office/open_xml.h"
#include "exportlib/office/zip_package.h"
#include "foundation/text.h"

#include <QImage>

namespace quillon {
namespace {

using namespace openxml;

// Namespace names are identifiers that a reader compares character by character, so none may be
// altered, not even by a slash at its end.
constexpr char WordNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
               OfficeNamespace[] = "urn:schemas-microsoft-com:office:office",
               Office12Namespace[] = "http://schemas.microsoft.com/office/2004/7/core",
               MathNamespace[] = "http://schemas.openxmlformats.org/officeDocument/2006/math",
               VmlNamespace[] = "urn:schemas-microsoft-com:vml",
               WordOfficeNamespace[] = "urn:schemas-microsoft-com:office:word",
               CompatibilityNamespace[] = "http://schemas.openxmlformats.org/markup-compatibility/2006",
               DrawingNamespace[] = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
/// The revision that the rows and runs of the document carry.
constexpr char RowRevision[] = R"( w:rsidR="003E55F7")";
constexpr char RowStart[] = R"(<w:tr w:rsidR="003E55F7" w:rsidTr="003E55F7">)";
// In twentieths of a point, as type "dxa" says: 2392 is 119.6 points, or about 4.2 cm. The grid of
// the table and the cells both take it and have to agree.
constexpr int CellWidth = 2392;
/// At 96 pixels to the inch.
constexpr qint64 EmuPerPixel = 9525;
// Picture number n has the relationship rId(5 + n), so the first is rId6. AddOtherParts gives 2, 3
// and 4 to its own parts; an identifier above 5 there would collide with a picture's.
constexpr int RelationshipsBeforePictures = 5;

// A4 in twentieths of a point. The text stops inside the start tag of w:pgMar on purpose: the tail
// in FinishOutput goes on with the header, footer and gutter distances and closes the tag.
constexpr char PortraitPage[] = R"(<w:pgSz w:w="11906" w:h="16838"/>)"
                                R"(<w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1701" )";
// Width and height change places, and w:orient has to be given as well. This text stops inside
// w:pgMar too, so that either page fits the same tail.
constexpr char LandscapePage[] = R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)"
                                 R"(<w:pgMar w:top="1701" w:right="1134" w:bottom="850 " w:left="1134" )";

// One run of text with its properties. The schema fixes the order of the elements within w:rPr,
// from the fonts through bold, colour, size, highlight and underline to the language, so a new
// property has to go in at its own place and not simply at the end.
QString TextRun(const QString& text, const TDocxCellStyle& style)
{
    // The font of an untouched style is the yardstick: a property equal to it is not written and
    // so is left to the reader's default.
    static const TExportFont usual = TDocxCellStyle().Font;
    const TExportFont& font = style.Font;
    QString xml = "<w:r" + QString(RowRevision) + "><w:rPr>";
    // Escaped first, since the name goes into three attributes, where a character of markup would
    // break the XML.
    if (const QString name = EscapeMarkup(font.Name); name != usual.Name)
        xml += Format(R"(<w:rFonts w:ascii="%s" w:hAnsi="%s" w:cs="%s"/>)", name, name, name);
    for (const auto& [flag, element] : {std::pair{TFontStyle::fsBold, "<w:b/>"},
                                        {TFontStyle::fsItalic, "<w:i/>"},
                                        {TFontStyle::fsStrikeOut, "<w:strike/>"}})
        if (font.Style.Contains(flag))
            xml += element;
    if (font.Color != usual.Color)
        xml += Format(R"(<w:color w:val="%s"/>)", ColorToHex(font.Color));
    // The format counts in half points, so a font of 12 points is written as 24. The second
    // element gives the size for complex scripts.
    if (font.Size != usual.Size)
        xml += Format(R"(<w:sz w:val="%d"/><w:szCs w:val="%d"/>)", 2 * font.Size, 2 * font.Size);
    // The element takes one of the format's colour names and not a hexadecimal value, unlike the
    // text's colour above.
    if (style.UseHighlight && style.HighlightColor != TMSHighlightColor::hcNone)
        xml += Format(R"(<w:highlight w:val="%s"/>)", HighlightColorName(style.HighlightColor));
    if (font.Style.Contains(TFontStyle::fsUnderline))
        xml += R"(<w:u w:val="single"/>)";
    // Escaping comes before the line breaks are put in, or their tags would be escaped too. CR LF
    // is replaced before a lone CR so that it counts once: "a\r\nb\rc" becomes three lines with
    // two breaks. Each w:t asks for its blanks to be preserved, as a reader may otherwise drop
    // those at its ends.
    const QString lines = EscapeXmlText(text, true)
                              .replace(CrLf, "\n")
                              .replace('\r', '\n')
                              .replace('\n', R"(</w:t><w:br/><w:t xml:space="preserve">)");
    return xml + R"(<w:lang w:val="en-US"/></w:rPr><w:t xml:space="preserve">)" + lines + "</w:t></w:r>";
}

// A run that shows a picture in line with the text. The number has to be the one under which
// DataRun stored the picture, because the relationship is worked out from it again here.
QString PictureRun(int number, QSize pixels)
{
    // A picture of 640 by 480 pixels gives 6096000 by 4572000. The frame and the shape within it
    // share this one extent, so the picture is shown unscaled.
    const QString extent = Format(R"(cx="%d" cy="%d")", pixels.width() * EmuPerPixel, pixels.height() * EmuPerPixel);
    // Counting the pictures from 1 keeps these identifiers apart within the document.
    const QString identity = Format(R"(id="%d" name="image%d")", number, number);
    // The prefixes "a" and "pic" are declared here because the root element in FinishOutput does
    // not declare them.
    return Format(
        R"(<w:r w:rsidR="003E55F7"><w:rPr><w:noProof/></w:rPr><w:drawing xmlns:w="%s"><wp:inline xmlns:wp="%s">)"
        R"(<wp:extent %s/><wp:docPr %s/>)"
        R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
        R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
        R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
        R"(<pic:nvPicPr><pic:cNvPr %s/><pic:cNvPicPr><a:picLocks noChangeAspect="1"/></pic:cNvPicPr></pic:nvPicPr>)"
        R"(<pic:blipFill><a:blip r:embed="rId%d" xmlns:r="%s"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
        R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext %s/></a:xfrm><a:prstGeom prst="rect"/></pic:spPr>)"
        "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>",
        WordNamespace, DrawingNamespace, extent, identity, identity, RelationshipsBeforePictures + number,
        RelationshipsNamespace, extent);
}

// One cell with one paragraph. The format requires a paragraph in a cell, so it is written even
// when the run has no text. Width, borders and shading stand in the order that the schema sets.
// Header and footer lines pass no borders.
QString Cell(const QString& run, const TDocxCellStyle& style, const QString& borders = {})
{
    // Indexed by the number of the alignment, so the entries have to keep the order of that
    // enumeration, and a new alignment needs an entry. The first writes nothing and leaves the
    // paragraph at the default.
    static constexpr const char* Alignments[] = {"", R"(<w:jc w:val="right"/>)", R"(<w:jc w:val="center"/>)",
                                                 R"(<w:jc w:val="both"/>)"};
    // White counts as no background even when the background is switched on.
    const bool isShaded = style.UseBackground && style.BackgroundColor != clWhite;
    return Format(
        R"(<w:tc><w:tcPr><w:tcW w:w="%d" w:type="dxa"/>%s%s</w:tcPr><w:p><w:pPr>%s<w:rPr><w:lang w:val="en-US"/>)"
        R"(</w:rPr></w:pPr>%s</w:p></w:tc>)",
        CellWidth, borders,
        isShaded ? Format(R"(<w:shd w:val="clear" w:color="auto" w:fill="%s"/>)", ColorToHex(style.BackgroundColor))
                 : QString(),
        Alignments[static_cast<int>(style.Alignment)], run);
}

// The same line on four sides, in the order that the schema sets. The width is in eighths of a
// point, so 4 is half a point.
QString Borders(const TDocxBorder& border)
{
    QString xml = "<w:tcBorders>";
    for (const char* side : {"top", "left", "bottom", "right"})
        xml += Format(R"(<w:%s w:val="%s" w:sz="4" w:space="0" w:color="%s"/>)", side,
                      DocxBorderStyleName(border.Style), ColorToHex(border.Color));
    return xml + "</w:tcBorders>";
}

} // namespace

TZundel4Docx::TZundel4Docx()
{
    Offered = {OfferedSetting::Captions, OfferedSetting::UserFormats};
}

// Defined here, where the package and the spool are complete types; the header only declares them,
// and a unique_ptr needs the whole type to delete its object.
TZundel4Docx::~TZundel4Docx() = default;

// Sets up the state of one export. The counters and the picture notes are cleared so that a second
// export with the same object starts again at image1 and lists no picture of the first.
void TZundel4Docx::BeginExport()
{
    TZundel4AdvancedText::BeginExport();
    m_package = std::make_unique<TZipPackage>(Writer().Stream());
    // The rows wait here because pictures enter the package while rows are still being made, and
    // the main part can only be added as a whole afterwards.
    m_rows = std::make_unique<TSpooledText>();
    // Built once, as the caption cells and the data cells share it; empty when borders are off.
    m_borders = DocxOptions.UseBorder ? Borders(DocxOptions.Border) : QString();
    m_pictureRelationships.clear();
    m_pictureKinds.clear();
    m_pictureCount = m_dataRows = 0;
    // Needs the spool made above. The header lines thus become the first rows of the table.
    WriteLines(Header, DocxOptions.HeaderStyle);
}

// Each line is a row of its own with a single cell, one column wide and without borders.
void TZundel4Docx::WriteLines(const QStringList& lines, const TDocxCellStyle& style)
{
    for (const QString& line : lines)
        m_rows->Write(QString(RowStart) + Cell(TextRun(line, style), style) + "</w:tr>");
}

void TZundel4Docx::WriteCaptionRow()
{
    m_rows->Write(RowStart);
    for (const TZundelColumn& column : Columns())
        m_rows->Write(
            Cell(TextRun(column.Caption, DocxOptions.CaptionRowStyle), DocxOptions.CaptionRowStyle, m_borders));
    m_rows->Write("</w:tr>");
}

void TZundel4Docx::WriteDataRow()
{
    m_rows->Write(RowStart);
    for (const TZundelCol& cell : ExportRow()) {
        // Chosen by the number of the data row, from 0, and by the column, so that rows or columns
        // can alternate. Header lines and the caption row are not counted.
        const TDocxCellStyle& style = DocxOptions.DataStyleAt(m_dataRows, cell.Index);
        m_rows->Write(Cell(DataRun(cell, style), style, m_borders));
    }
    m_rows->Write("</w:tr>");
    ++m_dataRows;
}

// Gives the run for a cell in one of three ways: the cell's text for anything but bytes in a BLOB
// column, an embedded picture for bytes that can be read as one, and Base64 for other bytes.
QString TZundel4Docx::DataRun(const TZundelCol& cell, const TDocxCellStyle& style)
{
    const auto* bytes = cell.Value.GetIf<QByteArray>();
    if (!bytes || !Columns()[cell.Index].IsBlob)
        return TextRun(cell.Text, style);
    // Decoded only to learn whether it is a picture and how large it is; the package receives the
    // original bytes.
    const QImage picture = LoadExportPicture(*bytes);
    if (picture.isNull())
        return TextRun(ToBase64Lines(*bytes), style);
    const QString kind = PictureTypeExtension(*bytes);
    // The count rises only for a real picture, so the numbers have no gaps. The first PNG becomes
    // "media/image1.png". This target is relative to the main part's folder, which is why the
    // member's name below has "word/" in front.
    const QString target = Format("media/image%d.%s", ++m_pictureCount, kind);
    m_package->AddUncompressed("word/" + target, *bytes);
    // A set, because the content types may name an extension only once, however many pictures
    // share it.
    m_pictureKinds.insert(kind);
    m_pictureRelationships += Relationship(RelationshipsBeforePictures + m_pictureCount, "image", target);
    return PictureRun(m_pictureCount, picture.size());
}

// The footer rows have to enter the spool before it is added as the main part, and the other parts
// come after, when the notes on pictures are complete. Finish is last, once the members are in.
void TZundel4Docx::FinishOutput()
{
    WriteLines(Footer, DocxOptions.FooterStyle);
    // The grid has one entry for each exported column, so three columns give three of 2392.
    const QString head =
        Format(R"(<w:document xmlns:ve="%s" xmlns:o="%s" xmlns:o12="%s" xmlns:r="%s" xmlns:m="%s" xmlns:v="%s" )"
               R"(xmlns:wp="%s" xmlns:w10="%s" xmlns:w="%s">)"
               R"(<w:body><w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="0" w:type="auto"/>)"
               R"(<w:tblLook w:val="04A0"/></w:tblPr><w:tblGrid>%s</w:tblGrid>)",
               CompatibilityNamespace, OfficeNamespace, Office12Namespace, RelationshipsNamespace, MathNamespace,
               VmlNamespace, DrawingNamespace, WordOfficeNamespace, WordNamespace,
               Format(R"(<w:gridCol w:w="%d"/>)", CellWidth).repeated(Columns().Count()));
    // The page's text ends within a tag, and the attributes right after the placeholder complete
    // it. The empty paragraph keeps the table from being the last block before the section's
    // properties.
    const QString tail = Format(
        R"(</w:tbl><w:p/><w:sectPr w:rsidR="00584319" w:rsidSect="00584319">%sw:header="708" w:footer="708" w:gutter="0"/>)"
        R"(<w:cols w:space="708"/><w:docGrid w:linePitch="360"/></w:sectPr></w:body></w:document>)",
        DocxOptions.PageOrientation == TZundelPageOrientation::poLandscape ? LandscapePage : PortraitPage);
    m_package->AddXml("word/document.xml", head, *m_rows, tail);
    AddOtherParts();
    m_package->Finish();
}

// Adds the parts around the main one, then the content types and the relationships that tie them
// together. A new part needs all three: the member, its type and a relationship with a free
// identifier.
void TZundel4Docx::AddOtherParts()
{
    struct TFontRow {
        const char *Name, *Panose, *Family, *Usb0, *Usb1, *Usb2, *Csb0;
    };
    static constexpr TFontRow Fonts[] = {
        {"Calibri", "020F0502020204030204", "swiss", "A00002EF", "4000207B", "00000000", "0000009F"},
        {"Times New Roman", "02020603050405020304", "roman", "20002A87", "80000000", "00000008", "000001FF"},
        {"Cambria", "02040503050406030204", "roman", "A00002EF", "4000004B", "00000000", "0000009F"},
    };
    QString fonts;
    for (const TFontRow& font : Fonts)
        fonts += Format(R"(<w:font w:name="%s"><w:panose1 w:val="%s"/><w:charset w:val="CC"/><w:family w:val="%s"/>)"
                        R"(<w:pitch w:val="variable"/><w:sig w:usb0="%s" w:usb1="%s" w:usb2="%s" w:usb3="00000000" )"
                        R"(w:csb0="%s" w:csb1="00000000"/></w:font>)",
                        font.Name, font.Panose, font.Family, font.Usb0, font.Usb1, font.Usb2, font.Csb0);
    QString colours;
    // Each entry is an attribute and its value: "bg1=light1" becomes w:bg1="light1", with a
    // leading blank, since the list directly follows the element's name in the settings.
    for (const char* name : {"bg1=light1", "t1=dark1", "bg2=light2", "t2=dark2", "accent1=accent1", "accent2=accent2",
                             "accent3=accent3", "accent4=accent4", "accent5=accent5", "accent6=accent6",
                             "hyperlink=hyperlink", "followedHyperlink=followedHyperlink"}) {
        const QStringList pair = QString(name).split('=');
        colours += Format(R"( w:%s="%s")", pair[0], pair[1]);
    }
    const QString settings = Format(
        R"(<w:settings xmlns:o="%s" xmlns:r="%s" xmlns:m="%s" xmlns:v="%s" xmlns:w10="%s" xmlns:w="%s" xmlns:sl="%s">)"
        R"(<w:defaultTabStop w:val="708"/><w:characterSpacingControl w:val="dontCompress"/><w:compat/>)"
        R"(<w:rsids><w:rsidRoot w:val="0072099D"/><w:rsid w:val="0072099D"/><w:rsid w:val="00E86975"/></w:rsids>)"
        R"(<w:themeFontLang w:val="ru-RU"/><w:clrSchemeMapping%s/><w:shapeDefaults>)"
        R"(<o:shapedefaults v:ext="edit" spidmax="2050"/><o:shapelayout v:ext="edit"><o:idmap v:ext="edit" data="1"/>)"
        "</o:shapelayout></w:shapeDefaults></w:settings>",
        OfficeNamespace, RelationshipsNamespace, MathNamespace, VmlNamespace, WordOfficeNamespace, WordNamespace,
        "http://schemas.openxmlformats.org/schemaLibrary/2006/main", colours);
    const QString both = Format(R"(xmlns:r="%s" xmlns:w="%s")", RelationshipsNamespace, WordNamespace);
    m_package->AddXml("word/fontTable.xml", Format("<w:fonts %s>%s</w:fonts>", both, fonts));
    m_package->AddXml("word/settings.xml", settings);
    m_package->AddXml("word/webSettings.xml",
                      Format("<w:webSettings %s><w:optimizeForBrowser/><w:allowPNG/></w:webSettings>", both));

    QString types;
    // Pictures get their type by extension, not by name. The kind serves as both the extension and
    // the subtype: "png" gives "image/png".
    for (const QString& kind : m_pictureKinds)
        types += Format(R"(<Default Extension="%s" ContentType="image/%s"/>)", kind, kind);
    types += PackageTypes() + Override("word/document.xml", "wordprocessingml.document.main")
             + Override("docProps/app.xml", "extended-properties")
             + Override("word/settings.xml", "wordprocessingml.settings")
             + Override("word/fontTable.xml", "wordprocessingml.fontTable")
             + Override("word/webSettings.xml", "wordprocessingml.webSettings") + CorePropertiesType();
    // The identifiers, not the order, matter here. Those of the pictures follow from
    // RelationshipsBeforePictures.
    AddRelationships(*m_package, "word/_rels/document.xml.rels",
                     Relationship(3, "webSettings", "webSettings.xml") + Relationship(2, "settings", "settings.xml")
                         + Relationship(4, "fontTable", "fontTable.xml") + m_pictureRelationships);
    // The counts of pages and words and the dates are fixed values; they are not worked out from
    // the exported rows.
    AddFrame(*m_package, "word/document.xml",
             "<Template>Normal.dotm</Template><TotalTime>1</TotalTime><Pages>1</Pages><Words>0</Words>"
             "<Characters>0</Characters><Application>Microsoft Office Word</Application><DocSecurity>0</DocSecurity>"
             "<Lines>1</Lines><Paragraphs>1</Paragraphs><ScaleCrop>false</ScaleCrop><Company/>"
             "<LinksUpToDate>false</LinksUpToDate><CharactersWithSpaces>0</CharactersWithSpaces>"
             "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion>",
             types,
             "<dc:title/><dc:subject/><dc:creator>User</dc:creator><cp:keywords/><dc:description/>"
             "<cp:lastModifiedBy>User</cp:lastModifiedBy><cp:revision>1</cp:revision>"
                 + CoreDates("2006-10-09T09:46:00Z", "2006-10-09T09:47:00Z"));
}

void TZundel4Docx::ReleaseOutput()
{
    m_package.reset();
    m_rows.reset();
}

} // namespace quillon
