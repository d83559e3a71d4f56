// Anonymous blocks, as far as a client needs them: scalar variables (and agents of SYS.AQ$_AGENT, as texts),
// assignments, IF, counted loops, handlers, SQL, EXECUTE IMMEDIATE, OPEN FOR, and calls of the procedures in
// sandbox/packages. Anything else is ORA-03001.

#include "sandbox/engine/procedure.h"
#include "sandbox/functions/agent.h"
#include "sandbox/packages/profiler.h"

#include <thread>
#include <utility>

namespace quillon::sandbox {
namespace {

/// Name, address and protocol of an agent, with room to spare.
constexpr int MaxAgentLength = 4000;

// The names that a handler can give, with the error that each stands for. OTHERS is not among
// them, because Handlers deals with it.
constexpr std::pair<std::string_view, Ora> NamedExceptions[] = {
    {"NO_DATA_FOUND", Ora::NoDataFound},       {"TOO_MANY_ROWS", Ora::TooManyRows},
    {"DUP_VAL_ON_INDEX", Ora::UniqueViolated}, {"ZERO_DIVIDE", Ora::DivisorIsZero},
    {"INVALID_NUMBER", Ora::InvalidNumber},    {"VALUE_ERROR", Ora::ValueError},
};

/// Reads a block and carries it out as it goes; what is not to be run is read with `run` false.
class TBlock {
public:
    // Only references are kept, so the statement has to outlive the block. m_locals is the list
    // inside the statement's variables, which is why expressions evaluated through the statement
    // see what the block declares.
    explicit TBlock(TStatement& statement)
        : m_statement(statement), m_tokens(statement.Tokens), m_locals(statement.Variables.Locals)
    {
    }

    void Run()
    {
        // A first reading finds most of what cannot be run before anything has been done.
        const std::size_t start = m_tokens.Position() - 1;
        for (const bool run : {false, true}) {
            // The word BEGIN or DECLARE that chose the handler is already taken. The start is one
            // token back, so that Block sees it, and the second reading begins at the same place.
            m_tokens.Seek(start);
            try {
                Block(run);
            } catch (const EServerError& error) {
                // An error that the block raised and did not handle names the line of the statement that raised it.
                if (!run || !m_raisedAt || !m_statement.Session.IsConnected() || error.Is(Ora::CompilationError)
                    || error.Is(Ora::Unimplemented) || error.Is(Ora::Cancelled))
                    throw;
                // The prefix, 11 characters long, is cut from the text because the code is passed
                // on by itself.
                throw EServerError(error.Code, std::string(error.what()).substr(std::string_view("ORA-00000: ").size())
                                                   + "\nORA-06512: at line " + Place(*m_raisedAt).first);
            }
            Semicolon();
            if (!m_tokens.AtEnd())
                SyntaxError();
        }
    }

private:
    /// The line and the column of a byte of the text, from 1, as the server counts them.
    std::pair<std::string, std::string> Place(std::size_t offset) const
    {
        const std::string_view before = m_tokens.Sql().substr(0, offset);
        const std::size_t lineStart = before.rfind('\n') + 1;
        return {std::to_string(1 + std::count(before.begin(), before.end(), '\n')),
                std::to_string(CharacterCount(before.substr(lineStart)) + 1)};
    }

    [[noreturn]] void SyntaxError() const
    {
        const std::size_t offset = m_tokens.Peek().Offset;
        const std::string symbol = m_tokens.AtEnd() ? "end-of-file" : m_tokens.Peek().Text;
        const auto [line, column] = Place(offset);
        throw EServerError(Ora::CompilationError, {line, column, "PLS-00103: Encountered the symbol " + Quoted(symbol)},
                           offset);
    }

