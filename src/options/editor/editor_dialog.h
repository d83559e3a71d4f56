/*
 * Declares the dialog that edits editor and formatter options on its own copies and writes them to
 * the settings on commit.
 */
#pragma once

#include "options/editor/auto_replace_frame.h"
#include "options/editor/style_edit_frame.h"
#include "options/options_dialog.h"
#include "settings/preferences.h"

namespace quillon {

class TSQLUniMemo;

/// "Editor Options": the options of the SQL editors and of their formatter.
class TfmOraEditorOptions : public TfmOptionsDialog {
public:
    TfmOraEditorOptions();

private:
    void AddGeneralPage();
    void AddDisplayPage();
    void AddColorsPage();
    void AddQuickCodePages();
    void AddFormatterPage();
    TEditorColorAttribute* QuickCodeStyle();
    void ShowColorElement();
    void UpdateSamples();

    void LoadOptions() override;
    void SaveOptions() override;
    void CommitOptions() override;
    void ResetAllCategories() override;
    QString ResetCategoryQuestion() const override;

    // Must stay declared ahead of the controls: members are constructed in this order, and
    // frmAutoReplace takes a reference to m_editor.AutoCorrection.
    TEditorProperties m_editor;
    TBaseSQLFormatterOptions m_formatter;
    // Created in the constructor's initializer list, as the class is only declared forward here.
    TSQLUniMemo* const smmSample;

    CONTROL(QComboBox, cbColorElement);
    CONTROL(TStyleEditFrame, frmColorStyle);
    CONTROL(QComboBox, cbQuickCodeElement);
    CONTROL(TStyleEditFrame, frmQuickCodeStyle);
    CONTROL(QLabel, laQuickCodeSample);
    CONTROL(TAutoReplaceFrame, frmAutoReplace, m_editor.AutoCorrection);
};

} // namespace quillon
