/*
 * Binds a child window to a database and keeps the combo box, the drop-down menu and the stored
 * state in step with it. A choice in either list goes through ChooseDatabase and
 * SelectDatabaseFromBar to SetManagerDatabase, which first makes sure of a connection and only
 * then changes the binding. The storage section contains the database's alias, so whatever belongs
 * to the old database must be written before the switch and whatever belongs to the new one read
 * after it.
 */
#include "shell/windows/database_window.h"

#include "controls/icons.h"
#include "foundation/captions.h"
#include "foundation/escapes.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int WidestMenuCaption = 400;
constexpr int DropDownRows = 14;
constexpr char ActivePageValue[] = "ActivePage";

ObjectKind KindOf(const TOraDatabase& database)
{
    return database.IsConnected() ? ObjectKind::ConnectedDatabase : ObjectKind::DisconnectedDatabase;
}

} // namespace

TfmBaseDBDepend::TfmBaseDBDepend(QWidget* parent) : TfmBaseChildWithNavBar(parent)
{
    Localizer.Exclude(this);
    Localizer.Exclude(icbDatabases);
    ngDatabase->AddControl(icbDatabases);
    ngDatabase->show();
    icbDatabases->setMaxVisibleItems(DropDownRows);
    bbDBList->setMenu(pmDBList);
    bbDBList->setPopupMode(QToolButton::InstantPopup);
    bbDBList->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bbDBList->setAutoRaise(true);
    ToolBar->Links().Insert(0, bbDBList);

    WhenExecuted(aCompile, [this] {
        // Cleared first, so that the result stays false if CompileObject throws. A read-only
        // window never gets as far as compiling.
        LastCompileResult = false;
        LastCompileResult = !ReadOnly() && CompileObject();
    });
    WhenExecuted(aPrint, [this] { PrintWindow(); });
    WhenExecuted(aSQLHelp, [this] { ShowSQLHelp(); });
    // Both lists are filled as they open, so they show the databases and connection states of that
    // moment.
    When(pmDBList, &QMenu::aboutToShow, [this] { pmDBListPopup(); });
    When(icbDatabases, &TImageComboBox::PopupOpening, [this] { FillDatabaseCombo(); });
    When(icbDatabases, &QComboBox::currentIndexChanged, [this] { icbDatabasesPropertiesChange(); });
}

void TfmBaseDBDepend::FormCreate()
{
    TfmBaseChildWithNavBar::FormCreate();
    // HasSQLHelp is virtual and is asked here because a call from the constructor would not reach
    // an override.
    aSQLHelp->setVisible(HasSQLHelp());
    if (HasSQLHelp())
        AddNavItem(ngGeneral, aSQLHelp);
    FillDatabaseCombo();
}

void TfmBaseDBDepend::ObjectActionsUpdate()
{
    TfmBaseChildWithNavBar::ObjectActionsUpdate();
    TBarItem(bbDBList).Action->setEnabled(CanChangeDatabase());
    icbDatabases->setEnabled(CanChangeDatabase());
    aPrint->setEnabled(m_objectExists);
    aCompile->setEnabled(CanCompile());
}

void TfmBaseDBDepend::SetModified(bool modified)
{
    m_modified = modified;
    UpdateModifiedState();
}

void TfmBaseDBDepend::SetObjectExists(bool exists)
{
    m_objectExists = exists;
    UpdateCaption();
}

// If RefreshContents throws, the refreshing mark is taken back but SetModified is not reached, so
// the window keeps its modified state. On success SetModified still runs with IsRefreshing() true.
void TfmBaseDBDepend::RefreshWindow()
{
    const TBusyCursor busy(true);
    const QScopedValueRollback refreshing(m_refreshing, true);
    RefreshContents();
    SetModified(false);
}

// The database

void TfmBaseDBDepend::SetManagerDatabase(TOraDatabase* database)
{
    if (database == GetManagerDatabase())
        return;
    // Asked before anything changes, so the abort leaves the window bound to its old database.
    if (!EnsureDatabaseActive(database))
        throw EAbort();
    // Must come before the inherited call: the section still names the old database, and the mark
    // says that connecting that one is not to reopen this window.
    if (database)
        StoreIsActive(false);
    TfmBaseChildWithNavBar::SetManagerDatabase(database);
    // From here the section names the new database, so its own placement and page are loaded.
    if (CanRestoreSettings())
        LoadAndApplySettings();
    FillDatabaseCombo();
    DatabaseChanged();
}

