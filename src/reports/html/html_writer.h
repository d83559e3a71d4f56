#pragma once

// The lines and fragments of the pages of the HTML documentation, written as UTF-8 into a buffer that the caller saves
// as one file. Text from the dictionary goes through EscapeHtml() (or one of the routines that call it) before it is
// written; the user's own header and footer are HTML and stay as they are. Any thread.

#include <QByteArray>
#include <QString>

namespace quillon {

/// Drops line feed, carriage return, double quote, apostrophe, asterisk, slash, colon, less-than and greater-than
/// signs, question mark, square brackets, backslash and vertical bar; a run of dropped characters becomes one blank,
/// but none at the start and none after a blank.
QString MakeValidFileName(const QString& text);
/// Backslashes become slashes.
QString ToURLPath(QString text);
/// "<" and ">" as "&LT;" and "&GT;", and "&" and the double quote as entities.
QString EscapeHtml(const QString& text);
/// Escaped, and every blank a non-breaking space: the caption of a link.
QString EscapeText(const QString& text);
/// Escaped, with every line feed a "<br>": a description.
QString ReplaceLineBreaks(const QString& text);
/// A link target: slashes for backslashes, "%" and "#" as "%25" and "%23", and the double quote escaped.
QString EscapeLinkTarget(const QString& target);

class THTMLWriter {
public:
    explicit THTMLWriter(QByteArray& out) : m_out(out) {}

    void Write(const QString& text) { m_out += text.toUtf8(); }
    /// The program's own text, whose bytes are UTF-8 already, goes in as it is.
    void Write(const char* text) { m_out.append(text); }
    void WriteLn(const QString& text)
    {
        Write(text);
        m_out.append("\r\n");
    }
    void WriteLn(const char* text)
    {
        m_out.append(text);
        m_out.append("\r\n");
    }

    void BeginHTML() { WriteLn("<HTML>"); }
    void EndHTML() { WriteLn("</HTML>"); }
    void BeginHead() { WriteLn("<HEAD>"); }
    void EndHead() { WriteLn("</HEAD>"); }
    void BeginBody() { WriteLn("<BODY>"); }
    void EndBody() { WriteLn("</BODY>"); }
    /// The title is dictionary text, and is escaped.
    void WriteTitle(const QString& title);
    void WriteCharset(const QString& charset);
    void WriteStyleSheetLink(const QString& href);

    void BeginTable(const QString& width = {});
    /// The caption is the program's own text. The cell is left open: the next cell or row closes it.
    void WriteHeaderCell(const QString& width, const QString& caption);
    void EndTable() { WriteLn("</TABLE>"); }
    void BeginRow() { WriteLn("<TR>"); }
    void EndRow() { WriteLn("</TR>"); }
    void BeginCell() { Write("<TD>"); }
    void BeginAlignedCell(const QString& align) { Write(QString("<TD ALIGN=\"%1\">").arg(align)); }
    void EndCell() { Write("</TD>"); }
    void BeginParagraph(const QString& cssClass) { Write(QString("<P CLASS=\"%1\">").arg(cssClass)); }
    void EndParagraph() { Write("</P>"); }
    void WriteSpace() { Write("&nbsp;"); }
    void WriteLineBreak() { Write("\r\n"); }
    void WriteImage(const QString& source);
    /// The target passes EscapeLinkTarget(); the text is written as it is given.
    void WriteLink(const QString& href, const QString& text);

    void WriteHeader(const QString& text);
    void WriteEmptyParagraph();
    /// The text is HTML already: escape dictionary text before. An empty text or a single NUL is a blank.
    void WriteTextCell(const QString& html, const QString& align = {});
    void WriteCheckCell(bool checked, const QString& prefix);
    /// A link to a page, whose caption is escaped; the cell is closed.
    void WriteLinkCell(const QString& page, const QString& caption);
    void WriteFolderLinkCell(const QString& folder, const QString& page, const QString& caption);
    /// A kind on the top page: its caption, linked when it has objects, and their count.
    void WriteKindEntry(int count, const QString& folder, const QString& caption);

private:
    QByteArray& m_out;
};

} // namespace quillon
