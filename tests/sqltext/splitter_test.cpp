/*
 * Pins how an Oracle script is cut into statements and what each statement then reports: its
 * place, kind, name, the text for the server and whether it was left unrun. Many tests write the
 * expected cut into the script itself with « and »; ExpectStatements takes the marks out, and
 * Texts parses the rest and checks the positions on the way. Those scripts are read in chunks of
 * several sizes, since the result must not depend on where a chunk ends. Other tests go through
 * SplitOraScript or a parser of their own to look at single fields, sorting and an interrupted
 * parse.
 */
#include "sqltext/installer_scripts.h"
#include "sqltext/script/ora_parser.h"
#include "support/testing.h"

#include <QRegularExpression>

namespace quillon {
namespace {

// Parses the script in chunks of the given size and returns the texts of its statements. On the
// way it checks each statement against the script: positions count from 1 and the end is
// exclusive, so the statement in "commit;" runs from 1 to 7, has six characters and leaves out the
// semicolon at 7.
QStringList Texts(const QString& script, qsizetype chunkSize)
{
    TOraParser parser;
    parser.ChunkSize = chunkSize;
    parser.ParseText(script);
    QStringList texts;
    for (const TStatementPtr& statement : parser.Statements().Snapshot()) {
        EXPECT_EQ(statement->Text(),
                  script.mid(statement->StartPosition - 1, statement->EndPosition - statement->StartPosition));
        // The line is one more than the number of line feeds before the statement. A carriage
        // return adds nothing, so both line ends must give the same number.
        EXPECT_EQ(statement->Line, script.first(statement->StartPosition - 1).count(u'\n') + 1) << statement->Text();
        texts << statement->Text();
    }
    return texts;
}

/// Each case is a script with its statements between « and ». It is split with both line ends and in any chunks.
void ExpectStatements(const QStringList& cases)
{
    // Static, so that the pattern is built once for all calls.
    static const QRegularExpression marks("[«»]");
    for (const QString& withLf : cases) {
        // The second form changes the line ends inside the marks as well, so the expected texts
        // change along with the script.
        for (const QString& marked : {withLf, QString(withLf).replace("\n", "\r\n")}) {
            QStringList expected;
            const QStringList pieces = marked.split(marks);
            // Splitting at the marks gives text outside and inside statements by turns: "«a»;
            // «b»;" becomes "", "a", "; ", "b" and ";", so the odd indexes hold the statements.
            // This needs marks that come in pairs, are not nested and are no part of the script's
            // own text.
            for (qsizetype index = 1; index < pieces.size(); index += 2)
                expected << pieces[index];
            // Small chunks put a border inside tokens: between the two characters that open a
            // comment, between CR and LF, or between q and its quote. The largest size takes a
            // short script in one piece.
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
        "«select a/'1;', b/\"C;\"\n/ 2\n/2\n3 from t»;",
        "«select q'(it's;)' from dual»;\n«select q'<a;>' from t»;\n«select q'{b;}', Nq'[c;]' from u»;",
        // No blank opens a quoted literal: the quote after it does.
        "«select q' x;' from dual»;\n«commit»;",
    });
}

TEST(Splitter, EndsBlocksOnlyAtASlashLine)
{
    // Semicolons inside a block belong to it, and a slash alone on its line ends it; blanks may
    // stand around the slash. The line break before the slash and any blanks in front of it stay
    // in the statement's text. A label or WITH FUNCTION opens a block just as BEGIN does. In Java
    // source the quote in 'tis stands in a comment and must open no literal, or the slash line
    // would be missed.
    ExpectStatements({
        "«begin\n null;\nend;\n»/\n«select 1 from dual\n»/\n«commit»;",
        "«declare x int;\nbegin null; end;\n»/ \n«commit»;",
        "«begin null; end;\n  »/\t \n«commit»;",
        "«create or replace package body p as\n procedure q is begin null; end;\nend;\n»/",
        "«create type t;\n»/\n«create trigger g after insert on t begin null; end;\n»/\n",
        "«create editionable procedure p is begin null; end;\n»/\n«commit»;",
        "«with function f return int is begin return 1; end;\nselect f from dual\n»/",
        "«create or replace and compile java source named j as\nclass J { // 'tis\n s=\"a, \"; }\n»/\n«commit»;",
        "«create or replace java source named \"J\" as class J { int i; }\n »/ \n«commit»;",
        "«<<outer>>\ndeclare x int;\nbegin null; end;\n»/\n«commit»;",
    });
}

TEST(Splitter, EndsOtherStatementsAtTheirSemicolon)
{
    // Words such as TRIGGER, TYPE or FUNCTION make a block only where they say what is being
    // defined. After ALTER, or as the name of a column, they leave the semicolon in force.
    // Terminators with nothing open before them give no statement, so the second semicolon and the
    // slash lines after COMMIT add nothing. SET at the start of a line inside ADMINISTER KEY
    // MANAGEMENT belongs to that statement and is no command.
    ExpectStatements({
        "«drop table t»;«drop table u»;",
        "«alter trigger g disable»;\n«alter package p compile»;\n«alter type t compile»;\n«commit»;",
        "«create or replace view v as select type from t»;\n«commit»;",
        "«with a as (select 1 x, function from t) select x from a»;\n«commit»;",
        "«commit»;;\n/\n/ \n«create procedure p is begin null; end;\n»/",
        "«exit»;\n«create procedure p is begin null; end;\n»/",
        "«administer key management\n set keystore open identified by x»;\n«commit»;",
    });
}

TEST(Splitter, TakesACommandAsItsLine)
{
    ExpectStatements({
        "«prompt don't»\n«select ';' from dual»;\n«set serveroutput on»;",
        "«PROMPT 'a;b' it's; commit»;",
        "«rem the '90s; drop table t /*»\n«commit»;\n«REM done»;\n«commit»;",
        "«show errors»\n«set define off»\n«@x.sql»\n«create package p as\n x int;\nend;\n»/\n«commit»;",
        "«set\ntransaction\nread only»;",
        "«set /* x */ role all»;",
        "«set»\n«serveroutput on»",
        // A line of an open statement that starts with a command word belongs to the statement, the first one too.
        "«select a from t order by a\ndesc»;\n«desc t»\n«select b from u order by b\ndesc»;",
    });
}

TEST(Splitter, KeepsALastStatementWithoutTerminatorWhenItIsSql)
{
    // The end of the script closes whatever is open, even a literal without its last quote. The
    // view keeps the line break at its end, while a command stops before its own. White space and
    // comments alone give no statement.
    ExpectStatements({"«drop table t»", "«create or replace view v as select 1 from dual\n»", "«(select 1 from t)»",
                      "«commit»;\n«(\n  select 1 from t\n)»", "«prompt x»\n«drop table t»", "«select 'open»",
                      "«commit»;\n«exit»\n", "«spool off»\n", "", " -- x"});
}

TEST(Splitter, EndsAPieceThatIsNoCommandAtItsSemicolonOrItsLine)
{
    // An unknown first word does not hold the following lines together: the piece ends at a
    // semicolon, at the end of its line or before a comment that closes the line. In "selct 'a\nb'
    // x" the line break lies inside a literal, so the piece goes on to the end of the second line,
    // and y is a piece of its own.
    ExpectStatements({"«selct * from t»", "«commit»;\n«selct *» -- typed in haste\n«from t»", "«spool off»\n«selct 1»",
                      "«commit»;\n«exit»\n/* done */\n", "«selct 'a\nb' x»\n«y»",
                      "«grnt select on t to u»;\n«commit»;"});
}

/// Each case is one thing that SQL*Plus does with a script, which the splitter must cut the same way.
TEST(Splitter, CutsScriptsAsSQLPlusDoes)
{
    // The hyphen does not work alike for each command: PROMPT and EXEC go on with the next line,
    // but REM does not, so the COMMIT after "rem a -" is a statement again. Continued lines stay
    // in the statement's text with their hyphens and line breaks; it is SqlText and
    // JoinCommandLines that take them out.
    ExpectStatements({
        // A command is one line, continued only by a line that ends in a hyphen, and never takes the next statement.
        "«whenever sqlerror exit sql.sqlcode»\n«create table t (a int)»;",
        "«acc pass char prompt 'Password: ' hide»\n«def pass = &1»\n«undef pass»\n«commit»;",
        "«connect hr/hr@orcl»\n«var n number»\n«print n»\n«host ls»\n«!ls»\n«$dir»\n«commit»;",
        "«@@next.sql»\n«start other»\n«sta third.sql»\n«@ spaced.sql»\n«commit»;",
        "«column a format a10 -\n  heading 'A' -\n  justify left»\n«select a from t»;",
        "«prompt a -\nb»\n«prompt ----\n  then this»\n«commit»;",
        "«rem a -»\n«commit»;",
        "«tti 'Report' »\n«col x noprint»\n«bre on x»\n«comp sum of y on x»\n«desc t»\n«pau»\n«commit»;",
        "«set echo on»;\n«spool install.log»\n«commit»;",
        "«sho errors»\n«clear screen»\n«disc»\n«quit»",
        // EXEC continues with a hyphen, and the last line runs whatever it is.
        "«exec dbms_stats.gather_schema_stats( -\n  'HR')»\n«exec p»;\n«execute q(1)»",
        "«set feedback off»\n«spool off»",
        // A slash line may have blanks around it.
        "«begin null; end;\n   »/   \n«commit»;",
        // A line-end hyphen continues SQL too; the statement keeps it, and the server does not get it.
        "«select 1 -\n  + 2 from dual»;\n«commit»;",
        // ALTER TYPE is no block.
        "«alter type t add attribute (b int) cascade»;\n«alter type t compile body»;\n«commit»;",
        // A lone period ends the statement without running it, unless a slash runs it.
        "«select 1 from dual\n».\n«select 2 from dual»;",
        "«begin\n null;\nend;\n».\n/\n«commit»;",
        // A short piece is a statement of its own, also before a slash line.
        "«end»;\n/\n«select 1 from dual»;",
        "«x»;«commit»;",
        // An unknown first word starts no block: a block after it is cut whole.
        "«xyz abc»\n«begin\n  null;\nend;\n»/\n«commit»;",
    });
}

/// Only a period alone on its line ends a statement; one in a name or a number, or with more on its line, does not.
TEST(Splitter, EndsAStatementOnlyAtAPeriodAloneOnItsLine)
{
    // Blanks may follow the lone period on its line, but nothing else: in "\n.      ename" a name
    // comes after it, so the period only qualifies that name. As before a slash line, the line
    // break before the period stays in the statement.
    ExpectStatements({
        "«select e . ename, e.sal * 1.5, .5, 5., s.\"T\".a from emp e»;\n«commit»;",
        "«select * from emp where x = 1 and y = 2\n».\n«commit»;",
        "«select e\n.      ename from emp e»;\n«commit»;",
        "«select 1 from dual\n».  \t \n«commit»;",
        "«begin\n  x := a . b;\n  y := 1.5 + .5;\nend;\n»/\n«commit»;",
    });
}

/// A semicolon ends a statement only outside literals, comments and blocks; one with no statement before it is none.
TEST(Splitter, EndsAStatementOnlyAtASemicolonThatCanEndIt)
{
    // The first two scripts put semicolons right after the slash line that closed a block, where
    // anything left over from the block would show up as an extra, empty statement.
    ExpectStatements({
        "«begin\n  null;\nend;\n»/\n;\n«commit»;",
        "«create procedure p is begin null; end;\n»/\n;;\n«select ';' from dual»;",
        "«select 'a;\nb' from dual»;\n«select \"c;\" from t /* ; */»;",
        "«begin\n  x := ';'; -- ;\n  /* ; */ null;\nend;\n»/\n«commit»;",
    });
}

TEST(Splitter, CutsInstallersOfSampleSchemasAsSQLPlusDoes)
{
    // These scripts need the same paired marks, since the helper learns the expected statements
    // from nothing else.
    ExpectStatements(test::InstallerScripts);
}

TEST(Splitter, MarksCommandsContinuationsAndUnrunStatements)
{
    // One script holds five different endings in a row, so that a mark set for one statement would
    // be noticed on another: a command, a query with a continued line, a block with a hyphen at a
    // line end, an EXEC and an insert closed by a period.
    const TStatementList statements =
        SplitOraScript("whenever sqlerror exit\nselect 1 -\n from t;\nbegin x -\n y; end;\n/\n"
                       "exec p\ninsert into t values (1)\n.\n");
    // Ends the test if the count is off, because the checks below use indexes up to 4.
    ASSERT_EQ(statements.size(), 5U);
    EXPECT_EQ(statements[0]->Command, ScriptCommand::Other);
    // A command is no kind of SQL statement, so its Kind is Unknown, yet IsUnknown is false
    // because the command word itself was recognized. Code that looks for unrecognized pieces has
    // to ask IsUnknown and not compare Kind.
    EXPECT_EQ(statements[0]->Kind, StatementKind::Unknown);
    EXPECT_FALSE(statements[0]->IsUnknown());
    EXPECT_EQ(statements[1]->Command, ScriptCommand::None);
    // The hyphen and the line break go, but the blank before the one and the blank after the other
    // stay, which makes two before FROM.
    EXPECT_EQ(statements[1]->SqlText(), "select 1  from t");
    // A block is sent as written, with its hyphen and line break, because there the hyphen can be
    // a minus sign.
    EXPECT_EQ(statements[2]->SqlText(), statements[2]->Text());
    EXPECT_EQ(statements[3]->Command, ScriptCommand::Execute);
    EXPECT_TRUE(statements[4]->EndedUnrun);
    EXPECT_FALSE(statements[3]->EndedUnrun);
}

/// A lone period ends a statement unrun; a slash line after the period runs it after all, as a slash after a block
/// does.
TEST(Splitter, RunsAStatementThatALonePeriodEndsOnlyWhenASlashLineFollows)
{
    // The flag says whether the first statement must stay unrun. A comment between the period and
    // the slash line does not matter, but "/ 2" has more than the slash on its line and so runs
    // nothing.
    const std::pair<QString, bool> cases[] = {
        {"select 1 from dual\n.\n", true},
        {"select 1 from dual\n.\n/\n", false},
        {"begin\n  null;\nend;\n.\n", true},
        {"begin\n  null;\nend;\n.\n/\n", false},
        {"begin\n  null;\nend;\n.\n-- then\n/\n", false},
        {"select 1 from dual\n.\nselect 2 from dual;\n", true},
        {"select 1 from dual\n.\n/ 2\n", true},
        {"select 1 from dual;\n", false},
        {"begin\n  null;\nend;\n/\n", false},
    };
    for (const auto& [script, unrun] : cases) {
        const TStatementList statements = SplitOraScript(script);
        // Calling front() on an empty list is undefined, so the test has to end here if there is
        // no statement.
        ASSERT_FALSE(statements.empty()) << script;
        // Only the first statement is checked, as a script here can have another one after the
        // period.
        EXPECT_EQ(statements.front()->EndedUnrun, unrun) << script;
    }
}

/// The texts that the server gets of a script's statements, which must not depend on the chunks it is read in.
QStringList SqlTexts(const QString& script)
{
    // Keeps the texts of an earlier chunk size, against which those of the later sizes are
    // compared.
    QStringList first;
    for (const qsizetype chunkSize : {1, 2, 5, 102400}) {
        TOraParser parser;
        parser.ChunkSize = chunkSize;
        parser.ParseText(script);
        QStringList texts;
        for (const TStatementPtr& statement : parser.Statements().Snapshot())
            texts << statement->SqlText();
        if (first.isEmpty())
            first = texts;
        EXPECT_EQ(texts, first) << "chunks of " << chunkSize;
    }
    return first;
}

TEST(Splitter, JoinsTheLineAfterALineEndHyphenWithNothingBetween)
{
    // The hyphen, any blanks after it and the line break go, with nothing put in their place, so
    // "5-\n3" becomes 53. Blanks before the hyphen and at the start of the next line stay: "1 -\n
    // + 2" has one of the former and two of the latter, which makes three before the plus.
    const std::initializer_list<std::pair<QString, QString>> cases = {
        {"select 1 -\n  + 2 from dual;", "select 1   + 2 from dual"},
        {"select 5-\n3 from dual;", "select 53 from dual"},
        {"select f(-  \n 3) from dual;", "select f( 3) from dual"},
        {"select 1 -\r\n from dual;", "select 1  from dual"},
        // Within a literal as well, where the lines are joined as they stand.
        {"select 'ab-\ncd', 'e -\n f' from dual;", "select 'abcd', 'e  f' from dual"},
        {"select q'[x-\ny]' from dual;", "select q'[xy]' from dual"},
        // A hyphen that has more on its line, or is the last character of the script, continues nothing.
        {"select 5 - 3\n from dual;", "select 5 - 3\n from dual"},
        {"select '5 - x\n' from dual;", "select '5 - x\n' from dual"},
        {"select 1 from dual -", "select 1 from dual -"},
        // Nor does one in a comment, nor one in a block, which the server reads as it stands.
        {"select 5 -- -\n from dual;", "select 5 -- -\n from dual"},
        {"select 5 /* -\n */ from dual;", "select 5 /* -\n */ from dual"},
        {"begin x := 1 -\n 2; end;\n/", "begin x := 1 -\n 2; end;\n"},
    };
    for (const auto& [script, sent] : cases)
        EXPECT_EQ(SqlTexts(script), QStringList{sent}) << script;
}

/// The form of the rows of a product catalogue in several languages, whose lines a hyphen splits at every value and
/// within the escapes of its Unicode texts.
TEST(Splitter, JoinsTheRowsOfACatalogueWhoseLinesAreSplitInTheirLiterals)
{
    // The doubled backslashes are C++ escapes; the script itself has \00c9. The first row is split
    // without blanks, even between two Unicode escapes, so a single character left behind or added
    // there would change the stored text. The second row has a blank before each hyphen, and that
    // blank must survive. The REM line does not end in a hyphen and stays alone.
    const QString script = "REM lines are split with a hyphen, also inside a literal\n"
                           "INSERT INTO product_descriptions VALUES(1726-\n"
                           ",'F'-\n"
                           ",UNISTR(-\n"
                           "'Moniteur LCD 11/PM'-\n"
                           "),UNISTR(-\n"
                           "'\\00c9cran \\00e0 cristaux liquides, \\00e9-\n"
                           "\\00e8 11 pouces'-\n"
                           "));\n"
                           "INSERT INTO product_descriptions VALUES(1727 -\n"
                           ",'F' -\n"
                           ",UNISTR('a\\00e9 -\n"
                           "b'));\n";
    const QStringList expected = {
        "REM lines are split with a hyphen, also inside a literal",
        "INSERT INTO product_descriptions VALUES(1726,'F',UNISTR('Moniteur LCD 11/PM'),"
        "UNISTR('\\00c9cran \\00e0 cristaux liquides, \\00e9\\00e8 11 pouces'))",
        "INSERT INTO product_descriptions VALUES(1727 ,'F' ,UNISTR('a\\00e9 b'))",
    };
    EXPECT_EQ(SqlTexts(script), expected);
    // With CR LF the carriage return has to go together with the line feed, so the same texts must
    // come out.
    EXPECT_EQ(SqlTexts(QString(script).replace("\n", "\r\n")), expected);
}

TEST(Splitter, CommandWordsTakeTheShortFormsOfSQLPlus)
{
    // A word counts from a shortest form up to the full command: CONN is taken, CON is too short,
    // and CONNECTS is longer than the command. In the same way EXEC and PRO are taken, but EXE and
    // PR are not. Upper and lower case are alike. After @@, ! and $ no blank is needed, so there
    // the start of the word decides.
    for (const auto& [word, command] :
         std::initializer_list<std::pair<QString, ScriptCommand>>{{"CONN", ScriptCommand::Connect},
                                                                  {"con", ScriptCommand::None},
                                                                  {"connects", ScriptCommand::None},
                                                                  {"disc", ScriptCommand::Disconnect},
                                                                  {"exec", ScriptCommand::Execute},
                                                                  {"exe", ScriptCommand::None},
                                                                  {"quit", ScriptCommand::Exit},
                                                                  {"pro", ScriptCommand::Prompt},
                                                                  {"pr", ScriptCommand::None},
                                                                  {"remark", ScriptCommand::Remark},
                                                                  {"whenever", ScriptCommand::Other},
                                                                  {"when", ScriptCommand::None},
                                                                  {"@@x", ScriptCommand::Other},
                                                                  {"!ls", ScriptCommand::Other},
                                                                  {"$dir", ScriptCommand::Other},
                                                                  {"select", ScriptCommand::None}})
        EXPECT_EQ(ScriptCommandOf(word), command) << word;
    // SET is also the start of some statements of SQL.
    for (const QString next : {"CONSTRAINT", "constraints", "ROLE", "TRANSACTION", "BLOBFILE"})
        EXPECT_EQ(ScriptCommandOf(u"set", next), ScriptCommand::None) << next;
    // With SERVEROUTPUT next, the same SET is a command, so a caller must pass the following word
    // to tell the two uses apart.
    EXPECT_EQ(ScriptCommandOf(u"SET", u"SERVEROUTPUT"), ScriptCommand::Other);
}

/// A command runs as one line: the hyphen at the end of each line but the last goes, and a blank takes the line break.
TEST(Splitter, JoinsTheLinesOfACommand)
{
    // Four blanks follow a10: the one before the hyphen, the one that replaces the line break and
    // the two that indent the next line. Blanks after a hyphen and a carriage return are dropped
    // with it. In SQL, by contrast, SqlText puts nothing in place of the line break.
    EXPECT_EQ(JoinCommandLines(u"column a format a10 -\n  heading 'A' -  \r\n  justify left"),
              "column a format a10    heading 'A'    justify left");
    // A hyphen inside a line, or at the end of the last one, has no next line to join and stays.
    EXPECT_EQ(JoinCommandLines(u"prompt a-b -"), "prompt a-b -");
}

TEST(Splitter, GivesKindsAndNames)
{
    struct Case {
        QString Text;
        // The code of a StatementKind, which is also its place, from 0, in the list of kinds
        // further down: 1 is sCreatingTable and 128 is sUnknown.
        int Kind;
        QString Name;
    };
    // A name is given as written, with its owner and its quotes: "S"."T x" keeps both. Some kinds
    // report no name, such as GRANT, SET ROLE or TRUNCATE TABLE, even if the text has one. Line
    // breaks and comments between the words do not change the kind, so SET and TRANSACTION with a
    // comment between them still give 122.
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
                                     {"set\ntransaction read only", 122, ""},
                                     {"SET -- why\n  TRANSACTION\n  ISOLATION LEVEL SERIALIZABLE", 122, ""},
                                     {"alter type t add attribute (b int)", 56, "t"},
                                     {"drop materialized view m", 70, "m"},
                                     {"drop rollback segment r", 80, "r"},
                                     {"drop package body p", 74, "p"},
                                     {"drop java source j", 68, "j"},
                                     {"drop materialized view log on t", 71, ""},
                                     {"create materialized view log on t", 15, ""},
                                     {"alter session set x = 1", 128, ""},
                                     {"insert into t(a) values (1)", 108, "t"},
                                     {"update t set a = 1", 125, "t"},
                                     {"delete from t", 101, "t"},
                                     {"delete t where a = 1", 101, "t"},
                                     {"delete from t where a = 1", 101, "t"},
                                     {"select a , b from t", 119, "t"},
                                     {"(select * from t)", 119, "t"},
                                     {"with w as (select 1 from dual) select * from w", 119, ""},
                                     {"with procedure p", 129, ""},
                                     {"set blobfile 'a b.dat'", 127, "'a b.dat'"},
                                     {"set role all", 121, ""},
                                     {"comment on column t.a is 'x'", 96, "t.a"},
                                     {"truncate table t", 123, ""},
                                     {"purge recyclebin", 115, ""},
                                     {"analyze index i", 90, ""},
                                     {"begin null", 126, ""},
                                     {"grant select on t to u", 106, ""},
                                     {"spool x.log", 128, ""}}) {
        // A slash line ends blocks and plain statements alike, so one terminator serves all cases;
        // after SPOOL, which ends with its own line, it adds no statement.
        const TStatementList statements = SplitOraScript(text + "\n/");
        ASSERT_EQ(statements.size(), 1U) << text;
        // SPOOL is the one command among the cases; those that start with SET are statements of
        // SQL.
        EXPECT_EQ(statements[0]->IsCommand(), text.startsWith("spool")) << text;
        EXPECT_EQ(static_cast<int>(statements[0]->Kind), kind) << text;
        EXPECT_EQ(statements[0]->ObjectName, name) << text;
    }
    // A view of rows made from a query is no log of one.
    EXPECT_EQ(SplitOraScript("create materialized view mv as select 1 from dual;")[0]->Kind,
              StatementKind::CreateMaterializedView);
    // The name goes in where the caption has %s, as in "Drop Table %s". The caption of an insert
    // has no such place, so the name is left out.
    EXPECT_EQ(GetStatementCaption(StatementKind::DropTable, "T"), "Drop Table T");
    EXPECT_EQ(GetStatementCaption(StatementKind::Insert, "T"), "Insert");
}

