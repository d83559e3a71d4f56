#include "reports/windows.h"

#include "datagrid/print/print_preview.h"
#include "foundation/text_search.h"
#include "metadata/core/item.h"
#include "metadata/database/repository.h"
#include "reports/deptree/dependency_tree.h"
#include "reports/designer/report_designer.h"
#include "reports/grid_report.h"
#include "reports/html/html_report_wizard.h"
#include "reports/metadata/editor_text_report.h"
#include "reports/metadata/print_metadata.h"
#include "reports/metadata/print_params.h"
#include "reports/metasearch/metadata_search_window.h"
#include "reports/viewer/report_view.h"
#include "reports/wizard/create_report_wizard.h"
#include "server/explorer_object.h"
#include "server/explorer_routes.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/frames/editor_actions.h"

#include <QCoreApplication>

namespace quillon {

namespace {

/// Databases that a report names and no registration holds, logged on through the prompt. They stay for the rest of
/// the run, as the sessions of prepared reports do, and a later report with the same connection uses them again.
struct TUnregisteredDatabase {
    QString Key;
    std::unique_ptr<TOraDatabase> Database;
};

std::vector<TUnregisteredDatabase>& UnregisteredReportDatabases()
{
    // Never destroyed on its own: the sessions go before the client library does, when the program quits.
    static auto& databases = *new std::vector<TUnregisteredDatabase>;
    return databases;
}

TOracleSession* ConnectUnregisteredDatabase(const TReportDatabase& wanted)
{
    const QString key = wanted.DatabaseName.toUpper() + '\n' + wanted.Login.toUpper() + '\n' + wanted.OracleHome;
    for (const TUnregisteredDatabase& known : UnregisteredReportDatabases())
        if (known.Key == key && known.Database->IsConnected())
            return &known.Database->GetSession();
    if (!routes::AskDatabaseLogin)
        return nullptr;
    auto database = std::make_unique<TOraDatabase>();
    database->Name = wanted.DatabaseName;
    database->Login = wanted.Login;
    database->DatabaseOracleHome = wanted.OracleHome;
    if (const auto mode = EnumFromName<TConnectAsOption>(wanted.ConnectAs))
        database->ConnectAs = *mode;
    if (!routes::AskDatabaseLogin(*database))
        throw EAbort();
    database->ConnectOrThrow();
    UnregisteredReportDatabases().push_back({key, std::move(database)});
    return &UnregisteredReportDatabases().back().Database->GetSession();
}

/// The registered database with the component's name and login, and its home if one has it: its own session,
/// connected. The report holds no password; the registration does, or its login asks for one. With no registration
/// the login prompt asks for the connection.
TOracleSession* ConnectReportDatabase(const TReportDatabase& wanted)
{
    TOraDatabase* found = nullptr;
    for (TOraDatabase& database : dmGlobal().GetDatabases()) {
        if (database.Name->compare(wanted.DatabaseName, Qt::CaseInsensitive) != 0
            || database.Login->compare(wanted.Login, Qt::CaseInsensitive) != 0)
            continue;
        if (!found || *database.DatabaseOracleHome == wanted.OracleHome)
            found = &database;
    }
    if (!found)
        return ConnectUnregisteredDatabase(wanted);
    // A component that asks for its login asks before it connects; the registration's login is then what was typed.
    if (!found->IsConnected() && wanted.LoginPrompt && routes::AskDatabaseLogin && !routes::AskDatabaseLogin(*found))
        throw EAbort();
    if (!found->IsConnected())
        found->ConnectOrThrow();
    return &found->GetSession();
}

} // namespace

void ForgetReportLogins()
{
    UnregisteredReportDatabases().clear();
}

void RegisterReportsWindows()
{
    ReportDatabaseConnectHook = ConnectReportDatabase;
    if (qApp)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &ForgetReportLogins);
    ClassFactory().RegisterCommand("aReportDesigner", [] { FindOrCreateForm<TfmReportDesigner>(); });
    // A report of a database opens in the view window; a new one comes from the create report wizard.
    for (const ObjectKind kind :
         {ObjectKind::Report, ObjectKind::DatabaseReport, ObjectKind::FileReport, ObjectKind::OldFileReport})
        ClassFactory().RegisterEditor(
            kind, {[](const TExplorerObject& report) {
                       const int type = ReportTypeOfKind(report.Kind);
                       if (TOraDatabase* database = report.Database())
                           OpenReportView(report.Name, type ? ReportType(type) : ReportType::Repository, *database);
                   },
                   [](const TNewObjectRequest& request) { RunCreateReportWizard(&request.Database, true); }});
    ClassFactory().RegisterCommand("aDepTree", [] {
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowDependencyTree(TObjectKey(database, ObjectKind::None));
    });
    routes::ShowDependencyTree = [](const TObjectKey& object) { ShowDependencyTree(object); };
    PrintEditorReport = &TEditorTextReport::Run;
    ClassFactory().Register<TfmOraPrintMetadata>(WindowId::PrintMetadata);
    routes::PrintObjectMetadata = [](const TObjectKey& object) {
        if (TOraCollectionItemBase* item = object.FindMetaObject())
            ShowObjectPrintDialog(item->GetQualifiedName(), object.Kind, object.Database());
    };
    ClassFactory().RegisterCommand("aHTMLReport", [] { ShowHTMLReportWizard(nullptr); });
    routes::explorer::ShowHtmlReport = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowHTMLReportWizard(&database);
    };
    ClassFactory().RegisterCommand("aFindMetadata", [] { SearchInMetadata({}); });
    // The find dialog has stored the text and the database in the search record.
    routes::OpenMetadataSearch = [](TOraDatabase&) { OpenMetadataSearch(); };
    routes::explorer::SearchMetadata = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        if (!objects.isEmpty() && objects.first().Kind != ObjectKind::Database) {
            SearchMetadataFor(objects.first());
            return;
        }
        FindOptions().Database = *database.Alias;
        SearchInMetadata({});
    };
    // The designer keeps a copy of the grid's rows, so that it may outlive the grid.
    routes::DesignGridReport = [](TDataSet& rows, const QString& title) {
        auto* designer = OpenForm<TfmReportDesigner>();
        designer->BindCopy("Grid", rows);
        designer->SetReport(MakeGridReport(rows, title));
    };
}

} // namespace quillon
