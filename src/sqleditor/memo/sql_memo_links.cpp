/*
 * Finds the words of a SQL text that can be followed as links, marks them on the lines in view,
 * and follows one on Ctrl+Enter or a Ctrl+click. LinkNameOf does the naming for painting,
 * hovering, keys and clicks alike, and an empty name means that there is no link. Painting runs
 * apart from input: events only start the mark timer, and UpdateMarks wipes the old marks and goes
 * through the visible lines again. The link under the mouse has a mark of its own, kept by
 * SetHotLink. Drops that a handler wants are taken here, the others go to the base class.
 */
#include "foundation/messages.h"
#include "sqleditor/memo/sql_memo.h"

#include <QKeyEvent>

namespace quillon {
namespace {

/// Of a longer line, which is data rather than code, no words are marked.
constexpr int LongestMarkedLine = 20000;

bool IsLinkKey(const QKeyEvent& event)
{
    // Enter on the number pad carries KeypadModifier, so that is masked out first. Shift or Alt
    // besides Ctrl makes it another key.
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
           && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

QString TSQLUniMemo::LinkNameOf(const QList<TSyntToken>& tokens, qsizetype index) const
{
    const TSyntToken& token = tokens[index];
    if (token.Type != SyntTokenType::Identifier)
        return {};
    QString name = NormalizeName(token.Text);
    // Only one qualifier is taken: on the last word of a.b.c the name is made of b and c. On a
    // word before the period it is that word with what stands before it.
    if (index >= 2 && tokens[index - 1].Text == u'.')
        name = NormalizeName(tokens[index - 2].Text) + u'.' + name;
    const TServerType server = ServerType();
    const bool ignoresCase =
        server == TServerType::sqlMSSQL_CI || server == TServerType::sqlMySQL || server == TServerType::sqlMySQL5;
    // The handler is asked last, only about names that the analyzer knows, and can still refuse
    // the link.
    return m_analyzer->IsLinkName(name, !ignoresCase) && (!OnBeforeLink || OnBeforeLink(token)) ? name : QString();
}

QString TSQLUniMemo::LinkAt(TDocPos position) const
{
    const QList<TSyntToken> tokens = LineTokens(LineOf(position));
    for (qsizetype index = 0; index < tokens.size(); ++index) {
        // The end is exclusive: a token from 4 to 9 holds position 8, while 9 belongs to what
        // follows.
        if (tokens[index].Start <= position && position < tokens[index].End)
            return LinkNameOf(tokens, index);
    }
    return {};
}

TSQLUniMemo::TMarkedView TSQLUniMemo::CurrentView() const
{
    const int top = Send(SCI_GETFIRSTVISIBLELINE);
    // Scintilla counts the top line in display lines, which folding and wrapping shift against
    // document lines, so both ends are converted. A screen taller than the text would reach beyond
    // it, hence the limit to the last line.
    const int last = Send(SCI_DOCLINEFROMVISIBLE, top + Send(SCI_LINESONSCREEN));
    return {Revision(), Send(SCI_DOCLINEFROMVISIBLE, top), std::min(last, LineCount() - 1)};
}

void TSQLUniMemo::InvalidateMarks()
{
    // Starting a running timer begins its wait anew, so a burst of events leads to one repaint.
    m_markTimer.start();
}

void TSQLUniMemo::UpdateMarks()
{
    m_markTimer.stop();
    m_markedView = CurrentView();
    // The whole text is cleared, not just the view, as an earlier pass may have marked lines that
    // have since scrolled away. HotLinkMark is left to SetHotLink.
    for (const memo::Mark mark : {memo::LinkMark, memo::AliasMark, memo::VariableMark, memo::MisprintMark})
        PaintMark(mark, 0, EndPos(), false);
    if (!m_analyzer)
        return;
    OnAnalysis();
    const auto [revision, first, last] = m_markedView;
    for (int line = first; line <= last;) {
        MarkLine(line);
        // The next one that is not folded away.
        line = std::max(line + 1, Send(SCI_DOCLINEFROMVISIBLE, Send(SCI_VISIBLEFROMDOCLINE, line) + 1));
    }
    MarkMatchingBracket();
}

void TSQLUniMemo::MarkLine(int line)
{
    if (LineEnd(line) - LineStart(line) > LongestMarkedLine)
        return;
    const QList<TSyntToken> tokens = LineTokens(line);
    for (qsizetype index = 0; index < tokens.size(); ++index) {
        const TSyntToken& token = tokens[index];
        if (token.Type != SyntTokenType::Identifier)
            continue;
        // A word gets one mark at most: OnCheckWord is asked only about words that were not
        // painted as links, keywords among them.
        if (token.Style != TEditorColor::Keyword && !LinkNameOf(tokens, index).isEmpty())
            PaintMark(memo::LinkMark, token.Start, token.End);
        else if (const auto mark = OnCheckWord ? OnCheckWord(token) : std::nullopt)
            PaintMark(*mark, token.Start, token.End);
    }
}

void TSQLUniMemo::CaretMoved()
{
    TSyntaxMemo::CaretMoved();
    if (m_analyzer)
        InvalidateMarks();
}

void TSQLUniMemo::SetHotLink(TDocPos position)
{
    const TSyntToken link = position >= 0 && !LinkAt(position).isEmpty() ? TokenAt(position) : TSyntToken{};
    // Comparing the start is enough to tell that the mouse is still within the same word, which
    // saves a repaint on each move.
    if (link.Start == m_hotLink.Start)
        return;
    m_hotLink = link;
    PaintMark(memo::HotLinkMark, 0, EndPos(), false);
    if (link)
        PaintMark(memo::HotLinkMark, link.Start, link.End);
    viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

TDocPos TSQLUniMemo::CharPosAtPoint(QPoint point) const
{
    // Gives -1 where no character is close, so the blank space after a line does not count as its
    // last word.
    return Send(SCI_CHARPOSITIONFROMPOINTCLOSE, point.x(), point.y());
}

TDocPos TSQLUniMemo::LinkPosAtCaret() const
{
    return LinkAt(CaretPos()).isEmpty() ? -1 : CaretPos();
}

bool TSQLUniMemo::ClaimsKey(const QKeyEvent& event) const
{
    return (IsLinkKey(event) && LinkPosAtCaret() >= 0) || TSyntaxMemo::ClaimsKey(event);
}

bool TSQLUniMemo::HandleKey(QKeyEvent& event)
{
    if (!IsLinkKey(event) || LinkPosAtCaret() < 0)
        return TSyntaxMemo::HandleKey(event);
    OnLink(LinkAt(CaretPos()), CaretPos());
    return true;
}

void TSQLUniMemo::mousePressEvent(QMouseEvent* event)
{
    // The modifiers must be Ctrl alone. Such a click stays here even when it hits no link.
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::ControlModifier)
        return TSyntaxMemo::mousePressEvent(event);
    RunReportingErrors([&] {
        const TDocPos position = CharPosAtPoint(event->pos());
        if (const QString name = position < 0 ? QString() : LinkAt(position); !name.isEmpty()) {
            // Cleared before the handler runs: if that moves the focus elsewhere, the release of
            // Ctrl no longer arrives here to do it.
            SetHotLink(-1);
            OnLink(name, position);
        }
    });
}

void TSQLUniMemo::mouseMoveEvent(QMouseEvent* event)
{
    // With a button held the mouse is dragging, so no link lights up and the base class gets the
    // move.
    const bool pointing = event->modifiers() == Qt::ControlModifier && event->buttons() == Qt::NoButton;
    RunReportingErrors([&] { SetHotLink(pointing ? CharPosAtPoint(event->pos()) : -1); });
    if (!m_hotLink)
        TSyntaxMemo::mouseMoveEvent(event);
}

void TSQLUniMemo::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        SetHotLink(-1);
    TSyntaxMemo::keyReleaseEvent(event);
}

void TSQLUniMemo::focusInEvent(QFocusEvent* event)
{
    // Names may have been loaded, or another database chosen, in the meantime.
    InvalidateMarks();
    TSyntaxMemo::focusInEvent(event);
}

bool TSQLUniMemo::WantsDrop(const QDropEvent& event) const
{
    bool wanted = false;
    if (!ReadOnly() && OnDragOver)
        RunReportingErrors([&] { wanted = OnDragOver(event); });
    return wanted;
}

void TSQLUniMemo::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TSQLUniMemo::dragMoveEvent(QDragMoveEvent* event)
{
    if (!WantsDrop(*event))
        return TSyntaxMemo::dragMoveEvent(event);
    // Forcing a copy keeps a source that offers a move from removing what was dragged.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TSQLUniMemo::dropEvent(QDropEvent* event)
{
    if (WantsDrop(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // The caret goes to the drop point first, so that the handler can insert there.
        MoveCaretToPoint(event->position().toPoint());
        RunReportingErrors([&] { OnDragDrop(*event); });
    } else {
        TSyntaxMemo::dropEvent(event);
        setFocus();
        Settle();
    }
}

} // namespace quillon
