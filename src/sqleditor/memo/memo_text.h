#pragma once

#include "foundation/event.h"
#include "foundation/searching_engine.h"
#include "sqleditor/memo/undo_history.h"

#include <Qsci/qsciscintillabase.h>
#include <memory>
#include <optional>
#include <string_view>

namespace quillon {

/// A place in an editor's text, in bytes of UTF-8. It costs nothing to find, unlike an offset in characters.
using TDocPos = int;

struct TTextChange {
    /// -1 when the whole text was replaced by `SetText`.
    TDocPos Position = -1;
    /// The characters inserted or, when negative, deleted.
    int Count = 0;
    int Bytes = 0;
    int Line = 0;
    int LineDelta = 0;
    bool AtLineStart = false;

    bool IsWholeText() const { return Position < 0; }
    /// Where a place is afterwards.
    TDocPos Follow(TDocPos place) const { return place <= Position ? place : std::max(Position, place + Bytes); }
    /// Where a line is afterwards; -1 when it is gone.
    int FollowLine(int line) const;
};

/// The lowest layer of the editor: its text, caret and selection. Lines and columns count from 0; columns and offsets
/// count UTF-16 characters, and this class alone converts them from and to bytes. GUI thread only.
class TMemoText : public QsciScintillaBase {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY Changed USER true)

public:
    /// Makes the edits of a scope one step of undo, and reports them at its end.
    class TEdit {
    public:
        explicit TEdit(TMemoText& memo);
        ~TEdit();
        Q_DISABLE_COPY_MOVE(TEdit)

    private:
        TMemoText& m_memo;
    };

    explicit TMemoText(QWidget* parent = nullptr);

    /// Its handlers must not edit.
    Event<> OnChanging;
    Event<const TTextChange&> OnTextChanged;
    Event<> OnCaretMoved;

    QString Text() const { return TextRange(0, EndPos()); }
    /// Also works in a read-only editor; forgets the undo history and the modified state. Line ends stay as they are.
    void SetText(const QString& text) { SetUtf8(text.toUtf8()); }
    void SetUtf8(const QByteArray& text);
    /// The text with its undo history, which lives on while the editor shows another one.
    using TDocument = std::shared_ptr<void>;
    TDocument Document() const;
    /// Null makes an empty one. It counts as a change of the whole text.
    void SetDocument(const TDocument& document);
    void Clear() { SetUtf8({}); }
    /// For logs: also works in a read-only editor, and is not undone.
    void AppendText(const QString& text);
    bool IsEmpty() const { return EndPos() == 0; }
    bool IsBlank() const;
    int LineCount() const { return Send(SCI_GETLINECOUNT); }
    QString Line(int line) const { return TextRange(LineStart(line), LineEnd(line)); }
    /// What Enter inserts: the line end that the text came with.
    QString LineBreak() const;
    /// Counts the changes.
    quint64 Revision() const { return m_revision; }

    bool ReadOnly() const { return Send(SCI_GETREADONLY) != 0; }
    void SetReadOnly(bool value) { Send(SCI_SETREADONLY, value); }
    /// Whether the text differs from the one at the last save point: an undo back to that clears it.
    bool Modified() const { return !History().AtSavePoint(); }
    void SetSavePoint() { RecordInsertion(), m_history->SetSavePoint(); }
    bool CanUndo() const { return History().CanUndo(); }
    bool CanRedo() const { return History().CanRedo(); }
    /// Each brings back the text and the selection of before or after one step. Nothing in a read-only editor.
    void Undo();
    void Redo();
    /// Forgets the steps; the text as it is counts as saved.
    void ClearUndo() { RecordInsertion(), m_history->Clear(); }
    /// The most steps kept, the oldest dropped first; 0 keeps all of them.
    int UndoLimit() const { return m_undoLimit; }
    void SetUndoLimit(int limit);
    const TUndoHistory& History() const { return RecordInsertion(), *m_history; }

    int CaretX() const { return ColumnOf(CaretPos()); }
    int CaretY() const { return LineOf(CaretPos()); }
    /// These unfold and scroll to the place.
    void SetCaret(int column, int line) { SetCaretPos(PosOf(column, line)); }
    void GotoLine(int line) { SetCaret(CaretX(), line); }
    void GotoColumn(int column) { SetCaret(column, CaretY()); }
    /// Takes a point of the viewport.
    void MoveCaretToPoint(QPoint point) { SetCaretPos(PosAtPoint(point)); }
    /// The column and the line.
    QPoint PointToCaret(QPoint point) const;

    bool HaveSelection() const { return Send(SCI_GETSELECTIONEMPTY) == 0; }
    QString SelText() const;
    /// Replaces the selection, or inserts at the caret.
    void InsertText(const QString& text);
    QString WordAtCaret() const;

