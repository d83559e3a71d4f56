/*
 * Runs the wizard that collects a statistics request page by page and hands it to a worker. Next
 * on the first page connects the chosen database; the target then decides whether the object page
 * is shown or skipped on the way to the options. The options frame is made for one target and
 * operation and is dropped when either changes, so Request and the worker need a frame made after
 * the last such change. Templates and OpenStatisticsWizard fill the same pages in code.
 * m_connectedHere remembers that the wizard opened the connection itself, and going back to the
 * first page or closing then ends it.
 */
#include "services/gather_stats/gathering_statistics.h"

#include "controls/icons.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "metadata/indexes/index.h"
#include "metadata/schemas/schema.h"
#include "metadata/tables/table.h"
#include "server/database_lists.h"

#include <QVBoxLayout>

namespace quillon {
namespace {

const QString General = QStringLiteral("General");

constexpr int BeginHelp = 9221, ObjectsHelp = 9222, OptionsHelp = 9223, FinishHelp = 9224;

/// The worker: a statistics service filled from the wizard's pages.
class TGatheringStatisticsThread : public TOraServiceThread {
public:
    TGatheringStatisticsThread(TfmGatheringStatistics& wizard, IProgressReceiver* progress)
        : TOraServiceThread(wizard, progress), m_wizard(wizard)
    {
    }

protected:
    std::unique_ptr<TCoreService> CreateService() override { return std::make_unique<TOraGatherStatsService>(); }

    void PrepareService(TCoreService& service) override
    {
        TOraServiceThread::PrepareService(service);
        // Without the frame, Request would return the options at their defaults, so the run stops
        // here instead of sending them.
        if (!m_wizard.OptionsFrame())
            throw EError(GetLocalizedText("sNoStatsOptions",
                                          "The statistics options are not set: choose a database that can be "
                                          "connected and open the options page."));
        // The cast holds because CreateService makes exactly this type.
        auto& statistics = static_cast<TOraGatherStatsService&>(service);
        statistics.Request = m_wizard.Request();
        statistics.ServerVersion = m_wizard.Database()->ServerVersion;
        statistics.StatTableExists = m_wizard.StatTableExists(statistics.Request.Options);
        // StatTableExists is also false when no table is wanted, so the name is tested as well.
        // Only a table that this run's block creates is remembered.
        if (!statistics.StatTableExists && statistics.Request.Options.StatTab != "NULL")
            m_madeStatTable = {statistics.Request.Options.StatOwn, statistics.Request.Options.StatTab};
    }

