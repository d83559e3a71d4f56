/*
 * Walks the user through registering one database or several over the same connection. In single
 * mode the settings gather in m_singleDatabase; otherwise each row of tlDatabases holds a database
 * of its own, with the name and alias in its columns. Next decides which pages appear, reads the
 * server's database names when they are stale and prepares the last page for the mode. Execute
 * runs the dialog and, on OK, writes the connection, names and aliases into the databases, which
 * GetDatabase then hands out.
 */
#include "registration/base_wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "server/server.h"
#include "shell/names.h"

namespace quillon {
namespace {

constexpr int DropDownRows = 14;

using TSharedDatabase = std::shared_ptr<TOraDatabase>;

// The row must carry a TSharedDatabase that is not null, as nothing is checked here;
// PrepareMultiInfo gives one to each row it adds. The row shares ownership, so the reference holds
// while the row or another copy of the pointer lives.
TOraDatabase& DatabaseOf(const TTreeNode& row)
{
    return **row.DataAs<TSharedDatabase>();
}

/// A row starts with what the single mode's editors propose.
TSharedDatabase NewRowDatabase()
{
    TSharedDatabase database = Server().CreateDatabase();
    database->RefreshOnConnect = true;
    database->MetaLogIsUnicode = true;
    database->SQLLogIsUnicode = true;
    return database;
}

/// Clears what was true of the copied database alone.
void ForgetOwnState(TOraDatabase& database)
{
    database.ClearVersionControl();
    database.ToDoItems.Clear();
    database.ServerVersion = 0;
    for (auto* folder : {&database.MetaDir, &database.ScriptDir, &database.ExportDir, &database.ImportDir,
                         &database.ReportDir, &database.HTMLDir, &database.BackupDir})
        *folder = QString();
}

} // namespace

TfmBaseRegDBWizard::TfmBaseRegDBWizard() : m_singleDatabase(Server().CreateDatabase())
{
    SetCaption("Register Database Wizard");
    wipWizard->SetCaption("Register Database");
    aReady->setText("&Finish");
    laWelcome->setText("Welcome to the Register Database Wizard!\n"
                       "This wizard allows you to register databases in the explorer.");
    laWill->hide();
    laReady->setText("Click \"Finish\" to register the database(s).");

    SetInfoComment(0, "Specify the connection parameters");
    Lay(tsBegin, Column{Gap{}, paConnect, Stretch{}, cbRegisterSingle});
    AddStep(tsTunneling, "Specify the Secure Shell (SSH) tunnel  parameters");
    Lay(AddStep(tsDatabases, "Select databases to register"), Column{dlDatabases});
    dlDatabases->SetLeftCaption("Available databases");
    dlDatabases->SetRightCaption("Selected databases");
    SetInfoComment(tsFinish->PageIndex(),
                   "Set some specific options for registered database(s) and click the \"Finish\" button");
    LayFinishPage();

    WhenChanged(cbRegisterSingle, [this] { SetupHelpContext(); });
    // m_proposedAlias remembers the last alias the wizard itself proposed. PrepareSingleInfo
    // compares it with the editor to tell a proposal from an alias the user typed.
    WhenChanged(cbDBName, [this] { edAlias->setText(m_proposedAlias = GetDefaultAlias(cbDBName->currentText())); });
    // The names are read from the server at each opening; when that fails, the error is shown and
    // the list is left empty.
    When(cbDBName, &TImageComboBox::PopupOpening,
         [this] { SetComboItems(*cbDBName, ReadServerDatabases().value_or(QStringList())); });
    ConnectMultiEditors();
}

TfmBaseRegDBWizard::~TfmBaseRegDBWizard() = default;

void TfmBaseRegDBWizard::LayFinishPage()
{
    Lay(tsFinish, Column{Grow{pcInfo}});
    pcInfo->SetTabsHidden(true);

    auto* pcSingle = MakeControl<TPageControl>(this, "pcSingle");
    Lay(pcInfo->AddPage(tsSingleInfo),
        Flush{Column{Form{{"Database &name", cbDBName}, {"Database &alias", edAlias}}, Gap{}, Grow{pcSingle}}});
    Lay(pcSingle->AddPage("tsGeneral", "General"), Column{m_single.GeneralLayout(), cbCreateTab, Stretch{}});
    Lay(pcSingle->AddPage("tsLogs", "Logs"), m_single.LogsLayout());
    cbDBName->setMaxVisibleItems(DropDownRows);
    // The items are names of databases, not captions, so they must not be translated.
    Localizer.Exclude(cbDBName);

    auto* pcMulti = MakeControl<TPageControl>(this, "pcMulti");
    Lay(pcInfo->AddPage(tsMultiInfo), Flush{Column{Grow{tlDatabases}, Gap{}, pcMulti}});
    Lay(pcMulti->AddPage("tsDatabaseM", "Database"),
        Column{Form{{"Database &alias", edAliasM}}, m_multi.GeneralLayout()});
    Lay(pcMulti->AddPage("tsLogsM", "Logs"), m_multi.LogsLayout());
    tlDatabases->SetColumns({{"tlcDatabase", "Database"}, {"tlcAlias", "Alias"}});
    tlDatabases->SetMultiSelect(true);
}

void TfmBaseRegDBWizard::ConnectMultiEditors()
{
    When(tlDatabases, &TTreeList::SelectionChanged, [this] { ShowSelection(); });
    When(tlDatabases, &TTreeList::FocusedNodeChanged, [this] { ShowSelection(); });
    WhenChanged(edAliasM, [this] {
        // With no row selected front() would have nothing to return, and with several the text
        // would land in just one of them.
        if (tlDatabases->SelectionCount() == 1)
            tlDatabases->SelectedNodes().front()->SetValue(AliasColumn, edAliasM->text());
    });
    for (QObject* editor : m_multi.Controls()) {
        WhenChanged(editor, [this, editor] {
            // While the editors are being loaded from a row, their changes are no input of the
            // user and must not go back into the rows.
            if (m_multi.IsLoading())
                return;
            // Only the editor that changed is passed on, so that rows which differ in other
            // properties keep their own values.
            for (const TTreeNode* row : tlDatabases->SelectedNodes())
                m_multi.ApplyDatabaseProperty(DatabaseOf(*row), editor);
        });
    }
}

QIcon TfmBaseRegDBWizard::GetImage() const
{
    return Icon("db-database+new");
}

void TfmBaseRegDBWizard::InitWizard()
{
    // The names on offer belong to the connection they were read with, so a change of connection
    // makes them stale.
    GetConnectFrame().OnChange.Subscribe([this] { InvalidateDatabaseList(); });
    tsTunneling->SetTabVisible(SupportsTunneling());
}

void TfmBaseRegDBWizard::SetupHelpContext()
{
    TfmWizard::SetupHelpContext();
    SetHelpContext(this, IsSingle() ? 4300 : 4100);
    SetHelpContext(tsBegin, IsSingle() ? 4310 : 4110);
    SetHelpContext(tsDatabases, 4120);
    SetHelpContext(tsFinish, IsSingle() ? 4320 : 4130);
}

// A source serves as a template: its registration is copied and stripped of what is its own before
// the connection page shows it. On anything but OK the result is false and the final settings are
// not written.
bool TfmBaseRegDBWizard::Execute(const TOraDatabase* source, bool single)
{
    if (source) {
        m_singleDatabase->AssignRegistration(*source);
        ForgetOwnState(*m_singleDatabase);
        LoadSettingsFrom(*m_singleDatabase);
    }
    cbRegisterSingle->setChecked(single);
    if (ShowModal() != ModalResult::Ok)
        return false;

    for (int index = 0; index < GetDatabaseCount(); ++index) {
        TOraDatabase& database = GetDatabase(index);
        SaveSettingsTo(database, !IsSingle());
        if (!IsSingle()) {
            database.Name = tlDatabases->Node(index)->Text(NameColumn);
            database.Alias = tlDatabases->Node(index)->Text(AliasColumn).trimmed();
        }
        // Comes last, when the connection, name and alias are already in the database.
        Server().SetDefaultFolders(database);
    }
    return true;
}

// The index matters only with several databases. Until Execute has returned true, a row's name and
// alias stand in its columns and need not be in its database yet.
TOraDatabase& TfmBaseRegDBWizard::GetDatabase(int index) const
{
    return IsSingle() ? *m_singleDatabase : DatabaseOf(*tlDatabases->Node(index));
}

void TfmBaseRegDBWizard::LoadSettingsFrom(const TOraDatabase& database)
{
    GetConnectFrame().LoadFromDatabaseSilently(database);
}

// The defaults go in first, so that the connection and the single mode's editors are written over
// them. With `multi` it ends after the connection: Execute takes name and alias from the row, and
// the other editors have written to the rows as they changed.
void TfmBaseRegDBWizard::SaveSettingsTo(TOraDatabase& database, bool multi) const
{
    Server().ApplyDefaultDatabaseOptions(database);
    GetConnectFrame().SaveToDatabase(database);
    if (multi)
        return;
    database.Name = cbDBName->currentText().trimmed();
    database.Alias = edAlias->text().trimmed();
    database.AskedNotToRefreshOnConnect = false;
    m_single.ApplyDatabaseProperty(database);
}

QString TfmBaseRegDBWizard::GetDefaultAlias(const QString& databaseName) const
{
    if (databaseName.trimmed().isEmpty())
        return {};
    return MakeUniqueDatabaseAlias(FormatDefaultDatabaseAlias(GetConnectFrame().GetHost(), databaseName));
}

// Stepping

void TfmBaseRegDBWizard::UpdateBackAction()
{
    // The base class goes first, so that the states set below are the ones that stay.
    TfmWizard::UpdateBackAction();
    aNext->setEnabled(CanGoNext());
    aReady->setEnabled(pcWizard->ActivePage() == tsFinish && CanFinish());
    edAliasM->setEnabled(tlDatabases->SelectionCount() == 1);
}

bool TfmBaseRegDBWizard::CanGoNext() const
{
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin)
        return GetConnectFrame().IsComplete();
    return page == tsTunneling ? IsTunnelComplete() : page == tsDatabases && dlDatabases->Selected().Count() > 0;
}

