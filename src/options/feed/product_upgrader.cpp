/*
 * Decides whether a download is an upgrade for this program, checks the package and starts the
 * upgrader. TProductInfo::Current gathers the version, names and folders that the other functions
 * work with. RunUpgrade goes through signature, storing, presence of the upgrader and the user's
 * consent in that order, and answers true only after the upgrader has been started.
 */
#include "options/feed/product_upgrader.h"

#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "foundation/sodium_library.h"
#include "platform/processes.h"
#include "server/app_consts.h"
#include "settings/versions.h"

#include <QFileInfo>

namespace quillon {
namespace {

bool IsSigned(const QByteArray& package, const QByteArray& signature, const QByteArray& key)
{
    const auto bytes = [](const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); };
    // The sizes come first because libsodium takes no length for the key or the signature and
    // would read past the end of a shorter one. It answers 0 for a match.
    return key.size() == crypto_sign_PUBLICKEYBYTES && signature.size() == crypto_sign_BYTES
           && Sodium().crypto_sign_verify_detached(bytes(signature), bytes(package), package.size(), bytes(key)) == 0;
}

} // namespace

TProductInfo TProductInfo::Current()
{
    const TBaseManagerConsts& program = GetAppConsts().Program;
    return {.Version = GetAppFileVersion(),
            .FeedURL = program.UpdateFeedURL,
            .PackageFileName = program.UpgradePackageFileName,
            .Folder = GetDataFolder(),
            .StoreFileName = "ntuserdirect_" + program.InternalName + ".dat",
            .UpgraderPath = GetApplicationDir() + "Upgrade.exe",
            .SigningKey = {}};
}

bool IsUpgradeFor(const TUpdateInfo& record, const TProductInfo& product)
{
    // The slash makes the whole file name count: for the package "app.zip", an address ending in
    // "/myapp.zip" does not match.
    return record.URL.endsWith(u'/' + product.PackageFileName)
           && CompareVersionTexts(product.Version, record.Version) < 0;
}

bool RunUpgrade(const QByteArray& package, const QByteArray& signature, const TProductInfo& product)
{
    if (!IsSigned(package, signature, product.SigningKey)) {
        ShowErrorBox(Tr("The downloaded package does not bear the maker's signature and has been deleted."));
        return false;
    }
    QString folder = product.Folder;
    try {
        // If the data folder cannot be created, the package goes to the program's folder. A
        // failure to write it there or here is not caught and reaches the caller.
        ForceDirectories(folder);
    } catch (const EFileError&) {
        folder = GetApplicationDir();
    }
    const QString path = ConcatPath(folder, "Upgrade.zip");
    WriteFileSafely(path, package);

    // This refusal and the next leave Upgrade.zip on the disk.
    if (!QFileInfo::exists(product.UpgraderPath)) {
        ShowErrorBox(GetLocalizedText(
            "sConnotUpgrade",
            "Cannot upgrade: no the 'Upgrade.exe' file.\r\nPlease download the full version from the website."));
        return false;
    }
    if (!ConfirmYesNo(GetLocalizedText("sWantToUpgradeNow",
                                       "To upgrade you should close the program. Do you want to upgrade now?"))) {
        ShowInformationBox(FormatLocalizedText(
            "sHowToUpgradeLater", "Run %s to upgrade the program, when you'll be ready", product.UpgraderPath));
        return false;
    }
    // The upgrader's one argument is the full path of the stored package.
    StartProcess({product.UpgraderPath, {path}});
    return true;
}

} // namespace quillon
