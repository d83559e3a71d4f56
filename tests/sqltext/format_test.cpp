#include "foundation/charsets.h"
#include "sqltext/format/ora_format.h"
#include "sqltext/installer_scripts.h"
#include "sqltext/script/ora_parser.h"
#include "support/environment.h"
#include "support/testing.h"

#include <QDir>

namespace quillon {
namespace {

using enum TOption;

/// The defaults of the settings, with line feeds.
TSQLFormatOptions Defaults()
{
    return {.OptionCRLFFirstElement = {}, .RightMargin = 80, .TabSize = 4, .LineEnd = "\n"};
}

QString Formatted(const QString& text, const TSQLFormatOptions& options = Defaults(),
                  TServerType server = TServerType::sqlOracle)
{
    const auto format = CreateSQLFormat(server);
    format->Options = options;
    return format->Format(text);
}

using Cases = std::initializer_list<std::pair<QString, QString>>;

void ExpectFormatted(Cases cases, TServerType server = TServerType::sqlOracle)
{
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Formatted(text, Defaults(), server), expected);
}

const QString Query = "select a, b from t where x = 1 and y = 2";

TEST(Format, LaysOutQueries)
{
    ExpectFormatted({
        {Query, "select a,\n       b\nfrom t\nwhere x = 1 and\n      y = 2"},
        {"select a from t where b in (select c from u)",
         "select a\nfrom t\nwhere b in (\n             select c\n             from u\n      )"},
        {"select a from t left  join u on t.id = u.id", "select a\nfrom t\n     left join u on t.id = u.id"},
        {"select a from t full  join u on t.id = u.id", "select a\nfrom t\n     full join u on t.id = u.id"},
        {"select f(a,b),'x'||c from t order\nby 1; \n\n", "select f(a, b),\n       'x' || c\nfrom t\norder by 1; \n\n"},
        {"-- c\nselect a, -- d\n b from t -- e\n", "-- c\nselect a, -- d\n       b\nfrom t -- e\n"},
        {"select case when a then 1 else 2 end from t", "select case when a then 1 else 2 end\nfrom t"},
        {"(select a from t) x", "(select a\n from t) x"},
        {"select a from t) x, y", "select a\nfrom t) x, y"},
        {" \n ", ""},
        // No blank stands inside brackets, whatever the text had there.
        {"select f( a ), ( b ) c, g(x , y ) from t", "select f(a),\n       (b) c,\n       g(x, y)\nfrom t"},
    });
}

TEST(Format, EachCaseOfWordsChangesOnlyTheWordsOfItsKind)
{
    const QString text = "Select eMp.eName, \"MiXed\", [bRacket Name].cOl From sCott.eMp";
    struct Case {
        TCaseWord Reserved, Identifier;
        QString Expected;
    };
    const Case cases[] = {
        {TCaseWord::cwUpper, TCaseWord::cwDefault, "SELECT eMp.eName, \"MiXed\", [bRacket Name].cOl FROM sCott.eMp"},
        {TCaseWord::cwLower, TCaseWord::cwDefault, "select eMp.eName, \"MiXed\", [bRacket Name].cOl from sCott.eMp"},
        {TCaseWord::cwUpperLower, TCaseWord::cwDefault,
         "Select eMp.eName, \"MiXed\", [bRacket Name].cOl From sCott.eMp"},
        {TCaseWord::cwDefault, TCaseWord::cwUpper, "Select EMP.ENAME, \"MiXed\", [bRacket Name].COL From SCOTT.EMP"},
        {TCaseWord::cwDefault, TCaseWord::cwLower, "Select emp.ename, \"MiXed\", [bRacket Name].col From scott.emp"},
        {TCaseWord::cwDefault, TCaseWord::cwUpperLower,
         "Select Emp.ename, \"MiXed\", [bRacket Name].col From Scott.emp"},
    };
    for (const Case& c : cases) {
        TSQLFormatOptions options = Defaults();
        options.CaseReservedWord = c.Reserved;
        options.CaseIdentifier = c.Identifier;
        EXPECT_EQ(Formatted(text, options, TServerType::sqlMSSQL2K).simplified(), c.Expected)
            << int(c.Reserved) << ' ' << int(c.Identifier);
    }
    // The words of a CASE expression are reserved words down to its END, and so are AND and OR.
    TSQLFormatOptions options = Defaults();
    options.CaseReservedWord = TCaseWord::cwUpper;
    EXPECT_EQ(
        Formatted("Select Case When a = 1 And b = 2 Then 'x' Else 'y' End x From t", options, TServerType::sqlMSSQL2K)
            .simplified(),
        "SELECT CASE WHEN a = 1 AND b = 2 THEN 'x' ELSE 'y' END x FROM t");
}

TEST(Format, TheCaseOfReservedWordsReachesOraclesPseudoColumns)
{
    TSQLFormatOptions options = Defaults();
    options.CaseReservedWord = TCaseWord::cwUpper;
    EXPECT_EQ(Formatted("select rownum, level from emp", options).simplified(), "SELECT ROWNUM, LEVEL FROM emp");
}

TEST(Format, FollowsTheOptions)
{
    const auto with = [](const QString& text, auto change) {
        TSQLFormatOptions options = Defaults();
        change(options);
        return Formatted(text, options);
    };
    EXPECT_EQ(with(Query,
                   [](auto& o) {
                       o.OptionCRLFFirstElement = TCRLFFirstElementOptions::All();
                       o.CaseReservedWord = TCaseWord::cwUpper;
                   }),
              "SELECT\n  a,\n  b\nFROM\n  t\nWHERE\n  x = 1 AND\n  y = 2");
    EXPECT_THAT(with(Query, [](auto& o) { o.OptionOrAnd = TOrAndOption::opOrAndLeft; }),
                test::Contains("where x = 1\n      and y = 2"));
    EXPECT_THAT(with(Query, [](auto& o) { o.OptionOrAnd = TOrAndOption::opOrAndFull; }),
                test::Contains("where x = 1\n       and\n      y = 2"));
    EXPECT_EQ(with("select a, b from t", [](auto& o) { o.OptionInLine = {TInLineOption::ilSelect}; }),
              "select a, b\nfrom t");
    EXPECT_EQ(with("select a from t where b in (select c,d from u)", [](auto& o) { o.Option = {opFormatQuery}; }),
              "select a\nfrom t\nwhere b in (select c, d from u)");
    EXPECT_EQ(with("select f(a)",
                   [](auto& o) {
                       o.Option = {opFormatQuery, opSpaceBeforeBracket, opSpaceIntoBracket};
                   }),
              "select f ( a )");
    EXPECT_EQ(with(Query, [](auto& o) { o.Option = {}; }), Query);
    EXPECT_EQ(with("select straße, s.\"Mixed\".c, n'a' from t", [](auto& o) { o.CaseIdentifier = TCaseWord::cwUpper; }),
              "select STRAßE,\n       S.\"Mixed\".C,\n       n'a'\nfrom T");
    EXPECT_EQ(with("select f(aaa, bbb, c) from t", [](auto& o) { o.RightMargin = 17; }),
              "select f(aaa,\n  bbb, c)\nfrom t");
    // A line may reach the margin, and a comma that would pass it takes the word before it along.
    for (const auto& [text, margin, expected] : std::initializer_list<std::tuple<QString, int, QString>>{
             {"select aaa, bbb from t", 15, "select aaa, bbb\nfrom t"},
             {"select aaa, bbb from t", 14, "select aaa,\n  bbb\nfrom t"},
             {"select aaa, bbbb, c from t", 16, "select aaa,\n  bbbb, c\nfrom t"}}) {
        EXPECT_EQ(with(text,
                       [margin](auto& o) {
                           o.OptionInLine = {TInLineOption::ilSelect};
                           o.RightMargin = margin;
                       }),
                  expected)
            << margin;
    }
}

TEST(Format, EachClauseKeepsItsListInLineByItsOwnOption)
{
    // Every clause's list is laid out one item a line, unless the clause's own option keeps it in line; the option
    // of one clause leaves the others as they are.
    const QString query = "select a, b from t, u where x = 1 and y = 2 group by a, b order by a, b";
    const QString laidOut = "select a,\n       b\nfrom t,\n     u\nwhere x = 1 and\n      y = 2\ngroup by a,\n"
                            "         b\norder by a,\n         b";
    struct Case {
        TInLineOption Option;
        QString Expected;
    };
    const Case cases[] = {
        {TInLineOption::ilSelect, "select a, b\nfrom t,\n     u\nwhere x = 1 and\n      y = 2\ngroup by a,\n"
                                  "         b\norder by a,\n         b"},
        {TInLineOption::ilFrom, "select a,\n       b\nfrom t, u\nwhere x = 1 and\n      y = 2\ngroup by a,\n"
                                "         b\norder by a,\n         b"},
        {TInLineOption::ilWhere, "select a,\n       b\nfrom t,\n     u\nwhere x = 1 and y = 2\ngroup by a,\n"
                                 "         b\norder by a,\n         b"},
        {TInLineOption::ilGroupBy, "select a,\n       b\nfrom t,\n     u\nwhere x = 1 and\n      y = 2\n"
                                   "group by a, b\norder by a,\n         b"},
        {TInLineOption::ilOrderBy, "select a,\n       b\nfrom t,\n     u\nwhere x = 1 and\n      y = 2\n"
                                   "group by a,\n         b\norder by a, b"},
    };
    TSQLFormatOptions options = Defaults();
    EXPECT_EQ(Formatted(query, options), laidOut);
    for (const Case& c : cases) {
        options.OptionInLine = {c.Option};
        EXPECT_EQ(Formatted(query, options), c.Expected) << int(c.Option);
    }
}

TEST(Format, EachClauseWordStandsAloneByItsOwnOption)
{
    using enum TCRLFFirstElementOption;
    const QString update = "update t set a = 1, b = 2 where c = 3";
    struct Case {
        TCRLFFirstElementOptions Options;
        QString Expected;
    };
    const Case cases[] = {
        {{}, "update t\nset a = 1,\n    b = 2\nwhere c = 3"},
        {{crUpdate}, "update\n  t\nset a = 1,\n    b = 2\nwhere c = 3"},
        {{crSet}, "update t\nset\n  a = 1,\n  b = 2\nwhere c = 3"},
        {{crWhere}, "update t\nset a = 1,\n    b = 2\nwhere\n  c = 3"},
    };
    TSQLFormatOptions options = Defaults();
    for (const Case& c : cases) {
        options.OptionCRLFFirstElement = c.Options;
        EXPECT_EQ(Formatted(update, options), c.Expected) << c.Options.Bits();
    }
    // The list under a clause word that stands alone is indented by the list indent.
    options.OptionCRLFFirstElement = {crSelect};
    options.ListIndent = 4;
    EXPECT_EQ(Formatted("select a, b from t", options), "select\n    a,\n    b\nfrom t");
    // Unless told otherwise, every clause word but INTO stands alone.
    TSQLFormatOptions defaults;
    defaults.LineEnd = "\n";
    EXPECT_EQ(Formatted("select a into b from t", defaults), "select\n  a\ninto b\nfrom\n  t");
}

TEST(Format, EachSetOperatorStandsOnALineOfItsOwnBetweenTheQueries)
{
    for (const QString op : {"union", "union all", "minus", "intersect"})
        EXPECT_EQ(Formatted("select a from t " + op + " select b from u"),
                  "select a\nfrom t\n" + op + "\nselect b\nfrom u")
            << op;
}

TEST(Format, IndentsStatements)
{
    ExpectFormatted({
        {"create table t (a number, b varchar2(10))", "create table t(\n    a number,\n    b varchar2(10))"},
        {"create sequence s increment by 1 start with 1 nocache",
         "create sequence s\n  increment by 1\n  start with 1 nocache"},
        {"create view v as select a from t", "create view v as\n  select a\n  from t"},
        {"create\npackage p as\n\n\n\nx int not\nnull;\nend;", "create package p as\n\nx int not\nnull;\nend;"},
        {"begin\nx := a / b;\nbegin\nselect case when a then 1 end into x from t;\nend;\nend;\n/\nselect a from t",
         "begin\n  x := a / b;\n  begin\n    select case when a then 1 end\n    into x\n    from t;\n  end;\nend;\n/\nselect a\nfrom t"},
        // The statements that start a package body.
        {"create package body p as\nn number;\nbegin\nn := 1;\nend;",
         "create package body p as\nn number;\nbegin\n  n := 1;\nend;"},
    });
}

TEST(Format, WritesTheLineEndOfTheText)
{
    const QString block = "declare\nx number;\nbegin\nif x > 0 then\nnull;\nend if;\nend;";
    const QString indented = "declare\n  x number;\nbegin\n  if x > 0 then\n    null;\n  end if;\nend;";
    TOraSQLFormat format;
    for (const QString lineEnd : {"\r\n", "\n"})
        EXPECT_EQ(format.Format(QString(block).replace("\n", lineEnd)), QString(indented).replace("\n", lineEnd));
    EXPECT_EQ(format.Format("select a"), "select\r\n  a");
}

TEST(Format, KeepsTheIndentOfASelection)
{
    TOraSQLFormat format;
    format.Options = Defaults();
    EXPECT_EQ(format.FormatFrom(4, "select a, b from t"), "select a,\n           b\n    from t");
    EXPECT_EQ(format.FormatFrom(4, "\n  select a from t"), "\n  select a\n  from t");
}

TEST(Format, KeepsWhatTheTextMeans)
{
    ExpectFormatted({
        {"declare\nx t.a%type:=1;\ny int := 2;\nbegin\nnull;\nend;",
         "declare\n  x t.a%type:= 1;\n  y int := 2;\nbegin\n  null;\nend;"},
        {"select f(a=>1.5, &v, :\"b\", t.*) from \"T\"@l", "select f(a => 1.5, &v, :\"b\", t.*)\nfrom \"T\"@l"},
        // A name of more parts than one token takes stays whole.
        {"select s.p.f.g, x from t", "select s.p.f.g,\n       x\nfrom t"},
        {"-- it's\nselect 'a\tb\r\n c', q'[ ' ]'", "-- it's\nselect 'a\tb\r\n c',\n       q'[ ' ]'"},
        {"select 1 from t\n/\nselect 2\n  / \nselect 3 / 4\n/ 5",
         "select 1\nfrom t\n/\nselect 2\n/ \nselect 3 / 4 / 5"},
        {"column a format a10 -\n  heading 'A'\nselect a,b from t",
         "column a format a10 -\n  heading 'A'\nselect a,\n       b\nfrom t"},
        {"select a -\n + b, c from t", "select a -\n + b,\n       c\nfrom t"},
        // The line after a hyphen at the end of one joins it as it starts, so the hyphen keeps its place and the line
        // its blanks.
        {"select a-\nb, c-\n  d from t", "select a-\nb,\n       c-\n  d\nfrom t"},
        {"insert into t values(1-\n,'a-\nb'-\n)", "insert into t\nvalues (1-\n, 'a-\nb'-\n)"},
        {"prompt don't select a, b\nselect 'a,  b'", "prompt don't select a, b\nselect 'a,  b'"},
    });
    for (const QString text : {"create java source named j as class J { // select a, b\n f(a,  b); }\n/\n",
                               "create function f wrapped\na000000\nset/end+x\n select/a\n/\n",
                               "create function f wrapped\n0\nset/end+x\n select/a\n/\n", "select 'open  "})
        EXPECT_EQ(Formatted(text), text);
}

TEST(Format, ChangesTheCaseOfNamesButNotOfTheLettersBeforeALiteral)
{
    TSQLFormatOptions options = Defaults();
    options.CaseIdentifier = TCaseWord::cwUpper;
    const std::pair<QString, QString> cases[] = {
        {"select a.q'[x", "select A.q'[x"},
        {"select a.b.nq'[x y", "select A.B.nq'[x y"},
        {"select a.n'x' from t", "select A.n'x'\nfrom T"},
        {"select a.bq'x'", "select A.BQ'x'"},
        {"select t.c, q'[x] '", "select T.C,\n       q'[x] '"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Formatted(text, options), expected) << text;
}

TEST(Format, ServesTheOtherDialects)
{
    using enum TServerType;
    ExpectFormatted(
        {{"begin\nbegin transaction\nset @a = 1\nend\ngo", "begin\n  begin transaction\n  set @a = 1\nend\ngo"},
         {"create proc p @a int, @b int as return", "create proc p\n  @a int,\n  @b int\n  as return"}},
        sqlMSSQL2K);
    ExpectFormatted(
        {{"select a::int", "select a::int"},
         {"create function f() returns int as $$\nbegin\nreturn 1;\nend;\n$$ language plpgsql;",
          "create function f()\n  returns int\n  as\n$$\nbegin\n  return 1;\nend;\n$$\n  language plpgsql;"},
         {"create function f as $$begin\nx$$ language c;", "create function f\n  as\n$$begin\nx$$\n  language c;"},
         // A list is laid out after an array's brackets have closed.
         {"create table t (a int[3], b int);", "create table t(\n    a int[3],\n    b int);"},
         // Nor does a comma inside an array's brackets break the list.
         {"create table t (a int default array[1, 2], b int);",
          "create table t(\n    a int default array[1, 2],\n    b int);"}},
        sqlPostgreSQL);
    ExpectFormatted(
        {{"create table t (a int, b char(1));", "create table t (\n   a int,\n   b char (1)\n);"},
         {"create procedure p(in a int) begin if a then delete from t; end if; end; drop table if exists t;",
          "create procedure p(\n        in a int\n    )\nbegin\n  if a then\n    delete\n    from t;\n  end if;\nend;\ndrop table if exists t;"},
         // ALTER breaks after the object's name; a view's AS stands alone before its query.
         {"alter table t add c int;", "alter table t\nadd c int;"},
         {"create view v as select a from t;", "create view v\nas\n  select a\n  from t;"},
         // Each WHEN of a CASE starts a line of the block.
         {"create procedure p() begin case a when 1 then delete from t; when 2 then delete from u; end case; end;",
          "create procedure p(\n    )\nbegin\n  case a\n    when 1 then\n    delete\n    from t;\n    when 2 then\n    "
          "delete\n    from u;\n  end case;\nend;"}},
        sqlMySQL5);
    ExpectFormatted({{"select case when a then 1 else 2 end from t",
                      "select case\n         when a then 1\n         else 2\n       end\nfrom t"}},
                    sqlDB2);
    ExpectFormatted({{"select a from t do x", "select a\nfrom t do x"},
                     {"create table t (a int not\nnull)", "create table t(\n    a int not null)"}},
                    sqlFirebird2);
    ExpectFormatted(
        {{"select a||b from t fetch first 1 row only", "select a || b\nfrom t\nfetch first 1 row only"},
         // A comment is no text to lay out.
         {"select a, /* from u */ b -- where c\nfrom t", "select a, /* from u */\n       b -- where c\nfrom t"}},
        sqlDB2);
    EXPECT_EQ(CreateSQLFormat(sqlSybase), nullptr);
}

/// Each kind of statement starts its own words of description on lines of their own.
TEST(Format, EachKindOfStatementBreaksBeforeItsOwnWords)
{
    ExpectFormatted({
        {"alter table t modify a number constraint c", "alter table t\n  modify a number\n  constraint c"},
        {"alter view v add constraint c primary key", "alter view v add\n  constraint c\n  primary key"},
        {"create function f return number deterministic pipelined",
         "create function f\n  return number\n  deterministic\n  pipelined"},
        {"create user u identified by p default tablespace x temporary tablespace y profile q account lock",
         "create user u\n  identified by p\n  default tablespace x\n  temporary tablespace y\n  profile q\n  account lock"},
        {"create sequence s increment by 1 start with 1 maxvalue 9 minvalue 1 cache 5 noorder nocycle",
         "create sequence s\n  increment by 1\n  start with 1\n  maxvalue 9\n  minvalue 1\n  cache 5\n  noorder\n  nocycle"},
        {"create cluster c storage", "create cluster c\n  storage"},
        {"create library l as '/x'", "create library l\n  as '/x'"},
        {"create operator o binding x return number using f",
         "create operator o\n  binding x\n  return number\n  using f"},
        {"create dimension d level a hierarchy h attribute a",
         "create dimension d\n  level a\n  hierarchy h\n  attribute a"},
        {"create profile p limit sessions_per_user 1 idle_time 2 failed_login_attempts 3",
         "create profile p limit\n  sessions_per_user 1\n  idle_time 2\n  failed_login_attempts 3"},
        {"create rollback segment r tablespace t storage", "create rollback segment r\n  tablespace t\n  storage"},
        {"create type t as object library x", "create type t as object\n  library x"},
        {"create package p as function f return number", "create package p as function f\n  return number"},
    });
}

/// The longest head that a CREATE VIEW may have still leaves its query laid out as that of a view.
TEST(Format, AViewIsKnownBehindEveryWordThatItsCreateMayHave)
{
    ExpectFormatted({{"create or replace force editionable editioning view v as select a from t",
                      "create or replace force editionable editioning view v as\n  select a\n  from t"}});
}

/// A MERGE is laid out as a statement: neither its source query nor its UPDATE SET is broken as a query would be.
TEST(Format, AMergeIsAStatementWhoseQueriesKeepTheirLine)
{
    EXPECT_THAT(
        Formatted("merge into t using (select a from s where b = 1) q on (t.a = q.a) "
                  "when matched then update set t.b = q.b"),
        testing::AllOf(test::Contains("select a from s where b = 1) q"), test::Contains("update set t.b = q.b")));
}

/// The DELETE of a key's delete rule is no query, and a trigger's DECLARE starts its block on a line of its own.
TEST(Format, KeepsTheDeleteRuleOfAKeyAndTheDeclareOfATriggerAsOracleWords)
{
    ExpectFormatted({
        {"create table t (a number references p on delete set null, b number)",
         "create table t(\n    a number references p on delete set null,\n    b number)"},
        {"create trigger tr before insert on t declare v number; begin null; end;",
         "create trigger tr before insert on t\ndeclare v number;\nbegin null;\nend;"},
    });
}

/// What follows a word that opens a block of the dialect is no part of the query before it and keeps its line.
TEST(Format, EndsAQueryBeforeEachWordThatOpensABlockOfItsDialect)
{
    using enum TServerType;
    const QString query = "select a\nfrom t\nwhere b = 1";
    const std::vector<std::pair<TServerType, QStringList>> dialects{
        {sqlFirebird2, {"begin", "if", "do", "suspend", "else"}},
        {sqlDB2, {"loop"}},
        {sqlPostgreSQL, {"loop"}},
        {sqlMSSQL2K, {"go", "begin"}},
    };
    for (const auto& [server, words] : dialects) {
        for (const QString& word : words) {
            const QString rest = word + " x and y = 2 or z = 3";
            const QString formatted = Formatted("select a from t where b = 1 " + rest, Defaults(), server);
            EXPECT_TRUE(formatted.startsWith(query) && formatted.endsWith(rest)
                        && formatted.sliced(query.size()).trimmed() == rest)
                << word.toStdString() << ": " << formatted.toStdString();
        }
    }
    // Any other word goes on with the query.
    EXPECT_EQ(Formatted("select a from t where b = 1 foo x and y = 2", Defaults(), sqlFirebird2),
              query + " foo x and\n      y = 2");
}

/// Where the splitter cuts a script, each statement as what it is and its text without the blanks and the case of
/// letters, which formatting may change.
QStringList Cuts(const QString& script)
{
    QStringList cuts;
    for (const TStatementPtr& statement : SplitOraScript(script)) {
        const QString text = statement->SqlText().remove(QRegularExpression("\\s+")).toUpper();
        cuts << QString::number(int(statement->Command)) + u' ' + QString::number(int(statement->Kind)) + u' ' + text;
    }
    return cuts;
}

TEST(Format, EndsNoLineInASignThatSQLPlusWouldRead)
{
    // A division sign alone on its line would end the statement.
    TSQLFormatOptions everyWord = Defaults();
    everyWord.RightMargin = 0;
    for (const QString text : {"select a / b from t", "begin if a/b then null; end if; end;\n/\n"}) {
        const QString formatted = Formatted(text, everyWord);
        ASSERT_EQ(SplitOraScript(formatted).size(), 1) << formatted;
        EXPECT_EQ(SplitOraScript(formatted).front()->SqlText().simplified().remove(u' '),
                  SplitOraScript(text).front()->SqlText().simplified().remove(u' '));
    }

    // SQL*Plus would join the next line to one that ends in a minus sign: a difference would become an alias.
    TSQLFormatOptions narrow = Defaults();
    narrow.RightMargin = 20;
    EXPECT_EQ(Formatted("select aaaaaaaaaa - bbbbbbbbbbbb - cccccccccccc from t", narrow),
              "select aaaaaaaaaa\n  - bbbbbbbbbbbb\n  - cccccccccccc\nfrom t");
    for (const QString text : {"update t set a = aaaaaaaaaaaa - bbbbbbbbbbbbbbb - ccccccccccccccc where x = 1",
                               "select a from t where b = cccccccccccc - dddddddddddd - eeeeeeeeeeeee and x = 1",
                               "select a -1, b - 1 from t order by aaaaaaaaaaaaaaaaa -1, bbbbbbbbbbbbbbbb - 1"}) {
        const QString formatted = Formatted(text, narrow);
        EXPECT_THAT(formatted.toStdString(), testing::Not(testing::ContainsRegex("-\n"))) << formatted;
        EXPECT_EQ(SplitOraScript(formatted).front()->SqlText().simplified().remove(u' '), QString(text).remove(u' '));
    }
}

TEST(Format, KeepsWhereTheStatementsOfAScriptAreCut)
{
    QStringList scripts = test::InstallerScripts;
    for (QString& script : scripts)
        script.remove(u'«').remove(u'»');
    // SQL*Plus hands a statement whose first word it does not know, as another tool's LOAD, to the server as its line.
    scripts << "REM the rows of the sales\n"
               "LOAD channels channels.csv\n"
               "REM then the costs, where the sales are\n"
               "PROMPT Loading costs from costs.csv\n"
               "LOAD costs costs.csv\n"
               "REM select the rows from the file\n"
               "PROMPT done; select 1\n"
               "select count(*) from costs;\n"
               "LOAD times 'a\nb.csv'\n"
               "select 1 from dual;\n"
               "LOAD sales; select 2 from dual; prompt from dual\n";
    const QDir fixtures(test::SourcePath("tests/sqltext/fuzz/sqltext"));
    for (const QString& name : {"block.sql", "commands.sql", "query.sql"})
        scripts << ReadTextFile(fixtures.filePath(name), ctUtf8);
    TSQLFormatOptions narrow = Defaults();
    narrow.RightMargin = 30;
    narrow.CaseReservedWord = TCaseWord::cwUpper;
    for (const QString& script : scripts) {
        ASSERT_FALSE(script.isEmpty());
        for (const TSQLFormatOptions& options : {Defaults(), narrow}) {
            const QString formatted = Formatted(script, options);
            EXPECT_EQ(Cuts(formatted), Cuts(script)) << formatted;
        }
    }
}

TEST(Format, LaysOutTheQueryAfterAPieceThatIsNoSqlOnItsLineOrAfterItsSemicolon)
{
    // The piece is kept as it stands and ends at its semicolon or its line; the query after it is laid out.
    // The lines of a text without their indents: a query after a piece on its line stands to the right of it.
    const auto lines = [](const QString& text) {
        QStringList result;
        for (const QString& line : text.split(u'\n'))
            result << line.trimmed();
        return result;
    };
    const QString query = "select a, b from t where x = 1 and y = 2";
    const QStringList laidOut = lines(Formatted(query));
    ASSERT_GT(laidOut.size(), 2);
    for (const QString before : {"grnt all on t to u; ", "grnt all on t to u;\n", "grnt all on t to u\n",
                                 "grnt all on t to u -- typed in haste\n", "(grnt all on t to u); "}) {
        const QString formatted = Formatted(before + query);
        EXPECT_TRUE(formatted.startsWith(before.trimmed())) << formatted;
        QStringList got = lines(formatted);
        while (!got.isEmpty() && !got.front().contains(u"select"))
            got.removeFirst();
        ASSERT_FALSE(got.isEmpty()) << formatted;
        got.front() = got.front().sliced(got.front().indexOf(u"select"));
        EXPECT_EQ(got, laidOut) << formatted;
    }
}

TEST(Format, KeepsTheCutsOfTextsThatAreHardlySql)
{
    // With a token on each line, none may come to stand alone where SQL*Plus would take its line for an end.
    TSQLFormatOptions everyWord = Defaults();
    everyWord.RightMargin = 0;
    everyWord.OptionCRLFFirstElement = TCRLFFirstElementOptions::FromBits(~0U);
    for (const QString text : {
             "en . e2;\ncreate 22n . esd; efrom s.\"T\" left join ul;\n",
             "select a, b from t\n/x + 1;\n",
             "SELECT/\n",
             // A statement whose first word follows a bracket or a passed-over slash is its line too.
             "(+) -- d\nwhere a in (select 1 from u) an\ncreate table t (a int);\n",
             "/,, $$ begin select a::int[], c2se w\nhen b zhen;\n",
             "creped\na000015\n/pe`te function f wrapped\na000015\n/ped\na000015\n/\n",
             // A command is its line even with a quote that it leaves open.
             "host echo don't\nselect 'a,  b' from dual;\n",
         }) {
        for (const TSQLFormatOptions& options : {Defaults(), everyWord}) {
            const QString formatted = Formatted(text, options);
            EXPECT_EQ(Cuts(formatted), Cuts(text)) << formatted;
        }
    }
}

} // namespace
} // namespace quillon
