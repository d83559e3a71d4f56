/*
 * Works out a statement's kind and object name from its leading words by looking them up in
 * constant tables. Start() looks up the first word, which gives a provisional kind and the number
 * of further words to collect. AddWord() gathers those, and Finish() classifies from what has
 * arrived, either when the count is reached or when the statement ends early. CREATE, ALTER and
 * DROP go through the object table and a refinement for names that take several words, while the
 * other verbs read the name from a fixed place or look up their subject. The word buffers outlive
 * a statement, so Finish() has to blank the unused ones before anything reads them.
 */
#include "sqltext/script/statement_classifier.h"

#include "sqltext/word_set.h"

namespace quillon {
namespace {

using enum StatementKind;

struct TFirstWord {
    std::string_view Word;
    StatementKind Kind;
    // At most 4, the size of m_words, as AddWord() stores without a check of its own. With 0 the
    // kind in the row is final.
    size_t WordsWanted; ///< how many of the next words say more about it
};

// Unknown marks a verb whose kind the later words may settle. It stays Unknown when they match
// nothing, but the statement still counts as SQL, because that depends only on the word having a
// row here.
constexpr TFirstWord FirstWords[] = {
    {"INSERT", Insert, 2},
    {"SELECT", Select, 3},
    {"CREATE", Unknown, 4},
    {"DROP", Unknown, 4},
    {"ALTER", Unknown, 4},
    {"DELETE", Delete, 3},
    {"SET", Unknown, 2},
    {"COMMENT", Unknown, 3},
    {"COMMIT", Commit, 0},
    {"UPDATE", Update, 1},
    {"GRANT", Grant, 0},
    {"WITH", Select, 1},
    {"ANALYZE", Unknown, 1},
    {"ASSOCIATE", AssociateStatistics, 0},
    {"AUDIT", Audit, 0},
    {"CALL", Call, 0},
    {"DISASSOCIATE", DisassociateStatistics, 0},
    {"EXPLAIN", ExplainPlan, 0},
    {"FLASHBACK", Unknown, 1},
    {"LOCK", LockTable, 0},
    {"MERGE", Merge, 0},
    {"NOAUDIT", NoAudit, 0},
    {"PURGE", Unknown, 1},
    {"RENAME", Rename, 0},
    {"REVOKE", Revoke, 0},
    {"ROLLBACK", Rollback, 0},
    {"SAVEPOINT", Savepoint, 0},
    {"TRUNCATE", Unknown, 1},
    {"ADMINISTER", Unknown, 0},
    {"BEGIN", Block, 0},
    {"DECLARE", Block, 0},
};

// The kinds for one object word under each of the three verbs. Unknown stands where a verb has no
// kind for the object.
struct TObjectWord {
    std::string_view Word;
    StatementKind Create, Alter, Drop;
};

// The key is the first word after the verb and any modifiers, which need not be the object type
// itself: UNIQUE and BITMAP lead to an index, GLOBAL to a table, UNDO to a tablespace.
constexpr TObjectWord ObjectWords[] = {
    {"TABLE", CreateTable, AlterTable, DropTable},
    {"VIEW", CreateView, AlterView, DropView},
    {"INDEX", CreateIndex, AlterIndex, DropIndex},
    {"FUNCTION", CreateFunction, AlterFunction, DropFunction},
    {"PROCEDURE", CreateProcedure, AlterProcedure, DropProcedure},
    {"PACKAGE", CreatePackage, AlterPackage, DropPackage},
    {"TRIGGER", CreateTrigger, AlterTrigger, DropTrigger},
    {"UNIQUE", CreateIndex, AlterIndex, DropIndex},
    {"CLUSTER", CreateCluster, AlterCluster, DropCluster},
    {"TYPE", CreateType, AlterType, DropTypeBody},
    {"SEQUENCE", CreateSequence, AlterSequence, DropSequence},
    {"ROLE", CreateRole, AlterRole, DropRole},
    {"USER", CreateUser, AlterUser, DropUser},
    {"DIMENSION", CreateDimension, AlterDimension, DropDimension},
    {"INDEXTYPE", CreateIndexType, AlterIndexType, DropIndexType},
    {"JAVA", CreateJavaSource, AlterJavaSource, DropJavaSource},
    {"MATERIALIZED", CreateMaterializedView, AlterMaterializedView, DropMaterializedView},
    {"OPERATOR", CreateOperator, AlterOperator, DropOperator},
    {"PROFILE", CreateProfile, AlterProfile, DropProfile},
    {"GLOBAL", CreateTable, AlterTable, DropTable},
    {"BITMAP", CreateIndex, AlterIndex, DropIndex},
    {"ROLLBACK", CreateRollbackSegment, AlterRollbackSegment, DropRollbackSegment},
    {"TABLESPACE", CreateTablespace, AlterTablespace, DropTablespace},
    {"UNDO", CreateTablespace, AlterTablespace, DropTablespace},
    {"TEMPORARY", CreateTablespace, AlterTablespace, DropTablespace},
    {"OUTLINE", CreateOutline, AlterOutline, DropOutline},
    {"DATABASE", CreateDatabase, AlterDatabase, DropDatabase},
    {"CONTEXT", CreateContext, Unknown, DropContext},
    {"SYNONYM", CreateSynonym, Unknown, DropSynonym},
    {"PUBLIC", CreateSynonym, Unknown, DropSynonym},
    {"LIBRARY", CreateLibrary, Unknown, DropLibrary},
    {"DIRECTORY", CreateDirectory, Unknown, DropDirectory},
};

/// A statement whose kind is told by one further word.
struct TSubject {
    // Compared with == to the word kept by Start(), so it must be spelled exactly as in
    // FirstWords.
    std::string_view FirstWord;
    std::string_view Word;
    StatementKind Kind;
};

constexpr TSubject Subjects[] = {
    {"SET", "CONSTRAINT", SetConstraint},
    {"SET", "ROLE", SetRole},
    {"SET", "TRANSACTION", SetTransaction},
    {"SET", "BLOBFILE", SetBlobFile},
    {"COMMENT", "TABLE", CommentOnTable},
    {"COMMENT", "COLUMN", CommentOnColumn},
    {"COMMENT", "OPERATOR", CommentOnOperator},
    {"COMMENT", "INDEXTYPE", CommentOnIndexType},
    {"COMMENT", "MATERIALIZED", CommentOnMaterializedView},
    {"WITH", "FUNCTION", WithFunction},
    {"WITH", "PROCEDURE", WithFunction},
    {"ANALYZE", "TABLE", AnalyzeTable},
    {"ANALYZE", "INDEX", AnalyzeIndex},
    {"ANALYZE", "CLUSTER", AnalyzeCluster},
    {"FLASHBACK", "TABLE", FlashbackTable},
    {"FLASHBACK", "DATABASE", FlashbackDatabase},
    {"PURGE", "TABLE", PurgeTable},
    {"PURGE", "INDEX", PurgeIndex},
    {"PURGE", "RECYCLEBIN", PurgeRecyclebin},
    {"PURGE", "TABLESPACE", PurgeTablespace},
    {"TRUNCATE", "TABLE", TruncateTable},
    {"TRUNCATE", "CLUSTER", TruncateCluster},
};

// Returns the first row that matches, or null. The tables are constants, so the row stays valid
// after the call.
template <class Row, size_t Size>
const Row* FindWord(const Row (&table)[Size], QStringView word)
{
    const auto found = std::ranges::find_if(table, [word](const Row& row) { return IsWord(word, row.Word); });
    return found == std::end(table) ? nullptr : found;
}

// Kinds whose text may contain semicolons. The scanner does not end such a statement at a
// semicolon, and records no hyphen continuations for it.
bool IsBlockKind(StatementKind kind)
{
    constexpr StatementKind kinds[] = {CreateFunction,  CreateJavaSource, CreatePackage, CreatePackageBody,
                                       CreateProcedure, CreateTrigger,    CreateType,    CreateTypeBody,
                                       Block,           WithFunction};
    return std::ranges::find(kinds, kind) != std::end(kinds);
}

} // namespace

bool IsSqlFirstWord(QStringView word)
{
    return FindWord(FirstWords, word) != nullptr;
}

void TOraStatementClassifier::Start(QStringView firstWord)
{
    const TFirstWord* row = FindWord(FirstWords, firstWord);
    // Keeps the table's spelling rather than the script's: later comparisons can use ==, and the
    // view does not depend on the caller's text.
    m_firstWord = row ? row->Word : "";
    m_kind = row ? row->Kind : Unknown;
    m_name.clear();
    m_wordCount = 0;
    m_wordsWanted = row ? row->WordsWanted : 0;
    m_needsWords = m_wordsWanted > 0;
    m_startsLikeSql = row != nullptr;
    m_orReplace = m_hasOtherModifier = false;
}

void TOraStatementClassifier::AddWord(QStringView word)
{
    // Modifiers are dropped only before the first stored word, so that the object word lands in
    // m_words[0]. CREATE OR REPLACE FORCE VIEW v stores VIEW and then v.
    if (m_wordCount == 0 && m_firstWord == "CREATE" && TakeModifier(word))
        return;
    // A word that the statement before had at the same place keeps its buffer, so that a run of statements on one
    // object shares the name instead of making a copy of it for each.
    if (QString& kept = m_words[m_wordCount++]; kept != word)
        kept.setUnicode(word.data(), word.size());
    // Tokens such as commas and brackets count as words too. SELECT a, b FROM t fills its first
    // group with "a", "," and "b", finds no name there, and gets t from the second group.
    if (m_wordCount < m_wordsWanted)
        return;
    Finish();
    // A query goes on in groups of three words until one of them shows its table.
    m_needsWords = m_firstWord == "SELECT" && m_name.isEmpty();
}

void TOraStatementClassifier::Finish()
{
    // Makes a repeated call harmless: the scanner calls this at a possible terminator and again
    // when it closes the statement.
    if (!m_needsWords)
        return;
    // A buffer that a statement's name shares is let go rather than emptied, which would copy it.
    for (size_t index = m_wordCount; index < m_words.size(); ++index)
        m_words[index].isDetached() ? m_words[index].resize(0) : m_words[index].clear();
    ClassifyStatement();
    // The next group of a query is stored from the first buffer again.
    m_wordCount = 0;
    m_needsWords = false;
}

bool TOraStatementClassifier::IsBlock() const
{
    return IsBlockKind(m_kind);
}

/// Passes over a word that may stand between CREATE and the object word.
bool TOraStatementClassifier::TakeModifier(QStringView word)
{
    // The assignment also supplies the true that tells AddWord() to skip the word.
    if (IsOneOf(word, {"OR", "REPLACE"}))
        return m_orReplace = true;
    // PUBLIC is a modifier only after OR REPLACE, so that SYNONYM becomes the object word there.
    // Otherwise it is looked up as an object word itself.
    if (IsOneOf(word,
                {"EDITIONABLE", "NONEDITIONABLE", "EDITIONING", "AND", "COMPILE", "RESOLVE", "FORCE", "NO", "NOFORCE"})
        || (m_orReplace && IsWord(word, "PUBLIC")))
        return m_hasOtherModifier = true;
    return false;
}

void TOraStatementClassifier::ClassifyStatement()
{
    // The names count from the verb, so second is m_words[0]. In SELECT a FROM t, third is FROM
    // and the name is fourth, t. In INSERT INTO t, the name is third.
    const auto& [second, third, fourth, fifth] = m_words;
    if (m_firstWord == "INSERT")
        m_name = third;
    else if (m_firstWord == "UPDATE")
        m_name = second;
    else if (m_firstWord == "SELECT")
        m_name = IsWord(second, "FROM") ? third : IsWord(third, "FROM") ? fourth : QString();
    else if (m_firstWord == "DELETE")
        m_name = IsWord(second, "FROM") ? third : second;
    else if (m_firstWord == "CREATE" || m_firstWord == "ALTER" || m_firstWord == "DROP")
        ClassifyDefinition();
    else
        ClassifyBySubject();
}

void TOraStatementClassifier::ClassifyDefinition()
{
    // Null for an object that is not listed, as in ALTER SESSION, which then keeps the Unknown
    // kind and the empty name from Start().
    const TObjectWord* object = FindWord(ObjectWords, m_words[0]);
    // CREATE OR REPLACE VIEW v becomes Unknown with the name VIEW, while CREATE OR REPLACE
    // PROCEDURE p keeps CreateProcedure, since its semicolons must not end it. With another
    // modifier, as in CREATE OR REPLACE FORCE VIEW v, the branch below gives CreateView and v.
    if (m_orReplace && !m_hasOtherModifier) {
        // These are listed under their object word, and only those that change how the statement ends get a kind.
        m_kind = object && IsBlockKind(object->Create) ? object->Create : Unknown;
        m_name = m_words[0];
    } else if (object) {
        m_kind = m_firstWord == "CREATE" ? object->Create : m_firstWord == "ALTER" ? object->Alter : object->Drop;
        // Right for an object word directly followed by its name, as in DROP TABLE t.
        // RefineDefinition() corrects the cases where another keyword stands here.
        m_name = m_words[1];
        RefineDefinition();
    }
}

/// Deals with the objects that are named by more than one word.
void TOraStatementClassifier::RefineDefinition()
{
    const auto& [second, third, fourth, fifth] = m_words;
    const bool isBody = IsWord(third, "BODY");
    // This test has to come before the last branch, which takes any DropMaterializedView and would
    // name this one LOG.
    if (m_kind == DropMaterializedView && IsWord(fourth, "LOG")) {
        // The table that the log is on comes after the words read, so the name stays empty, as for a new log.
        m_kind = DropMaterializedViewLog;
        m_name.clear();
    } else if (m_kind == CreateMaterializedView && IsWord(fourth, "LOG")) {
        m_kind = CreateMaterializedViewLog;
        m_name.clear();
    } else if (m_kind == CreateTable && IsWord(third, "TEMPORARY")) {
        // The second word here is the keyword TEMPORARY, which must not be left as the name.
        m_name.clear();
    } else if (isBody && (m_kind == CreateType || m_kind == CreatePackage)) {
        // CREATE PACKAGE BODY p arrives as CreatePackage with the name BODY, and leaves as
        // CreatePackageBody with the name p.
        m_kind = m_kind == CreateType ? CreateTypeBody : CreatePackageBody;
        m_name = fourth;
    } else if ((m_kind == CreateTablespace && IsWord(third, "TABLESPACE"))
               || (m_kind == CreateIndex && IsWord(third, "INDEX")) || m_kind == DropMaterializedView
               || m_kind == DropRollbackSegment
               || (m_firstWord == "DROP" && (isBody || IsWord(third, "SOURCE") || IsWord(second, "PUBLIC")))) {
        // The name follows a two-word object: i in CREATE UNIQUE INDEX i, s in DROP PUBLIC SYNONYM
        // s, p in DROP PACKAGE BODY p.
        m_name = fourth;
    }
}

void TOraStatementClassifier::ClassifyBySubject()
{
    const bool isComment = m_firstWord == "COMMENT";
    // Without a match the kind from Start() stands, so WITH q AS remains a Select, while WITH
    // FUNCTION becomes WithFunction and thereby a block.
    for (const TSubject& subject : Subjects) {
        // COMMENT has ON before its subject, which moves everything one place on: COMMENT ON TABLE
        // t has TABLE in m_words[1] and its name in m_words[2].
        if (subject.FirstWord == m_firstWord && IsWord(m_words[isComment ? 1 : 0], subject.Word))
            m_kind = subject.Kind;
    }
    if (isComment || m_kind == SetBlobFile)
        m_name = m_words[isComment ? 2 : 1];
}

} // namespace quillon
