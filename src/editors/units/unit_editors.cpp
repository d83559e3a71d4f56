/*
 * Gives the four unit editors their tab captions, help topics and starting source text. The
 * constructors set captions and topics once, while each template is looked up in the application
 * settings whenever it is asked for, so no editor holds a copy that could go stale.
 */
#include "editors/units/unit_editors.h"

#include "settings/app_settings.h"

namespace quillon {
namespace {

// Each number is passed to SetHelpContext by one constructor below, so it must match the topic in
// the help.
enum HelpTopic { PackageBodyHelp = 5573, ObjectTypeHelp = 5643, ObjectTypeBodyHelp = 5653 };

} // namespace

TfmPackageView::TfmPackageView()
{
    tsObject->SetCaption("P&ackage");
}

QString TfmPackageView::GetSourceTemplate() const
{
    return GetOraAppSettings().GetTemplates().PackageTemplate.Body;
}

TfmPackageBodyView::TfmPackageBodyView()
{
    tsObject->SetCaption("Package &Body");
    SetHelpContext(this, PackageBodyHelp);
}

QString TfmPackageBodyView::GetSourceTemplate() const
{
    return GetOraAppSettings().GetTemplates().PackageBodyTemplate.Body;
}

TfmObjectTypeView::TfmObjectTypeView()
{
    tsObject->SetCaption("&Object Type");
    SetHelpContext(this, ObjectTypeHelp);
}

QString TfmObjectTypeView::GetSourceTemplate() const
{
    return GetOraAppSettings().GetTemplates().ObjectTypeTemplate.Body;
}

TfmObjectTypeBodyView::TfmObjectTypeBodyView()
{
    tsObject->SetCaption("&Object Type Body");
    SetHelpContext(this, ObjectTypeBodyHelp);
}

QString TfmObjectTypeBodyView::GetSourceTemplate() const
{
    return GetOraAppSettings().GetTemplates().ObjectTypeBodyTemplate.Body;
}

} // namespace quillon
