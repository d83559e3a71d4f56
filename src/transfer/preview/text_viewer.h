#pragma once

#include "foundation/event.h"
#include "importlib/import_text.h"
#include "transfer/preview/scroll_style.h"

#include <QAbstractScrollArea>

#include <optional>
#include <set>

namespace quillon {

/// Shows the first lines of a text file between two rulers. A double click adds or removes a separator, which lies
/// before its column (from 0); separators can be dragged, and a click between two selects that field.
class TFennick3TXTViewer : public QAbstractScrollArea {
public:
    struct TField {
        int Start = -1;
        int Length = -1;

        bool operator==(const TField&) const = default;
    };

    explicit TFennick3TXTViewer(QWidget* parent = nullptr);

    /// ctWinDefined takes the one that the file is found to be in.
    TQICharsetType CodePage = ctWinDefined;
    /// 0 or less loads all.
    int MaxLines = 100;

    Event<> OnSelectionChanged;
    Event<int> OnArrowDeleted;
    /// The old and the new column.
    Event<int, int> OnArrowMoved;
    Event<int> OnArrowsMerged;

    void LoadFromFile(const QString& fileName);
    const QStringList& Lines() const { return m_lines; }
    int MaxLineLength() const { return m_maxLineLength; }
    /// Of the letter "A" in the font.
    qreal CharWidth() const;
    int CharHeight() const;

    /// The bars that are always there; the others come when the text does not fit.
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle style);

    const std::multiset<int>& Arrows() const { return m_arrows; }
    void AddSeparator(int column);
    /// Selects nothing unless there is a separator at both ends.
    void SelectColumns(int start, int length);
    /// Both are -1 without a selection.
    TField GetSelection() const { return m_selection; }
    /// Where in the viewport the separator before the column lies.
    int ColumnX(int column) const;

    QSize sizeHint() const override { return {240, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// The top of a line in the viewport.
    int LineY(int line) const;
    /// The column's boundary that x is at, with its fraction.
    qreal ColumnAt(int x) const;
    int NearestColumn(int x) const;
    std::optional<int> ArrowNear(int x) const;
    void Select(TField field);
    void DragTo(int column);
    void UpdateScrollBars();
    void PaintRulers(QPainter& painter) const;

    QStringList m_lines;
    int m_maxLineLength = 0;
    /// Holds a column twice only while one separator is dragged over another.
    std::multiset<int> m_arrows;
    std::optional<int> m_dragged;
    TField m_selection;
    TScrollStyle m_scrollBars = ssNone;
};

} // namespace quillon
