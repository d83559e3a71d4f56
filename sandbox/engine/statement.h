#pragma once

#include "sandbox/engine/session.h"

namespace quillon::sandbox {

/// A statement that is being carried out, as its handler gets it: under the lock, with the opening words read.
class TStatement {
public:
    TStatement(TSession& session, TTokens tokens, TVariables& variables)
        : Session(session),
          Dictionary(session.Database.Dictionary),
          Catalog(session.Database.Catalog),
          Tokens(tokens),
          Variables(variables)
    {
    }

    /// Finds the handler and runs it. A statement that fails leaves nothing behind.
    void Execute();

    bool Has(std::string_view modifier) const { return Contains(Modifiers, modifier); }
    /// Reads "owner.name" or "name".
    TObjectName ObjectName(Ora error = Ora::InvalidTableName);
    /// The same for an object that the statement creates, alters or drops; checks that the user may.
    TObjectName TargetName();

    TTypedValue Evaluate(const TExpression& expression);
    /// Converts the value to the type of the variable that `target` names.
    void Assign(const TExpression& target, TTypedValue value);

    TSession& Session;
    TDictionary& Dictionary;
    TCatalog& Catalog;
    TTokens Tokens;
    TVariables& Variables;
    TResult Result;
    bool DescribeOnly = false;
    /// The opening words: "CREATE", then such as "OR REPLACE", "PUBLIC" and "UNIQUE", then "INDEX".
    std::string Verb;
    TNames Modifiers;
    std::string Noun;
};

/// An object of this type at namespace scope makes a statement known; the longest opening that fits is taken.
///
/// A statement that starts with CREATE, ALTER (but not ALTER SESSION), DROP, RENAME, TRUNCATE, COMMENT, GRANT or REVOKE
/// commits first, and its changes to the dictionary are undone if it fails.
struct TStatementHandler {
    /// The opening leaves out the modifiers: "CREATE INDEX".
    TStatementHandler(std::string_view opening, std::function<void(TStatement&)> handler);
};

} // namespace quillon::sandbox
