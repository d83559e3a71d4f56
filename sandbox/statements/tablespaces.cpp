// Tablespaces and their data and temp files: CREATE, ALTER and DROP TABLESPACE, and ALTER DATABASE on a file.

#include "sandbox/statements/objects.h"

namespace quillon::sandbox {
namespace {

// Turns byte counts into the block counts of BLOCKS, MAXBLOCKS and INCREMENT_BY. The division
// drops a partial block: 1M is 1048576 bytes and gives 128.
constexpr std::int64_t BlockSize = 8192;
/// What the dictionary shows as the greatest size of an unlimited file of 8K blocks.
constexpr std::int64_t UnlimitedBytes = 34359721984;

// Serves as the filter on DBA_TABLESPACES and both file views, which all carry this column. It is
// also the start of a new row and, in RENAME TO, the new value.
TFields TablespaceKey(const std::string& name)
{
    return {{"TABLESPACE_NAME", name}};
}

// The common start of the three handlers. It leaves the tokens just behind the name, and when it
// returns, the name is free for CREATE and has a row for ALTER and DROP.
std::string TablespaceName(TStatement& statement)
{
    statement.Session.Require(statement.Verb + " TABLESPACE");
    const std::string name = statement.Tokens.Name();
    const bool exists = statement.Dictionary.Has("DBA_TABLESPACES", TablespaceKey(name));
    // The two sides are equal in just the two wrong cases: the name exists and the verb is CREATE,
    // or it does not exist and the verb is ALTER or DROP.
    if (exists == (statement.Verb == "CREATE"))
        throw exists ? EServerError(Ora::NameInUse) : EServerError(Ora::NoSuchObject, {name});
    return name;
}

/// The view that lists the files of a tablespace.
std::string FilesView(TStatement& statement, const std::string& tablespace)
{
    // The answer comes from the stored row, so CREATE has to insert that row before it asks.
    // Without a row the answer is DBA_DATA_FILES.
    const auto rows = statement.Dictionary.Select("DBA_TABLESPACES", TablespaceKey(tablespace));
    // Both conditions count: a temporary tablespace that is dictionary-managed keeps its files
    // among the data files.
    const bool temporary = !rows.empty() && rows.front().Text("CONTENTS") == "TEMPORARY"
                           && rows.front().Text("EXTENT_MANAGEMENT") == "LOCAL";
    return temporary ? "DBA_TEMP_FILES" : "DBA_DATA_FILES";
}

/// AUTOEXTEND OFF, or ON with NEXT and MAXSIZE.
void ReadAutoExtend(TTokens& tokens, TFields& file)
{
    if (tokens.Accept("AUTOEXTEND OFF")) {
        // The limits are cleared with the switch, so that a file that is altered does not keep an
        // earlier NEXT or MAXSIZE.
        file = file.With({{"AUTOEXTENSIBLE", "NO"}, {"MAXBYTES", 0}, {"MAXBLOCKS", 0}, {"INCREMENT_BY", 0}});
        return;
    }
    tokens.Expect("AUTOEXTEND ON");
    file.Set("AUTOEXTENSIBLE", "YES");
    // NEXT and MAXSIZE may each be left out, but NEXT comes first. What is left out keeps the
    // value in `file`: 0 for a new file, the stored one for an altered file.
    if (tokens.Accept("NEXT"))
        file.Set("INCREMENT_BY", ReadSize(tokens) / BlockSize);
    if (tokens.Accept("MAXSIZE")) {
        // UNLIMITED goes through the same division, and gives MAXBLOCKS 4194302.
        const std::int64_t bytes = tokens.Accept("UNLIMITED") ? UnlimitedBytes : ReadSize(tokens);
        file = file.With({{"MAXBYTES", bytes}, {"MAXBLOCKS", bytes / BlockSize}});
    }
}

/// 'name' SIZE n [REUSE] [AUTOEXTEND ...], as many as there are, separated by commas.
std::vector<TFields> ReadFiles(TStatement& statement, const std::string& tablespace)
{
    TTokens& tokens = statement.Tokens;
    // The files are only collected here. CREATE can thus read the rest of its statement before it
    // enters anything.
    std::vector<TFields> files;
    do {
        // These values are the ones AUTOEXTEND OFF sets, so leaving the clause out means the same.
        TFields file{{"FILE_NAME", ReadString(tokens)},
                     {"TABLESPACE_NAME", tablespace},
                     {"AUTOEXTENSIBLE", "NO"},
                     {"MAXBYTES", 0},
                     {"MAXBLOCKS", 0},
                     {"INCREMENT_BY", 0}};
        // SIZE 10M gives BYTES 10485760 and BLOCKS 1280. Without SIZE the two fields stay unset.
        if (tokens.Accept("SIZE")) {
            const std::int64_t bytes = ReadSize(tokens);
            file = file.With({{"BYTES", bytes}, {"BLOCKS", bytes / BlockSize}});
        }
        tokens.Accept("REUSE");
        if (tokens.At("AUTOEXTEND"))
            ReadAutoExtend(tokens, file);
        files.push_back(file);
    } while (tokens.Accept(","));
    return files;
}

// Files are entered one by one, so the name check and the next number take in the files that came
// earlier in the same list.
void InsertFiles(TStatement& statement, const std::vector<TFields>& files, const std::string& view)
{
    for (const TFields& added : files) {
        const TFields name{{"FILE_NAME", added["FILE_NAME"]}};
        // A file goes into one view, but its name must be free in both.
        if (statement.Dictionary.Has("DBA_DATA_FILES", name) || statement.Dictionary.Has("DBA_TEMP_FILES", name))
            throw EServerError(Ora::NameInUse);
        // One more than the highest number in this view, or 1 if the view is empty: after 1, 2 and
        // 5 comes 6, and gaps are not filled. Data files and temp files are numbered separately.
        std::int64_t id = 1;
        for (const TFields& file : statement.Dictionary.Select(view, {}))
            id = std::max<std::int64_t>(id, file["FILE_ID"].ToInteger() + 1);
        statement.Dictionary.Insert(view, added.With({{"FILE_ID", id}, {"RELATIVE_FNO", id}}));
    }
}

/// STORAGE (INITIAL 64K NEXT 1M ...) of a dictionary-managed tablespace.
TFields ReadStorage(TTokens& tokens)
{
    static const std::pair<std::string_view, const char*> columns[] = {{"INITIAL", "INITIAL_EXTENT"},
                                                                       {"NEXT", "NEXT_EXTENT"},
                                                                       {"MINEXTENTS", "MIN_EXTENTS"},
                                                                       {"MAXEXTENTS", "MAX_EXTENTS"},
                                                                       {"PCTINCREASE", "PCT_INCREASE"}};
    TFields storage;
    tokens.Expect("(");
    while (!tokens.Accept(")")) {
        // The search also consumes: the predicate accepts the keyword that matches, so the tokens
        // then stand at its value.
        const auto column = std::find_if(std::begin(columns), std::end(columns),
                                         [&](const auto& entry) { return tokens.Accept(entry.first); });
        // A list that is not closed ends here too, since no option matches at the end of the
        // tokens.
        if (column == std::end(columns))
            tokens.Fail(Ora::InvalidOption);
        // INITIAL 64K sets INITIAL_EXTENT to 65536. If an option is repeated, the last one holds.
        storage.Set(column->second, tokens.Accept("UNLIMITED") ? TValue(2147483645) : TValue(ReadSize(tokens)));
    }
    return storage;
}

/// The clauses after the files of CREATE, and the single clause of ALTER, into the tablespace's row.
bool ReadClause(TStatement& statement, TFields& row)
{
    // Takes one clause per call and changes only `row`; writing it to the dictionary is up to the
    // caller. CREATE calls this until it gives false, ALTER calls it once.
    TTokens& tokens = statement.Tokens;
    // STATUS holds both the online state and the read-only mode, which is why READ WRITE is stored
    // as ONLINE.
    if (const std::string logging = tokens.AcceptAny({"LOGGING", "NOLOGGING"}); !logging.empty())
        row.Set("LOGGING", logging);
    else if (tokens.Accept("FORCE LOGGING"))
        row.Set("FORCE_LOGGING", "YES");
    else if (tokens.Accept("NO FORCE LOGGING"))
        row.Set("FORCE_LOGGING", "NO");
    else if (const std::string status = tokens.AcceptAny({"ONLINE", "OFFLINE"}); !status.empty())
        row.Set("STATUS", status);
    else if (tokens.Accept("READ ONLY"))
        row.Set("STATUS", "READ ONLY");
    else if (tokens.Accept("READ WRITE"))
        row.Set("STATUS", "ONLINE");
    else if (tokens.Accept("MINIMUM EXTENT"))
        row.Set("MIN_EXTLEN", ReadSize(tokens));
    else if (tokens.Accept("BLOCKSIZE"))
        row.Set("BLOCK_SIZE", ReadSize(tokens));
    else if (!tokens.AcceptAny({"FLASHBACK ON", "FLASHBACK OFF"}).empty())
        return true; // not kept
    else if (tokens.Accept("TEMPORARY"))
        row.Set("CONTENTS", "TEMPORARY");
    else if (tokens.Accept("PERMANENT"))
        row.Set("CONTENTS", "PERMANENT");
    else if (tokens.Accept("SEGMENT SPACE MANAGEMENT"))
        row.Set("SEGMENT_SPACE_MANAGEMENT", tokens.AcceptAny({"AUTO", "MANUAL"}));
    else if (tokens.Accept("EXTENT MANAGEMENT DICTIONARY"))
        row = row.With({{"EXTENT_MANAGEMENT", "DICTIONARY"}, {"ALLOCATION_TYPE", "USER"}});
    else if (tokens.Accept("EXTENT MANAGEMENT LOCAL")) {
        row = row.With({{"EXTENT_MANAGEMENT", "LOCAL"}, {"ALLOCATION_TYPE", "SYSTEM"}});
        // UNIFORM replaces the SYSTEM set above. Its extents all have one size, so INITIAL_EXTENT
        // and NEXT_EXTENT get the same number, 1048576 if no SIZE is given.
        if (tokens.Accept("UNIFORM")) {
            row.Set("ALLOCATION_TYPE", "UNIFORM");
            const std::int64_t size = tokens.Accept("SIZE") ? ReadSize(tokens) : 1048576;
            row = row.With({{"INITIAL_EXTENT", size}, {"NEXT_EXTENT", size}});
        } else {
            // This is what SYSTEM already says, so the word is read and changes nothing.
            tokens.Accept("AUTOALLOCATE");
        }
    } else if (tokens.Accept("DEFAULT")) {
        // Compression and STORAGE may follow in either order. The loop's step sets `any` after a
        // match, so it stays false only if the first pass finds nothing.
        bool any = false;
        for (;; any = true) {
            if (const std::string compress = tokens.AcceptAny({"COMPRESS", "NOCOMPRESS"}); !compress.empty())
                row.Set("DEF_TAB_COMPRESSION", compress == "COMPRESS" ? "ENABLED" : "DISABLED");
            else if (tokens.Accept("STORAGE"))
                row = row.With(ReadStorage(tokens));
            else
                break;
        }
        if (!any)
            tokens.Fail(Ora::MissingKeyword);
    } else {
        // No clause matched, and the caller decides what that means: CREATE goes on to expect the
        // end of the statement, ALTER refuses it.
        return false;
    }
    return true;
}

void CreateTablespace(TStatement& statement)
{
    const std::string name = TablespaceName(statement);
    TTokens& tokens = statement.Tokens;
    const bool undo = statement.Has("UNDO"), temporary = statement.Has("TEMPORARY");
    // Defaults by kind of tablespace, set before the clauses are read so that a clause can replace
    // them.
    TFields row = TablespaceKey(name).With({{"CONTENTS", undo        ? "UNDO"
                                                         : temporary ? "TEMPORARY"
                                                                     : "PERMANENT"},
                                            {"BIGFILE", statement.Has("BIGFILE") ? "YES" : "NO"},
                                            {"LOGGING", temporary ? "NOLOGGING" : "LOGGING"},
                                            {"SEGMENT_SPACE_MANAGEMENT", undo || temporary ? "MANUAL" : "AUTO"}});
    if (temporary)
        row = row.With({{"ALLOCATION_TYPE", "UNIFORM"}, {"NEXT_EXTENT", 1048576}, {"INITIAL_EXTENT", 1048576}});
    const std::string word = tokens.AcceptAny({"DATAFILE", "TEMPFILE"});
    // A file list is required, and its word must fit the kind: TEMPFILE with TEMPORARY, DATAFILE
    // without it.
    if (word.empty() || (word == "TEMPFILE") != temporary)
        tokens.Fail(Ora::MissingKeyword);
    const std::vector<TFields> files = ReadFiles(statement, name);
    // The condition does all the work, so the body is empty.
    while (ReadClause(statement, row)) {
    }
    tokens.ExpectEnd();
    // The row goes in before the files, because FilesView reads it back to choose their view.
    statement.Dictionary.Insert("DBA_TABLESPACES", row);
    InsertFiles(statement, files, FilesView(statement, name));
}

void AlterTablespace(TStatement& statement)
{
    const std::string name = TablespaceName(statement);
    TTokens& tokens = statement.Tokens;
    if (tokens.Accept("ADD")) {
        // The word is optional and does not choose the view; the tablespace's own row does.
        tokens.AcceptAny({"DATAFILE", "TEMPFILE"});
        InsertFiles(statement, ReadFiles(statement, name), FilesView(statement, name));
    } else if (tokens.Accept("DROP")) {
        tokens.AcceptAny({"DATAFILE", "TEMPFILE"});
        // With both fields in the key, a file that belongs to another tablespace counts as
        // missing.
        const TFields file{{"TABLESPACE_NAME", name}, {"FILE_NAME", ReadString(tokens)}};
        const std::string view = FilesView(statement, name);
        if (!statement.Dictionary.Has(view, file))
            throw EServerError(Ora::NoSuchObject, {file["FILE_NAME"].Text});
        statement.Dictionary.Delete(view, file);
    } else if (tokens.Accept("RENAME TO")) {
        const std::string newName = tokens.Name();
        // Files are tied to their tablespace by name alone, so all three views must change
        // together.
        for (const char* view : {"DBA_TABLESPACES", "DBA_DATA_FILES", "DBA_TEMP_FILES"})
            statement.Dictionary.Update(view, TablespaceKey(name), TablespaceKey(newName));
    } else {
        // TablespaceName has made sure that the row exists, so front() has something to give. The
        // clause changes a copy, which is then written back.
        TFields row = statement.Dictionary.Select("DBA_TABLESPACES", TablespaceKey(name)).front();
        if (!ReadClause(statement, row))
            tokens.Fail(Ora::InvalidOption);
        statement.Dictionary.Update("DBA_TABLESPACES", TablespaceKey(name), row);
    }
    tokens.ExpectEnd();
}

void DropTablespace(TStatement& statement)
{
    const std::string name = TablespaceName(statement);
    TTokens& tokens = statement.Tokens;
    if (tokens.Accept("INCLUDING CONTENTS")) {
        tokens.AcceptAny({"AND DATAFILES", "KEEP DATAFILES"});
        tokens.Accept("CASCADE CONSTRAINTS");
    }
    tokens.ExpectEnd();
    // Deleting waits until the whole statement has been read. Both file views are cleared, so the
    // kind of tablespace need not be known.
    for (const char* view : {"DBA_TABLESPACES", "DBA_DATA_FILES", "DBA_TEMP_FILES"})
        statement.Dictionary.Delete(view, TablespaceKey(name));
}

const TStatementHandler handlers[] = {
    {"CREATE TABLESPACE", CreateTablespace},
    {"ALTER TABLESPACE", AlterTablespace},
    {"DROP TABLESPACE", DropTablespace},
};

} // namespace

// False means that the clause is not about a file and that neither keyword was taken, so the
// caller can try other clauses. True means that it has been carried out.
bool AlterDatabaseFile(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    if (tokens.Accept("RENAME FILE")) {
        const std::string from = ReadString(tokens);
        tokens.Expect("TO");
        const std::string to = ReadString(tokens);
        // RENAME FILE does not say which kind of file it means, so both views are updated.
        for (const char* view : {"DBA_DATA_FILES", "DBA_TEMP_FILES"})
            statement.Dictionary.Update(view, {{"FILE_NAME", from}}, {{"FILE_NAME", to}});
        return true;
    }
    const std::string word = tokens.AcceptAny({"DATAFILE", "TEMPFILE"});
    if (word.empty())
        return false;
    // Here the word does choose the view, as no tablespace is named.
    const std::string view = word == "DATAFILE" ? "DBA_DATA_FILES" : "DBA_TEMP_FILES";
    const TFields key{{"FILE_NAME", ReadString(tokens)}};
    const auto rows = statement.Dictionary.Select(view, key);
    if (rows.empty())
        throw EServerError(Ora::NoSuchObject, {key["FILE_NAME"].Text});
    // Starting from the stored row lets RESIZE keep the AUTOEXTEND settings, and the other way
    // round.
    TFields file = rows.front();
    if (tokens.Accept("RESIZE")) {
        const std::int64_t bytes = ReadSize(tokens);
        file = file.With({{"BYTES", bytes}, {"BLOCKS", bytes / BlockSize}});
    } else {
        // Whatever is not RESIZE has to be an AUTOEXTEND clause, as ReadAutoExtend expects one.
        ReadAutoExtend(tokens, file);
    }
    tokens.ExpectEnd();
    statement.Dictionary.Update(view, key, file);
    return true;
}

} // namespace quillon::sandbox
