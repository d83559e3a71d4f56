// Clusters, the columns that many kinds share, and the edges of view scripts.

#include "metadata/clusters/cluster.h"
#include "metadata/columns/field_info.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;

// Adds two clusters to the sandbox once the base fixture has connected: BY_CODE is an index
// cluster with two key columns, SIZE 512 and CACHE, and HASHED a hash cluster with 101 keys and
// its own hash expression.
class Clusters : public TMetadataTest {
protected:
    Clusters()
    {
        Sandbox.Execute("CREATE CLUSTER BY_CODE (CODE VARCHAR2(3), N NUMBER(4)) SIZE 512 CACHE;"
                        "CREATE CLUSTER HASHED (ID NUMBER(6)) SINGLE TABLE HASHKEYS 101 HASH IS MOD(ID, 101);");
    }

    // Looks the cluster up on each call, so it also works after a reconnect, while a reference
    // kept from before does not. The name must exist, as the result of FindItem is dereferenced at
    // once.
    TOraCluster& Cluster(const QString& name) { return *Database.Get<TOraClusters>().FindItem(name, "SCOTT"); }
};

TEST_F(Clusters, WriteTheirOrganizationAndLeaveStorageToTheOption)
{
    // With the option off, SIZE 512 and CACHE stay out of the CREATE although BY_CODE has both;
    // the key structure is written regardless. NUMBER(4) comes back with its scale, as
    // NUMBER(4,0).
    Database.ShowStorageParameters = false;
    EXPECT_THAT(ScriptLines(Cluster("BY_CODE").GetCreateDDL()),
                ElementsAre("CREATE CLUSTER SCOTT.BY_CODE", "(", "CODE VARCHAR2(3),", "N NUMBER(4,0)", ")", "INDEX;"));
    EXPECT_THAT(ScriptLines(Cluster("HASHED").GetCreateDDL()),
                ElementsAre("CREATE CLUSTER SCOTT.HASHED", "(", "ID NUMBER(6,0)", ")", "SINGLE TABLE", "HASHKEYS 101",
                            "HASH IS MOD(ID, 101);"));

    // The option leaves CACHE in an ALTER, and a hash cluster's size cannot change.
    Cluster("BY_CODE").GetProperties().Cache = false;
    EXPECT_THAT(ScriptLines(Cluster("BY_CODE").BuildAlterDDL()),
                ElementsAre("ALTER CLUSTER SCOTT.BY_CODE", "SIZE 512", "NOCACHE;"));
    Cluster("HASHED").GetProperties().KeySize = "100";
    EXPECT_THAT(ScriptLines(Cluster("HASHED").BuildAlterDDL()), ElementsAre("ALTER CLUSTER SCOTT.HASHED", "NOCACHE;"));

    Database.ShowStorageParameters = true;
    const QStringList full = ScriptLines(Cluster("BY_CODE").GetCreateDDL());
    for (const char* line : {"SIZE 512", "INDEX", "NOROWDEPENDENCIES"})
        EXPECT_TRUE(full.contains(line)) << line;
    // BY_CODE still carries the unsaved Cache = false from above, so the definition follows the
    // edited object and not the server, which has CACHE.
    EXPECT_EQ(full.last(), "NOCACHE;");
    ReconnectTo("8.1.7");
    // The text is also part of NOROWDEPENDENCIES, so neither form may appear: the clause begins
    // with 9i.
    EXPECT_THAT(Cluster("BY_CODE").GetCreateDDL(), testing::Not(Contains("ROWDEPENDENCIES")));
    ReconnectTo("9.0");
    EXPECT_THAT(Cluster("BY_CODE").GetCreateDDL(), Contains("\r\nNOROWDEPENDENCIES\r\n"));
}

TEST_F(Clusters, WriteRowDependenciesAndCacheWhereTheyAreSet)
{
    Database.ShowStorageParameters = true;
    TOraClusterProperties& properties = Cluster("BY_CODE").GetProperties();
    properties.Dependencies = true;
    properties.Cache = true;
    const QStringList lines = ScriptLines(Cluster("BY_CODE").GetCreateDDL());
    // Compares whole lines, so NOROWDEPENDENCIES would not satisfy it.
    EXPECT_TRUE(lines.contains("ROWDEPENDENCIES")) << lines.join('|');
    EXPECT_EQ(lines.last(), "CACHE;");
    EXPECT_THAT(ScriptLines(Cluster("BY_CODE").BuildAlterDDL()), testing::Contains("CACHE;"));
}

