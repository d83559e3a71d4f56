/*
 * Puts seven source templates into editors on the pages of a dialog and takes the edited texts
 * back on OK. The constructor ties each sheet and editor to a reference to its template, and both
 * the filling and Store go through that one table. The editors hold copies, so the templates
 * change only when Store runs, and EditObjectTemplates saves the settings after that. The
 * templates handed in must outlive the dialog.
 */
#include "designer/window/object_templates.h"

#include "foundation/localized_text.h"
#include "settings/app_settings.h"
#include "settings/object_templates.h"
#include "sqleditor/editor_globals.h"

#include <QLabel>

namespace quillon {

constexpr int TemplatesHelpContext = 11350;

TfmObjectTemplates::TfmObjectTemplates(TOraTemplates& templates)
    : m_pages{{tsObjType, smmObjType, templates.ObjectTypeTemplate},
              {tsObjectBody, smmObjectBody, templates.ObjectTypeBodyTemplate},
              {tsPackage, smmPackage, templates.PackageTemplate},
              {tsPackBody, smmPackBody, templates.PackageBodyTemplate},
              {tsProc, smmProc, templates.Procedures},
              {tsFunc, smmFunc, templates.Functions},
              {tsTrig, smmTrig, templates.TriggerTemplate}}
{
    SetCaption(GetLocalizedText("sObjectTemplates", "Object Templates"));
    SetHelpContext(this, TemplatesHelpContext);
    SetDefaultSize(720, 520);
    tsFindOption->SetTabVisible(false);
    int tag = 10;
    // Tags go up in tens in table order, from 10 for the object type to 70 for the trigger.
    for (const TPage& page : m_pages) {
        page.Editor->SetAnalyzer(&SQLPars());
        page.Editor->ApplyProperties(GlobalEditorProperties());
        const QString caption = page.Sheet->Caption();
        Lay(AddCategory(page.Sheet, tag, "document-new-from-template"),
            Column{Note("Set template for body of new " + caption + ".\nAvailable tags: \n  [Schema]\n  [Name]"),
                   Grow{page.Editor}});
        tag += 10;
        page.Editor->SetText(page.Template.Body);
    }
    BuildPageTree();
    WhenClicked(frmOkCancel->buOK, [this] { Store(); });
}

// A page is const here, but its Template is a reference, so the assignment reaches the caller's
// object. A text of spaces alone is not empty and is stored.
void TfmObjectTemplates::Store()
{
    for (const TPage& page : m_pages)
        if (!page.Editor->Text().isEmpty())
            page.Template.Body = page.Editor->Text();
}

void EditObjectTemplates()
{
    TOraAppSettings& settings = GetOraAppSettings();
    if (CreateForm<TfmObjectTemplates>(settings.GetTemplates())->Execute())
        settings.SaveOrReport();
}

} // namespace quillon