bool TfmBaseDBDepend::EnsureDatabaseActive(TOraDatabase* database)
{
    const Handle<TOraDatabase> resolved = ResolveDatabase(database);
    if (!resolved || resolved->IsConnected())
        return true;
    if (ConfirmYesNo(FormatLocalizedText(
            "sNotActiveConnect", "The database '%s' is not active. Do you wish to connect to this database right now?",
            *resolved->Name)))
        RunReportingErrors([&] { Explorer().ConnectDatabase(*resolved); });
    // The outcome is judged by the connection itself, so a refusal and a failed attempt both give
    // false. The handle is tested again because the database may have gone in the meantime.
    return resolved && resolved->IsConnected();
}

bool TfmBaseDBDepend::CanUseDatabase(const TOraDatabase* database) const
{
    // With ShowConnectedDBs set only connected databases are offered, otherwise disconnected ones
    // too.
    return database && (database->IsConnected() || !GetOraAppSettings().GetToolOptions().ShowConnectedDBs);
}

QString TfmBaseDBDepend::GetItemCaption(const TOraDatabase& database) const
{
    return UsesAliasCaption() ? *database.Alias : FormatDatabaseCaption(&database);
}

void TfmBaseDBDepend::RefreshHostList()
{
    TfmBaseChildWithNavBar::RefreshHostList();
    FillDatabaseCombo();
    UpdateCaption();
}

void TfmBaseDBDepend::FillDatabaseCombo()
{
    // Clearing and refilling would otherwise emit currentIndexChanged, which leads through
    // ChooseDatabase back to this method.
    const QSignalBlocker quiet(icbDatabases);
    icbDatabases->clear();
    m_listedDatabases.clear();
    for (TOraDatabase* database : Server().Databases()) {
        // The bound database stays in the list even when it could not be chosen now, so the box
        // can show it.
        if (!CanUseDatabase(database) && database != GetManagerDatabase())
            continue;
        // Each entry carries its position in m_listedDatabases, which stays valid when the box is
        // sorted: the third one added keeps 2 wherever it lands.
        icbDatabases->Add(GetItemCaption(*database), KindOf(*database), int(m_listedDatabases.size()));
        m_listedDatabases.append(database);
    }
    icbDatabases->Sort();
    // When the window has no listed database, find returns the end. With three entries that gives
    // 3, which no entry carries.
    const auto bound = std::ranges::find(m_listedDatabases, GetManagerDatabase(), &Handle<TOraDatabase>::Get);
    icbDatabases->SelectData(int(bound - m_listedDatabases.begin()));
}

void TfmBaseDBDepend::icbDatabasesPropertiesChange()
{
    if (icbDatabases->currentIndex() >= 0)
        ChooseDatabase(m_listedDatabases.value(icbDatabases->currentData().toInt()));
}

void TfmBaseDBDepend::pmDBListPopup()
{
    TBarLinks& links = LinksOf(pmDBList);
    links.Clear();
    QHash<QString, QMenu*> menusOfHosts;
    for (TOraDatabase* database : Server().Databases()) {
        if (!CanUseDatabase(database))
            continue;
        QMenu* menu = pmDBList;
        if (const QString host = GetDatabaseHostCaption(*database);
            GetOraAppSettings().GetDBExplorerOptions().ShowHosts && !host.isEmpty()) {
            // Host names that differ only in case share one submenu, titled with the spelling met
            // first. The reference points into the hash, so the new menu is stored there for the
            // next database of that host.
            QMenu*& hostMenu = menusOfHosts[host.toCaseFolded()];
            if (!hostMenu)
                hostMenu = links.AddSubMenu(EscapeHotkeys(host), KindIcon(ObjectKind::DatabaseGroup));
            menu = hostMenu;
        }
        const QString caption = FormatDatabaseCaption(database);
        // A caption wider than WidestMenuCaption pixels gives way to the alias.
        LinksOf(menu).AddButton(
            EscapeHotkeys(fontMetrics().horizontalAdvance(caption) > WidestMenuCaption ? *database->Alias : caption),
            [this, chosen = Handle(database)] { ChooseDatabase(chosen); }, KindIcon(KindOf(*database)));
    }
}

