/*
 * Drives a wizard made by the caller through one run, and turns an exception that reaches it into
 * a log text and a failed result, so callers get an answer instead of an exception.
 */
#include "services/wizards/automation_run.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "services/wizards/service_wizard.h"

namespace quillon {

TServiceRunResult RunServiceForAutomation(TfmServiceWizard& wizard, int mode, const QString& templateFileName,
                                          const std::function<void()>& bindDatabase)
{
    // A modal wizard closed without a run keeps this value, so it answers success with an empty
    // log.
    wizard.RunSucceeded = true;
    wizard.RunLog.clear();
    if (mode != 0)
        wizard.bTemplates->setVisible(mode == 10);
    try {
        bindDatabase();
        if (!templateFileName.isEmpty())
            wizard.LoadTemplate(templateFileName);
        if (mode != 0) {
            wizard.ShowModal();
        } else {
            if (!wizard.StartRun())
                throw EError(GetLocalizedText("sNoDatabaseToRun", "There is no database to run on."));
            // The result is read from the wizard below, so the worker must have ended first.
            wizard.WaitForWorker();
        }
    } catch (const std::exception& error) {
        if (!wizard.RunLog.isEmpty())
            wizard.RunLog += "\r\n\r\n";
        wizard.RunLog += MessageOf(error);
        wizard.RunSucceeded = false;
        if (mode != 0)
            ReportException(error);
    }
    return {wizard.RunLog, wizard.RunSucceeded, wizard.SavedTemplateFileName};
}

} // namespace quillon
