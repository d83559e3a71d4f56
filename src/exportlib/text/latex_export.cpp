/*
 * Writes the document from top to bottom: BeginExport puts out the preamble, the header lines and
 * the start of the table, the row methods fill it, and FinishOutput closes the table before the
 * document. The column layout is fixed in BeginExport, so the columns must be known by then.
 */
#include "exportlib/text/latex_export.h"

#include "foundation/charsets.h"

namespace quillon {

void TZundel4LaTeX::BeginExport()
{
    TZundel4FormatText::BeginExport();
    WritePreamble();
    Writer().WriteLn("\\begin{document}");
    if (Options.Languages.contains("RUSSIAN", Qt::CaseInsensitive))
        Writer().WriteLn("\\Rus");
    Writer().WriteLn();
    Writer().WriteLines(Header);
    // Each column adds its letter and a rule: a text column followed by a numeric one gives |l|r|.
    QString layout = "|";
    for (const TZundelColumn& column : Columns())
        layout += column.IsNumeric() ? "r|" : "l|";
    Writer().WriteLines({"\\par\\bigskip", Format("\\begin{tabular}{%s}", layout), "\\hline"});
}

void TZundel4LaTeX::WritePreamble()
{
    const bool isModern = Options.LaTeXVersion == TLaTeXVersion::LaTeX2e;
    Writer().WriteLn(Format("%s%s{%s}", isModern ? "\\documentclass" : "\\documentstyle",
                            Options.DocumentParams.isEmpty() ? QString() : Format("[%s]", Options.DocumentParams),
                            Options.DocumentStyle == TLaTeXDocStyle::dsBook ? "book" : "article"));
    // The older LaTeX gets the class line only; the packages and Preambula belong to LaTeX2e.
    if (!isModern)
        return;
    Writer().WriteLn(
        Format("\\usepackage[cp%d]{inputenc}", Options.CodePage > 0 ? Options.CodePage : GetAnsiCodePage()));
    Writer().WriteLn(Format("\\usepackage[%s]{babel}", Options.Languages));
    if (!Preambula.isEmpty())
        Writer().WriteLines(Preambula + QStringList{QString()});
}

void TZundel4LaTeX::FinishOutput()
{
    Writer().WriteLines(QStringList{"\\end{tabular}", QString()} + Footer + QStringList{"\\end{document}"});
}

// Goes through the source text once, so the characters that an escape adds are not escaped again:
// 50% becomes 50\%, and a\b becomes a$\backslash$b. The empty braces after \^ and \~ keep these
// accents from taking the next character.
QString TZundel4LaTeX::EscapeString(const QString& text) const
{
    QString escaped;
    for (const QChar character : text) {
        if (character == u'<' || character == u'>')
            escaped += Format("$%s$", character);
        else if (character == u'\\')
            escaped += "$\\backslash$";
        else if (character == u'^' || character == u'~')
            escaped += Format("\\%s{}", character);
        else if (QStringView(u"#$%&_{}").contains(character))
            escaped += Format("\\%s", character);
        else
            escaped += character;
    }
    return escaped;
}

} // namespace quillon
