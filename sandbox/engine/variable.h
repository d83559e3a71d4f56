#pragma once

#include "sandbox/engine/table.h"

namespace quillon::sandbox {

class TCursor;

/// Where a LOB is stored, so that writing to its locator changes the row.
struct TLobPlace {
    TObjectName Table;
    std::string Column;
    std::int64_t Row = 0;
};

/// A bind variable, or a variable of a PL/SQL block.
struct TVariable {
    std::string Name;
    TType Type;
    TValue Value;
    /// The values of a PL/SQL table, or those that a RETURNING clause gave.
    TRow Elements;
    /// How many elements a PL/SQL table has room for; 0 for any other variable.
    std::size_t Capacity = 0;
    std::shared_ptr<TCursor> Cursor;
    /// One for each LOB that a RETURNING clause gave.
    std::vector<TLobPlace> Places;
    bool Assigned = false;
    bool Returned = false;
};

/// The variables that a statement can name.
struct TVariables {
    /// The variable that an expression names, or null. Throws ORA-01008 for a bind variable that is not bound.
    TVariable* Find(const TExpression& name)
    {
        const bool bind = name.Kind == TExpression::Form::Bind;
        if (!bind && (name.Kind != TExpression::Form::Name || Locals.empty()))
            return nullptr;
        const std::string wanted = bind ? name.Text : Join(name.Path, ".");
        std::vector<TVariable>& list = bind ? Binds : Locals;
        const auto found = std::find_if(list.rbegin(), list.rend(),
                                        [&](const TVariable& variable) { return variable.Name == wanted; });
        if (found == list.rend() && bind)
            throw EServerError(Ora::NotAllBound);
        return found == list.rend() ? nullptr : &*found;
    }

    std::vector<TVariable> Binds;
    std::vector<TVariable> Locals;
};

/// What a statement gave.
struct TResult {
    std::shared_ptr<TCursor> Cursor;
    std::int64_t RowCount = 0;
    std::string LastRowid;
    bool CompiledWithErrors = false;
};

} // namespace quillon::sandbox
