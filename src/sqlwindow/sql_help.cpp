#include "sqlwindow/sql_help.h"

#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"

#include <QFileInfo>

#include <array>
#include <map>

namespace quillon {

namespace {

/// The page of each topic; most topics have none and open the book without a page.
constexpr std::array<const char*, 40> SqlHelpPages = [] {
    std::array<const char*, 40> pages{};
    pages.fill("");
    pages[0] = "CREATE_TABLE";
    pages[36] = "Reference";
    pages[SelectHelpTopic] = "SELECT";
    return pages;
}();

} // namespace

QString SqlHelpPage(int topic)
{
    return topic >= 0 && topic < int(SqlHelpPages.size()) ? QString(SqlHelpPages[topic]) : QString();
}

int SqlHelpTopicOfKind(CollectionKind kind)
{
    using enum CollectionKind;
    static const std::map<CollectionKind, int> topics{
        {Tables, 0},
        {Views, 1},
        {Procedures, 2},
        {Functions, 3},
        {Triggers, 4},
        {Indexes, 5},
        {Packages, 6},
        {PackageBodies, 7},
        {Sequences, 8},
        {Clusters, 9},
        {MaterializedViews, 10},
        {MaterializedViewLogs, 11},
        {Synonyms, 12},
        {DatabaseLinks, 13},
        {ObjectTypes, 14},
        {ObjectTypeBodies, 15},
        {ArrayTypes, 16},
        {Libraries, 17},
        {Directories, 18},
        {JavaSources, 19},
        {JavaClasses, 20},
        {JavaResources, 21},
        {IndexTypes, 22},
        {Operators, 23},
        {Dimensions, 24},
        {Contexts, 25},
        {Schemas, 26},
        {DatabaseTriggers, 27},
        {Users, 28},
        {Roles, 29},
        {Profiles, 30},
        {Tablespaces, 31},
        {RollbackSegments, 32},
        {RedoLogGroups, 33},
        {ResourcePlans, 34},
        {ConsumerGroups, 35},
        {Reports, 39},
    };
    return topics.contains(kind) ? topics.at(kind) : SelectHelpTopic;
}

QString SqlHelpPath(int topic)
{
    return "orasql.chm::/HTML/" + SqlHelpPage(topic) + ".html";
}

void ShowSqlReferenceHelp(int topic)
{
    // The book is installed unpacked, as a folder of the help; without it the page is read on line.
    for (const QString& folder : {GetDataFolder(), GetApplicationDir()}) {
        if (const QString page = folder + "Help/" + SqlHelpPath(topic).remove(".chm::"); QFileInfo::exists(page))
            return void(OpenOnDesktop(page));
    }
    // A topic without a page opens the book's contents, not a page that is not there.
    constexpr char OnlineReference[] = "https://docs.oracle.com/en/database/oracle/oracle-database/19/sqlrf/%s.html";
    const QString page = SqlHelpPage(topic);
    OpenOnDesktop(Format(OnlineReference, page.isEmpty() ? QString("index") : page));
}

} // namespace quillon
