#pragma once

#include "options/feed/feed_page.h"

namespace quillon {

/// What the feed knows of the program and its installation.
struct TProductInfo {
    /// The facts of this build.
    static TProductInfo Current();

    QString Version;
    QString FeedURL;
    QString PackageFileName;
    /// Holds the stored answer and the downloaded package.
    QString Folder;
    QString StoreFileName;
    QString UpgraderPath;
    /// The maker's public Ed25519 key. Without one every package is refused.
    QByteArray SigningKey;
};

/// Whether the download is this product's package of a newer version.
bool IsUpgradeFor(const TUpdateInfo& record, const TProductInfo& product);

/// Checks a package against its detached signature, stores it, and offers to start the upgrader. A package that fails
/// is reported and never reaches the disk. True when the upgrader runs and the program is to end.
bool RunUpgrade(const QByteArray& package, const QByteArray& signature, const TProductInfo& product);

} // namespace quillon
