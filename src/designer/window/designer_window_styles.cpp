/*
 * Builds the colour buttons and shows the font of the selection in its controls. A colour picked
 * in a button's drop-down goes through SetSwatch into m_swatches and onto the icon, and then the
 * button's action applies it to the selection. A plain click on the button triggers the same
 * action, so it applies the remembered colour again.
 */
#include "designer/window/designer_window.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace quillon {
QAction* TfmVDBD::ColourAction(TColorTarget target) const
{
    switch (target) {
    case TColorTarget::Font:
        return bbFontColour;
    case TColorTarget::Pen:
        return bbPenColour;
    case TColorTarget::Brush:
        break;
    }
    return bbFillColour;
}

void TfmVDBD::MakeColourButton(QAction* action, TColorTarget target)
{
    // The first button creates the row's layout and later ones join it.
    if (!paColours->layout()) {
        auto* row = new QHBoxLayout(paColours);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
    }
    auto* button = new QToolButton(paColours);
    button->setObjectName(action->objectName());
    button->setDefaultAction(action);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    paColours->layout()->addWidget(button);
    // The drop-down is a colour dialog without a frame of its own; OK takes the colour and gives it at once.
    auto* menu = new QMenu(button);
    auto* dialog = new QColorDialog(menu);
    dialog->setWindowFlags(Qt::Widget);
    // A native dialog is a separate platform window and could not sit inside the menu.
    dialog->setOptions(QColorDialog::DontUseNativeDialog);
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(dialog);
    menu->addAction(holder);
    button->setMenu(menu);
    When(menu, &QMenu::aboutToShow, [this, dialog, target] {
        dialog->setCurrentColor(Swatch(target).ToQColor());
        // A QDialog hides itself when it is accepted or rejected, so it has to be shown again at
        // each opening.
        dialog->show();
    });
    When(dialog, &QColorDialog::colorSelected, [this, menu, target, action](const QColor& color) {
        menu->close();
        // The swatch is set before the action runs, because the action's handler reads the colour
        // from it.
        SetSwatch(target, TColor::FromQColor(color));
        action->trigger();
    });
    When(dialog, &QDialog::rejected, [menu] { menu->close(); });
    WhenExecuted(action, [this, target] {
        if (dm.CurrentPage())
            ColorSelection(*dm.CurrentPage(), target, Swatch(target));
    });
    // Stores the same colour again for the sake of drawing the first icon.
    SetSwatch(target, Swatch(target));
}

void TfmVDBD::SetSwatch(TColorTarget target, TColor color)
{
    m_swatches[size_t(target)] = color;
    // The glyph of the kind over a bar of the colour.
    QPixmap pixmap(QSize(32, 32));
    // 32 device pixels at a ratio of 2 make a drawing area of 16 by 16, which the coordinates
    // below are based on.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::ButtonText);
    painter.setPen(QPen(ink, 1.2));
    switch (target) {
    case TColorTarget::Font: {
        QFont font = this->font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, 16, 12), Qt::AlignCenter, "A");
        break;
    }
    case TColorTarget::Pen:
        painter.drawLine(QPointF(3, 10), QPointF(13, 2));
        break;
    case TColorTarget::Brush:
        painter.setBrush(palette().color(QPalette::Button));
        painter.drawRect(QRectF(3.5, 1.5, 9, 9));
        break;
    }
    painter.setPen(QPen(ink, 0.5));
    painter.setBrush(color.ToQColor());
    painter.drawRect(QRectF(1.5, 12, 13, 3.5));
    painter.end();
    ColourAction(target)->setIcon(QIcon(pixmap));
}

void TfmVDBD::ShowSelectionFont()
{
    const TvDBDCustomModelPage* page = dm.CurrentPage();
    const bool selected = page && page->Selection().Count() > 0;
    // Without a selection the style is 0, which unchecks all three buttons, and name and size are
    // blank.
    const quint8 style = selected ? FirstFontStyle(*page) : 0;
    bbBold->setChecked(style & fsBold);
    bbItalic->setChecked(style & fsItalic);
    bbUnderline->setChecked(style & fsUnderline);
    // A box being typed in is left alone so that the entry is not overwritten; the blocked signals
    // keep this update from passing for a choice of font.
    if (!cbFontName->hasFocus()) {
        const QSignalBlocker block(cbFontName);
        const QString name = selected ? CommonFontName(*page) : QString();
        if (cbFontName->currentText() != name)
            cbFontName->setEditText(name);
    }
    if (!cbFontSize->hasFocus()) {
        const QSignalBlocker block(cbFontSize);
        const int size = selected ? CommonFontSize(*page) : 0;
        if (const QString text = size > 0 ? QString::number(size) : QString(); cbFontSize->currentText() != text)
            cbFontSize->setEditText(text);
    }
}

} // namespace quillon
