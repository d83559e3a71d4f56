#pragma once

#include "sandbox/engine/cursor.h"
#include "sandbox/engine/home.h"
#include "sandbox/engine/session.h"
#include "sandbox/support/sandbox_database.h"

namespace quillon::sandbox {

/// A session of a client, without the call interface in between.
struct TTestClient {
    explicit TTestClient(const std::string& user = "scott", const std::string& password = "tiger")
        : Session(TSession::LogOn(Connect("ORCL"), user, password, TSession::Role::Normal))
    {
    }

    TResult Run(const std::string& sql) { return Session->Execute(TSqlText(sql), Variables); }

    /// The rows as "a,b;c,d".
    std::string Read(TCursor& cursor)
    {
        const TLock lock(*Session);
        TNames rows;
        for (TRow row; cursor.Next(row);) {
            TNames values;
            for (std::size_t column = 0; column < cursor.Columns.size(); ++column)
                values.push_back(row[column].ToString());
            rows.push_back(Join(values, ","));
        }
        return Join(rows, ";");
    }

    /// The rows of a query, nothing for another statement, or the error's number as "ORA-00942".
    std::string operator()(const std::string& sql)
    {
        try {
            const TResult result = Run(sql);
            return result.Cursor ? Read(*result.Cursor) : "";
        } catch (const EServerError& error) {
            LastError = error.what();
            return LastError.substr(0, LastError.find(':'));
        }
    }

    std::shared_ptr<TSession> Session;
    TVariables Variables;
    std::string LastError;
};

/// A statement and what it gives.
struct TStep {
    std::string Sql;
    std::string Outcome;
};

void Play(TTestClient& client, const std::vector<TStep>& steps);
/// As SCOTT, on a fresh database.
void Play(const std::vector<TStep>& steps);

} // namespace quillon::sandbox
