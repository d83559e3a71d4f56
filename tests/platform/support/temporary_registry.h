#pragma once

#include "platform/registry.h"

#include <QTemporaryDir>

namespace quillon {

/// An empty settings store that stands in for the user's while the object lives.
class TTemporaryRegistry {
public:
    TTemporaryRegistry() = default;
    ~TTemporaryRegistry() { TRegistry::RedirectCurrentUser(m_previous); }
    Q_DISABLE_COPY_MOVE(TTemporaryRegistry)

    QString FileName() const { return m_registry.FileName(); }

private:
    QTemporaryDir m_folder;
    TRegistry m_registry{m_folder.filePath("registry.db")};
    TRegistry* m_previous = TRegistry::RedirectCurrentUser(&m_registry);
};

} // namespace quillon
