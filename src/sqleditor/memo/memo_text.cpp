/*
 * Wraps the Scintilla editor so that text changes are gathered, recorded in the memo's own undo
 * history and reported once an edit is over. The notification before a change runs NoteChange and
 * RecordChange; FinishChange completes the change when the text has it, and Settle hands the batch
 * to ChangesDone, OnTextChanged and CaretMoved. While a TEdit lives, Settle only completes
 * changes, so nested edits are reported together at the end. Positions are UTF-8 bytes, whereas
 * offsets and columns count UTF-16 units.
 */
#include "sqleditor/memo/memo_text.h"

#include "foundation/messages.h"

#include <QAccessibleWidget>
#include <QInputMethodEvent>
#include <QTimer>

namespace quillon {
namespace {

/// The UTF-16 characters that a byte of UTF-8 begins.
int UnitsOf(char byte)
{
    // A continuation byte (10xxxxxx) begins none, a lead byte one, and from 0xF0 on two, as a
    // four-byte character becomes a surrogate pair.
    const auto value = static_cast<unsigned char>(byte);
    return int((value & 0xC0) != 0x80) + int(value >= 0xF0);
}

int CountUnits(std::string_view bytes)
{
    int count = 0;
    for (const char byte : bytes)
        count += UnitsOf(byte);
    return count;
}

// Ends on a character boundary, because the loop runs on over continuation bytes after the units
// are used up. For the bytes C3 A9 and one unit, C3 uses it up and A9 is still passed, giving 2;
// one unit into a four-byte character gives 4.
int BytesOfUnits(std::string_view bytes, qsizetype units)
{
    std::size_t at = 0;
    while (at < bytes.size() && (units > 0 || UnitsOf(bytes[at]) == 0))
        units -= UnitsOf(bytes[at++]);
    return int(at);
}

/// Offers the caret's line. The component's own interface counts all characters before the caret at every painting,
/// whether or not a screen reader listens.
class TAccessibleMemo : public QAccessibleWidget {
public:
    explicit TAccessibleMemo(TMemoText* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    static QAccessibleInterface* Create(const QString& /*className*/, QObject* object)
    {
        auto* memo = qobject_cast<TMemoText*>(object);
        return memo ? new TAccessibleMemo(memo) : nullptr;
    }

    QString text(QAccessible::Text which) const override
    {
        const auto* memo = qobject_cast<TMemoText*>(widget());
        return memo && which == QAccessible::Value ? memo->Line(memo->CaretY()) : QAccessibleWidget::text(which);
    }
};

} // namespace

int TTextChange::FollowLine(int line) const
{
    if (line < Line || (line == Line && !AtLineStart))
        return line;
    const bool deleted = line + LineDelta < Line;
    return deleted ? -1 : line + LineDelta;
}

// Groups the changes made during its life into one undo step. An insertion still pending from
// before is recorded first, so it stays outside the group.
TMemoText::TEdit::TEdit(TMemoText& memo) : m_memo(memo)
{
    ++m_memo.m_editDepth;
    m_memo.RecordInsertion();
    m_memo.m_history->BeginGroup({m_memo.Send(SCI_GETANCHOR), m_memo.CaretPos()});
}

// The last insertion has to be recorded before EndGroup to belong to the step, and the depth
// lowered before Settle, which would otherwise report nothing.
TMemoText::TEdit::~TEdit()
{
    m_memo.RecordInsertion();
    m_memo.m_history->EndGroup();
    --m_memo.m_editDepth;
    m_memo.Settle();
}

TMemoText::TMemoText(QWidget* parent) : QsciScintillaBase(parent)
{
    QAccessible::installFactory(TAccessibleMemo::Create);
    SetUpDocument();

    // For its notification after a change the component counts all characters before it, which takes 20 ms a key at
    // the end of a long script. So changes are noted before they happen, and reported when the edit is over.
    Send(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, [this](int position, int type, const char*, int length) {
        if (m_replacingAll)
            return;
        const bool inserting = (type & SC_MOD_BEFOREINSERT) != 0;
        if (!inserting)
            BeforeDeletion(position, position + length);
        NoteChange(position, inserting, length);
        RecordChange(position, inserting, length);
    });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &TMemoText::Settle, Qt::QueuedConnection);
}

QVariant TMemoText::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The component would hand over the paragraph, which may be the whole script.
    if (query == Qt::ImSurroundingText)
        return Line(CaretY());
    // The cursor position has to refer to the same line as the surrounding text, hence the column.
    return query == Qt::ImCursorPosition ? CaretX() : QsciScintillaBase::inputMethodQuery(query);
}

