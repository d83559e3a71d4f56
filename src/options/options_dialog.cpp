/*
 * Runs a dialog whose controls edit a copy of some options. FormCreate loads the copy into the
 * controls after the base class has done its part. Apply and OK share one path: validate, store
 * the controls into the copy, commit the copy, save the settings. Resetting the current category
 * stores the controls, runs the page's reset function and loads the controls again.
 */
#include "options/options_dialog.h"

#include "controls/bars/bar_links.h"
#include "controls/core/widget_tree.h"
#include "foundation/messages.h"
#include "settings/app_settings.h"

namespace quillon {
namespace {

constexpr int FindOptionHelp = 3790;
constexpr int CategoryColumns = 36;

} // namespace

TfmOptionsDialog::TfmOptionsDialog()
{
    SetDefaultSize(900, 640);
    tlCategories->setMinimumWidth(tlCategories->fontMetrics().averageCharWidth() * CategoryColumns);
    SetHelpContext(tsFindOption, FindOptionHelp);
    Lay(paButtons, Row{buReset, buApply});
    LinksOf(pmReset).Add({aResetAll, aResetCurrent});
    buReset->setMenu(pmReset);

    EnableWhen(aResetCurrent, [this] { return CanResetCurrentCategory(); });
    WhenExecuted(aResetAll, [this] { ResetAllCategories(); });
    WhenExecuted(aResetCurrent, [this] {
        if (ConfirmReset(ResetCategoryQuestion()))
            ResetCurrentCategory();
    });
    WhenClicked(buApply, [this] { Apply(); });
    WhenClicked(frmOkCancel->buOK, [this] { Apply(); });
}

void TfmOptionsDialog::FormCreate()
{
    TfmDialogTree::FormCreate();
    LoadOptions();
}

TTabSheet* TfmOptionsDialog::AddOptionsPage(const QString& name, const QString& caption, int tag, const char* icon,
                                            int helpContext, std::function<void()> reset)
{
    auto* page = MakeControl<TTabSheet>(this, name, caption);
    SetHelpContext(page, helpContext);
    // A page without a reset function stays out of the map, and CanResetCurrentCategory() then
    // answers false for it.
    if (reset)
        m_resets[page] = std::move(reset);
    return AddCategory(page, tag, icon);
}

QString TfmOptionsDialog::CurrentCategoryCaption() const
{
    return GetPageCaption(pcPages->ActivePageIndex());
}

bool TfmOptionsDialog::CanResetCurrentCategory() const
{
    return m_resets.contains(pcPages->ActivePage());
}

void TfmOptionsDialog::ResetCurrentCategory()
{
    SaveOptions(); // the edits of the other pages survive
    // at() throws for a page without an entry, so the command must stay disabled there.
    m_resets.at(pcPages->ActivePage())();
    LoadOptions();
}

bool TfmOptionsDialog::ConfirmReset(const QString& question)
{
    return ShowMessageBox(question, MessageType::Warning, YesNoButtons) == ModalResult::Yes;
}

void TfmOptionsDialog::Apply()
{
    // Validation comes before SaveOptions(), so an override has to look at the controls: the copy
    // does not hold the latest edits yet. The throw skips storing, committing and saving.
    if (!ValidateOptions())
        throw EAbort();
    const TBusyCursor busy;
    SaveOptions();
    CommitOptions();
    GetOraAppSettings().SaveOrReport();
}

} // namespace quillon
