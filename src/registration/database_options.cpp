/*
 * Edits the registration of one database on several pages and tells the caller what to do
 * afterwards. LoadValues fills the controls, and StoreValues writes them to whichever database it
 * is given: the edited one on OK, or a temporary copy for a connection test or for reading schemas
 * without a connection. What is typed thus stays out of the edited registration until Accept has
 * passed CheckValues. BindingsOf pairs plain settings with their controls for both directions,
 * while logon, tunnel, folders and schemas have code of their own. The outcome says whether to
 * connect and whether the explorer's tree must be reloaded.
 */
#include "registration/database_options.h"

#include "metadata/database/repository.h"
#include "server/server.h"

namespace quillon {
namespace {

/// All folders that the explorer can show below a database, whatever its server and login.
QList<ObjectKind> HideableKinds()
{
    // A made-up database with the highest possible version and catalog privileges, so that folders
    // which depend on either are collected too. It is never connected.
    TOraDatabase any;
    any.HasCatalogPrivileges = true;
    any.ServerVersion = std::numeric_limits<int>::max();
    using enum ObjectKind;
    return Server().CollectChildKinds(any) << FavoriteQuery << FavoriteObjects << LocalScript << SharedScript;
}

/// The settings on which the explorer's tree depends.
auto TreeSettingsOf(const TOraDatabase& database)
{
    // The tuple holds copies, so a snapshot taken before StoreValues does not follow the later
    // writes and can be compared with a new one.
    return std::tuple(*database.ShowSchemas, *database.RefreshObjectsCount, *database.HiddenKinds,
                      database.GetSchemaListText());
}

// Shared by the two dialogs for existing registrations, which differ only in how they open the
// window. The outcome is copied out before the window is destroyed; a cancelled dialog gives no
// value.
template <class Run>
std::optional<TRegistrationEdit> Edit(TOraDatabase& database, Run run)
{
    const auto dialog = CreateForm<TfmOraRegDBOptions>(&database);
    return run(*dialog) ? std::optional(dialog->Outcome()) : std::nullopt;
}

} // namespace

// Without a database the window works on one that it creates and owns through m_defaults. The
// initialiser of m_database reads m_defaults, so that member must be declared first. A database
// that is passed in is edited in place and must outlive the window.
TfmOraRegDBOptions::TfmOraRegDBOptions(TOraDatabase* database)
    : m_defaults(database ? nullptr : Server().CreateDatabase()), m_database(database ? *database : *m_defaults)
{
    SetCaption("Database Registration Info");
    SetDefaultSize(760, 520);
    LayConnectionPages();
    LayFilePages();
    LayDataPages();
    LayExplorerPages();
    Lay(paButtons, Row{buTestConnect, chConnect});
    LoadValues();

    // Read at each opening and not once, because the Oracle home, and with it the names, can be
    // changed while the window is open.
    When(cbDBName, &TImageComboBox::PopupOpening, [this] { SetComboItems(*cbDBName, frmConnect->NetServiceNames()); });
    WhenClicked(buTestConnect, [this] {
        TOraDatabase typed;
        // Assigned first and then overwritten with the controls, so that settings without a
        // control on these pages take part in the test as well.
        typed.AssignRegistration(m_database);
        StoreValues(typed);
        ShowConnectionTest(typed);
    });
    WhenClicked(buReadSchemas, [this] { ReadSchemasFromServer(); });
    WhenClicked(frmOkCancel->buOK, [this] { Accept(); });
}

TfmOraRegDBOptions::~TfmOraRegDBOptions() = default;

void TfmOraRegDBOptions::LayConnectionPages()
{
    Lay(AddCategory(tsConnection, 10, "db-database"),
        Column{Group{"Database", Form{{"&Database name", cbDBName}, {"Database &alias", edAlias}}},
               Group{"Logon", Column{frmConnect}}, laConnected, Stretch{}});
    Lay(AddCategory(tsTunneling, 20, "network-server"), Column{frmTunnel, Stretch{}});
    Lay(AddCategory(tsOptions, 30, "configure"),
        Column{m_properties.GeneralLayout(), chUpperIdent, chShowStorageParameters});
    Localizer.Exclude(cbDBName);

    // Background sessions log on with these too, and must reach the same database as the open one.
    const bool connected = m_database.IsConnected();
    cbDBName->setEnabled(!connected);
    frmConnect->SetConnected(connected);
    frmTunnel->setEnabled(!connected);
    laConnected->setVisible(connected);
    // Connecting after OK is only a choice while there is no open connection.
    chConnect->setVisible(!connected);
}

void TfmOraRegDBOptions::LayFilePages()
{
    Lay(AddCategory(tsDirectories, 40, "folder"), Form{
                                                      {"&Metadata", edMetaDir},
                                                      {"&Scripts", edScriptDir},
                                                      {"&Export", edExportDir},
                                                      {"&Import", edImportDir},
                                                      {"&Reports", edReportDir},
                                                      {"HTM&L reports", edHTMLDir},
                                                      {"&Backups", edBackupDir},
                                                  });
    Lay(AddCategory(tsLogs, 50, "view-list-text"), m_properties.LogsLayout());
}

void TfmOraRegDBOptions::LayDataPages()
{
    Lay(AddCategory(tsSession, 60, "network-connect"),
        Column{
            Group{"Transactions", Column{chAutoCommit, chTransactionPrompt, chRollbackOnDisconnect}},
            Group{"Statements", Form{{"Optimizer &goal", cbOptimizerGoal, "SQL tr&ace", cbSQLTrace},
                                     {"Time &limit, ms", seQueryTimeout, chStatementCache, seStatementCacheSize},
                                     {"Ser&ver call limit, ms", seCallTimeout}}},
            Group{"Formats", Form{{"&Decimal separator", cbDecimalSeparator},
                                  {{}, chTimestampAsString},
                                  {"Timestamp &format", edTimestampFormat},
                                  {"With time &zone", edTimestampTZFormat}}},
        });
    Lay(AddCategory(tsData, 70, "db-table"),
        Column{
            Group{"Queries", Column{chSharedConnection, chAsyncQuery,
                                    Indented{Row{"&Wait for a quick query, ms", seQuickQueryLatency}}}},
            Group{"Rows", Column{chSelectAll, Indented{Row{"Otherwise at &most", seLimitRecords}}, chLoadAllRows,
                                 Row{chSQLFilter, chSQLSort},
                                 Form{{"Switch to &grid mode above", seGridModeRecords},
                                      {"Cou&nt the records", cbRecordsCount},
                                      {"Wi&dth of text columns", seStringWidth}}}},
        });
    EnableWhen(seStatementCacheSize, chStatementCache);
    EnableWhen({edTimestampFormat, edTimestampTZFormat}, chTimestampAsString);
    EnableWhen(seQuickQueryLatency, chAsyncQuery);
    // The limit counts only when not all rows are selected, hence the reversed condition, which a
    // plain check box link cannot express.
    EnableWhen(seLimitRecords, [this] { return !chSelectAll->isChecked(); });
}

void TfmOraRegDBOptions::LayExplorerPages()
{
    Lay(AddCategory(tsDisplay, 80, "view-list-tree"), Column{chShowSchemas, chRefreshObjectsCount, chLoadAllFolders,
                                                             chShowConnectProgress, "Shown &folders", Grow{clKinds}});
    Lay(AddCategory(tsSchemas, 90, "view-filter"),
        Column{chSchemasRestricted, Grow{clSchemas}, Row{buReadSchemas, Stretch{}}});
    EnableWhen({clSchemas, buReadSchemas}, chSchemasRestricted);
}

// One table serves loading and storing, so a new setting needs a single row here and the two
// directions cannot drift apart. The database is a parameter because the same controls are also
// stored into temporary copies.
TBindings TfmOraRegDBOptions::BindingsOf(TOraDatabase& database) const
{
    const std::pair<QObject*, TBoundValue> pairs[] = {
        {chUpperIdent, database.UpperIdent},
        {chShowStorageParameters, database.ShowStorageParameters},
        {chAutoCommit, database.AutoCommit},
        {chTransactionPrompt, database.TransactionPrompt},
        {chRollbackOnDisconnect, database.RollbackOnDisconnect},
        {cbOptimizerGoal, database.OptimizerGoal},
        {cbSQLTrace, database.SQLTrace},
        {chStatementCache, database.StatementCache},
        {seStatementCacheSize, database.StatementCacheSize},
        {seQueryTimeout, database.QueryExecutionTimeout},
        {seCallTimeout, database.CallTimeout},
        {cbDecimalSeparator, OneOf(database.DecimalSeparator, {"", ".", ","})},
        {chTimestampAsString, database.TimestampAsString},
        {edTimestampFormat, database.TimestampFormat},
        {edTimestampTZFormat, database.TimestampTZFormat},
        {edMetaDir, database.MetaDir},
        {edScriptDir, database.ScriptDir},
        {edExportDir, database.ExportDir},
        {edImportDir, database.ImportDir},
        {edReportDir, database.ReportDir},
        {edHTMLDir, database.HTMLDir},
        {edBackupDir, database.BackupDir},
        {chSharedConnection, database.SharedConnection},
        {chAsyncQuery, database.AsyncQueryExecution},
        {seQuickQueryLatency, database.QuickQueryLatency},
        {chSelectAll, database.SelectAll},
        {seLimitRecords, database.LimitRecords},
        {chLoadAllRows, database.LoadAllRowsMode},
        {seGridModeRecords, database.SwitchToGridModeRecs},
        {cbRecordsCount, database.GetRecordsCountMode},
        {chSQLFilter, database.SQLFilter},
        {chSQLSort, database.SQLSort},
        {seStringWidth, database.StrFldsWidth},
        {chShowSchemas, database.ShowSchemas},
        {chRefreshObjectsCount, database.RefreshObjectsCount},
        {chLoadAllFolders, database.LoadAllFoldersOnConnect},
        {chShowConnectProgress, database.ShowConnectProgress},
        {chSchemasRestricted, database.SchemasRestricted},
    };
    TBindings bindings;
    for (const auto& [control, value] : pairs)
        bindings.Bind(control, value);
    return bindings;
}

void TfmOraRegDBOptions::LoadValues()
{
    cbDBName->setEditText(m_database.Name);
    edAlias->setText(m_database.Alias);
    // Silent, so that filling the controls does not pass for an edit by the user.
    frmConnect->LoadFromDatabaseSilently(m_database);
    frmTunnel->LoadFromTunnelOptions(m_database.TunnelOptions);
    m_properties.ShowDatabaseProperties(m_database);
    BindingsOf(m_database).Load();
    LoadKinds();
    // At first the list holds just the saved schemas, all ticked. Others appear only once the
    // server has been read.
    clSchemas->SetItems(m_database.SchemasRestrictionList);
    clSchemas->SetAllChecked(true);
    // Without a connection the list is read on request only.
    pcPages->OnPageChanged.Subscribe([this] {
        if (pcPages->ActivePage() == tsSchemas && m_database.IsConnected())
            ReadSchemasFromServer();
    });
}

void TfmOraRegDBOptions::LoadKinds()
{
    const TUpdateLock lock(*clKinds);
    for (const ObjectKind kind : HideableKinds()) {
        // The registration stores hidden folders as decimal codes in text form, while the list
        // ticks the shown ones, so the check is the reverse of the stored state.
        const bool hidden = m_database.HiddenKinds.Get().contains(QString::number(KindCode(kind)));
        clKinds->Add({GetKindCaption(kind)}, kind)->SetChecked(!hidden);
    }
}

void TfmOraRegDBOptions::ReadSchemasFromServer()
{
    const TBusyCursor busy;
    // Declared outside the branch because source may refer to it until the query is done.
    TOraDatabase typed;
    if (!m_database.IsConnected()) {
        typed.AssignRegistration(m_database);
        StoreValues(typed);
        // A failed logon throws before the list is touched, so the present ticks survive.
        typed.ConnectOrThrow();
    }
    // The database's own list of schemas is already restricted.
    TOraDatabase& source = m_database.IsConnected() ? m_database : typed;
    const QStringList ticked = clSchemas->CheckedItems();
    // Ticked names are added to those of the server, so a schema that it does not return keeps its
    // row and tick. With HR and OLD ticked and HR and SCOTT returned, the list becomes HR, OLD,
    // SCOTT, with HR and OLD still ticked.
    QStringList names = source.QueryTexts("SELECT USERNAME FROM ALL_USERS") + ticked;
    names.sort();
    names.removeDuplicates();
    clSchemas->SetItems(names);
    clSchemas->SetCheckedItems(ticked);
}

// Writes to the given database and leaves m_database alone unless that is the one passed. It
// checks nothing, so a test can run with values that CheckValues would refuse.
void TfmOraRegDBOptions::StoreValues(TOraDatabase& database) const
{
    database.Name = cbDBName->currentText().trimmed();
    database.Alias = edAlias->text().trimmed();
    // Switching the prompt on forgets the passwords, which an open connection's background sessions still need.
    m_properties.ApplyDatabaseProperty(database);
    frmConnect->SaveToDatabase(database);
    frmTunnel->SaveToTunnelOptions(database.TunnelOptions);
    BindingsOf(database).Store();

    // Starts from the stored list instead of an empty one, so that codes without a row in clKinds
    // are kept. If "3" is stored but has no row, and the row of code 7 is unticked, the result is
    // "3", "7".
    QStringList hidden = database.HiddenKinds;
    for (const TTreeNode* node : clKinds->Nodes()) {
        const QString code = QString::number(KindCode(node->Kind()));
        if (node->Checked())
            hidden.removeAll(code);
        else if (!hidden.contains(code))
            hidden << code;
    }
    database.HiddenKinds = hidden;
    database.SchemasRestrictionList = clSchemas->CheckedItems();
}

void TfmOraRegDBOptions::CheckValues()
{
    // Stops at the first unmet condition. The page is turned before the focus is set, since a
    // control on a hidden page could not show it.
    const auto require = [this](bool met, QWidget* control, const QString& complaint) {
        if (met)
            return;
        SelectPage(FindOwnerPage(control));
        control->setFocus();
        throw EError(complaint);
    };
    // Trimmed as in StoreValues, so the alias that is checked is the one that is saved.
    const QString alias = edAlias->text().trimmed();
    const TOraDatabase* namesake =
        Server().Repository() ? Server().Repository()->Databases.FindByAlias(alias) : nullptr;
    require(!cbDBName->currentText().trimmed().isEmpty(), cbDBName, Tr("Enter the database name."));
    require(!alias.isEmpty(), edAlias, Tr("Enter the database alias."));
    // Finding the edited database itself is no clash, or an unchanged alias could not be
    // confirmed. Without a repository there is nothing to compare with.
    require(!namesake || namesake == &m_database, edAlias,
            Tr("Database with alias '%s' is already registered.", alias));
    require(frmTunnel->IsComplete(), frmTunnel, Tr("Enter the address of the tunnel."));
    // A restriction with no schema ticked is refused; unticking the restriction lifts the demand.
    require(!chSchemasRestricted->isChecked() || !clSchemas->CheckedItems().isEmpty(), clSchemas,
            Tr("Tick at least one schema."));
}

void TfmOraRegDBOptions::Accept()
{
    // Throws on bad input, before the registration has been changed in any way.
    CheckValues();
    // Must be taken before StoreValues, which overwrites these settings.
    const auto before = TreeSettingsOf(m_database);
    StoreValues(m_database);
    Server().SetDefaultFolders(m_database);
    if (m_database.IsConnected())
        m_database.ApplySessionSettings();
    frmTunnel->SaveHistory();
    // Reload compares the tree settings before and after: switching ShowSchemas on asks for a
    // reload, while a new password alone does not.
    m_outcome = {.Connect = chConnect->isChecked(), .Reload = TreeSettingsOf(m_database) != before};
}

std::optional<TRegistrationEdit> ShowRegistrationDialog(TOraDatabase& database, int page)
{
    return Edit(database, [page](TfmOraRegDBOptions& dialog) { return dialog.ExecuteAtPage(page); });
}

std::optional<TRegistrationEdit> ShowRegistrationDialog(TOraDatabase& database, const TFoundOption& option)
{
    return Edit(database, [&option](TfmOraRegDBOptions& dialog) { return dialog.ExecuteFoundOption(option); });
}

bool ShowNewRegistrationDialog(TOraDatabase& registration)
{
    // The caller's object is filled in place, and true means only that the dialog was confirmed;
    // adding it to the repository is not done here. As no outcome is returned, a choice to connect
    // could not be passed on and is hidden.
    const auto dialog = CreateForm<TfmOraRegDBOptions>(&registration);
    dialog->HideConnectChoice();
    return dialog->Execute();
}

} // namespace quillon
