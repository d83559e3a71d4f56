/*
 * Walks the user through choosing a database, what to extract and how, then runs the extraction on
 * a worker and can open the finished script. Leaving the first page binds m_source, and the object
 * lists, the schema list and the default file names are filled from it, so LeaveBeginPage has to
 * succeed before the later pages mean anything. When the run starts, the state of the controls is
 * copied into a TExtractSettings and given to the thread, which reports back through the progress
 * frame, ErrorCount and ScriptWritten. Templates store the same choices in an INI file; loading
 * one sets the database at once and keeps the rest pending until a database is bound.
 */
#include "compare/extract/extract_wizard.h"

#include "controls/core/busy_cursor.h"
#include "controls/core/widget_tree.h"
#include "controls/kit.h"
#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "metadata/extract/ora_extract.h"
#include "metadata/security/user.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon {
namespace {

// While rows are read, the status changes at rows 50, 100, 150 and so on, so that a large table
// does not flood the progress frame.
constexpr int RecordProgressStep = 50;
const QString General = QStringLiteral("General");
const QString OptionsSection = QStringLiteral("Options");
const QString DataTablesSection = QStringLiteral("DataTables");

// Stages without a case here, such as 4 and 5, give an empty text. The caller skips an empty text,
// so the previous status stays on show.
QString StageText(int stage)
{
    switch (stage) {
    case 0:
        return GetLocalizedText("sPreparing", "Preparing...");
    case 1:
        return GetLocalizedText("sRefreshingMetadata", "Refreshing Metadata...");
    case 2:
        return GetLocalizedText("sCompleted", "Completed");
    case 3:
        return GetLocalizedText("sGeneratingDrop", "Generating DROP statements...");
    case 6:
        return GetLocalizedText("sCalculateDeps", "Calculating dependencies...");
    default:
        return {};
    }
}

/// The key of a selected object in a template: the kind's caption without its last character, "_" and the index.
QString ObjectKey(const QString& caption, int index)
{
    // A caption "Tables" with index 0 gives "Table_0". SaveTemplate and ApplyTemplate both build
    // their keys here, so a change to the format makes templates already saved unreadable.
    return Format("%s_%d", caption.left(caption.size() - 1), index);
}

} // namespace

void TExtractMetadataThread::Execute()
{
    // Without a database there is nothing to run on, and the run ends as an abort and not as a
    // counted error.
    if (!Database)
        throw EAbort();
    ErrorCount = 0;
    try {
        Extract();
    } catch (const EAbort&) {
        // Handlers are tried in order, so an abort leaves here untouched: it is not counted, sets
        // no HadErrors and shows no "Failed" status.
        throw;
    } catch (const std::exception& error) {
        // A run that stops on an error says so in its status, and the log keeps the reason.
        ++ErrorCount;
        Wizard.HadErrors = true;
        Progress.Status(FormatLocalizedText("sFailedEx", "Failed: %s", MessageOf(error)));
        Progress.Failed();
    }
}

// Sets up the extractor, whose callbacks drive the progress frame and carry the stop request, then
// generates the script and reports the outcome. An exception from any step goes up to Execute,
// which turns it into a failed run.
void TExtractMetadataThread::Extract()
{
    // The total is not known yet; OnProgressMax supplies it once the extractor has worked it out.
    Progress.Start(0);
    Progress.Status(GetLocalizedText("sPreparing", "Preparing..."));
    if (!Database->IsConnected())
        Database->ConnectOrThrow();
    Database->ShowStorageParameters = Settings.ShowStorageParameters;

    TOraMetaData extractor;
    extractor.SetDatabase(Database.get());
    // The settings go in before anything below reads the extractor, because the check of
    // BlobsToFile further down relies on them.
    Settings.ApplyTo(extractor);
    extractor.OnProgressMax = [this](qint64 total) { Progress.SetMaximum(total); };
    extractor.OnStage = [this](int stage) {
        if (const QString text = StageText(stage); !text.isEmpty())
            Progress.Status(text);
    };
    extractor.OnObjectProgress = [this](const QString& name, bool& abort) {
        Progress.Status(FormatLocalizedText("sExtractingDefFor", "Extracting definition for %s...", name));
        // An abort that is already set stays set; the thread's own stop request is only added to
        // it. The other callbacks with an abort flag do the same.
        abort = abort || Terminated();
    };
    const QString completed = GetLocalizedText("sCompleted", "Completed");
    extractor.OnObjectExtracted = [this, completed](const QString&) {
        Progress.Step();
        Progress.Status(completed);
    };
    extractor.OnBeforeTableData = [this](const QString& table) {
        Progress.Status(FormatLocalizedText("sExtractingDataFor", "Extracting data for %s...", table));
    };
    extractor.OnRecord = [this](const QString& table, bool& abort, qint64 rows) {
        // The test for rows above zero is needed because 0 % 50 is also 0, which would report a
        // record number before any row was read.
        if (rows > 0 && rows % RecordProgressStep == 0)
            Progress.StatusOnly(FormatLocalizedText("sExtractingDataFor", "Extracting data for %s...", table) + " ("
                                + FormatLocalizedText("sRecordNumber", "Record number : %d", rows) + ")");
        abort = abort || Terminated();
    };
    extractor.OnAfterTableData = [this, completed](const QString&) {
        Progress.Status(completed);
        Progress.Step();
    };
    // An error on one object is logged and counted, and the run goes on with the next unless
    // AbortOnError is set or a stop was asked for. Three bad objects with AbortOnError off leave
    // ErrorCount at 3.
    extractor.OnExtractError = [this](const QString&, bool& abort, const std::exception& error) {
        ++ErrorCount;
        Wizard.HadErrors = true;
        Progress.Error(QString::fromUtf8(error.what()));
        abort = abort || Terminated() || Settings.AbortOnError;
    };
    // This handler holds the local extractor by reference, so it must not be called after Extract
    // has returned.
    extractor.OnBeforeExtract = [&](QIODevice& stream) {
        extractor.WriteScriptText(ExtractScriptHeader(*Database), stream);
    };
    // The BLOB file name is passed on only when BLOB values go to a file of their own; in the
    // other modes the name in the settings is ignored.
    if (extractor.BlobsToFile)
        extractor.SetBlobFileName(Settings.BlobFileName);

    // The old script stays until the new one is whole on disk; a run that fails leaves it.
    TSafeFile file(ScriptFileName);
    extractor.GenerateScript(file);
    file.Commit();
    // Set only after Commit has returned. If generating or committing throws, the flag stays false
    // and WorkFinished opens nothing.
    ScriptWritten = true;

    // A value that became a marker text is a lost value, and the run says so.
    for (const QString& table : extractor.NullConvertedTables) {
        // Counts once for each table, however many of its values were replaced. Even one such
        // table keeps a script saved to a chosen file from being opened afterwards, since
        // WorkFinished wants ErrorCount to be 0 there.
        ++ErrorCount;
        Wizard.HadErrors = true;
        Progress.Error(FormatLocalizedText(
            "sValuesNotExtracted", "Some values of %s could not be written and were replaced by marker texts", table));
    }
    // Errors that did not stop the run are already in the log and in HadErrors, so such a run
    // still ends with the completed message. Only an abort ends it as interrupted.
    if (extractor.Aborted) {
        Wizard.HadErrors = true;
        Progress.Interrupted(GetLocalizedText("sInterrupted", "Interrupted by user!"));
    } else
        Progress.Completed(GetLocalizedText("sCompletedSuccessfully", "Process completed successfully!"));
}

