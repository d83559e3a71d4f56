/*
 * Edits a materialized view over several pages: its query, refresh clause, storage, index,
 * partitioning and rows. The constructor ties the controls to a few update methods, which work out
 * afresh what may be edited from the kind of view, its cluster, the server version and whether the
 * view exists. LoadItem fills the controls in an order that matters, since filling some of them
 * resets others, and StoreItem writes back what can still be changed. The query also feeds the
 * partitioning page: its columns are described when that page opens and forgotten when the text
 * changes.
 */
#include "editors/materialized_views/materialized_view_editor.h"

#include "controls/bars/bar_links.h"
#include "datagrid/frame/transfer_routes.h"
#include "editors/views/view_editor.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/clusters/cluster.h"
#include "metadata/core/names.h"
#include "metadata/storage/tablespace.h"
#include "metadata/tables/table.h"
#include "oracle/query.h"
#include "querybuilder/windows/modal_builder.h"
#include "server/server.h"
#include "settings/app_settings.h"

#include <QAbstractButton>

namespace quillon {
namespace {

enum HelpTopic {
    StorageHelp = 28,
    FieldsHelp = 5604,
    RefreshHelp = 5605,
    UsingIndexHelp = 5606,
    DataHelp = 5607,
    PartitioningHelp = 5608
};
// The text that a new view starts with. ValidateForm and EditWithQueryBuilder compare against it
// to recognize a query that nobody has written yet.
const QString DefaultQuery = QStringLiteral("SELECT");
constexpr int DefineOptions = 1;
// Button positions in rgUsingIndex. They have to agree with the order of IndexChoices, where Index
// is at 1 and NoIndex at 2.
constexpr int UsingIndex = 1, UsingNoIndex = 2;
/// The first releases that take USING NO INDEX, and compression of a materialized view.
constexpr int NoIndexAfter = 89999, CompressionAfter = 91999;
/// A shorter query is not worth describing.
constexpr qsizetype ShortestDescribedQuery = 7;

/// The rewrite choices in the order of the form's buttons.
constexpr MViewRewrite RewriteChoices[]{MViewRewrite::None, MViewRewrite::Enable, MViewRewrite::Disable};
// The position in the array is the button's index, so the order must change together with the
// form's buttons and the constants above.
constexpr MViewIndexUsage IndexChoices[]{MViewIndexUsage::None, MViewIndexUsage::Index, MViewIndexUsage::NoIndex};

// Gives the button that shows a value. A value missing from the choices falls back to button 0:
// for IndexChoices, NoIndex gives 2 and an unlisted value gives 0.
template <class Enum, std::size_t N>
int ButtonOf(const Enum (&choices)[N], Enum value)
{
    const auto* found = std::ranges::find(choices, value);
    return found == std::end(choices) ? 0 : int(found - std::begin(choices));
}

// The reverse of ButtonOf. The index is clamped into the array, so -1, a group with no button
// chosen, gives the first choice instead of reading outside it.
template <class Enum, std::size_t N>
Enum ChoiceOf(const Enum (&choices)[N], int button)
{
    return choices[std::clamp(button, 0, int(N) - 1)];
}

void SetButtonEnabled(const TRadioGroup& group, int index, bool enabled)
{
    if (QAbstractButton* button = group.Button(index))
        button->setEnabled(enabled);
}

/// A START WITH of TO_DATE('', ...) stands for no date.
bool IsEmptyDateLiteral(const QString& text)
{
    // Blanks are dropped from a copy first, so that "TO_DATE( '', 'DD.MM.YYYY')" matches as well
    // as the tight form.
    return QString(text).remove(u' ').contains("TO_DATE('',", Qt::CaseInsensitive);
}

} // namespace

TfmMaterializedViewView::TfmMaterializedViewView() : m_data(*Pages, *tsData, *frmData)
{
    SetDataPage(m_data, aCommit, aRollback, aExportData, aExportAsInsert, aImport);
    m_data.KeepsRowsReadMeanwhile = true;
    m_data.RefusesCloseWhileReading = true;
    tsObject->SetCaption("&Materialized View");
    Lay(paObject, Column{Row{chPrebuilt, cbPrebuiltTableName, Gap{16}, chUpdatable, Gap{16}, chPartitioning, Stretch{}},
                         Row{rgMatViewType, rgCache, rgLogging, gbRewriteQuery, gbCompress, Stretch{}},
                         Form{{"C&luster schema", cbClusterOwner, "Cl&uster name", cbClusterName},
                              {laClusterFields, edClusterFields}},
                         laSubquery, Grow{frmSQL}, stEditor});
    frmSQL->SetStatusBar(stEditor);
    AddSubObjectPage(tsFields, frmFields);
    Lay(AddPropertiesPage(tsRefresh),
        Column{rgRefresh, Row{gbRefreshType, gbRefreshTimeType, gbRefreshMethod, Stretch{}},
               Form{{"S&tart with", deStart}, {"N&ext", deNext}}, Stretch{}});
    Lay(AddPropertiesPage(tsStorage), Column{rgStorage, Scrolled{frmPhysicalAttr}});
    Lay(AddPropertiesPage(tsUsingIndex), Column{rgUsingIndex, Scrolled{frmIndexPhysicalAttr}});
    Lay(AddPropertiesPage(tsParttions), Flush{frmPartitions});
    Lay(AddLoadedPage(tsData,
                      [this] {
                          if (IsExistingObject())
                              m_data.Load(GetObjectKey());
                      }),
        Flush{frmData});
    const std::pair<TTabSheet*, int> topics[]{{tsFields, FieldsHelp},   {tsRefresh, RefreshHelp},
                                              {tsStorage, StorageHelp}, {tsUsingIndex, UsingIndexHelp},
                                              {tsData, DataHelp},       {tsParttions, PartitioningHelp}};
    for (const auto& [page, topic] : topics)
        SetHelpContext(page, topic);
    // Partitioning is optional; the page appears when chPartitioning is ticked.
    tsParttions->SetTabVisible(false);

    // The storage of the view's table has neither row dependencies nor a cache box beside "Cache"; its index has no
    // parallel degree either.
    for (TPhysicalAttrFrame* frame : {frmPhysicalAttr, frmIndexPhysicalAttr}) {
        for (QWidget* unused : std::initializer_list<QWidget*>{frame->chRowDepend, frame->chCache, frame->gbCompession,
                                                               frame->cbInstaces})
            unused->hide();
        frame->OnChanged.Subscribe(this, [this] { SetModified(true); });
    }
    frmIndexPhysicalAttr->gbDegree->hide();
    // Starts without logging: StoreItem reads item 0 as logging and item 1 as none.
    rgLogging->SetItemIndex(1);
    cbClusterName->setEditable(false);

    nbNavBar->AddGroup(ngData);
    nbNavBar->AddGroup(ngView);
    AddCommands(ngData, {aCommit, aRollback, aExportData, aExportAsInsert, aImport, aBlobEditor});
    const std::pair<QAction*, const char*> navCaptions[]{{aCommit, "Commit transaction"},
                                                         {aRollback, "Rollback transaction"},
                                                         {aExportAsInsert, "Export as SQL script"}};
    for (const auto& [action, caption] : navCaptions)
        SetNavItemOwnCaption(ngData->ItemOf(action), Tr(caption));
    AddCommands(ngView, {aEditInSQLBuilder});

    // The view's page names and orders the partition commands as its own.
    frmPartitions->aNewSubpartition->setText(Tr("Add subpartition"));
    // The frame comes with links of its own in this menu; they are cleared first, or the commands
    // would show twice.
    LinksOf(frmPartitions->pmPartition).Clear();
    LinksOf(frmPartitions->pmPartition)
        .Add({frmPartitions->aAddPartition, frmPartitions->aEditPartition, frmPartitions->aDeletePartition,
              frmPartitions->aNewSubpartition});
    frmPartitions->WithDraft = [this](const std::function<void(TOraPartitioning&)>& work) {
        // The draft belongs to the view's collection and is released when this lambda returns, so
        // the work must not keep a reference to its partitioning.
        const TemporaryItem draft(
            static_cast<TOraMaterializedView&>(GetTargetCollection().AddNewItem(GetEnteredName(), GetSchemaName())));
        work(draft->GetProperties().GetPartitioning());
    };
    frmPartitions->OnChanged = [this] { SetModified(true); };

    WatchEdits({chUpdatable, rgCache, rgLogging, edClusterFields, gbRewriteQuery, gbCompress, chPartitioning,
                frmSQL->smmEdit, gbRefreshType, gbRefreshTimeType, gbRefreshMethod, deStart, deNext, rgStorage,
                rgUsingIndex, cbPrebuiltTableName, cbClusterName});
    frmSQL->smmEdit->OnTextChanged.Subscribe(this, [this](const TTextChange&) {
        // The keys were chosen among the columns of another query.
        m_describedColumns.clear();
        if (!IsExistingObject())
            frmPartitions->ClearPartitionKeys();
    });
    WhenChanged(rgMatViewType, [this] {
        TypeChanged();
        SetModified(true);
    });
    WhenChanged(chPrebuilt, [this] {
        PrebuiltChanged();
        SetModified(true);
    });
    // The hidden name box follows the chosen table, so that it holds the right name if "prebuilt"
    // is unticked later.
    WhenChanged(cbPrebuiltTableName, [this] {
        if (chPrebuilt->isChecked())
            edName->setText(cbPrebuiltTableName->currentText());
    });
    WhenChanged(cbClusterOwner, [this] {
        // LoadItem sets the owner and then fills the clusters itself; running this as well would
        // only repeat the work and mark the form modified.
        if (IsLoading())
            return;
        FillClusters();
        TypeChanged();
        SetModified(true);
    });
    WhenChanged(cbClusterName, [this] { ClusterChanged(); });
    WhenChanged(cbSchema, [this] {
        // The combo lists the tables of the chosen schema and is out of date as soon as the schema
        // changes.
        if (chPrebuilt->isChecked() && !IsExistingObject())
            FillPrebuiltTables();
    });
    WhenChanged(chPartitioning, [this] { tsParttions->SetTabVisible(chPartitioning->isChecked()); });
    WhenChanged({rgRefresh, gbRefreshType, gbRefreshTimeType, gbRefreshMethod}, [this] { UpdateRefreshPage(); });
    WhenChanged(rgStorage, [this] { UpdateStoragePage(); });
    WhenChanged(rgUsingIndex, [this] { UpdateIndexPage(); });
    Pages->OnPageChanging.Subscribe(this, [this](TTabSheet* /*page*/, bool& allowed) {
        // Leaving an edited description asks whether to save it; Cancel stays on the page.
        if (allowed && Pages->ActivePage() == tsDescription && !IsLoading())
            allowed = AskSaveDescription();
    });
    // What a page allows can depend on choices made on other pages, such as the kind of view or
    // its cluster, so the state is worked out again on arrival.
    Pages->OnPageChanged.Subscribe(this, [this] {
        const TTabSheet* page = Pages->ActivePage();
        if (page == tsStorage)
            UpdateStoragePage();
        else if (page == tsUsingIndex)
            UpdateIndexPage();
        else if (page == tsRefresh)
            WhileLoading([this] { UpdateRefreshPage(); }); // looking at the page changes nothing
        else if (page == tsParttions)
            ShowPartitioningPage();
    });
    WhenExecuted(aEditInSQLBuilder, [this] { EditWithQueryBuilder(); });
}

// Database and states

void TfmMaterializedViewView::DatabaseChanged()
{
    TDataObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    frmSQL->SetDatabaseItem(database);
    frmPhysicalAttr->SetDatabase(database);
    frmIndexPhysicalAttr->SetDatabase(database);
    frmPartitions->SetDatabase(database);
    // The rows frame may hold an open transaction on the old connection. It is told to finish that
    // before it gets the new database, and is left alone when the database is the same.
    if (frmData->GetDatabase() != database) {
        frmData->FinishTransactionOnClose();
        frmData->SetDatabase(database);
    }
    {
        // Clearing and refilling would otherwise run the owner's change handler for each
        // intermediate state. The first entry stands for the default schema, and FillClusters
        // below does the handler's work once.
        const QSignalBlocker blocker(cbClusterOwner);
        cbClusterOwner->clear();
        cbClusterOwner->addItem(GetLocalizedText("sDefaultBr", "< Default >"));
        if (database)
            cbClusterOwner->addItems(Server().GetSchemaNames(database));
        cbClusterOwner->setCurrentIndex(0);
    }
    if (!database)
        return;
    const int version = database->ServerVersion;
    // Both constants are the highest version number that is refused, hence the strict comparison:
    // 91999 leaves compression off and 92000 turns it on.
    gbCompress->setEnabled(version > CompressionAfter);
    SetButtonEnabled(*rgUsingIndex, UsingNoIndex, version > NoIndexAfter);
    tsStorage->SetTabVisible(ShowsStorage());
    tsUsingIndex->SetTabVisible(ShowsStorage());
    FillClusters();
}

bool TfmMaterializedViewView::ShowsStorage() const
{
    // The order of the tests matters: GetDatabase is reached once a database is known to be there.
    // A view in a cluster has no storage of its own to show.
    return GetManagerDatabase() && GetDatabase().ShowStorageParameters && !HasCluster();
}

void TfmMaterializedViewView::UpdateTabs()
{
    TDataObjectEditor::UpdateTabs();
    const bool fresh = !IsExistingObject();
    for (QWidget* control : std::initializer_list<QWidget*>{
             edName, cbPrebuiltTableName, chPrebuilt, chUpdatable, rgMatViewType, cbClusterOwner, cbClusterName,
             laClusterFields, edClusterFields, rgRefresh, chPartitioning}) {
        // These choices are fixed when the view is created, and StoreItem reads them for a new
        // view alone. Their labels are greyed with them.
        control->setEnabled(fresh);
        if (QLabel* label = LabelOf(control))
            label->setEnabled(fresh);
    }
    frmSQL->SetReadOnly(!fresh);
    tsFields->SetTabVisible(!fresh);
    tsData->SetTabVisible(!fresh);
    tsParttions->SetTabVisible(chPartitioning->isChecked());
    frmPartitions->SetExisting(!fresh);
    if (!fresh && GetManagerDatabase()) {
        const int version = GetDatabase().ServerVersion;
        // This can hide the page but not bring it back; whether it shows at all was settled by
        // ShowsStorage.
        tsUsingIndex->SetTabVisible(tsUsingIndex->TabVisible() && version > NoIndexAfter);
        // LoadItem enables the group by kind and cluster without looking at the version, so the
        // version is combined here with the state found.
        gbCompress->setEnabled(gbCompress->isEnabled() && version > CompressionAfter);
        // An existing view can move among the other choices but not back to the first one, which
        // for query rewrite is None.
        SetButtonEnabled(*gbCompress, 0, false);
        SetButtonEnabled(*gbRewriteQuery, 0, false);
        rgUsingIndex->setEnabled(false);
    }
    UpdateStoragePage();
    UpdateIndexPage();
    UpdateRefreshPage();
}

// Sets what the kind of view permits. An index-organized view loses the prebuilt table, cache,
// logging, compression and cluster; a cluster rules out the first four as well. The rules overlap
// with those of ClusterChanged, so a change to one of the two methods usually belongs in the other
// too.
void TfmMaterializedViewView::TypeChanged()
{
    const bool plain = !IsIndexOrganized();
    const bool fresh = !IsExistingObject();
    chPrebuilt->setEnabled(plain && !HasCluster() && fresh);
    rgCache->setEnabled(plain && !HasCluster());
    rgLogging->setEnabled(plain && !HasCluster());
    gbCompress->setEnabled(plain && !HasCluster() && GetManagerDatabase()
                           && GetDatabase().ServerVersion > CompressionAfter);
    // Prebuilt table and cluster exclude each other: ticking "prebuilt" locks the cluster boxes
    // here, and choosing a cluster disables chPrebuilt above.
    const bool cluster = plain && fresh && !chPrebuilt->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{cbClusterOwner, cbClusterName, edClusterFields}) {
        control->setEnabled(cluster);
        if (QLabel* label = LabelOf(control))
            label->setEnabled(cluster);
    }
    laClusterFields->setEnabled(cluster);
    UpdateStoragePage();
}

