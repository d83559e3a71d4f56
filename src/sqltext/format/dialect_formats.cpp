/*
 * Picks the formatter for a server type and tells the shared TSQLFormat engine how SQL Server,
 * PostgreSQL, InterBase and DB2 differ from it. The overrides answer questions about the current
 * token, mostly from its neighbours and from Kind(), the kind of statement being read.
 * DetectObjectKind moves that kind on and records the dialect's own state, on which the parameter
 * list, line break and block overrides then rely. A PL/pgSQL body goes through a second formatter,
 * and its result comes back as one piece of the outer statement.
 */
#include "sqltext/format/dialect_formats.h"

#include "sqltext/format/mysql_format.h"
#include "sqltext/format/ora_format.h"
#include "sqltext/tokens/dialect_parsers.h"
#include "sqltext/tokens/dialect_tokenizers.h"

#include <QRegularExpression>

#include <limits>

namespace quillon {

// Returns null for a server type that is neither listed nor of the InterBase family, so the caller
// has to test the result.
std::unique_ptr<TSQLFormat> CreateSQLFormat(TServerType serverType)
{
    using enum TServerType;
    switch (serverType) {
    case sqlOracle:
        return std::make_unique<TOraSQLFormat>();
    case sqlMSSQL7:
    case sqlMSSQL2K:
    case sqlMSSQL_CS:
    case sqlMSSQL_CI:
        return std::make_unique<TMSSQLFormat>();
    case sqlMySQL:
    case sqlMySQL5:
        return std::make_unique<TMySQLFormat>();
    case sqlPostgreSQL:
        return std::make_unique<TPgSQLFormat>();
    case sqlDB2:
        return std::make_unique<TDB2SQLFormat>();
    default:
        return IsInterBaseServerType(serverType) ? std::make_unique<TIBSQLFormat>() : nullptr;
    }
}

TIBSQLFormat::TIBSQLFormat() : TSQLFormat(std::make_unique<TSimpleIBParser>(), u"BEGIN,IF,DO,SUSPEND,ELSE") {}

TDB2SQLFormat::TDB2SQLFormat() : TSQLFormat(std::make_unique<TSimpleDB2SQLParser>(), u"LOOP") {}

// SQL Server

const TSQLFormat::TKindWords TMSSQLFormat::MSSQLObjectWords = {
    {"AGGREGATE", skAggregate}, {"DEFAULT", skDefault},   {"RULE", skRule},
    {"QUEUE", skQueue},         {"KEY", skKey},           {"CERTIFICATE", skCertificate},
    {"CONTRACT", skContract},   {"SERVICE", skService},   {"ROUTE", skRoute},
    {"LOGIN", skLogin},         {"ENDPOINT", skEndpoint}, {"ASSEMBLY", skAssembly}};

TMSSQLFormat::TMSSQLFormat() : TSQLFormat(std::make_unique<TSimpleMSSQLParser>(), u"GO,BEGIN") {}

bool TMSSQLFormat::CanFormatQuery() const
{
    // After ON these words name the event of a trigger or a foreign key action, and EXECUTE AS
    // names a security context; neither starts a query.
    return !(Is({"UPDATE", "INSERT", "DELETE"}) && Follows({"ON"}))
           && !(Parser->Current.Section == bkExecute && Precedes({"AS"}));
}

qsizetype TMSSQLFormat::GetRightMargin() const
{
    // The largest value lifts the margin for contracts and services; other kinds keep that of the
    // base.
    return IsIn({skContract, skService}) ? std::numeric_limits<qsizetype>::max() : TSQLFormat::GetRightMargin();
}

bool TMSSQLFormat::IsBlockOpenWord() const
{
    // A rule has no BEGIN: its body opens at AS, which UpdateBlockLevel counts as a level too.
    if (Kind() == skRule)
        return Is({"AS"});
    // CASE has to open a level because IsBlockCloseWord takes every END in a block as a close:
    // BEGIN 1, CASE 2, END 1, END 0. BEGIN TRANSACTION and its like have no END of their own and
    // would leave a level open.
    return Kind() == skBlock
           && (Is({"CASE"})
               || (Is({"BEGIN"}) && !Precedes({"TRANSACTION", "TRAN", "CONVERSATION", "DIALOG", "DISTRIBUTED"})));
}

bool TMSSQLFormat::IsBlockCloseWord() const
{
    return Is({"GO"}) || (Kind() == skBlock && Is({"END"}));
}

bool TMSSQLFormat::IsBlockStartWord() const
{
    // Inside a running block the kind is skBlock, which is not listed, so a nested BEGIN opens a
    // level without starting a new block.
    return Is({"BEGIN"}) && IsIn({skNone, skProcedure, skFunction, skTrigger, skDeclare});
}

bool TMSSQLFormat::IsBareParameter() const
{
    // Matches the @a of "CREATE PROCEDURE p @a int". In "p (@a int)" the bracket has raised
    // ParenLevel to 1, and the usual list handling applies.
    return IsIn({skProcedure, skFunction}) && ParenLevel == 0 && Parser->Current.Text.startsWith(u'@');
}

bool TMSSQLFormat::IsBreakBeforeWord() const
{
    // Words that break the line whatever stands around them; those that depend on a neighbour
    // follow in the switch.
    static const TKindWordSets words = {
        {skTable, TWordSet(u"ON,TEXTIMAGE_ON")},
        {skUser, TWordSet(u"WITH,WITHOUT,FOR")},
        {skSynonym, TWordSet(u"FOR")},
        {skType, TWordSet(u"EXTERNAL,FROM")},
        {skEndpoint, TWordSet(u"AS,FOR,STATE")},
        {skLogin, TWordSet(u"FROM,DEFAULT_DATABASE,DEFAULT_LANGUAGE,CHECK_EXPIRATION,CHECK_POLICY,CREDENTIAL")},
        {skCertificate, TWordSet(u"ENCRYPTION,DECRYPTION,ASSEMBLY,EXECUTABLE,WITH,START_DATE,EXPIRY_DATE")},
        {skRoute, TWordSet(u"SERVICE_NAME,BROKER_INSTANCE,LIFETIME,ADDRESS,MIRROR_ADDRESS")},
        {skAssembly, TWordSet(u"WITH")}};
    if (Is({"AUTHORIZATION"}) || IsWordOfKind(words))
        return true;
    switch (Kind()) {
    case skCertificate:
        return (Is({"FILE"}) && Follows({"FROM"})) || (Is({"FOR"}) && Follows({"ACTIVE"}));
    case skService:
        return Is({"ON"}) && Precedes({"QUEUE"});
    case skAssembly:
        return Parser->Current.Text.startsWith(u"N'", Qt::CaseInsensitive);
    case skProcedure:
    case skFunction:
        // The AS of EXECUTE AS stays with its word, while the AS before the routine's body gets
        // its own line. Parameters break only once DetectObjectKind has found that they stand
        // without brackets.
        return (Is({"AS"}) && !Follows({"EXECUTE"})) || Is({"RETURNS"}) || (m_hasBareParameters && IsBareParameter());
    default:
        return false;
    }
}

bool TMSSQLFormat::IsWordPair() const
{
    // Whatever follows COLLATE counts as the second half of a pair, since collation names cannot
    // be listed.
    return TSQLFormat::IsWordPair() || IsObjectWordOf(MSSQLObjectWords) || Follows({"COLLATE"})
           || IsPairOf({{"KEY", "CLUSTERED"},
                        {"ENCRYPTION", "BY"},
                        {"UNIQUE", "CLUSTERED"},
                        {"CLUSTERED", "INDEX"},
                        {"WITH", "EXECUTE"},
                        {"WITHOUT", "LOGIN"}});
}

void TMSSQLFormat::DetectObjectKind()
{
    // An @ name this close to the word that set the kind is a parameter; a first one further on is
    // taken for a variable of the body.
    constexpr int FirstParameterLimit = 9;
    TSQLFormat::DetectObjectKind();
    // Within a block DECLARE is an ordinary statement and must not end the block's kind.
    if (Is({"DECLARE"}) && Kind() != skBlock)
        SetKind(skDeclare);
    DetectCreatedKind(MSSQLObjectWords);
    // Has to come last, as it reads the kind found above. Once set, the flag holds for later
    // tokens until the kind is no longer a procedure or function.
    m_hasBareParameters = IsIn({skProcedure, skFunction})
                          && (m_hasBareParameters || (IsBareParameter() && TokensSinceKind() <= FirstParameterLimit));
}

void TMSSQLFormat::UpdateParamListState()
{
    // The base decides first and is then overruled: the brackets of a type, and those in a routine
    // with bare parameters, such as varchar(10), are not the parameter list.
    TSQLFormat::UpdateParamListState();
    if (Kind() == skType || m_hasBareParameters)
        List = ListState::Outside;
}

void TMSSQLFormat::UpdateBlockLevel()
{
    // GO ends the batch, so it drops to level 0 however many blocks are still open.
    if (Kind() == skRule && Is({"AS"}))
        ++BlockLevel;
    else if (Is({"GO"}))
        BlockLevel = 0;
    else
        TSQLFormat::UpdateBlockLevel();
}

// PostgreSQL

const TSQLFormat::TKindWords TPgSQLFormat::PgObjectWords = {
    {"AGGREGATE", skAggregate}, {"LANGUAGE", skLanguage}, {"OPERATOR", skOperator}};

TPgSQLFormat::TPgSQLFormat(bool dollarQuoting) : TSQLFormat(std::make_unique<TSimplePgSQlParser>(), u"LOOP")
{
    // The cast holds because the initializer above has just created this very parser. Without
    // dollar quoting the tags are read as plain text and the code between them as tokens.
    static_cast<TSimplePgSQlParser&>(*Parser).SetDollarQuoting(dollarQuoting);
}

void TPgSQLFormat::StartRun()
{
    // Clears what an earlier text may have left behind, such as a bracket that was not closed.
    m_squareBracketDepth = 0;
    m_languageIsPlPgSql = false;
}

bool TPgSQLFormat::IsBlockOpenWord() const
{
    // LOOP and CASE after END belong to the closing words and must not open another level.
    return Is({"BEGIN", "IF"}) || (Is({"LOOP", "CASE"}) && !Follows({"END"})) || (Is({"DECLARE"}) && Kind() != skBlock);
}

bool TPgSQLFormat::IsBlockCloseWord() const
{
    // A plain END counts only before a semicolon or CASE, so the END of a CASE expression in
    // mid-statement closes nothing here.
    return (Is({"END"}) && Precedes({";", "CASE"})) || Is({"END LOOP", "END IF"});
}

bool TPgSQLFormat::IsBreakBeforeWord() const
{
    // The word list is split at commas, so "(,)" for an aggregate means the two brackets.
    static const TKindWordSets words = {
        {skTable, TWordSet(u"WITH,WITHOUT,INHERITS,TABLESPACE")},
        {skFunction,
         TWordSet(u"RETURNS,LANGUAGE,AS,WINDOW,IMMUTABLE,STABLE,VOLATILE,CALLED,STRICT,EXTERNAL,COST,ROWS,SET,WITH")},
        {skTrigger, TWordSet(u"BEFORE,AFTER,ON,EXECUTE")},
        {skIndex, TWordSet(u"WITH,TABLESPACE,WHERE")},
        {skSequence, TWordSet(u"INCREMENT,CACHE,NO,OWNED")},
        {skTablespace, TWordSet(u"OWNER,LOCATION")},
        {skAggregate, TWordSet(u"(,)")},
        {skLanguage, TWordSet(u"HANDLER")},
        {skSchema, TWordSet(u"AUTHORIZATION")}};
    // These words break only in one setting. In NO MINVALUE and EXTERNAL SECURITY the line already
    // breaks before the first word, and a second break would tear the pair apart.
    return IsWordOfKind(words) || (Kind() == skTable && Is({"ON"}) && Precedes({"COMMIT"}))
           || (Kind() == skFunction && Is({"SECURITY"}) && !Follows({"EXTERNAL"}))
           || (Kind() == skTrigger && Is({"FOR"}) && Precedes({"EACH"}))
           || (Kind() == skSequence && Is({"CYCLE", "MINVALUE", "MAXVALUE"}) && !Follows({"NO"}));
}

bool TPgSQLFormat::KeepsSourceLineBreaks() const
{
    // The same nine kinds as in the table of IsBreakBeforeWord: where the break words shape the
    // lines, those of the source are dropped. A kind added to one list belongs in the other.
    return !IsIn(
        {skTable, skFunction, skTrigger, skIndex, skSequence, skTablespace, skAggregate, skLanguage, skSchema});
}

void TPgSQLFormat::DetectObjectKind()
{
    TSQLFormat::DetectObjectKind();
    // Each comparison yields 0 or 1, so the depth rises at [ and falls at ].
    m_squareBracketDepth += Is({"["}) - Is({"]"});
    // Stays set from LANGUAGE plpgsql until the next CREATE, so a body that comes after the clause
    // finds it.
    m_languageIsPlPgSql =
        (m_languageIsPlPgSql && !Is({"CREATE"})) || (Follows({"LANGUAGE"}) && Is({"PLPGSQL", "'PLPGSQL'"}));
    // Only a DECLARE that is first on its source line opens a declaration section.
    if (Is({"DECLARE"}) && Parser->Current.NewLineBefore)
        SetKind(skDeclare);
    DetectCreatedKind(PgObjectWords);
}

void TPgSQLFormat::UpdateParamListState()
{
    TSQLFormat::UpdateParamListState();
    // A comma within square brackets separates array elements or bounds, not parameters.
    if (m_squareBracketDepth > 0)
        List = ListState::Outside;
}

void TPgSQLFormat::UpdateBlockLevel()
{
    if (Is({"DECLARE"}))
        ++BlockLevel;
    else
        TSQLFormat::UpdateBlockLevel();
}

TSQLFormat::TPiece TPgSQLFormat::FormatDDLToken()
{
    const TBigToken& token = Parser->Current;
    // A second bracketed list right after the first, as in CREATE AGGREGATE, goes on a new line.
    if (Is({"("}) && Follows({")"}))
        return {.Text = token.Text, .NewLine = true};
    // The tokenizer delivers the whole dollar-quoted body as one string. Only PL/pgSQL is laid
    // out; a body in another language goes out unchanged on a new line.
    if (token.Kind == bkString && token.Text.startsWith(u'$') && IsIn({skFunction, skTrigger}))
        return {.Text = IsPlPgSqlRoutine() ? FormatBody(token.Text) : token.Text, .NewLine = true};
    return TSQLFormat::FormatDDLToken();
}

/// The LANGUAGE clause stands before the body or after it.
bool TPgSQLFormat::IsPlPgSqlRoutine() const
{
    TPgSQLTokenizer rest;
    rest.AttachText(Parser->SQL().sliced(Parser->Current.EndPos - 1));
    // Looks ahead only if LANGUAGE has not been seen yet, and no further than the semicolon. For
    // "AS $$...$$ LANGUAGE plpgsql;" the first LANGUAGE after the body decides; without one the
    // result is false.
    while (!m_languageIsPlPgSql && !rest.NextToken().Is(tkEnd) && rest.Token().Text != u";") {
        if (IsWord(rest.Token().Text, "LANGUAGE"))
            return IsOneOf(rest.NextToken().Text, {"PLPGSQL", "'PLPGSQL'"});
    }
    return m_languageIsPlPgSql;
}

/// A body with dollar-quoted literals of its own is left alone, as they would be taken for code.
QString TPgSQLFormat::FormatBody(const QString& body) const
{
    static const QRegularExpression tag(R"(\$\w*\$)");
    // Two tags are the opening and the closing one. A body holding $q$a$q$ has more and is
    // returned as it came.
    if (body.count(tag) != 2)
        return body;
    // A separate formatter keeps the state of this one, which is in mid-statement, untouched. It
    // takes over the line end in use so that the body matches the text around it.
    TPgSQLFormat format(false);
    format.Options.LineEnd = Output.LineEnd;
    return format.Format(body);
}

} // namespace quillon
