/*
 * Carries out the memo's editing commands. RunEdit sends a command to Scintilla as one native
 * message, passes it to a method below, or returns false when it has no case for it. Methods that
 * make several changes hold a TEdit for as long as they edit, so that one undo takes them back
 * together. Positions are offsets that shift as text is replaced, so loops read them anew, and the
 * end of new text is taken from what ReplaceRange returns.
 */
#include "foundation/format.h"
#include "sqleditor/memo/syntax_memo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quillon {
namespace {

using Command = EditorCommand;
using Sci = QsciScintillaBase;

constexpr std::pair<Command, unsigned> NativeEdits[] = {
    {Command::Copy, Sci::SCI_COPY},
    {Command::Cut, Sci::SCI_CUT},
    {Command::Paste, Sci::SCI_PASTE},
    {Command::BackDeleteChar, Sci::SCI_DELETEBACK},
    {Command::DeleteChar, Sci::SCI_CLEAR},
    {Command::DeleteWord, Sci::SCI_DELWORDRIGHT},
    {Command::BackDeleteWord, Sci::SCI_DELWORDLEFT},
    {Command::DeleteToLineBegin, Sci::SCI_DELLINELEFT},
    {Command::DeleteToLineEnd, Sci::SCI_DELLINERIGHT},
    {Command::DeleteLine, Sci::SCI_LINEDELETE},
    {Command::ClearAll, Sci::SCI_CLEARALL},
};

// Commands other than upper, lower and title case swap the case of each letter, so "aB" becomes
// "Ab". In title case a character is lowered when the one before it is a letter or digit and
// raised otherwise: "my_TABLE" becomes "My_Table", as the underscore ends a word.
QString ConvertCase(const QString& text, Command command)
{
    if (command == Command::UpperCase || command == Command::WordUpperCase)
        return text.toUpper();
    if (command == Command::LowerCase || command == Command::WordLowerCase)
        return text.toLower();
    const bool title = command == Command::TitleCase || command == Command::WordTitleCase;
    QString result = text;
    bool inWord = false;
    for (QChar& character : result) {
        character = (title ? inWord : character.isUpper()) ? character.toLower() : character.toUpper();
        inWord = character.isLetterOrNumber();
    }
    return result;
}

QString EscapeRtf(const QString& text)
{
    QString escaped;
    for (const QChar character : text) {
        if (character == u'\n')
            escaped += "\\par\n";
        else if (character == u'\t')
            escaped += "\\tab ";
        else if (character.unicode() > 0x7F)
            escaped += Format("\\u%d?", int(short(character.unicode())));
        else if (character != u'\r')
            escaped += QStringView(u"\\{}").contains(character) ? u'\\' + QString(character) : QString(character);
    }
    return escaped;
}

} // namespace

bool TSyntaxMemo::RunEdit(EditorCommand command, const QVariant& data)
{
    const auto* native = std::ranges::find(NativeEdits, command, &std::pair<Command, unsigned>::first);
    if (native != std::end(NativeEdits)) {
        // As the component would, a Backspace or Delete of one character may join the step of the one before.
        const bool single = (command == Command::BackDeleteChar || command == Command::DeleteChar) && !HaveSelection()
                            && Send(SCI_GETSELECTIONS) == 1;
        std::optional<TEdit> step;
        if (!single)
            step.emplace(*this);
        Send(native->second);
        return true;
    }
    // Relies on the case commands standing together in EditorCommand, with those for a word before
    // UpperCase, which ChangeCase tests for.
    if (IsBetween(command, Command::WordUpperCase, Command::TitleCase)) {
        ChangeCase(command);
        return true;
    }
    switch (command) {
    case Command::Undo:
        Undo();
        break;
    case Command::Redo:
        Redo();
        break;
    case Command::SelectAll:
        Send(SCI_SETSELECTION, EndPos(), 0);
        break;
    case Command::ClearSelection:
        InsertText({});
        break;
    case Command::CopyAsRTF:
        CopyAsRtf();
        break;
    case Command::NewLine:
    case Command::BreakLine:
        BreakLine(command == Command::NewLine);
        break;
    case Command::InsertChar:
        TypeText(data.toString());
        break;
    case Command::InsertString:
        InsertText(data.toString());
        break;
    case Command::Indent:
    case Command::Unindent:
        ShiftLines(command == Command::Indent);
        break;
    case Command::Tab:
        HaveSelection() ? ShiftLines(true) : InsertTab();
        break;
    case Command::InsertTabChar:
        InsertText("\t");
        break;
    case Command::SortAscending:
    case Command::SortDescending:
        SortLines(command == Command::SortAscending);
        break;
    default:
        return false;
    }
    return true;
}

