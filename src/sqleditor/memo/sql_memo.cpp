/*
 * Highlights and folds SQL and answers which tokens stand at or around a place. The component asks
 * for styles as far as it needs them; StyleUpTo lexes line by line and stores with each line the
 * lexer's state after it. The token queries rest on those states: StateBefore has the styling
 * brought up to a line, and LineTokens then lexes that line again, so no tokens are kept between
 * calls. Without an analyser the queries find nothing, and changing it discards the styles. The
 * rest runs editor commands, above all the formatting of the selection or the whole text as one
 * step of undo.
 */
#include "sqleditor/memo/sql_memo.h"

#include "foundation/messages.h"
#include "sqltext/format/sql_format.h"

#include <QScopedValueRollback>
#include <bit>

namespace quillon {
namespace {

constexpr int LinesOfLookBack = 20;
/// How far a statement is followed to either side, so that one without an end costs no more than another.
constexpr int LinesOfStatement = 300;

// A `;` ends a statement wherever it stands, a `/` just when it is the sole token of its line: in
// `a / b` it divides. The list must therefore hold the whole line.
bool EndsStatement(const QList<TSyntToken>& line, const TSyntToken& token)
{
    return token.Type == SyntTokenType::Symbol && (token.Text == u';' || (token.Text == u'/' && line.size() == 1));
}

} // namespace

TSQLUniMemo::TSQLUniMemo(QWidget* parent) : TSyntaxMemo(parent)
{
    // With the container lexer the component does no lexing of its own, but raises SCN_STYLENEEDED
    // with the place up to which it needs styles.
    Send(SCI_SETLEXER, SCLEX_CONTAINER);
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, &TSQLUniMemo::StyleUpTo);

    // The marks are made from the event loop, not within a paint, and a paint that comes while the
    // timer runs restarts it instead of adding a run. Comparing the views keeps a repaint of the
    // same text and lines from starting it again.
    m_markTimer.setSingleShot(true);
    connect(&m_markTimer, &QTimer::timeout, this, [this] { RunReportingErrors([this] { UpdateMarks(); }); });
    connect(this, &QsciScintillaBase::SCN_PAINTED, this, [this] {
        if (m_analyzer && CurrentView() != m_markedView)
            m_markTimer.start();
    });
}

void TSQLUniMemo::SetAnalyzer(TSQLUniSyn* analyzer)
{
    if (m_analyzer == analyzer)
        return;
    if (m_analyzer)
        m_analyzer->OnLinksChanged.Unsubscribe(this);
    m_analyzer = analyzer;
    if (analyzer)
        analyzer->OnLinksChanged.Subscribe(this, [this] { InvalidateMarks(); });
    // Without an analyser StyleUpTo merely moves the end of the styled text, so that text counts
    // as done although it has no styles. Moving the end back to 0 makes the component ask again
    // from the first line.
    if (Send(SCI_GETENDSTYLED) > 0) {
        Send(SCI_CLEARDOCUMENTSTYLE);
        Send(SCI_STARTSTYLING, 0);
    }
    InvalidateMarks();
}

QString TSQLUniMemo::NormalizeName(const QString& text) const
{
    return NormalizeIdentifier(text, ServerType(), m_analyzer ? m_analyzer->SQLDialect : 0, ServerPlatform);
}