    // Only a successful run reports its table. Noting it after a failure could make the next block
    // leave out the CREATE_STAT_TABLE call while the table is still missing.
    void FinishRun() override
    {
        TOraServiceThread::FinishRun();
        // The run has made the statistics table, which the loaded tables do not show yet.
        if (Succeeded && m_madeStatTable)
            m_wizard.NoteMadeStatTable(m_madeStatTable->first, m_madeStatTable->second);
    }

private:
    TfmGatheringStatistics& m_wizard;
    // Owner and name of the statistics table that this run creates, empty when it creates none.
    std::optional<std::pair<QString, QString>> m_madeStatTable;
};

void FillPicker(TExtraDualList& picker, const QStringList& names, ObjectKind kind)
{
    picker.BeginUpdate();
    picker.Clear();
    for (const QString& name : names)
        picker.AddAvailableItem(name, kind);
    picker.EndUpdate();
}

} // namespace

TfmGatheringStatistics::TfmGatheringStatistics(QWidget* parent) : TfmOraProgressServiceWizard(parent)
{
    wipWizard->SetCaption("Advanced Statistics Wizard");
    laWelcome->setText(
        Tr("Welcome to the Advanced  Statistics Wizard!") + "\n"
        + Tr("This wizard allows you to collect statistics of several different types as an aid to improve the "
             "performance. You can collect and manage statistics for the database, system, schemas, tables and "
             "domain indexes efficiently using this wizard. "));
    // The welcome says it all.
    laWill->hide();
    SetInfoComment(0, Tr("Specify the source database, select the operation and the object to get statistics for"));
    cbStatsOperation->addItems({Tr("Gathering"), Tr("Delete"), Tr("Export"), Tr("Import")});
    cbStatsOperation->setCurrentIndex(0);
    rgStatsTarget->SetColumns(2);
    laStatsOperation->setBuddy(cbStatsOperation);
    Lay(tsBegin, Column{laWelcome, Form{{laDatabases, cbDatabases}}, rgStatsTarget,
                        Form{{laStatsOperation, cbStatsOperation}}, Stretch{}});

    for (TExtraDualList* picker : {frmSchemaStatsObjects, frmTableStatsObjects, frmIndexStatsObjects}) {
        picker->SetLeftCaption(Tr("Available"));
        picker->SetRightCaption(Tr("Selected"));
        connect(picker, &TExtraDualList::Changed, this, [this] { UpdateButtons(); });
    }
    // Editable, so that setCurrentText can also enter a schema that the list does not hold; Qt
    // ignores such a text on a fixed list.
    for (QComboBox* combo : {cbTableSchema, cbIndexSchema})
        combo->setEditable(true);
    laTableSchema->setBuddy(cbTableSchema);
    laIndexSchema->setBuddy(cbIndexSchema);
    Lay(pcSelectStatsObject->AddPage(tsSchema), Column{Grow{frmSchemaStatsObjects}});
    Lay(pcSelectStatsObject->AddPage(tsTable),
        Column{Form{{laTableSchema, cbTableSchema}}, Grow{frmTableStatsObjects}});
    Lay(pcSelectStatsObject->AddPage(tsIndex),
        Column{Form{{laIndexSchema, cbIndexSchema}}, Grow{frmIndexStatsObjects}});
    pcSelectStatsObject->setTabPosition(QTabWidget::South);
    // The pages inside keep the margins, so that their lists line up with those of the other steps.
    Lay(AddStep(tsAdditionalSettings, Tr("Select objects for the statistics management")), Flush{pcSelectStatsObject});
    AddStep(tsOptions, Tr("Specify additional settings"));
    // CreateOptionsFrame adds its frame to this layout through tsOptions->layout(), so the page
    // needs one from the start.
    new QVBoxLayout(tsOptions);
    LayFinishPage(Tr("Click \"Run\" to gather statistics"),
                  Tr("Click \"Run\" to run the specified statistics operation"));

    connect(rgStatsTarget, &TRadioGroup::Changed, this, [this] { TargetChanged(); });
    // The frame is told its operation only when it is made, so a new operation needs a new frame.
    connect(cbStatsOperation, &QComboBox::currentIndexChanged, this, [this] { DropOptionsFrame(); });
    connect(cbTableSchema, &QComboBox::currentTextChanged, this,
            [this] { FillSchemaObjects(*frmTableStatsObjects, *cbTableSchema, false); });
    connect(cbIndexSchema, &QComboBox::currentTextChanged, this,
            [this] { FillSchemaObjects(*frmIndexStatsObjects, *cbIndexSchema, true); });
    // Another database deserves a new attempt: CanGoNext holds the first page while
    // m_connectFailed is set.
    connect(cbDatabases, &QComboBox::currentIndexChanged, this, [this] {
        m_connectFailed = false;
        UpdateNext();
    });
    SetPageHelp(
        {{tsBegin, BeginHelp}, {tsAdditionalSettings, ObjectsHelp}, {tsOptions, OptionsHelp}, {tsFinish, FinishHelp}});
}

TfmGatheringStatistics::~TfmGatheringStatistics() = default;

QString TfmGatheringStatistics::GetWizardCaption() const
{
    return GetLocalizedText("sServStatisticsWizard", "Advanced Statistics Wizard");
}

QIcon TfmGatheringStatistics::GetImage() const
{
    return Icon("office-chart-bar");
}

const TServiceConsts* TfmGatheringStatistics::GetServiceConsts() const
{
    return &ServiceConstsOf(ServiceKind::GatherStatistics);
}

// OpenChosenDatabase calls this twice, before the connect and again after it, when the server
// version can be read. Null fills the list of databases without setting one on the wizard.
void TfmGatheringStatistics::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    OfferDatabases(*cbDatabases, database);
    // A version of 0 is taken as not known yet and leaves the list alone. Servers before Oracle9i
    // lose the System target, and the count of 5 keeps the list from being shortened twice.
    if (database && database->ServerVersion > 0 && database->ServerVersion < Oracle9i && rgStatsTarget->Count() == 5) {
        // Read before SetItems, because Target derives its result from the number of items. Schema
        // has index 2 among five items and index 1 among four, so SetTarget has to place it anew.
        const StatsTarget target = Target();
        rgStatsTarget->SetItems({Tr("Database"), Tr("Schema"), Tr("Table"), Tr("Index")});
        SetTarget(target == StatsTarget::System ? StatsTarget::Database : target);
    }
    if (database)
        SetWizardDatabase(database);
    UpdateNext();
}

