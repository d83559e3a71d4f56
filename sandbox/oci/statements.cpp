// Preparing a statement, and telling it where the caller's variables and columns are.

#include "sandbox/oci/external.h"

using namespace quillon::sandbox;

namespace {

/// The statement types, by the first word; their codes start at 1.
constexpr std::string_view Verbs[] = {"SELECT", "UPDATE", "DELETE", "INSERT",  "CREATE",
                                      "DROP",   "ALTER",  "BEGIN",  "DECLARE", "CALL"};
// These codes leave gaps, so each is written beside its verb instead of being counted from a
// position.
constexpr std::pair<std::string_view, ub2> LaterVerbs[] = {
    {"EXPLAIN", 15}, {"MERGE", 16}, {"ROLLBACK", 17}, {"COMMIT", 21}};

// Tests for a query first, then goes through the two tables by the opening word; a statement that
// fits neither gets 0.
ub2 KindOf(const TTokens& tokens)
{
    if (AtQuery(tokens))
        return 1;
    // The loop variable has to be a reference, because its address gives the position: UPDATE at
    // index 1 gets code 2, CALL at index 9 gets 10.
    for (const std::string_view& verb : Verbs)
        if (tokens.At(verb))
            return static_cast<ub2>(&verb - Verbs + 1);
    for (const auto& [verb, kind] : LaterVerbs)
        if (tokens.At(verb))
            return kind;
    return 0;
}

// Shared by binds and defines. The older calls pass 2-byte lengths and the newer ones 4-byte
// lengths; LengthSize records which kind Lengths points to.
template <typename TLength>
void SetBuffers(TBuffers& buffers, void* values, sb8 size, External form, void* indicators, TLength* lengths,
                ub2* codes)
{
    // The result is dropped. The call stands first so that, if it throws for the form, none of the
    // assignments below has been made.
    TypeOfForm(form);
    buffers.Form = form;
    buffers.Values = values;
    buffers.Size = size;
    buffers.Indicators = indicators;
    buffers.Lengths = lengths;
    buffers.LengthSize = sizeof(TLength);
    buffers.Codes = codes;
}

// Brings a caller's placeholder to the form that is compared with BindNames: :id becomes ID, while
// :"Mixed" loses its quotes and keeps its case. A negative length means that the text ends with a
// zero byte.
std::string NameOfPlaceholder(const char* text, sb4 length)
{
    std::string name = length < 0 ? std::string(text) : TextOf(text, length);
    // The test counts as 1 or 0 characters, so one leading colon goes and a name given without it
    // stays whole.
    name.erase(0, name.starts_with(':'));
    return name.starts_with('"') ? name.substr(1, name.size() - 2) : Upper(name);
}

// Positions count from 1, and one outside the list is not used as an index. Bind checks whatever
// name comes back.
std::string NameAt(const TStatementHandle& statement, ub4 position)
{
    return position >= 1 && position <= statement.BindNames.size() ? statement.BindNames[position - 1] : "";
}

constexpr ub4 DataAtExecutionMode = 0x2;

// Stores the caller's addresses and reads nothing through them, so the buffers have to outlive
// this call. Entries are kept by name: two positions of one name share an entry, and the later
// call replaces it.
template <typename TLength>
int Bind(TStatementHandle* statement, TBindHandle** handle, TErrorHandle* error, const std::string& name, void* values,
         sb8 size, External form, void* indicators, TLength* lengths, ub2* codes, ub4 capacity, ub4* count, ub4 mode)
{
    return Guarded(error, [&] {
        // Has to come before Binds[name], which would add an entry for an unknown name.
        if (!Contains(statement->BindNames, name))
            throw EServerError(Ora::IllegalVariable);
        // The reset also clears the callbacks, so OCIBindDynamic has to be called after the bind,
        // and again after a rebind.
        TBindHandle& bind = statement->Binds[name] = {};
        SetBuffers(bind, values, size, form, indicators, lengths, codes);
        bind.Capacity = capacity;
        bind.Count = count;
        bind.AtExecution = mode & DataAtExecutionMode;
        // The handle is the address of the statement's own entry. The caller does not own it, and
        // it is no longer valid once the statement is prepared again.
        Put(handle, &bind);
    });
}

// Works like Bind, but by column position, which is not checked against the columns here. A
// repeated define starts from an empty entry and loses the callback and strides set before.
template <typename TLength>
int Define(TStatementHandle* statement, TDefineHandle** handle, TErrorHandle* error, ub4 position, void* values,
           sb8 size, External form, void* indicators, TLength* lengths, ub2* codes)
{
    return Guarded(error, [&] {
        TDefineHandle& define = statement->Defines[position] = {};
        SetBuffers(define, values, size, form, indicators, lengths, codes);
        Put(handle, &define);
    });
}

} // namespace