void TfmMaterializedViewView::PrebuiltChanged()
{
    // The name box and the table combo share one role, as a view on a prebuilt table bears the
    // table's name. GetEnteredName reads whichever of them is in use.
    const bool prebuilt = chPrebuilt->isChecked();
    edName->setVisible(!prebuilt);
    cbPrebuiltTableName->setVisible(prebuilt);
    if (prebuilt)
        FillPrebuiltTables();
    rgMatViewType->setEnabled(!prebuilt && !IsExistingObject());
    // The cluster boxes depend on the check box too, so the rest of the form is brought in line
    // last.
    TypeChanged();
}

void TfmMaterializedViewView::FillPrebuiltTables()
{
    if (!GetManagerDatabase())
        return;
    // The previous choice is handed to the fill so that it can be kept, and the name box then
    // takes whatever the combo ended up showing.
    const QString chosen = cbPrebuiltTableName->currentText();
    FillComboFromCollection(*cbPrebuiltTableName, GetDatabase().Get<TOraTables>(), GetSchemaName(), chosen);
    edName->setText(cbPrebuiltTableName->currentText());
}

void TfmMaterializedViewView::FillClusters()
{
    if (!GetManagerDatabase())
        return;
    // With signals blocked, ClusterChanged does not run for the reset. Callers have to refresh
    // dependent controls themselves where they need it.
    const QSignalBlocker blocker(cbClusterName);
    cbClusterName->clear();
    // The empty first entry means "no cluster" and is what every refill selects, so a caller that
    // wants a cluster must select it afterwards, as LoadItem does.
    cbClusterName->addItem(QString());
    cbClusterName->addItems(
        GetDatabase().Get<TOraClusters>().EnsureNamesRefreshed().GetNameList(GetComboSchema(*cbClusterOwner)));
    cbClusterName->setCurrentIndex(0);
}

