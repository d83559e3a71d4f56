/*
 * Shows the workbook palette as a grid of swatches in a modal dialog and hands back the colour
 * picked there. One number serves throughout: the TxlsColor value is also the position in
 * ColorNames and the cell's place in reading order. The box keeps the selection while the dialog
 * is open, and SelectXLSColor reads it only after an OK, which a double click on a swatch gives as
 * well.
 */
#include "transfer/export/pages/xls_color_dialog.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace quillon {
namespace {

// Entry n names the TxlsColor of value n. The assertion below catches a missing or extra name, but
// not two names that have changed places.
constexpr const char* ColorNames[] = {
    "Black",      "Brown",           "Olive Green", "Dark Green",   "Dark Teal", "Dark Blue", "Indigo",
    "Gray-80%",   "Dark Red",        "Orange",      "Dark Yellow",  "Green",     "Teal",      "Blue",
    "Blue-Gray",  "Gray-50%",        "Red",         "Light Orange", "Lime",      "Sea Green", "Aqua",
    "Light Blue", "Violet",          "Gray-40%",    "Pink",         "Gold",      "Yellow",    "Bright Green",
    "Turquoise",  "Sky Blue",        "Plum",        "Gray-25%",     "Rose",      "Tan",       "Light Yellow",
    "Liht Green", "Light Turquoise", "Pale Blue",   "Lavender",     "White"};
constexpr int ColorCount = std::size(ColorNames);
static_assert(ColorCount == static_cast<int>(TxlsColor::clrWhite) + 1);

// Cells run from left to right and then down: index 10 is column 2 of row 1, so its corner lies at
// 44, 22.
QRect CellRect(int index)
{
    return {index % TXlsPaletteBox::Columns * TXlsPaletteBox::CellSize,
            index / TXlsPaletteBox::Columns * TXlsPaletteBox::CellSize, TXlsPaletteBox::CellSize,
            TXlsPaletteBox::CellSize};
}

} // namespace

TXlsPaletteBox::TXlsPaletteBox(QWidget* parent) : QWidget(parent)
{
    setFixedSize(Columns * CellSize + 1, Rows * CellSize);
    // Without tracking, Qt sends move events only while a button is held, and the hint could not
    // follow the mouse.
    setMouseTracking(true);
}

void TXlsPaletteBox::SetSelected(int index)
{
    m_selected = std::clamp(index, 0, ColorCount - 1);
    update();
}

// The reverse of CellRect: the point 50, 30 gives row 1 and column 2, index 10. The clamp also
// covers points outside the widget, which Qt reports while a pressed button is dragged.
int TXlsPaletteBox::IndexAt(QPoint point)
{
    // The colours stop at the last shown cell, since no colour of the format lies beyond it.
    return std::clamp(point.y() / CellSize * Columns + point.x() / CellSize, 0, ColorCount - 1);
}

QString TXlsPaletteBox::NameOf(int index)
{
    return index >= 0 && index < ColorCount ? Tr(ColorNames[index]) : QString();
}

void TXlsPaletteBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(Qt::black);
    for (int index = 0; index < ColorCount; ++index) {
        painter.setBrush(XlsPaletteColor(static_cast<TxlsColor>(index)).ToQColor());
        // A swatch of 16 by 16 pixels, its outline included, 3 pixels inside its cell.
        painter.drawRect(QRect(CellRect(index).topLeft() + QPoint(3, 3), QSize(15, 15)));
    }
    // The selected cell looks pressed in: a dark edge on its top and left, a light one on its bottom and right.
    const QRect frame = CellRect(m_selected).adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
}

void TXlsPaletteBox::mousePressEvent(QMouseEvent* event)
{
    SetSelected(IndexAt(event->position().toPoint()));
}

void TXlsPaletteBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The selection is set before the callback, because the callback ends the dialog and the
    // selection is read after that.
    SetSelected(IndexAt(event->position().toPoint()));
    if (OnDoubleClick)
        OnDoubleClick();
}

void TXlsPaletteBox::mouseMoveEvent(QMouseEvent* event)
{
    const int index = IndexAt(event->position().toPoint());
    // Moves within one cell end here, so that the hint is not set again for each pixel.
    if (index == m_hovered)
        return;
    m_hovered = index;
    setToolTip(NameOf(index));
    // Changes a hint that is already on screen; the first one is brought up by the ToolTip event
    // in event().
    if (QToolTip::isVisible())
        QToolTip::showText(event->globalPosition().toPoint(), NameOf(index), this, CellRect(index));
}

bool TXlsPaletteBox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = IndexAt(help->pos());
        // The cell is passed as the hint's area, so Qt hides the hint once the mouse leaves it.
        // Returning true keeps QWidget from showing a hint of its own.
        QToolTip::showText(help->globalPos(), NameOf(index), this, CellRect(index));
        return true;
    }
    return QWidget::event(event);
}

TfmExportXLSColorEditor::TfmExportXLSColorEditor(TxlsColor current, std::function<void()> onActivate)
    : m_onActivate(std::move(onActivate))
{
    SetCaption("Select Color");
    Localizer.Exclude(pbColors);
    Lay(this, Column{pbColors, Rule{}, Row{Stretch{}, bOk, bCancel}});
    pbColors->SetSelected(static_cast<int>(current));
    pbColors->OnDoubleClick = [this] { SetModalResult(ModalResult::Ok); };
}

void TfmExportXLSColorEditor::FormActivate()
{
    if (m_onActivate)
        m_onActivate();
}

TxlsColor SelectXLSColor(TxlsColor current, std::function<void()> onActivate)
{
    const auto dialog = CreateForm<TfmExportXLSColorEditor>(current, std::move(onActivate));
    // Every result other than OK gives back the colour the caller came with, so callers can assign
    // the result without a test.
    return dialog->ShowModal() == ModalResult::Ok ? dialog->Selected() : current;
}

} // namespace quillon