void TMemoText::SetUpDocument()
{
    Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    Send(SCI_SETEOLMODE, SC_EOL_LF);
    SendText(SCI_SETWORDCHARS, 0, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$#");
    Send(SCI_SETUNDOCOLLECTION, false);
}

void TMemoText::inputMethodEvent(QInputMethodEvent* event)
{
    // The component shows a composition as text and takes it back by its own undo, which collects meanwhile; the
    // history makes the composition and what it gives one step.
    RecordInsertion();
    // Only the first event of a composition opens the group; the event that leaves no preedit text
    // closes it.
    if (!m_composing) {
        m_composing = true;
        m_history->BeginGroup({Send(SCI_GETANCHOR), CaretPos()});
        Send(SCI_SETUNDOCOLLECTION, true);
    }
    QsciScintillaBase::inputMethodEvent(event);
    RecordInsertion();
    if (event->preeditString().isEmpty()) {
        Send(SCI_SETUNDOCOLLECTION, false);
        Send(SCI_EMPTYUNDOBUFFER);
        m_history->EndGroup();
        m_composing = false;
    }
}

void TMemoText::dropEvent(QDropEvent* event)
{
    // A moved text is removed and inserted: one step.
    const TEdit edit(*this);
    QsciScintillaBase::dropEvent(event);
}

void TMemoText::RecordChange(TDocPos position, bool inserting, int length)
{
    RecordInsertion();
    if (!m_recording)
        return;
    const TUndoHistory::TSelection selection{Send(SCI_GETANCHOR), CaretPos()};
    // The component tells the text of an insertion only after it, and at a high cost: it is read once it is there.
    if (inserting)
        m_insertion = {position, length, selection};
    else
        m_history->Record(position, Bytes(position, position + length), {}, selection);
    m_recorded = true;
}

// Inserted text can be read only once it is in place and only until the next change moves it, so
// this runs before the text, the undo groups or the history are touched again.
void TMemoText::RecordInsertion() const
{
    if (const std::optional<TInsertion> insertion = std::exchange(m_insertion, std::nullopt)) {
        m_history->Record(insertion->Position, {}, Bytes(insertion->Position, insertion->Position + insertion->Length),
                          insertion->Selection);
    }
}

void TMemoText::SetUndoLimit(int limit)
{
    m_undoLimit = std::max(limit, 0);
    m_history->SetLimit(m_undoLimit);
}

void TMemoText::Undo()
{
    TakeStep(true);
}

void TMemoText::Redo()
{
    TakeStep(false);
}

void TMemoText::TakeStep(bool back)
{
    // Typing that is still pending must be in the history to be the first thing undone.
    RecordInsertion();
    if (ReadOnly())
        return;
    if (const TUndoHistory::TStep* step = back ? m_history->Undo() : m_history->Redo())
        Apply(*step, back);
}

void TMemoText::Apply(const TUndoHistory::TStep& step, bool back)
{
    const TEdit edit(*this);
    // A replayed step must not enter the history as a new change.
    m_recording = false;
    const auto replace = [this](const TUndoHistory::TChange& change, const std::string& was, const std::string& is) {
        Send(SCI_SETTARGETRANGE, change.Position, change.Position + TDocPos(was.size()));
        SendText(SCI_REPLACETARGET, long(is.size()), is.data());
    };
    // A position holds for the text at the time of its change, so the way back runs from last to
    // first. After two bytes inserted at 0 and one at 5, the one at 5 must go first; with the two
    // gone it would stand at 3.
    if (back) {
        for (auto change = step.Changes.rbegin(); change != step.Changes.rend(); ++change)
            replace(*change, change->Inserted, change->Removed);
    } else {
        for (const TUndoHistory::TChange& change : step.Changes)
            replace(change, change.Removed, change.Inserted);
    }
    m_recording = true;
    const auto [anchor, caret] = back ? step.Before : step.After;
    SelectPos(std::min(anchor, EndPos()), std::min(caret, EndPos()));
}

void TMemoText::SendText(unsigned message, long first, const char* text) const
{
    SendScintilla(message, static_cast<uintptr_t>(first), text);
}

// Runs before the text changes. Deleted text is counted now, while it is still there, and the line
// count is stored negative, so that adding the later count in FinishChange gives the difference:
// -100 + 103 = 3.
void TMemoText::NoteChange(TDocPos position, bool inserting, int length)
{
    FinishChange();
    if (m_changes.empty()) {
        RunReportingErrors([this] { OnChanging(); });
        QTimer::singleShot(0, this, &TMemoText::Settle);
    }
    const int line = LineOf(position);
    ++m_revision;
    m_runningChange = {.Position = position,
                       .Count = inserting ? 0 : -CountUnits(Bytes(position, position + length)),
                       .Bytes = inserting ? length : -length,
                       .Line = line,
                       .LineDelta = -LineCount(),
                       .AtLineStart = position == LineStart(line)};
}

void TMemoText::FinishChange()
{
    RecordInsertion();
    if (!m_runningChange)
        return;
    TTextChange change = *std::exchange(m_runningChange, std::nullopt);
    change.LineDelta += LineCount();
    if (change.Bytes > 0)
        change.Count = CountUnits(Bytes(change.Position, change.Position + change.Bytes));
    m_changes.push_back(change);
    FollowChange(change);
}

// Reports the gathered changes unless an edit is still open. A repeated call finds no changes and
// the same selection, and so reports nothing.
void TMemoText::Settle()
{
    FinishChange();
    if (m_editDepth > 0)
        return;
    // The batch is taken out before reporting, so a handler that edits the text starts a new one
    // and no change is reported twice.
    const std::vector<TTextChange> changes = std::exchange(m_changes, {});
    const std::pair<TDocPos, TDocPos> selection{Send(SCI_GETANCHOR), CaretPos()};
    if (std::exchange(m_recorded, false))
        m_history->NoteSelectionAfter(selection);
    const bool moved = std::exchange(m_reportedSelection, selection) != selection;
    RunReportingErrors([&] {
        if (!changes.empty()) {
            ChangesDone(changes);
            for (const TTextChange& change : changes)
                OnTextChanged(change);
            emit Changed();
        }
        if (moved || !changes.empty()) {
            CaretMoved();
            OnCaretMoved();
        }
    });
}

void TMemoText::SetUtf8(const QByteArray& text)
{
    FinishChange();
    OnChanging();
    const bool readOnly = ReadOnly();
    // While this is set, the handler of SCN_MODIFIED skips its work; OnChanging above and
    // WholeTextChanged below announce the change instead.
    m_replacingAll = true;
    SetReadOnly(false);
    Send(SCI_CLEARALL);
    SendText(SCI_APPENDTEXT, text.size(), text.constData());
    m_history->Clear();
    SetReadOnly(readOnly);
    m_replacingAll = false;

    const qsizetype feed = text.indexOf('\n');
    // The first line feed decides for the whole text: a carriage return right before it gives
    // CRLF, and a text without line feeds gets LF.
    Send(SCI_SETEOLMODE, feed > 0 && text[feed - 1] == '\r' ? SC_EOL_CRLF : SC_EOL_LF);
    WholeTextChanged();
}

/// The component's text with the history of its changes.
struct TMemoText::TDocumentState {
    Q_DISABLE_COPY_MOVE(TDocumentState)
    TDocumentState(void* text, std::shared_ptr<TUndoHistory> history) : Text(text), History(std::move(history)) {}
    ~TDocumentState()
    {
        // It takes an editor, any editor, to release a document.
        if (const QsciScintillaBase* editor = pool())
            editor->SendScintilla(SCI_RELEASEDOCUMENT, 0UL, Text);
    }

    void* Text;
    std::shared_ptr<TUndoHistory> History;
};

TMemoText::TDocument TMemoText::Document() const
{
    void* document = SendScintillaPtrResult(SCI_GETDOCPOINTER);
    // This reference keeps the text alive when the editor turns to another document; the state
    // gives it back in its destructor.
    SendScintilla(SCI_ADDREFDOCUMENT, 0UL, document);
    return std::make_shared<TDocumentState>(document, m_history);
}

void TMemoText::SetDocument(const TDocument& document)
{
    FinishChange();
    OnChanging();
    // The component keeps these with the text, but to the user they are the editor's.
    const bool readOnly = ReadOnly();
    const int tabWidth = Send(SCI_GETTABWIDTH), useTabs = Send(SCI_GETUSETABS);
    const auto* state = static_cast<const TDocumentState*>(document.get());
    SendScintilla(SCI_SETDOCPOINTER, 0UL, state ? state->Text : nullptr);
    m_history = state ? state->History : std::make_shared<TUndoHistory>();
    m_history->SetLimit(m_undoLimit);
    // A null document makes the component start an empty one, which needs its code page and undo
    // setting again.
    if (!document)
        SetUpDocument();
    SetReadOnly(readOnly);
    Send(SCI_SETTABWIDTH, tabWidth);
    Send(SCI_SETUSETABS, useTabs);
    Send(SCI_STARTSTYLING, 0);
    WholeTextChanged();
}

void TMemoText::WholeTextChanged()
{
    Send(SCI_SETSCROLLWIDTH, 1);
    Send(SCI_SETXOFFSET, 0);
    ++m_revision;
    // One blank change stands for the new text and replaces pending changes, whose positions refer
    // to the old.
    m_changes = {TTextChange{}};
    FollowChange(m_changes.front());
    Settle();
}

// Works on a read-only memo too, and keeps the text out of the undo history, though it is reported
// as a change.
void TMemoText::AppendText(const QString& text)
{
    const bool readOnly = ReadOnly();
    const QByteArray bytes = text.toUtf8();
    SetReadOnly(false);
    m_recording = false;
    SendText(SCI_APPENDTEXT, bytes.size(), bytes.constData());
    m_recording = true;
    SetReadOnly(readOnly);
    Settle();
}

bool TMemoText::IsBlank() const
{
    for (TDocPos position = 0, end = EndPos(); position < end; ++position) {
        // The cast keeps bytes from 0x80 on, which belong to non-ASCII characters, from counting
        // as negative and so as blank.
        if (static_cast<unsigned char>(Send(SCI_GETCHARAT, position)) > ' ')
            return false;
    }
    return true;
}

QString TMemoText::LineBreak() const
{
    return Send(SCI_GETEOLMODE) == SC_EOL_CRLF ? "\r\n" : "\n";
}

// The view points into the component's own buffer, so it holds only until the text changes. Limits
// outside the text are drawn in, and an empty or reversed range gives an empty view.
std::string_view TMemoText::Bytes(TDocPos start, TDocPos end) const
{
    start = std::max(start, 0);
    end = std::min(end, EndPos());
    if (start >= end)
        return {};
    const long address = SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), long{end - start});
    return {reinterpret_cast<const char*>(address), std::size_t(end - start)};
}