void TfmMaterializedViewView::ClusterChanged()
{
    // A view in a cluster takes the cluster's storage, compression, cache and logging.
    const bool cluster = HasCluster();
    const bool plain = !IsIndexOrganized();
    gbCompress->setEnabled(!cluster && plain && GetManagerDatabase() && GetDatabase().ServerVersion > CompressionAfter);
    rgCache->setEnabled(!cluster && plain);
    rgLogging->setEnabled(!cluster && plain);
    tsStorage->SetTabVisible(ShowsStorage());
    tsUsingIndex->SetTabVisible(ShowsStorage());
    // Loading a view selects its cluster too, and that is no edit.
    if (!IsLoading())
        SetModified(true);
}

void TfmMaterializedViewView::UpdateStoragePage()
{
    const bool fresh = !IsExistingObject();
    rgStorage->setEnabled(!HasCluster());
    const bool defined = rgStorage->ItemIndex() == DefineOptions;
    TPhysicalAttrFrame& frame = *frmPhysicalAttr;
    // The order counts: the frame's general restriction comes first, and the calls below then
    // settle single controls on top of it.
    frame.RestrictForExisting(!fresh);
    frame.setEnabled(defined);
    // Tablespace, first extent and buffer pool are open for a new view only, even when storage
    // options are defined for an existing one.
    for (QWidget* control :
         std::initializer_list<QWidget*>{frame.cbInitSizeExtent, frame.cbTableSpace, frame.cbBuferPool})
        control->setEnabled(defined && fresh);
    // Qt keeps a child that was disabled explicitly disabled when its parent is enabled, so
    // enabling the frame does not bring these back.
    for (QWidget* never : std::initializer_list<QWidget*>{frame.cbFreeList, frame.cbGroups, frame.cbPCTUsed})
        never->setEnabled(false);
    // The rows of an index-organized view are stored by its index.
    if (IsIndexOrganized()) {
        if (fresh) {
            for (QWidget* parallel :
                 std::initializer_list<QWidget*>{frame.rbDefaultParalell, frame.rbParalell, frame.rbNoParalell})
                parallel->setEnabled(false);
        } else {
            // For an existing index-organized view the whole frame is locked, whatever rgStorage
            // says.
            frame.setEnabled(false);
        }
    }
}

