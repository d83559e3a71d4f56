#pragma once

// "Save Settings...": writes chosen branches of the program's settings into one file of the registry editor's export
// format, on a worker, so that another profile or machine can read them back. The list of branches has no widgets.

#include "controls/editors/button_edit.h"
#include "controls/tree/tree_list.h"
#include "shell/wizards/threaded_wizard.h"

namespace quillon {

/// One branch of the settings: a key below the program's own, or the program key's own values.
struct TSettingsBranch {
    QString Caption;
    QString Path; ///< the full key path
    bool Recursive = true;
    /// The registered databases: their items are renumbered from 0, whatever gaps the store has.
    bool Renumber = false;
};

/// The branches that the store holds now: the program's own values first, then each key below it, in store order.
QList<TSettingsBranch> StoredSettingsBranches();

/// Writes the branches into the file, replacing it once they are all written: a failure, or a stop that `progress`
/// throws, leaves the old file. `progress` hears each branch.
void ExportSettings(const QString& fileName, const QList<TSettingsBranch>& branches,
                    const std::function<void(const TSettingsBranch&)>& progress = {});

class TfmOptionsExport : public TfmThreadedWizard {
public:
    TfmOptionsExport();

    QIcon GetImage() const override;
    /// The branches that are ticked.
    QList<TSettingsBranch> ChosenBranches() const;

    CONTROL(TTabSheet, tsBranches);
    CONTROL(TTreeList, tlBranches);
    CONTROL(TFileNameEdit, feFileName, FileDialogKind::Save, "Registry files (*.reg)|*.reg|All files (*.*)|*.*", "reg");
    CONTROL(TProgressFrame, ProgressFrame);

protected:
    QString GetFormIdent() const override { return "fmOptionsExport"; }
    QString GetWizardCaption() const override;
    bool CanStartWork() override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;
    void UpdateBackAction() override;

private:
    QList<TSettingsBranch> m_branches;
};

} // namespace quillon