// Starts from a new handle, so nothing bound, defined or fetched for an earlier text remains, then
// collects the placeholders in the order of the text.
void TStatementHandle::Prepare(std::string sql)
{
    *this = TStatementHandle(HandleType::Statement);
    Text = TSqlText(std::move(sql));
    TTokens tokens = Text.Read();
    // Set before the early return below, so that DDL has its kind too.
    Kind = KindOf(tokens);
    // What looks like a variable in DDL, such as the :NEW of a trigger, is none.
    if (tokens.AtAny({"CREATE", "ALTER"}))
        return;
    const bool block = IsPlSql(tokens), change = tokens.AtAny({"INSERT", "UPDATE", "DELETE"});
    bool into = false;
    for (const TToken& token : Text.Tokens) {
        // SQL gives each occurrence a position of its own, a PL/SQL block gives one to each name:
        // :a, :b, :a makes three entries in SQL and two in a block.
        if (token.Kind == TokenKind::Bind && !(block && Contains(BindNames, token.Text)))
            BindNames.push_back(token.Text);
        if (token.Kind == TokenKind::Bind && into && !Contains(ReturnedBinds, token.Text))
            ReturnedBinds.push_back(token.Text);
        const bool word = change && token.Kind == TokenKind::Word;
        // INTO counts only after RETURNING, so the one in INSERT INTO is passed over. In INSERT
        // INTO t VALUES (:a) RETURNING id INTO :b, only B becomes a returned bind.
        into |= Returning && word && token.Text == "INTO";
        Returning |= word && IsOneOf(token.Text, {"RETURNING", "RETURN"});
    }
}

// Attaches a result and sets the fetch state back to its start. A null cursor leaves the statement
// without column descriptions.
void TStatementHandle::SetCursor(std::shared_ptr<TSession> session, std::shared_ptr<TCursor> cursor)
{
    Session = std::move(session);
    Cursor = std::move(cursor);
    Parameters.clear();
    if (Cursor)
        Parameters.assign(Cursor->Columns.begin(), Cursor->Columns.end());
    Exhausted = false;
    RowCount = RowsFetched = 0;
}

