/*
 * Writes the rows as an HTML table into the run's own output, or as tables spread over numbered
 * page files. WriteDataRow drives the work: a row of a new block closes the open page and starts
 * the next, and FinishOutput closes the last one. Page() picks the page's writer while a page file
 * is open and the run's writer otherwise, so the same methods serve both cases. The navigation
 * needs the final number of pages, so each page keeps two byte positions, and the finished files
 * are rewritten at the end.
 */
#include "exportlib/markup/html_export.h"

#include "exportlib/export_text.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/text.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace quillon {
namespace {

constexpr int PageDigits = 2;

QString PageNumber(int number)
{
    // Page 3 becomes 03 and page 12 stays 12. A longer number such as 100 is not cut.
    return QString::number(number).rightJustified(PageDigits, '0');
}

QString Link(const QString& fileName, const QString& title)
{
    // The folder is dropped, so the link is relative to the page that holds it. The title goes in
    // as finished markup.
    return Format("<a href=\"%s\">%s</a>", QString::fromLatin1(QUrl::toPercentEncoding(ExtractFileName(fileName))),
                  title);
}

QByteArray EncodeLines(const QStringList& lines, ExportEncoding encoding)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TZundelWriter writer(buffer, encoding);
    writer.WriteLines(lines);
    // The buffer is read next, so the writer must first hand over what it still holds.
    writer.Flush();
    return buffer.data();
}

} // namespace

TZundel4HTML::TZundel4HTML()
{
    Offered.Include(OfferedSetting::ColumnsAlign);
    Header = Footer = {"<br>"};
}

TZundel4HTML::~TZundel4HTML() = default;

void TZundel4HTML::BeginExport()
{
    TZundel4FormatText::BeginExport();
    // The pages of the last run stay until here, because GetShowFileName still reads them after
    // Execute.
    m_pages.clear();
    m_block.reset();
}

QString TZundel4HTML::PageFileName(int number) const
{
    // This uses WrittenFileName and not FileName, which has its old value again when the page is
    // opened after the run.
    return AddNumberToFileName(WrittenFileName(), number, PageDigits);
}

QString TZundel4HTML::GetShowFileName() const
{
    // With pages but no index, the tables are in the numbered files and not in the main one, so
    // the first page is shown.
    return m_pages.empty() || GenerateIndex ? WrittenFileName() : PageFileName(1);
}

QStringList TZundel4HTML::StyleLines(const QString& pageFileName)
{
    const QStringList sheet = StyleSheet(AllowCaptions);
    if (UsingCSS == TUsingCSS::usInternal)
        return QStringList{"<Style type=\"text/css\">"} << sheet << "</STYLE>";
    // A caller's stream has no file name from which a style sheet could take its own.
    if (!IsWritingFile())
        return {};
    // The name is kept, so later pages and the index link to the sheet named after the first page.
    if (CSSFileName.isEmpty())
        CSSFileName = ChangeFileExt(pageFileName, ".css");
    // OpenPage adds a page before it asks for the style, so the size is 0 for a single page and 1
    // for the first numbered one. Later pages link to the sheet without writing it again.
    if (m_pages.size() <= 1 && (OverwriteCSSFile || !QFile::exists(CSSFileName)))
        WriteFileSafely(CSSFileName, EncodeLines(sheet, ExportEncoding::Ansi));
    return {Format(R"( <link rel="stylesheet" type="text/css" href="%s">)", EscapeMarkup(CSSFileName))};
}

qint64 TZundel4HTML::PagePosition()
{
    // Text still held by the writer would be missing from the position, and the navigation would
    // land too early in the file.
    m_pageWriter->Flush();
    return m_pageFile->pos();
}

void TZundel4HTML::OpenPage(bool isNumbered)
{
    if (isNumbered) {
        // The page is added first, so that the size of the list is its number, from 1 on.
        m_pages.emplace_back();
        m_pageFile = std::make_unique<TSafeFile>(PageFileName(static_cast<int>(m_pages.size())));
        m_pageWriter = std::make_unique<TZundelWriter>(*m_pageFile, Encoding);
    }
    Page().WriteLines({"<HTML>", "<HEAD>"});
    // This relies on the order of the enumeration: an encoding before Utf8 gets no charset line.
    if (Encoding >= ExportEncoding::Utf8)
        Page().WriteLn(Format(R"(<META http-equiv="content-type" content="text/html; charset=%s">)",
                              Encoding == ExportEncoding::Utf8    ? "UTF-8"
                              : Encoding == ExportEncoding::Utf16 ? "UTF-16"
                                                                  : "UTF-32"));
    Page().WriteLn(Format(" <Title>%s</Title>", Title));
    const QString bodyAttributes = HTMLOptions.AdvancedAttributes.join(' ').simplified();
    Page().WriteLines(StyleLines(isNumbered ? m_pageFile->fileName() : FileName)
                      << "</HEAD>" << (bodyAttributes.isEmpty() ? "<BODY>" : "<BODY " + bodyAttributes + '>'));
    // Taken after the body tag and before the header, so the top navigation stands above the
    // header.
    if (isNumbered)
        m_pages.back().Top = PagePosition();
    Page().WriteLines(Header);
}

