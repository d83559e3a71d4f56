#pragma once

#include "shell/wizards/non_modal_wizard.h"

namespace quillon::test {

/// A wizard that runs nothing and can always close: it stands among the background processes.
class TfmIdleWizard : public TfmNonModalWizard {
    bool IsWorking() const override { return false; }
    QIcon GetImage() const override { return {}; }
    QString GetWizardCaption() const override { return "Idle"; }
    void StartWork() override {}
    void StopWork() override {}
    bool CanCloseWizard() override { return true; }
};

} // namespace quillon::test