// Builds the pages, sets the defaults and fills the database list. The order matters towards the
// end: the current database is selected before the signals are connected, so SourceChanged does
// not run during construction and its effects are applied by hand.
TfmExtractMetadata::TfmExtractMetadata(QWidget* parent)
    : TfmThreadedWizard(parent), m_ownDatabase(std::make_unique<TOraDatabase>())
{
    wipWizard->SetCaption(Tr("Extract Database"));
    laWelcome->setText(Tr("Welcome to the Extract Database Wizard!\r\nThis wizard allows you to extract the database "
                          "structure and table data into SQL script."));
    dlgLoadTemplate = dlgSaveTemplate = {.Filter = Tr("Extract Database Templates (*.emt)|*.emt|All Files (*.*)|*.*"),
                                         .DefaultExtension = "emt"};
    laWill->setText(Tr("The wizard will guide you through the process of selecting objects to extract structure and "
                       "data, and setting extract options."));
    SetInfoComment(0, Tr("Select the source database"));
    Lay(tsBegin, Column{laWelcome, laWill, Form{{laSourceDB, cbSourceDB}}, chExtractAll, Stretch{}});
    Lay(AddStep(tsFile, Tr("Select the script destination")), Column{laFile, frmScriptDest, Stretch{}});
    Lay(AddStep(tsTarget, Tr("Select database components to extract")),
        Column{laTarget, laWhich, raBoth, raStructure, raData, Stretch{}});
    Lay(AddStep(tsBlob, Tr("Select BLOB fields extraction method")), Column{laBlob, frmBlob, Stretch{}});
    Lay(paStructure, Column{Form{{laObjects, cbObjects}}, Grow{frmMetaObjects}});
    Lay(AddStep(tsMetaObjects, Tr("Select database objects to extract their structure")),
        Column{rbAllMeta, Row{rbAllMetaOfSchema, laSchema, Grow{cbSchema}}, rbSelMeta, Grow{paStructure}});
    Lay(AddStep(tsDataObjects, Tr("Select database objects to extract their data")),
        Column{rbAllData, rbDataSame, rbSelData, Grow{frmDataObjects}});
    Lay(gbData, Column{Form{{laRecsInBlock, edRecsInBlock}}, chInsertCommit, chDeleteExistingRecords});
    Lay(gbScript, Column{chUseDropObjects, chAddGrantScript, chInsertDiscription, chCalcDeps, chIgnoreDatabaseObjects,
                         chShowStorageParameters});
    Lay(AddStep(tsOptions, Tr("Select additional options for destination script")),
        Column{cbAbortOnError, Row{Grow{gbData}, Grow{gbScript}}, Stretch{}});
    // The page index is read after all the steps have been added, so the text lands on the page's
    // final position.
    SetInfoComment(tsFinish->PageIndex(), Tr("Click \"Run\" to extract metadata"));
    laReady->setText(Tr("Click \"Run\" to extract metadata."));
    Lay(tsFinish, Column{laReady, Grow{ProgressFrame}, cbLoadToEditor});
    SetHelpContext(this, 9141);
    for (const auto& [page, topic] : {std::pair{tsBegin, 9141},
                                      {tsFile, 9142},
                                      {tsTarget, 9143},
                                      {tsBlob, 9144},
                                      {tsMetaObjects, 9145},
                                      {tsDataObjects, 9146},
                                      {tsOptions, 9147},
                                      {tsFinish, 9148}})
        SetHelpContext(page, topic);

    // These three ticks are the starting choices: structure and data, the objects of one schema,
    // and data of the same tables. UpdateScopes at the end brings the dependent controls in line
    // with them.
    raBoth->setChecked(true);
    rbAllMetaOfSchema->setChecked(true);
    rbDataSame->setChecked(true);
    // The range has to be set before the value. A QSpinBox starts with a maximum of 99 and clamps
    // what it is given, so 500 would become 99. The minimum of 1 rules out blocks without records.
    edRecsInBlock->setRange(1, std::numeric_limits<int>::max());
    edRecsInBlock->setSingleStep(10);
    edRecsInBlock->setValue(500);
    for (QCheckBox* check :
         {cbAbortOnError, chAddGrantScript, chInsertDiscription, chCalcDeps, chShowStorageParameters, cbLoadToEditor})
        check->setChecked(true);
    // The box is ticked and cannot be changed by hand, but ApplyTemplate can still untick it,
    // because it sets the tick without looking at the enabled state.
    chInsertDiscription->setEnabled(false);
    frmScriptDest->SetLoadToScriptEditor(false);
    frmBlob->SetBlobStringsCaption(
        GetLocalizedText("sBlobAsStringsNR", "&Extract BLOB fields as strings (not recommended)"));

    // The registered databases, sorted by alias where the explorer sorts them so.
    for (const TOraDatabase* database : FillDatabaseList())
        cbSourceDB->addItem(database->Alias.Get(), database->Alias.Get());
    // findData gives -1 for an alias that is not in the list, and std::max turns that into the
    // first entry.
    if (const TOraDatabase* active = dmGlobal().GetActiveDatabase())
        cbSourceDB->setCurrentIndex(std::max(0, cbSourceDB->findData(active->Alias.Get())));
    connect(cbSourceDB, &QComboBox::currentIndexChanged, this, [this] { SourceChanged(); });
    connect(cbObjects, &QComboBox::currentIndexChanged, this, [this] {
        // Clearing the box sends index -1, which has no kind to show and is ignored.
        if (cbObjects->currentIndex() >= 0)
            frmMetaObjects->SetObjectKind(static_cast<ObjectKind>(cbObjects->currentData().toInt()));
    });
    // Switching from one button to another sends toggled twice, once for the one going off and
    // once for the one coming on. UpdateScopes can take that, as it only derives its state from
    // the current ticks.
    for (QRadioButton* choice : {rbAllMeta, rbAllMetaOfSchema, rbSelMeta, rbAllData, rbDataSame, rbSelData})
        connect(choice, &QRadioButton::toggled, this, [this] { UpdateScopes(); });
    frmMetaObjects->OnChange.Subscribe(this, [this] { UpdateButtons(); });
    frmDataObjects->OnChange.Subscribe(this, [this] { UpdateButtons(); });
    // Stands in for SourceChanged, which was not yet connected when the database was selected
    // above.
    if (TOraDatabase* database = SourceDatabase())
        chShowStorageParameters->setChecked(database->ShowStorageParameters);
    UpdateScopes();
}