void TfmMaterializedViewView::UpdateIndexPage()
{
    const bool fresh = !IsExistingObject();
    const bool defined = rgUsingIndex->ItemIndex() == UsingIndex;
    TPhysicalAttrFrame& frame = *frmIndexPhysicalAttr;
    frame.RestrictForExisting(!fresh);
    // The index storage is given at creation; StoreItem skips it for an existing view, so the
    // frame stays locked there.
    frame.setEnabled(defined && fresh);
    for (QWidget* never : std::initializer_list<QWidget*>{frame.cbFreeList, frame.cbGroups, frame.cbPCTUsed})
        never->setEnabled(false);
}

void TfmMaterializedViewView::UpdateRefreshPage()
{
    const bool fresh = !IsExistingObject();
    const bool defined = rgRefresh->ItemIndex() == DefineOptions;
    const int type = gbRefreshType->ItemIndex();
    // Relies on None and Never being the lowest values of the enum. With Never chosen, the type
    // group stays usable while time, method and both dates are locked.
    const bool active = type > int(MViewRefreshMethod::Never);
    const bool automatic = gbRefreshTimeType->ItemIndex() == int(MViewRefreshMode::Periodic);
    gbRefreshType->setEnabled(defined);
    SetButtonEnabled(*gbRefreshType, int(MViewRefreshMethod::None), defined && fresh);
    SetButtonEnabled(*gbRefreshType, int(MViewRefreshMethod::Never), defined && fresh);
    gbRefreshTimeType->setEnabled(defined && active);
    // An existing view cannot go back to leaving the refresh time unstated, so that button is for
    // new views.
    SetButtonEnabled(*gbRefreshTimeType, int(MViewRefreshMode::None), defined && fresh);
    gbRefreshMethod->setEnabled(defined && active);
    SetButtonEnabled(*gbRefreshMethod, int(MViewRefreshBy::RowId), defined && active && fresh);
    for (TDateExpressionEdit* box : {deStart, deNext}) {
        const bool enabled = defined && active && automatic;
        box->setEnabled(enabled);
        if (QLabel* label = LabelOf(box))
            label->setEnabled(enabled);
        // A date that does not apply is removed, not just greyed. LoadItem must therefore call
        // this method before it fills in the dates.
        if (!enabled)
            box->clear();
    }
    // The method also runs from UpdateTabs and on loading; a change counts as the user's when this
    // page is the one on show and nothing is being loaded.
    if (!IsLoading() && Pages->ActivePage() == tsRefresh)
        SetModified(true);
}

