#pragma once

#include "options/option_controls.h"
#include "settings/designer_options.h"

namespace quillon {

/// Edits the options of the database designer. The styles of the elements go into the options at once, the rest with
/// `Bindings.Store()`.
class TVDBDOptionsFrame : public TLocalizedFrame {
public:
    TVDBDOptionsFrame(TBaseVDDOptions& options, QWidget* parent);

    void LoadOptions();
    void HideAttributeInformation() { chShowAttrInfo->hide(); }

private:
    TVDDElement Element() const;
    void ShowElement();
    void ApplyToAll();

    TBaseVDDOptions& m_options;
    TBindings m_style;

    CONTROL(QCheckBox, chShowAttrInfo, "Draw attribute information");
    CONTROL(QComboBox, cbElement, QStringList{"Workspace", "Selected item", "Table", "Relation", "Field", "Comment"});
    CONTROL(QComboBox, cbFontName, FontFamilies(), with::Editable);
    CONTROL(TSpinEdit, seFontSize, 1, 999);
    CONTROL(TColorBox, ccFont);
    CONTROL(TColorBox, ccBrush);
    CONTROL(TColorBox, ccPen);
    CONTROL(TCheckGroup, cgFontStyle, "Font style", QStringList{"Bold", "Italic", "Underline"});
    CONTROL(QPushButton, buApplyToAll, "Apply to All", with::Hint("Apply Style & Color to All Elements"));
};

} // namespace quillon