void TSyntaxMemo::TypeText(const QString& text)
{
    if (text.isEmpty() || text[0].isHighSurrogate())
        return InsertText(text);
    // Typed letters join into one step of undo, unless the options say otherwise or the key replaces text.
    std::optional<TEdit> ownStep;
    if (!m_general.Options->Contains(TSyntaxMemoOption::soGroupUndo) || HaveSelection() || ReplaceMode()
        || Send(SCI_GETSELECTIONS) > 1)
        ownStep.emplace(*this);
    // Only the component's own typing overwrites and fills a column.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text);
    // Names the base class, since the memo's own keyPressEvent would lead through HandleKey and
    // InsertChar back to here without end. The key is 0, so only the text counts.
    QsciScintillaBase::keyPressEvent(&typed);
}

void TSyntaxMemo::BreakLine(bool moveCaret)
{
    const TEdit edit(*this);
    const TDocPos start = SelStartPos();
    const int line = LineOf(start);
    QString indent;
    // Copies the leading blanks as they are, but none from behind the break. Splitting "    abc"
    // after two blanks copies two, and the two that move down bring the new line to four again.
    if (m_general.Options->Contains(TSyntaxMemoOption::soAutoIndentMode))
        indent = TextRange(LineStart(line), std::min(start, Send(SCI_GETLINEINDENTPOSITION, line)));
    InsertText(LineBreak() + indent);
    if (!moveCaret)
        SetCaretPos(start);
}

void TSyntaxMemo::InsertTab()
{
    if (m_general.TabMode == TTabMode::tmTabChar)
        return InsertText("\t");
    if (m_general.TabMode == TTabMode::tmDialog) {
        QWidget::focusNextPrevChild(true);
        return;
    }
    const int width = Send(SCI_GETTABWIDTH);
    // Blanks up to the next tab stop, from 1 to width: with a width of 4, column 6 needs 4 - 2 = 2
    // and column 8 a full 4.
    int blanks = width - Send(SCI_GETCOLUMN, CaretPos()) % width;
    if (m_general.TabMode == TTabMode::tmSmartTab && CaretY() > 0) {
        // Up to the next word of the line above.
        const QString above = Line(CaretY() - 1);
        // Starting one past the caret makes blanks at least 1. With the caret at 3 below "select
        // name", the word at 8 gives 5. If no word starts further on, the tab stop holds.
        for (int column = CaretX() + 1; column < above.size(); ++column) {
            if (above[column - 1].isSpace() && !above[column].isSpace()) {
                blanks = column - CaretX();
                break;
            }
        }
    }
    InsertText(QString(blanks, u' '));
}

std::pair<int, int> TSyntaxMemo::SelectedLines() const
{
    const int first = LineOf(SelStartPos());
    const int last = LineOf(SelEndPos());
    return {first, last > first && SelEndPos() == LineStart(last) ? last - 1 : last};
}

void TSyntaxMemo::ShiftLines(bool right)
{
    const TEdit edit(*this);
    const auto [first, last] = SelectedLines();
    const bool selected = HaveSelection();
    const int step = right ? Send(SCI_GETTABWIDTH) : -Send(SCI_GETTABWIDTH);
    for (int line = first; line <= last; ++line) {
        // Empty lines stay empty instead of gaining blanks, and an indentation of 2 less a step of
        // 4 stops at 0.
        if (LineEnd(line) > LineStart(line))
            Send(SCI_SETLINEINDENTATION, line, std::max(0, Send(SCI_GETLINEINDENTATION, line) + step));
    }
    if (selected)
        Send(SCI_SETSEL, LineStart(first), LineEnd(last));
}

