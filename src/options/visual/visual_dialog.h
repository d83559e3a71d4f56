#pragma once

#include "options/options_dialog.h"
#include "settings/appearance_options.h"

namespace quillon {

/// "Visual Options": chooses, edits, saves and deletes appearance schemes, with samples of the result. The controls
/// show one scheme; once one of them is changed they show the custom scheme, which has no name.
class TfmVisualOpts : public TfmOptionsDialog {
public:
    TfmVisualOpts();

    bool CanResetCurrentCategory() const override;

private:
    // visual_pages.cpp
    void AddPages();
    void AddBarsPage();
    void AddEditsPage();
    void AddTabsPage();
    void AddPage(const QString& name, const QString& caption, const char* icon, TSettingsGroup& group,
                 const TLayoutItem& options, const TLayoutItem& sample);

    int IndexOfScheme(const QString& name) const;
    bool IsUserSchemeChosen() const;
    void FillSchemes(const QString& chosen);
    void ShowScheme(int index);
    /// What the controls show in place of values that they have no item for, which is what saving stores.
    void MakeShownValues();
    void UpdateSamples();
    void ControlChanged();
    void SchemeChosen();
    /// Stores what the controls show under a name that the user gives; empty when that was cancelled.
    QString SaveShownScheme(const QString& proposal);
    QString ProposeName() const;
    void DeleteScheme();

    void LoadOptions() override;
    void SaveOptions() override;
    void CommitOptions() override;
    void ResetAllCategories() override;
    QString ResetCategoryQuestion() const override;

    TAppearanceOptions m_options;
    /// What the controls are bound to.
    TAppearanceScheme m_shown;
    bool m_custom = false;
    QList<QWidget*> m_samples;

    CONTROL(QComboBox, cbScheme);
    CONTROL(QPushButton, buSaveAs, "Save As...");
    CONTROL(QPushButton, buDeleteScheme, "Delete");
};

} // namespace quillon