TEST_F(Clusters, ATableInOneIsCopiedWithItsClusterColumns)
{
    Sandbox.Execute("CREATE TABLE IN_CODE (CODE VARCHAR2(3), N NUMBER(4), X NUMBER) CLUSTER BY_CODE (CODE, N)");
    Reconnect();
    TOraTables& tables = Database.Get<TOraTables>();
    TOraTable& source = *tables.FindItem("IN_CODE", "SCOTT");
    const QString definition = source.GetCreateDDL();
    EXPECT_THAT(ScriptLines(definition), testing::IsSupersetOf({"CLUSTER SCOTT.BY_CODE", "CODE, N"})) << definition;
    TemporaryItem copy(tables.AddNewItem());
    copy->Assign(source);
    // Assign takes over name and schema too, so the whole text must be equal, with the cluster and
    // the columns that join the table to it.
    EXPECT_EQ(copy->GetCreateDDL(), definition);
}

TEST_F(Clusters, AreDroppedWithTheirTablesAndTheirConstraints)
{
    TOraCluster& cluster = Cluster("BY_CODE");
    EXPECT_THAT(ScriptLines(cluster.GetDropDDL()), ElementsAre("DROP CLUSTER SCOTT.BY_CODE;"));
    // Without its tables the server would refuse CASCADE CONSTRAINTS.
    cluster.DropParameters.CascadeConstraints = true;
    EXPECT_THAT(ScriptLines(cluster.GetDropDDL()), ElementsAre("DROP CLUSTER SCOTT.BY_CODE;"));
    // CascadeConstraints is still set from the step before and takes effect only now, so the one
    // new flag adds two clauses.
    cluster.DropParameters.IncludingTables = true;
    EXPECT_THAT(ScriptLines(cluster.GetDropDDL()),
                ElementsAre("DROP CLUSTER SCOTT.BY_CODE", "INCLUDING TABLES", "CASCADE CONSTRAINTS;"));
}

TEST_F(Clusters, HaveTheirIndexesAndTheirKeysAfterAFullLoad)
{
    Sandbox.Execute("CREATE INDEX BY_CODE_IX ON CLUSTER BY_CODE");
    // A bulk load has to hand each index to its own cluster: BY_CODE gets one, HASHED none.
    Database.Get<TOraClusters>().EnsureRefreshed();
    TOraIndexes& indexes = Cluster("BY_CODE").GetIndexes();
    ASSERT_EQ(indexes.Count(), 1);
    EXPECT_THAT(static_cast<TOraColumnsBase&>(indexes[0].GetFields()).GetNames(), ElementsAre("CODE", "N"));
    EXPECT_EQ(indexes[0].GetProperties().TableName, "BY_CODE");
    EXPECT_THAT(Cluster("HASHED").GetIndexes().Count(), 0);
}

class Columns : public TMetadataTest {};

TEST_F(Columns, AddedWithTheirTablesOwnerAreFoundByNameAlone)
{
    // A column is no object of a schema: the owner given when it is added is left out, and it is found by its name.
    TOraTableFields& fields = Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetFields();
    TOraTableField& added = fields.AddNewItem("BONUS_PCT", "SCOTT");
    EXPECT_EQ(added.NameSpace(), "");
    EXPECT_EQ(fields.FindItem("BONUS_PCT"), &added);
}