    /// What the server finds when it compiles the block: the fault, and then the statement that it had to leave out.
    [[noreturn]] void CompilationError(std::size_t offset, const std::string& text, std::size_t statement,
                                       const std::string& ignored) const
    {
        const auto [line, column] = Place(offset);
        // The error has room for one place, that of the fault, so the place of the ignored
        // statement is written into the text as an ORA-06550 line of its own.
        const auto [statementLine, statementColumn] = Place(statement);
        throw EServerError(
            Ora::CompilationError,
            {line, column,
             text + "\nORA-06550: line " + statementLine + ", column " + statementColumn + ":\n" + ignored},
            offset);
    }

    [[noreturn]] void Undeclared(const TNames& path, std::size_t offset, std::size_t statement) const
    {
        CompilationError(offset, "PLS-00201: identifier '" + Join(path, ".") + "' must be declared", statement,
                         "PL/SQL: Statement ignored");
    }

    /// A call must name something, at least a schema whose procedures the sandbox does not run.
    void RequireKnownCall() const
    {
        // Looks ahead on a copy, so the block's own position does not move. Words that begin SQL
        // or a statement of the language are let through, since they are not names of procedures.
        TTokens call = m_tokens;
        if (!call.AtName() || AtQuery(call)
            || call.AtAny({"INSERT", "UPDATE", "DELETE", "MERGE", "COMMIT", "ROLLBACK", "SAVEPOINT", "SET", "LOCK",
                           "EXECUTE", "OPEN", "RAISE"}))
            return;
        const std::size_t offset = call.Peek().Offset;
        if (const TNames path = call.Path(); !TProcedure::IsKnown(m_statement, path))
            Undeclared(path, offset, offset);
    }

    void Expect(std::string_view words)
    {
        // A missing word is reported as PLS-00103 at the token that stands in its place.
        if (!m_tokens.Accept(words))
            SyntaxError();
    }

    void Semicolon() { Expect(";"); }

    // Reads one block from DECLARE or BEGIN to its END, and runs it if asked to. An error of the
    // statements is held back in `raised` until the handlers have been read; a handler that takes
    // it empties `raised`, and otherwise it is thrown again at the end.
    void Block(bool run)
    {
        // Whatever is declared from here on is dropped at the end, so the second reading and the
        // enclosing block start with a clean list.
        const std::size_t outer = m_locals.size();
        // Declarations stand outside the try below, so an error in a default value goes to the
        // enclosing block and not to the handlers of this one.
        if (m_tokens.Accept("DECLARE"))
            while (!m_tokens.At("BEGIN"))
                Declaration(run);
        Expect("BEGIN");
        const std::size_t body = m_tokens.Position();
        std::optional<EServerError> raised;
        try {
            Statements(run);
        } catch (const EServerError& error) {
            // These errors are no business of a handler: the session is gone, the call was
            // cancelled, or the block could not be compiled or run here at all. Even WHEN OTHERS
            // does not see them.
            if (!run || !m_statement.Session.IsConnected() || error.Is(Ora::Unimplemented) || error.Is(Ora::Cancelled)
                || error.Is(Ora::CompilationError))
                throw;
            raised = error;
            // The error left the tokens somewhere inside a statement. Reading the body again from
            // its start, without running it, leads to the EXCEPTION or END that follows.
            m_tokens.Seek(body);
            Statements(false);
        }
        // The handlers are read even when nothing was raised, to get past them.
        if (m_tokens.Accept("EXCEPTION"))
            Handlers(raised);
        Expect("END");
        // The name of the block may follow END.
        if (m_tokens.AtName())
            m_tokens.Take();
        m_locals.resize(outer);
        if (raised)
            throw *raised;
    }

