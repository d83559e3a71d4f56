#pragma once

#include "editors/framework/object_editor.h"
#include "metadata/external/directory.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quillon {

/// Creates a directory object or points it at another path of the server.
class TfmDirectoryView : public TObjectEditor<TOraDirectory> {
public:
    TfmDirectoryView();

    /// As typed: a path of the server is case-sensitive and may be long.
    CONTROL(QLineEdit, edDirectoryPath);
    CONTROL(QCheckBox, chReplaceIfExists, "Replace if exists", with::Hidden);

private:
    void LoadItem(TOraDirectory& directory) override;
    void StoreItem(TOraDirectory& directory) override;
    void UpdateTabs() override;
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }
};

} // namespace quillon