QString TMemoText::TextRange(TDocPos start, TDocPos end) const
{
    // The decoder would drop a byte-order mark at the start, and with it a character that the offsets count.
    const std::string_view bytes = Bytes(start, end);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return bytes.starts_with("\xEF\xBB\xBF") ? QChar(QChar::ByteOrderMark) + text : text;
}

TDocPos TMemoText::LineStart(int line) const
{
    return line >= LineCount() ? EndPos() : Send(SCI_POSITIONFROMLINE, std::max(line, 0));
}

int TMemoText::OffsetOf(TDocPos position) const
{
    return CountUnits(Bytes(0, position));
}

// A UTF-16 unit takes fewer than four bytes, so a window of (offset + 1) * 4 suffices: offset 10
// reads at most 44 bytes, not the whole rest. An offset past the end gives the end.
TDocPos TMemoText::PosOfOffset(qsizetype offset, TDocPos from) const
{
    constexpr qsizetype LongestCharacter = 4;
    const auto end = TDocPos(std::min<qsizetype>(from + (offset + 1) * LongestCharacter, EndPos()));
    return from + BytesOfUnits(Bytes(from, end), offset);
}

int TMemoText::ColumnOf(TDocPos position) const
{
    return CountUnits(Bytes(LineStart(LineOf(position)), position));
}