    // By offsets, each of which costs a pass over the text before it.
    int CaretOffset() const { return OffsetOf(CaretPos()); }
    int SelStart() const { return OffsetOf(SelStartPos()); }
    int GetSelEnd() const { return OffsetOf(SelEndPos()); }
    void SetSelEnd(int offset) { SelectPos(SelStartPos(), PosOfOffset(offset)); }
    void Select(int start, int length = 0);
    int OffsetOf(TDocPos position) const;
    /// The place that many characters after another.
    TDocPos PosOfOffset(qsizetype offset, TDocPos from = 0) const;

    // By places.
    TDocPos EndPos() const { return Send(SCI_GETLENGTH); }
    TDocPos CaretPos() const { return Send(SCI_GETCURRENTPOS); }
    TDocPos SelStartPos() const { return Send(SCI_GETSELECTIONSTART); }
    TDocPos SelEndPos() const { return Send(SCI_GETSELECTIONEND); }
    TDocPos LineStart(int line) const;
    TDocPos LineEnd(int line) const { return Send(SCI_GETLINEENDPOSITION, std::max(line, 0)); }
    int LineOf(TDocPos position) const { return Send(SCI_LINEFROMPOSITION, position); }
    int ColumnOf(TDocPos position) const;
    /// Stays inside the text and the line.
    TDocPos PosOf(int column, int line) const;
    TDocPos PosAtPoint(QPoint point) const { return Send(SCI_POSITIONFROMPOINT, point.x(), point.y()); }
    /// The top left corner of the character, in the viewport.
    QPoint PointOf(TDocPos position) const;
    int LineHeight() const { return Send(SCI_TEXTHEIGHT); }
    /// Null at the start, or at the end, of the text.
    QChar CharBefore(TDocPos position) const;
    QChar CharAt(TDocPos position) const;
    std::pair<TDocPos, TDocPos> WordRangeAt(TDocPos position) const;
    QString TextRange(TDocPos start, TDocPos end) const;
    /// Valid until the next call of this class.
    std::string_view Bytes(TDocPos start, TDocPos end) const;
    void SetCaretPos(TDocPos position) { SelectPos(position, position); }
    void SelectPos(TDocPos anchor, TDocPos caret);
    /// Answers the end of the new text. Does nothing in a read-only editor.
    TDocPos ReplaceRange(TDocPos start, TDocPos end, const QString& text);

    /// A message of the editing component.
    int Send(unsigned message, long first = 0, long second = 0) const
    {
        return int(SendScintilla(message, static_cast<unsigned long>(first), second));
    }

signals:
    void Changed();

protected:
    /// Reports the changes and the move of the caret that have not been reported.
    void Settle();
    /// Runs before text is deleted; it must not edit.
    virtual void BeforeDeletion(TDocPos /*start*/, TDocPos /*end*/) {}
    /// Runs for each change before the next, to move what sticks to the text.
    virtual void FollowChange(const TTextChange& /*change*/) {}
    /// Runs before the handlers hear of changes.
    virtual void ChangesDone(const std::vector<TTextChange>& /*changes*/) {}
    virtual void CaretMoved() {}
    void SendText(unsigned message, long first, const char* text) const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct TDocumentState;

    void SetUpDocument();
    void WholeTextChanged();
    void NoteChange(TDocPos position, bool inserting, int length);
    void RecordChange(TDocPos position, bool inserting, int length);
    void RecordInsertion() const;
    /// Makes the changes of a step again, or takes them back.
    /// Undoes (`back`) or redoes the next step of the history.
    void TakeStep(bool back);
    void Apply(const TUndoHistory::TStep& step, bool back);
    /// Completes the noted change from the text, which is as that change has left it.
    void FinishChange();

    std::optional<TTextChange> m_runningChange;
    std::vector<TTextChange> m_changes;
    std::pair<TDocPos, TDocPos> m_reportedSelection;
    quint64 m_revision = 0;
    int m_editDepth = 0;
    bool m_replacingAll = false;
    /// The component keeps no undo: it could not drop the oldest steps alone.
    std::shared_ptr<TUndoHistory> m_history = std::make_shared<TUndoHistory>();
    int m_undoLimit = 0;
    bool m_recording = true;
    struct TInsertion {
        TDocPos Position;
        int Length;
        TUndoHistory::TSelection Selection;
    };
    /// An insertion that is recorded once the component has made it.
    mutable std::optional<TInsertion> m_insertion;
    /// Whether a step has grown since the changes were last reported.
    bool m_recorded = false;
    /// Whether an input method is composing a text, which the component shows in place and takes back by its own undo.
    bool m_composing = false;
};

} // namespace quillon