TfmExtractMetadata::~TfmExtractMetadata() = default;

void TfmExtractMetadata::FormDestroy()
{
    TfmThreadedWizard::FormDestroy();
    // m_source may point to m_ownDatabase, so it is cleared before that connection is closed.
    m_source = nullptr;
    try {
        if (m_ownDatabase->IsConnected())
            m_ownDatabase->Disconnect();
    } catch (const std::exception&) {
        // The window goes all the same; a connection that cannot be closed cleanly is dropped with the copy.
    }
}

// Looks the database up by its alias on each call and keeps no pointer to a registered database.
// Gives null when nothing is chosen, because the current data of an empty selection converts to an
// empty string.
TOraDatabase* TfmExtractMetadata::SourceDatabase() const
{
    const QString alias = cbSourceDB->currentData().toString();
    return alias.isEmpty() ? nullptr : dmGlobal().GetDatabases().FindByAlias(alias);
}

// Null leaves the current choice alone, and an alias that is not listed selects the first entry.
// The base class therefore gets what the box shows now, which need not be the database passed in.
void TfmExtractMetadata::SetWizardDatabase(TOraDatabase* database)
{
    if (database)
        cbSourceDB->setCurrentIndex(std::max(0, cbSourceDB->findData(database->Alias.Get())));
    TfmThreadedWizard::SetWizardDatabase(SourceDatabase());
}

// Undoes the binding made by LeaveBeginPage. With m_source null the next call binds again, and
// with m_databaseChanged set it replaces the script and BLOB file names that were made for the
// previous database.
void TfmExtractMetadata::SourceChanged()
{
    m_source = nullptr;
    m_databaseChanged = true;
    if (TOraDatabase* database = SourceDatabase())
        chShowStorageParameters->setChecked(database->ShowStorageParameters);
    TfmThreadedWizard::SetWizardDatabase(SourceDatabase()); // which names it in the caption
    UpdateButtons();
}

