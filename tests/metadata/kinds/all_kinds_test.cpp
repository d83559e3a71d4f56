// What holds for every kind beyond tables and views.

#include "metadata/dimensions/dimension.h"
#include "metadata/external/database_link.h"
#include "metadata/external/directory.h"
#include "metadata/external/library.h"
#include "metadata/instance/parameter.h"
#include "metadata/java/java.h"
#include "metadata/jobs/job.h"
#include "metadata/queues/queue.h"
#include "metadata/scheduler/chain.h"
#include "metadata/scheduler/job.h"
#include "metadata/scheduler/program.h"
#include "metadata/storage/redo_log_group.h"
#include "metadata/storage/rollback_segment.h"
#include "metadata/support/metadata_test.h"
#include "oracle/errors.h"

#include <QRegularExpression>

namespace quillon::test {
namespace {

using enum CollectionKind;

constexpr std::array Kinds{Procedures,
                           Functions,
                           Packages,
                           PackageBodies,
                           ObjectTypes,
                           ObjectTypeBodies,
                           ArrayTypes,
                           Users,
                           Roles,
                           Profiles,
                           Tablespaces,
                           RollbackSegments,
                           RedoLogGroups,
                           Directories,
                           Contexts,
                           DatabaseLinks,
                           Libraries,
                           JavaSources,
                           JavaClasses,
                           JavaResources,
                           ConsumerGroups,
                           ResourcePlans,
                           Dimensions,
                           Operators,
                           IndexTypes,
                           SchedulerSchedules,
                           SchedulerPrograms,
                           SchedulerChains,
                           SchedulerJobClasses,
                           SchedulerWindowGroups,
                           QueueTables,
                           Queues};

const QList<TGrammarGap> Gaps{
    {R"(([^;\s])\r\n/)", "a slash alone ends no statement", "\\1;\r\n/"},
    {"PROFILE DEFAULT", "the profile DEFAULT needs no quotes", "PROFILE P"},
    {"DROP (PROFILE|DIMENSION)", "unknown statements", "DROP TABLE"},
    {"COMMENT ON (OPERATOR|INDEXTYPE)", "unknown statements", "COMMENT ON TABLE"},
    {"CREATE INDEXTYPE[^;]*;", "an unknown statement"},
    {R"(DIMENSION SYSTEM\.)", "a dimension has a schema", "DIMENSION "},
    {R"(\(SCOTT\.(\w+\.\w+)\))", "a level's table has a schema", "(\\1)"},
    {R"((UNDO TABLESPACE[^;]*?)ONLINE\s+BLOCKSIZE 8K([^;]*?)FLASHBACK ON)", "few clauses for undo", "\\1\\2"},
    {R"(RESOLVER \(.*\))", "it wants a resolver's patterns in apostrophes"},
    {R"((?s)public class.*\})", "it wants Java in apostrophes", "'x'"},
    {"COMPATIBLE +=>", "it takes this parameter for a reserved word", "C =>"},
};

class AllKinds : public TMetadataTest {
protected:
    /// The items of a kind, followed by the jobs or windows that they hold.
    std::vector<TOraCollectionItemBase*> Items(CollectionKind kind, bool inBulk = false)
    {
        const auto load = [=](TOraCollectionBase* items) -> TOraCollectionBase& {
            return inBulk ? items->EnsureRefreshed() : items->EnsureNamesRefreshed();
        };
        std::vector<TOraCollectionItemBase*> items;
        for (TOraCollectionItemBase& item : load(Database.GetCollection(kind))) {
            items.push_back(&item);
            if (kind != SchedulerJobClasses && kind != SchedulerWindowGroups)
                continue;
            for (TOraCollectionItemBase& part : load(item.GetSubCollections().front()))
                items.push_back(&part);
        }
        return items;
    }