void TfmMaterializedViewView::ObjectActionsUpdate()
{
    TDataObjectEditor::ObjectActionsUpdate();
    // One snapshot of the data page's state serves all the commands below, so they cannot disagree
    // with each other.
    const TObjectDataPage::TStates data = m_data.States(IsExistingObject());
    // Each is shown only while it can be used. A hidden action reads as disabled, so the state is not read back.
    const std::pair<QAction*, bool> states[]{{aCommit, data.Transaction},
                                             {aRollback, data.Transaction},
                                             {aExportData, data.Export},
                                             {aExportAsInsert, data.Export && routes::StartExportAsSQLScript},
                                             {aImport, data.Import}};
    for (const auto& [action, enabled] : states) {
        action->setVisible(enabled);
        action->setEnabled(enabled);
    }
    // The grid of a materialized view has its own; this one stays for the menus that name it.
    aBlobEditor->setVisible(false);
    aBlobEditor->setEnabled(false);
    // Has to follow the loop, as the group's items reflect the actions' new states.
    UpdateNavBarGroupActions(ngData);
    if (IsDataBusy())
        aRefreshObject->setEnabled(false);
    // The query builder is offered on the main page of a new view, because the query of an
    // existing one is read-only.
    ngView->setVisible(Pages->ActivePage() == tsObject && !IsExistingObject() && aEditInSQLBuilder->isVisible());
}