// A column past the end of a short line would count on into the next one, so the result is held at
// the line's end.
TDocPos TMemoText::PosOf(int column, int line) const
{
    line = std::clamp(line, 0, LineCount() - 1);
    return std::min(PosOfOffset(column, LineStart(line)), LineEnd(line));
}

QPoint TMemoText::PointOf(TDocPos position) const
{
    return {Send(SCI_POINTXFROMPOSITION, 0, position), Send(SCI_POINTYFROMPOSITION, 0, position)};
}

QPoint TMemoText::PointToCaret(QPoint point) const
{
    const TDocPos position = PosAtPoint(point);
    return {ColumnOf(position), LineOf(position)};
}

QChar TMemoText::CharBefore(TDocPos position) const
{
    const QString text = TextRange(Send(SCI_POSITIONBEFORE, position), position);
    return text.isEmpty() ? QChar() : text.back();
}

QChar TMemoText::CharAt(TDocPos position) const
{
    const QString text = TextRange(position, Send(SCI_POSITIONAFTER, position));
    return text.isEmpty() ? QChar() : text.front();
}

std::pair<TDocPos, TDocPos> TMemoText::WordRangeAt(TDocPos position) const
{
    return {Send(SCI_WORDSTARTPOSITION, position, true), Send(SCI_WORDENDPOSITION, position, true)};
}