QString TfmExtractMetadata::GetWizardCaption() const
{
    QString caption = GetLocalizedText("sExtractDatabaseWizard", "Extract Database Wizard");
    if (const TOraDatabase* source = SourceDatabase(); source && !source->Alias.Get().isEmpty())
        caption += " - [" + source->Alias.Get() + "]";
    return caption;
}

QIcon TfmExtractMetadata::GetImage() const
{
    return Icon("document-export");
}

// The kinds depend on the server version and on catalog privileges, so they are known only for a
// bound database. Until then the list is empty, and Settings and SaveTemplate find no selected
// objects to record.
std::vector<ObjectKind> TfmExtractMetadata::OfferedKinds() const
{
    return m_source ? ExtractObjectKinds(m_source->ServerVersion, m_source->HasCatalogPrivileges)
                    : std::vector<ObjectKind>();
}

void TfmExtractMetadata::FillKinds()
{
    // Clearing and refilling would otherwise send index changes that switch the frame's object
    // kind. With signals blocked the frame keeps its kind, and pcWizardChange gives it the first
    // one when it has none.
    const QSignalBlocker blocker(cbObjects);
    cbObjects->clear();
    for (const ObjectKind kind : OfferedKinds())
        cbObjects->addItem(GetObjectTypePluralCaption(ObjectKindToCollectionKind(kind)), static_cast<int>(kind));
}

// Binds m_source to the chosen database and fills everything that depends on it. Returns true at
// once if a database is bound already, false if none is chosen, and throws if connecting fails.
// m_source is set only after connecting and reading the user names, so after a failure the next
// call starts afresh.
bool TfmExtractMetadata::LeaveBeginPage()
{
    if (m_source)
        return true;
    TOraDatabase* registered = SourceDatabase();
    if (!registered)
        return false;
    // The copy may still be connected to a database chosen earlier, so it is closed before it
    // takes over another registration.
    if (m_ownDatabase->IsConnected())
        m_ownDatabase->Disconnect();
    // A database that is not connected is browsed through a copy of its registration, so that choosing it here
    // leaves it as the explorer shows it.
    TOraDatabase* database = registered;
    if (!registered->IsConnected()) {
        m_ownDatabase->AssignRegistration(*registered);
        const TBusyCursor wait(true);
        m_ownDatabase->ConnectOrThrow();
        database = m_ownDatabase.get();
    }
    database->Get<TOraUsers>().RefreshNames();
    m_source = database;
    // The base class is given the registered database even when the browsing is done through the
    // copy.
    TfmThreadedWizard::SetWizardDatabase(registered);
    // The database's metadata folder, else the program's, else the current one.
    QString folder = database->MetaDir;
    if (folder.isEmpty())
        folder = *GetOraAppSettings().MetaDir;
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::currentPath();
    // A name the user has typed survives going back and forth; it is replaced only if it is empty
    // or the database has changed. An alias TEST gives TEST.sql here and TEST.blo below, both in
    // the same folder.
    if (m_databaseChanged || frmScriptDest->GetFileName().isEmpty())
        frmScriptDest->SetFileName(QDir(folder).filePath(database->Alias.Get() + ".sql"));
    if (m_databaseChanged || frmBlob->GetBlobFileName().isEmpty())
        frmBlob->SetBlobFileName(QDir(folder).filePath(database->Alias.Get() + ".blo"));
    frmMetaObjects->SetDatabaseItem(database);
    frmDataObjects->SetDatabaseItem(database);
    // Reads OfferedKinds, so it has to come after m_source is set.
    FillKinds();
    // The shown schema is read before the list is cleared, since clearing loses it.
    const QString shown = m_templateSchema.isEmpty() ? cbSchema->currentText() : m_templateSchema;
    cbSchema->clear();
    cbSchema->addItems(database->Get<TOraUsers>().GetNameList());
    // The template waits until now because it selects objects by kind, and the kinds need a bound
    // database. The exchange empties m_pendingTemplate before the call, so a template is tried
    // once, even if applying it throws.
    if (!m_pendingTemplate.isEmpty())
        ApplyTemplate(std::exchange(m_pendingTemplate, QString()));
    // ApplyTemplate may just have set m_templateSchema, so it is looked at again. The template's
    // schema comes first, then the one shown before, then the current user; a name that is not in
    // the list selects the first entry.
    const QString wanted = m_templateSchema.isEmpty() ? shown : m_templateSchema;
    cbSchema->setCurrentIndex(
        std::max(0, cbSchema->findText(wanted.isEmpty() ? database->GetCurrentUserName() : wanted)));
    m_templateSchema.clear();
    m_databaseChanged = false;
    return true;
}

// Each page has its own condition on top of the one of the base class. The last line lets the
// pages without a condition through and gives false for any page not named here, such as tsFinish.
bool TfmExtractMetadata::CanGoNext() const
{
    if (!TfmThreadedWizard::CanGoNext())
        return false;
    TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin)
        return SourceDatabase() != nullptr;
    if (page == tsFile)
        return frmScriptDest->IsLoadToScriptEditor() || !frmScriptDest->GetFileName().isEmpty();
    if (page == tsMetaObjects)
        return rbAllMeta->isChecked() || (rbAllMetaOfSchema->isChecked() && !cbSchema->currentText().isEmpty())
               || frmMetaObjects->SelectedCount() > 0;
    if (page == tsDataObjects)
        return rbAllData->isChecked() || rbDataSame->isChecked() || frmDataObjects->SelectedCount() > 0;
    return page == tsTarget || page == tsBlob || page == tsOptions;
}