TEST_F(Columns, AreReadAsTheirTypeIsWritten)
{
    Sandbox.Execute("CREATE TABLE T (V VARCHAR2(20 CHAR), C NCHAR(10), N NUMBER(10,2), F NUMBER, S TIMESTAMP(6), "
                    "M TIMESTAMP(3), X SYS.XMLTYPE, D NUMBER DEFAULT \n 0 \n, Q VARCHAR2(5) DEFAULT ' a ', "
                    "L VARCHAR2(5) DEFAULT null)");
    TOraTableFields& fields = Database.Get<TOraTables>().FindItem("T", "SCOTT")->GetFields();
    QStringList types;
    for (const TOraTableField& field : fields)
        types += field.GetDataTypeText() + u'|' + field.DefaultValue;
    // A precision of 6 is TIMESTAMP's default and is left out, while 3 is written. Line breaks and
    // blanks around the default 0 are trimmed, those inside the quotes of ' a ' are kept, and
    // DEFAULT null reads as no default at all.
    EXPECT_THAT(types, ElementsAre("VARCHAR2(20 CHAR)|", "NCHAR(10)|", "NUMBER(10,2)|", "NUMBER|", "TIMESTAMP|",
                                   "TIMESTAMP(3)|", "SYS.XMLTYPE|", "NUMBER|0", "VARCHAR2(5)|' a '", "VARCHAR2(5)|"));
    EXPECT_TRUE(fields.FindItem("X")->UserDefinedType);
    EXPECT_EQ(fields.FindItem("X")->DataType, OraDataType::None);
}

TEST_F(Columns, OfAnObjectTypeGoToTheEditorAndBackWithTheirType)
{
    Sandbox.Execute("CREATE TABLE T (X SYS.XMLTYPE, N NUMBER)");
    TOraTableFields& fields = Database.Get<TOraTables>().FindItem("T", "SCOTT")->GetFields();
    const TOraFieldInfo info = FieldToInfo(*fields.FindItem("X"));
    EXPECT_TRUE(info.IsUserType);
    EXPECT_EQ(info.TypeName + u'|' + info.TypeOwner,
              fields.FindItem("X")->DataTypeName + u'|' + *fields.FindItem("X")->TypeOwner);
    TOraTableField& other = *fields.FindItem("N");
    TOraFieldInfo edited = info;
    edited.Name = "M";
    // N starts as a plain NUMBER and takes over name, owner-qualified type and flag from X's info,
    // in which only the name was edited, so nothing of the type may be lost on the way.
    AssignInfoToField(other, edited, Oracle12c);
    EXPECT_EQ(other.GetName(), "M");
    EXPECT_TRUE(other.UserDefinedType);
    EXPECT_EQ(other.GetDataTypeText(), "SYS.XMLTYPE");
}

TEST_F(Columns, OfTablesAndViewsReadTheCharacterLengthAndSemanticsWhereTheReleaseHasThem)
{
    // A column of 20 characters takes 80 bytes in the sandbox's character set.
    Sandbox.Execute("CREATE TABLE T (V VARCHAR2(20 CHAR), B VARCHAR2(8)); CREATE VIEW W AS SELECT V, B FROM T;");
    // 8.1.7 knows only bytes, so 20 characters of 4 bytes read as 80. 9.2 has the character length
    // but not its unit, and 10.2 has both. B is declared without CHAR and stays 8 throughout.
    for (const auto& [version, types] : {std::pair("8.1.7", "VARCHAR2(80) VARCHAR2(8)"),
                                         {"9.2", "VARCHAR2(20) VARCHAR2(8)"},
                                         {"10.2", "VARCHAR2(20 CHAR) VARCHAR2(8)"}}) {
        ReconnectTo(version);
        const auto written = [](auto& fields) {
            QStringList texts;
            for (const TOraFieldBase& field : fields)
                texts += field.GetDataTypeText();
            return texts.join(u' ');
        };
        EXPECT_EQ(written(Database.Get<TOraTables>().FindItem("T", "SCOTT")->GetFields()), types) << version;
        EXPECT_EQ(written(Database.Get<TOraViews>().FindItem("W", "SCOTT")->GetFields()), types) << version;
    }
}

TEST_F(Columns, TakeTheirIncrementFromASequenceCalledInTheirDefault)
{
    Sandbox.Execute(
        "CREATE SEQUENCE S; CREATE TABLE T (A NUMBER DEFAULT S.NEXTVAL, B NUMBER DEFAULT \"S\".\"CURRVAL\", "
        "C NUMBER DEFAULT 1, D NUMBER GENERATED ALWAYS AS IDENTITY)");
    ReconnectTo("12.2");
    QList<bool> increments;
    // A call to either NEXTVAL or CURRVAL counts, quoted or not, and so does an identity; the
    // constant 1 does not. Such defaults and identities need 12c, hence the release.
    for (const TOraTableField& field : Database.Get<TOraTables>().FindItem("T", "SCOTT")->GetFields())
        increments += field.AutoIncrement;
    EXPECT_THAT(increments, ElementsAre(true, true, false, true));
}

