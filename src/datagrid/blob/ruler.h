#pragma once

#include <QWidget>

class QTextEdit;

namespace quillon {

/// Shows the first-line, left and right indents of an editor's paragraph as markers, which can be dragged.
class TParagraphRuler final : public QWidget {
public:
    TParagraphRuler(QTextEdit* editor, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum Marker { FirstInd, LeftInd, RightInd };

    /// Where the text begins and ends without indents.
    int TextLeft() const;
    int TextRight() const;
    int PlaceOf(Marker marker) const;

    QTextEdit* m_editor;
    std::optional<Marker> m_dragged;
    int m_draggedTo = 0;
};

} // namespace quillon
