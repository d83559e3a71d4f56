#include "compare/oracle/compare_consts.h"
#include "compare/oracle/ora_compare.h"
#include "foundation/ini_file.h"
#include "support/testing.h"

#include <QTemporaryDir>

namespace quillon::test {
namespace {

TEST(OracleCompareOptions, InvalidObjectsChoiceIsStoredWithTheOptions)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    QTemporaryDir folder;
    for (const bool compareInvalid : {true, false}) {
        TnewOraCompareOptions options;
        options.CompareInvalid = compareInvalid;
        const QString fileName = folder.filePath(QString("options%1.ini").arg(compareInvalid));
        {
            TIniFile ini(fileName);
            options.SaveToStorage(ini, "Options");
            ini.UpdateFile();
        }
        const TIniFile ini(fileName);
        EXPECT_TRUE(ini.ValueExists("Options", "CompareInvalid"));
        // Loaded over the other value, so that a value that is not read shows.
        TnewOraCompareOptions loaded;
        loaded.CompareInvalid = !compareInvalid;
        loaded.LoadFromStorage(ini, "Options");
        EXPECT_EQ(loaded.CompareInvalid, compareInvalid);
    }
    // Options stored without the choice load it as off, whatever the options held before.
    const QString fileName = folder.filePath("bare.ini");
    {
        TIniFile ini(fileName);
        ini.WriteBool("Options", "CaseSensitive", true);
        ini.UpdateFile();
    }
    TnewOraCompareOptions loaded;
    loaded.CompareInvalid = true;
    loaded.LoadFromStorage(TIniFile(fileName), "Options");
    EXPECT_FALSE(loaded.CompareInvalid);
}

} // namespace
} // namespace quillon::test