TEST_F(Columns, AreListedFromATextAndBackAsQuotedNames)
{
    TOraTableFields& fields = Database.Get<TOraTables>().FindItem("DEPT", "SCOTT")->GetFields();
    fields.LoadFromColumnList(R"(ID, "Name", "1X")");
    // Name loses its quotes, but 1X keeps them, as a name beginning with a digit is no plain
    // identifier.
    EXPECT_THAT(fields.GetNames(), ElementsAre("ID", "Name", "\"1X\""));
    // Loading replaces the earlier list, so index 1 is the second name of this text. SetName then
    // gives it mixed case, which needs quotes in the list while ID does not.
    fields.LoadFromColumnList("ID, Mixed");
    fields[1].SetName("Mixed");
    EXPECT_EQ(fields.GetQuotedNameList(), "ID, \"Mixed\"");
}

TEST_F(Columns, RecordADefaultOnlyWhenItsCodeChanges)
{
    TOraTableField& field = *Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->FindField("HIREDATE");
    // Load sets the starting value without recording a change. Against it, sysdate differs in case
    // only and is no new code; an empty text becomes NULL, because Oracle can set a default to
    // NULL but not remove it, and that is a change.
    field.DefaultValue.Load("SYSDATE");
    field.SetDefaultValue("sysdate");
    EXPECT_FALSE(field.HasModifications());
    field.SetDefaultValue("");
    EXPECT_EQ(*field.DefaultValue, "NULL");
    EXPECT_TRUE(field.HasModifications());
}

class ViewScripts : public TMetadataTest {};

TEST_F(ViewScripts, NameTheirCheckOptionAndKeepTheCommentsWithoutTheTriggers)
{
    // The lone slash ends the trigger, whose body has semicolons of its own.
    Sandbox.Execute(R"(CREATE TABLE T (ID NUMBER);
        CREATE VIEW V AS select id
  from t WITH CHECK OPTION CONSTRAINT C1;
        CREATE VIEW W AS select id from t WITH CHECK OPTION;
        COMMENT ON TABLE W IS 'It''s';
        CREATE TRIGGER W_IO INSTEAD OF INSERT ON W BEGIN NULL; END;
/)");
    TOraViews& views = Database.Get<TOraViews>();
    // The two blanks that continue a line of the stored query go, and so does the option, which is a flag.
    const TOraViewProperties& v = views.FindItem("V", "SCOTT")->GetProperties();
    EXPECT_EQ(*v.QueryText, "select id\nfrom t");
    EXPECT_TRUE(v.WithCheckOption && !v.ReadOnly);
    EXPECT_EQ(*v.CheckOptionConstraintName, "C1");
    EXPECT_EQ(*views.FindItem("W", "SCOTT")->GetProperties().CheckOptionConstraintName, "");
    // The indent of two blanks is put back before each line of the query, whose own break stays a
    // bare line feed while the text around it uses carriage return and line feed.
    EXPECT_EQ(views.FindItem("V", "SCOTT")->GetCreateDDL(),
              "CREATE VIEW SCOTT.V\r\n(\r\n  ID\r\n)\r\nAS\r\n  select id\n  from t\r\n"
              "WITH CHECK OPTION CONSTRAINT C1;");
    TOraView& w = *views.FindItem("W", "SCOTT");
    EXPECT_THAT(w.GetCreateDDL(), Contains("WITH CHECK OPTION;\r\n\r\nCOMMENT ON TABLE SCOTT.W IS 'It''s';"));
    EXPECT_THAT(w.GetCreateDDL(), Contains("W_IO"));
    // The option drops the trigger from the definition but not the comment, which belongs to the
    // view itself.
    Database.DDLOptions.TableWithoutSubobjects = true;
    EXPECT_THAT(w.GetCreateDDL(), testing::AllOf(Contains("COMMENT ON TABLE"), testing::Not(Contains("W_IO"))));

    w.DropParameters.CascadeConstraints = true;
    EXPECT_TRUE(w.GetDropDDL().startsWith("DROP VIEW SCOTT.W\r\n  CASCADE CONSTRAINTS;"));
    w.SetName("W2");
    EXPECT_EQ(w.BuildAlterDDL(), "RENAME W TO W2;");
}

} // namespace
} // namespace quillon::test
