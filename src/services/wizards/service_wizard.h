#pragma once

#include "controls/editors/button_edit.h"
#include "foundation/ini_file.h"
#include "services/wizards/ora_service.h"
#include "services/wizards/service_consts.h"
#include "shell/dialogs/dialog.h"
#include "shell/wizards/threaded_wizard.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace quillon {

/// Asks for the file name and the comment of a service template. A bare name goes into the default template folder.
class TfmSaveTemplateDlg : public TfmDialog {
public:
    explicit TfmSaveTemplateDlg(const TServiceConsts* consts, QWidget* parent = nullptr);

    /// The completed name, after the dialog closed with OK.
    QString FileName() const { return m_fileName; }
    QStringList Comment() const;

    CONTROL(QLabel, laFileName, "&File name");
    CONTROL(TFileNameEdit, feFilename, FileDialogKind::Save, QString(), QString());
    CONTROL(QLabel, laComment, "&Comment");
    CONTROL(QPlainTextEdit, meComment);
    CONTROL(QPushButton, buSave, "Save", with::Default);
    CONTROL(QPushButton, buCancel, "Cancel", with::Result(ModalResult::Cancel));
    CONTROL(QPushButton, buHelp, "&Help");

private:
    QString GetPlacementSection() const override { return "SaveTemplateOptions"; }
    void buSaveClick();

    QString m_extension;
    QString m_fileName;
};

/// The templates of a DBA service: their header, their comment, the save dialog and the list of recent templates.
class TfmServiceWithKeshTemplate : public TfmThreadedWizard {
public:
    explicit TfmServiceWithKeshTemplate(QWidget* parent = nullptr);

    /// The comment lines typed in the save dialog, written into the next template.
    QStringList TemplateComment;

    /// Null for a wizard that has none.
    virtual const TServiceConsts* GetServiceConsts() const = 0;
    /// Product, version and comment, which come first in the template.
    void WriteTemplateHeader(TIniFile& ini) const;

protected:
    QString GetTemplatesRegistryKey() const override;
    bool ExecuteSaveTemplateDialog() override;
    void FormCreate() override;
};

/// A DBA service wizard: its run in a service thread, and what the automation reads after it. GUI thread.
class TfmServiceWizard : public TfmServiceWithKeshTemplate {
public:
    explicit TfmServiceWizard(QWidget* parent = nullptr);

    /// The outcome of the last run, as its worker published it.
    bool RunSucceeded = false;
    /// The progress log of the last run, each line ending in CR LF.
    QString RunLog;
    QString SavedTemplateFileName;

    /// The same host and name as the wizard's database.
    bool IsSameDatabase(const TOraDatabase& database) const;
    void SetWizardDatabase(TOraDatabase* database) override;
    /// Null when the wizard shows no progress.
    virtual TProgressFrame* GetProgressFrame() const = 0;
    /// Starts the run as Run does; false when nothing was started.
    bool StartRun();
    /// With the Templates button hidden, as another program asks, the wizard only saves a template: on the last page
    /// Next is "Save...", and the wizard closes once it has saved.
    bool IsTemplateOnly() const { return bTemplates->isHidden(); }

protected:
    TAction* RunAction() const override;
    void TemplateSaved(const QString& fileName) override;
    void pcWizardChange() override;
    void FormCreate() override;
    void FormDestroy() override;
    /// A run that ends before its worker published an outcome has failed.
    void PrepareRunUI() override;
    void WorkFinished() override;
};

/// The database that the user works with, or null.
TOraDatabase* ActiveDatabase();

/// The result of a run that another program asked for.
struct TServiceRunResult {
    QString Log;
    bool Succeeded = false;
    QString SavedTemplateFileName;
};

/// A run for another program. `setUp` chooses the database and loads the template. Mode 0 then runs without showing
/// the wizard, after `beforeSilentRun`, and waits for the worker while serving events; other modes show it modally,
/// with the templates only for 10. A failure in any step is appended to the log and fails the call, as does a run
/// that fails.
TServiceRunResult RunServiceWizard(TfmServiceWizard& wizard, int mode, const std::function<void()>& setUp,
                                   const std::function<void()>& beforeSilentRun = {});

/// The Oracle layer: the database list on the first page and a page for further settings.
class TfmOraCommonServiceWizard : public TfmServiceWizard {
public:
    explicit TfmOraCommonServiceWizard(QWidget* parent = nullptr);

    CONTROL(QLabel, laDatabases, "&Database");
    CONTROL(QComboBox, cbDatabases);
    CONTROL(TTabSheet, tsAdditionalSettings);

    /// The database chosen on the first page; null until one is.
    TOraDatabase* Database() const { return m_database; }

protected:
    /// Disconnects the chosen database when the wizard connected it itself.
    void DisconnectOwnDatabase();
    /// A template written anew: the old file goes, and the header and the chosen database come first.
    TIniFile NewTemplate(const QString& fileName) const;
    /// The template to load, which must exist. The database list is offered again and chooses the database that the
    /// template names, else keeps the current one.
    TIniFile OpenTemplate(const QString& fileName);
    /// The help topic of each page.
    void SetPageHelp(std::initializer_list<std::pair<TTabSheet*, int>> pages);