extern "C" {

int OCIStmtPrepare(TStatementHandle* statement, TErrorHandle* error, const char* sql, ub4 length, ub4, ub4)
{
    return Guarded(error, [&] { statement->Prepare(TextOf(sql, length)); });
}

// Nothing is looked up by key; a new handle is made on each call. It is handed over before the
// text is prepared, so the caller has to release it even when preparing fails.
int OCIStmtPrepare2(TServiceHandle*, TStatementHandle** statement, TErrorHandle* error, const char* sql, ub4 length,
                    const char*, ub4, ub4 language, ub4 mode)
{
    *statement = new TStatementHandle(HandleType::Statement);
    return OCIStmtPrepare(*statement, error, sql, length, language, mode);
}

int OCIStmtRelease(TStatementHandle* statement, TErrorHandle*, const char*, ub4, ub4 mode)
{
    if (!statement)
        return InvalidHandle;
    // A session is known only after SetCursor, so a statement that never got that far leaves no
    // record here.
    if (constexpr ub4 CacheDelete = 0x10; mode & CacheDelete && statement->Session) {
        TDatabase& database = statement->Session->Database;
        // The lock covers just the shared list and is released before the statement is deleted.
        const TLock lock(database);
        database.DeletedFromCache.push_back(statement->Text.Sql);
    }
    delete statement;
    return Success;
}

int OCIStmtGetBindInfo(TStatementHandle* statement, TErrorHandle*, ub4 size, ub4 start, sb4* found, const char** names,
                       ub1* nameLengths, const char** indicatorNames, ub1* indicatorLengths, ub1* duplicates,
                       TBindHandle** handles)
{
    // A negative count says that names remain after this batch. With 5 names, start 1 and size 3
    // give -5; start 4 and size 3 give 5.
    const TNames& all = statement->BindNames;
    *found = static_cast<sb4>(all.size()) * (all.size() + 1 > start + size ? -1 : 1);
    // Positions count from 1, so start must be at least 1. The loop ends at the caller's array
    // size or at the last name, whichever comes first.
    for (ub4 index = 0; index < size && start + index <= all.size(); ++index) {
        const auto name = all.begin() + start + index - 1;
        // The pointer leads into BindNames and holds until the statement is prepared again or
        // released.
        names[index] = name->c_str();
        nameLengths[index] = static_cast<ub1>(name->size());
        indicatorNames[index] = nullptr;
        indicatorLengths[index] = 0;
        // Searches only the names before this one, so for A, B, A the flags are 0, 0, 1.
        duplicates[index] = std::find(all.begin(), name, *name) != name;
        // The test for presence keeps the lookup from adding an entry for a name not yet bound.
        if (handles)
            handles[index] = statement->Binds.contains(*name) ? &statement->Binds[*name] : nullptr;
    }
    return all.empty() ? NoData : Success;
}

int OCIBindByName(TStatementHandle* statement, TBindHandle** bind, TErrorHandle* error, const char* name, sb4 length,
                  void* values, sb4 size, External form, void* indicators, ub2* lengths, ub2* codes, ub4 capacity,
                  ub4* count, ub4 mode)
{
    return Bind(statement, bind, error, NameOfPlaceholder(name, length), values, size, form, indicators, lengths, codes,
                capacity, count, mode);
}

int OCIBindByName2(TStatementHandle* statement, TBindHandle** bind, TErrorHandle* error, const char* name, sb4 length,
                   void* values, sb8 size, External form, void* indicators, ub4* lengths, ub2* codes, ub4 capacity,
                   ub4* count, ub4 mode)
{
    return Bind(statement, bind, error, NameOfPlaceholder(name, length), values, size, form, indicators, lengths, codes,
                capacity, count, mode);
}

// The name comes from BindNames itself, so it needs no NameOfPlaceholder.
int OCIBindByPos(TStatementHandle* statement, TBindHandle** bind, TErrorHandle* error, ub4 position, void* values,
                 sb4 size, External form, void* indicators, ub2* lengths, ub2* codes, ub4 capacity, ub4* count,
                 ub4 mode)
{
    return Bind(statement, bind, error, NameAt(*statement, position), values, size, form, indicators, lengths, codes,
                capacity, count, mode);
}

int OCIBindByPos2(TStatementHandle* statement, TBindHandle** bind, TErrorHandle* error, ub4 position, void* values,
                  sb8 size, External form, void* indicators, ub4* lengths, ub2* codes, ub4 capacity, ub4* count,
                  ub4 mode)
{
    return Bind(statement, bind, error, NameAt(*statement, position), values, size, form, indicators, lengths, codes,
                capacity, count, mode);
}

int OCIBindDynamic(TBindHandle* bind, TErrorHandle*, void* inputContext, TBindHandle::TInput input, void* outputContext,
                   TBindHandle::TOutput output)
{
    bind->Input = input;
    bind->InputContext = inputContext;
    bind->Output = output;
    bind->OutputContext = outputContext;
    return Success;
}

int OCIDefineByPos(TStatementHandle* statement, TDefineHandle** define, TErrorHandle* error, ub4 position, void* values,
                   sb4 size, External form, void* indicators, ub2* lengths, ub2* codes, ub4)
{
    return Define(statement, define, error, position, values, size, form, indicators, lengths, codes);
}

int OCIDefineByPos2(TStatementHandle* statement, TDefineHandle** define, TErrorHandle* error, ub4 position,
                    void* values, sb8 size, External form, void* indicators, ub4* lengths, ub2* codes, ub4)
{
    return Define(statement, define, error, position, values, size, form, indicators, lengths, codes);
}

int OCIDefineDynamic(TDefineHandle* define, TErrorHandle*, void* context, TDefineHandle::TOutput output)
{
    define->Output = output;
    define->OutputContext = context;
    return Success;
}

// Each stride is the distance in bytes from one row's entry to the next: for an array of 24-byte
// structs, the values' stride is 24.
int OCIDefineArrayOfStruct(TDefineHandle* define, TErrorHandle*, ub4 values, ub4 indicators, ub4 lengths, ub4 codes)
{
    define->Strides = std::array{values, indicators, lengths, codes};
    return Success;
}
}