/// Statements in a row keep their own names, also where the one before had the same word at the same place.
TEST(Splitter, KeepsEachStatementsNameWhateverTheStatementsAfterIt)
{
    // The names are read only after the whole script has been split, when one that still depended
    // on the parser's current word would have changed. The same insert comes twice in a row and
    // its table returns near the end, DELETE stands with and without FROM, and the last insert has
    // no terminator but still counts.
    const TStatementList statements =
        SplitOraScript("insert into a values (1);\ninsert into a values (2);\ninsert into bb values (3);\n"
                       "update a set x = 1;\nselect x from c;\ndelete from a;\ndelete d;\n"
                       "comment on column t.a is 'x';\ninsert into a values (4);\ninsert into e values (5)");
    QStringList names;
    for (const TStatementPtr& statement : statements)
        names << statement->ObjectName;
    EXPECT_EQ(names, QStringList({"a", "a", "bb", "a", "c", "a", "d", "t.a", "a", "e"}));
}

/// Each kind of statement, in the order of its code, as the statement tree shows it: the caption's identifier and
/// default text, the kind of object the statement is about, and the group it is listed under.
TEST(Splitter, EachKindOfStatementHasItsCaptionObjectAndGroup)
{
    // Each entry joins the caption's identifier, the default text, the object's code and the group
    // with bars, and its place in the list is the code of the kind. Putting an entry in or taking
    // one out shifts the codes of all entries after it, and the numbers in the test of kinds and
    // names above depend on them. Texts must match to the letter, in spacing and capitals too.
    const QStringList kinds{"sNone|(none)|-1|38",
                            "sCreatingTable|Creating table|2|2",
                            "sDropTable|Drop Table %s|2|2",
                            "sCreatingCluster|Creating Cluster|142|11",
                            "sCreatingContext|Creating Context|154|27",
                            "sCreatingDatabase|Creating Database|0|1",
                            "sCreatingDatabaseLink|Creating Database Link|145|38",
                            "sCreatingDimension|Creating Dimension|153|25",
                            "sCreatingDirectory|Creating Directory|148|33",
                            "sCreatingFunction|Creating Function|27|5",
                            "sCreatingIndex|Creating Index|5|7",
                            "sCreatingIndexType|Creating Index Type|152|23",
                            "sCreatingJavaSource|Creating Java Source|149|20",
                            "sCreatingLibrary|Creating Library|103|19",
                            "sCreatingMaterializedView|Creating MaterializedV iew|143|12",
                            "sCreatingMaterializedViewLog|Creating Materialized View Log|144|13",
                            "sCreatingOperator|Creating Operator|57|24",
                            "sCreatingOutline|Creating Outline|18|38",
                            "sCreatingPackage|Creating Package|140|8",
                            "sCreatingPackageBody|Creating Package Body|141|9",
                            "sCreatingProcedure|Creating Procedure|26|4",
                            "sCreatingProfile|Creating Profile|155|30",
                            "sCreatingRestorePoint|Creating Restore Point|2|2",
                            "sCreatingRole|Creating Role|54|29",
                            "sCreatingRollbackSegment|Creating Rollback Segment|156|35",
                            "sCreatingSchemaAuthorization|Creating Schema Authorization|18|38",
                            "sCreatingSequence|Creating Sequence|59|10",
                            "sCreatingSynonym|Creating Synonym|107|14",
                            "sCreatingTableSpace|Creating Tablespace|65|34",
                            "sCreatingTrigger|Creating Trigger|60|6",
                            "sCreatingType|Creating Type|181|16",
                            "sCreatingTypeBody|Creating Type body|146|17",
                            "sCreatingUser|Creating User|10|28",
                            "sCreatingView|Creating View|28|3",
                            "sAlteringTable|Altering table|2|2",
                            "sAlteringCluster|Altering Cluster|142|11",
                            "sAlteringDatabase|Altering Database|0|1",
                            "sAlteringDimension|Altering Dimension|153|25",
                            "sAlteringFunction|Altering Function|27|5",
                            "sAlteringIndex|Altering Index|5|7",
                            "sAlteringIndexType|Altering Index Type|152|23",
                            "sAlteringJavaSource|Altering Java Source|149|20",
                            "sAlteringMaterializedView|Altering Materialized View|143|12",
                            "sAlteringMaterializedViewLog|Altering Materialized View Log|144|13",
                            "sAlteringOperator|Altering Operator|57|24",
                            "sAlteringOutline|Altering Outline|18|38",
                            "sAlteringPackage|Altering Package|140|8",
                            "sAlteringProcedure|Altering Procedure|26|4",
                            "sAlteringProfile|Altering Profile|155|30",
                            "sAlteringRole|Altering Role|54|29",
                            "sAlteringRollbackSegment|Altering RollbackSegment|156|35",
                            "sAlteringSequence|Altering Sequence|59|10",
                            "sAlteringSession|Altering Session|0|1",
                            "sAlteringSystem|Altering System|0|1",
                            "sAlteringTableSpace|Altering TableSpace|65|34",
                            "sAlteringTrigger|Altering Trigger|60|6",
                            "sAlteringTypeBody|Altering Type Body|146|16",
                            "sAlteringUser|Altering User|10|28",
                            "sAlteringView|Altering View|28|3",
                            "sDroppingCluster|Dropping Cluster|142|11",
                            "sDroppingContext|Dropping Context|154|27",
                            "sDroppingDatabase|Dropping Database|0|1",
                            "sDroppingDatabaseLink|Dropping DatabaseLink|145|38",
                            "sDroppingDimension|Dropping Dimension|153|25",
                            "sDroppingDirectory|Dropping Directory|148|33",
                            "sDroppingFunction|Dropping Function|27|5",
                            "sDroppingIndex|Dropping Index|5|7",
                            "sDroppingIndexType|Dropping IndexType|152|23",
                            "sDroppingJavaSource|Dropping JavaSource|149|20",
                            "sDroppingLibrary|Dropping Library|103|19",
                            "sDroppingMaterializedView|Dropping MaterializedView|143|12",
                            "sDroppingMaterializedViewLog|Dropping MaterializedViewLog|144|13",
                            "sDroppingOperator|Dropping Operator|57|24",
                            "sDroppingOutline|Dropping Outline|18|38",
                            "sDroppingPackage|Dropping Package|140|8",
                            "sDroppingPackageBody|Dropping PackageBody|141|9",
                            "sDroppingProcedure|Dropping Procedure|26|4",
                            "sDroppingProfile|Dropping Profile|155|30",
                            "sDroppingRestorePoint|Dropping RestorePoint|2|2",
                            "sDroppingRole|Dropping Role|54|29",
                            "sDroppingRollbackSegment|Dropping RollbackSegment|156|35",
                            "sDroppingSequence|Dropping Sequence|59|10",
                            "sDroppingSynonym|Dropping Synonym|107|14",
                            "sDroppingTableSpace|Dropping TableSpace|65|34",
                            "sDroppingTrigger|Dropping Trigger|60|6",
                            "sDroppingType|Dropping Type|181|16",
                            "sDroppingTypeBody|Dropping TypeBody|146|17",
                            "sDroppingUser|Dropping User|10|28",
                            "sDroppingView|Dropping View|28|3",
                            "sAnalyzeTable|Analyze Table|2|2",
                            "sAnalyzeIndex|Analyze Index|5|7",
                            "sAnalyzeCluster|Analyze Cluster|142|11",
                            "sAssociateStatistics|Associate Statistics|2|2",
                            "sAudit|Audit|0|1",
                            "sCall|Call|321|38",
                            "sCommentOnTable|Comment On Table|2|2",
                            "sCommentOnColumn|Comment On Column|2|2",
                            "sCommentOnOperator|Comment On Operator|57|24",
                            "sCommentOnIndexType|Comment On Index Type|152|23",
                            "sCommentOnMatirializedView|Comment On Matirialized View|143|12",
                            "sCommit|Commit|2|2",
                            "sDelete|Delete|2|2",
                            "sDisassociateStatistics|Disassociate Statistics|2|2",
                            "sExplainPlan|Explain Plan|18|38",
                            "sFlashbackDatabase|Flashback Database|0|1",
                            "sFlashbackTable|Flashback Table|2|2",
                            "sGrant|Grant|10|28",
                            "sRevoke|Revoke|10|28",
                            "sInsert|Insert|2|2",
                            "sLockTable|Lock Table|2|2",
                            "sMergeInto|Merge Into|2|2",
                            "sNoAudit|No Audit|0|1",
                            "sPurgeTable|Purge Table|2|2",
                            "sPurgeIndex|Purge Index|5|7",
                            "sPurgeTableSpace|Purge Table Space|65|34",
                            "sPurgeRecyclebin|Purge Recyclebin|2|2",
                            "sRename|Rename|18|38",
                            "sRollback|Rollback|2|38",
                            "sSavepoint|Savepoint|2|2",
                            "sSelecting|Selecting|2|2",
                            "sSetConstraint|Set Constraint|2|2",
                            "sSetRole|Set Role|54|29",
                            "sSetTransaction|Set Transaction|2|2",
                            "sTruncateTable|Truncate Table|2|2",
                            "sTruncateCluster|Truncate Cluster|142|11",
                            "sUpdating|Updating|2|2",
                            "sPLSQL|PLSQL|321|37",
                            "sSetBlobFile|Set BLOB file|9|38",
                            "sUnknown|Unknown|19|39",
                            "sSelecting|Selecting|2|38"};
    // This holds only while WithFunction is the last kind, so a kind added after it needs this
    // line changed as well as the list. A wrong length ends the test before the loop turns a
    // number that is no kind into a StatementKind.
    ASSERT_EQ(kinds.size(), static_cast<int>(StatementKind::WithFunction) + 1);
    for (int code = 0; code < kinds.size(); ++code) {
        const TStatementInfoRecord& info = GetStatementInfo(static_cast<StatementKind>(code));
        // The object is compared by its number, so renumbering that enumeration fails here as
        // well.
        EXPECT_EQ(QStringList({info.CaptionId, info.DefaultCaption, QString::number(static_cast<int>(info.Object)),
                               QString::number(info.Group)})
                      .join(u'|'),
                  kinds[code])
            << code;
    }
}