    Handle<TOraDatabase> m_database;
    /// The wizard connected `m_database` itself, and disconnects it again when it goes back to the start or closes.
    bool m_connectedHere = false;
};

/// A service wizard that shows the progress and the log of its run on its finish page.
class TfmOraProgressServiceWizard : public TfmOraCommonServiceWizard {
public:
    using TfmOraCommonServiceWizard::TfmOraCommonServiceWizard;

    TProgressFrame* GetProgressFrame() const override { return ProgressFrame; }

    CONTROL(TProgressFrame, ProgressFrame);

protected:
    /// The finish page: its comment, the text above the progress, and the progress.
    void LayFinishPage(const QString& comment, const QString& ready);
};

/// Opens the wizard of this class on the database, the active one when null, and shows it beside the main window.
template <class Wizard>
Wizard* ShowServiceWizardOf(TOraDatabase* database)
{
    auto* wizard = OpenForm<Wizard>();
    wizard->SetDatabase(database ? database : ActiveDatabase());
    return wizard;
}

/// A run of a wizard of this class for another program, as `RunServiceWizard` does it: `configure` presets the new
/// wizard, which then takes the database (when one is given) and the template (when one is named).
template <class Wizard>
TServiceRunResult RunServiceWizardOf(TOraDatabase* database, int mode, const QString& templateFileName,
                                     const std::function<void(Wizard&)>& configure = {},
                                     const std::function<void(Wizard&)>& beforeSilentRun = {})
{
    FormPtr<Wizard> wizard = CreateForm<Wizard>();
    if (configure)
        configure(*wizard);
    return RunServiceWizard(
        *wizard, mode,
        [&] {
            if (database)
                wizard->SetDatabase(database);
            if (!templateFileName.isEmpty())
                wizard->LoadTemplate(templateFileName);
        },
        beforeSilentRun ? std::function<void()>([&] { beforeSilentRun(*wizard); }) : std::function<void()>());
}

/// The worker of a service wizard: it makes the service, has the wizard fill it on the GUI thread, runs it on its own
/// copy of the database, and turns the service's messages into progress.
class TServiceThread : public TWizardThread {
public:
    TServiceThread(TfmServiceWizard& wizard, IProgressReceiver* progress);

    bool Prepared = false;
    bool Succeeded = false;

protected:
    virtual std::unique_ptr<TCoreService> CreateService() = 0;
    /// On the GUI thread: copies the wizard's options into the service. A subclass calls the inherited one first.
    virtual void PrepareService(TCoreService& service) = 0;
    virtual int GetStepCount(const TCoreService&) const { return 2; }
    /// Before the run, on the worker.
    virtual void BeforeRun(TCoreService&) {}
    virtual void AfterRun() {}
    virtual bool UsesService() const { return true; }
    virtual void RunWithoutService() {}
    /// On the GUI thread at the very end.
    virtual void FinishRun();
    void PostServiceMessage(const QString& text, int kind);

    TfmServiceWizard& ServiceWizard;

private:
    void Execute() override;
    /// Breaks the statement that the service is waiting for.
    void TerminateRequested() override;
    void RunService(TCoreService& service);
};

/// The Oracle layer of the worker: the service runs on the worker's own connection of the database.
class TOraServiceThread : public TServiceThread {
public:
    using TServiceThread::TServiceThread;

protected:
    void PrepareService(TCoreService& service) override;
    void BeforeRun(TCoreService& service) override;
};

/// The worker of a wizard whose service is of one class: `prepare` copies the wizard's options into the service on the
/// GUI thread. Without `connects`, the service works without a connection, as one that only writes files.
template <class Service>
class TOraServiceThreadOf : public TOraServiceThread {
public:
    using TPrepare = std::function<void(Service&)>;
    TOraServiceThreadOf(TfmServiceWizard& wizard, IProgressReceiver* progress, TPrepare prepare, bool connects)
        : TOraServiceThread(wizard, progress), m_prepare(std::move(prepare)), m_connects(connects)
    {
    }

protected:
    std::unique_ptr<TCoreService> CreateService() override { return std::make_unique<Service>(); }
    void PrepareService(TCoreService& service) override
    {
        TOraServiceThread::PrepareService(service);
        m_prepare(static_cast<Service&>(service));
    }
    void BeforeRun(TCoreService& service) override
    {
        if (m_connects)
            TOraServiceThread::BeforeRun(service);
    }

private:
    TPrepare m_prepare;
    bool m_connects;
};

/// That worker on its own copy of the database. Null when a service that connects has no database to run on.
template <class Service>
TThreadPtr<TWizardThread> MakeServiceThread(TfmServiceWizard& wizard, TOraDatabase* database,
                                            IProgressReceiver* progress, std::function<void(Service&)> prepare,
                                            bool connects = true)
{
    if (connects && !database)
        return nullptr;
    auto thread = std::make_unique<TOraServiceThreadOf<Service>>(wizard, progress, std::move(prepare), connects);
    thread->PrepareDatabase(database);
    if (connects && !thread->Database)
        return nullptr;
    return thread;
}

} // namespace quillon
