#pragma once

// The tip of the day: a list of tips shown one at a time in a small window. GUI thread only.

#include <QIcon>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

namespace quillon {

enum class TGlyphStyle { gsLightBulb, gsClown, gsHelp, gsArrow, gsTorch, gsCustom };

/// The picture of a style; none for the custom one, whose picture the caller gives.
QIcon GlyphOfStyle(TGlyphStyle style);

/// The texts of the window; an empty one shows the built-in English.
struct TTipCaptions {
    QString Caption, CheckBoxCaption, Heading, HelpCaption, CloseCaption, NextCaption;
};

/// The tips, the one shown, and the window that shows them.
class TTips {
public:
    /// -1 shows no text.
    int CurrentTip() const { return m_current; }
    /// A value beyond the last tip becomes 0; the open window follows.
    void SetCurrentTip(int index);

    const QStringList& Tips() const { return m_tips; }
    /// Lowers the current tip to the last one when it lies beyond.
    void SetTips(const QStringList& tips);

    TGlyphStyle GlyphStyle = TGlyphStyle::gsLightBulb;
    const QIcon& Glyph() const { return m_glyph; }
    /// Makes the style the custom one.
    void SetGlyph(const QIcon& glyph);
    QIcon ShownGlyph() const { return GlyphStyle == TGlyphStyle::gsCustom ? m_glyph : GlyphOfStyle(GlyphStyle); }

    bool ShowOnStartup = true;
    /// The help topic of the Help button, when above 0.
    int HelpContext = 0;

    std::function<void()> OnNextTip;
    std::function<void()> OnCloseDialog;
    std::function<void(QWidget& window)> OnShowDialog;

    /// Shows the window modally, or brings the open one to the front.
    void Execute(const TTipCaptions& captions = {});

private:
    class TTipDialog;

    QStringList m_tips;
    int m_current = -1;
    QIcon m_glyph;
    QPointer<TTipDialog> m_window;
};

/// The lines of the ".tps" file beside the active language file, or else of that beside the program.
QStringList LoadTips();

/// Shows the next tip, if there are any; at start-up only when the user wants that.
void ShowTipOfTheDay(bool atStartUp);

} // namespace quillon