void TfmGatheringStatistics::UpdateNext()
{
    UpdateBackAction();
    UpdateButtons();
}

// Maps the radio index to the enum. With four items System is missing, so index 0 means Database
// and everything moves up by one. No selection counts as the first item.
StatsTarget TfmGatheringStatistics::Target() const
{
    const int index = std::max(rgStatsTarget->ItemIndex(), 0);
    return StatsTarget(rgStatsTarget->Count() == 4 ? index + 1 : index);
}

// The reverse of Target. On the list of four items System has no place and becomes index 0, which
// is Database.
void TfmGatheringStatistics::SetTarget(StatsTarget target)
{
    rgStatsTarget->SetItemIndex(rgStatsTarget->Count() == 4 ? std::max(int(target) - 1, 0) : int(target));
}

// The object tab that belongs to the target. Null means that the target has no objects to choose,
// and callers then leave out the object page.
TTabSheet* TfmGatheringStatistics::TargetPage() const
{
    switch (Target()) {
    case StatsTarget::Schema:
        return tsSchema;
    case StatsTarget::Table:
        return tsTable;
    case StatsTarget::Index:
        return tsIndex;
    default:
        return nullptr;
    }
}

// Goes by the tab that is shown and not by Target, so a caller has to activate the target's tab
// first. Null when none of the three tabs is active.
TExtraDualList* TfmGatheringStatistics::ActivePicker() const
{
    const TTabSheet* page = pcSelectStatsObject->ActivePage();
    return page == tsSchema  ? frmSchemaStatsObjects
           : page == tsTable ? frmTableStatsObjects
           : page == tsIndex ? frmIndexStatsObjects
                             : nullptr;
}

// The pickers are emptied because FillObjectLists leaves a picker with content alone, and the
// frame goes because it was made for the former target.
void TfmGatheringStatistics::TargetChanged()
{
    for (TExtraDualList* picker : {frmSchemaStatsObjects, frmTableStatsObjects, frmIndexStatsObjects})
        picker->Clear();
    DropOptionsFrame();
    m_listsFilled = false;
}

