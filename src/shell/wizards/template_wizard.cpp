/*
 * Gives a wizard a menu to save its settings as a template file, load them, or reopen a recent
 * file. The recent list is kept in the registry under the key from `GetTemplatesRegistryKey` and
 * read again whenever the menu opens. The content of a template is left to overrides of
 * `LoadTemplate` and `SaveTemplate`; the commands here choose the file, call them and then update
 * the list.
 */
#include "shell/wizards/template_wizard.h"

#include "controls/bars/bar_links.h"
#include "foundation/captions.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/registry_lists.h"
#include "shell/hooks.h"

#include <QFile>
#include <QFileInfo>

namespace quillon {
namespace {

constexpr int MaxRecentTemplates = 14;

} // namespace

TfmWizardWithTemplate::TfmWizardWithTemplate(QWidget* parent) : TfmWizard(parent)
{
    SetCaption("Wizard");
    // Both dialogs start with the same options, but each remembers its own file name afterwards.
    dlgLoadTemplate =
        dlgSaveTemplate = {.Filter = Tr("Templates (*.mt)|*.mt|All Files (*.*)|*.*"), .DefaultExtension = "mt"};

    Lay(paButtons, Row{bTemplates});
    bTemplates->setMenu(pmTemplates);
    aReopenTemplate->setMenu(pmTemplateList);
    LinksOf(pmTemplates).Add({aLoadTemplate, aSaveTemplate, NewGroup, aReopenTemplate});

    WhenExecuted(aLoadTemplate, [this] { aLoadTemplateExecute(); });
    WhenExecuted(aSaveTemplate, [this] { aSaveTemplateExecute(); });
    When(pmTemplates, &QMenu::aboutToShow, [this] {
        LoadRecentTemplates(); // other wizards may have added to the list
        // This comes after the list is read, because `BaseActionsUpdate` enables `aReopenTemplate`
        // according to whether the list is empty.
        BaseActions->Update();
    });
    When(pmTemplateList, &QMenu::aboutToShow, [this] { pmTemplateListPopup(); });
}

void TfmWizardWithTemplate::FormCreate()
{
    TfmWizard::FormCreate();
    aReopenTemplate->setVisible(!GetTemplatesRegistryKey().isEmpty());
    LoadRecentTemplates();
}

void TfmWizardWithTemplate::BaseActionsUpdate()
{
    TfmWizard::BaseActionsUpdate();
    aReopenTemplate->setEnabled(aLoadTemplate->isEnabled() && !RecentTemplates.isEmpty());
    // Saving follows the Run command, so whatever disables a run, such as one already going on,
    // disables saving too.
    aSaveTemplate->setEnabled(aReady->isEnabled());
}

void TfmWizardWithTemplate::SaveTemplate(const QString& fileName)
{
    // For a file that does not exist this merely returns false, so a first save goes through as
    // well.
    QFile::remove(fileName);
}

bool TfmWizardWithTemplate::ExecuteSaveTemplateDialog()
{
    const std::optional<QString> fileName = PromptSaveFile(this, dlgSaveTemplate);
    // Cancelling the dialog leaves the earlier name in place.
    if (fileName)
        dlgSaveTemplate.FileName = *fileName;
    return fileName.has_value();
}

void TfmWizardWithTemplate::aLoadTemplateExecute()
{
    if (const std::optional<QString> fileName = PromptOpenFile(this, dlgLoadTemplate)) {
        dlgLoadTemplate.FileName = *fileName;
        LoadTemplate(*fileName);
        // The file is listed after it has loaded; if `LoadTemplate` throws, it does not get into
        // the list.
        AddRecentTemplate(*fileName);
    }
}

void TfmWizardWithTemplate::aSaveTemplateExecute()
{
    if (!ExecuteSaveTemplateDialog())
        return;
    // The order matters: a failed save that throws neither lists the file nor calls
    // `TemplateSaved`.
    SaveTemplate(dlgSaveTemplate.FileName);
    AddRecentTemplate(dlgSaveTemplate.FileName);
    TemplateSaved(dlgSaveTemplate.FileName);
    // The program that started this one wanted no more than the template.
    if (ShellHooks().IsAutomationServer)
        SetModalResult(ModalResult::Ok);
}

void TfmWizardWithTemplate::LoadRecentTemplates()
{
    if (const QString key = GetTemplatesRegistryKey(); !key.isEmpty())
        RecentTemplates = LoadStringsFromRegistry(key);
}

void TfmWizardWithTemplate::AddRecentTemplate(const QString& fileName)
{
    // The stored list is read again first, so that files added by other wizards since the menu
    // opened are taken into account.
    LoadRecentTemplates();
    if (const QString key = GetTemplatesRegistryKey(); !key.isEmpty())
        SaveStringsToRegistry(RecentTemplates, QFileInfo(fileName).absoluteFilePath(), key, {}, MaxRecentTemplates);
}

void TfmWizardWithTemplate::pmTemplateListPopup()
{
    TBarLinks& links = LinksOf(pmTemplateList);
    links.Clear();
    // Files that are gone are left out of the menu but stay in the list, so they appear again once
    // they are back, for instance on a drive that was disconnected.
    for (const QString& fileName : std::as_const(RecentTemplates)) {
        if (QFileInfo::exists(fileName))
            links.AddButton(EscapeHotkeys(fileName), [this, fileName] { LoadTemplate(fileName); });
    }
}

bool SelectComboItemByText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchFixedString);
    // `findText` gives -1 when nothing matches.
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

void CheckTemplateExists(const QString& fileName)
{
    if (!QFile::exists(fileName))
        throw EFileError(
            FormatLocalizedText("sCouldNotFindTemplate", "Could not find the template file %s!", fileName));
}

TIniFile NewTemplateFile(const QString& fileName)
{
    return TIniFile::Fresh(fileName);
}

} // namespace quillon
