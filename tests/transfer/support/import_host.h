#pragma once

// For the tests of the import: a threaded wizard that only hosts what a test gives it, such as an import progress
// frame. It starts no work of its own.

#include "shell/wizards/threaded_wizard.h"

namespace quillon::test {

class TfmImportHost : public TfmThreadedWizard {
public:
    QIcon GetImage() const override { return {}; }

private:
    QString GetWizardCaption() const override { return "Import"; }
    TThreadPtr<TWizardThread> CreateWorkThread() override { return nullptr; }
};

} // namespace quillon::test