void TSyntaxMemo::ChangeCase(EditorCommand command)
{
    const TEdit edit(*this);
    const auto convert = [&](TDocPos start, TDocPos end) {
        return ReplaceRange(start, end, ConvertCase(TextRange(start, end), command));
    };
    const TDocPos caret = CaretPos();
    if (command < Command::UpperCase || !HaveSelection()) {
        const auto [start, end] = WordRangeAt(caret);
        // A conversion can change the length of the text, as ß becomes SS in upper case, so the
        // caret is kept from passing the new end of the word.
        SetCaretPos(std::min(caret, convert(start, end)));
        return;
    }
    // Each pass asks for its range anew, because the pass before may have moved it. The caret ends
    // up behind the text, whichever way it was selected.
    for (int part = 0; part < Send(SCI_GETSELECTIONS); ++part) {
        const TDocPos start = Send(SCI_GETSELECTIONNSTART, part);
        const TDocPos end = convert(start, Send(SCI_GETSELECTIONNEND, part));
        Send(SCI_SETSELECTIONNANCHOR, part, start);
        Send(SCI_SETSELECTIONNCARET, part, end);
    }
}

void TSyntaxMemo::SortLines(bool ascending)
{
    auto [first, last] = HaveSelection() ? SelectedLines() : std::pair(0, LineCount() - 1);
    // The empty line after a final line break would sort to the top in ascending order, so it
    // stays out.
    if (last > first && LineStart(last) == EndPos())
        --last;
    QStringList lines;
    for (int line = first; line <= last; ++line)
        lines << Line(line);
    // Lines that differ only in case count as equal and keep their order both ways, since
    // descending order swaps the operands instead of reversing the result.
    std::ranges::stable_sort(lines, [ascending](const QString& a, const QString& b) {
        return (ascending ? a.compare(b, Qt::CaseInsensitive) : b.compare(a, Qt::CaseInsensitive)) < 0;
    });
    const TEdit edit(*this);
    const TDocPos start = LineStart(first);
    SelectPos(start, ReplaceRange(start, LineEnd(last), lines.join(LineBreak())));
}

void TSyntaxMemo::TrimTrailingBlanks()
{
    const TEdit edit(*this);
    for (int line = 0; line < LineCount(); ++line) {
        const TDocPos start = LineStart(line);
        const TDocPos end = LineEnd(line);
        // For "ab  " the search finds 1, so 2 bytes are kept. On a line that is empty or all
        // blanks it gives npos, and adding 1 wraps that to 0, so kept is the start of the line.
        const TDocPos kept = start + TDocPos(Bytes(start, end).find_last_not_of(" \t") + 1);
        if (kept < end)
            ReplaceRange(kept, end, {});
    }
}

void TSyntaxMemo::CopyAsRtf()
{
    const TDocPos end = SelEndPos();
    // Scintilla styles text only as far as it has needed to, so the end of a long selection may
    // have no styles yet.
    Send(SCI_COLOURISE, Send(SCI_GETENDSTYLED), end);
    QString rtf =
        Format("{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern %s;}}{\\colortbl", EscapeRtf(m_display.EditorFont.Name));
    // One entry for each style in order, starting at entry 0, so that a style number serves
    // unchanged as the \cf number.
    for (int style = 0; style < EditorColorCount; ++style) {
        const QColor color = TColor(Send(SCI_STYLEGETFORE, style)).ToQColor();
        rtf += Format("\\red%d\\green%d\\blue%d;", color.red(), color.green(), color.blue());
    }
    // RTF measures fonts in half points, so 10 points give \fs20.
    rtf += Format("}\\f0\\fs%d ", 2 * Send(SCI_STYLEGETSIZE, STYLE_DEFAULT));
    for (TDocPos start = SelStartPos(), next = start; start < end; start = next) {
        const int style = Send(SCI_GETSTYLEAT, start);
        while (next < end && Send(SCI_GETSTYLEAT, next) == style)
            ++next;
        rtf += Format("{\\cf%d%s%s %s}", style, Send(SCI_STYLEGETBOLD, style) ? "\\b" : "",
                      Send(SCI_STYLEGETITALIC, style) ? "\\i" : "", EscapeRtf(TextRange(start, next)));
    }
    auto content = std::make_unique<QMimeData>();
    content->setText(SelText());
    content->setData("text/rtf", (rtf + u'}').toLatin1());
    QGuiApplication::clipboard()->setMimeData(content.release());
}

} // namespace quillon