    void Declaration(bool run)
    {
        if (!m_tokens.AtName())
            SyntaxError();
        const std::size_t offset = m_tokens.Peek().Offset;
        if (m_tokens.AtAny({"CURSOR", "TYPE", "SUBTYPE", "PROCEDURE", "FUNCTION", "PRAGMA"}))
            Unimplemented("this declaration", offset);
        // Kept as an expression, so that a default value can go through the same Assignment as any
        // other.
        const TExpression name{.Kind = TExpression::Form::Name, .Path = {m_tokens.Name()}};
        m_tokens.Accept("CONSTANT");
        // A name that is no built-in type comes back as an object type. That covers the agent
        // type, which becomes a text, and the column before %TYPE, so object types are refused
        // only after both have been looked at.
        TType type = ParseType(m_tokens);
        if (type.Kind == DataType::Object && IsAgentType(type.ObjectOwner, type.ObjectName))
            type = TType(DataType::Varchar, MaxAgentLength);
        const bool anchored = m_tokens.Accept("% TYPE");
        if (type.Kind == DataType::Object && !anchored)
            Unimplemented("variables of this type", offset);
        // The variable has to be in the list before its default is assigned, since Assign looks
        // for it by name. An anchored one gets an empty TType, because its column is not looked
        // up.
        m_locals.push_back({name.Path[0], anchored ? TType() : type});
        m_tokens.Accept("NOT NULL");
        if (!m_tokens.AcceptAny({":=", "DEFAULT"}).empty())
            Raising(offset, run, [&] { Assignment(name, run); });
        Semicolon();
    }

    // Goes through the WHEN parts and runs the one that matches the error, if any. The others are
    // read without running.
    void Handlers(std::optional<EServerError>& raised)
    {
        while (m_tokens.Accept("WHEN")) {
            bool matches = false;
            do {
                const std::string name = m_tokens.Name();
                const auto isRaised = [&](const auto& named) {
                    return named.first == name && raised->Is(named.second);
                };
                // Once a handler has taken the error, `raised` is empty and no later one can
                // match, so with WHEN ZERO_DIVIDE before WHEN OTHERS the first one wins.
                matches |= raised
                           && (name == "OTHERS"
                               || std::any_of(std::begin(NamedExceptions), std::end(NamedExceptions), isRaised));
            } while (m_tokens.Accept("OR"));
            Expect("THEN");
            if (matches) {
                // m_handled keeps the error for a bare RAISE. The place is cleared too, so that an
                // error raised inside the handler records its own line.
                m_handled = std::exchange(raised, std::nullopt);
                m_raisedAt.reset();
                // These two are ordinary locals and go away with the block's others. The code
                // changes its sign: error 1476 reads as -1476.
                m_locals.push_back({"SQLCODE", DataType::Number, -m_handled->Code});
                m_locals.push_back({"SQLERRM", DataType::Varchar, m_handled->what()});
            }
            Statements(matches);
        }
    }

    void Statements(bool run)
    {
        // At least one statement is needed; an empty body meets END in Statement, which is a
        // syntax error. The words that stop the loop are left for the caller, who knows which of
        // them may follow.
        do {
            Statement(run);
            Semicolon();
        } while (!m_tokens.AtAny({"END", "ELSE", "ELSIF", "EXCEPTION", "WHEN"}));
    }

    void Statement(bool run)
    {
        const TNesting depth;
        if (m_tokens.AtEnd() || m_tokens.AtAny({";", "END"}))
            SyntaxError();
        const std::size_t start = m_tokens.Peek().Offset;
        Raising(start, run, [&] { StatementAt(start, run); });
    }

    /// Runs a statement or a declaration that starts at that offset, which an error that it raises names.
    void Raising(std::size_t start, bool run, const std::function<void()>& body)
    {
        try {
            body();
        } catch (const EServerError&) {
            // The innermost statement is the one that raised.
            if (run && !m_raisedAt)
                m_raisedAt = start;
            throw;
        }
    }

