/*
 * Carries out what a test's rule asks of the statement it answers. Values are read from and
 * written to the caller's bind variables, while rows and counts go into the caller's result, both
 * held by reference. Queries and further statements run through the caller's session.
 */
#include "sandbox/engine/call.h"

#include "sandbox/engine/cursor.h"
#include "sandbox/engine/session.h"

namespace quillon::sandbox {
namespace {

std::string Normalized(std::string_view text)
{
    std::string result = Upper(text);
    std::replace_if(result.begin(), result.end(), IsSpace, ' ');
    result.erase(std::unique(result.begin(), result.end(), [](char l, char r) { return l == ' ' && r == ' '; }),
                 result.end());
    return result;
}

} // namespace

// The pieces between percent signs must occur in order without overlapping, but anywhere in the
// statement: AB%BC does not match ABC, since the search for BC starts after AB.
bool MatchesPattern(std::string_view sql, std::string_view pattern)
{
    const std::string text = Normalized(sql);
    std::size_t at = 0;
    for (const std::string& piece : Split(Normalized(pattern), '%')) {
        at = text.find(piece, at);
        if (at == std::string::npos)
            return false;
        at += piece.size();
    }
    return true;
}

TVariable& TCall::Variable(const std::string& name) const
{
    return *m_variables.Find({.Kind = TExpression::Form::Bind, .Text = Upper(name)});
}

std::string TCall::Get(const std::string& variable) const
{
    return Variable(variable).Value.ToString();
}

void TCall::Set(const std::string& name, const TValue& value)
{
    TVariable& variable = Variable(name);
    // Bytes, and whatever goes into a Boolean variable, are stored unchanged; other values pass
    // through text to take the variable's declared type.
    const bool asItIs = value.Kind == TValue::Form::Bytes || variable.Type.Kind == DataType::Boolean;
    variable.Value = asItIs ? value : FromPlainText(value.ToString(), variable.Type);
    variable.Assigned = true;
}

void TCall::SetRowCount(std::int64_t count)
{
    m_result.RowCount = count;
}

void TCall::SetRows(const TNames& columns, const std::vector<TNames>& rows)
{
    std::vector<TResultColumn> described;
    for (const std::string& column : columns) {
        const TSqlText text(column);
        TTokens tokens = text.Read();
        described.push_back(
            {.Name = tokens.Take().Text, .Type = tokens.AtEnd() ? TType(DataType::Varchar) : ParseType(tokens)});
    }
    // A row shorter than the columns keeps default values at its end, and surplus values are
    // dropped.
    std::vector<TRow> values(rows.size(), TRow(columns.size()));
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < std::min(columns.size(), rows[row].size()); ++column)
            values[row][column] = FromPlainText(rows[row][column], described[column].Type);
    m_result.Cursor = std::make_shared<TCursor>(Session.shared_from_this(), std::move(described), std::move(values));
}

void TCall::SetCursor(const std::string& name, const std::string& query)
{
    TVariable& variable = Variable(name);
    variable.Cursor = Session.Run(TSqlText(query), m_variables).Cursor;
    variable.Assigned = true;
}

void TCall::Execute(const std::string& sql)
{
    // Replaces the whole result, so a row count or rows set earlier are lost.
    m_result = Session.Run(TSqlText(sql), m_variables);
}

void TCall::WaitUntil(const std::function<bool()>& condition)
{
    Session.WaitUntil(condition);
}

void TCall::LoseConnection()
{
    Session.Lose();
    Session.RequireConnection();
    // Reached only if RequireConnection returns, so that this function never does, as its
    // declaration promises.
    throw EServerError(Ora::ConnectionLost);
}

} // namespace quillon::sandbox
