/*
 * Connects the options windows to the rest of the program, which reaches them by window id,
 * command name or route. Nothing is opened during registration: each entry holds a function that
 * creates or runs its window when it is called. The start-up route begins the polling of the feed
 * and then offers the tip of the day.
 */
#include "options/windows.h"

#include "designer/window/designer_routes.h"
#include "options/editor/editor_dialog.h"
#include "options/environment/designer_page_options.h"
#include "options/environment/environment_dialog.h"
#include "options/export/options_export.h"
#include "options/feed/feed_window.h"
#include "options/languages/component_texts.h"
#include "options/languages/language_dialogs.h"
#include "options/search/find_option_frame.h"
#include "options/tools/external_tools.h"
#include "options/tools/tips.h"
#include "options/visual/visual_dialog.h"
#include "server/class_factory.h"
#include "shell/hooks.h"
#include "shell/windows/windows_manager.h"

namespace quillon {

void RegisterOptionsWindows()
{
    TOraClassFactory& factory = ClassFactory();
    factory.Register<TfmOraOptions>(WindowId::OptionsDialog);
    factory.Register<TfmOraEditorOptions>(WindowId::EditorOptionsDialog);
    factory.RegisterCommand("aVisualOptions", [] { RunDialog<TfmVisualOpts>(); });
    factory.RegisterCommand("aFindOption", ShowFindOptionWindow);
    factory.RegisterCommand("aExtTools", EditExternalTools);
    factory.RegisterCommand("aSelectLanguage", SelectLanguage);
    // False marks a request by the user, which shows a tip even when tips at start-up are turned
    // off.
    factory.RegisterCommand("aTipOfTheDay", [] { ShowTipOfTheDay(false); });
    factory.RegisterCommand("aSaveSettings", [] { FindOrCreateForm<TfmOptionsExport>(); });

    routes::ShowEnvironmentOptions = [](int pageCode) {
        return CreateForm<TfmOraOptions>()->ExecuteAtPageCode(pageCode);
    };
    // The page options work on the model that the caller passes, so the model has to last until
    // the dialog closes.
    routes::designer::ShowPageOptions = [](TvDBDModel& model) { return RunDialog<TfmVDBDVisualOptions>(model); };
    routes::AfterStartUp = [] {
        StartFeedPolling(*MainForm());
        ShowTipOfTheDay(true);
    };
    ShellHooks().LocalizeForm = LocalizeForm;
    ShellHooks().CreateOptionSearchFrame = CreateFindOptionFrame;
    LocalizeComponentTexts();
}

} // namespace quillon
