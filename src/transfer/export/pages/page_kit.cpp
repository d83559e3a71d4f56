/*
 * Builds the small controls of the option pages and converts between what they show and the values
 * behind them. A swatch button redraws its icon at each colour change, and a paint box leaves its
 * content to a callback. The functions below them keep no state of their own and work on the box,
 * text or file they are given.
 */
#include "transfer/export/pages/page_kit.h"

#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "foundation/ini_file.h"

#include <QFontDatabase>
#include <QPainter>

namespace quillon {

TSwatchButton::TSwatchButton(const QString& caption, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The member's initial value draws nothing; this call creates the first icon.
    SetColor(clNone);
}

void TSwatchButton::SetColor(TColor color)
{
    m_color = color;
    const QSize size(16, 16);
    QPixmap swatch = ScaledPicture(size);
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::WindowText));
    const QColor fill = color.ToQColor();
    // Without a valid colour the painter keeps its default empty brush, so just the frame appears.
    if (fill.isValid())
        painter.setBrush(fill);
    // A one-pixel outline reaches one pixel beyond the given size, so a 15 by 15 rectangle fills
    // pixels 0 to 15.
    painter.drawRect(QRect(QPoint(), size).adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(swatch);
}

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(120, 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (OnPaint)
        OnPaint(painter, rect().adjusted(1, 1, -1, -1));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QToolButton* MakeToggleButton(TControlHost* host, const QString& name, const QString& hint, const QString& icon)
{
    auto* button = MakeControl<QToolButton>(host, name);
    button->setCheckable(true);
    button->setToolTip(hint);
    button->setIcon(Icon(icon));
    return button;
}

QStringList FontSizeItems()
{
    return {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
}

// Spaces around the number are ignored: " 12 " gives 12, while "", "10.5", "12pt" and a value too
// large for int give the fallback. Zero and negative numbers pass, so range checks are up to the
// caller.
int NumberOrDefault(const QString& text, int fallback)
{
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    return isNumber ? value : fallback;
}

void SetUpFontNameBox(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(QFontDatabase::families());
}

void ShowFontName(QComboBox* box, const QString& name)
{
    // The match ignores case, so "arial" selects "Arial". Selecting also replaces the edit text,
    // which is why the given name is written afterwards.
    const int index = box->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(name); // a font that is not installed keeps its name
}

TColor PickColor(QWidget* parent, TColor color)
{
    const auto chosen = PromptColor(parent, color.ToQColor());
    return chosen ? TColor::FromQColor(*chosen) : color;
}

void ClearIniFile(TIniFile& ini)
{
    for (const QString& section : ini.Sections())
        ini.EraseSection(section);
}

} // namespace quillon