// Decides which pages come next before the base class moves on, so the visibility must be settled
// by then. Returning early or throwing keeps the user on the current page.
void TfmExtractMetadata::aNextExecute()
{
    TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin) {
        if (!LeaveBeginPage())
            return;
        const bool all = chExtractAll->isChecked();
        for (TTabSheet* sheet : {tsMetaObjects, tsDataObjects, tsTarget})
            sheet->SetTabVisible(!all);
        // When not everything is extracted, the BLOB page is hidden only for now; leaving tsTarget
        // shows it again if data is wanted.
        tsBlob->SetTabVisible(all);
    } else if (page == tsTarget) {
        // Structure only shows the objects page and hides the BLOB and data pages. Data only hides
        // the objects page and shows the other two. Both shows all three.
        tsMetaObjects->SetTabVisible(!raData->isChecked());
        tsBlob->SetTabVisible(!raStructure->isChecked());
        tsDataObjects->SetTabVisible(!raStructure->isChecked());
        // "Same tables" refers to the choice on the objects page, so it needs both pages. If it
        // was chosen and is no longer possible, the choice falls back to all tables.
        rbDataSame->setEnabled(tsMetaObjects->TabVisible() && tsDataObjects->TabVisible());
        if (!rbDataSame->isEnabled() && rbDataSame->isChecked())
            rbAllData->setChecked(true);
        const bool data = raData->isChecked();
        // These options concern structure, so data only unticks them as well as disabling them.
        // Going back to structure enables them again but does not restore the ticks. The storage
        // parameters box is disabled too, but keeps its tick.
        if (data)
            for (QCheckBox* check : {chCalcDeps, chUseDropObjects, chAddGrantScript})
                check->setChecked(false);
        for (QWidget* control :
             {static_cast<QWidget*>(chCalcDeps), static_cast<QWidget*>(chUseDropObjects),
              static_cast<QWidget*>(chAddGrantScript), static_cast<QWidget*>(chShowStorageParameters)})
            control->setEnabled(!data);
        gbData->setEnabled(!raStructure->isChecked());
    } else if (page == tsFile && !frmScriptDest->IsLoadToScriptEditor()) {
        // A relative file name is resolved against the current directory before its folder is
        // checked.
        const QString folder = QFileInfo(frmScriptDest->GetFileName()).absolutePath();
        if (!QDir(folder).exists()) {
            const ModalResult answer = AskYesNoCancel(
                FormatLocalizedText("sDirectoryNotExistsCreate", "The folder '%s' does not exist.\r\nCreate?", folder));
            if (answer == ModalResult::Cancel)
                return;
            // Answering No goes on without creating the folder, Cancel stays on the page, and a
            // folder that cannot be created raises an error that also stays on the page.
            if (answer == ModalResult::Yes && !QDir().mkpath(folder))
                throw EFileError(Tr("The folder %s could not be created.", folder));
        }
    }
    TfmThreadedWizard::aNextExecute();
}

void TfmExtractMetadata::pcWizardChange()
{
    TfmThreadedWizard::pcWizardChange();
    TTabSheet* page = pcWizard->ActivePage();
    if (page == tsMetaObjects) {
        if (cbSchema->currentIndex() < 0 && m_source)
            cbSchema->setCurrentIndex(cbSchema->findText(m_source->GetCurrentUserName()));
        // Runs only while the frame has no kind yet. Qt already selects the first item when an
        // empty combo box is filled, so setting index 0 may send no signal; the kind is therefore
        // handed to the frame directly, with signals blocked so that it happens once.
        if (frmMetaObjects->GetObjectKind() == ObjectKind::Unknown && cbObjects->count() > 0) {
            {
                const QSignalBlocker blocker(cbObjects);
                cbObjects->setCurrentIndex(0);
            }
            frmMetaObjects->SetObjectKind(static_cast<ObjectKind>(cbObjects->currentData().toInt()));
        }
    } else if (page == tsDataObjects) {
        if (!rbDataSame->isEnabled() && rbDataSame->isChecked())
            rbSelData->setChecked(true);
        if (frmDataObjects->GetObjectKind() == ObjectKind::Unknown)
            frmDataObjects->SetObjectKind(ObjectKind::Table);
    } else if (page == tsOptions) {
        // The box can be used only when all objects are extracted with their structure. With the
        // scope set to one schema it is disabled and ticked; with all objects it is enabled and
        // unticked. The tick is derived anew each time the page opens.
        const bool enabled = (chExtractAll->isChecked() || rbAllMeta->isChecked()) && !raData->isChecked();
        // Ticked exactly while it is turned off: a tick that data alone forced is gone once all objects come again.
        chIgnoreDatabaseObjects->setEnabled(enabled);
        chIgnoreDatabaseObjects->setChecked(!enabled);
    } else if (page == tsFinish)
        UpdateFinishPage();
}

void TfmExtractMetadata::UpdateScopes()
{
    cbSchema->setEnabled(rbAllMetaOfSchema->isChecked());
    laSchema->setEnabled(rbAllMetaOfSchema->isChecked());
    paStructure->setEnabled(rbSelMeta->isChecked());
    frmDataObjects->setEnabled(rbSelData->isChecked());
    UpdateButtons();
}