// Connects the database chosen on the first page and returns whether it is connected. With
// raiseErrors a failed connect throws; otherwise it is reported and the result is false.
bool TfmGatheringStatistics::OpenChosenDatabase(bool raiseErrors)
{
    TOraDatabase* database = ComboDatabase(*cbDatabases);
    if (!database)
        return false;
    // Taken before the connect, since afterwards it could no longer be told who opened the
    // connection.
    m_connectedHere = !database->IsConnected();
    SetDatabase(database);
    m_connectFailed = false;
    if (database->IsConnected())
        return true;
    // Every failed connect ends the same way: back on the first page, with no database set and
    // Next held until another one is chosen.
    const auto fail = [this] {
        pcWizard->SetActivePage(tsBegin);
        m_connectedHere = false;
        m_database = nullptr;
        m_connectFailed = true;
        UpdateNext();
    };
    if (raiseErrors) {
        // The database's own error display is off while the exception carries the error, and its
        // former setting returns on both ways out.
        const bool shows = database->ShowConnectErrors;
        database->ShowConnectErrors = false;
        try {
            database->ConnectOrThrow();
        } catch (...) {
            database->ShowConnectErrors = shows;
            fail();
            throw;
        }
        // A connect can fail by an exception or just leave the database unconnected, so both are
        // tested.
        database->ShowConnectErrors = shows;
    } else if (!RunReportingErrors([database] { database->Connect(); }) || !database->IsConnected()) {
        fail();
        return false;
    }
    // The target list follows the release that the connect has read.
    SetDatabase(database);
    return true;
}

// Does nothing without a connection, so m_optionsFrame may still be null afterwards and callers
// have to test it.
void TfmGatheringStatistics::CreateOptionsFrame()
{
    if (!m_database || !m_database->IsConnected())
        return;
    DropOptionsFrame();
    m_optionsFrame = CreateFrame<TfrmOraCommonStat>(Target(), tsOptions);
    m_optionsFrame->Database = m_database;
    tsOptions->layout()->addWidget(m_optionsFrame);
    m_optionsFrame->FillTargetLists();
    m_optionsFrame->SetOperation(Operation());
}

void TfmGatheringStatistics::DropOptionsFrame()
{
    if (m_optionsFrame)
        std::exchange(m_optionsFrame, nullptr)->Release();
}

// Fills the picker of the active tab once. A picker that already has content is kept, so going
// back and forth does not lose the selection, and m_listsFilled stops a refill after PresetObjects
// has done its work.
void TfmGatheringStatistics::FillObjectLists()
{
    TExtraDualList* picker = ActivePicker();
    if (!m_database || !m_database->IsConnected() || m_listsFilled || !picker || !picker->AvailableCaptions().isEmpty()
        || !picker->SelectedCaptions().isEmpty())
        return;
    const QStringList schemas = m_database->Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList();
    if (picker == frmSchemaStatsObjects)
        return FillPicker(*picker, schemas, ObjectKind::Schema);
    QComboBox* combo = picker == frmTableStatsObjects ? cbTableSchema : cbIndexSchema;
    const QString current = combo->currentText();
    {
        // Clearing and filling the combo would emit currentTextChanged and load objects for
        // passing values. With signals blocked, the single call below loads them for the final
        // schema.
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const QString& name : schemas)
            combo->addItem(KindIcon(ObjectKind::Schema), name);
        // A schema already entered is kept, otherwise the first one is taken. With no schemas at
        // all the text stays empty and FillSchemaObjects returns at once.
        combo->setCurrentText(current.isEmpty() ? schemas.value(0) : current);
    }
    FillSchemaObjects(*picker, *combo, picker == frmIndexStatsObjects);
}

// Also runs on each change of the schema text, typing included. An empty schema or a missing
// connection leaves the picker as it is.
void TfmGatheringStatistics::FillSchemaObjects(TExtraDualList& picker, const QComboBox& schema, bool indexes)
{
    const QString owner = schema.currentText();
    if (owner.isEmpty() || !m_database || !m_database->IsConnected())
        return;
    const QStringList names = indexes ? m_database->Get<TOraAllIndexes>().EnsureNamesRefreshed().GetNameList(owner)
                                      : m_database->Get<TOraTables>().EnsureNamesRefreshed().GetNameList(owner);
    FillPicker(picker, names, indexes ? ObjectKind::Index : ObjectKind::Table);
    UpdateButtons();
}

bool TfmGatheringStatistics::CanGoNext() const
{
    if (!TfmOraProgressServiceWizard::CanGoNext())
        return false;
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin)
        return !m_connectFailed && ComboDatabase(*cbDatabases) != nullptr;
    if (page == tsAdditionalSettings) {
        const TExtraDualList* picker = ActivePicker();
        // At least one object must be selected, as the block gets one call per selected object and
        // would otherwise have none.
        return picker && !picker->SelectedCaptions().isEmpty();
    }
    return true;
}

