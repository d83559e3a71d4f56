/*
 * Shows a sequence's number options in one embedded frame, and overrides the object editor's load,
 * store, tab and database steps to keep that frame and the sequence in step.
 */
#pragma once

#include "editors/framework/object_editor.h"
#include "editors/sequences/identity_frame.h"
#include "metadata/sequences/sequence.h"

namespace quillon {

/// Creates or changes a sequence.
class TfmSequenceView : public TObjectEditor<TOraSequence> {
public:
    TfmSequenceView();

private:
    void LoadItem(TOraSequence& sequence) override;
    void StoreItem(TOraSequence& sequence) override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool CanRename() const override { return false; }

    CONTROL(TIdentityFrame, frmIdentity);
};

} // namespace quillon
