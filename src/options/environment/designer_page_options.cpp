/*
 * Runs the designer's options frame on a working copy instead of on the page itself. The copy is
 * filled from the environment's options and then from the page's, edited through the frame, and
 * written to the page in Accept, so until then the page keeps its options.
 */
#include "options/environment/designer_page_options.h"

#include "designer/model/designer_model.h"
#include "designer/model/designer_options.h"
#include "designer/model/environment_options.h"
#include "designer/model/model_page.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "settings/app_settings.h"

namespace quillon {

constexpr int PageOptionsHelpContext = 912904;

TfmVDBDVisualOptions::TfmVDBDVisualOptions(TvDBDModel& model) : Page(model.CurrentPage())
{
    SetHelpContext(this, PageOptionsHelpContext);
    SetCaption(FormatLocalizedText("sOptionsForPageFmt", "Diagram Options for Page '%s'",
                                   QString(Page->Name()).replace("&", "&&")));
    frmOptions->HideAttributeInformation();
    // Found by the object name that the frame's constructor gives; if the name changes there, the
    // old title simply stays.
    if (auto* group = frmOptions->findChild<QGroupBox*>("gbVDDColors"))
        group->setTitle(" Style && color for new objects ");
    // The page's values go over the environment's, so this order matters, and the frame loads
    // after both.
    WorkingCopy.Assign(GetOraAppSettings().GetVDDOptions());
    AssignToEnvironment(WorkingCopy, static_cast<const TvDBDModelOptions&>(Page->Options()));
    frmOptions->LoadOptions();
    Lay(this, Column{frmOptions, chApplyToObjects, Row{buResetToDefaults, Stretch{}, frmOkCancel}});
    WhenClicked(buResetToDefaults, [this] { ResetToDefaults(); });
    WhenClicked(frmOkCancel->buOK, [this] { Accept(); });
}

void TfmVDBDVisualOptions::ResetToDefaults()
{
    if (!ConfirmOkCancel(GetLocalizedText("sResetVDBDPageOptions",
                                          "Page options will be set to default values as in Environment Options | "
                                          "Visual Database Designer. Continue?")))
        return;
    WorkingCopy.Assign(GetOraAppSettings().GetVDDOptions());
    frmOptions->LoadOptions();
}

void TfmVDBDVisualOptions::Accept()
{
    // Element styles are in the working copy already; the other controls reach it just here, so
    // this comes before the page is assigned.
    frmOptions->Bindings.Store();
    auto& options = static_cast<TvDBDModelOptions&>(Page->Options());
    AssignFromEnvironment(options, WorkingCopy);
    if (auto* page = dynamic_cast<TvDBDModelPage*>(Page))
        page->ApplyStyles(chApplyToObjects->isChecked(), false);
}

} // namespace quillon
