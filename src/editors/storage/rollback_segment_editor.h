#pragma once

#include "controls/editors/combo_boxes.h"
#include "editors/framework/object_editor.h"
#include "metadata/storage/rollback_segment.h"

#include <QCheckBox>

namespace quillon {

/// Creates a rollback segment, and changes the storage and the state of an existing one.
class TfmRollbackSegmentView : public TObjectEditor<TOraRollbackSegment> {
public:
    TfmRollbackSegmentView();

    CONTROL(TImageComboBox, cbTablespace);
    CONTROL(QCheckBox, chPublic, "Public");
    CONTROL(QCheckBox, chOnline, "Online");
    CONTROL(QComboBox, cbInitial, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbNext, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbOptimal, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbMinExtents, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbMaxExtents, with::Editable, QStringList{"UNLIMITED"});

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraRollbackSegment& segment) override;
    void StoreItem(TOraRollbackSegment& segment) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    QString GetNameWord() const override { return "ROLLBACKSEGMENT"; }
    bool HasDependencies() const override { return false; }
    bool CanHaveSynonym() const override { return false; }
    bool CanRename() const override { return false; }
};

/// A size box's bytes: "DEFAULT" is 55296, the default extent; nothing for a text that is not a whole number.
std::optional<qint64> RollbackSizeOf(const QString& text);
/// A number box's extents: "UNLIMITED" is 5000 and "DEFAULT" -1; nothing for a text that is not a whole number.
std::optional<int> RollbackExtentsOf(const QString& text);

} // namespace quillon