void TfmGatheringStatistics::aNextExecute()
{
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin) {
        // Connects only when needed: no database yet, another one chosen in the combo, or the
        // connection gone. Coming back to this page with the same live connection keeps it.
        if (!m_database || m_database->Alias.Get() != cbDatabases->currentText() || !m_database->IsConnected())
            OpenChosenDatabase(false);
        // A failed connect has cleared m_database, and the wizard then stays on the first page.
        if (!m_database)
            return;
        if (TTabSheet* objects = TargetPage()) {
            tsAdditionalSettings->SetTabVisible(true);
            pcSelectStatsObject->SetActivePage(objects);
            FillObjectLists();
        } else {
            tsAdditionalSettings->SetTabVisible(false);
            // With the object page hidden the options come next, so their frame has to be ready
            // now. An existing frame is kept along with what the user entered in it.
            if (!m_optionsFrame)
                CreateOptionsFrame();
        }
    } else if (page == tsAdditionalSettings && !m_optionsFrame) {
        CreateOptionsFrame();
    }
    GoNext();
    UpdateButtons();
}

void TfmGatheringStatistics::aBackExecute()
{
    const TTabSheet* page = pcWizard->ActivePage();
    // True on the page that directly follows the first one. For Schema that is the object page,
    // and going back from the options keeps the connection; for Database it is the options page
    // itself.
    const bool toBegin = (page == tsAdditionalSettings && TargetPage()) || (page == tsOptions && !TargetPage());
    if (m_connectedHere && toBegin && m_database) {
        // The frame holds the database, so it goes before the connection is closed.
        DropOptionsFrame();
        DisconnectOwnDatabase();
    }
    GoBack();
}

// Presses Next once from the first page. This reaches the options only for a target without an
// object page, such as the Database target that OpenStatisticsWizard sets.
void TfmGatheringStatistics::GoToOptions()
{
    if (pcWizard->ActivePage() == tsBegin)
        aNextExecute();
}

// Opens the object page with the given objects selected. The target must be set before, because it
// decides the tab and the picker.
void TfmGatheringStatistics::PresetObjects(const QList<TExplorerObject>& objects, const QString& schema)
{
    m_listsFilled = false;
    if (!m_database || !m_database->IsConnected())
        OpenChosenDatabase(false);
    TTabSheet* page = TargetPage();
    if (!page || !m_database)
        return;
    tsAdditionalSettings->SetTabVisible(true);
    pcWizard->SetActivePage(tsAdditionalSettings);
    pcSelectStatsObject->SetActivePage(page);
    FillObjectLists();
    // Set after the fill, so that a later Next from the first page does not load the lists again.
    m_listsFilled = true;
    // Done before the selection: a changed schema refills the picker through the combo's signal,
    // and the names have to be there to be selected.
    if (page != tsSchema)
        (page == tsTable ? cbTableSchema : cbIndexSchema)->setCurrentText(schema);
    TExtraDualList& picker = *ActivePicker();
    picker.BeginUpdate();
    // A request has a single schema for its tables or indexes, so objects of other owners are
    // passed over. Given SALES.A and HR.B with the schema HR, only B is selected.
    for (const TExplorerObject& object : objects)
        if (page == tsSchema || object.Owner == schema)
            picker.SelectItemByCaption(object.Name);
    picker.EndUpdate();
    UpdateButtons();
    // A single object leaves nothing to choose, so the wizard moves on to the options. If its name
    // was not found in the list, the page stays open.
    if (objects.size() == 1 && !IsWorking() && !picker.SelectedCaptions().isEmpty())
        aNextExecute();
}