// Several databases need only their aliases checked, as their names come from the server. An empty
// list would pass, but CanGoNext lets nobody leave the database page without a selection.
bool TfmBaseRegDBWizard::CanFinish() const
{
    const QStringList needed =
        IsSingle() ? QStringList{cbDBName->currentText(), edAlias->text()} : tlDatabases->Texts(AliasColumn);
    return std::ranges::none_of(needed, [](const QString& text) { return text.trimmed().isEmpty(); });
}

void TfmBaseRegDBWizard::aNextExecute()
{
    // Must precede GetNextVisiblePage, which would otherwise stop at or skip the database page by
    // the previous mode.
    tsDatabases->SetTabVisible(!IsSingle());
    const TTabSheet* next = pcWizard->Page(GetNextVisiblePage());
    // A list that is still current is not read again, so going back and forth keeps the selection.
    // If reading fails, the wizard stays on its page.
    if (next == tsDatabases && m_databaseListStale && !LoadDatabaseList())
        return;
    if (next == tsFinish)
        IsSingle() ? PrepareSingleInfo() : PrepareMultiInfo();
    GoNext();
    if (next == tsFinish && IsSingle())
        cbDBName->setFocus();
}

// No value means that reading failed and the user has been told; an empty list means that the
// server named no databases. The busy cursor is gone before the error box opens, as leaving the
// try block destroys it.
std::optional<QStringList> TfmBaseRegDBWizard::ReadServerDatabases() const
{
    try {
        const TBusyCursor busy;
        return GetServerDatabases();
    } catch (const EError& error) {
        ShowErrorBox(CannotObtainDatabasesText(error.Message()));
        return std::nullopt;
    }
}

