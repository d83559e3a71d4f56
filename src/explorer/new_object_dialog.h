#pragma once

#include "controls/editors/combo_boxes.h"
#include "foundation/kinds.h"
#include "shell/dialogs/dialog.h"

#include <QListWidget>

namespace quillon {

class TOraDatabase;

/// Asks which kind of object to create, and in which of the connected databases.
class TfmNewObject : public TfmDialog {
public:
    explicit TfmNewObject(const TOraDatabase* database);

    TOraDatabase* GetDatabase() const;
    /// None when nothing is selected.
    ObjectKind GetSelectedKind() const;

private:
    void FillKinds();

    CONTROL(TImageComboBox, cbDatabase);
    CONTROL(QLabel, tpSelectType, " Select the type of object to create");
    CONTROL(QListWidget, lvNew);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// The kinds of the database that have an editor for a new object, the report last.
QList<ObjectKind> GetCreatableKinds(const TOraDatabase& database);

} // namespace quillon
