/*
 * Gives the service wizards their template handling, their silent or modal run and the worker that
 * carries the run out. StartRun triggers the run, and the worker's Execute prepares a service,
 * connects, runs it and reports through Progress. It then hands the outcome back through
 * RunSucceeded and RunLog, which RunServiceWizard returns to an outside caller. Those two fields
 * are therefore final only when the worker has ended.
 */
#include "services/wizards/service_wizard.h"

#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "server/server.h"
#include "shell/dialogs/button_frames.h"
#include "shell/wizards/template_wizard.h"

#include <QDir>
#include <QScopeGuard>

namespace quillon {

// The save dialog

TfmSaveTemplateDlg::TfmSaveTemplateDlg(const TServiceConsts* consts, QWidget* parent) : TfmDialog(parent)
{
    SetCaption("Save Template Options");
    if (consts) {
        m_extension = consts->TemplateExtension;
        feFilename->Dialog.Filter = consts->TemplateFilter();
        // The dialog takes the extension without its dot, so ".bmt" becomes "bmt".
        feFilename->Dialog.DefaultExtension = m_extension.mid(1);
    }
    feFilename->Dialog.InitialDir = DefaultTemplateFolder();
    laFileName->setBuddy(feFilename);
    laComment->setBuddy(meComment);
    Lay(this, Column{laFileName, feFilename, laComment, Grow{meComment}, Row{buHelp, Stretch{}, buSave, buCancel}});
    setMinimumSize(328, 204);
    resize(320, 178);
    WhenClicked(buSave, [this] { buSaveClick(); });
    WhenClicked(buHelp, [this] { ShowHelpOf(this); });
    feFilename->setFocus();
}

QStringList TfmSaveTemplateDlg::Comment() const
{
    const QString text = meComment->toPlainText();
    // Splitting an empty text would give one empty line, and the template would then get an empty
    // Line0.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TfmSaveTemplateDlg::buSaveClick()
{
    m_fileName = CompleteTemplateFileName(feFilename->text(), m_extension);
    if (m_fileName.isEmpty()) {
        ShowErrorBox(GetLocalizedText("sEmptyFileName", "Empty file name"));
        // Returning without a modal result keeps the dialog open, so the user can correct the
        // name.
        return;
    }
    // The default folder is made on first use.
    if (m_fileName.startsWith(DefaultTemplateFolder()))
        QDir().mkpath(DefaultTemplateFolder());
    SetModalResult(ModalResult::Ok);
}

// Templates

TfmServiceWithKeshTemplate::TfmServiceWithKeshTemplate(QWidget* parent) : TfmThreadedWizard(parent)
{
    SetCaption("Service Wizard with Kesh Template");
}

void TfmServiceWithKeshTemplate::FormCreate()
{
    // Wizards without service constants keep the dialogs' own filters. The other methods here make
    // the same check, so null is a valid answer from GetServiceConsts.
    if (const TServiceConsts* consts = GetServiceConsts()) {
        for (TFileDialogOptions* dialog : {&dlgLoadTemplate, &dlgSaveTemplate}) {
            dialog->Filter = consts->TemplateFilter();
            dialog->DefaultExtension = consts->TemplateExtension.mid(1);
        }
    }
    TfmThreadedWizard::FormCreate();
}

void TfmServiceWithKeshTemplate::WriteTemplateHeader(TIniFile& ini) const
{
    if (const TServiceConsts* consts = GetServiceConsts())
        WriteServiceTemplateHeader(ini, *consts, TemplateComment);
}

TIniFile TfmServiceWithKeshTemplate::NewTemplate(const QString& fileName, const QComboBox& databases) const
{
    TIniFile ini = NewTemplateFile(fileName);
    WriteTemplateHeader(ini);
    // This section is "General", not the "#General#" that holds the header's Product and Version.
    ini.WriteString("General", "Database", databases.currentText());
    return ini;
}

void TfmServiceWithKeshTemplate::ReadTemplateDatabase(const TIniFile& ini, QComboBox& databases)
{
    // The list must be filled before the selection, as the stored name can only be found among
    // existing items. A template without the key falls back to the text shown after filling.
    FillDatabaseImageCombo(databases);
    SelectComboItemByText(&databases, ini.ReadString("General", "Database", databases.currentText()));
}

QString TfmServiceWithKeshTemplate::GetTemplatesRegistryKey() const
{
    const TServiceConsts* consts = GetServiceConsts();
    return consts ? consts->TemplatesRegistryKey() : QString();
}

// Writes nothing itself: it leaves the file name in dlgSaveTemplate and the comment in
// TemplateComment, where WriteTemplateHeader picks it up. Cancelling leaves both unchanged.
bool TfmServiceWithKeshTemplate::ExecuteSaveTemplateDialog()
{
    auto dialog = CreateForm<TfmSaveTemplateDlg>(GetServiceConsts(), this);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    TemplateComment = dialog->Comment();
    dlgSaveTemplate.FileName = dialog->FileName();
    return true;
}

// The service wizard

TfmServiceWizard::TfmServiceWizard(QWidget* parent) : TfmServiceWithKeshTemplate(parent) {}

// In a template-only wizard saving is the final step, so it closes the wizard with Ok.
void TfmServiceWizard::TemplateSaved(const QString& fileName)
{
    SavedTemplateFileName = fileName;
    if (IsTemplateOnly())
        SetModalResult(ModalResult::Ok);
}

TAction* TfmServiceWizard::RunAction() const
{
    // While the worker is busy, the inherited action is used even in a template-only wizard.
    return IsTemplateOnly() && !IsWorking() ? aSaveTemplate : TfmServiceWithKeshTemplate::RunAction();
}

void TfmServiceWizard::pcWizardChange()
{
    // The inherited handler runs first, so that the texts set below for the finish page are the
    // ones that remain.
    TfmServiceWithKeshTemplate::pcWizardChange();
    if (!IsTemplateOnly() || pcWizard->ActivePage() != tsFinish)
        return;
    aSaveTemplate->setText(GetLocalizedText("sSave", "Save..."));
    aSaveTemplate->setIcon({});
    const QString ready = GetLocalizedText("sSaveTemplate", "Click 'Save' to save template.");
    laReady->setText(ready);
    SetInfoComment(tsFinish->PageIndex(), ready);
    if (TProgressFrame* frame = GetProgressFrame())
        frame->laStatus->setText(ready);
    UpdateButtons();
}

void TfmServiceWizard::FormCreate()
{
    TfmServiceWithKeshTemplate::FormCreate();
    cbCloseWizard->setChecked(FormStorage.ReadInteger("CloseAfter", 0) == 1);
}

void TfmServiceWizard::FormDestroy()
{
    FormStorage.WriteInteger("CloseAfter", cbCloseWizard->isChecked() ? 1 : 0);
    TfmServiceWithKeshTemplate::FormDestroy();
}

// Compares host and name only, so two registrations that differ just in their user count as the
// same. Without a current database the answer is false.
bool TfmServiceWizard::IsSameDatabase(const TOraDatabase& database) const
{
    const TOraDatabase* current = GetWizardDatabase();
    return current && current->Host.Get() == database.Host.Get() && current->Name.Get() == database.Name.Get();
}

void TfmServiceWizard::SetWizardDatabase(TOraDatabase* database)
{
    // Null never clears the current choice, and choosing the same database again does not trigger
    // the inherited change.
    if (!database || IsSameDatabase(*database))
        return;
    TfmServiceWithKeshTemplate::SetWizardDatabase(database);
}

bool TfmServiceWizard::StartRun()
{
    // The action returns nothing, so whether a worker is now running is the only sign that the run
    // began.
    aReadyExecute();
    return IsWorking();
}

void TfmServiceWizard::PrepareRunUI()
{
    // Starts as a failure and turns true only when the worker reports success. A worker that ends
    // early by an exception therefore counts as failed in WorkFinished.
    RunSucceeded = false;
    RunLog.clear();
    TfmServiceWithKeshTemplate::PrepareRunUI();
}

void TfmServiceWizard::WorkFinished()
{
    // A run that failed keeps the wizard open, whatever failed.
    if (!RunSucceeded)
        HadErrors = true;
    TfmServiceWithKeshTemplate::WorkFinished();
}

// Both callbacks run inside the try block, so an exception from either becomes part of the log and
// a failed result. beforeSilentRun may be empty and is called only for mode 0.
TServiceRunResult RunServiceWizard(TfmServiceWizard& wizard, int mode, const std::function<void()>& setUp,
                                   const std::function<void()>& beforeSilentRun)
{
    wizard.RunSucceeded = true;
    wizard.RunLog.clear();
    if (mode != 0)
        wizard.bTemplates->setVisible(mode == 10);
    try {
        setUp();
        if (mode != 0) {
            wizard.ShowModal();
        } else {
            if (beforeSilentRun)
                beforeSilentRun();
            if (!wizard.StartRun())
                throw EError(GetLocalizedText("sNoDatabaseToRun", "There is no database to run on."));
            // The worker fills RunLog and RunSucceeded at its end, so returning earlier would
            // answer with unfinished values.
            wizard.WaitForWorker();
        }
    } catch (const std::exception& error) {
        wizard.RunLog = wizard.RunLog.isEmpty() ? MessageOf(error) : wizard.RunLog + "\r\n\r\n" + MessageOf(error);
        wizard.RunSucceeded = false;
        if (mode != 0)
            ReportException(error);
    }
    return {wizard.RunLog, wizard.RunSucceeded, wizard.SavedTemplateFileName};
}

TfmOraCommonServiceWizard::TfmOraCommonServiceWizard(QWidget* parent) : TfmServiceWizard(parent)
{
    laDatabases->setBuddy(cbDatabases);
}

// The worker

TServiceThread::TServiceThread(TfmServiceWizard& wizard, IProgressReceiver* progress)
    : TWizardThread(wizard, progress), ServiceWizard(wizard)
{
}

// Kinds 0 and 1 and errors each advance the progress bar; 2 changes only the status and 4 only the
// log. The step count given to Progress.Start must fit the number of advancing messages. Other
// kinds are dropped.
void TServiceThread::PostServiceMessage(const QString& text, int kind)
{
    switch (kind) {
    case 0:
    case 1:
        Progress.Status(text);
        Progress.Step();
        break;
    case 2:
        Progress.Status(text);
        break;
    case TCoreService::ErrorMessage:
        Progress.Error(text);
        Progress.Step();
        break;
    case 4:
        Progress.Log(text);
        break;
    default:
        break;
    }
}

void TServiceThread::Execute()
{
    std::unique_ptr<TCoreService> service = CreateService();
    if (!service)
        throw EError("The wizard has no service to run.");
    service->Localize = [](const QString& identifier, const QString& text) {
        return GetLocalizedText(identifier, text);
    };
    // Stopping is cooperative: the service learns of it only when it calls this handler.
    service->OnCheckStop = [this](TCoreService&, bool& stop) { stop = Terminated(); };
    Progress.ClearLog();
    Progress.Status(GetLocalizedText("sPreparing", "Preparing..."));

    QString prepareError;
    Prepared = false;
    try {
        Synchronize([&] { PrepareService(*service); });
        Prepared = true;
    } catch (const EAbort&) {
        // An abort leaves Execute here, before the progress starts. Another EError is kept as
        // text, so that it can be shown after Progress.Start and the run still finishes with a
        // log.
        throw;
    } catch (const EError& error) {
        prepareError = MessageOf(error);
    }
    // Asked for after the preparation, so the count can depend on what PrepareService has set.
    Progress.Start(GetStepCount(*service));

    // Disconnects on every way out from here, exceptions included. It acts when Execute ends, so
    // AfterRun can still use the connection.
    const auto disconnect = qScopeGuard([this] {
        if (Database && Database->IsConnected())
            Database->Disconnect();
    });
    if (Prepared) {
        RunService(*service);
    } else {
        Progress.Status(prepareError);
        Progress.Failed();
        Succeeded = false;
    }
    // Set before AfterRun and FinishRun, so that both find the outcome in the wizard.
    Synchronize([this] { ServiceWizard.RunSucceeded = Succeeded; });
    AfterRun();
    Synchronize([this] { FinishRun(); });
}

void TServiceThread::TerminateRequested()
{
    // A long statement would keep the service from reaching its next stop check, so the statement
    // itself is broken off.
    if (Database)
        Database->GetSession().BreakExecution();
}

void TServiceThread::RunService(TCoreService& service)
{
    service.OnMessage = [this](TCoreService&, const QString& text, int kind) {
        PostServiceMessage(text, kind);
        if (kind == TCoreService::ErrorMessage)
            ServiceWizard.HadErrors = true;
    };
    bool failed = false;
    try {
        // Connecting happens inside the try block, so a refused logon is reported like a failure
        // of the run itself.
        BeforeRun(service);
        if (UsesService())
            service.Run();
        else
            RunWithoutService();
    } catch (const EAbort&) {
        // An abort fails the run without an error line; the closing message below tells the user
        // enough.
        failed = true;
    } catch (const EError& error) {
        failed = true;
        service.Log(GetLocalizedText("sFailed", "Failed") + ": " + MessageOf(error), TCoreService::ErrorMessage);
    }
    // Work done without the service has no success flag of its own, so it succeeds when nothing
    // was thrown.
    Succeeded = !failed && (UsesService() ? service.GetSuccess() : true);
    // Success is tested before the stop request, so a stop that comes too late to prevent success
    // still shows as completed.
    if (Succeeded)
        Progress.Completed();
    else if (Terminated())
        Progress.Interrupted(GetLocalizedText("sInterrupted", "Interrupted by user!"));
    else
        Progress.Failed();
}

void TServiceThread::FinishRun()
{
    ServiceWizard.RunLog.clear();
    if (TProgressFrame* frame = ServiceWizard.GetProgressFrame()) {
        // Pending progress output has to reach the frame before its text is read, or the last
        // lines could be absent from RunLog.
        Progress.Deliver();
        // Line ends become CR LF: "a\nb" gives "a\r\nb\r\n". Without a progress frame the log
        // stays empty.
        for (const QString& line : frame->LogText().split(u'\n'))
            ServiceWizard.RunLog += line + "\r\n";
        // The caller gets the log from its first line on, without the blank in front of the first banner.
        ServiceWizard.RunLog = TrimLeft(ServiceWizard.RunLog);
    }
}

void TOraServiceThread::PrepareService(TCoreService& service)
{
    // A service of another base class is left without a database. The pointer is only lent, so the
    // thread's Database must outlive the service's use of it.
    if (auto* oracle = dynamic_cast<TOraBaseService*>(&service))
        oracle->SetDatabase(Database.get());
}

void TOraServiceThread::BeforeRun(TCoreService&)
{
    // Connects on the worker, so a slow logon does not block the window. Without a database the
    // run goes on unconnected.
    if (Database)
        Database->ConnectOrThrow();
}

} // namespace quillon
