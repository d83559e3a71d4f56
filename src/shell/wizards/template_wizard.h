#pragma once

#include "controls/editors/file_dialogs.h"
#include "foundation/ini_file.h"
#include "shell/wizards/wizard.h"

#include <QMenu>

namespace quillon {

/// A wizard whose settings can be saved to a file and loaded again, with a list of the files used last.
class TfmWizardWithTemplate : public TfmWizard {
public:
    explicit TfmWizardWithTemplate(QWidget* parent = nullptr);

    virtual void LoadTemplate(const QString& /*fileName*/) {}
    /// Deletes the file. An override that writes a `NewTemplateFile` need not call it, and then keeps the old template
    /// when the write fails.
    virtual void SaveTemplate(const QString& fileName);

    /// A wizard sets its own extension and filter; the file name is that of the last choice.
    TFileDialogOptions dlgLoadTemplate;
    TFileDialogOptions dlgSaveTemplate;
    /// Full paths, the latest first.
    QStringList RecentTemplates;

    COMMAND(aLoadTemplate, "&Load Template", "document-open");
    COMMAND(aSaveTemplate, "&Save Template", "document-save");
    COMMAND(aReopenTemplate, "Reopen Template", "document-open-recent");
    CONTROL(QPushButton, bTemplates, "&Templates");
    CONTROL(QMenu, pmTemplates);
    CONTROL(QMenu, pmTemplateList);

protected:
    /// Empty for a wizard that keeps no list of recent templates.
    virtual QString GetTemplatesRegistryKey() const { return {}; }
    /// Leaves the chosen name in `dlgSaveTemplate.FileName`.
    virtual bool ExecuteSaveTemplateDialog();
    /// Puts the file at the top of the stored list.
    void AddRecentTemplate(const QString& fileName);
    /// After the Save Template command has written the file.
    virtual void TemplateSaved(const QString& /*fileName*/) {}

    void FormCreate() override;
    void BaseActionsUpdate() override;

private:
    void aLoadTemplateExecute();
    void aSaveTemplateExecute();
    void LoadRecentTemplates();
    void pmTemplateListPopup();
};

/// Throws "Could not find the template file %s!" when the file is not there.
void CheckTemplateExists(const QString& fileName);
/// An empty template for the file; the old one stays until UpdateFile puts the new one whole in its place.
TIniFile NewTemplateFile(const QString& fileName);

/// Selects the first item with that text in any case; false, with the selection untouched, when there is none.
bool SelectComboItemByText(QComboBox* combo, const QString& text);

} // namespace quillon
