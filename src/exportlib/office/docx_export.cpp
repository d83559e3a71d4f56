#include "exportlib/office/docx_export.h"

#include "exportlib/export_text.h"
#include "exportlib/office/open_xml.h"
#include "exportlib/office/zip_package.h"
#include "foundation/text.h"

#include <QImage>

namespace quillon {
namespace {

using namespace openxml;

constexpr char WordNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr int CellWidth = 2392;
/// At 96 pixels to the inch.
constexpr qint64 EmuPerPixel = 9525;
constexpr int RelationshipsBeforePictures = 5;

constexpr char PortraitPage[] = R"(<w:pgSz w:w="11906" w:h="16838"/>)"
                                R"(<w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1701" )";
constexpr char LandscapePage[] = R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)"
                                 R"(<w:pgMar w:top="1701" w:right="1134" w:bottom="850" w:left="1134" )";

QString TextRun(const QString& text, const TDocxCellStyle& style)
{
    static const TExportFont usual = TDocxCellStyle().Font;
    const TExportFont& font = style.Font;
    QString xml = "<w:r><w:rPr>";
    if (const QString name = EscapeMarkup(font.Name); name != usual.Name)
        xml += Format(R"(<w:rFonts w:ascii="%s" w:hAnsi="%s" w:cs="%s"/>)", name, name, name);
    for (const auto& [flag, element] : {std::pair{TFontStyle::fsBold, "<w:b/>"},
                                        {TFontStyle::fsItalic, "<w:i/>"},
                                        {TFontStyle::fsStrikeOut, "<w:strike/>"}})
        if (font.Style.Contains(flag))
            xml += element;
    if (font.Color != usual.Color)
        xml += Format(R"(<w:color w:val="%s"/>)", ColorToHex(font.Color));
    if (font.Size != usual.Size)
        xml += Format(R"(<w:sz w:val="%d"/><w:szCs w:val="%d"/>)", 2 * font.Size, 2 * font.Size);
    if (style.UseHighlight && style.HighlightColor != TMSHighlightColor::hcNone)
        xml += Format(R"(<w:highlight w:val="%s"/>)", OfficeValueName(EnumName(style.HighlightColor)));
    if (font.Style.Contains(TFontStyle::fsUnderline))
        xml += R"(<w:u w:val="single"/>)";
    const QString lines =
        EscapeMarkup(text).replace(CrLf, "\n").replace('\n', R"(</w:t><w:br/><w:t xml:space="preserve">)");
    return xml + R"(<w:lang w:val="en-US"/></w:rPr><w:t xml:space="preserve">)" + lines + "</w:t></w:r>";
}

QString PictureRun(int number, QSize pixels)
{
    const QString extent = Format(R"(cx="%d" cy="%d")", pixels.width() * EmuPerPixel, pixels.height() * EmuPerPixel);
    const QString identity = Format(R"(id="%d" name="image%d")", number, number);
    return Format(
        R"(<w:r><w:rPr><w:noProof/></w:rPr><w:drawing><wp:inline><wp:extent %s/><wp:docPr %s/>)"
        R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
        R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
        R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
        R"(<pic:nvPicPr><pic:cNvPr %s/><pic:cNvPicPr><a:picLocks noChangeAspect="1"/></pic:cNvPicPr></pic:nvPicPr>)"
        R"(<pic:blipFill><a:blip r:embed="rId%d"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
        R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext %s/></a:xfrm><a:prstGeom prst="rect"/></pic:spPr>)"
        "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>",
        extent, identity, identity, RelationshipsBeforePictures + number, extent);
}

QString Cell(const QString& run, const TDocxCellStyle& style, const QString& borders = {})
{
    static constexpr const char* Alignments[] = {"", R"(<w:jc w:val="right"/>)", R"(<w:jc w:val="center"/>)",
                                                 R"(<w:jc w:val="both"/>)"};
    const bool isShaded = style.UseBackground && style.BackgroundColor != clWhite;
    return Format(
        R"(<w:tc><w:tcPr><w:tcW w:w="%d" w:type="dxa"/>%s%s</w:tcPr><w:p><w:pPr>%s</w:pPr>%s</w:p></w:tc>)", CellWidth,
        borders,
        isShaded ? Format(R"(<w:shd w:val="clear" w:color="auto" w:fill="%s"/>)", ColorToHex(style.BackgroundColor))
                 : QString(),
        Alignments[static_cast<int>(style.Alignment)], run);
}

QString Borders(const TDocxBorder& border)
{
    QString xml = "<w:tcBorders>";
    for (const char* side : {"top", "left", "bottom", "right"})
        xml += Format(R"(<w:%s w:val="%s" w:sz="4" w:space="0" w:color="%s"/>)", side,
                      OfficeValueName(EnumName(border.Style)), ColorToHex(border.Color));
    return xml + "</w:tcBorders>";
}

} // namespace

TZundel4Docx::TZundel4Docx()
{
    Offered = {OfferedSetting::Captions, OfferedSetting::UserFormats};
}

TZundel4Docx::~TZundel4Docx() = default;

