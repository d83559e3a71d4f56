/*
 * Checks libraries that are loaded at run time through a structure whose members are the imported
 * functions. Loaded constructs the structure, which opens the library and looks up its functions,
 * and gives the same instance afterwards.
 */
#include "foundation/dynamic_library.h"
#include "foundation/support/error_of.h"
#include "support/testing.h"

#include <zlib.h>

namespace quillon {
namespace {

using test::ErrorOf;
using testing::AllOf;
using testing::HasSubstr;

struct TAbsentLibrary final : TDynamicLibrary {
    TAbsentLibrary() : TDynamicLibrary("libquillon_absent.so.7", "Imports of tests") {}
};

struct TLibraryWithoutAFunction final : TDynamicLibrary {
    TLibraryWithoutAFunction() : TDynamicLibrary("libz.so.1", "Exports of tests") {}

    QUILLON_IMPORT(zlibVersion);
    // The lookup runs while the structure is constructed, so a missing function fails the load
    // itself and not a later call.
    void (*const absent)() = Import<void (*)()>("quillon_absent_function");
};

struct TZlib final : TDynamicLibrary {
    TZlib() : TDynamicLibrary("libz.so.1", "Compression") {}

    QUILLON_IMPORT(zlibVersion);
    QUILLON_IMPORT(crc32);
};

TEST(DynamicLibrary, AMissingLibraryOrFunctionIsAnErrorThatNamesItAndTheFeatureEachTimeItIsNeeded)
{
    // The second round shows that a failed load leaves no half-made instance that would pass for a
    // loaded one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(ErrorOf([] { Loaded<TAbsentLibrary>(); }).toStdString(),
                    AllOf(HasSubstr("Imports of tests"), HasSubstr("libquillon_absent.so.7")));
        EXPECT_THAT(ErrorOf([] { Loaded<TLibraryWithoutAFunction>(); }).toStdString(),
                    AllOf(HasSubstr("Exports of tests"), HasSubstr("quillon_absent_function"), HasSubstr("libz.so.1")));
    }
}

TEST(DynamicLibrary, CallsTheFunctionsOfTheLibraryWithTheTypesOfItsHeaderThroughOneInstance)
{
    const TZlib& zlib = Loaded<TZlib>();
    EXPECT_EQ(&zlib, &Loaded<TZlib>());
    // Holds only where the installed library has the version of the header used for the build.
    EXPECT_STREQ(zlib.zlibVersion(), ZLIB_VERSION);
    const QByteArray bytes = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(zlib.crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()), 0x414FA339u);
}

} // namespace
} // namespace quillon
