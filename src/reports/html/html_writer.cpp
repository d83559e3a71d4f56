/*
 * Turns plain text into strings fit for HTML, links and file names, and appends ready markup for
 * tables, cells, links and headings to the writer's buffer. EscapeText() and ReplaceLineBreaks()
 * run EscapeHtml() first and then add markup of their own, and WriteLink() passes its target
 * through EscapeLinkTarget(). Fragments are appended in call order without a check of their
 * nesting, so the caller has to open and close tables, rows and cells in the right order.
 */
#include "reports/html/html_writer.h"

namespace quillon {

QString MakeValidFileName(const QString& text)
{
    static const QString dropped = QStringLiteral("\n\r\"'*/:<>?[\\]|");
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (dropped.contains(c)) {
            inRun = true;
            continue;
        }
        // The blank for a dropped run waits until a kept character follows, so a run at the end
        // leaves nothing: "a:?b" gives "a b", "a/" gives "a", and a text of dropped characters
        // alone gives an empty string.
        if (inRun && !result.isEmpty() && !result.endsWith(u' '))
            result += u' ';
        inRun = false;
        result += c;
    }
    return result;
}

QString ToURLPath(QString text)
{
    return text.replace(u'\\', u'/');
}

QString EscapeHtml(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // One pass over the input keeps the ampersand of a new entity from being escaped again. A text
    // that is escaped already would be escaped a second time, so it may pass here once.
    for (const QChar c : text) {
        if (c == u'<')
            result += "&LT;";
        else if (c == u'>')
            result += "&GT;";
        else if (c == u'&')
            result += "&amp;";
        else if (c == u'"')
            result += "&quot;";
        else
            result += c;
    }
    return result;
}

QString EscapeText(const QString& text)
{
    // Blanks are replaced after the escaping, which would otherwise break up the new entities.
    return EscapeHtml(text).replace(u' ', "&nbsp;");
}

QString ReplaceLineBreaks(const QString& text)
{
    return EscapeHtml(text).replace(u'\n', "<br>");
}

QString EscapeLinkTarget(const QString& target)
{
    // The percent sign goes first, or the one in a new "%23" would be encoded again: "a#1%"
    // becomes "a%231%25".
    return ToURLPath(target).replace(u'%', "%25").replace(u'#', "%23").replace(u'"', "%22");
}

void THTMLWriter::WriteTitle(const QString& title)
{
    WriteLn(QString("<TITLE>%1</TITLE>").arg(EscapeHtml(title)));
}

void THTMLWriter::WriteCharset(const QString& charset)
{
    if (charset.trimmed().isEmpty())
        WriteLn("<META content=\"text/html\" http-equiv=Content-Type>");
    else
        WriteLn(QString("<META content=\"text/html; charset=%1\" http-equiv=Content-Type>").arg(charset));
}

void THTMLWriter::WriteStyleSheetLink(const QString& href)
{
    WriteLn(QString("<LINK HREF=\"%1\" type=text/css rel=STYLESHEET>").arg(href));
}

void THTMLWriter::BeginTable(const QString& width)
{
    if (width.isEmpty())
        WriteLn("<TABLE CLASS=\"dtArg\" CELLSPACING=\"0\">");
    else
        WriteLn(QString("<TABLE CLASS=\"dtArg\" CELLSPACING=\"0\" WIDTH=%1>").arg(width));
}

void THTMLWriter::WriteHeaderCell(const QString& width, const QString& caption)
{
    if (width.isEmpty())
        WriteLn(QString("<TH><P CLASS=\"Base2\"><B>%1</B></P>").arg(caption));
    else
        WriteLn(QString("<TH WIDTH=\"%1\"><P CLASS=\"Base2\"><B>%2</B></P>").arg(width, caption));
}

void THTMLWriter::WriteImage(const QString& source)
{
    Write(QString("<IMG SRC=\"%1\" BORDER=\"0\">").arg(source));
}

void THTMLWriter::WriteLink(const QString& href, const QString& text)
{
    // Both values go into one arg() call, which fills the markers in a single pass; with chained
    // calls, a "%23" in the encoded target could be taken for a marker.
    Write(QString("<A HREF=\"%1\">%2</A>").arg(EscapeLinkTarget(href), text));
}

void THTMLWriter::WriteHeader(const QString& text)
{
    Write("<P CLASS=\"Header1\">");
    Write(text);
    Write("</P>");
    WriteLineBreak();
}

void THTMLWriter::WriteEmptyParagraph()
{
    Write("<P CLASS=\"Base\">&nbsp;</P>");
    WriteLineBreak();
}

void THTMLWriter::WriteTextCell(const QString& html, const QString& align)
{
    if (align.isEmpty())
        BeginCell();
    else
        BeginAlignedCell(align);
    Write("<P CLASS=\"Base2\">");
    Write(html.isEmpty() || html == QString(QChar(0)) ? "&nbsp;" : html);
    Write("</P></TD>");
    WriteLineBreak();
}

void THTMLWriter::WriteCheckCell(bool checked, const QString& prefix)
{
    Write("<TD ALIGN=\"middle\"><P CLASS=\"Base2\">");
    // The prefix leads from the page's folder to the root of the site: "../" gives
    // "../Images/Yes.bmp".
    if (checked)
        WriteImage(prefix + "Images/Yes.bmp");
    else
        WriteSpace();
    Write("</P></TD>");
    WriteLineBreak();
}

void THTMLWriter::WriteLinkCell(const QString& page, const QString& caption)
{
    Write("<TD><P CLASS=\"Base2\">");
    WriteLink(MakeValidFileName(page), EscapeText(caption));
    Write("</TD>");
}

void THTMLWriter::WriteFolderLinkCell(const QString& folder, const QString& page, const QString& caption)
{
    Write("<TD><P CLASS=\"Base2\">");
    // Just the page name is cleaned, as MakeValidFileName() would drop the slashes of the folder.
    WriteLink((folder.endsWith(u'/') ? folder : folder + "/") + MakeValidFileName(page), EscapeText(caption));
    Write("</TD>");
}

void THTMLWriter::WriteKindEntry(int count, const QString& folder, const QString& caption)
{
    Write("<P CLASS=\"Base\">");
    if (count <= 0)
        Write(EscapeHtml(caption));
    else
        WriteLink(folder + "/Index.html", EscapeHtml(caption));
    WriteLineBreak();
    Write(QString("&nbsp;(%1)</P>").arg(count));
}

} // namespace quillon
