#include "platform/program_module.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(ProgramModule, AModuleThatIsNotInstalledIsAnErrorThatNamesIt)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            ProgramModule("missing");
            FAIL() << "a missing module was loaded";
        } catch (const EError& error) {
            EXPECT_EQ(error.Message(), "The module missing of the program is not installed.");
        }
    }
}

} // namespace
} // namespace quillon