// Form and item

QString TfmMaterializedViewView::GetEnteredName() const
{
    return chPrebuilt->isChecked() ? cbPrebuiltTableName->currentText().trimmed() : TDataObjectEditor::GetEnteredName();
}

int TfmMaterializedViewView::GetInitialPageIndex() const
{
    // The table editor's option to open on the columns stops this window from opening on the page it was left on.
    if (GetOraAppSettings().GetToolOptions().TableEditor.OpenFieldsTab)
        return tsObject->PageIndex();
    return TDataObjectEditor::GetInitialPageIndex();
}

void TfmMaterializedViewView::InitNewObject(const TNewObjectRequest& request)
{
    GetDatabase().Get<TOraTablespaces>().EnsureNamesRefreshed();
    frmSQL->SetEditorText(request.Text.isEmpty() ? DefaultQuery : request.Text);
    // Text set by code is not an edit, so a window that was just opened does not count as changed.
    frmSQL->SetModified(false);
    frmPhysicalAttr->setEnabled(false);
    frmIndexPhysicalAttr->setEnabled(false);
    frmPartitions->SetExisting(false);
    // No query has been described yet, so the key lists start without candidates;
    // ShowPartitioningPage supplies them.
    frmPartitions->BuildFree({});
}

// Fills the form from an existing view. Several setters trigger or need the update methods, so the
// groups are loaded in dependency order: owner before cluster, prebuilt before name, refresh
// choices before dates.
void TfmMaterializedViewView::LoadItem(TOraMaterializedView& view)
{
    const TOraMaterializedViewProperties& values = view.GetProperties();
    chPartitioning->setChecked(values.Partitioned);
    frmPartitions->SetExisting(true);
    if (values.Partitioned) {
        // The candidates for the keys are the view's own columns. When there is no field
        // collection the list is empty and the partitioning is still loaded.
        const QStringList columns = [&] {
            TOraCollectionBase* fields =
                GetDatabase().GetTableOrViewItems(view.GetQualifiedName(), CollectionKind::Fields);
            return fields ? static_cast<TOraFieldsBase*>(fields)->GetNames() : QStringList();
        }();
        frmPartitions->LoadFree(view.GetProperties().GetPartitioning(), columns);
    }

    // The cluster and the kind of the view.
    const int owner = cbClusterOwner->findText(values.ClusterOwner);
    // An owner that is not in the list gives -1, which is raised to 0, the default schema.
    cbClusterOwner->setCurrentIndex(std::max(owner, 0));
    // The owner's handler does nothing during loading, so the clusters are fetched here, before
    // the name is looked up among them.
    FillClusters();
    cbClusterName->setCurrentIndex(std::max(cbClusterName->findText(values.ClusterName), 0));
    chPrebuilt->setChecked(values.Prebuilt);
    // Called directly because setChecked reports nothing when the box already has that state.
    PrebuiltChanged();
    rgMatViewType->SetItemIndex(values.Organization == TableOrganization::Index ? 1 : 0);
    // Comes after PrebuiltChanged, which may have put the first table of the combo into the name
    // box.
    edName->setText(view.GetName());
    if (values.Prebuilt) {
        // The table list may lack this name, and a combo that is not editable can select only
        // entries it has; hence the added item.
        if (cbPrebuiltTableName->findText(view.GetName()) < 0)
            cbPrebuiltTableName->addItem(view.GetName());
        cbPrebuiltTableName->setCurrentText(view.GetName());
    }
    chUpdatable->setChecked(values.Updatable);
    edClusterFields->setText(values.ClusterColumns.GetQuotedNameList());
    rgLogging->SetItemIndex(values.Logging ? 0 : 1);

    // Storage of the view and of its index. Its figures are shown; they are sent once storage options are defined.
    frmPhysicalAttr->SetTablespace(values.Tablespace);
    frmPhysicalAttr->LoadFromParallel(values.ParallelParameters);
    frmPhysicalAttr->LoadFromAttributes(values.PhysicalAttributes);
    frmPhysicalAttr->SetTablespace(values.Tablespace);
    rgCache->SetItemIndex(values.Cache ? 0 : 1);
    // Compression and the refresh groups below cast the enum straight to a button index, so their
    // buttons must stand in enum order. Rewrite and index usage go through the choice arrays
    // instead.
    gbCompress->SetItemIndex(int(*values.Compression));
    gbRewriteQuery->SetItemIndex(ButtonOf(RewriteChoices, *values.QueryRewrite));
    rgUsingIndex->SetItemIndex(ButtonOf(IndexChoices, *values.IndexUsage));
    frmIndexPhysicalAttr->SetTablespace(values.IndexTablespace);
    frmIndexPhysicalAttr->LoadFromAttributes(values.IndexAttributes);
    frmIndexPhysicalAttr->SetTablespace(values.IndexTablespace);

    // The refresh clause.
    const TOraMaterializedViewRefreshOptions& refresh = values.RefreshOptions;
    gbRefreshType->SetItemIndex(int(*refresh.RefreshMethod));
    gbRefreshTimeType->SetItemIndex(int(*refresh.RefreshMode));
    gbRefreshMethod->SetItemIndex(int(*refresh.RefreshBy));
    rgRefresh->SetItemIndex(refresh.RefreshMethod != MViewRefreshMethod::None ? DefineOptions : 0);
    // Enables the date boxes for a periodic refresh before they are filled; run after the texts
    // were set, it could clear them.
    UpdateRefreshPage();
    if (refresh.RefreshMode == MViewRefreshMode::Periodic) {
        const QString start = QString(refresh.StartWith).trimmed();
        // A START WITH that holds an empty TO_DATE is shown as an empty box, not as an expression
        // without a date.
        deStart->setText(IsEmptyDateLiteral(start) ? QString() : start);
        deNext->setText(QString(refresh.NextDate).trimmed());
    }

    frmSQL->SetEditorText(values.Query);
    frmSQL->SetModified(false);
    const bool ownOptions = !IsIndexOrganized() && !HasCluster();
    gbCompress->setEnabled(ownOptions);
    rgCache->setEnabled(ownOptions);
    rgLogging->setEnabled(ownOptions);
}