// Gathers the state of all pages. All three object lists are copied, but the block reads only the
// one that belongs to the target.
TGatherStatsRequest TfmGatheringStatistics::Request() const
{
    TGatherStatsRequest request;
    request.Operation = Operation();
    request.Target = Target();
    request.Schemas = frmSchemaStatsObjects->SelectedCaptions();
    request.Tables = frmTableStatsObjects->SelectedCaptions();
    request.TableSchema = cbTableSchema->currentText();
    request.Indexes = frmIndexStatsObjects->SelectedCaptions();
    request.IndexSchema = cbIndexSchema->currentText();
    if (m_optionsFrame)
        m_optionsFrame->GetOptions(request.Options);
    return request;
}

bool TfmGatheringStatistics::StatTableExists(const TGatherStatsOptions& options) const
{
    // False here means that no table is wanted, not that one is missing; BuildGatherStatsBlock
    // tests the name itself before it adds the call that makes one.
    if (options.StatTab == "NULL" || !m_database)
        return false;
    // What the database has loaded, and what the wizard's own runs have made since.
    return m_madeStatTables.contains({options.StatOwn, options.StatTab})
           || m_database->Get<TOraTables>().FindLoadedItem(options.StatTab, options.StatOwn) != nullptr;
}

TThreadPtr<TWizardThread> TfmGatheringStatistics::CreateWorkThread()
{
    if (!m_database)
        return nullptr;
    auto thread = std::make_unique<TGatheringStatisticsThread>(*this, ProgressFrame);
    thread->PrepareDatabase(m_database);
    // Without a database for the worker there is no run: the thread object is freed here and null
    // is returned.
    if (!thread->Database)
        return nullptr;
    return thread;
}

void TfmGatheringStatistics::FormClose(CloseAction& action)
{
    TfmOraProgressServiceWizard::FormClose(action);
    // The caller of a modal run reads the results afterwards, and frees the wizard.
    if (IsShownModally())
        action = CloseAction::Hide;
    // Closes only a connection that the wizard opened itself, and leaves it alone while a run is
    // going on.
    if (m_connectedHere && m_database && !IsWorking()) {
        DropOptionsFrame();
        DisconnectOwnDatabase();
    }
}

// Picker, count key and name key for each object list, shared by loading and saving so that the
// keys agree. Two selected schemas are stored as SchemasCount=2, Schema0 and Schema1.
std::array<std::tuple<TExtraDualList*, const char*, const char*>, 3> TfmGatheringStatistics::TemplatePickers() const
{
    return {std::tuple{frmSchemaStatsObjects, "SchemasCount", "Schema%d"},
            std::tuple{frmTableStatsObjects, "TablesCount", "Table%d"},
            std::tuple{frmIndexStatsObjects, "IndexCount", "Index%d"}};
}

void TfmGatheringStatistics::LoadTemplate(const QString& fileName)
{
    const TIniFile ini = OpenTemplate(fileName);
    // The operation is stored as its caption and compared without regard to case. An unknown
    // caption leaves the current choice.
    if (const int index = cbStatsOperation->findText(ini.ReadString(General, "StatsOperation"), Qt::MatchFixedString);
        index >= 0)
        cbStatsOperation->setCurrentIndex(index);
    rgStatsTarget->SetItemIndex(ini.ReadInteger(General, "StatsTarget", rgStatsTarget->ItemIndex()));
    if (TTabSheet* page =
            pcSelectStatsObject->Page(ini.ReadInteger(General, "StatsObject", pcSelectStatsObject->ActivePageIndex())))
        pcSelectStatsObject->SetActivePage(page);
    // The target's own tab overrides the stored one, which therefore counts only for targets
    // without objects.
    if (TTabSheet* page = TargetPage())
        pcSelectStatsObject->SetActivePage(page);

    // Without a database that can be connected, the lists and the options stay as they are.
    if (!OpenChosenDatabase(RaiseConnectErrors))
        return;
    // The lists and the frame must exist before the template's values go in, as names are selected
    // from the filled lists and the options are loaded by the frame.
    FillObjectLists();
    if (!m_optionsFrame)
        CreateOptionsFrame();
    tsAdditionalSettings->SetTabVisible(TargetPage() != nullptr);
    // The schemas come before the names, because a changed schema refills its picker.
    cbTableSchema->setCurrentText(ini.ReadString(General, "TableSchema", cbTableSchema->currentText()));
    cbIndexSchema->setCurrentText(ini.ReadString(General, "IndexSchema", cbIndexSchema->currentText()));
    for (const auto& [picker, countKey, nameKey] : TemplatePickers()) {
        picker->BeginUpdate();
        // A missing count reads as 0 and selects nothing; a blank name inside the count is
        // skipped.
        const int count = ini.ReadInteger(General, countKey, 0);
        for (int i = 0; i < count; ++i)
            if (const QString name = ini.ReadString(General, Format(nameKey, i)); !name.isEmpty())
                picker->SelectItemByCaption(name);
        picker->EndUpdate();
    }
    if (m_optionsFrame)
        m_optionsFrame->LoadFromTemplate(ini);
    UpdateButtons();
}