QString TMemoText::WordAtCaret() const
{
    const auto [start, end] = WordRangeAt(CaretPos());
    return TextRange(start, end);
}

// Unfolds the caret's line first. SCI_CHOOSECARETX then makes the new column the one that moves up
// and down keep to.
void TMemoText::SelectPos(TDocPos anchor, TDocPos caret)
{
    Send(SCI_ENSUREVISIBLEENFORCEPOLICY, LineOf(caret));
    Send(SCI_SETSEL, anchor, caret);
    Send(SCI_CHOOSECARETX);
    Settle();
}

void TMemoText::Select(int start, int length)
{
    const TDocPos first = PosOfOffset(start);
    SelectPos(first, PosOfOffset(length, first));
}

QString TMemoText::SelText() const
{
    if (!Send(SCI_SELECTIONISRECTANGLE))
        return TextRange(SelStartPos(), SelEndPos());
    QStringList parts;
    // A rectangular selection has its own range on each line, so the pieces are read line by line.
    for (int line = LineOf(SelStartPos()); line <= LineOf(SelEndPos()); ++line)
        parts << TextRange(Send(SCI_GETLINESELSTARTPOSITION, line), Send(SCI_GETLINESELENDPOSITION, line));
    return parts.join(LineBreak());
}

// Returns the byte position after the new text, from which a caller gets the shift of what
// follows; a read-only memo gives back the old end.
TDocPos TMemoText::ReplaceRange(TDocPos start, TDocPos end, const QString& text)
{
    if (ReadOnly())
        return end;
    const TEdit edit(*this);
    const QByteArray bytes = text.toUtf8();
    Send(SCI_SETTARGETRANGE, start, end);
    SendText(SCI_REPLACETARGET, bytes.size(), bytes.constData());
    return start + TDocPos(bytes.size());
}

void TMemoText::InsertText(const QString& text)
{
    if (ReadOnly())
        return;
    const TEdit edit(*this);
    if (HaveSelection())
        Send(SCI_CLEAR);
    SetCaretPos(ReplaceRange(CaretPos(), CaretPos(), text));
}

} // namespace quillon
