/*
 * Adapts the generic scanner, join list and select parser to Oracle SQL. After the generic parse,
 * join conditions found in WHERE, with or without the "(+)" sign, move into the join list, so the
 * model holds them as joins. Generated text has them as JOIN clauses or as WHERE conditions;
 * JoinsInWhere makes that choice, and GetSQL fixes it for one run so that the join items and the
 * WHERE clause agree. A row limit is read and written by the parser's own steps.
 */
#include "querybuilder/oracle/oracle_dialect.h"

#include "foundation/text.h"
#include "sqltext/word_set.h"

namespace quillon {

// ---------------------------------------------------------------------------------------------------------------------
// TQBOracleSQLScanner

bool TQBOracleSQLScanner::IsIdentChar(QChar c) const
{
    // Oracle allows both signs in unquoted names, as in V$SESSION.
    return TQBSQLScanner::IsIdentChar(c) || c == u'$' || c == u'#';
}

QString TQBOracleSQLScanner::GetKeywordList() const
{
    // The pieces join into one string, so each but the last must end in a comma; without it ARRAY
    // and AS would run together as ARRAYAS.
    return QStringLiteral(
        "ACCESS,ACCOUNT,ACTIVATE,ADD,ADMIN,AFTER,ALL,ALL_ROWS,ALLOCATE,ALTER,ANALYZE,AND,ANY,ARCHIVE,ARCHIVELOG,ARRAY,"
        "AS,ASC,ASCENDING,AT,AUDIT,AUTHENTICATED,AUTHORIZATION,AUTOEXTEND,AUTOMATIC,BACKUP,BECOME,BEFORE,BEGIN,BETWEEN,"
        "BFILE,BITMAP,BLOB,BLOCK,BODY,BY,CACHE,CACHE_INSTANCES,CANCEL,CASCADE,CAST,CFILE,CHAINED,CHANGE,CHAR,CHAR_CS,"
        "CHARACTER,CHARACTERS,CHECK,CHECKPOINT,CHOOSE,CHUNK,CLEAR,CLOB,CLONE,CLOSE,CLOSED_CACHED_OPEN_,CLUSTER,"
        "COALESCE,COLLATE,COLLATION,COLUMN,COLUMNS,COMMENT,COMMIT,COMMITTED,COMPATIBILITY,COMPILE,COMPLETE,"
        "COMPOSITE_LIMIT,COMPRESS,COMPUTE,COMPUTED,CONNECT,CONNECT_TIME,CONSTRAINT,CONSTRAINTS,CONTENTS,CONTINUE,"
        "CONTROLFILE,CONVERT,COST,CPU_PER_CALL,CPU_PER_SESSION,CREATE,CURRENT,CURRENT_SCHEMA,CURRENT_USER,CURSOR,"
        "CURSORS,CYCLE,DANGLING,DATABASE,DATAFILE,DATAFILES,DATAOBJNO,DATE,DAY,DBA,DEALLOCATE,DEBUG,DEC,DECIMAL,"
        "DECLARE,DEFAULT,DEFERRABLE,DEFERRED,DEGREE,DELETE,DEREF,DESC,DESCENDING,DIRECTORY,DISABLE,DISCONNECT,DISMOUNT,"
        "DISTINCT,DISTRIBUTED,DML,DOUBLE,DROP,DUMP,EACH,ELSE,ENABLE,END,ENFORCE,ENTRY,ESCAPE,ESTIMATE,EVENTS,"
        "EXCEPTIONS,EXCHANGE,EXCLUDING,EXCLUSIVE,EXECUTE,EXEMPT,EXISTS,EXPIRE,EXPLAIN,EXTENT,EXTENTS,EXTERNALLY,"
        "FAILED_LOGIN_ATTEMPTS,FALSE,FAST,FILE,FILTER,FIRST,FIRST_ROWS,FLAGGER,FLOAT,FLUSH,FOR,FORCE,FOREIGN,FREELIST,"
        "FREELISTS,FROM,FULL,FUNCTION,GLOBAL,GLOBAL_NAME,GLOBALLY,GRANT,GROUP,GROUPS,HASH,HASHKEYS,HAVING,HEADER,HEAP,"
        "IDENTIFIED,IDLE_TIME,IF,IMMEDIATE,IN,INCLUDING,INCREMENT,IND_PARTITION,INDEX,INDEXED,INDEXES,INDICATOR,"
        "INITIAL,INITIALLY,INITRANS,INNER,INSERT,INSTANCE,INSTANCES,INSTEAD,INT,INTEGER,INTERMEDIATE,INTERSECT,INTO,IS,"
        "ISOLATION,ISOLATION_LEVEL,JOIN,KEEP,KEY,KILL,LAYER,LEFT,LENGTH,LESS,LEVEL,LIBRARY,LIKE,LIMIT,LINK,LIST,LOB,"
        "LOCAL,LOCK,LOG,LOGFILE,LOGGING,LOGICAL_READS_PER_,LOGICAL_READS_PER_CALL,LONG,MANAGE,MASTER,MAXARCHLOGS,"
        "MAXDATAFILES,MAXEXTENTS,MAXINSTANCES,MAXLOGFILES,MAXLOGHISTORY,MAXLOGMEMBERS,MAXSIZE,MAXTRANS,MAXVALUE,MEMBER,"
        "MINEXTENTS,MINIMUM,MINUS,MINVALUE,MODE,MODIFY,MONTH,MOUNT,MOVE,MTS_DISPATCHERS,MULTISET,NATIONAL,NCHAR,"
        "NCHAR_CS,NCLOB,NEEDED,NESTED,NETWORK,NEW,NEXT,NLS_CALENDAR,NLS_CHARACTERSET,NLS_ISO_CURRENCY,NLS_LANGUAGE,"
        "NLS_NUMERIC_,NLS_SORT,NLS_TERRITORY,NOARCHIVELOG,NOAUDIT,NOCACHE,NOCOMPRESS,NOCYCLE,NOFORCE,NOLOGGING,"
        "NOMAXVALUE,NOMINVALUE,NONE,NOORDER,NOOVERIDE,NOPARALLEL,NORESETLOGS,NOREVERSE,NORMAL,NOS_SPECIAL_CHARS,NOSORT,"
        "NOT,NOTHING,NOWAIT,NULL,NUMBER,NUMERIC,NVARCHAR2,OBJECT,OBJNO,OBJNO_REUSE,OF,OFF,OFFLINE,OID,OIDINDEX,OLD,ON,"
        "ONLINE,ONLY,OPCODE,OPEN,OPTIMAL,OPTIMIZER_GOAL,OPTION,OR,ORDER,ORGANIZATION,OUTER,OVERFLOW,OWN,PACKAGE,"
        "PARALLEL,PARTITION,PASSWORD,PASSWORD_GRACE_TIME,PASSWORD_LIFE_TIME,PASSWORD_LOCK_TIME,PASSWORD_REUSE_MAX,"
        "PASSWORD_REUSE_TIME,PASSWORD_VERIFY_,PCTFREE,PCTINCREASE,PCTTHRESHOLD,PCTUSED,PCTVERSION,PERCENT,PERMANENT,"
        "PLAN,PLSQL_DEBUG,POST_TRANSACTION,PRECISION,PRESERVE,PRIMARY,PRIOR,PRIVATE,PRIVATE_SGA,PRIVILEGE,PRIVILEGES,"
        "PROCEDURE,PROFILE,PUBLIC,PURGE,QUEUE,QUOTA,RANGE,RAW,RBA,READ,REAL,REBUILD,RECOVER,RECOVERABLE,RECOVERY,REF,"
        "REFERENCES,REFERENCING,REFRESH,RENAME,REPLACE,RESET,RESETLOGS,RESIZE,RESOURCE,RESTRICTED,RETURN,RETURNING,"
        "REUSE,REVERSE,REVOKE,RIGHT,ROLE,ROLES,ROLLBACK,ROW,ROWLABEL,ROWNUM,ROWS,RULE,SAMPLE,SAVEPOINT,SCAN_INSTANCES,"
        "SCHEMA,SCN,SCOPE,SD_ALL,SD_INHIBIT,SD_SHOW,SEG_BLOCK,SEG_FILE,SEGMENT,SELECT,SEQUENCE,SERIALIZABLE,SESSION,"
        "SESSION_CACHED_,SESSIONS_PER_USER,SET,SHARE,SHARED,SHARED_POOL,SHRINK,SIZE,SKIM_UNUSABLE_INDEXES,SMALLINT,"
        "SNAPSHOT,SOME,SORT,SPECIFICATION,SPLIT,SQL_TRACE,SQLCODE,SQLERROR,STANDBY,START,STATEMENT_ID,STATISTICS,STOP,"
        "STORAGE,STORE,STRUCTURE,SUCCESSFUL,SWITCH,SYNONYM,SYSDATE,SYSDBA,SYSOPER,SYSTEM,TABLE,TABLES,TABLESPACE,"
        "TABLESPACE_NO,TABNO,TEMPORARY,THAN,THE,THEN,THREAD,TIME,TIMESTAMP,TO,TOPLEVEL,TRACE,TRACING,TRANSACTION,"
        "TRANSITIONAL,TRIGGER,TRIGGERS,TRUE,TRUNCATE,TX,TYPE,UBA,UID,UNARCHIVED,UNDER,UNDO,UNION,UNIQUE,UNLIMITED,"
        "UNLOCK,UNRECOVERABLE,UNTIL,UNUSABLE,UNUSED,UPDATABLE,UPDATE,USAGE,USE,USER,USING,VALIDATE,VALIDATION,VALUE,"
        "VALUES,VARCHAR,VARCHAR2,VARRAY,VARYING,VIEW,WHEN,WHENEVER,WHERE,WITH,WITHOUT,WORK,WRITE,XID");
}

QString TQBOracleSQLScanner::GetAggregateList() const
{
    // Wider than the aggregates: scalar functions such as SUBSTR and TO_CHAR are listed too.
    return QStringLiteral(
        "ALL,ANY,AVG,COUNT,MAX,MIN,STDDEV,SUM,VARIANCE,ABS,CEIL,COS,COSH,EXP,FLOOR,LN,LOG,MOD,POWER,ROUND,SIGN,SIN,"
        "SINGLE,ROW,FUNCTIONS,SINH,SQRT,TAN,TANH,TRUNC,ASCII,CHR,CONCAT,INITCAP,INSTR,INSTRB,LENGTH,LENGTHB,LOWER,LPAD,"
        "LTRIM,NLS_INITCAP,NLS_LOWER,NLS_UPPER,NLSSORT,REPLACE,RPAD,RTRIM,TRIM,LTRIM,SOUNDEX,SUBSTR,SUBSTRB,TRANSLATE,"
        "UPPER,ADD_MONTHS,DATATYPE,DATE,LAST_DAY,MONTHS_BETWEEN,NEW_TIME,NEXT_DAY,SYSDATE,CHARTOROWID,CONVERT,HEXTORAW,"
        "RAWTOHEX,TO_CHAR,DECODE,CUBE,ROLLUP,ROWNUM");
}

QString TQBOracleSQLScanner::GetComparisonList() const
{
    // "<>" is Oracle's too; it is read as "!=".
    return QStringLiteral("=,!=,<>,<,<=,>,>=,\" LIKE \"");
}

QString TQBOracleSQLScanner::UnquoteName(const QString& text) const
{
    // A quoted name goes to the base class and skips the folding below. The size test keeps a lone
    // quote character from counting as both the opening and the closing one.
    if (text.size() > 1 && IsIdentQuote(text.front()) && text.back() == CloseQuoteOf(text.front()))
        return TQBSQLScanner::UnquoteName(text);
    // Oracle folds unquoted names to upper case, so emp and EMP are the same name.
    return UpperCase(text);
}

QString TQBOracleSQLScanner::QuoteDottedName(QString name, bool wasQuoted) const
{
    QString result = TQBSQLScanner::QuoteDottedName(std::move(name), wasQuoted);
    // Only a name that was not quoted may be folded; in a quoted one the case is part of the name.
    return wasQuoted ? result : UpperCase(std::move(result));
}

bool TQBOracleSQLScanner::NeedsQuotes(QStringView text) const
{
    // Text already in quotes needs no more. "A"."B" also starts and ends with a quote but is two
    // names, which the search for a quote followed by a period detects, so it goes on to the tests
    // below.
    if (text.size() > 1 && IsIdentQuote(text.front()) && text.back() == CloseQuoteOf(text.front())
        && !text.mid(1, text.size() - 2).contains(u"\"."))
        return false;
    if (NeedsQuotesAsName(text))
        return true;
    // A name that is not all in upper case keeps its case only in quotes.
    return !IsUpperCase(text);
}

// Gives the length of a national or alternative-quoted literal that starts at the index, prefix
// and both apostrophes included. The result is 0 when none starts there, when it is not closed, or
// for a plain '...' string, which has no prefix.
qsizetype TQBOracleSQLScanner::LiteralLengthAt(qsizetype index) const
{
    // Past the end this gives a null character, which matches none of the tests, so the look-ahead
    // below needs no bounds checks of its own.
    const auto at = [this](qsizetype i) { return i < Text.size() ? Text[i] : QChar(); };
    qsizetype i = index;
    const bool national = at(i) == u'n' || at(i) == u'N';
    if (national)
        ++i;
    // The prefix N may stand before Q, as in NQ'[...]', but not after it.
    const bool q = at(i) == u'q' || at(i) == u'Q';
    if (q)
        ++i;
    if (!(national || q) || at(i) != u'\'')
        return 0;
    if (!q) {
        // N'...', its inner apostrophes doubled.
        for (qsizetype j = i + 1; j < Text.size(); ++j) {
            if (Text[j] != u'\'')
                continue;
            // A doubled apostrophe is one character of the content, so both are stepped over.
            // N'it''s' therefore has length 8 and does not end after "it".
            if (at(j + 1) == u'\'') {
                ++j;
                continue;
            }
            return j + 1 - index;
        }
        return 0;
    }
    const QChar open = at(i + 1);
    if (open.isNull() || open.isSpace())
        return 0;
    // The two strings pair by position: an opening bracket is closed by its counterpart, while
    // another delimiter, as in q'!...!', closes itself.
    static const QString opens = QStringLiteral("[{(<");
    static const QString closes = QStringLiteral("]})>");
    const qsizetype bracket = opens.indexOf(open);
    const QChar close = bracket >= 0 ? closes[bracket] : open;
    // The end is the closing delimiter directly followed by an apostrophe; an apostrophe alone is
    // content. In q'[a'b]' the match is at offset 6, which gives length 8.
    for (qsizetype j = i + 2; j + 1 < Text.size(); ++j) {
        if (Text[j] == close && Text[j + 1] == u'\'')
            return j + 2 - index;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------------
// Joins

TQBOracleJoinDefs::TQBOracleJoinDefs(TQBSelectParser* parser)
    : TQBJoinDefs(parser, [] { return std::make_unique<TQBOracleJoinDef>(); })
{
}

// Writes the join as a WHERE condition when the parser puts joins there, and otherwise leaves the
// text to the generic JOIN form. It asks the parser each time, so the result depends on the other
// joins and conditions of the page.
QString TQBOracleJoinDef::GetSQL() const
{
    const TQBSelectParser* parser = GetParser();
    if (!parser || !parser->JoinsInWhere())
        return TQBJoinDef::GetSQL();
    // An incomplete join gives empty text, which WherePart leaves out, so no half condition
    // reaches the statement.
    if (!LeftTable || !RightTable || LeftField.isEmpty() || RightField.trimmed().isEmpty())
        return {};
    const auto operand = [&](const TQBTableDef* table, const QString& field, bool outer) {
        // Once a table has an alias, Oracle accepts only the alias as its qualifier, so the table
        // name serves only when there is no separate alias.
        const QString reference =
            !table->Alias.isEmpty() && table->Alias != table->Name ? QuoteIdent(table->Alias) : QuoteIdent(table->Name);
        return reference + u'.' + (field == QStringLiteral("*") ? field : QuoteIdent(field))
               + (outer ? QStringLiteral(" (+)") : QString());
    };
    // The sign belongs to the side that may have no matching row: the right column of a left join
    // and the left column of a right join.
    const QString left = operand(LeftTable, LeftField, JoinKind == qjkRight);
    const QString right = operand(RightTable, RightField, JoinKind == qjkLeft);
    // Written in the order that was read; each sign stays with its own column.
    const QString text = Reversed ? right + u' ' + Operator + u' ' + left : left + u' ' + Operator + u' ' + right;
    return parser->ScriptFormat.AlwaysBracketConditions() ? u'(' + text + u')' : text;
}

// ---------------------------------------------------------------------------------------------------------------------
// TQBOracleSelectParser

void SetUseAnsiJoin(TQBOracleSelectParser& parser, bool value)
{
    // The switch is held twice, so change it through this function; setting only one copy would
    // let the parser and its join list disagree.
    parser.UseAnsiJoin = value;
    if (auto* joins = dynamic_cast<TQBOracleJoinDefs*>(parser.Joins.get()))
        joins->UseAnsiJoin = value;
}

TQBQueryTree::TParserFactory OracleParserFactory(TQBOracleOptions options)
{
    // The options are captured by value, so the factory can outlive the caller's variable.
    return [options](IQBPageHost* host) -> std::unique_ptr<TQBSelectParser> {
        auto parser = TQBSelectParser::Create<TQBOracleSelectParser>(host);
        // Set after Create, which runs the second phase of construction, where the join list that
        // also takes the switch is made.
        SetUseAnsiJoin(*parser, (options & qbooUseAnsiJoin) != 0);
        return parser;
    };
}

void TQBOracleSelectParser::Assign(const TQBSelectParser& source)
{
    if (const auto* oracle = dynamic_cast<const TQBOracleSelectParser*>(&source)) {
        SetUseAnsiJoin(*this, oracle->UseAnsiJoin);
        return;
    }
    TQBSelectParser::Assign(source);
}

std::unique_ptr<TQBSQLScanner> TQBOracleSelectParser::CreateScanner() const
{
    return TQBSQLScanner::Create<TQBOracleSQLScanner>();
}

std::unique_ptr<TQBJoinDefs> TQBOracleSelectParser::CreateJoins()
{
    return std::make_unique<TQBOracleJoinDefs>(this);
}

void TQBOracleSelectParser::LoadOperators()
{
    // Emptied first, so that loading again does not list the operators twice.
    Operators.Clear();
    Operators.Add({"=", 1, "="});
    Operators.Add({"!=", 1, "!=", {}, {}, {}, false, {"<>"}});
    for (const char* name : {"<", ">", "<=", ">=", "LIKE", "NOT LIKE"})
        Operators.Add({name, 1, name});
    for (const char* name : {"IN", "NOT IN"})
        Operators.Add({name, 1, name, {}, "(", ")", true});
    // The number is the count of operands: BETWEEN takes two with AND between them, IS NULL takes
    // none, and the others take one, which for IN is a bracketed list.
    for (const char* name : {"BETWEEN", "NOT BETWEEN"})
        Operators.Add({name, 2, name, "AND"});
    for (const char* name : {"IS NULL", "IS NOT NULL"})
        Operators.Add({name, 0, name});
    Operators.Add({"EXISTS", 1, "EXISTS", {}, "(", ")"});
}

void TQBOracleSelectParser::Clear()
{
    TQBSelectParser::Clear();
    // The limit belongs to one statement; kept, it would add a FETCH clause to the next one.
    Options.RowLimit = 0;
}

void TQBOracleSelectParser::Parse()
{
    // The conversion needs the finished FROM list to find tables and their order, so it can only
    // follow the whole parse, and it is skipped when the parse failed.
    TQBSelectParser::Parse();
    if (Valid && State != qpsError)
        ConvertOuterJoins();
}

void TQBOracleSelectParser::ConvertOuterJoins()
{
    // Joins are combined with AND, so a condition can be taken out only of an AND list; taken from
    // an OR list it would no longer be an alternative.
    if (Where->GroupKind != qgkAll || Where->IsEmpty())
        return;
    // Conditions between outer joins that were written as JOIN clauses stay where they are: moving them could
    // change the result.
    for (int i = 0; i < Joins->Count(); ++i) {
        if (Joins->Items(i)->JoinKind != qjkInner)
            return;
    }
    // Gives the table of a plain qualified column and stores the column name, or null for anything
    // else. A column without a qualifier is left alone, as its table cannot be told from the text.
    // An alias is tried before a table name, since it hides the name.
    const auto tableOf = [this](const TQBFunctionDef& operand, QString& column) -> TQBTableDef* {
        if (operand.Kind != qikField || !operand.Args->IsEmpty() || operand.IsSubquery)
            return nullptr;
        const auto [qualifier, name] = Scanner->SplitQualifier(operand.Name);
        if (qualifier.isEmpty())
            return nullptr;
        column = name;
        TQBTableDef* table = Tables->FindByAlias(qualifier);
        if (!table)
            table = Tables->FindByName(qualifier);
        return table && !table->IsEmpty() ? table : nullptr;
    };
    bool converted = false;
    for (int i = 0; i < Where->Count();) {
        const TQBCriterion* criterion = Where->Items(i);
        QString leftColumn;
        QString rightColumn;
        TQBTableDef* left = nullptr;
        TQBTableDef* right = nullptr;
        // The tables are assigned inside the test, so their order matters: the operand count is
        // checked before Items(0) is read, and both pointers are set once the whole test holds. A
        // comparison within one table stays a filter.
        const bool candidate = !criterion->IsGroup() && Scanner->IsJoinOperator(criterion->Operator)
                               && criterion->Operands->Count() == 1 && !criterion->Operands->IsSubquery
                               && (left = tableOf(*criterion->Left, leftColumn))
                               && (right = tableOf(*criterion->Operands->Items(0), rightColumn)) && left != right;
        if (!candidate) {
            ++i;
            continue;
        }
        // As a JOIN clause would have it: the table that comes first in FROM is the left one, and the table whose
        // column carries the sign may be missing.
        const bool leftSign = criterion->Left->OuterJoinSign;
        const bool rightSign = criterion->Operands->Items(0)->OuterJoinSign;
        const bool reversed = left->Index() > right->Index();
        TQBJoinDef* join = Joins->Add();
        join->SetLeftTableRef((reversed ? right : left)->Reference());
        join->SetRightTableRef((reversed ? left : right)->Reference());
        join->LeftField = reversed ? rightColumn : leftColumn;
        join->RightField = reversed ? leftColumn : rightColumn;
        join->Reversed = reversed;
        // The operator is kept as written, not mirrored. For B.X < A.Y the left field is Y and the
        // right field X, yet the operator stays "<"; only together with Reversed does the join
        // have its right meaning.
        join->Operator = criterion->Operator;
        join->MasterRef = join->RightTableRef;
        // Binding comes after both references are set, since it works from them.
        join->Bind();
        const bool optionalIsRight = reversed ? leftSign : rightSign;
        join->JoinKind = !leftSign && !rightSign ? qjkInner : optionalIsRight ? qjkLeft : qjkRight;
        // The criterion is destroyed here, so everything needed from it has been read above. The
        // index stays, because the next condition moves into this place.
        Where->Delete(i);
        converted = true;
    }
    // What is left of "(a OR b) AND join" is the list "a OR b", as it reads without the join.
    while (converted && Where->Count() == 1 && Where->Items(0)->IsGroup()) {
        // The group is taken out and kept alive by this pointer, because its children are moved
        // into the list it came from.
        std::unique_ptr<TQBCriterion> member(static_cast<TQBCriterion*>(Where->Take(0).release()));
        Where->GroupKind = member->Children->GroupKind;
        Where->TakeAll(*member->Children);
    }
}

void TQBOracleSelectParser::ParseUnexpected()
{
    // FETCH FIRST n ROWS ONLY
    State = qpsError;
    // The state is already the error, so each early return below refuses the statement; only the
    // complete clause at the end of the text clears it.
    if (!Is("FETCH"))
        return;
    Next();
    if (!Is("FIRST") && !Is("NEXT"))
        return;
    Next();
    bool number = false;
    const int limit = Token().toInt(&number);
    // Zero, negative numbers, numbers beyond the range of int and a quoted "10" are refused.
    if (!number || limit <= 0 || !Scanner->TokenQuote.isNull())
        return;
    Next();
    if (!Is("ROW") && !Is("ROWS"))
        return;
    Next();
    if (!Is("ONLY"))
        return;
    Next();
    // NEXT and ROW are not remembered: FETCH NEXT 10 ROW ONLY is written back as FETCH FIRST 10
    // ROWS ONLY.
    Options.RowLimit = limit;
    State = AtEnd() ? qpsDone : qpsError;
}

bool TQBOracleSelectParser::HoldsOuterJoinSign() const
{
    // Calls itself for nested groups, so a sign at any depth is found. This matters because
    // ConvertOuterJoins looks only at the top level and may leave signs behind.
    const std::function<bool(const TQBCriterions&)> holds = [&](const TQBCriterions& list) {
        for (int i = 0; i < list.Count(); ++i) {
            const TQBCriterion* criterion = list.Items(i);
            if (criterion->IsGroup() ? holds(*criterion->Children) : criterion->Left->OuterJoinSign)
                return true;
            for (int j = 0; j < criterion->Operands->Count(); ++j) {
                if (criterion->Operands->Items(j)->OuterJoinSign)
                    return true;
            }
        }
        return false;
    };
    return holds(*Where);
}

QString TQBOracleSelectParser::GetSQL()
{
    // The old value must go first, since JoinsInWhere returns a stored answer without looking at
    // the model. The stored one spares a walk through the conditions for each join and is dropped
    // on both ways out, so later edits of the model count.
    m_joinsInWhere.reset();
    m_joinsInWhere = JoinsInWhere();
    try {
        QString text = TQBSelectParser::GetSQL();
        m_joinsInWhere.reset();
        return text;
    } catch (...) {
        m_joinsInWhere.reset();
        throw;
    }
}

bool TQBOracleSelectParser::JoinsInWhere() const
{
    if (m_joinsInWhere)
        return *m_joinsInWhere;
    for (int i = 0; i < Joins->Count(); ++i) {
        if (Joins->Items(i)->JoinKind == qjkFull)
            return false; // only a JOIN clause can say it
    }
    // Oracle refuses "(+)" beside a JOIN clause.
    return !UseAnsiJoin || HoldsOuterJoinSign();
}

QString TQBOracleSelectParser::WherePart() const
{
    if (!JoinsInWhere() || StatementKind != qskSelect)
        return Where->GetSQL();
    QStringList lines;
    for (int i = 0; i < Joins->Count(); ++i) {
        TQBJoinDef* join = Joins->Items(i);
        // A join without its tables is bound again if both references still match an alias;
        // otherwise it is left out.
        if (!join->LeftTable || !join->RightTable) {
            if (!Tables->FindByAlias(join->LeftTableRef) || !Tables->FindByAlias(join->RightTableRef))
                continue;
            join->Bind();
        }
        const QString text = join->GetSQL();
        if (!text.isEmpty())
            lines += QStringLiteral("  ") + text;
    }
    const QString keyword = FormatKeyword(QStringLiteral("WHERE"));
    QString where = Where->ListSQL();
    // The keyword is written only when a condition follows it.
    if (lines.isEmpty())
        return where.isEmpty() ? QString() : keyword + CrLf + QStringLiteral("  ") + where;
    // Trailing line breaks go, so that AND or a closing bracket follows on the same line.
    while (where.endsWith(u'\n') || where.endsWith(u'\r'))
        where.chop(1);
    const QString and_ = u' ' + FormatKeyword(QStringLiteral("AND"));
    QString text = keyword + CrLf;
    if (!where.isEmpty()) {
        // The joins are added with AND, so a list of alternatives is bracketed first.
        if (Where->GroupKind == qgkAny && Where->Count() > 1)
            where = u'(' + where + u')';
        text += QStringLiteral("  ") + where + and_ + CrLf;
    }
    // The separator stands only between joins, so the last line ends without AND. Conditions X and
    // Y with joins J1 and J2 give "X AND Y AND", "J1 AND" and "J2" after the keyword.
    return text + lines.join(and_ + CrLf) + CrLf;
}

QString TQBOracleSelectParser::TailPart() const
{
    // Zero stands for no limit, which is also what Clear sets.
    if (Options.RowLimit <= 0)
        return {};
    return FormatKeyword(QStringLiteral("FETCH")) + u' ' + FormatKeyword(QStringLiteral("FIRST")) + u' '
           + QString::number(Options.RowLimit) + u' ' + FormatKeyword(QStringLiteral("ROWS")) + u' '
           + FormatKeyword(QStringLiteral("ONLY")) + CrLf;
}

} // namespace quillon