bool TfmBaseRegDBWizard::LoadDatabaseList()
{
    // Rows of the former list go first, or PrepareMultiInfo would carry their aliases and settings
    // over to databases of the same name on another server.
    tlDatabases->Clear();
    const std::optional<QStringList> names = ReadServerDatabases();
    if (!names)
        return false;
    // An empty answer leaves the list stale, so the next attempt asks the server again.
    m_databaseListStale = names->isEmpty();
    if (m_databaseListStale) {
        ShowWarningBox(Tr("No databases were found. Register a single database and type its name."));
        return false;
    }
    const TUpdateLock lock(*dlDatabases);
    dlDatabases->Clear();
    for (const QString& name : *names)
        dlDatabases->AddAvailableItem(name, ObjectKind::Database);
    return true;
}

void TfmBaseRegDBWizard::PrepareSingleInfo()
{
    pcInfo->SetActivePage(tsSingleInfo);
    // The items also complete what is typed.
    SetComboItems(*cbDBName, ReadServerDatabases().value_or(QStringList()));
    // The host may have changed since the alias was proposed, so an untouched proposal is made
    // anew, while an alias typed by the user stays.
    if (edAlias->text() == m_proposedAlias)
        edAlias->setText(m_proposedAlias = GetDefaultAlias(cbDBName->currentText()));
}

// Keeps what was entered for databases that are still selected. With rows A and B and a new
// selection of B and C, B keeps its alias and database, A is dropped, and C gets a default alias
// and a new database. The same names in the same order leave the rows alone.
void TfmBaseRegDBWizard::PrepareMultiInfo()
{
    pcInfo->SetActivePage(tsMultiInfo);
    const QStringList names = dlDatabases->SelectedCaptions();
    if (names == tlDatabases->Texts(NameColumn))
        return;
    // The copied Data shares ownership of each database, which so outlives the Clear below.
    QHash<QString, std::pair<QString, std::any>> kept;
    for (const TTreeNode* row : tlDatabases->Nodes())
        kept.insert(row->Text(NameColumn), {row->Text(AliasColumn), row->Data});
    {
        const TUpdateLock lock(*tlDatabases);
        tlDatabases->Clear();
        for (const QString& name : names) {
            const auto [alias, database] =
                kept.contains(name) ? kept[name] : std::pair{GetDefaultAlias(name), std::any(NewRowDatabase())};
            tlDatabases->Add({name, alias}, ObjectKind::Database, database);
        }
    }
    tlDatabases->SetFocusedNode(tlDatabases->Node(0));
}

void TfmBaseRegDBWizard::ShowSelection()
{
    const TTreeNode::List rows = tlDatabases->SelectedNodes();
    m_multi.SetForSeveral(rows.size() > 1);
    edAliasM->setText(rows.size() == 1 ? rows.front()->Text(AliasColumn) : QString());
    if (rows.size() == 1)
        m_multi.ShowDatabaseProperties(DatabaseOf(*rows.front()));
}

} // namespace quillon
