#pragma once

#include <functional>

class QWidget;

namespace quillon {

class TBaseForm;
class TfmDialogTree;
class TLocalizedFrame;

/// The ways from the bases to the windows above them, installed at start-up. What is not installed does not happen.
struct TShellHooks {
    /// Opens the window in which the form's texts are translated.
    std::function<void(TBaseForm& form)> LocalizeForm;
    /// Makes the option search as a child of the dialog's find page.
    std::function<TLocalizedFrame*(TfmDialogTree& dialog, QWidget* page)> CreateOptionSearchFrame;
    /// The program was started by another one, and its main window stays hidden.
    bool IsAutomationServer = false;
};

TShellHooks& ShellHooks();

} // namespace quillon
