#include "compare/oracle/ora_compare.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "metadata/support/metadata_test.h"

namespace quillon::test {
namespace {

/// Two sandbox databases with the same sample: ORCL is the source, ORCL2 the copy that a test changes.
class SchemaCompare : public testing::Test {
protected:
    SchemaCompare()
        : Source(Repository.Databases.Add()), Target(Repository.Databases.Add())
    {
        RegisterSandbox(Source, SourceSandbox);
        RegisterSandbox(Target, TargetSandbox);
        Source.ConnectOrThrow();
        Target.ConnectOrThrow();
    }

    /// The script of a compare of SCOTT on both sides, for the direction given (0 changes the target).
    QStringList Compare(int direction, bool dropData = false)
    {
        for (TOraDatabase* database : {&Source, &Target}) {
            database->Disconnect();
            database->SchemasRestrictionList = QStringList{"SCOTT"};
            database->SchemasRestricted = true;
            database->ConnectOrThrow();
        }
        TOraDatabaseComparer comparer;
        comparer.SourceDatabase = &Source;
        comparer.TargetDatabase = &Target;
        comparer.Direction = direction;
        comparer.CompareServerTypes = false;
        comparer.DropObjectsWithData = dropData;
        comparer.OnRefresh = [](TDatabaseComparer&) {};
        comparer.Execute();
        return comparer.Script;
    }

    /// Runs a script one statement at a time on the database that it changes; the first failure ends the test.
    void Run(const QStringList& script, TOraDatabase& database)
    {
        for (const QString& statement : script) {
            if (statement.isEmpty() || statement.startsWith("--"))
                continue;
            try {
                database.ExecScript(statement);
            } catch (const std::exception& error) {
                FAIL() << "The statement failed: " << statement.toStdString() << "\n" << error.what();
            }
        }
    }

    TSandboxDatabase SourceSandbox{"ORCL"};
    TSandboxDatabase TargetSandbox{"ORCL2"};
    TOraRepository Repository;
    TOraDatabase& Source;
    TOraDatabase& Target;
};

TEST_F(SchemaCompare, EqualSchemasGiveAnEmptyScript)
{
    EXPECT_EQ(Compare(0), QStringList());
}

} // namespace
} // namespace quillon::test
