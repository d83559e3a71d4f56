/*
 * Drives the collections of sequences and synonyms against a sandbox server and compares the DDL
 * they write and the statements they send with expected text. A test usually creates objects
 * straight in the sandbox, connects as some release, looks one up and edits its properties. Edits
 * stay in the object until ApplyChanges sends them, so BuildAlterDDL can be asked again and again.
 * Connecting anew drops the loaded objects and empties the journal, so references have to be
 * fetched again and counts start from zero.
 */
#include "metadata/sequences/sequence.h"

#include "metadata/support/metadata_test.h"
#include "metadata/synonyms/synonym.h"

#include <QThread>

namespace quillon::test {
namespace {

using testing::ElementsAre;
using Sequences = TMetadataTest;
using Synonyms = TMetadataTest;

/// The definitions of a schema's objects of one kind, loaded one by one or in bulk.
QStringList Definitions(TOraCollectionBase& collection, const QString& schema, bool inBulk)
{
    QStringList definitions;
    // A full refresh fetches all details at once, while a names refresh leaves it to GetCreateDDL
    // to fetch them per object; both ways must end in the same text.
    for (TOraCollectionItemBase& item : inBulk ? collection.EnsureRefreshed() : collection.EnsureNamesRefreshed()) {
        if (item.NameSpace() == schema)
            definitions += item.GetCreateDDL();
    }
    return definitions;
}

TEST_F(Sequences, WriteTheirDefinition)
{
    Sandbox.Execute("CREATE SEQUENCE S START WITH 21 MINVALUE 1 MAXVALUE 999 CACHE 20;"
                    "CREATE SEQUENCE K KEEP SESSION;");
    ReconnectTo("11.2");
    EXPECT_EQ(Database.Get<TOraSequences>().FindItem("S", "SCOTT")->GetCreateDDL(),
              "CREATE SEQUENCE SCOTT.S\r\n  START WITH 21\r\n  INCREMENT BY 1\r\n  MAXVALUE 999\r\n  MINVALUE 1\r\n"
              "  NOCYCLE\r\n  CACHE 20\r\n  NOORDER;\r\n");
    ReconnectTo("12.1.0.2");
    EXPECT_THAT(Database.Get<TOraSequences>().FindItem("S", "SCOTT")->GetCreateDDL(),
                Contains("NOORDER\r\n  NOKEEP\r\n  GLOBAL;"));
    EXPECT_THAT(Database.Get<TOraSequences>().FindItem("K", "SCOTT")->GetCreateDDL(),
                Contains("NOORDER\r\n  KEEP\r\n  SESSION;"));
    // Release 12.0 reads the scope but does not write it.
    ReconnectTo("12.0");
    // NOORDER at the very end proves that neither KEEP nor SESSION follows, though K was created
    // with both.
    EXPECT_THAT(Database.Get<TOraSequences>().FindItem("K", "SCOTT")->GetCreateDDL().toStdString(),
                testing::EndsWith("  NOORDER;\r\n"));
    EXPECT_EQ(Sandbox.Journal().filter("LAST_NUMBER, SESSION_FLAG, KEEP_VALUE FROM").size(), 1);
}

TEST_F(Sequences, AreTheSameInBulkAndAfterBeingCreatedAgain)
{
    // The quote, blank and lower case must survive in identifiers and in query literals alike, and
    // a minimum of 0 must not pass for a missing one.
    Sandbox.Execute(R"(CREATE SEQUENCE "it's zero" MINVALUE 0 START WITH 0 NOCACHE;
                       CREATE SEQUENCE DOWN INCREMENT BY -5 MINVALUE -900 MAXVALUE -1 CYCLE ORDER;)");
    for (const char* version : {"8.1.7", "19"}) {
        ReconnectTo(version);
        const QStringList singly = Definitions(Database.Get<TOraSequences>(), "SCOTT", false);
        EXPECT_THAT(singly, testing::Contains(Contains("MINVALUE 0\r\n  NOCYCLE\r\n  NOCACHE")));
        Reconnect();
        EXPECT_EQ(Definitions(Database.Get<TOraSequences>(), "SCOTT", true), singly);
        // Two queries serve the whole bulk load; fetching details object by object would raise the
        // count.
        EXPECT_EQ(Sandbox.Count("SELECT"), 2);

        for (const QString& name : Database.Get<TOraSequences>().GetNameList("SCOTT"))
            Database.Get<TOraSequences>().DeleteItem(Database.Get<TOraSequences>().FindItem(name, "SCOTT")->Index(),
                                                     true);
        Database.ApplyChanges();
        // Creates the sequences again from their own definitions, so a lost or misquoted clause
        // shows as a difference below. The drops must be applied first, or the names would still
        // be taken.
        Database.ExecScript(singly.join(""));
        Reconnect();
        EXPECT_EQ(Definitions(Database.Get<TOraSequences>(), "SCOTT", false), singly);
    }
}

TEST_F(Sequences, AreRenamedBeforeTheyAreAltered)
{
    Sandbox.Execute("CREATE SEQUENCE S MAXVALUE 999;");
    ReconnectTo("11.2");
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("S", "SCOTT");
    // Blanks are ignored, and 0 becomes NOCACHE because Oracle knows no CACHE 0.
    sequence.GetProperties().CacheSize = " 0 ";
    sequence.SetName("S1");
    sequence.SetName("S2");
    sequence.ApplyChanges();
    // S1 is never sent: one RENAME leads from the name the server knows to the last one set. It
    // must go first, since the ALTER already says S2.
    EXPECT_THAT(Executed(), ElementsAre("RENAME S TO S2",
                                        "ALTER SEQUENCE SCOTT.S2 INCREMENT BY 1 MAXVALUE 999 NOCYCLE NOCACHE NOORDER"));
    EXPECT_EQ(sequence.BuildAlterDDL(), "");
}

TEST_F(Sequences, WriteARecordedStatementAfterTheirAlter)
{
    Sandbox.Execute("CREATE SEQUENCE S MAXVALUE 999;");
    ReconnectTo("11.2");
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("S", "SCOTT");
    sequence.GetProperties().CacheSize = "5";
    sequence.AddSQLChange("GRANT SELECT ON SCOTT.S TO HR");
    // The script puts a semicolon after each statement and a blank line between them; ApplyChanges
    // sends the same two one by one without terminators.
    EXPECT_EQ(sequence.BuildAlterDDL(), "ALTER SEQUENCE SCOTT.S\r\nINCREMENT BY 1\r\nMAXVALUE 999\r\nNOCYCLE\r\n"
                                        "CACHE 5\r\nNOORDER;\r\n\r\nGRANT SELECT ON SCOTT.S TO HR;");
    sequence.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER SEQUENCE SCOTT.S INCREMENT BY 1 MAXVALUE 999 NOCYCLE CACHE 5 NOORDER",
                                        "GRANT SELECT ON SCOTT.S TO HR"));
}

