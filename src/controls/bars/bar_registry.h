#pragma once

#include <QString>

namespace quillon {

class TBarManager;

/// Keeps the user's arrangement of a window's bars in the settings store, together with the design that it was made
/// from, so that the buttons which a new version adds or drops can be merged into it. It never throws.
class TBarRegistry {
public:
    TBarRegistry(TBarManager& manager, QString key) : Key(std::move(key)), m_manager(manager) {}

    QString Key;

    /// Call it once the bars are built. True when a stored layout was found and applied.
    bool Load();
    /// Without an earlier `Load` it only deletes the key, and so does a save that fails.
    void Save() const;
    /// Puts the design back.
    void RestoreDesigned(bool hideAll = false);

private:
    TBarManager& m_manager;
    bool m_loaded = false;
};

} // namespace quillon