void TfmMaterializedViewView::StoreItem(TOraMaterializedView& view)
{
    TOraMaterializedViewProperties& values = view.GetProperties();
    // Whatever is fixed at creation is written for a new item alone; for an existing one those
    // properties keep the values they were loaded with.
    const bool fresh = view.IsNew();
    if (fresh) {
        values.Partitioned = chPartitioning->isChecked();
        values.Prebuilt = chPrebuilt->isChecked();
        values.Updatable = chUpdatable->isChecked();
        values.Organization = IsIndexOrganized() ? TableOrganization::Index : TableOrganization::None;
        // Without a cluster the three cluster properties are left untouched.
        if (cbClusterOwner->currentIndex() >= 0 && HasCluster()) {
            values.ClusterOwner = GetComboSchema(*cbClusterOwner);
            values.ClusterName = cbClusterName->currentText().trimmed();
            values.ClusterColumns.LoadFromColumnList(edClusterFields->text());
        }
        values.Query = QueryText();
    }
    values.Logging = rgLogging->ItemIndex() == 0;
    // An index-organized view has its cache group disabled, so the button there says nothing about
    // the view.
    if (!IsIndexOrganized())
        values.Cache = rgCache->ItemIndex() == 0;
    // With no button chosen the index is -1; it is raised to 0 to give a valid enum value.
    values.Compression = static_cast<CompressionOption>(std::max(gbCompress->ItemIndex(), 0));
    // While storage options are not defined, the figures in the frame are for display and the item
    // keeps its own.
    if (rgStorage->ItemIndex() == DefineOptions) {
        values.Tablespace = frmPhysicalAttr->GetTablespace();
        frmPhysicalAttr->SaveToAttributes(values.PhysicalAttributes);
        frmPhysicalAttr->SaveToParallel(values.ParallelParameters);
    }
    values.QueryRewrite = ChoiceOf(RewriteChoices, gbRewriteQuery->ItemIndex());
    if (fresh) {
        values.IndexUsage = ChoiceOf(IndexChoices, rgUsingIndex->ItemIndex());
        if (values.IndexUsage == MViewIndexUsage::Index) {
            values.IndexTablespace = frmIndexPhysicalAttr->GetTablespace();
            frmIndexPhysicalAttr->SaveToAttributes(values.IndexAttributes);
        }
    }
    if (rgRefresh->ItemIndex() == DefineOptions) {
        TOraMaterializedViewRefreshOptions& refresh = values.RefreshOptions;
        refresh.RefreshMethod = static_cast<MViewRefreshMethod>(std::max(gbRefreshType->ItemIndex(), 0));
        refresh.RefreshMode = static_cast<MViewRefreshMode>(std::max(gbRefreshTimeType->ItemIndex(), 0));
        refresh.RefreshBy = static_cast<MViewRefreshBy>(std::max(gbRefreshMethod->ItemIndex(), 0));
        const bool automatic = refresh.RefreshMode == MViewRefreshMode::Periodic;
        // Dates belong to a periodic refresh. For any other mode both are stored empty, even if
        // the item had them before.
        refresh.StartWith = automatic ? deStart->text().trimmed() : QString();
        refresh.NextDate = automatic ? deNext->text().trimmed() : QString();
    }
    // Partitioning is written last and for a new view; LoadItem shows that of an existing view
    // without a way back into the item here.
    if (fresh && chPartitioning->isChecked())
        frmPartitions->Store(values.GetPartitioning(), GetDatabase().ServerVersion);
}

