#include "sandbox/support/sandbox_database.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(SandboxSql, ReadsTheSample)
{
    EXPECT_EQ(TSandboxDatabase().Value("select count(*) from emp").toStdString(), "14");
}

} // namespace
} // namespace quillon