    void StatementAt(std::size_t start, bool run)
    {
        if (m_tokens.AtAny({"LOOP", "WHILE", "CASE", "FORALL", "FETCH", "CLOSE", "GOTO", "RETURN", "EXIT", "<"}))
            Unimplemented(m_tokens.Peek().Text + " in a block", m_tokens.Peek().Offset);
        if (m_tokens.AtAny({"BEGIN", "DECLARE"})) {
            Block(run);
        } else if (m_tokens.Accept("IF")) {
            If(run);
        } else if (m_tokens.Accept("FOR")) {
            For(run);
        } else if (m_tokens.At(":=", 1)) {
            const TExpression target = ParseValue(m_tokens);
            // Found in the first reading, so a block with a misspelt target fails before it has
            // done anything.
            if (!run && target.Kind == TExpression::Form::Name && !m_statement.Variables.Find(target))
                Undeclared(target.Path, target.Offset, start);
            m_tokens.Take();
            Assignment(target, run);
        } else if (!m_tokens.Accept("NULL")) {
            // A statement of no other kind is cut out up to its semicolon and handed to Simple as
            // a list of tokens. NULL has been taken by the condition above and does nothing.
            const std::size_t first = m_tokens.Position();
            if (!run)
                RequireKnownCall();
            m_tokens.TextUntil({";"});
            if (run)
                Simple(m_tokens.Since(first));
        }
    }

    void Assignment(const TExpression& target, bool run)
    {
        // Both readings parse the value, to move past it and find faults of syntax; only the
        // second works it out.
        const TExpression value = ParseExpression(m_tokens);
        if (run)
            m_statement.Assign(target, m_statement.Evaluate(value));
    }

    void If(bool run)
    {
        do {
            const TExpression condition = ParseExpression(m_tokens);
            // A condition holds when its value equals 1. It is not evaluated once a branch has
            // run, nor in the first reading.
            const bool holds = run && m_statement.Evaluate(condition).Value == TValue(1);
            Expect("THEN");
            Statements(holds);
            // With a first condition that fails and a second that holds, `run` stays true after
            // the first and turns false after the second, so a later ELSIF or the ELSE is read but
            // not run.
            run &= !holds;
        } while (m_tokens.Accept("ELSIF"));
        if (m_tokens.Accept("ELSE"))
            Statements(run);
        Expect("END IF");
    }

    void For(bool run)
    {
        // The counter is remembered by index, because a block inside the loop may add locals, and
        // a growing vector would leave a reference dangling.
        const std::size_t counter = m_locals.size(), offset = m_tokens.Peek().Offset;
        m_locals.push_back({m_tokens.Name(), DataType::Number});
        Expect("IN");
        const TExpression first = ParseValue(m_tokens);
        if (!m_tokens.Accept(".."))
            Unimplemented("this kind of loop", offset);
        const TExpression last = ParseValue(m_tokens);
        Expect("LOOP");
        const std::size_t body = m_tokens.Position();
        // When the loop is not to run, the bounds become 1 and 0, so that no step is taken and
        // nothing is evaluated.
        const std::int64_t end = run ? m_statement.Evaluate(last).Value.ToInteger() : 0;
        for (std::int64_t value = run ? m_statement.Evaluate(first).Value.ToInteger() : 1; value <= end; ++value) {
            if (m_statement.Session.TakeBreak())
                throw EServerError(Ora::Cancelled);
            // The loop counts in `value` and copies it here before each step, so a change to the
            // variable in the body does not alter the number of steps.
            m_locals[counter].Value = value;
            Statements(true);
            m_tokens.Seek(body);
            // Other sessions get their turn between the steps of a loop, as on a server.
            TLock(m_statement.Session).Without([] { std::this_thread::yield(); });
        }
        // One more reading without running goes past the body to END LOOP. It is needed after the
        // last step, which went back to the start, and for a range such as 5..1, which has no
        // steps.
        Statements(false);
        Expect("END LOOP");
        m_locals.resize(counter);
    }

