/*
 * Adapts the common TSQLFormat engine to Oracle, where a semicolon or an END often does not finish
 * the statement. The overrides judge the current token by Kind() and by the words around it:
 * DetectObjectKind keeps that kind up to date, and the tests for blocks, statement ends and line
 * breaks depend on it.
 */
#include "sqltext/format/ora_format.h"

#include "sqltext/tokens/dialect_parsers.h"

namespace quillon {

const TSQLFormat::TKindWords TOraSQLFormat::OraObjectWords = {
    {"PACKAGE", skPackage},     {"TYPE", skType},       {"OPERATOR", skOperator},        {"LIBRARY", skLibrary},
    {"DIMENSION", skDimension}, {"PROFILE", skProfile}, {"ROLLBACK", skRollbackSegment}, {"REDO", skRedoLog}};

TOraSQLFormat::TOraSQLFormat() : TSQLFormat(std::make_unique<TSimpleOraSQlParser>(), u"LOOP")
{
    Output.ReadByLines = true;
}

/// The DELETE of a foreign key's ON DELETE is no query.
bool TOraSQLFormat::CanFormatQuery() const
{
    return TSQLFormat::CanFormatQuery() && !Follows({"ON"});
}

bool TOraSQLFormat::IsAlterWord() const
{
    // In PL/SQL, SET, LOCK or MERGE are part of the block's code and must not start a new
    // statement. In CREATE ROLLBACK SEGMENT the word names the object.
    if (Kind() == skBlock || (Kind() == skCreate && Is({"ROLLBACK"})))
        return false;
    return TSQLFormat::IsAlterWord()
           || Is({"ANALYZE", "ASSOCIATE", "AUDIT", "CALL", "COMMENT", "DISASSOCIATE", "EXPLAIN", "FLASHBACK", "LOCK",
                  "MERGE", "NOAUDIT", "PURGE", "SET", "TRUNCATE"});
}

bool TOraSQLFormat::IsBlockOpenWord() const
{
    // The IF and LOOP of END IF and END LOOP open nothing. A DECLARE inside a block is not counted
    // as an opening word.
    return Is({"BEGIN"}) || (Is({"IF", "LOOP"}) && !Follows({"END"})) || (Is({"DECLARE"}) && Kind() != skBlock);
}

/// Inside a query, END belongs to a CASE.
bool TOraSQLFormat::IsBlockCloseWord() const
{
    return Is({"END"}) && !Query.InQuery();
}

bool TOraSQLFormat::IsBlockStartWord() const
{
    // The listed kinds are those whose code may begin here.
    return Is({"BEGIN"})
           && IsIn({skNone, skCreate, skBlock, skProcedure, skFunction, skTrigger, skType, skPackage, skDeclare});
}

bool TOraSQLFormat::IsBlockEndWord() const
{
    // Once the kind is skBlock, END closes a level but not the block.
    return Kind() != skBlock && IsBlockCloseWord();
}

bool TOraSQLFormat::IsStatementEnd() const
{
    // Packages and DECLARE sections hold many declarations, each with its own semicolon, so it
    // cannot end them.
    return Is({";"}) && !IsIn({skPackage, skDeclare});
}

bool TOraSQLFormat::IsBreakBeforeWord() const
{
    // Shared by the two ALTER kinds below, which break at the same words.
    static const TWordSet alterWords(u"STORAGE,MODIFY,CONSTRAINT,PRIMARY,CHECK,REFERENCES,FOREIGN");
    static const TKindWordSets words = {
        {skAlter, alterWords},
        {skAlterView, alterWords},
        {skFunction, TWordSet(u"RETURN,PIPELINED,AGGREGATE,DETERMINISTIC")},
        {skUser, TWordSet(u"IDENTIFIED,DEFAULT,TEMPORARY,ACCOUNT,PROFILE")},
        {skSequence, TWordSet(u"INCREMENT,START WITH,MAXVALUE,MINVALUE,NOORDER,CACHE,NOCYCLE")},
        {skType, TWordSet(u"RETURN,LIBRARY")},
        {skPackage, TWordSet(u"RETURN,LANGUAGE,WITH,PARAMETERS,LIBRARY")},
        {skCluster, TWordSet(u"STORAGE")},
        {skLibrary, TWordSet(u"AS")},
        {skOperator, TWordSet(u"USING,RETURN,BINDING")},
        {skDimension, TWordSet(u"ATTRIBUTE,HIERARCHY,LEVEL")},
        {skProfile, TWordSet(u"COMPOSITE_LIMIT,SESSIONS_PER_USER,CPU_PER_SESSION,CPU_PER_CALL,"
                             u"LOGICAL_READS_PER_SESSION,LOGICAL_READS_PER_CALL,IDLE_TIME,CONNECT_TIME,PRIVATE_SGA,"
                             u"FAILED_LOGIN_ATTEMPTS,PASSWORD_LIFE_TIME,PASSWORD_REUSE_TIME,PASSWORD_REUSE_MAX,"
                             u"PASSWORD_GRACE_TIME,PASSWORD_LOCK_TIME,PASSWORD_VERIFY_FUNCTION")},
        {skRollbackSegment, TWordSet(u"TABLESPACE,STORAGE")}};
    return IsWordOfKind(words);
}

bool TOraSQLFormat::IsWordPair() const
{
    return IsObjectWordOf(OraObjectWords);
}

void TOraSQLFormat::DetectObjectKind()
{
    TSQLFormat::DetectObjectKind();
    // The order matters: only a DECLARE that is first on its line counts, and WRAPPED switches to
    // verbatim text, after which the search for an object word is skipped.
    if (Is({"DECLARE"}) && Parser->Current.NewLineBefore)
        SetKind(skDeclare);
    else if (Is({"WRAPPED"}))
        SetKind(skVerbatim);
    else
        DetectCreatedKind(OraObjectWords);
}

void TOraSQLFormat::UpdateBlockLevel()
{
    // DECLARE raises the level itself; other words are left to the base.
    if (Is({"DECLARE"}))
        ++BlockLevel;
    else
        TSQLFormat::UpdateBlockLevel();
}

} // namespace quillon