void TfmBaseDBDepend::ChooseDatabase(TOraDatabase* database)
{
    // Runs on every way out, also when SetManagerDatabase throws. After a refused connection the
    // box thus returns to the database that is still bound.
    const auto showBound = qScopeGuard([this] { FillDatabaseCombo(); });
    if (database && database != GetManagerDatabase())
        SelectDatabaseFromBar(database);
}

void TfmBaseDBDepend::SelectDatabaseFromBar(TOraDatabase* database)
{
    SetManagerDatabase(database);
    if (GetManagerDatabase())
        MakeDatabaseCurrent();
    // The input for something that is yet to be created is still unsaved.
    if (!m_objectExists && SavesStateOnlyWhenExisting())
        return;
    // The old database's edits no longer apply. Only an object that exists is loaded again;
    // otherwise clearing the mark is enough.
    SetModified(false);
    if (m_objectExists)
        RefreshObject();
}

// Stored state

QString TfmBaseDBDepend::GetFormStorageKey() const
{
    return Server().GetDBFormsRegistryKey();
}

QString TfmBaseDBDepend::GetFormStorageSection() const
{
    const TOraDatabase* database = GetManagerDatabase();
    const QString kindSection = Server().GetFormStorageSectionName(GetObjectKind());
    // Each alias has its own branch, so the same kind of window is remembered separately for two
    // databases. Without a database or a section for the kind the result is empty.
    return database && !kindSection.isEmpty() ? EncodeRegistryKeyName(database->Alias) + '\\' + kindSection : QString();
}

void TfmBaseDBDepend::ReloadFormSettings()
{
    TfmBaseChildWithNavBar::ReloadFormSettings();
    // RestoreActivePage reads FormStorage without locating it, so it relies on the inherited call
    // having pointed it at the section.
    if (TPageControl* pages = GetPageControl(); pages && !ChangingObject)
        IgnoringErrors([&] { RestoreActivePage(*pages); });
}

void TfmBaseDBDepend::RestoreActivePage(TPageControl& pages)
{
    // The initial page wins over the stored one, and a missing or hidden page is passed over. If
    // neither serves, the first page that FindNextPage yields is taken.
    for (TTabSheet* page :
         {pages.Page(GetInitialPageIndex()), pages.FindPage(FormStorage.ReadString(ActivePageValue))}) {
        if (page && page->TabVisible())
            return pages.SetActivePageSilently(page);
    }
    EnsureVisiblePage(true);
}

void TfmBaseDBDepend::EnsureVisiblePage(bool force)
{
    TPageControl* pages = GetPageControl();
    // Without force, a visible active page is left alone.
    if (!pages || !(force || !pages->ActivePage() || !pages->ActivePage()->TabVisible()))
        return;
    if (TTabSheet* first = pages->FindNextPage(nullptr))
        pages->SetActivePageSilently(first);
}

void TfmBaseDBDepend::StoreIsActive(bool active)
{
    // A window that was never activated, or whose object is yet to be created, leaves the stored
    // mark as it is.
    if (IsBeforeFirstActivation() || (SavesStateOnlyWhenExisting() && !m_objectExists))
        return;
    IgnoringErrors([&] {
        if (LocateFormStorage())
            FormStorage.WriteInteger("IsActive", active);
    });
}

void TfmBaseDBDepend::SaveWindowState()
{
    if (SavesStateOnlyWhenExisting() && !m_objectExists)
        return;
    // The page is stored by object name, which is what RestoreActivePage looks up, so a changed
    // caption or order of pages does no harm.
    if (const TPageControl* pages = GetPageControl(); pages && pages->ActivePage() && LocateFormStorage())
        FormStorage.WriteString(ActivePageValue, pages->ActivePage()->objectName());
    // True only while the desktop is being saved with that option on. An ordinary close stores
    // false, so the window is not reopened.
    StoreIsActive(WindowsManager().IsSavingDesktop() && GetOraAppSettings().GetEnvPreferences().SaveDesktop);
    TfmBaseChildWithNavBar::SaveWindowState();
}

} // namespace quillon
