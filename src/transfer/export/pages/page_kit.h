#pragma once

// Small controls and rules that the option pages of the export wizard share. GUI thread only.

#include "controls/kit.h"
#include "foundation/color.h"

#include <functional>

namespace quillon {

class TIniFile;

/// A button that shows its colour as a swatch beside the caption.
class TSwatchButton : public QToolButton {
public:
    explicit TSwatchButton(const QString& caption, QWidget* parent = nullptr);

    TColor Color() const { return m_color; }
    /// clNone shows an empty frame, as for a switch that is off.
    void SetColor(TColor color);

private:
    TColor m_color = clNone;
};

/// A box that something paints itself into, such as the sample of a style.
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter& painter, const QRect& box)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A tool button that stays down while its switch is on, such as Bold.
QToolButton* MakeToggleButton(TControlHost* host, const QString& name, const QString& hint, const QString& icon);

/// The sizes that font size boxes offer.
QStringList FontSizeItems();
/// The text as a whole number, or the fallback when it is none.
int NumberOrDefault(const QString& text, int fallback);
/// An editable box of the installed font families that also keeps a name which is not installed.
void SetUpFontNameBox(QComboBox* box);
void ShowFontName(QComboBox* box, const QString& name);
/// Lets the user pick a colour; the given one when the dialog is cancelled.
TColor PickColor(QWidget* parent, TColor color);

/// Empties a style file before the styles are written into it.
void ClearIniFile(TIniFile& ini);

} // namespace quillon
