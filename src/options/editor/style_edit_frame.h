#pragma once

#include "controls/editors/combo_boxes.h"
#include "controls/kit.h"
#include "foundation/event.h"
#include "settings/editor/editor_colors.h"

namespace quillon {

/// Edits one text style of the editor in place.
class TStyleEditFrame : public TLocalizedFrame {
public:
    explicit TStyleEditFrame(QWidget* parent = nullptr);

    /// Gives the colours that "Default" stands for. Neither style is owned.
    const TEditorColorAttribute* DefaultStyle = nullptr;
    Event<> OnChange;

    void SetStyle(TEditorColorAttribute* style);

private:
    struct TBorder {
        QComboBox* Type;
        TColorBox* Color;
    };

    TBorder MakeBorder(const QString& side);
    void BindStyle(TEditorColorAttribute& style);
    void BindFlag(QCheckBox* box, TFormatFlag flag, TBoundValue value);
    void Changed();
    void ChooseFont();
    /// Whether the style's type is one from ftCustomFont up to this one.
    bool Decides(TFormatType last) const;

    TEditorColorAttribute* m_style = nullptr;
    /// The boxes with a third state, in which the style leaves the matter alone.
    std::vector<std::tuple<QCheckBox*, TFormatFlag, TBoundValue>> m_flags;
    bool m_loading = false;

    CONTROL(QComboBox, cbStyleType,
            QStringList{"Default settings", "Custom font", "Font style and colors", "Back and foreground",
                        "Background only "});
    CONTROL(QPushButton, buFont, "Set custom font ...");
    CONTROL(QCheckBox, chBold, "Bold");
    CONTROL(QCheckBox, chItalic, "Italic");
    CONTROL(QCheckBox, chUnderline, "Underline");
    CONTROL(QCheckBox, chStrikeOut, "Strike out");
    CONTROL(QComboBox, cbVertAlignment, QStringList{"Top", "Center", "Bottom"});
    CONTROL(QComboBox, cbCapitalization,
            QStringList{"Unchanged", "Upper case", "Lower case", "Toggle case", "Initial caps"});
    CONTROL(QCheckBox, chHidden, "Hidden");
    CONTROL(QCheckBox, chReadOnly, "Read only");
    CONTROL(QCheckBox, chFor, "Default");
    CONTROL(TColorBox, ccForeground);
    CONTROL(QCheckBox, chBack, "Default");
    CONTROL(TColorBox, ccBackground);
    CONTROL(QCheckBox, chMultiline, "Multiline border");
    const TBorder m_left = MakeBorder("Left");
    const TBorder m_top = MakeBorder("Top");
    const TBorder m_right = MakeBorder("Right");
    const TBorder m_bottom = MakeBorder("Bottom");
};

} // namespace quillon
