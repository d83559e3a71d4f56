#pragma once

#include "foundation/option.h"
#include "settings/normalizers.h"

namespace quillon {

struct TAppLanguage : TSettingsGroup {
    Option<QString> Name{this, "Name"};
    Option<QString> FileName{this, "FileName"};
};

/// The language files that are known, and which of them is active.
struct TAppLocalization : TSettingsGroup {
    SubGroup<Collection<TAppLanguage>> Languages{this, "Languages"};
    /// -1 for the built-in texts.
    Option<int> ActiveLanguage{this, "ActiveLanguage", -1};
    Option<QString, AsFolder> DefaultDir{this, "DefaultDir", DefaultLanguageFolder()};
    Option<bool> AutoScanLangs{this, "AutoScanLangs", true};

    /// Adds the ".lng" files of DefaultDir that are not listed yet, after emptying the list if asked to.
    void ScanLanguages(bool clear);

    static QString DefaultLanguageFolder();
};

} // namespace quillon