void TfmMaterializedViewView::ValidateForm()
{
    TDataObjectEditor::ValidateForm();
    // The untouched query; an empty one is left to the server.
    Require(QueryText().trimmed() != DefaultQuery, frmSQL->smmEdit, laSubquery->text());
    // A cluster needs the columns that match its key, so an empty column list is refused before
    // anything is sent.
    if (!IsExistingObject() && HasCluster())
        Require(!edClusterFields->text().trimmed().isEmpty(), edClusterFields, laClusterFields->text());
}

// Partitioning

void TfmMaterializedViewView::ShowPartitioningPage()
{
    // The page of an existing view was filled by LoadItem from its real partitioning and must not
    // be rebuilt from the query.
    if (IsExistingObject() || !GetManagerDatabase())
        return;
    // The comparison is strict: "SELECT" has 6 characters and "SELECT " has 7, so neither goes to
    // the server.
    if (QueryText().size() > ShortestDescribedQuery)
        DescribeQuery();
    // Runs even when nothing was described. Keys already chosen survive this call, so going back
    // and forth between pages does not lose them.
    frmPartitions->BuildFree(m_describedColumns);
}

void TfmMaterializedViewView::DescribeQuery()
{
    // The semicolon ends a statement in a script but is not part of the SQL that the server
    // parses.
    const QString query = WithoutFinalSemicolon(QueryText());
    try {
        TOracleQuery described(GetDatabase().GetSession(), query);
        described.Describe();
        // Collected in a local list and assigned at the end, so a failure halfway leaves the
        // earlier columns whole.
        QStringList columns;
        for (const TFieldDef& field : described.Fields())
            columns << field.FieldName;
        m_describedColumns = columns;
    } catch (const EAbort&) {
        // This handler stands before the general one so that an abort reaches the caller instead
        // of being swallowed with the query errors.
        throw;
    } catch (const std::exception&) {
        // The columns described last stay, and with them what the key lists hold: a query that fails now (its
        // table gone, the session lost) takes nothing away.
    }
}

void TfmMaterializedViewView::EditWithQueryBuilder()
{
    // The bare placeholder is passed on as an empty query, so the builder does not have to parse
    // an unfinished SELECT.
    QString query = QueryText().trimmed();
    if (query == DefaultQuery)
        query.clear();
    // When the builder returns false, the editor keeps its text and the form its modified state.
    if (!ExecuteOraModalSQLBuilder(GetDatabase(), query, GetSchemaName()))
        return;
    frmSQL->SetEditorText(query);
    SetModified(true);
}

} // namespace quillon