TEST_F(Sequences, LeaveOutARecordedStatementThatIsTakenBack)
{
    Sandbox.Execute("CREATE SEQUENCE S MAXVALUE 999;");
    ReconnectTo("11.2");
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("S", "SCOTT");
    sequence.GetProperties().CacheSize = "5";
    const int grant = sequence.AddSQLChange("GRANT SELECT ON SCOTT.S TO HR");
    sequence.AddSQLChange("GRANT ALTER ON SCOTT.S TO HR");
    sequence.DeleteChange(grant);
    sequence.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER SEQUENCE SCOTT.S INCREMENT BY 1 MAXVALUE 999 NOCYCLE CACHE 5 NOORDER",
                                        "GRANT ALTER ON SCOTT.S TO HR"));
}

TEST_F(Sequences, AreFoundByTheirQualifiedNameAndANewOneByTheNameItRepeats)
{
    TOraSequences& sequences = Database.Get<TOraSequences>();
    TOraSequence& existing = *sequences.FindItem("EMP_SEQ", "SCOTT");
    EXPECT_EQ(sequences.IndexOfQualifiedName("SCOTT.EMP_SEQ"), existing.Index());
    EXPECT_EQ(sequences.IndexOfQualifiedName("\"SCOTT\".\"EMP_SEQ\""), existing.Index());
    EXPECT_EQ(sequences.IndexOfQualifiedName("HR.EMP_SEQ"), -1);
    TemporaryItem twin(sequences.AddNewItem("EMP_SEQ", "SCOTT"));
    // The item asked about is passed over, or twin would find itself. The schema counts as well,
    // so the same name in HR has no duplicate.
    EXPECT_EQ(sequences.FindDuplicateName(*twin), &existing);
    TemporaryItem elsewhere(sequences.AddNewItem("EMP_SEQ", "HR"));
    EXPECT_EQ(sequences.FindDuplicateName(*elsewhere), nullptr);
}

