#pragma once

#include "controls/editors/combo_boxes.h"
#include "editors/framework/object_editor.h"
#include "metadata/external/library.h"

#include <QLineEdit>

namespace quillon {

/// Creates a library of external procedures, or points it at another file.
class TfmLibraryView : public TObjectEditor<TOraLibrary> {
public:
    TfmLibraryView();

    /// As typed: a file of the server.
    CONTROL(QLineEdit, edFilename);
    CONTROL(TImageComboBox, cbDBLink);

private:
    void LoadItem(TOraLibrary& library) override;
    void StoreItem(TOraLibrary& library) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool CanRename() const override { return false; }
};

} // namespace quillon