void TfmExtractMetadata::UpdateFinishPage()
{
    cbLoadToEditor->setVisible(!frmScriptDest->IsLoadToScriptEditor());
    const bool all = chExtractAll->isChecked();
    // Structure counts as wanted when everything is extracted, or when data only is off and the
    // scope leaves something to extract. Choosing selected objects and picking none gives false,
    // which disables the three boxes below; of these only the DROP box also loses its tick.
    const bool structure =
        all || (!raData->isChecked() && (!rbSelMeta->isChecked() || frmMetaObjects->SelectedCount() > 0));
    for (QCheckBox* check : {chCalcDeps, chUseDropObjects, chAddGrantScript})
        check->setEnabled(structure);
    if (!chUseDropObjects->isEnabled())
        chUseDropObjects->setChecked(false);
    // The same rule for data: selected tables with none picked turns the data options off.
    gbData->setEnabled(
        all || (!raStructure->isChecked() && (!rbSelData->isChecked() || frmDataObjects->SelectedCount() > 0)));
}

// Takes a snapshot of the controls. The worker gets this copy and reads no widgets, so later
// changes in the window do not reach a run that has started.
TExtractSettings TfmExtractMetadata::Settings() const
{
    using S = TExtractSettings;
    S settings;
    settings.ExtractAll = chExtractAll->isChecked();
    settings.What = raBoth->isChecked()        ? S::Components::Both
                    : raStructure->isChecked() ? S::Components::Structure
                                               : S::Components::Data;
    settings.Scope = rbAllMeta->isChecked()           ? S::Objects::All
                     : rbAllMetaOfSchema->isChecked() ? S::Objects::Schema
                                                      : S::Objects::Selected;
    settings.Schema = cbSchema->currentText();
    // Names are copied whatever the scope is, so SelectedObjects can be filled while Scope says
    // All or Schema. Kinds without a selection get no entry.
    for (const ObjectKind kind : OfferedKinds())
        if (const QStringList names = frmMetaObjects->GetSelectedObjects(kind); !names.isEmpty())
            settings.SelectedObjects[ObjectKindToCollectionKind(kind)] = names;
    settings.DataScope = rbAllData->isChecked()    ? S::Data::All
                         : rbDataSame->isChecked() ? S::Data::SameAsObjects
                                                   : S::Data::Selected;
    settings.SelectedTables = frmDataObjects->GetSelectedObjects(ObjectKind::Table);
    settings.RecordsInBlock = edRecsInBlock->value();
    settings.CommitAfterBlock = chInsertCommit->isChecked();
    settings.DeleteExistingRecords = chDeleteExistingRecords->isChecked();
    settings.GenerateDropStatements = chUseDropObjects->isChecked();
    settings.GenerateObjectGrants = chAddGrantScript->isChecked();
    settings.InsertDescription = chInsertDiscription->isChecked();
    settings.CalculateDependencies = chCalcDeps->isChecked();
    settings.IgnoreServerObjects = chIgnoreDatabaseObjects->isChecked();
    settings.ShowStorageParameters = chShowStorageParameters->isChecked();
    settings.AbortOnError = cbAbortOnError->isChecked();
    settings.ExtractBlobs = frmBlob->IsExtractBlobs();
    settings.BlobsToFile = frmBlob->IsBlobsToFile();
    settings.BlobFileName = frmBlob->GetBlobFileName();
    settings.CompressBlobFile = frmBlob->GetCompressBlobFile();
    settings.CompressionLevel = frmBlob->GetCompressionLevel();
    settings.FileName = frmScriptDest->GetFileName();
    settings.LoadToScriptEditor = frmScriptDest->IsLoadToScriptEditor();
    settings.Charset = frmScriptDest->CharsetType();
    return settings;
}

// Prepares a run from the current controls. Binds the database first if that is not done or was
// undone by SourceChanged; null means that there is no database to run on.
TThreadPtr<TWizardThread> TfmExtractMetadata::CreateWorkThread()
{
    if (!m_source && !LeaveBeginPage())
        return nullptr;
    auto thread = std::make_unique<TExtractMetadataThread>(*this, ProgressFrame);
    // The run has a connection and metadata of its own, which the other windows do not see change.
    thread->PrepareDatabase(m_source);
    if (!thread->Database)
        return nullptr;
    thread->Settings = Settings();
    // The name is kept in the wizard too, because WorkFinished needs it to open the script and a
    // temporary name cannot be worked out from the controls.
    m_scriptFileName =
        thread->Settings.LoadToScriptEditor ? MakeTempFileName("extract", ".sql") : thread->Settings.FileName;
    thread->ScriptFileName = m_scriptFileName;
    // The folder of a saved script is remembered as the program's metadata folder, which
    // LeaveBeginPage falls back to for databases without one. The temporary folder is never
    // remembered.
    if (const QString folder = QFileInfo(m_scriptFileName).absolutePath();
        !thread->Settings.LoadToScriptEditor && QDir(folder).exists())
        GetOraAppSettings().MetaDir = folder;
    return thread;
}

