/*
 * Asks for modules that cannot be had and checks that the error tells the user which module it was
 * and, for a broken file, why it failed to load.
 */
#include "platform/program_module.h"
#include "support/testing.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

namespace quillon {
namespace {

TEST(ProgramModule, AModuleThatIsNotInstalledIsAnErrorThatNamesIt)
{
    // The second attempt shows that a failed load is not remembered as a loaded module.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            ProgramModule("missing");
            FAIL() << "a missing module was loaded";
        } catch (const EError& error) {
            EXPECT_EQ(error.Message(), "The module missing of the program is not installed.");
        }
    }
}

TEST(ProgramModule, AModuleThatCannotBeLoadedIsAnErrorThatSaysWhy)
{
    // The process number keeps test processes that run at the same time from using the same file.
    const QString name = QString("unreadable%1").arg(QCoreApplication::applicationPid());
    const QString path = QCoreApplication::applicationDirPath() + "/../lib/quillon_" + name + ".so";
    const auto remove = qScopeGuard([&] { QFile::remove(path); });
    test::WriteBytes(path, "not a module");
    try {
        ProgramModule(name);
        FAIL() << "a broken module was loaded";
    } catch (const EError& error) {
        const QString start = "The module " + name + " of the program could not be loaded: ";
        EXPECT_TRUE(error.Message().startsWith(start)) << error.Message();
        // The message must go on after the fixed start, so a reason follows the colon.
        EXPECT_GT(error.Message().size(), start.size()) << error.Message();
    }
}

} // namespace
} // namespace quillon
