#pragma once

namespace quillon {

class TRegistryKey;
struct TEditorProperties;

/// Takes over, once, the editor options that version 3.3 left below the key of the settings. Throws ERegistryError.
void MigrateEditorOptionsVer33(TEditorProperties& editor, const TRegistryKey& settingsKey);

} // namespace quillon