TEST_F(Sequences, AreReadAgainOnlyWhenTheirLastReadingIsNotRecent)
{
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("EMP_SEQ", "SCOTT");
    // Sets the time of the last reading; clearing the journal afterwards leaves only the queries
    // of RefreshUnlessRecent to be counted.
    sequence.Refresh();
    Sandbox.ClearJournal();
    sequence.RefreshUnlessRecent();
    EXPECT_EQ(Sandbox.Count("SELECT"), 0);
    // Well past the interval within which a reading counts as recent.
    QThread::msleep(2000);
    sequence.RefreshUnlessRecent();
    EXPECT_GT(Sandbox.Count("SELECT"), 0);
}

TEST_F(Sequences, RestateTheMinimumWhenItIsChangedOrLeftBehind)
{
    Sandbox.Execute("CREATE SEQUENCE S START WITH 21 MINVALUE 1 MAXVALUE 999 CACHE 20;");
    ReconnectTo("11.2");
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("S", "SCOTT");
    // This edit stays pending through all three steps, so each has an ALTER to write. The
    // unchanged minimum is restated because 1 is below the next number, 21.
    sequence.GetProperties().CacheSize = "10";
    EXPECT_THAT(sequence.BuildAlterDDL(), Contains("\r\nMAXVALUE 999\r\nMINVALUE 1\r\n"));
    // Raised to the next number, the minimum is no longer behind the sequence, but it is what was asked for.
    sequence.GetProperties().MinValue = "21";
    EXPECT_THAT(sequence.BuildAlterDDL(), Contains("\r\nMAXVALUE 999\r\nMINVALUE 21\r\n"));
    // "NO" asks for no minimum of its own, which leaves the one the server has.
    sequence.GetProperties().MinValue = "NO";
    EXPECT_THAT(sequence.BuildAlterDDL(),
                testing::AllOf(Contains("\r\nMAXVALUE 999\r\nNOCYCLE"), testing::Not(Contains("MINVALUE"))));
}

TEST_F(Sequences, RestateAnUnchangedMinimumOnlyWhenTheSequenceHasLeftItBehind)
{
    Sandbox.Execute("CREATE SEQUENCE S INCREMENT BY -1 START WITH -1 MINVALUE -900 MAXVALUE -1;");
    ReconnectTo("11.2");
    TOraSequence& sequence = *Database.Get<TOraSequences>().FindItem("S", "SCOTT");
    TOraSequenceProperties& values = sequence.GetProperties();
    values.CacheSize = "10";
    // An unchanged minimum is restated only if it is below the last number, even though this
    // sequence counts down; equal values, as 7 and 7, leave it out. The comparison must be
    // numeric: as text, 10 would come before 9. The last two pairs are too long for a 64-bit
    // integer.
    const struct {
        const char* Minimum;
        const char* Last;
        bool Restated;
    } cases[] = {
        {"-900", "-1", true},
        {"-1", "-900", false},
        {"-10", "-9", true},
        {"-9", "-10", false},
        {"-1", "5", true},
        {"5", "-1", false},
        {"9", "10", true},
        {"10", "9", false},
        {"7", "7", false},
        {"99999999999999999999999999", "100000000000000000000000000", true},
        {"-100000000000000000000000000", "-99999999999999999999999999", true},
    };
    for (const auto& [minimum, last, restated] : cases) {
        SCOPED_TRACE(QString("%1 behind %2").arg(minimum, last).toStdString());
        // Load stores a value as if it had been read, so it is no edit; an assignment could
        // restate the minimum merely because it changed.
        values.MinValue.Load(minimum);
        values.LastNumber.Load(last);
        const QString alter = sequence.BuildAlterDDL();
        EXPECT_EQ(alter.contains(QString("MINVALUE %1\r\n").arg(minimum)), restated) << alter.toStdString();
    }
}