void TfmGatheringStatistics::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplate(fileName);
    ini.WriteString(General, "StatsOperation", cbStatsOperation->currentText());
    ini.WriteInteger(General, "StatsTarget", rgStatsTarget->ItemIndex());
    ini.WriteInteger(General, "StatsObject", pcSelectStatsObject->ActivePageIndex());
    ini.WriteString(General, "TableSchema", cbTableSchema->currentText());
    ini.WriteString(General, "IndexSchema", cbIndexSchema->currentText());
    for (const auto& [picker, countKey, nameKey] : TemplatePickers()) {
        const QStringList names = picker->SelectedCaptions();
        for (qsizetype i = 0; i < names.size(); ++i)
            ini.WriteString(General, Format(nameKey, int(i)), names[i]);
        ini.WriteInteger(General, countKey, names.size());
    }
    if (m_optionsFrame)
        m_optionsFrame->SaveToTemplate(ini);
    ini.UpdateFile();
}

// Entry points

void ShowGatherStatisticsWizard(TOraDatabase* database)
{
    // The tabs are hidden because the target on the first page already decides which one is shown.
    ShowServiceWizardOf<TfmGatheringStatistics>(database)->pcSelectStatsObject->SetTabsHidden(true);
}

// Opens the wizard already set for an operation and objects. An empty list means the whole
// database and leads straight to the options.
void OpenStatisticsWizard(TOraDatabase& database, StatsOperation operation, const QList<TExplorerObject>& objects)
{
    auto* wizard = ShowServiceWizardOf<TfmGatheringStatistics>(&database);
    wizard->pcSelectStatsObject->SetTabsHidden(true);
    // Operation and target are set before the pages advance, since a later change would drop the
    // options frame again.
    wizard->SetOperation(operation);
    RunReportingErrors([&] {
        if (objects.isEmpty()) {
            wizard->SetTarget(StatsTarget::Database);
            return wizard->GoToOptions();
        }
        // The last object decides the target and the schema for the whole list. Any kind other
        // than a schema or an index is treated as a table.
        const ObjectKind kind = objects.last().Kind;
        wizard->SetTarget(kind == ObjectKind::Schema  ? StatsTarget::Schema
                          : kind == ObjectKind::Index ? StatsTarget::Index
                                                      : StatsTarget::Table);
        wizard->PresetObjects(objects, objects.last().Owner);
    });
}

TStatisticsRunResult RunGatherStatisticsWizard(TOraDatabase* database, int mode, const QString& templateFileName)
{
    // LoadTemplate hands RaiseConnectErrors to OpenChosenDatabase, so a failed connect leaves it
    // as an exception instead of a quiet return.
    return RunServiceWizardOf<TfmGatheringStatistics>(
        database, mode, templateFileName, [](TfmGatheringStatistics& wizard) { wizard.RaiseConnectErrors = true; });
}

} // namespace quillon
