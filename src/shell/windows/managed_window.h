#pragma once

#include "foundation/kinds.h"

#include <QIcon>
#include <QString>

namespace quillon {

class TOraDatabase;

/// A `TBaseForm` that the window manager lists: a child window or a wizard that is not modal.
class IManagedWindow {
public:
    virtual TOraDatabase* GetManagerDatabase() const = 0;
    /// Null detaches the window.
    virtual void SetManagerDatabase(TOraDatabase* database) = 0;
    /// The picture of the window and of its entries in the lists of windows.
    virtual QIcon GetImage() const = 0;
    virtual CollectionKind GetObjectKind() const = 0;
    /// Whether a disconnect closes the window; if not, it detaches it.
    virtual bool ClosesWithDatabase() const { return true; }
    virtual bool IsModifiedForList() const { return false; }
    virtual QString GetWindowListCaption() const = 0;
    /// Closes the window after the current event, without a question.
    virtual void CloseDeferred() = 0;
    /// Gives the window its default size.
    virtual void AdjustWindowSize() = 0;
    virtual bool IsBoundTo(const TOraDatabase* database) const { return database == GetManagerDatabase(); }

protected:
    ~IManagedWindow() = default;
};

} // namespace quillon
