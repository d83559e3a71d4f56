/*
 * Provides one window that searches the options of several dialogs. Its constructor builds each
 * dialog once to index its captions and hands the results to the search frame as sources. Showing
 * a hit from the environment, editor or visual options creates a new dialog opened at that option.
 * A hit from the database registration first needs a database, which the user picks if there are
 * several aliases, and the focus then returns to the list of hits.
 */
#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "metadata/database/repository.h"
#include "options/editor/editor_dialog.h"
#include "options/environment/environment_dialog.h"
#include "options/search/find_option_frame.h"
#include "options/tools/select_value.h"
#include "options/visual/visual_dialog.h"
#include "registration/database_options.h"
#include "server/explorer_routes.h"
#include "shell/global_data.h"
#include "shell/windows/nav_bar_window.h"
#include "shell/windows/windows_manager.h"

#include <QKeyEvent>
#include <QScopeGuard>

namespace quillon {
namespace {

constexpr CollectionKind FindOptionKind{147};

// Declared ahead because ShowDatabaseOption() needs it, while its body needs the window class
// defined further down.
void FocusFindOptionWindow();

void ShowDatabaseOption(const TFoundOption& option)
{
    // The guard runs on each way out, including a cancelled choice, so the user can go on with the
    // next hit.
    const auto refocus = qScopeGuard(FocusFindOptionWindow);
    QList<Handle<TOraDatabase>> databases;
    QList<TDictValue> aliases;
    for (TOraDatabase& database : dmGlobal().GetDatabases()) {
        // Databases that share an alias are offered once, represented by the first of them.
        if (std::any_of(aliases.begin(), aliases.end(),
                        [&](const TDictValue& one) { return one.Name == *database.Alias; }))
            continue;
        // The id is the index that the database is about to get in the other list, so the two
        // appends belong together. Databases with the aliases A, B, A give A with id 0 and B with
        // id 1.
        aliases += {database.Alias, int(databases.size())};
        databases += &database;
    }
    // Index 0 serves a single alias without asking.
    int chosen = 0;
    if (aliases.size() > 1) {
        const TDictChoice choice = SelectDictValue(
            aliases, {.Caption = GetLocalizedText("sSelectDB", "Select database"), .Image = Icon("db-database")});
        if (!choice.Chosen)
            return;
        chosen = choice.Chosen->Id;
    }
    // value() returns a default handle when the list is empty, where at() would fail.
    if (TOraDatabase* database = databases.value(chosen))
        routes::explorer::EditDatabaseRegistrationAt(*database,
                                                     [&] { return ShowRegistrationDialog(*database, option); });
}

template <class Dialog>
TOptionSource SourceOf(const QString& kindText)
{
    // The dialog made here serves the index alone, and showing an option makes another one. The
    // finders must therefore hold names and indexes, not pointers to controls.
    return {kindText, IndexDialog(*CreateForm<Dialog>()),
            [](const TFoundOption& option) { CreateForm<Dialog>()->ExecuteFoundOption(option); }};
}

class TfmFindOption : public TfmBaseChildWithNavBar {
public:
    TfmFindOption()
    {
        SetHelpContext(this, 11400);
        SetDefaultSize(820, 420);
        setMinimumSize(526, 372);
        Lay(paClient, Padded{Column{Grow{frmFind}}});
        AddCommands(ngGeneral, {frmFind->aSearchOption});
        frmFind->buShowOption->hide();
        SetActiveControl(frmFind->edOption);

        // Covers the creation of up to four whole dialogs below.
        const TBusyCursor busy;
        auto& sources = frmFind->Sources;
        sources.push_back(SourceOf<TfmOraOptions>(GetLocalizedText("sEnvironmentOption", "Environment option")));
        sources.push_back(SourceOf<TfmOraEditorOptions>(GetLocalizedText("sEditorOption", "Editor option")));
        sources.push_back(SourceOf<TfmVisualOpts>(GetLocalizedText("sVisualOption", "Visual option")));
        // ShowDatabaseOption() calls this route and needs a database to edit, so without either of
        // them the registration options are left out of the search.
        if (routes::explorer::EditDatabaseRegistrationAt && dmGlobal().GetDatabases().Count() > 0) {
            sources.push_back({GetLocalizedText("sDBRegOption", "Register database option"),
                               IndexDialog(*CreateForm<TfmOraRegDBOptions>()), ShowDatabaseOption});
        }
    }

    CollectionKind GetObjectKind() const override { return FindOptionKind; }
    QIcon GetImage() const override { return Icon("edit-find"); }
    void UpdateCaption() override { SetCaption(GetLocalizedText("sFindOption", "Find Option")); }

    bool FormKeyDown(QKeyEvent& event) override
    {
        if (event.key() != Qt::Key_Escape)
            return TfmBaseChildWithNavBar::FormKeyDown(event);
        PostClose();
        return true;
    }

    CONTROL(TFindOptionFrame, frmFind);
};

void FocusFindOptionWindow()
{
    // The window may be gone by the time the option's dialog closes; then there is nothing to
    // focus.
    if (TfmFindOption* window = FindFormOfClass<TfmFindOption>()) {
        window->Show();
        window->frmFind->tlOptions->setFocus();
    }
}

} // namespace

void ShowFindOptionWindow()
{
    FindOrCreateForm<TfmFindOption>();
}

} // namespace quillon