    /// A statement that has no statements inside it.
    void Simple(const std::vector<TToken>& own)
    {
        // The inner statement has its own tokens but the text of the whole block, so offsets in
        // errors still count from the start of the block. It shares the variables, so what it sets
        // is seen afterwards.
        TStatement inner(m_statement.Session, TTokens(m_tokens.Sql(), own), m_statement.Variables);
        TTokens& tokens = inner.Tokens;
        // A bare RAISE throws the error that a handler took last.
        if (tokens.At("RAISE") && own.size() == 2 && m_handled)
            throw *m_handled;
        if (tokens.Accept("EXECUTE IMMEDIATE"))
            ExecuteImmediate(inner);
        else if (tokens.Accept("OPEN"))
            Open(inner);
        else if (AtQuery(tokens)
                 || tokens.AtAny(
                     {"INSERT", "UPDATE", "DELETE", "MERGE", "COMMIT", "ROLLBACK", "SAVEPOINT", "SET", "LOCK"}))
            StaticSql(inner, own.front().Offset);
        else
            TProcedure::Call(inner);
    }

    /// The server compiles the SQL of a block with the block, so a fault of its text is the block's.
    void StaticSql(TStatement& inner, std::size_t start) const
    {
        constexpr int FirstSyntaxError = 900;
        constexpr int LastSyntaxError = 999;
        try {
            inner.Execute();
        } catch (const EServerError& error) {
            // Codes from 900 to 999, such as 942 for a missing table, become faults of
            // compilation, which no handler of the block catches. Others, such as 1403, go on
            // unchanged and can be handled.
            if (error.Code < FirstSyntaxError || error.Code > LastSyntaxError)
                throw;
            CompilationError(error.Offset > start ? error.Offset : start, std::string("PL/SQL: ") + error.what(), start,
                             "PL/SQL: SQL Statement ignored");
        }
    }

    static TResult RunDynamic(TStatement& inner)
    {
        const TSqlText text(inner.Evaluate(ParseValue(inner.Tokens)).Value.Text);
        if (!inner.Tokens.AtEnd())
            Unimplemented("INTO and USING of a dynamic statement", inner.Tokens.Peek().Offset);
        // The dynamic text runs with an empty set of variables, so it cannot see those of the
        // block.
        TVariables none;
        return inner.Session.Run(text, none);
    }

    static void ExecuteImmediate(TStatement& inner)
    {
        // A unit that was created with errors comes back as a result and not as an exception, so
        // it is turned into an error here for the block to handle.
        if (RunDynamic(inner).CompiledWithErrors)
            throw EServerError(Ora::CompiledWithErrors);
    }

    static void Open(TStatement& inner)
    {
        TVariable* cursor = inner.Variables.Find(ParseValue(inner.Tokens));
        if (!cursor || !inner.Tokens.Accept("FOR"))
            Unimplemented("explicit cursors", inner.Tokens.Peek().Offset);
        // A query that stands in the block itself is executed with the block's variables; anything
        // else is an expression whose text is the query.
        cursor->Cursor = AtQuery(inner.Tokens) ? (inner.Execute(), inner.Result.Cursor) : RunDynamic(inner).Cursor;
        cursor->Assigned = true;
    }

    TStatement& m_statement;
    TTokens& m_tokens;
    std::vector<TVariable>& m_locals;
    // The error that a handler took last, kept for a bare RAISE.
    std::optional<EServerError> m_handled;
    /// The statement that raised the error that is on its way out.
    std::optional<std::size_t> m_raisedAt;
};

void RunBlock(TStatement& statement)
{
    TBlock(statement).Run();
    // Set after the run, so it replaces any count left by then. A block that ends with an error
    // gets neither this nor the profiler's record, because Run throws.
    statement.Result.RowCount = 1;
    RecordProfiledBlock(statement.Session, statement.Tokens.Sql());
}

const TStatementHandler handlers[] = {{"BEGIN", RunBlock}, {"DECLARE", RunBlock}, {"CALL", TProcedure::Call}};

} // namespace

} // namespace quillon::sandbox
