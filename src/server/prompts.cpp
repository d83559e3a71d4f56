/*
 * Holds the questions and messages that several windows need in the same form. The confirmations
 * answer with a bool that the caller must heed before it goes on, while invalid input is reported
 * by an exception. Application settings decide whether the drop question and the SQL monitor
 * warning appear at all.
 */
#include "server/prompts.h"

#include "foundation/captions.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "settings/app_settings.h"

namespace quillon {

void RaiseInvalidInputError(const QString& fieldCaption)
{
    QString text = GetLocalizedText("sInvalidFieldInput", "There is an error in entry field '%s'.");
    // Without a caption the placeholder goes, first with its quotes and the space before it, then
    // bare for a text that has no such quotes. The default text becomes "There is an error in
    // entry field."
    if (fieldCaption.isEmpty())
        throw EInvalidInputError(text.remove(" '%s'").remove("%s"));
    throw EInvalidInputError(Format(text, StripHotkey(fieldCaption)));
}

bool ConfirmObjectDrop(ObjectKind kind, bool several, const QString& name)
{
    if (!GetOraAppSettings().GetConfirmations().DropObject)
        return true;
    // A single object without a name also gets the question about selected objects, with its kind
    // in the singular.
    if (several || name.isEmpty()) {
        // Objects of different kinds have no caption in common.
        const QString caption = kind == ObjectKind::None ? GetLocalizedText("sObjects", "Objects")
                                : several                ? GetKindCaption(kind)
                                                         : GetKindSingularCaption(kind);
        return ConfirmYesNoDefaultingToNo(
            FormatLocalizedText("sAreYouSureDropSelObjs", "Are you sure to drop selected %s?", caption.toLower()));
    }
    return ConfirmYesNoDefaultingToNo(FormatLocalizedText("sAreYouSureDropObj", "Are you sure to drop %s %s?",
                                                          GetKindSingularCaption(kind).toLower(), name));
}

bool EnsurePlanTable(TOraDatabase& database)
{
    if (database.PlanTableExists())
        return true;
    const TMessageAnswer answer = ShowMessage({
        .Text = Tr("To see query execution plan you need to create a plan table.\r\nCreate the table?"),
        .Type = MessageType::Confirmation,
        .Buttons = YesNoButtons,
        .HasCheckBox =
            !database.QueryText("SELECT PRIVILEGE FROM SESSION_PRIVS WHERE PRIVILEGE = 'CREATE PUBLIC SYNONYM'")
                 .isEmpty(),
        .CheckBoxCaption = Tr("Create public synonym"),
    });
    // Any answer but Yes counts as a refusal, and nothing has been created by then.
    if (answer.Result != static_cast<int>(ModalResult::Yes))
        return false;
    database.CreatePlanTable(answer.Checked);
    return true;
}

void ShowSqlMonitorWarning()
{
    const TSQLMonitorOptions& monitor = GetOraAppSettings().GetToolOptions().SQLMonitor;
    if (monitor.LogSQLEvents) {
        ShowInformationBox(GetLocalizedText(
            "sSqlMonToFileWarning",
            "\"Log SQL Monitor events to file\" option is enabled. This might cause poor efficiency. You can disable "
            "this option at Options -> Environment Options -> SQL Monitor -> Log SQL Monitor events to file"));
    }
}

bool IsDatabaseError(const std::exception& error)
{
    // Casts of pointers give null for another type instead of throwing, so any exception can be
    // passed in.
    return dynamic_cast<const EOracleError*>(&error) || dynamic_cast<const EOracleClientError*>(&error);
}

} // namespace quillon
