#pragma once

#include "datagrid/grid/lines.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>

#include <limits>

namespace quillon {

class TCellEditor;
class TTextWidths;

/// The colour of an option, unless it is the default, which was chosen for another desktop's palette.
QColor ColorOf(const Option<TColor>& option, const QColor& usual);

/// What tables and cards have in common: the focus, which is the data set's current record, the selection, the keyboard
/// and editing in place. A subclass places and paints the cells. Only what is visible is ever read.
class TGridView : public QAbstractScrollArea {
    Q_OBJECT

public:
    ~TGridView() override;

    TGridLevel& Level() const { return m_level; }
    TGridLines& Lines() { return m_lines; }

    /// -1 when the current record is not in this view.
    int FocusedLine() const;
    /// Posts the editor, and the record when it is another. With `extend`, selects the rows up to there.
    void FocusCell(int line, int column, bool extend = false);
    /// The selected rows of the data set from top to bottom; without a selection, the current one.
    QList<int> SelectedRows() const;
    void SelectAll();
    void Select(const QList<TBookmark>& records);

    /// `typed` replaces the text. Does nothing where the cell cannot be changed.
    void ShowEditor(const QString& typed = {});
    /// Puts the editor's text into the record and closes it. When that fails, it throws and stays open.
    void PostEditor();
    void CancelEditor();
    bool IsEditing() const { return m_editor != nullptr; }

    /// In the viewport; empty for a cell that is not shown.
    virtual QRect CellRect(int line, int column) const = 0;
    /// Groups, and the details of all records.
    virtual void SetAllExpanded(bool) {}
    virtual void ApplyBestFit() {}
    /// A view whose rows show for the first time may paint them in two turns of the event loop, so that neither holds
    /// it up for long: until ShowLowerLines(), the lines that begin below its middle are left empty, in a view that
    /// PaintsInTwoTurns().
    void HoldLowerLines();
    void ShowLowerLines();

signals:
    /// This view has got the focus, or another of its cells has.
    void FocusMoved();

protected:
    struct TCell {
        int Line = -1;
        int Column = -1;
    };

    TGridView(TGridLevel& level, std::optional<TRow> masterKey, QWidget* parent);

    virtual TCell CellAt(QPoint point) const = 0;
    virtual void EnsureVisible(int line, int column) = 0;
    /// Brings scroll bars and child widgets up to date.
    virtual void UpdateGeometry() = 0;
    /// By how many lines and columns an arrow key moves.
    virtual TCell ArrowStep(int key) const = 0;
    /// Opens or closes what belongs to a line; nothing for the opposite of what it is. False where there is nothing.
    virtual bool Expand(int /*line*/, std::optional<bool> /*expanded*/) { return false; }
    virtual void FollowData(DataChange change);

    int LineHeight() const;
    int TextMargin() const;
    /// Whether HoldLowerLines() has its effect: such a view paints no line that begins at HeldTop() or below, which is
    /// beyond the viewport while none are held.
    virtual bool PaintsInTwoTurns() const { return false; }
    int HeldTop() const { return m_heldTop; }
    void PaintCell(QPainter& painter, const QRect& rect, int line, int column, bool lineSelected);
    bool IsSelected(int line) const;
    void Relayout();
    /// Fetches more rows once the end of those that are there comes into sight.
    void FetchWhenNeeded(int lastVisibleLine);

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    TGridLevel& m_level;
    TGridLines m_lines;

private:
    bool HandleKey(const QKeyEvent& key);
    bool HandleMove(const QKeyEvent& key);
    void MoveColumn(int distance, bool wrap);
    void MoveLine(int line, bool extend);
    void Press(const QMouseEvent& event);
    void Search(const QString& typed);
    bool CanEditCell() const;
    void SelectRange(int fromLine, int toLine);
    TBookmark BookmarkOfLine(int line) const;
    QRect EditButtonRect(int line, int column) const;
    /// On one line, cut short with an ellipsis where it does not fit.
    QString ShortenedText(const QString& text, const QRect& room);

    std::optional<TRow> m_masterKey;
    /// The focus is on a group's line rather than on the record.
    int m_groupLine = -1;
    int m_anchorLine = 0;
    QSet<TBookmark> m_selection;
    std::unique_ptr<TCellEditor> m_editor;
    QString m_searchText;
    QElapsedTimer m_sinceSearch;
    bool m_fetchQueued = false;
    /// The texts of cells that have been painted, to know which need to be cut short.
    std::unique_ptr<TTextWidths> m_cellWidths;
    int m_heldTop = std::numeric_limits<int>::max();
};

} // namespace quillon