void TZundel4Docx::BeginExport()
{
    TZundel4AdvancedText::BeginExport();
    m_package = std::make_unique<TZipPackage>(Writer().Stream());
    m_rows = std::make_unique<TSpooledText>();
    m_borders = DocxOptions.UseBorder ? Borders(DocxOptions.Border) : QString();
    m_pictureRelationships.clear();
    m_pictureKinds.clear();
    m_pictureCount = m_dataRows = 0;
    WriteLines(Header, DocxOptions.HeaderStyle);
}

void TZundel4Docx::WriteLines(const QStringList& lines, const TDocxCellStyle& style)
{
    for (const QString& line : lines)
        m_rows->Write(Format("<w:tr>%s</w:tr>", Cell(TextRun(line, style), style)));
}

void TZundel4Docx::WriteCaptionRow()
{
    m_rows->Write("<w:tr>");
    for (const TZundelColumn& column : Columns())
        m_rows->Write(
            Cell(TextRun(column.Caption, DocxOptions.CaptionRowStyle), DocxOptions.CaptionRowStyle, m_borders));
    m_rows->Write("</w:tr>");
}

void TZundel4Docx::WriteDataRow()
{
    m_rows->Write("<w:tr>");
    for (const TZundelCol& cell : ExportRow()) {
        const TDocxCellStyle& style = DocxOptions.DataStyleAt(m_dataRows, cell.Index);
        m_rows->Write(Cell(DataRun(cell, style), style, m_borders));
    }
    m_rows->Write("</w:tr>");
    ++m_dataRows;
}

QString TZundel4Docx::DataRun(const TZundelCol& cell, const TDocxCellStyle& style)
{
    const auto* bytes = cell.Value.GetIf<QByteArray>();
    if (!bytes || !Columns()[cell.Index].IsBlob)
        return TextRun(cell.Text, style);
    const QImage picture = LoadExportPicture(*bytes);
    if (picture.isNull())
        return TextRun(ToBase64Lines(*bytes), style);
    const QString kind = PictureTypeExtension(*bytes);
    const QString target = Format("media/image%d.%s", ++m_pictureCount, kind);
    m_package->AddUncompressed("word/" + target, *bytes);
    m_pictureKinds.insert(kind);
    m_pictureRelationships += Relationship(RelationshipsBeforePictures + m_pictureCount, "image", target);
    return PictureRun(m_pictureCount, picture.size());
}

void TZundel4Docx::FinishOutput()
{
    WriteLines(Footer, DocxOptions.FooterStyle);
    const QString head =
        Format(R"(<w:document xmlns:r="%s" xmlns:w="%s" )"
               R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)"
               R"(<w:body><w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="0" w:type="auto"/>)"
               R"(<w:tblLook w:val="04A0"/></w:tblPr><w:tblGrid>%s</w:tblGrid>)",
               RelationshipsNamespace, WordNamespace,
               Format(R"(<w:gridCol w:w="%d"/>)", CellWidth).repeated(Columns().Count()));
    const QString tail =
        Format(R"(</w:tbl><w:p/><w:sectPr>%sw:header="708" w:footer="708" w:gutter="0"/>)"
               R"(<w:cols w:space="708"/><w:docGrid w:linePitch="360"/></w:sectPr></w:body></w:document>)",
               DocxOptions.PageOrientation == TZundelPageOrientation::poLandscape ? LandscapePage : PortraitPage);
    m_package->AddXml("word/document.xml", head, *m_rows, tail);
    AddOtherParts();
    m_package->Finish();
}

void TZundel4Docx::AddOtherParts()
{
    const struct {
        int Id;
        const char *Name, *Root, *Content;
    } parts[] = {
        {2, "settings", "settings", R"(<w:defaultTabStop w:val="708"/><w:compat/>)"},
        {3, "webSettings", "webSettings", "<w:optimizeForBrowser/><w:allowPNG/>"},
        {4, "fontTable", "fonts",
         R"(<w:font w:name="Calibri"><w:panose1 w:val="020F0502020204030204"/>)"
         R"(<w:family w:val="swiss"/><w:pitch w:val="variable"/></w:font>)"},
    };
    QString types, relationships;
    for (const QString& kind : m_pictureKinds)
        types += Format(R"(<Default Extension="%s" ContentType="image/%s"/>)", kind, kind);
    types += Override("word/document.xml", "wordprocessingml.document.main");
    for (const auto& part : parts) {
        const QString file = Format("%s.xml", part.Name);
        m_package->AddXml("word/" + file,
                          Format(R"(<w:%s xmlns:w="%s">%s</w:%s>)", part.Root, WordNamespace, part.Content, part.Root));
        types += Override("word/" + file, qPrintable(Format("wordprocessingml.%s", part.Name)));
        relationships += Relationship(part.Id, part.Name, file);
    }
    AddRelationships(*m_package, "word/_rels/document.xml.rels", relationships + m_pictureRelationships);
    AddFrame(*m_package, "word/document.xml",
             "<Template>Normal.dotm</Template><Application>Microsoft Office Word</Application>", types);
}

void TZundel4Docx::ReleaseOutput()
{
    m_package.reset();
    m_rows.reset();
}

} // namespace quillon
