/*
 * Runs the registration program twice, then loads the repository to check that it holds just two
 * databases, which share host and login but differ in name and alias.
 */
#include "metadata/database/repository.h"
#include "server/server.h"
#include "support/environment.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace quillon {
namespace {

using namespace test;

// Returns the program's exit code, or a negative number that cannot pass for success: -1 when it
// did not start or finish within two minutes, -2 when it crashed.
int RegisterSample()
{
    QProcess process;
    process.start(BuildPath("bin/register_sample"), {});
    if (!process.waitForFinished(120'000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

TEST(SampleRegistration, GivesTheSampleAndASecondDatabaseToCompareItWithOnce)
{
    ASSERT_EQ(RegisterSample(), 0);
    ASSERT_EQ(RegisterSample(), 0) << "a second run adds nothing";

    TOraRepository repository;
    Server().AttachRepository(repository);
    ASSERT_TRUE(repository.Load());
    // Asserted, not merely expected, because the lines below index both entries.
    ASSERT_EQ(repository.Databases.Count(), 2);
    const TOraDatabase& sample = repository.Databases[0];
    const TOraDatabase& copy = repository.Databases[1];
    EXPECT_EQ(sample.Alias, "Sample");
    EXPECT_EQ(sample.Name, "SANDBOX");
    EXPECT_TRUE(sample.AutoConnect);
    // The compare and duplicate wizards offer as target the databases of the source's group but the source.
    EXPECT_EQ(copy.Host, sample.Host);
    EXPECT_NE(copy.Name, sample.Name);
    EXPECT_NE(copy.Alias, sample.Alias);
    EXPECT_EQ(copy.Login, sample.Login);
    EXPECT_EQ(copy.Password, sample.Password) << "it connects without a prompt, as the sample does";
    EXPECT_FALSE(copy.AutoConnect);
}

} // namespace
} // namespace quillon
