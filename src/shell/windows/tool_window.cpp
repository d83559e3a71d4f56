/*
 * Decides which window answers a request for a database tool, and how a hosted tool differs from
 * an ordinary one. A request goes from tool to window kind, then through the windows manager's
 * list for one to reuse, and only then to the class factory. `OpenDBToolWindow` just settles the
 * database and passes the request on. The overrides of `TfmBaseDBDependTool` leave settings,
 * options, state and the current database alone when the tool is hosted.
 */
#include "shell/windows/tool_window.h"

#include "foundation/escapes.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "shell/global_data.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

CollectionKind WindowKindOf(WindowId tool)
{
    static const std::map<WindowId, CollectionKind> kinds{
        {WindowId::PrintMetadata, CollectionKind::PrintMetadata},
        {WindowId::QueryBuilder, CollectionKind::QueryBuilder},
        {WindowId::SqlEditor, CollectionKind::SqlEditor},
        {WindowId::SqlScript, CollectionKind::SqlScript},
        {WindowId::ToDo, CollectionKind::ToDo},
        {WindowId::Designer, CollectionKind::Designer},
    };
    // Tested before `at`, so that a tool without a row ends in the not-implemented error and not
    // in `std::out_of_range`.
    if (!kinds.contains(tool))
        RaiseNotImplemented();
    return kinds.at(tool);
}

/// One that is bound to the database is preferred.
TfmBaseDBDepend* FindToolWindow(CollectionKind kind, const TOraDatabase& database, ToolWindowReuse reuse)
{
    // The oldest window of the kind on some other database. It is answered only after the whole
    // list was searched: with editors on B and then A, a request for A gets the second, and one
    // for C gets the first under `AnyDatabase` and null under `SameDatabase`.
    TfmBaseDBDepend* other = nullptr;
    for (TBaseForm* form : WindowsManager().GetWindowsSnapshot()) {
        auto* window = dynamic_cast<TfmBaseDBDepend*>(form);
        if (!window || window->GetObjectKind() != kind)
            continue;
        if (window->IsBoundTo(&database))
            return window;
        if (!other && reuse == ToolWindowReuse::AnyDatabase)
            other = window;
    }
    return other;
}

} // namespace

void TfmBaseDBDependTool::FormCreate()
{
    TfmBaseDBDepend::FormCreate();
    if (IsHostedTool()) {
        // This replaces the whole set of flags, so each button that the window keeps has to be
        // named; there is none to minimise it.
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowCloseButtonHint);
        UpdateIcon();
        ToolBar->hide();
        nbNavBar->hide(); // and with it the handle of its splitter
        // It keeps no placement, so it comes up where a new window would.
        resize(sizeHint());
        PlaceOver(nullptr);
    }
}

QString TfmBaseDBDependTool::GetFormStorageSection() const
{
    if (!GetManagerDatabase())
        return {};
    const QString section = Server().GetFormStorageSectionName(GetObjectKind());
    // The alias is encoded by itself, before the separators are added. No object enters the path,
    // so windows of a kind for which the server names a section share it within a database.
    return EncodeRegistryKeyName(GetManagerDatabase()->Alias) + "\\DBTools\\"
           + (section.isEmpty() ? GetFormIdent() : section);
}

void TfmBaseDBDependTool::MakeDatabaseCurrent()
{
    if (!IsHostedTool())
        TfmBaseDBDepend::MakeDatabaseCurrent();
}

void TfmBaseDBDependTool::ReloadFormSettings()
{
    if (!IsHostedTool())
        TfmBaseDBDepend::ReloadFormSettings();
}

void TfmBaseDBDependTool::ApplyOptions()
{
    if (!IsHostedTool())
        TfmBaseDBDepend::ApplyOptions();
}

void TfmBaseDBDependTool::SaveWindowState()
{
    if (!IsHostedTool())
        TfmBaseDBDepend::SaveWindowState();
}

TfmBaseDBDepend* OpenToolWindowOfKind(WindowId tool, TOraDatabase* database, ToolWindowReuse reuse)
{
    const CollectionKind kind = WindowKindOf(tool);
    // Null skips the search, even if a window is already open on the active database.
    if (database && reuse != ToolWindowReuse::None) {
        if (TfmBaseDBDepend* open = FindToolWindow(kind, *database, reuse)) {
            open->SetManagerDatabase(database);
            open->Show();
            return open;
        }
    }
    if (!database)
        database = dmGlobal().GetActiveDatabase();
    if (!database)
        return nullptr;
    FormPtr<TfmBaseDBDepend> window = ClassFactory().Create<TfmBaseDBDepend>(tool);
    {
        // The flag holds only while the database is bound, and has its former value again by the
        // time the window is shown.
        const QScopedValueRollback asNew(window->OpenedAsNew, reuse == ToolWindowReuse::None);
        window->SetManagerDatabase(database);
    }
    window->Show();
    return window.release();
}

TfmBaseDBDepend* OpenDBToolWindow(WindowId tool, TOraDatabase* database, ToolWindowReuse reuse)
{
    if (!database)
        database = dmGlobal().GetActiveDatabase();
    // The first connected database ends the choice, as `database` is no longer null after it.
    // Choosing here, before the call, lets the search for an open window run for a default
    // database too.
    for (TOraDatabase* registered : Server().Databases()) {
        if (!database && registered->IsConnected())
            database = registered;
    }
    return OpenToolWindowOfKind(tool, database, reuse);
}

} // namespace quillon