// Works on whole lines, since a state is stored per line: it begins with the line that holds the
// end of the styled text and finishes the line that holds `position`.
void TSQLUniMemo::StyleUpTo(TDocPos position)
{
    if (!m_analyzer) {
        // Counts the text as styled, or the component would keep asking for it.
        Send(SCI_STARTSTYLING, position);
        return;
    }
    // A new fold level makes the component ask for the styles of the rest of that block.
    if (m_styling)
        return;
    const QScopedValueRollback styling(m_styling, true);
    int line = LineOf(Send(SCI_GETENDSTYLED));
    // Zero bits stand for the start of the text here, as `{}` does in StateBefore, so both must
    // remain the same state.
    auto state = std::bit_cast<TLexState>(line > 0 ? Send(SCI_GETLINESTATE, line - 1) : 0);
    std::vector<TLexToken> tokens;
    std::string styles;
    Send(SCI_STARTSTYLING, LineStart(line));
    for (const int last = LineOf(position); line <= last; ++line) {
        const std::string_view bytes = Bytes(LineStart(line), LineStart(line + 1));
        const int level = state.FoldLevel();
        state = LexLine(bytes, state, tokens);
        const std::size_t start = styles.size();
        // SCI_SETSTYLINGEX takes one style for each byte, line ends included. Bytes that no token
        // covers stay Default.
        styles.append(bytes.size(), char(TEditorColor::Default));
        for (const TLexToken& token : tokens)
            std::fill_n(styles.data() + start + token.Start, token.End - token.Start, char(token.Style));
        Send(SCI_SETLINESTATE, line, std::bit_cast<int>(state));
        // A line gets the level it starts with. One that leads from level 0 to 1 is stored as 0
        // with the header flag and the next as 1; the line that leads back to 0 is still stored as
        // 1 and so folds with the block.
        Send(SCI_SETFOLDLEVEL, line,
             (SC_FOLDLEVELBASE + level) | (state.FoldLevel() > level ? SC_FOLDLEVELHEADERFLAG : 0));
    }
    SendText(SCI_SETSTYLINGEX, long(styles.size()), styles.data());
}

TLexState TSQLUniMemo::StateBefore(int line) const
{
    if (line <= 0)
        return {};
    // The component answers this by raising SCN_STYLENEEDED, so StyleUpTo has stored the states by
    // the time it returns. That needs an analyser, which the callers check for.
    if (Send(SCI_GETENDSTYLED) < LineStart(line))
        Send(SCI_COLOURISE, Send(SCI_GETENDSTYLED), LineStart(line));
    return std::bit_cast<TLexState>(Send(SCI_GETLINESTATE, line - 1));
}

QList<TSyntToken> TSQLUniMemo::LineTokens(int line) const
{
    if (!m_analyzer || line < 0 || line >= LineCount())
        return {};
    // The state comes first: `Bytes` is valid until the next call of this class, and StateBefore
    // makes several.
    const TLexState state = StateBefore(line);
    const TDocPos start = LineStart(line);
    const std::string_view bytes = Bytes(start, LineEnd(line));
    std::vector<TLexToken> found;
    LexLine(bytes, state, found);
    QList<TSyntToken> tokens;
    for (const TLexToken& token : found) {
        tokens.append({QString::fromUtf8(bytes.data() + token.Start, token.End - token.Start), start + token.Start,
                       start + token.End, token.Type, token.Style});
    }
    return tokens;
}

TSyntToken TSQLUniMemo::TokenAt(TDocPos position) const
{
    for (const TSyntToken& token : LineTokens(LineOf(position))) {
        if (token.Start <= position && position < token.End)
            return token;
    }
    return {};
}

TSyntToken TSQLUniMemo::TokenBefore(TDocPos position) const
{
    const int last = LineOf(position);
    for (int line = last; line >= std::max(0, last - LinesOfLookBack); --line) {
        const QList<TSyntToken> tokens = LineTokens(line);
        for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
            // Only the start counts, so the token may reach past the place: with one from 10 to
            // 14, place 12 answers it, but place 10 the one before.
            if (token->Start < position && token->Type != SyntTokenType::Comment)
                return *token;
        }
    }
    return {};
}

QString TSQLUniMemo::GetTokenAt(int column, int line) const
{
    return TokenAt(column < 0 || line < 0 ? CaretPos() : PosOf(column, line)).Text;
}

