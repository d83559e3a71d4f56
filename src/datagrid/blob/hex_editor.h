#pragma once

#include <QAbstractScrollArea>

#include <functional>

namespace quillon {

/// Bytes as hexadecimal digits and as characters, sixteen to a line, with selection, insert mode and undo. It paints
/// only the lines that are visible.
class THexEditor final : public QAbstractScrollArea {
public:
    static constexpr int BytesPerLine = 16;

    explicit THexEditor(QWidget* parent = nullptr);

    const QByteArray& Data() const { return m_data; }
    void SetData(const QByteArray& data);
    /// The byte that the caret is on; the size, after the last.
    qsizetype Position() const { return m_position; }
    qsizetype SelectionSize() const { return std::abs(m_position - m_anchor); }
    void DeleteSelection();
    bool CanUndo() const { return !ReadOnly && !m_undo.empty(); }
    void Undo();

    bool ReadOnly = false;
    bool InsertMode = false;
    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct TChange {
        qsizetype Position;
        qsizetype NewSize;
        QByteArray OldBytes;
    };

    int VisibleLines() const;
    int CharWidth() const;
    QRect CellRect(qsizetype position, bool characters) const;
    void PaintByte(QPainter& painter, qsizetype position, bool changed) const;
    void UpdateScrollBars();
    void MoveTo(qsizetype position, bool extend = false);
    void MoveToPoint(QPoint point, bool extend);
    bool HandleKey(const QKeyEvent& key);
    void Type(QChar character);
    void Replace(qsizetype position, qsizetype size, const QByteArray& bytes);

    QByteArray m_data;
    std::vector<TChange> m_undo;
    qsizetype m_position = 0;
    qsizetype m_anchor = 0;
    bool m_inCharacters = false;
    bool m_lowDigit = false;
};

} // namespace quillon