    QStringList Definitions(CollectionKind kind, bool inBulk)
    {
        QStringList definitions;
        for (TOraCollectionItemBase* item : Items(kind, inBulk)) {
            // The sandbox has no source of the server's own packages.
            if (item->NameSpace() != u"SYS")
                definitions += item->GetCreateDDL();
        }
        return definitions;
    }
};

TEST_F(AllKinds, GiveTheSameDefinitionsSinglyAndInBulk)
{
    for (const char* version : {"8.1.7", "9.2", "10.2", "19"}) {
        ReconnectTo(version);
        QHash<int, QStringList> singly;
        for (const CollectionKind kind : Kinds)
            ASSERT_NO_THROW(singly[int(kind)] = Definitions(kind, false)) << version << " " << int(kind);
        Reconnect();
        for (const CollectionKind kind : Kinds) {
            // Only a single load asks for a Java resolver.
            const QStringList expected = singly[int(kind)].replaceInStrings(
                QRegularExpression(kind == JavaSources ? "RESOLVER .*\n  " : "^$"), "");
            EXPECT_EQ(Definitions(kind, true), expected) << version;
            EXPECT_TRUE(!expected.isEmpty() || Database.ServerVersion < Oracle10g) << int(kind);
        }
    }
}

TEST_F(AllKinds, AreReachableByTheirKindAndChangeNothingUntilEdited)
{
    const std::vector<TOraCollectionBase*> all = Database.GetCollections();
    for (const CollectionKind kind : Kinds) {
        TOraCollectionBase* collection = Database.GetCollection(kind);
        ASSERT_TRUE(collection) << int(kind);
        EXPECT_NE(std::ranges::find(all, collection), all.end()) << int(kind);
        for (TOraCollectionItemBase* item : Items(kind, true)) {
            EXPECT_FALSE(item->HasModifications()) << int(kind) << " " << item->GetName();
            EXPECT_EQ(item->BuildAlterDDL(), "") << int(kind) << " " << item->GetName();
        }
    }
}

TEST_F(AllKinds, AreDroppedByTheirSchemaAndName)
{
    Sandbox.Execute("create package k as procedure run; end;\n/\ncreate package body k as procedure run is begin null; "
                    "end; end;\n/\n");
    for (const CollectionKind kind : Kinds) {
        for (TOraCollectionItemBase* item : Items(kind, true)) {
            // A public link is dropped as PUBLIC rather than by an owner.
            if (!item->GetKind().IsSchemaLevel || item->NameSpace() == u"SYS" || item->NameSpace() == u"PUBLIC")
                continue;
            EXPECT_THAT(item->GetDropDDL(), Contains(item->GetQualifiedName())) << int(kind);
        }
    }
}

TEST_F(AllKinds, ShowTheStateThatTheServerGivesInTheirList)
{
    Sandbox.Execute("CREATE TABLE T (N NUMBER); CREATE VIEW V AS select n from t; "
                    "CREATE TRIGGER T_BI BEFORE INSERT ON T BEGIN NULL; END;\n/\n");
    for (const CollectionKind kind : {Procedures, Functions, Packages, PackageBodies, ObjectTypes, ArrayTypes, Views,
                                      Triggers, JavaSources, JavaClasses, Libraries, Operators}) {
        Reconnect();
        TOraCollectionItemBase* first = nullptr;
        for (TOraCollectionItemBase& item : Database.GetCollection(kind)->EnsureNamesRefreshed()) {
            if (item.NameSpace() != u"SYS" && item.IsValid && !first)
                first = &item;
        }
        ASSERT_TRUE(first) << int(kind);
        const QString name = first->GetName();
        const QString owner = first->NameSpace();
        Sandbox.Execute(FormatSQL("UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OWNER = '%s' AND OBJECT_NAME = '%s'",
                                  owner, name));
        for (const bool inBulk : {false, true}) {
            Reconnect();
            TOraCollectionBase& items = *Database.GetCollection(kind);
            inBulk ? items.EnsureRefreshed() : items.EnsureNamesRefreshed();
            ASSERT_TRUE(items.FindItem(name, owner)) << int(kind);
            EXPECT_FALSE(items.FindItem(name, owner)->IsValid) << int(kind) << " " << name << " " << inBulk;
        }
        Sandbox.Execute(FormatSQL("UPDATE DBA_OBJECTS SET STATUS = 'VALID' WHERE OWNER = '%s' AND OBJECT_NAME = '%s'",
                                  owner, name));
    }
}

TEST_F(AllKinds, AreCopiedWhole)
{
    for (const CollectionKind kind : Kinds) {
        TOraCollectionItemBase& item = *Items(kind).front();
        if (kind == Tablespaces || kind == SchedulerJobClasses)
            continue; // a new tablespace states more; a class's jobs are not part of its definition
        const QString definition = item.GetCreateDDL();
        TemporaryItem copy(item.GetOwnerCollection().AddNewItem());
        copy->Assign(item);
        EXPECT_EQ(copy->GetCreateDDL(), definition);
    }
}

TEST_F(AllKinds, ComeBackFromTheirDefinitionAfterBeingDropped)
{
    for (const CollectionKind kind :
         {ObjectTypeBodies, ArrayTypes, Directories, Contexts, Libraries, DatabaseLinks, ConsumerGroups, ResourcePlans,
          SchedulerSchedules, SchedulerPrograms, SchedulerChains, SchedulerWindowGroups}) {
        const QStringList definitions = Definitions(kind, true);
        const auto items = Items(kind);
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            Database.ExecScript((*item)->GetDropDDL());
        Reconnect();
        EXPECT_TRUE(Items(kind).empty()) << int(kind);
        Database.ExecScript(definitions.join("\r\n"));
        Reconnect();
        EXPECT_EQ(Definitions(kind, true).join("").simplified(), definitions.join("").simplified());
    }
}

TEST_F(AllKinds, AreListedWithoutCatalogRights)
{
    ReconnectAsPlainUser();
    // These lists read the server's own views; the server's refusal is the answer, as an empty list would say that
    // there are none.
    for (const CollectionKind kind : Kinds) {
        if (kind != RollbackSegments && kind != RedoLogGroups)
            EXPECT_NO_THROW(Definitions(kind, true)) << int(kind);
    }
    const std::array<TOraCollectionBase*, 4> refused{&Database.Get<TOraRollbackSegments>(),
                                                     &Database.Get<TOraRedoLogGroups>(), &Database.Get<TOraJobs>(),
                                                     &Database.Get<TOraInstanceParameters>()};
    for (std::size_t n = 0; n < refused.size(); ++n)
        EXPECT_THROW(refused[n]->EnsureRefreshed(), EOracleError) << n;
    // So are the parts of a dimension, whose definition says why it is missing.
    Sandbox.Execute("CREATE TABLE HR.T (ID NUMBER); CREATE DIMENSION HR.D LEVEL L IS (HR.T.ID);");
    TOraDimensions& dimensions = Database.Get<TOraDimensions>();
    dimensions.Refresh();
    ASSERT_TRUE(dimensions.FindItem("D", "HR"));
    TOraDimension& dimension = *dimensions.FindItem("D", "HR");
    EXPECT_THAT(dimension.GetCreateDDL(), Contains("Insufficient privileges"));
    EXPECT_THROW(dimension.GetLevels(), EOracleError);
    EXPECT_THROW(dimension.GetHierarchies(), EOracleError);
    EXPECT_EQ(Database.FindObject(Users, "BLANK")->GetCreateDDL(),
              "/* CREATE USER BLANK\r\nInsufficient privileges to retrieve definition */");
    // Nor is a change of what could not be read written as if it were known.
    TOraCollectionItemBase& blank = *Database.FindObject(Users, "BLANK");
    blank.SetName("BLANK2");
    EXPECT_THAT(blank.BuildAlterDDL(), Contains("Insufficient privileges"));
    EXPECT_THAT(Database.FindObject(Tablespaces, "USERS")->GetCreateDDL(), Contains("Insufficient privileges"));
    EXPECT_EQ(Sandbox.Count("SCHEDULER"), 0);
}

TEST_F(AllKinds, PassTheOutsideGrammarWithHostileTexts)
{
    const QString text = "it's;\r\n\r\n\r\nhard";
    const QString literal = "'it''s;\r\n\r\n\r\nhard'";
    Items(Directories);
    Database.Get<TOraDirectories>()[0].GetProperties().Path = text;
    Database.Get<TOraLibraries>().EnsureRefreshed()[0].FileSpec = text;
    Database.Get<TOraDatabaseLinks>().EnsureRefreshed()[0].Host = text;
    Database.Get<TOraRedoLogGroups>().EnsureRefreshed()[0].GetProperties().Members = QStringList{text};
    Database.Get<TOraSchedulerPrograms>().EnsureRefreshed()[0].GetProperties().ProgramAction = text;
    Database.Get<TOraSchedulerChains>().EnsureRefreshed()[0].GetProperties().Rules = {{text, text, text, text}};
    Database.Get<TOraQueues>().EnsureRefreshed()[0].GetProperties().Subscribers = {{text, text, 0, text, text}};
    TOraSchedulerJobProperties& job =
        Database.Get<TOraSchedulerJobClasses>().EnsureRefreshed()[0].GetJobs()[0].GetProperties();
    job.JobAction = job.ScheduleLimit = text;

    for (const CollectionKind kind : {JavaClasses, JavaResources}) {
        auto& file = static_cast<TOraJavaFile&>(*Items(kind).front());
        file.Directory = "JAVA_DIR";
        file.FileName = text;
    }

    for (const CollectionKind kind : Kinds) {
        for (TOraCollectionItemBase* item : Items(kind)) {
            if (item->Index() > 0 && kind != Tablespaces)
                continue;
            if (item->GetKind().HasComment)
                item->SetComment(text);
            if (item->HasModifications()) {
                EXPECT_THAT(item->BuildAlterDDL(), Contains(literal));
            }
            const QStringList scripts{item->GetCreateDDL(), item->BuildAlterDDL(), item->GetDropDDL()};
            EXPECT_TRUE(IsValidOracleScript(scripts.join("\r\n"), Gaps));
        }
    }
    TOraJob& oldJob = Database.Get<TOraJobs>().EnsureRefreshed()[0];
    oldJob.What = text;
    EXPECT_TRUE(IsValidOracleScript(oldJob.GetCreateDDL() + oldJob.BuildAlterDDL() + oldJob.GetDropDDL()));
}

} // namespace
} // namespace quillon::test