bool TSQLUniMemo::IsInsideCommentOrString(TDocPos position) const
{
    if (!m_analyzer)
        return false;
    const int line = LineOf(position);
    const TLexState before = StateBefore(line);
    std::vector<TLexToken> tokens;
    // The x stands for the next character typed: after `'abc` it falls into the string, after
    // `'abc'` it is a token of its own. The space keeps it from joining a word before it, and the
    // x gives even an empty line a last token.
    LexLine(std::string(Bytes(LineStart(line), position)) + " x", before, tokens);
    return tokens.back().Type == SyntTokenType::Comment || tokens.back().Type == SyntTokenType::String;
}

QList<TSyntToken> TSQLUniMemo::StatementTokens(TDocPos position) const
{
    QList<TSyntToken> statement;
    const auto collect = [&](int step) {
        const int first = LineOf(position);
        for (int line = first; qAbs(line - first) <= LinesOfStatement && line >= 0 && line < LineCount();
             line += step) {
            QList<TSyntToken> tokens = LineTokens(line);
            if (step < 0)
                std::ranges::reverse(tokens);
            for (const TSyntToken& token : tokens) {
                // The start decides which pass takes a token, so one that the place cuts through
                // goes to the pass backwards. In `a;b`, place 1 gives `a`, as the pass forwards
                // meets the `;` at once, and place 2 gives `b`.
                if ((token.Start < position) != (step < 0) || token.Type == SyntTokenType::Comment)
                    continue;
                if (EndsStatement(tokens, token))
                    return;
                // The pass backwards meets c, b, a in that order; inserting each at 0 restores a,
                // b, c.
                statement.insert(step < 0 ? 0 : statement.size(), token);
            }
        }
    };
    collect(-1);
    collect(1);
    return statement;
}

bool TSQLUniMemo::IsCommandAvailable(EditorCommand command) const
{
    // Goes by the order of the enum: a command placed between these two counts as one of the
    // debugger's.
    const bool ofDebugger = IsBetween(command, EditorCommand::ToggleBreakpoint, EditorCommand::BreakpointProperties);
    return (!ofDebugger || m_debugMode) && TSyntaxMemo::IsCommandAvailable(command);
}

void TSQLUniMemo::ExecuteCommand(EditorCommand command, const QVariant& data)
{
    if (command == EditorCommand::Format)
        FormatSql();
    else if (command == EditorCommand::ToggleBreakpoint)
        ToggleBreakpoint(CaretY());
    else if (command == EditorCommand::BreakpointEnabled)
        ToggleBreakpointEnabled(CaretY());
    else
        TSyntaxMemo::ExecuteCommand(command, data);
}

void TSQLUniMemo::FormatSql()
{
    const std::unique_ptr<TSQLFormat> formatter = CreateSQLFormat(ServerType());
    if (!formatter)
        return;
    if (OnReadFormatterParams)
        OnReadFormatterParams(formatter->Options);
    // Set after the callback, so the text's own line end wins over what the callback filled in.
    formatter->Options.LineEnd = LineBreak();

    const bool selected = HaveSelection();
    const TDocPos start = selected ? SelStartPos() : 0;
    const TDocPos end = selected ? SelEndPos() : EndPos();
    const QString formatted = formatter->FormatFrom(ColumnOf(start), TextRange(start, end));
    // Places in the old range mean nothing in the new text, so bookmarks are kept as column and
    // line. They return to the same spot, not the same word, and PosOf holds them inside the text.
    QMap<int, QPoint> bookmarks;
    for (int number = 0; number < BookmarkCount; ++number) {
        if (const TDocPos place = BookmarkPos(number); place >= start && place <= end)
            bookmarks[number] = {ColumnOf(place), LineOf(place)};
    }
    const QPoint caret(CaretX(), CaretY());

    const TEdit edit(*this);
    const TDocPos newEnd = ReplaceRange(start, end, formatted);
    for (const auto& [number, place] : bookmarks.asKeyValueRange())
        SetBookmarkPos(number, PosOf(place.x(), place.y()));
    // The lines are shorter now: the view starts at the left again, and the caret then scrolls it as far as it needs.
    Send(SCI_SETXOFFSET, 0);
    selected ? SelectPos(start, newEnd) : SetCaret(caret.x(), caret.y());
}

} // namespace quillon
