/*
 * Merges the names that a host offers with the registrations held for it, and turns ticks in that
 * list into registrations added or dropped. RefreshHosts builds the rows and keeps in each the
 * state it was read with, against which IsChanged compares the tick. Ticking alone registers
 * nothing: ApplyChanges unregisters first, then adds, rereads the list and saves the repository.
 * The base class runs this cycle, while the Oracle class supplies hosts, names and matching rules
 * through virtual methods. Leaving a host or closing the window goes through ConfirmLeaving, so
 * that pending ticks are not lost unasked.
 */
#include "registration/database_manager.h"

#include "controls/icons.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/database/repository.h"
#include "oracle/homes.h"
#include "registration/connect_frames.h"
#include "server/database_lists.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "shell/global_data.h"
#include "shell/names.h"
#include "shell/windows/windows_manager.h"

namespace quillon {
namespace {

QIcon RowIcon(bool removedFromHost)
{
    return Icon(removedFromHost ? "db-database+invalid" : "db-database");
}

QLabel* LegendPicture(TControlHost& host, const QString& name, bool removedFromHost)
{
    auto* picture = MakeControl<QLabel>(&host, name);
    picture->setPixmap(RowIcon(removedFromHost).pixmap(16));
    return picture;
}

} // namespace

// TfmBaseDBManager

TfmBaseDBManager::TfmBaseDBManager()
{
    SetDefaultSize(780, 460);
    tlList->SetColumns({{"tlcDatabase", "Database"},
                        {"tlcAlias", "Registered with alias "},
                        {"tlcRegister", "Register", 80, Cell::Check}});
    tlList->OnGetCellStyle = [](const TTreeNode& row, int, TCellStyle& style) { style.Bold = IsChanged(row); };
    Lay(paListOnTop, Padded{Row{LegendPicture(*this, "imExist", false), "Exist on host", Gap{},
                                LegendPicture(*this, "imRemoved", true), "Removed from host", Stretch{}}});
    for (TAction* action : {aAdd, aEdit, aDelete})
        action->setVisible(false);
    AddCommands(ngGeneral, {aApply, aSelectAll, aUncheckAll, aUncheckDeleted});
    LinksOf(pmList).Add({NewGroup, aApply, aSelectAll, aUncheckAll, aUncheckDeleted});

    EnableWhen(aApply, [this] { return GetModifiedState(); });
    WhenExecuted(aApply, [this] { ApplyChanges(); });
    WhenExecuted(aSelectAll, [this] { Tick(true); });
    WhenExecuted(aUncheckAll, [this] { Tick(false); });
    WhenExecuted(aUncheckDeleted, [this] { Tick(false, true); });
    When(tlList, &TTreeList::Edited, [this] { UpdateModifiedState(); });
}

QIcon TfmBaseDBManager::GetImage() const
{
    return Icon("db-database+edit");
}

void TfmBaseDBManager::UpdateCaption()
{
    const QString title = Tr("Database Registration Manager");
    SetCaption(cbServers->currentIndex() < 0 ? title : Format("%s - [%s]", title, GetSelectedHostCaption()));
    TfmBaseHostWithList::UpdateCaption();
}

// Compares with the state at reading, not with the last click: a registered row that is unticked
// and then ticked again counts as unchanged.
bool TfmBaseDBManager::IsChanged(const TTreeNode& row)
{
    return row.Value(RegisterColumn).toBool() != row.DataAs<TRowState>()->Registered;
}

bool TfmBaseDBManager::GetModifiedState() const
{
    return tlList->FindNode(IsChanged) != nullptr;
}

QList<TOraDatabase*> TfmBaseDBManager::RegisteredOnHost() const
{
    // A copy, so the filter below takes nothing away from the server's own list.
    QList<TOraDatabase*> databases = Server().Databases();
    databases.removeIf([this](const TOraDatabase* database) { return !IsRegisteredOnHost(*database); });
    return databases;
}

void TfmBaseDBManager::RefreshHosts()
{
    // Emptied before the names are read, so that a failure does not leave the rows of the previous
    // host on view.
    tlList->Clear();
    QList<TListedName> names;
    try {
        for (const QString& name : GetServerDatabaseNames())
            names.append({name});
    } catch (const EError& error) {
        ShowErrorBox(CannotObtainDatabasesText(error.Message()));
        return;
    }
    AddRegisteredNames(names);
    std::ranges::sort(names, [](auto& a, auto& b) { return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0; });

    // Upper case makes the lookup ignore case: a registration "orcl" ticks the offered name
    // "ORCL". Several registrations of one name fall together into one entry.
    QSet<QString> registeredNames;
    for (const TOraDatabase* database : RegisteredOnHost())
        registeredNames << database->Name.Get().toUpper();
    const TUpdateLock lock(*tlList);
    for (const auto& [name, removed] : names) {
        const bool registered = registeredNames.contains(name.toUpper());
        tlList->Add({name, GetRegisteredAlias(name), registered}, ObjectKind::None, TRowState{registered, removed})
            ->SetImage(RowIcon(removed));
    }
    UpdateModifiedState();
}

void TfmBaseDBManager::Tick(bool ticked, bool onlyRemoved)
{
    for (TTreeNode* row : tlList->Nodes()) {
        // With onlyRemoved, rows that the host still offers keep their ticks.
        if (!onlyRemoved || row->DataAs<TRowState>()->RemovedFromHost)
            row->SetValue(RegisterColumn, ticked);
    }
    UpdateModifiedState();
}

void TfmBaseDBManager::RegisterName(const QString& name)
{
    auto registration = std::make_unique<TOraDatabase>();
    registration->Name = name;
    // Has to run before the alias is made, since it settles the Host that the alias is built from.
    PrepareRegistration(*registration);
    registration->Alias = MakeUniqueDatabaseAlias(FormatDefaultDatabaseAlias(registration->Host, name));
    // Nobody has said yet who logs on.
    registration->SetLoginPrompt(true);
    Server().SetDefaultFolders(*registration);
    TOraDatabases& databases = dmGlobal().GetDatabases();
    // The repository takes over ownership here; the new registration goes to the end of its list.
    databases.Insert(databases.Count(), std::move(registration));
}

bool TfmBaseDBManager::ApplyChanges()
{
    QStringList added;
    QStringList removed;
    for (const TTreeNode* row : tlList->Nodes()) {
        if (IsChanged(*row))
            (row->Value(RegisterColumn).toBool() ? added : removed) << row->Text(NameColumn);
    }
    // Names are matched without regard to case, and every registration of this host under an
    // unticked name leaves. If "ORCL" is registered here under two aliases, its one row removes
    // both, which is why the question lists aliases and not names.
    QList<TOraDatabase*> leaving = RegisteredOnHost();
    leaving.removeIf(
        [&](const TOraDatabase* database) { return !removed.contains(*database->Name, Qt::CaseInsensitive); });
    QStringList aliases;
    for (const TOraDatabase* database : leaving)
        aliases << database->Alias;
    if (!leaving.isEmpty() && !ConfirmYesNo(Tr("Unregister these databases?\n%s", aliases.join(u'\n'))))
        return false;
    // The loop runs over a list of its own, so it does not depend on the server's list, which can
    // shrink as databases are unregistered.
    for (TOraDatabase* database : leaving) {
        if (!Explorer().UnregisterDatabase(*database))
            return false;
    }
    for (const QString& name : added)
        RegisterName(name);
    // Gives the rows fresh states, so the ticks just applied no longer count as changes.
    RefreshHosts();
    Explorer().RepositoryReloaded();
    dmGlobal().SaveRepository();
    return true;
}

bool TfmBaseDBManager::CanRefresh() const
{
    // Rereading rebuilds the rows from the registrations and so drops ticks that were not applied.
    return !GetModifiedState() || ConfirmYesNo(Tr("Discard the changes that were not applied?"));
}

bool TfmBaseDBManager::ConfirmLeaving()
{
    if (!GetModifiedState())
        return true;
    const ModalResult answer = AskYesNoCancel(Tr("Apply the changes to the registrations?"));
    // No leaves and drops the ticks, Yes leaves only if ApplyChanges went through, and Cancel
    // stays. Declining to unregister within ApplyChanges therefore also keeps the user here.
    return answer == ModalResult::No || (answer == ModalResult::Yes && ApplyChanges());
}

bool TfmBaseDBManager::FormCloseQuery()
{
    // With CloseRequested set, the question about pending ticks is skipped, but the base class is
    // still asked.
    return (CloseRequested || ConfirmLeaving()) && TfmBaseHostWithList::FormCloseQuery();
}

// TfmOraDBManager

TfmOraDBManager::TfmOraDBManager()
{
    ngDatabase->SetCaption("Oracle home");
}

void TfmOraDBManager::FormCreate()
{
    TfmBaseDBManager::FormCreate();
    ServerChanged();
}

void TfmOraDBManager::FillHostTree()
{
    for (const QString& home : OracleHomeChoices())
        cbServers->Add(home, ObjectKind::DatabaseGroup);
    cbServers->Sort();
}

void TfmOraDBManager::SelectOracleHome(const QString& name)
{
    // An unknown name leaves the current selection alone.
    if (const int index = cbServers->findText(name); index >= 0)
        cbServers->setCurrentIndex(index);
}

void TfmOraDBManager::ServerChanged()
{
    RefreshHosts();
    UpdateCaption();
}

// Pending ticks take precedence: a reread would set them back to what is registered.
void TfmOraDBManager::RefreshHostList()
{
    // The homes stay as they are, but what is registered may have changed.
    if (!GetModifiedState())
        RefreshHosts();
}

QStringList TfmOraDBManager::GetServerDatabaseNames() const
{
    return FindOracleHome().NetServiceNames();
}

void TfmOraDBManager::AddRegisteredNames(QList<TListedName>& names) const
{
    for (const TOraDatabase* database : RegisteredOnHost()) {
        const QString& name = *database->Name;
        // Names added by earlier rounds are searched too, so two registrations of one missing name
        // give one row. A missing "ORCL" is marked as removed, whereas "db1:1521/orcl" is only
        // listed, as it never needed an entry.
        if (std::ranges::none_of(names, [&](const TListedName& listed) { return SameText(listed.Name, name); }))
            names.append({name, !IsConnectDescriptor(name)});
    }
}

// Searches all registrations, not just those of the selected home. A row can therefore show an
// alias and still be unticked, when the name is registered through another home. The first match
// wins.
QString TfmOraDBManager::GetRegisteredAlias(const QString& name) const
{
    for (const TOraDatabase* database : Server().Databases()) {
        if (SameText(*database->Name, name))
            return database->Alias;
    }
    return {};
}

void TfmOraDBManager::PrepareRegistration(TOraDatabase& registration) const
{
    // The defaults come first, so that the selected home overrides theirs and the group is filled
    // in only if they left it empty.
    Server().ApplyDefaultDatabaseOptions(registration);
    registration.DatabaseOracleHome = GetSelectedHostCaption();
    if (registration.Host.Get().isEmpty())
        registration.Host = DefaultGroupName;
}

bool TfmOraDBManager::IsRegisteredOnHost(const TOraDatabase& database) const
{
    const QString& home = *database.DatabaseOracleHome;
    return home == GetSelectedHostCaption() || (home.isEmpty() && GetSelectedHostCaption() == HomeOfDefault());
}

QString TfmOraDBManager::HomeOfDefault()
{
    // A database registered with the default client belongs to the TNS_ADMIN entry, and without one to the
    // default home, whose tnsnames.ora the list shows.
    return TnsAdminFolder().isEmpty() ? FindOracleHome().Name : TnsAdminHomeName;
}

// Tells an address from a plain alias by its shape only, without parsing it. "orcl" gives false,
// "db1:1521/orcl" true, and "(HOST=db1)" false, since it lacks the opening "(DESCRIPTION".
bool IsConnectDescriptor(const QString& name)
{
    // An Easy Connect string has a service or a port after its host.
    if (!name.contains(u'('))
        return name.contains(u'/') || name.contains(u':');
    // The pieces must follow one another in this order, with other text allowed between them. Each
    // search starts behind the previous match, so one bracket cannot serve for two pieces.
    qsizetype position = 0;
    for (const QStringView piece :
         {u"(DESCRIPTION", u"(ADDRESS", u"(PROTOCOL", u"(HOST", u"(PORT", u")", u"(CONNECT_DATA", u"))"}) {
        position = name.indexOf(piece, position, Qt::CaseInsensitive);
        if (position < 0)
            return false;
        position += piece.size();
    }
    return true;
}

// Without a database the window opens or comes forward with the home it already has.
void ShowOraDBManager(TOraDatabase* database)
{
    auto* manager = FindOrCreateForm<TfmOraDBManager>();
    if (database) {
        const QString& home = *database->DatabaseOracleHome;
        manager->SelectOracleHome(home.isEmpty() ? TfmOraDBManager::HomeOfDefault() : home);
    }
}

} // namespace quillon
