#pragma once

#include "controls/editors/button_edit.h"
#include "controls/kit.h"
#include "controls/tree/tree_list.h"
#include "settings/app_localization.h"

namespace quillon {

/// Edits the list of language files and the choice among them. The first row stands for the built-in texts.
class TLanguagesFrame : public TLocalizedFrame {
public:
    TLanguagesFrame(TAppLocalization& options, QWidget* parent);

    void LoadOptions();
    void SaveOptions();
    /// The default directory is unchanged, empty or there.
    bool IsFolderAcceptable() const;
    QString MissingFolderMessage() const;

    CONTROL(TDirectoryEdit, edDefaultDir);

private:
    void Fill(const Collection<TAppLanguage>& languages);
    void AddRow(const QString& name, const QString& fileName);
    TTreeNode* FocusedLanguage() const;
    void Add();
    void Edit();
    void Delete();
    void AddDefaults();

    TAppLocalization& m_options;

    CONTROL(TTreeList, tlLanguages);
    CONTROL(QPushButton, buAddLanguage, "&Add");
    CONTROL(QPushButton, buEditLanguage, "&Edit");
    CONTROL(QPushButton, buDeleteLanguage, "&Delete");
    CONTROL(QPushButton, buAddDefaults, "Add De&faults");
    CONTROL(QComboBox, cbLanguage);
    CONTROL(QCheckBox, chAutoScanLangs, "Auto scan languages on startup");
};

} // namespace quillon