TEST(Splitter, SortsByGroupNameAndKindAndKeepsTheOrderOfEquals)
{
    TOraParser parser;
    // The numbers used below are places in this script, counted from 0: DROP VIEW is 0, the
    // inserts are 1 and 2, CREATE TABLE is 3, the query is 4 and COMMIT is 5.
    parser.ParseText("drop view a; insert into t values (2); insert into t values (1); create table t (a int);"
                     "select 1 from b; commit;");
    // The group comes first: DROP VIEW is in group 3 and the others are in group 2, so 0 goes
    // last. Next comes the name: COMMIT has none, the query has b and the rest have t. Then the
    // kind: CREATE TABLE with code 1 goes before the inserts with 108. The inserts are equal in
    // all three and keep their order, 1 before 2.
    EXPECT_THAT(parser.SortedIndex(), testing::ElementsAre(5, 4, 3, 1, 2, 0));
    // The question goes by the order of the script, not the sorted one, and leaves out the
    // statement asked about: the query is at 4, so there is one after 3 but none after 4.
    EXPECT_TRUE(parser.HasQueryAfter(3));
    EXPECT_FALSE(parser.HasQueryAfter(4));
    // COMMIT at 5 can be executed but is no query, so after 4 there is still something to run, and
    // after 5 there is nothing.
    EXPECT_TRUE(parser.HasExecutableAfter(4));
    EXPECT_FALSE(parser.HasExecutableAfter(5));
}

TEST(Splitter, NeverReportsAStatementThatAStopCutShort)
{
    TOraParser parser;
    // The stop comes when DELETE FROM t has been read but its WHERE has not. If it counted as the
    // end of the script, the open text would pass for a last statement without terminator, and
    // running that would delete every row of t.
    QStringList chunks{"commit; delete from t      ", "", "where a = 1;"};
    // The reader stops the parser from inside a read, when the next chunk is the empty one, and
    // still returns that chunk. Both front() and takeFirst() need a chunk in the list, so the
    // parser must not ask a fourth time.
    parser.Parse({[&](qsizetype) {
        if (chunks.front().isEmpty())
            parser.Stop();
        return chunks.takeFirst();
    }});
    // This is COMMIT, whose semicolon came before the stop; the open DELETE is dropped.
    EXPECT_EQ(parser.GetStatementCount(), 1);
    // Finished is false after a stop, which tells a caller that the statements so far may not be
    // the whole script.
    EXPECT_FALSE(parser.Finished());
}

} // namespace
} // namespace quillon