TEST_F(Synonyms, LoadTheirTargetsInBulkAlsoAcrossTheSchemaRestriction)
{
    Sandbox.Execute(R"(CREATE SYNONYM "a syn" FOR HR."t 1"; CREATE SYNONYM REMOTE FOR S.T@L.EXAMPLE;)");
    // HR owns the first target but is not in the list: the restriction must limit the synonyms'
    // own schemas, not their targets. The quote in O'NEIL has to be escaped in queries.
    Database.SchemasRestricted = true;
    Database.SchemasRestrictionList = QStringList{"SCOTT", "O'NEIL"};
    const QStringList inBulk = Definitions(Database.Get<TOraSynonyms>(), "SCOTT", true);
    EXPECT_EQ(Sandbox.Count("SELECT"), 2);
    EXPECT_THAT(inBulk, testing::IsSupersetOf({"CREATE SYNONYM SCOTT.\"a syn\" FOR HR.\"t 1\";\r\n",
                                               "CREATE SYNONYM SCOTT.REMOTE FOR S.T@L.EXAMPLE;\r\n"}));
    Reconnect();
    EXPECT_EQ(Definitions(Database.Get<TOraSynonyms>(), "SCOTT", false), inBulk);
    EXPECT_TRUE(Database.Get<TOraSynonyms>().HasSynonymsFor("t 1", "HR"));
    EXPECT_FALSE(Database.Get<TOraSynonyms>().HasSynonymsFor("t'2", "HR"));
}

TEST_F(Synonyms, AreAlteredAsTheServerAllows)
{
    Sandbox.Execute("CREATE PUBLIC SYNONYM P FOR S.T;");
    // Each call starts from the P that the server has, since reconnecting forgets the object
    // edited before, and nothing is applied. The target goes from T to U only in memory.
    const auto alterScript = [this](const char* version) {
        ReconnectTo(version);
        TOraSynonym& synonym = *Database.Get<TOraSynonyms>().FindItem("P", "PUBLIC");
        synonym.GetProperties().TargetName = "U";
        return ScriptLines(synonym.BuildAlterDDL());
    };
    EXPECT_THAT(alterScript("8.1.7"), ElementsAre("DROP PUBLIC SYNONYM P;", "CREATE PUBLIC SYNONYM P FOR S.U;"));
    for (const char* version : {"9.0", "10.2"})
        EXPECT_THAT(alterScript(version), ElementsAre("CREATE OR REPLACE PUBLIC SYNONYM P FOR S.U;")) << version;
    // Dropped and made again, it would leave what uses it invalid; before 9i such a synonym is left as it is.
    Sandbox.Execute("INSERT INTO DBA_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, "
                    "REFERENCED_TYPE) VALUES ('SCOTT', 'V', 'VIEW', 'PUBLIC', 'P', 'SYNONYM')");
    EXPECT_THAT(alterScript("8.1.7"), ElementsAre());

    TOraSynonym& synonym = *Database.Get<TOraSynonyms>().FindItem("P", "PUBLIC");
    // The change to U is still pending, as the connection is the same; without this, Q would be
    // created for S.U.
    synonym.DiscardChanges();
    synonym.SetName("Q");
    synonym.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("CREATE PUBLIC SYNONYM Q FOR S.T", "DROP PUBLIC SYNONYM P"));
    synonym.GetProperties().DropParameters.Force = true;
    EXPECT_EQ(synonym.GetDropDDL(), "DROP PUBLIC SYNONYM Q FORCE;");
}

TEST_F(Synonyms, ANewPublicOneIsDroppedAsPublic)
{
    TemporaryItem synonym(Database.Get<TOraSynonyms>().AddNewItem("NEW_P", "SCOTT"));
    // The flag outweighs the schema given above: the drop says PUBLIC and names no owner.
    synonym->GetProperties().IsPublic = true;
    EXPECT_EQ(synonym->GetDropDDL(), "DROP PUBLIC SYNONYM NEW_P;");
}

TEST_F(Sequences, AndSynonymsPassTheOutsideGrammar)
{
    Sandbox.Execute(R"(CREATE SEQUENCE "a b" CYCLE MAXVALUE 99; CREATE SYNONYM "c d" FOR S.T@L;
                       CREATE PUBLIC SYNONYM P FOR SCOTT."a b";)");
    for (TOraCollectionItemBase* item :
         {Database.FindObject(CollectionKind::Sequences, "a b"), Database.FindObject(CollectionKind::Synonyms, "c d"),
          Database.FindObject(CollectionKind::Synonyms, "P")}) {
        for (const QString& script : {item->GetCreateDDL(), item->AlterWith(), item->GetDropDDL()})
            EXPECT_TRUE(IsValidOracleScript(script));
        // Renamed only now, so the scripts above carry the server's name and BuildAlterDDL has a
        // change to write.
        item->SetName("new name");
        EXPECT_TRUE(IsValidOracleScript(item->BuildAlterDDL()));
    }
    // NOCACHE takes no number; this failure shows that the grammar can refuse a script at all.
    EXPECT_FALSE(IsValidOracleScript("CREATE SEQUENCE S NOCACHE 20;"));
}

} // namespace
} // namespace quillon::test
