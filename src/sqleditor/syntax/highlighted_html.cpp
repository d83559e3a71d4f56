/*
 * Writes highlighted SQL as HTML in two forms: a document with a style sheet, and a rich text
 * block with its styles inline. In the document, the rule and the class of a style share the
 * number of its TEditorColor, which is why the body can be made without knowing the colours. The
 * body works on the UTF-8 pieces of ForEachPiece, while the rich text uses the decoded runs of
 * Highlight. Font family and size come from the default attribute in both.
 */
#include "sqleditor/syntax/highlighted_html.h"

#include "sqleditor/syntax/analyser.h"

#include <optional>

namespace quillon {
namespace {

QString HtmlColor(TColor color)
{
    // Keeps the low 24 bits and pads to six digits, so 255 becomes #0000ff.
    return QString("#%1").arg(color.ToRgb() & 0xFFFFFF, 6, 16, QChar('0'));
}

QString FontFamily(const TEditorColorAttribute& base)
{
    return base.Font.Name->isEmpty() ? QString("monospace") : *base.Font.Name;
}

int FontSize(const TEditorColorAttribute& base)
{
    // A size of zero or less cannot be written as points, so 10 takes its place.
    return *base.Font.Size > 0 ? *base.Font.Size : 10;
}

/// The colour and emphasis of a style.
QString Declarations(const TEditorColorAttribute& style, const TEditorColorAttribute& base)
{
    // Only the colour can fall back to the default attribute; bold, italic and underline are
    // always the style's own.
    const TColor color = style.UseDefForeground ? *base.Font.Color : *style.Font.Color;
    const TFontStyles font = style.Font.Style;
    QString rule = QString("color: %1;").arg(HtmlColor(color));
    if (font.Contains(TFontStyle::fsBold))
        rule += " font-weight: bold;";
    if (font.Contains(TFontStyle::fsItalic))
        rule += " font-style: italic;";
    if (font.Contains(TFontStyle::fsUnderline))
        rule += " text-decoration: underline;";
    return rule;
}

QString StyleRule(int index, const TEditorColorAttribute& style, const TEditorColorAttribute& base)
{
    return QString(".s%1 { %2 font: %3pt %4; }")
        .arg(index)
        .arg(Declarations(style, base))
        .arg(FontSize(base))
        .arg(FontFamily(base));
}

/// One character of the body, with its line ends as they are after the break that shows them.
void AppendEscaped(QString& html, QChar c)
{
    switch (c.unicode()) {
    case '&':
        html += "&amp;";
        break;
    case '<':
        html += "&lt;";
        break;
    case '>':
        html += "&gt;";
        break;
    case '"':
        html += "&quot;";
        break;
    case ' ':
        html += "&nbsp;";
        break;
    case '\t':
        html += "&nbsp;&nbsp;&nbsp;&nbsp;";
        break;
    case '\r':
        html += "<br>\r";
        break;
    case '\n':
        html += "<br>\n";
        break;
    default:
        html += c;
    }
}

/// The decimal digits of a number that is not negative.
void AppendNumber(QString& html, int number)
{
    // The leading digits are written first by the recursion: 12 writes 1, then 2.
    if (number >= 10)
        AppendNumber(html, number / 10);
    html += QChar(u'0' + number % 10);
}

} // namespace

QString HighlightedRichText(const QString& text, const TEditorColors& colors)
{
    const TEditorColorAttribute& base = colors.DefaultAttri;
    QString html =
        QString("<pre style=\"font-family: '%1'; font-size: %2pt;\">").arg(FontFamily(base)).arg(FontSize(base));
    for (const TStyledRun& run : TSQLUniSyn::Highlight(text)) {
        QString escaped = run.Text.toHtmlEscaped();
        // Pairs are replaced before single carriage returns; the other way round, each pair would
        // show as two line ends.
        escaped.replace("\r\n", "\n").replace(u'\r', u'\n');
        // The arg call with two strings fills both places in one pass, so a %1 within the SQL, as
        // in LIKE '%1', is not taken for a placeholder.
        html += QString("<span style=\"%1\">%2</span>")
                    .arg(Declarations(colors.GetColorAttribute(run.Style), base), escaped);
    }
    return html + "</pre>";
}

QString HighlightedHtml(const QString& text, const TEditorColors& colors)
{
    QString html = "<HTML>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\">\r\n";
    for (int style = 0; style < EditorColorCount; ++style)
        html += StyleRule(style, colors.GetColorAttribute(TEditorColor(style)), colors.DefaultAttri) + "\r\n";
    html += "</STYLE>\r\n</HEAD>\r\n";
    return html + HighlightedHtmlBody(text) + "\r\n</HTML>\r\n";
}

QString HighlightedHtmlBody(const QString& text)
{
    QString html = "<body>";
    html.reserve(2 * text.size() + 64);
    // Straight from the bytes: the blanks and signs that are escaped are ASCII, so only the rest is decoded.
    const std::string bytes = text.toStdString();
    std::optional<TEditorColor> open;
    bool afterReturn = false; ///< the last character of the run is a carriage return
    TSQLUniSyn::ForEachPiece(bytes, [&](std::string_view piece, TEditorColor style) {
        // An empty optional differs from every style, so the first piece always opens a span.
        if (style != open) {
            if (open)
                html += u"</span>";
            html += u"<span class=\"s";
            AppendNumber(html, int(style));
            html += u"\">";
            open = style;
            // Nothing is lost here, as a carriage return and its line feed are outside the tokens
            // and arrive in one piece.
            afterReturn = false;
        }
        for (size_t n = 0; n < piece.size(); ++n) {
            const char c = piece[n];
            if (static_cast<unsigned char>(c) >= 0x80) {
                size_t end = n;
                // The whole stretch is decoded at once, since the bytes of one character mean
                // nothing singly. For a two-byte character at 0, end is 2 and n becomes 1, which
                // the loop raises to 2.
                while (end < piece.size() && static_cast<unsigned char>(piece[end]) >= 0x80)
                    ++end;
                html += QString::fromUtf8(piece.data() + n, qsizetype(end - n));
                n = end - 1;
                afterReturn = false;
                continue;
            }
            // The line end stays as the text has it, after the break that shows it.
            if (c == '\n' && afterReturn)
                html += u'\n';
            else
                AppendEscaped(html, QChar(c));
            // Lets a pair show as one break: the carriage return writes the break and itself, the
            // line feed only itself.
            afterReturn = c == '\r';
        }
    });
    // Empty text has opened no span, so there is none to close.
    if (open)
        html += u"</span>";
    return html + "</body>";
}

} // namespace quillon