void TfmExtractMetadata::WorkFinished()
{
    // The cast relies on CreateWorkThread, which makes no other type of thread.
    auto* thread = static_cast<TExtractMetadataThread*>(WorkThread.get());
    const bool toEditor = frmScriptDest->IsLoadToScriptEditor();
    // A script meant for the editor is opened even when errors were counted; a saved one only with
    // no errors and the box ticked. With ErrorCount at 2 the first opens and the second does not.
    // Both need ScriptWritten and the file on disk.
    if (thread && thread->ScriptWritten && (toEditor || (thread->ErrorCount == 0 && cbLoadToEditor->isChecked()))
        && QFile::exists(m_scriptFileName) && routes::explorer::OpenScript)
        routes::explorer::OpenScript(m_scriptFileName, SourceDatabase(),
                                     {.Charset = frmScriptDest->CharsetType(), .Temporary = toEditor});
    TfmThreadedWizard::WorkFinished();
}

// Writes the choices under the keys that ApplyTemplate reads, so a key, odd spellings included,
// has to be changed in both places or not at all.
void TfmExtractMetadata::SaveTemplate(const QString& fileName)
{
    const TExtractSettings settings = Settings();
    TIniFile ini = NewTemplateFile(fileName);
    ini.WriteString(General, "Database", cbSourceDB->currentText());
    ini.WriteBool(General, "ExtractCompletely", settings.ExtractAll);
    // Two flags hold the three-way choice: both is 1 and 1, structure 1 and 0, data 0 and 1. In
    // the same way, selected objects are stored as ExtractAll and ExtractSchema both being off.
    ini.WriteBool(General, "ExtractMetadata", !raData->isChecked());
    ini.WriteBool(General, "ExtractData", !raStructure->isChecked());
    ini.WriteBool(General, "ExtractAll", rbAllMeta->isChecked());
    ini.WriteBool(General, "ExtractSchema", rbAllMetaOfSchema->isChecked());
    ini.WriteString(General, "ExtractSchemaName", cbSchema->currentText());
    ini.WriteBool(General, "ExtractAllData", rbAllData->isChecked());
    ini.WriteBool(General, "ExtractDataSame", rbDataSame->isChecked());
    ini.WriteBool(General, "ScriptOptions", settings.LoadToScriptEditor);
    ini.WriteString(General, "FileName", settings.FileName);
    ini.WriteBool(General, "ExtractBlob", settings.ExtractBlobs);
    ini.WriteBool(General, "BlobIntoFile", settings.BlobsToFile);
    ini.WriteString(General, "BlobFileName", settings.BlobFileName);
    ini.WriteBool(General, "CompressBlob", settings.CompressBlobFile);
    ini.WriteInteger(General, "CompressionLevel", settings.CompressionLevel);
    ini.WriteBool(OptionsSection, "CalcDeps", settings.CalculateDependencies);
    ini.WriteBool(OptionsSection, "ShowStorageParameters", settings.ShowStorageParameters);
    ini.WriteBool(OptionsSection, "IgnoreDatabaseObjects", settings.IgnoreServerObjects);
    ini.WriteBool(OptionsSection, "GenerateDropStatements", settings.GenerateDropStatements);
    ini.WriteBool(OptionsSection, "GenerateObjGrants", settings.GenerateObjectGrants);
    ini.WriteBool(OptionsSection, "InsertDiscribtion", settings.InsertDescription);
    ini.WriteInteger(OptionsSection, "CommitAfter", settings.RecordsInBlock);
    // Written as off while the box is disabled, whatever its tick; ApplyTemplate mirrors this by
    // unticking a disabled box.
    ini.WriteBool(OptionsSection, "InsertCommit", chInsertCommit->isEnabled() && settings.CommitAfterBlock);
    ini.WriteBool(OptionsSection, "DeleteExistingRecords", settings.DeleteExistingRecords);
    ini.WriteBool(OptionsSection, "LoadToEditor", cbLoadToEditor->isChecked());
    ini.WriteBool(OptionsSection, "AbortOnError", settings.AbortOnError);
    for (const ObjectKind kind : OfferedKinds()) {
        // The caption serves as the section name and as the stem of the keys, so loading finds the
        // names only if the kind has the same caption then.
        const QString caption = GetObjectTypePluralCaption(ObjectKindToCollectionKind(kind));
        const QStringList names = frmMetaObjects->GetSelectedObjects(kind);
        ini.WriteInteger(caption, "Count", names.size());
        for (int index = 0; index < names.size(); ++index)
            ini.WriteString(caption, ObjectKey(caption, index), names[index]);
    }
    ini.WriteInteger(DataTablesSection, "Count", settings.SelectedTables.size());
    for (int index = 0; index < settings.SelectedTables.size(); ++index)
        ini.WriteString(DataTablesSection, Format("DataTable_%d", index), settings.SelectedTables[index]);
    ini.UpdateFile();
}

// Sets at once what the first page holds, the database and the tick for extracting everything. The
// other choices stay in m_pendingTemplate, which LeaveBeginPage applies while binding a database.
void TfmExtractMetadata::LoadTemplate(const QString& fileName)
{
    CheckTemplateExists(fileName);
    const TIniFile ini(fileName);
    m_pendingTemplate = fileName;
    // A database that is not in the list leaves the current choice as it is.
    if (const int index = cbSourceDB->findText(ini.ReadString(General, "Database")); index >= 0)
        cbSourceDB->setCurrentIndex(index);
    chExtractAll->setChecked(ini.ReadBool(General, "ExtractCompletely"));
    if (pcWizard->ActivePage() != tsBegin) {
        // LeaveBeginPage returns early while a database is bound, so the binding is dropped first
        // to make it run in full and apply the template.
        m_source = nullptr;
        LeaveBeginPage();
    }
}

