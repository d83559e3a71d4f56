#include "sqltext/script/ora_parser.h"
#include "support/testing.h"

#include <QRegularExpression>

namespace quillon {
namespace {

QStringList Texts(const QString& script, qsizetype chunkSize)
{
    TOraParser parser;
    parser.ChunkSize = chunkSize;
    parser.ParseText(script);
    QStringList texts;
    for (const TStatementPtr& statement : parser.Statements().Snapshot()) {
        EXPECT_EQ(statement->Text,
                  script.mid(statement->StartPosition - 1, statement->EndPosition - statement->StartPosition));
        EXPECT_EQ(statement->Line, script.first(statement->StartPosition - 1).count(u'\n') + 1) << statement->Text;
        texts << statement->Text;
    }
    return texts;
}

/// Each case is a script with its statements between « and ». It is split with both line ends and in any chunks.
void ExpectStatements(const QStringList& cases)
{
    static const QRegularExpression marks("[«»]");
    for (const QString& withLf : cases) {
        for (const QString& marked : {withLf, QString(withLf).replace("\n", "\r\n")}) {
            QStringList expected;
            const QStringList pieces = marked.split(marks);
            for (qsizetype index = 1; index < pieces.size(); index += 2)
                expected << pieces[index];
            for (const qsizetype chunkSize : {1, 2, 3, 7, 16, 102400})
                EXPECT_EQ(Texts(pieces.join(""), chunkSize), expected) << "chunks of " << chunkSize;
        }
    }
}

TEST(Splitter, KeepsTerminatorsInsideLiteralsAndComments)
{
    ExpectStatements({
        "/* ; */ «select ';', \"a;\" from t -- ;\n»; -- x;\n«commit»;",
        "«update t set a='x;y', b='x '»;«commit»;",
        "«update t set a=q'[it's;\n/\n]', b=N';', c=nq'!';!'»;\n«commit»;",
        "«select a--;\nfrom s.\"T;\".\"U;\"»;«commit»;",
        "/* /* */ «commit»; /*/ ; */ «rollback»;",
        "«select a/'1;', b/\"C;\"\n/ 2\n  /\n3 from t»;",
    });
}

TEST(Splitter, EndsBlocksOnlyAtASlashLine)
{
    ExpectStatements({
        "«begin\n null;\nend;\n»/\n«select 1 from dual\n»/\n«commit»;",
        "«declare x int;\nbegin null; end;\n/ \ncommit;»",
        "«create or replace package body p as\n procedure q is begin null; end;\nend;\n»/",
        "«create type t;\n»/\n«create trigger g after insert on t begin null; end;\n»/\n",
        "«create editionable procedure p is begin null; end;\n»/\n«commit»;",
        "«with function f return int is begin return 1; end;\nselect f from dual\n»/",
        "«create or replace and compile java source named j as\nclass J { // 'tis\n s=\"a, \"; }\n»/\n«commit»;",
        "«create or replace java source named \"J\" as class J { int i; }\n»/\n«commit»;",
    });
}

TEST(Splitter, EndsOtherStatementsAtTheirSemicolon)
{
    ExpectStatements({
        "«drop table t»;«drop table u»;",
        "«alter trigger g disable»;\n«alter package p compile»;\n«alter type t compile»;\n«commit»;",
        "«create or replace view v as select type from t»;\n«commit»;",
        "«with a as (select 1 x, function from t) select x from a»;\n«commit»;",
        "«commit»;;\n/\n/ \n«create procedure p is begin null; end;\n»/",
        "«exit;\ncreate procedure p is begin null; end;\n»/",
    });
}

TEST(Splitter, JoinsCommandLinesToTheStatementAfterThem)
{
    ExpectStatements({
        "«prompt don't\nselect ';' from dual»;\n«set serveroutput on»;",
        "«PROMPT 'a;b' it's»; «commit»;",
        "«rem the '90s; drop table t /*\ncommit»;\n«REM done»;\n«commit»;",
        "«show errors\nset define off\n@x.sql\ncreate package p as\n x int;\nend;\n»/\n«commit»;",
        "«set\ntransaction\nread only»;",
    });
}

TEST(Splitter, KeepsALastStatementWithoutTerminatorWhenItIsSql)
{
    ExpectStatements({"«drop table t»", "«create or replace view v as select 1 from dual\n»", "«(select 1 from t)»",
                      "«prompt x\ndrop table t»", "«select 'open»", "«commit»;\nexit\n", "spool off\n", "", " -- x"});
}

TEST(Splitter, KeepsALastPieceWithoutTerminatorThatIsNoCommand)
{
    ExpectStatements({"«selct * from t»", "«commit»;\n«selct *\n from t -- typed in haste\n»", "«spool off\nselct 1»",
                      "«commit»;\nexit\n/* done */\n"});
}

TEST(Splitter, GivesKindsAndNames)
{
    struct Case {
        QString Text;
        int Kind;
        QString Name;
    };
    for (const auto& [text, kind, name] :
         std::initializer_list<Case>{{"CREATE TABLE s.t (a int)", 1, "s.t"},
                                     {"create global temporary table t (type int)", 1, ""},
                                     {"drop table \"S\".\"T x\"", 2, "\"S\".\"T x\""},
                                     {"create unique index i on t(a)", 10, "i"},
                                     {"create undo tablespace u", 28, "u"},
                                     {"create or replace package body p as", 18, "package"},
                                     {"create package body p as", 19, "p"},
                                     {"create type body t as", 31, "t"},
                                     {"create or replace editionable function f", 9, "f"},
                                     {"create or replace view v as", 128, "view"},
                                     {"create or replace force view v as", 33, "v"},
                                     {"create or replace public synonym s for t", 27, "s"},
                                     {"drop public synonym s", 82, "s"},
                                     {"create public synonym s for t", 27, "synonym"},
                                     {"drop database link l", 61, "link"},
                                     {"drop type body t", 86, "t"},
                                     {"alter type t compile", 56, "t"},
                                     {"drop materialized view m", 70, "m"},
                                     {"create materialized view log on t", 15, ""},
                                     {"alter session set x = 1", 128, ""},
                                     {"insert into t(a) values (1)", 108, "t"},
                                     {"update t set a = 1", 125, "t"},
                                     {"delete from t", 101, "t"},
                                     {"select a , b from t", 119, "t"},
                                     {"(select * from t)", 119, "t"},
                                     {"with procedure p", 129, ""},
                                     {"set blobfile 'a b.dat'", 127, "'a b.dat'"},
                                     {"set role all", 121, ""},
                                     {"comment on column t.a is 'x'", 96, "t.a"},
                                     {"truncate table t", 123, ""},
                                     {"purge recyclebin", 115, ""},
                                     {"analyze index i", 90, ""},
                                     {"begin null", 126, ""},
                                     {"grant select on t to u", 106, ""},
                                     {"spool x.log", 128, ""},
                                     {"rem x\ndelete from t", 128, ""}}) {
        const TStatementList statements = SplitOraScript(text + "\n/");
        ASSERT_EQ(statements.size(), 1U) << text;
        EXPECT_EQ(static_cast<int>(statements[0]->Kind), kind) << text;
        EXPECT_EQ(statements[0]->ObjectName, name) << text;
    }
    EXPECT_EQ(GetStatementCaption(StatementKind::DropTable, "T"), "Drop Table T");
    EXPECT_EQ(GetStatementCaption(StatementKind::Insert, "T"), "Insert");
}

TEST(Splitter, SortsByGroupNameAndKindAndKeepsTheOrderOfEquals)
{
    TOraParser parser;
    parser.ParseText("drop view a; insert into t values (2); insert into t values (1); create table t (a int);"
                     "select 1 from b; commit;");
    EXPECT_THAT(parser.SortedIndex(), testing::ElementsAre(5, 4, 3, 1, 2, 0));
    EXPECT_TRUE(parser.HasQueryAfter(3));
    EXPECT_FALSE(parser.HasQueryAfter(4));
    EXPECT_TRUE(parser.HasExecutableAfter(4));
    EXPECT_FALSE(parser.HasExecutableAfter(5));
}

TEST(Splitter, NeverReportsAStatementThatAStopCutShort)
{
    TOraParser parser;
    QStringList chunks{"commit; delete from t      ", "", "where a = 1;"};
    parser.Parse({[&](qsizetype) {
        if (chunks.front().isEmpty())
            parser.Stop();
        return chunks.takeFirst();
    }});
    EXPECT_EQ(parser.GetStatementCount(), 1);
    EXPECT_FALSE(parser.Finished());
}

} // namespace
} // namespace quillon
