/*
 * Runs each statement through the client and compares its outcome with EXPECT_EQ, so a mismatch is
 * reported and later steps still run.
 */
#include "client.h"

#include <gtest/gtest.h>

namespace quillon::sandbox {

void Play(TTestClient& client, const std::vector<TStep>& steps)
{
    for (const auto& [sql, outcome] : steps) {
        client.LastError.clear();
        EXPECT_EQ(client(sql), outcome) << sql << '\n' << client.LastError;
    }
}

void Play(const std::vector<TStep>& steps)
{
    const TSandboxDatabase database;
    TTestClient client;
    Play(client, steps);
}

} // namespace quillon::sandbox