void TZundel4HTML::OpenTable()
{
    // White means no border colour. The closing tags in ClosePage and the TrBC rule in StyleSheet
    // depend on the same test, so the three must change together.
    if (TableOptions.BorderColor != clWhite)
        Page().WriteLines({R"(<Table cellspacing=0 cellpadding=0 class="TrBC">)", "<tr><td>"});
    const QString& picture = TableOptions.BackgroundFileName;
    const QString tableAttributes = TableOptions.AdvancedAttributes.simplified();
    Page().WriteLn(Format(R"(<Table Border="%d" Cellpadding="%d" Cellspacing="%d"%s%s>)", TableOptions.Border,
                          TableOptions.CellPadding, TableOptions.CellSpacing,
                          QFile::exists(picture) ? Format(R"( Background="%s")", EscapeMarkup(picture)) : QString(),
                          tableAttributes.isEmpty() ? QString() : ' ' + tableAttributes));
    if (BoolAsCheckBox)
        Page().WriteLn("<Form>");
    if (!AllowCaptions)
        return;
    Page().WriteLn("  <tr>");
    for (const TZundelColumn& column : Columns())
        Page().WriteLn(Format(R"(    <td class="ThRows">%s</td>)", GetColCaption(column)));
    Page().WriteLn("  </tr>");
}

void TZundel4HTML::ClosePage()
{
    // Without a block no row was written and no table opened, so there is none to close.
    if (m_block) {
        Page().WriteLn(BoolAsCheckBox ? "</Form>\r\n</Table>" : "</Table>");
        if (TableOptions.BorderColor != clWhite)
            Page().WriteLines({"</td></tr>", "</Table>"});
    }
    Page().WriteLines(Footer);
    // Taken after the footer and before the closing tags, so the bottom navigation still falls
    // inside the body.
    if (m_pageFile)
        m_pages.back().Bottom = PagePosition();
    Page().WriteLines({"</BODY>", "</HTML>"});
    if (m_pageFile) {
        // The text must be in the file before the commit. Releasing both objects then makes Page()
        // answer the run's writer again.
        m_pageWriter->Flush();
        m_pageFile->Commit();
        ReleaseOutput();
    }
}

void TZundel4HTML::ReleaseOutput()
{
    // The writer works on the page file and so goes first. Either may be empty already, as after
    // ClosePage.
    m_pageWriter.reset();
    m_pageFile.reset();
}

void TZundel4HTML::WriteDataRow()
{
    const bool isPaged = MaxRecords > 0 && IsWritingFile();
    // With MaxRecords 10, counters 0 to 9 give block 0 and counter 10 opens block 1. Without pages
    // the block is 0 throughout and differs from the empty m_block just once, at the first row
    // written.
    if (const int block = isPaged ? RecordCounter() / MaxRecords : 0; block != m_block) {
        if (m_block)
            ClosePage();
        m_block = block;
        OpenPage(isPaged);
        OpenTable();
    }
    Page().WriteLines({"  <tr>", GetDataRow(CrLf), "  </tr>"});
}