// Sets the controls from the template. It needs a bound database and frames that already know it,
// which is why LeaveBeginPage calls it only after setting both.
void TfmExtractMetadata::ApplyTemplate(const QString& fileName)
{
    const TIniFile ini(fileName);
    // A missing key counts as true, so a template with neither key selects both. If both are
    // stored as false, structure only is chosen.
    const bool metadata = ini.ReadBool(General, "ExtractMetadata", true);
    const bool data = ini.ReadBool(General, "ExtractData", true);
    (metadata && data ? raBoth : data ? raData : raStructure)->setChecked(true);
    if (ini.ReadBool(General, "ExtractAll"))
        rbAllMeta->setChecked(true);
    else if (ini.ReadBool(General, "ExtractSchema")) {
        rbAllMetaOfSchema->setChecked(true);
        // Only remembered here; LeaveBeginPage selects it in the schema list after this method
        // returns.
        m_templateSchema = ini.ReadString(General, "ExtractSchemaName");
    } else
        rbSelMeta->setChecked(true);
    (ini.ReadBool(General, "ExtractAllData")    ? rbAllData
     : ini.ReadBool(General, "ExtractDataSame") ? rbDataSame
                                                : rbSelData)
        ->setChecked(true);
    frmScriptDest->SetLoadToScriptEditor(ini.ReadBool(General, "ScriptOptions"));
    frmScriptDest->SetFileName(ini.ReadString(General, "FileName", frmScriptDest->GetFileName()));
    const bool blobs = ini.ReadBool(General, "ExtractBlob", true);
    frmBlob->rbBlobNone->setChecked(!blobs);
    if (blobs)
        frmBlob->SetBlobMode(ini.ReadBool(General, "BlobIntoFile"));
    frmBlob->SetBlobFileName(ini.ReadString(General, "BlobFileName", frmBlob->GetBlobFileName()));
    frmBlob->SetCompressBlobFile(ini.ReadBool(General, "CompressBlob"));
    frmBlob->SetCompressionLevel(ini.ReadInteger(General, "CompressionLevel"));
    // A key in the file wins, even when it says false. If it is missing, the box takes the given
    // default, or keeps its present tick when there is none: without GenerateObjGrants the grants
    // box is ticked, while without CalcDeps its box is left alone.
    const auto box = [&](QCheckBox* check, const char* key, std::optional<bool> missing = {}) {
        if (ini.ValueExists(OptionsSection, key))
            check->setChecked(ini.ReadBool(OptionsSection, key));
        else if (missing)
            check->setChecked(*missing);
    };
    box(chCalcDeps, "CalcDeps");
    box(chShowStorageParameters, "ShowStorageParameters");
    box(chIgnoreDatabaseObjects, "IgnoreDatabaseObjects");
    box(chUseDropObjects, "GenerateDropStatements");
    box(chAddGrantScript, "GenerateObjGrants", true);
    box(chInsertDiscription, "InsertDiscribtion", true);
    box(chDeleteExistingRecords, "DeleteExistingRecords");
    box(cbLoadToEditor, "LoadToEditor");
    box(cbAbortOnError, "AbortOnError");
    if (chInsertCommit->isEnabled())
        box(chInsertCommit, "InsertCommit");
    else
        chInsertCommit->setChecked(false);
    // The spin box clamps the value to its range, so a stored 0 becomes 1.
    if (ini.ValueExists(OptionsSection, "CommitAfter"))
        edRecsInBlock->setValue(ini.ReadInteger(OptionsSection, "CommitAfter"));
    std::vector<ObjectKind> kinds = OfferedKinds();
    // The redo log groups are read even where OfferedKinds leaves them out. If they were offered
    // as well, their section is read a second time and gives the same names.
    kinds.push_back(ObjectKind::RedoLogGroup);
    for (const ObjectKind kind : kinds) {
        const QString caption = GetObjectTypePluralCaption(ObjectKindToCollectionKind(kind));
        QStringList names;
        // Empty names are skipped, so a Count of 3 with one blank entry selects two objects.
        for (int index = 0; index < ini.ReadInteger(caption, "Count"); ++index)
            if (const QString name = ini.ReadString(caption, ObjectKey(caption, index)); !name.isEmpty())
                names += name;
        if (!names.isEmpty()) {
            frmMetaObjects->SetObjectKind(kind);
            frmMetaObjects->SetSelectedObjects(kind, names);
        }
    }
    QStringList tables;
    for (int index = 0; index < ini.ReadInteger(DataTablesSection, "Count"); ++index)
        tables += ini.ReadString(DataTablesSection, Format("DataTable_%d", index));
    if (!tables.isEmpty()) {
        frmDataObjects->SetObjectKind(ObjectKind::Table);
        frmDataObjects->SetSelectedObjects(ObjectKind::Table, tables);
    }
    m_databaseChanged = false;
    // Buttons that already had the right state send no toggled signal, so the dependent controls
    // are brought up to date here once more.
    UpdateScopes();
}

void ShowExtractWizard(TOraDatabase* database)
{
    auto* wizard = OpenForm<TfmExtractMetadata>();
    // The active database may be null as well; SetWizardDatabase then keeps the choice the wizard
    // made when it was built.
    wizard->SetWizardDatabase(database ? database : dmGlobal().GetActiveDatabase());
}

} // namespace quillon