QString TZundel4HTML::GetExportColText(const TZundelCol& cell) const
{
    // Indexed by TZundelColAlign, so the names must keep the order of that enumeration.
    static constexpr const char* AlignNames[] = {"Left", "Center", "Right"};
    const TZundelColumn& column = Columns()[cell.Index];
    QString text = EscapeString(cell.Text);
    // The raw text is compared, not the escaped one. A value that matches neither text, such as a
    // null, stays as text.
    if (BoolAsCheckBox && column.ColType == TZundelColType::ectBoolean) {
        if (SameText(cell.Text, Formats.BooleanFalse()))
            text = R"(<Input type="checkbox"/>)";
        else if (SameText(cell.Text, Formats.BooleanTrue()))
            text = R"(<Input type="checkbox" checked=""/>)";
    }
    // The count starts anew on each page: with MaxRecords 5, counter 5 gives 0 and is styled as
    // odd, like counter 0.
    const bool isOdd = (MaxRecords > 0 ? RecordCounter() % MaxRecords : RecordCounter()) % 2 == 0;
    TZundelColAlign align = column.ColAlign;
    QString style;
    if (OnGetCellParams) {
        const TColor rowBackground = isOdd ? TableOptions.OddRowBgColor : TableOptions.TableBgColor;
        // The handler starts from the look that the row has anyway, so a cell it leaves alone gets
        // no style attribute. The text it receives is already escaped.
        TColor background = rowBackground;
        TExportFont font = HTMLOptions.TextFont;
        OnGetCellParams(RecordCounter(), cell.Index, text, align, font, background);
        style = StyleAttribute(font, background, rowBackground);
    }
    // A browser keeps one blank between words; the others stay when the cell keeps its white space.
    static const QRegularExpression keptBlanks(R"(\A |  | \z)");
    if (cell.Text.contains(keptBlanks)) {
        const QString Kept = "white-space: pre-wrap";
        // A style that is there ends with its quote, so the new item goes in before the last
        // character.
        style = style.isEmpty() ? Format(" style=\"%s\"", Kept) : style.insert(style.size() - 1, "; " + Kept);
    }
    return Format(R"(    <td class="%s" align=%s%s>%s</td>)", isOdd ? "TrOdd" : "TrRows",
                  AlignNames[static_cast<int>(align)], style, text);
}

QString TZundel4HTML::EscapeString(const QString& text) const
{
    // Escaping comes first, or the break tags would be escaped too. CrLf is replaced before its
    // single characters, so one line end gives one break and not two.
    return InterpretTags ? text.toHtmlEscaped().replace(CrLf, "<br>").replace('\r', "<br>").replace('\n', "<br>")
                         : text;
}

void TZundel4HTML::FinishOutput()
{
    // No row was written, so the main output gets a page with the header and footer but no table,
    // and m_pages stays empty.
    if (!m_block)
        OpenPage(false);
    ClosePage();
    if (GenerateIndex && !m_pages.empty())
        WriteIndex();
    // By now the pages are committed and their number is final. A single page has nothing to link
    // to.
    if (m_pages.size() > 1 && (Navigation.OnTop || Navigation.OnBottom))
        for (int page = 1; page <= std::ssize(m_pages); ++page)
            InsertNavigation(page);
}

void TZundel4HTML::WriteIndex()
{
    Writer().WriteLines(QStringList{"<HTML>", "<HEAD>"} << StyleLines(FileName) << "</HEAD>"
                                                        << "<BODY>"
                                                        << "<UL>");
    // A template of "Page " names the third page "Page 03".
    const QString& prefix = Navigation.IndexLinkTemplate;
    for (int page = 1; page <= std::ssize(m_pages); ++page) {
        const QString name = ExtractFileName(PageFileName(page));
        Writer().WriteLn("<LI>"
                         + Link(name, prefix.isEmpty() ? EscapeMarkup(name) : QString(prefix + PageNumber(page))));
    }
    Writer().WriteLines({"</UL>", "</BODY>", "</HTML>"});
}

QStringList TZundel4HTML::NavigationLines(int page) const
{
    const int count = static_cast<int>(m_pages.size());
    QStringList lines{R"(<Table Border="0" Cellpadding="4" Cellspacing="1">)", "  <tr>"};
    const auto addCell = [&](const QString& content) { lines += Format("    <td>%s</td>", content); };
    if (GenerateIndex)
        addCell(Link(FileName, Navigation.IndexLinkTitle));
    addCell(Link(PageFileName(1), Navigation.FirstLinkTitle));
    // The links run in a circle: of 5 pages, the first has page 5 as its prior one, and the last
    // has 5 % 5 + 1 = 1 as its next.
    addCell(Link(PageFileName(page == 1 ? count : page - 1), Navigation.PriorLinkTitle));
    for (int other = 1; other <= count; ++other)
        addCell(other == page ? Format("<b>%s</b>", PageNumber(other)) : Link(PageFileName(other), PageNumber(other)));
    addCell(Link(PageFileName(page % count + 1), Navigation.NextLinkTitle));
    addCell(Link(PageFileName(count), Navigation.LastLinkTitle));
    return lines << "  </tr>"
                 << "</Table>";
}

void TZundel4HTML::InsertNavigation(int page) const
{
    const QStringList lines = NavigationLines(page);
    const QStringList gap{"<br>"};
    QByteArray content = ReadFileBytes(PageFileName(page));
    // The bottom goes in first, because an insertion at Top would shift the bytes that Bottom
    // points to.
    if (Navigation.OnBottom)
        content.insert(m_pages[page - 1].Bottom, EncodeLines(gap + lines, Encoding));
    if (Navigation.OnTop)
        content.insert(m_pages[page - 1].Top, EncodeLines(lines + gap, Encoding));
    WriteFileSafely(PageFileName(page), content);
}

} // namespace quillon
