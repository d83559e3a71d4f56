// Every command of every window, run once as a user who backs out of each question would, with the sandbox connected.
// The log of what each command opened is printed, for a reader who judges whether that was its job.

#include "app/main_window.h"
#include "app/windows.h"
#include "controls/dialogs/message_form.h"
#include "controls/panels/nav_bar.h"
#include "controls/panels/page_control.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "explorer/explorer.h"
#include "foundation/captions.h"
#include "platform/desktop.h"
#include "server/class_factory.h"
#include "server/explorer_routes.h"
#include "server/hooks.h"
#include "shell/support/shell_test.h"
#include "shell/windows/child_window.h"
#include "shell/windows/tool_window.h"
#include "sqleditor/memo/sql_memo.h"
#include "sqlwindow/window/ora_editor.h"
#include "support/environment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QWidgetAction>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>

namespace quillon {
namespace {

using namespace test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A command that does not return within this has hung; nothing else in the test would notice.
constexpr auto Patience = 30s;
/// More than any window has, so that a menu that keeps growing cannot keep the test going.
constexpr int MostCommands = 400;

/// Ends the process when a step does not come back in time, naming the step.
class TWatchdog {
public:
    // The thread starts in the initializer list and reads the other members at once. This works
    // because m_thread is declared last, so the mutex, condition variable and step already exist
    // when Watch begins.
    TWatchdog() : m_thread([this] { Watch(); }) {}
    ~TWatchdog()
    {
        {
            // The flag is set under the mutex so that Watch cannot test it, miss the notification
            // and then sleep forever. The lock is released before the join, since Watch needs the
            // mutex to wake up and leave its loop.
            const std::scoped_lock lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Q_DISABLE_COPY_MOVE(TWatchdog)

    void Arm(const QString& step)
    {
        {
            // Step and deadline change together under the lock, so Watch never pairs a new step
            // with an old deadline. Arming again while armed simply replaces both and grants the
            // full time anew.
            const std::scoped_lock lock(m_mutex);
            m_step = step.toStdString();
            m_deadline = Clock::now() + Patience;
        }
        // Without this wake-up an idle watcher would stay in its wait without a deadline and never
        // time the new step.
        m_wake.notify_all();
    }
    void Disarm()
    {
        // No notification is needed here. Watch may sleep on until the old deadline, but it then
        // finds the step empty and goes back to waiting without a deadline.
        const std::scoped_lock lock(m_mutex);
        m_step.clear();
    }

private:
    void Watch()
    {
        // The lock is held throughout except while waiting, so each pass sees a consistent step,
        // deadline and stop flag.
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            // An empty step means that nothing is timed. Otherwise a timeout alone does not count
            // as a hang, because the step may have been replaced during the wait: with a first
            // deadline at 30 s and a new step armed at 29 s, the deadline is 59 s, so a wake-up at
            // 30 s fails the clock test and the loop waits again.
            if (m_step.empty()) {
                m_wake.wait(lock);
            } else if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && !m_step.empty()
                       && Clock::now() >= m_deadline) {
                // The message is written and flushed before the abort, which need not flush open
                // streams. The whole process has to end, because this thread cannot make the hung
                // one return.
                std::fprintf(stderr, "Hung: %s did not return within %lld s\n", m_step.c_str(),
                             static_cast<long long>(std::chrono::seconds(Patience).count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Empty while disarmed. The mutex guards this, the deadline and the stop flag, which both
    // threads use.
    std::string m_step;
    Clock::time_point m_deadline;
    bool m_stopping = false;
    // Must stay the last member, so that everything the thread reads is constructed before it
    // starts.
    std::thread m_thread;
};

/// Cancels the file, colour and font dialogs and keeps the desktop's programs away, noting each.
class TOutsideStandIns : private IPickerDialogs {
public:
    TOutsideStandIns() : m_previous(SetPickerDialogs(this))
    {
        // The handler captures this object, so it must not outlive it; the destructor replaces it
        // with an empty one. It only records the file, so no other program is started by it.
        SetShellHandler([this](ShellVerb verb, const QString& file) {
            m_seen += (verb == ShellVerb::Open ? "opens " : "prints ") + file;
            return true;
        });
    }
    ~TOutsideStandIns() override
    {
        SetShellHandler({});
        SetPickerDialogs(m_previous);
    }
    Q_DISABLE_COPY_MOVE(TOutsideStandIns)

    QStringList Take() { return std::exchange(m_seen, {}); }
    // Puts entries that were taken earlier in front of those noted since, which keeps the list in
    // the order in which things happened.
    void PutBack(const QStringList& seen) { m_seen = seen + m_seen; }

private:
    QStringList PickFiles(FileDialogKind, TFileDialogOptions& options) override
    {
        // An empty list, like the empty optionals below, is the answer of a user who picked
        // nothing. The title is noted so that the log tells one file dialog from another.
        m_seen += "file dialog \"" + options.Title + '"';
        return {};
    }
    std::optional<QColor> PickColor(const QColor&) override
    {
        m_seen += "colour dialog";
        return std::nullopt;
    }
    std::optional<QFont> PickFont(const QFont&) override
    {
        m_seen += "font dialog";
        return std::nullopt;
    }

    QStringList m_seen;
    IPickerDialogs* m_previous;
};

/// Whether triggering the action reaches anything at all.
bool HasHandler(QAction& action)
{
    // QObject::receivers is protected. The using declaration makes it nameable through TPeek,
    // while the member pointer taken from it still belongs to QObject and can be applied to any
    // QAction without casting it to a type it does not have.
    struct TPeek : QAction {
        using QObject::receivers;
    };
    const auto receivers = &TPeek::receivers;
    // An action may be handled through triggered or through toggled, so either is enough. One in
    // an action group counts even without a connection of its own, since the group reports the
    // trigger on its behalf.
    return (action.*receivers)(SIGNAL(triggered(bool))) > 0 || (action.*receivers)(SIGNAL(toggled(bool))) > 0
           || action.actionGroup();
}

/// The window that a menu or bar belongs to, past the frames in between.
const TKeshBaseForm* FormOf(const QObject* object)
{
    // The search starts at the object itself, so a form is its own answer. Callers compare the
    // result with the window they look at, which drops the parts that belong to another form
    // nested inside it.
    for (; object; object = object->parent()) {
        if (const auto* form = dynamic_cast<const TKeshBaseForm*>(object))
            return form;
    }
    return nullptr;
}

// The path identifies a command from one collection to the next, because the action itself may be
// deleted and made again when a menu is refilled. The QPointer turns null in that case.
struct TCommand {
    QString Path;
    QPointer<QAction> Action;
};

/// The commands that a user reaches in a window, by their path through its menu bar, its bars and its context menus. A
/// menu is filled as it would be when it opens.
class TCommandCollector {
public:
    explicit TCommandCollector(const TKeshBaseForm& window)
    {
        // The constructor does the whole collection, and m_seen is shared by all of its steps, so
        // an action that is reachable in several ways is listed once, under the first way found:
        // menu bar, then tool bars, then navigation links, then popups. findChildren also descends
        // into nested forms, hence the test of the owner.
        for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
            if (FormOf(bar) == &window)
                AddAll(bar->actions(), "Menu");
        }
        // A bar that is out of sight, or on a page that is not shown, is out of reach.
        for (QToolBar* bar : window.findChildren<QToolBar*>()) {
            if (FormOf(bar) == &window && bar->isVisible())
                AddAll(bar->actions(),
                       "Bar " + (bar->windowTitle().isEmpty() ? bar->objectName() : bar->windowTitle()));
        }
        // The links of a navigation bar, where a folded group still counts as in reach.
        for (TNavGroup* group : window.findChildren<TNavGroup*>()) {
            // Visibility is asked of the group as a whole, and isHidden of its items: isVisible
            // would be false for an item in a folded group, while isHidden is true only for one
            // that is hidden itself.
            if (FormOf(group) != &window || !group->isVisible())
                continue;
            for (const TNavItem* item : group->Items()) {
                if (item->Action() && !item->isHidden())
                    AddAll({item->Action()}, "Nav " + group->Caption());
            }
        }
        // A menu that another one holds is reached through that one.
        const QList<QMenu*> menus = window.findChildren<QMenu*>();
        // Every action that sits in some menu of the window. A menu whose own menuAction is among
        // them is a submenu, and starting from it here would list its commands under a path the
        // user does not take, even when the entry that leads to it is disabled.
        QSet<const QAction*> held;
        for (const QMenu* menu : menus) {
            for (const QAction* action : menu->actions())
                held.insert(action);
        }
        for (QMenu* menu : menus) {
            // A menu already reached from the menu bar or a tool bar has its menuAction in m_seen
            // and is skipped, so only the menus that stand alone are added as popups.
            if (FormOf(menu) == &window && IsHostShown(*menu) && !m_seen.contains(menu->menuAction())
                && !held.contains(menu->menuAction()))
                AddMenu(*menu, "Popup " + (menu->title().isEmpty() ? menu->objectName() : StripHotkey(menu->title())));
        }
    }

    QList<TCommand> Commands;

private:
    /// The context menu of a frame on a page that is not shown is out of reach.
    static bool IsHostShown(const QMenu& menu)
    {
        // The nearest TControlHost above the menu decides. A menu with no such host above it, such
        // as one that hangs directly on the form, counts as shown.
        for (const QObject* object = menu.parent(); object; object = object->parent()) {
            if (const auto* host = dynamic_cast<const TControlHost*>(object))
                return host->isVisible();
        }
        return true;
    }

    void AddMenu(QMenu& menu, const QString& path)
    {
        // The order matters. The menu is marked first, so that a menu that leads back to itself
        // ends the recursion; aboutToShow then lets its slots fill it, the states of the new
        // entries are updated, and only then are the entries read.
        m_seen.insert(menu.menuAction());
        emit menu.aboutToShow();
        UpdateActionsOf(menu);
        AddAll(menu.actions(), path);
    }

    void AddAll(const QList<QAction*>& actions, const QString& path)
    {
        // Filling one menu may free the entries of another.
        for (const QPointer<QAction>& action : QList<QPointer<QAction>>(actions.begin(), actions.end())) {
            if (action && !action->isSeparator() && action->isVisible() && !m_seen.contains(action)
                && !qobject_cast<QWidgetAction*>(action))
                Add(*action, path + " / " + Label(*action));
        }
    }

    /// A button with only a picture is known by its hint.
    static QString Label(const QAction& action)
    {
        // The first text that is not empty wins: caption without its hotkey mark, then hint, then
        // object name. The result becomes part of the path, so two entries with the same label in
        // one menu share a path and the callers run only one of them.
        const QString text = StripHotkey(action.text());
        return !text.isEmpty() ? text : !action.toolTip().isEmpty() ? action.toolTip() : action.objectName();
    }

    void Add(QAction& action, const QString& path)
    {
        // An entry without a menu is listed even when it is disabled, so that Run can note it as
        // such. An entry with a submenu is not a command itself: the submenu is entered with the
        // path so far as its prefix, and a disabled one is passed over with all it holds. An entry
        // Save in a menu File of the menu bar thus gets the path "Menu / File / Save".
        m_seen.insert(&action);
        if (!action.menu())
            Commands += {path, &action};
        else if (action.isEnabled())
            AddMenu(*action.menu(), path);
    }

    QSet<const QAction*> m_seen;
};

/// Whether the queries that commands started have come back, so that what they show is put down to their command.
bool NoQueryRuns()
{
    // All open forms are asked, not just the one being swept, since a command may start a query in
    // another window. The function only looks and does not wait, which makes it fit as the
    // condition of WaitFor.
    for (TKeshBaseForm* form : AllForms()) {
        if (const auto* editor = dynamic_cast<TfmOraSQLEditor*>(form); editor && editor->IsRunning())
            return false;
        // The frames have no meta-object of their own, which findChildren would need.
        for (const QWidget* widget : form->findChildren<QWidget*>()) {
            if (const auto* frame = dynamic_cast<const TBaseDataFrame*>(widget); frame && frame->IsBusy())
                return false;
        }
    }
    return true;
}

/// The windows that have opened since, which can be closed on their own.
QList<QPointer<TKeshBaseForm>> NewWindows(const QList<TKeshBaseForm*>& before)
{
    // Windows are told apart by their address against the list taken before. Forms embedded in
    // another window are left out, as they go with their owner. The result holds QPointers because
    // destroying one window may take others along.
    QList<QPointer<TKeshBaseForm>> windows;
    for (TKeshBaseForm* form : AllForms()) {
        if (!before.contains(form) && (form->isWindow() || form->IsMdiChild()))
            windows += form;
    }
    return windows;
}

QString Describe(const TKeshBaseForm& form)
{
    return ClassNameOf(form) + " \"" + form.Caption() + '"';
}

/// The main window in the MDI style, with its explorer, on the sandbox.
class EveryCommand : public TShellTest {
protected:
    EveryCommand()
    {
        // The hooks and the window classes are registered before the main window is made, so that
        // it and the windows it opens find them. The recorder's callback comes last, so no dialog
        // is swept while the fixture itself is still being set up.
        InstallServerHooks();
        RegisterAllWindows();
        OpenMainWindow(true);
        Recorder.BeforeClosing = [this](QWidget& window) { SweepDialog(window); };
    }

    void OpenMainWindow(bool mdiStyle)
    {
        // The old main window is gone before the style changes and before its successor is made,
        // so two never exist side by side and none lives through a change of style.
        Main.reset();
        Settings.Preferences.Environment.Windows.MDIStyle = mdiStyle;
        Main = CreateForm<TfmMain>();
        Main->Show();
        Settle();
    }

    ~EveryCommand() override
    {
        DestroyAllForms();
        Main.reset();
    }

    TfmDBExplorer& TheExplorer() const { return dynamic_cast<TfmDBExplorer&>(Explorer()); }

    /// The window that the steps open, as the newest of those that opened.
    static TKeshBaseForm* NewWindowOf(const std::function<void()>& open)
    {
        // The windows are compared with a list taken before the steps, so the steps need not
        // return what they open. The error thrown when nothing opened is caught in Sweep, which
        // turns it into a fault of that window.
        const QList<TKeshBaseForm*> before = AllForms();
        open();
        Settle();
        const QList<QPointer<TKeshBaseForm>> opened = NewWindows(before);
        if (opened.isEmpty() || !opened.back())
            throw EError("it opened no window");
        return opened.back();
    }

    /// Runs every command of the window once, on each of its pages in turn, for a page shows commands of its own.
    /// `prepare` fills the context menu anew before each, as a click would; `onlyUnder` limits them to one path.
    void Sweep(const QString& name, const std::function<TKeshBaseForm*()>& open,
               const std::function<void(TKeshBaseForm&)>& prepare = {}, const QString& onlyUnder = {})
    {
        // A command may close or delete the window it belongs to. The pointer then turns null, and
        // the next round opens the window again.
        QPointer<TKeshBaseForm> window;
        QSet<QString> done;
        // The first entry has no name and stands for the window as it opens. Pages are appended
        // while the loop runs, which is why it counts with an index and asks for the size each
        // time.
        QStringList pages{QString()};
        for (int page = 0; page < pages.size(); ++page) {
            for (int round = 0;; ++round) {
                // A round runs one command, and the count starts again on each page. Reaching 400
                // on one page is a fault and gives up the window, including its remaining pages.
                if (round == MostCommands) {
                    Faults += name + ": its commands did not come to an end";
                    return;
                }
                if (!window || !window->isVisible()) {
                    // The session is put right before the window is opened, since the opening may
                    // need the connected and active database. If it fails, the text of the error
                    // is in the recorder and goes into the fault.
                    RestoreTheSession();
                    if (!RunReportingErrors([&] { window = open(); }) || !window) {
                        Faults += name + ": the window did not open: " + Recorder.Take().join("; ");
                        return;
                    }
                    Settle();
                    // What opening showed is not put down to the first command.
                    if (const QStringList shown = Recorder.Take() + StandIns.Take(); !shown.isEmpty())
                        Note(name + " opens  ->  " + shown.join("; "));
                }
                // This is done again in each round, because the last command may have turned to
                // another page or the window may be a fresh one. The page comes first, then the
                // focus, then the update of the actions, so that they are judged in the state a
                // user would see; the caller's preparation is last, right before the menus are
                // read.
                TurnTo(*window, pages[page]);
                FocusTheEditor(*window);
                UpdateAllActions();
                if (prepare)
                    prepare(*window);
                // The commands are collected anew for every single run, since running one may add,
                // remove or replace others. Only their paths are carried over from round to round.
                const QList<TCommand> commands = TCommandCollector(*window).Commands;
                // One that was out of use on an earlier page may work on this one.
                const auto next = std::ranges::find_if(commands, [&](const TCommand& command) {
                    return command.Action && command.Path.startsWith(onlyUnder) && !done.contains(command.Path)
                           && !done.contains(pages[page] + command.Path);
                });
                // No command is left for this page, which is the regular way out of the round
                // loop.
                if (next == commands.end())
                    break;
                // Marked before it runs, so that a command that closes the window is not chosen
                // again once the window has been reopened.
                done.insert(next->Action->isEnabled() ? next->Path : pages[page] + next->Path);
                Run(name + (pages[page].isEmpty() ? QString() : " at page " + pages[page]), next->Path, *next->Action);
            }
            // Pages are looked up after the commands have run, so those that a command or an
            // earlier page brought up are found too. A sweep that is limited to one path stays on
            // the first page, and a window that the last command closed has no pages to offer.
            if (window && onlyUnder.isEmpty()) {
                for (const QString& other : PagesOf(*window)) {
                    if (!pages.contains(other))
                        pages += other;
                }
            }
        }
    }

    /// A user who works in a window with a text editor clicks into it first, as its context menu does too.
    static void FocusTheEditor(TKeshBaseForm& window)
    {
        // The first visible memo that belongs to this very form gets the focus, and the search
        // ends there. The window is activated first, because a widget receives the keyboard focus
        // only in the active window.
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (auto* memo = dynamic_cast<TSQLUniMemo*>(widget); memo && memo->isVisible() && FormOf(memo) == &window) {
                window.activateWindow();
                memo->setFocus(Qt::MouseFocusReason);
                Settle();
                return;
            }
        }
    }

    /// The pages that a user can turn to, by name.
    static QStringList PagesOf(const TKeshBaseForm& window)
    {
        // Object names are used because TurnTo finds the page by them again, even in a window that
        // was reopened. Pages without a name, with a hidden tab or in a disabled page control are
        // left out, as nobody could turn to them.
        QStringList names;
        for (const TTabSheet* page : window.findChildren<TTabSheet*>()) {
            if (FormOf(page) == &window && page->PageControl() && page->TabVisible() && page->PageControl()->isEnabled()
                && !page->objectName().isEmpty())
                names += page->objectName();
        }
        return names;
    }

    /// Turns to the page, and to the pages that hold it; nothing for none or for one that is gone.
    static void TurnTo(TKeshBaseForm& window, const QString& name)
    {
        if (name.isEmpty())
            return;
        // Built from the inside out but stored with the outermost page first. For a page B on a
        // page A the walk finds B, then A, and the list becomes A, B.
        QList<TTabSheet*> path;
        for (auto* page = window.findChild<TTabSheet*>(name); page; page = FindParent<TTabSheet>(page))
            path.prepend(page);
        // Outer pages are turned to first, so that an inner one is shown when its turn comes. A
        // page that is active already is left alone, which avoids whatever entering it again would
        // set off.
        for (TTabSheet* page : path) {
            if (page->PageControl() && page->PageControl()->ActivePage() != page)
                page->PageControl()->SetActivePage(page);
        }
        // Entering a page may start queries. They are awaited here so that their results are not
        // put down to the next command; if they do not end, the test fails but goes on.
        Settle();
        if (!WaitFor(NoQueryRuns))
            ADD_FAILURE() << "The page " << name.toStdString() << " did not come to rest";
    }

    template <class T>
    static T* FindParent(const QObject* object)
    {
        // The search begins above the object, so a page does not find itself. It stops at the
        // first form, since a page beyond that belongs to another window, which must not be
        // turned.
        for (QObject* parent = object->parent(); parent; parent = parent->parent()) {
            if (auto* found = dynamic_cast<T*>(parent))
                return found;
            if (dynamic_cast<TKeshBaseForm*>(parent))
                return nullptr;
        }
        return nullptr;
    }

    /// Runs the commands of a modal window once, while it is open, unless a window of its class has had its turn.
    void SweepDialog(QWidget& window)
    {
        // Plain messages and input boxes are left to the recorder. A dialog that opens from a
        // command of a swept dialog is not swept in turn, which keeps the nesting to one level.
        // The classes are remembered per fixture, so each test sweeps a dialog class at most once.
        auto* form = dynamic_cast<TKeshBaseForm*>(&window);
        if (!form || m_inDialog || dynamic_cast<TMessageForm*>(form) || dynamic_cast<TInputForm*>(form)
            || m_sweptDialogs.contains(ClassNameOf(*form)))
            return;
        // Marked before its commands run, so that the same dialog opened again by one of them is
        // not swept a second time.
        m_sweptDialogs.insert(ClassNameOf(*form));
        const QScopedValueRollback nested(m_inDialog, true);
        // This usually happens inside the trigger call of an outer Run, whose step and notes so
        // far are set aside here. Otherwise the first command of the dialog would take the outer
        // notes as its own effects, and the nested Run would lose the outer step.
        const QString outerStep = m_step;
        const QStringList seen = Recorder.Take();
        const QStringList outside = StandIns.Take();
        const QPointer<TKeshBaseForm> dialog(form);
        QSet<QString> done;
        // The dialog is never reopened: a command that closes it ends the sweep. Reaching the
        // limit also just ends it, without a fault.
        for (int round = 0; round < MostCommands && dialog && dialog->isVisible(); ++round) {
            UpdateAllActions();
            const QList<TCommand> commands = TCommandCollector(*dialog).Commands;
            const auto next = std::ranges::find_if(
                commands, [&](const TCommand& command) { return command.Action && !done.contains(command.Path); });
            if (next == commands.end())
                break;
            done.insert(next->Path);
            Run("Dialog " + ClassNameOf(*dialog), next->Path, *next->Action);
        }
        // The outer command gets its notes back, in front of any that came in since, and reports
        // them when it returns.
        Recorder.PutBack(seen);
        StandIns.PutBack(outside);
        // The nested runs have overwritten the step and disarmed the watchdog, while the outer
        // command is still on its way. Arming again gives it a full 30 s from now, so time spent
        // on the dialog does not count against it: after 20 s of dialog commands its limit lies 50
        // s after its start.
        m_step = outerStep;
        if (!m_step.isEmpty())
            Watchdog.Arm(m_step);
    }

    void Run(const QString& window, const QString& path, QAction& action)
    {
        const QString step = window + " | " + path;
        m_step = step;
        // A disabled command is only noted, while an enabled one that leads nowhere is a fault,
        // since a user could choose it in vain.
        if (!action.isEnabled()) {
            Note(step + "  (disabled)");
            return;
        }
        if (!HasHandler(action)) {
            Faults += step + ": nothing is connected to it";
            return;
        }
        // The list of windows and the empty clipboard are the state to compare with afterwards.
        // Any text in the clipboard after the trigger must have come from this command.
        const QList<TKeshBaseForm*> before = AllForms();
        QGuiApplication::clipboard()->clear();
        Watchdog.Arm(step);
        // Modal dialogs open and close within this call. The action may be deleted by its own
        // command, so nothing below touches it; the step was put together beforehand.
        action.trigger();
        Settle();
        if (!WaitFor(NoQueryRuns))
            Faults += step + ": its query did not come back";
        // The watch covers the trigger, the settling and the wait for queries. Closing the windows
        // afterwards is not timed.
        Watchdog.Disarm();
        m_step.clear();

        QStringList effects = Recorder.Take() + StandIns.Take();
        // Only the first line of the copied text is logged, with dots for the rest: "EMP" followed
        // by a second line "DEPT" is noted as copies "EMP...".
        if (const QString copied = QGuiApplication::clipboard()->text(); !copied.isEmpty())
            effects += "copies \"" + copied.section(u'\n', 0, 0).trimmed() + (copied.contains(u'\n') ? "...\"" : "\"");
        // What the command opened is described and then destroyed, so that the next command starts
        // with the same windows. The pointer is checked in each pass because destroying one window
        // may have deleted a later one.
        for (const QPointer<TKeshBaseForm>& opened : NewWindows(before)) {
            if (opened) {
                effects += "window " + Describe(*opened);
                opened->Destroy();
            }
        }
        // Closing the windows may show something as well, and that still belongs to this command.
        Settle();
        effects += Recorder.Take();
        // Only these two texts count as faults. Other messages, including ordinary errors, stay in
        // the log, since many commands answer with one when the user backs out.
        for (const QString& effect : effects) {
            if (effect.contains("not implemented") || effect.contains("Unknown error"))
                Faults += step + ": " + effect;
        }
        Note(step + "  ->  " + (effects.isEmpty() ? QString("(no window)") : effects.join("; ")));
        RestoreTheSession();
    }

    /// Commands may disconnect or change the active database; the next one finds it as the user had it.
    void RestoreTheSession()
    {
        // The connection is restored first, so that the database is connected when it is made the
        // active one. Either step is skipped when nothing has changed.
        if (!Database.IsConnected())
            Explorer().ConnectDatabase(Database);
        if (dmGlobal().GetActiveDatabase() != &Database)
            dmGlobal().SetActiveDatabase(&Database);
    }

    /// Prints as it goes, so that the output of a crash ends at its command.
    void Note(const QString& line)
    {
        Log += line;
        std::cout << line.toStdString() << std::endl;
    }

    /// Fails on the faults.
    void Report()
    {
        // Faults are gathered during the sweep and fail the test only here, so one run lists them
        // all. A test that forgets this call would pass in spite of them. An empty log fails too,
        // because then no command was tried at all.
        EXPECT_TRUE(Faults.isEmpty()) << Faults.join('\n').toStdString();
        EXPECT_FALSE(Log.isEmpty());
    }

    TTreeNode& Node(const QString& path)
    {
        // The walk starts at the database's own node, which is also the result for an empty path.
        TTreeNode* node = TheExplorer().Tree.FindDatabaseNode(&Database);
        if (!node)
            throw EError("The explorer does not show the database");
        for (const QString& text : path.split(u'/', Qt::SkipEmptyParts)) {
            TheExplorer().MainTree->SetExpanded(node);
            TTreeNode* child = text == u"*" ? node->Child(0) : node->FindChild(text);
            if (!child) {
                QStringList texts;
                for (const TTreeNode* other : node->Children())
                    texts += other->Text();
                throw EError(Format("There is no %s in %s, only %s", text, path, texts.join(", ")));
            }
            node = child;
        }
        return *node;
    }

    FormPtr<TfmMain> Main;
    TDialogRecorder Recorder;
    TOutsideStandIns StandIns;
    TWatchdog Watchdog;
    QStringList Log;
    // Gathered by the sweeps and turned into failures by Report.
    QStringList Faults;

private:
    // The step of the command being run, kept so that SweepDialog can arm the watchdog for it
    // again.
    QString m_step;
    bool m_inDialog = false;
    QSet<QString> m_sweptDialogs;
};

TEST_F(EveryCommand, OfTheMainWindow)
{
    // The opener shows the existing main window rather than making one, which is enough when a
    // command has hidden it.
    Sweep("Main window", [this] {
        Main->Show();
        return Main.get();
    });
    Report();
}

TEST_F(EveryCommand, OfTheMainWindowWithWindowsOpen)
{
    // And an external tool, which runs a program that does nothing.
    TExtTool& tool = Settings.GetExternalTools().Items.Add();
    // The tool is added to the settings first and the main window is then told to apply them. The
    // program is looked up in the search path, as its place differs between systems.
    tool.Name = "Nothing";
    tool.ProgramFile = QStandardPaths::findExecutable("true");
    Main->ApplyOptions();
    // And a script that was opened before.
    routes::OpenSQLScriptWindow(WriteBytes(TempPath("recent.sql"), "SELECT 1 FROM DUAL;\n"), true);
    Settle();
    // The main window is made anew, now that the tool and the recently opened script exist, so
    // that its menus are built with both.
    DestroyAllForms();
    Main = CreateForm<TfmMain>();
    Main->Show();
    // The window commands need windows, and close them on their way: those are opened again before each.
    QPointer<TBaseForm> list;
    // These pointers turn null when a command closes the window, which is how the preparation
    // below knows what to open again. As it runs before Run takes its list of windows, these count
    // as old ones and are not destroyed after each command.
    QPointer<TBaseForm> editor;
    QPointer<TKeshBaseForm> table;
    Sweep(
        "Main window with windows",
        [this] {
            Main->Show();
            return Main.get();
        },
        [&](TKeshBaseForm&) {
            if (!list)
                list = OpenToolWindowOfKind(WindowId::ToDo, &Database, ToolWindowReuse::None);
            if (!editor)
                editor = OpenToolWindowOfKind(WindowId::SqlEditor, &Database, ToolWindowReuse::None);
            if (!table) {
                // The editor is found by comparing the windows before and after. If none opened,
                // value(0) yields a null pointer and the next round tries again.
                const QList<TKeshBaseForm*> before = AllForms();
                ClassFactory().OpenEditor({&Database, ObjectKind::Table, "EMP", "SCOTT"});
                table = NewWindows(before).value(0);
            }
            Settle();
        });
    Report();
}

TEST_F(EveryCommand, OfTheMainWindowAndTheExplorerInTheFloatingStyle)
{
    // Replaces the main window in the MDI style that the fixture's constructor made.
    OpenMainWindow(false);
    const auto show = [this] {
        Main->Show();
        return Main.get();
    };
    Sweep("Floating main window", show);
    // Here the explorer is swept as a window of its own. The main window is shown first in each
    // opening, in case a command has hidden it.
    Sweep("Floating explorer", [this, show] {
        show();
        TheExplorer().Show();
        return &TheExplorer();
    });
    Report();
}

TEST_F(EveryCommand, OfTheExplorer)
{
    // The first entry is the database node itself, where the whole explorer is swept. The named
    // objects have to exist in the sandbox; an asterisk stands for any object of its folder.
    const QStringList nodes = {"",
                               "Schemas/SCOTT",
                               "Schemas/SCOTT/Tables",
                               "Schemas/SCOTT/Tables/EMP",
                               "Schemas/SCOTT/Views/EMP_DEPT",
                               "Schemas/SCOTT/Sequences/EMP_SEQ",
                               "Schemas/SCOTT/Procedures/RAISE_SALARY",
                               "Schemas/SCOTT/Functions/ANNUAL_PAY",
                               "Schemas/SCOTT/Packages/EMP_ADMIN",
                               "Schemas/SCOTT/Triggers/EMP_BI",
                               "Schemas/SCOTT/Indices/EMP_ENAME_IX",
                               "Schemas/SCOTT/Synonyms/STAFF",
                               "Schemas/SYSTEM/Object Types/ADDRESS_T",
                               "Schemas/SYSTEM/Queues/MAIL_Q",
                               "Schemas/SYSTEM/Java Sources/Hello",
                               "Users/SCOTT",
                               "Roles/DBA",
                               "Tablespaces",
                               "Directories/DATA_PUMP_DIR",
                               "Reports",
                               "Favorite Queries",
                               "Favorite Objects",
                               "Local Scripts",
                               "Profiles/*",
                               "Contexts/*",
                               "Rollback Segments/*",
                               "Resource Plans/*",
                               "Consumer Groups/*",
                               "Redo Log Groups/*",
                               "Scheduler Schedules/*",
                               "Schemas/SYSTEM/Libraries/*",
                               "Schemas/SYSTEM/Operators/*",
                               "Schemas/SYSTEM/Index Types/*",
                               "Schemas/SYSTEM/Array Types/*",
                               "Schemas/SYSTEM/Dimensions/*",
                               "Schemas/SYSTEM/Queue Tables/*",
                               "Schemas/SYSTEM/Java Classes/*",
                               "Schemas/SYSTEM/Java Resources/*"};
    // The bars and the other menus are the same at every node.
    for (const QString& path : nodes) {
        Sweep(
            "Explorer at " + (path.isEmpty() ? QString("the database") : path), [this] { return &TheExplorer(); },
            [this, path](TKeshBaseForm&) {
                // The node is focused anew before every command, since the last one may have moved
                // the focus or rebuilt the tree, and its menu is filled only after that. An error
                // from Node is not caught by Sweep and ends the test, so a missing node does not
                // pass unnoticed.
                TheExplorer().FocusNode(&Node(path));
                Settle();
                TheExplorer().PrepareNodeMenu();
            },
            path.isEmpty() ? QString() : QString("Popup pmNode"));
    }
    Report();
}

/// Whether closing the window would ask to save it.
bool IsChanged(const TKeshBaseForm& window)
{
    // A window that is not a TfmBaseChild has no such state and counts as unchanged.
    const auto* child = dynamic_cast<const TfmBaseChild*>(&window);
    return child && child->GetModifiedState();
}

/// The pages whose rule marks a new object's editor changed as soon as it is entered, as that editor is meant to.
const QList<std::pair<ObjectKind, QString>> ChangesOnEntering = {{ObjectKind::MaterializedView, "tsRefresh"}};

/// The editor of a new object of every kind that the program can create, also where the sandbox has none of the kind:
/// it opens, each of its pages shows, and it closes without a question while nothing was typed.
TEST_F(EveryCommand, NewObjectEditorsOpenShowTheirPagesAndCloseQuietly)
{
    // Dialogs are only recorded and cancelled in this test; their commands are not run.
    Recorder.BeforeClosing = {};
    int opened = 0;
    for (const TKindInfo& info : AllKinds()) {
        if (!ClassFactory().CanCreateObject(info.Kind))
            continue;
        const QString name = QString("New ") + info.Singular;
        // An existing table goes along with each request, for the kinds that are made as part of
        // one.
        const TExplorerObject table{&Database, ObjectKind::Table, "EMP", "SCOTT"};
        const QList<TKeshBaseForm*> before = AllForms();
        const bool ran = RunReportingErrors([&] {
            ClassFactory().CreateObject(info.Kind, {Database, "SCOTT", table});
        });
        Settle();
        // Taken right after the opening, so that what is recorded later can be put down to a page
        // or to the closing.
        const QStringList asked = Recorder.Take();
        const QList<QPointer<TKeshBaseForm>> windows = NewWindows(before);
        if (!ran || windows.isEmpty()) {
            // A kind that is created through a dialog of its own shows that one, which the recorder has cancelled.
            if (asked.isEmpty() || asked.join(' ').contains("error"))
                Faults += name + ": it opened nothing: " + asked.join("; ");
            else
                Note(name + "  ->  " + asked.join("; "));
            continue;
        }
        if (!asked.isEmpty())
            Faults += name + ": it asked on opening: " + asked.join("; ");
        ++opened;
        // When several windows opened, the newest is the editor to examine. The others are only
        // destroyed at the end.
        const QPointer<TKeshBaseForm> window = windows.back();
        if (IsChanged(*window))
            Faults += name + ": it counts as changed on opening";
        bool changedByDesign = false;
        const QStringList pages = PagesOf(*window);
        for (const QString& page : pages) {
            TurnTo(*window, page);
            if (const QStringList seen = Recorder.Take(); !seen.isEmpty())
                Faults += name + " at page " + page + ": " + seen.join("; ");
            // Once a page has changed the object by design, it stays changed, so later pages are
            // no longer tested for it. A new materialized view, for instance, counts as changed
            // from tsRefresh on, whereas any other change is reported at the page where it shows.
            if (IsChanged(*window) && !changedByDesign) {
                changedByDesign = ChangesOnEntering.contains(std::pair(info.Kind, page));
                if (!changedByDesign)
                    Faults += name + ": it counts as changed at page " + page;
            }
        }
        Note(name + "  ->  " + Describe(*window) + " with pages " + pages.join(", "));
        // An editor that is changed by design would rightly ask to save, so it is not closed here
        // but destroyed below.
        if (!changedByDesign) {
            const bool closed = window->Close();
            Settle();
            if (const QStringList seen = Recorder.Take(); !seen.isEmpty())
                Faults += name + ": it asked on closing: " + seen.join("; ");
            // Close may delete the window at once or merely hide it, and both count as closed;
            // hence the test of the pointer before that of the visibility.
            if (!closed || (window && window->isVisible()))
                Faults += name + ": it did not close";
        }
        for (const QPointer<TKeshBaseForm>& other : windows) {
            if (other)
                other->Destroy();
        }
        Settle();
    }
    // Guards against a test that passes because hardly any kind could be created. At least 41
    // editors must have opened.
    EXPECT_GT(opened, 40);
    Report();
}

/// A window of each kind, opened as the program opens it.
struct TWindowCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* Name;
    // Returns nothing: NewWindowOf finds the window by comparing the open forms before and after.
    std::function<void(TOraDatabase& database)> Open;
    /// In the floating style it is a modal window, whose commands are run while it waits.
    bool ModalWhenFloating = false;
};

/// For the names of the tests.
void PrintTo(const TWindowCase& window, std::ostream* stream)
{
    *stream << window.Name;
}

TExplorerObject Object(TOraDatabase& database, ObjectKind kind, const QString& name, const QString& owner = "SCOTT")
{
    return {&database, kind, name, owner};
}

TExplorerObject PartOfEmp(TOraDatabase& database, ObjectKind kind, const QString& name)
{
    TExplorerObject object = Object(database, kind, name);
    // The parent ties the key or constraint to SCOTT.EMP. Parts of other tables have to set their
    // own, as the check of HR.EMPLOYEES does.
    object.SetParent(ObjectKind::Table, "EMP", "SCOTT");
    return object;
}

std::function<void(TOraDatabase&)> Editor(ObjectKind kind, const QString& name, const QString& owner = "SCOTT")
{
    // The arguments are captured by value, since the function is kept in a table and called long
    // after Editor has returned. The database comes as a parameter, as it exists only once a
    // fixture does.
    return [=](TOraDatabase& database) { ClassFactory().OpenEditor(Object(database, kind, name, owner)); };
}

std::function<void(TOraDatabase&)> NewObject(ObjectKind kind)
{
    return [=](TOraDatabase& database) {
        // Only the parent of the object built here is used, which is the table EMP; its own kind
        // and name serve no other purpose.
        ClassFactory().CreateObject(kind,
                                    {database, "SCOTT", PartOfEmp(database, ObjectKind::Table, "EMP").GetParent()});
    };
}

/// A new tool window of the kind, on the database.
std::function<void(TOraDatabase&)> Tool(WindowId id)
{
    return [=](TOraDatabase& database) { OpenDBToolWindow(id, &database, ToolWindowReuse::None); };
}

std::function<void(TOraDatabase&)> Command(const char* name)
{
    // The database of the case is ignored, since these commands are given none. The name is kept
    // as a bare pointer, so it must be a string literal or live as long as the table.
    return [=](TOraDatabase&) { ClassFactory().Command(name)(); };
}

// Filled before any test runs, so the entries may only hold functions and must not touch a
// database or a window until they are called.
const TWindowCase WindowCases[] = {
    {"SqlEditor", Tool(WindowId::SqlEditor)},
    {"SqlEditorWithResults",
     [](TOraDatabase& database) {
         auto& editor =
             dynamic_cast<TfmOraSQLEditor&>(*OpenDBToolWindow(WindowId::SqlEditor, &database, ToolWindowReuse::None));
         editor.frmEdit->smmEdit->SetText("SELECT * FROM SCOTT.EMP");
         // The query is run and awaited while the window opens, so that the sweep finds the
         // results in place. If it does not come back, the error makes Sweep report that the
         // window did not open.
         editor.Actions()->Find("aRunQuery")->trigger();
         if (!WaitFor(NoQueryRuns))
             throw EError("The query did not come back");
     }},
    {"SqlScript", [](TOraDatabase&) { routes::OpenSQLScriptWindow({}, true); }},
    {"QueryBuilder", Tool(WindowId::QueryBuilder)},
    {"QueryBuilderWithQuery",
     [](TOraDatabase& database) {
         // The editor is opened empty and then handed a query with a join.
         OpenDBToolWindow(WindowId::QueryBuilder, &database, ToolWindowReuse::None)
             ->ReceiveText("SELECT E.ENAME, D.DNAME FROM SCOTT.EMP E INNER JOIN SCOTT.DEPT D ON D.DEPTNO = E.DEPTNO");
     }},
    {"ToDoList",
     [](TOraDatabase& database) { OpenToolWindowOfKind(WindowId::ToDo, &database, ToolWindowReuse::None); }},
    {"SqlMonitor", Command("aSQLMonitor")},
    {"DatabaseInfo", [](TOraDatabase& database) { routes::explorer::ShowDatabaseInfo(database, {}); }},
    {"DatabaseStatistics", [](TOraDatabase& database) { routes::explorer::ShowDatabaseStatistics(database, {}); }},
    {"TnsNamesEditor", Command("aTNSEditor"), true},
    {"SqlNetEditor", [](TOraDatabase& database) { routes::explorer::EditSqlNet(database, {}); }, true},
    {"FindOption", Command("aFindOption")},
    {"RegistrationManager", [](TOraDatabase& database) { routes::explorer::ShowRegistrationManager(&database); }},
    {"DataExport",
     [](TOraDatabase& database) {
         routes::explorer::ExportData(database, {Object(database, ObjectKind::Table, "EMP")});
     }},
    {"DataImport",
     [](TOraDatabase& database) {
         routes::explorer::ImportData(database, {Object(database, ObjectKind::Table, "EMP")});
     }},
    {"ExportSqlScript",
     [](TOraDatabase& database) {
         routes::explorer::ExportAsInsert(database, {Object(database, ObjectKind::Table, "EMP")});
     }},
    {"ExtractDatabase", Command("aExtractMetaData")},
    {"CompareDatabases", Command("aDBCompare")},
    {"PrintMetadata", Tool(WindowId::PrintMetadata)},
    {"HtmlReport", Command("aHTMLReport")},
    {"ReportDesigner", Command("aReportDesigner")},
    {"DependencyTree",
     [](TOraDatabase& database) {
         routes::ShowDependencyTree({&database, ObjectKind::Table, "EMP", "SCOTT"});
     }},
    {"InstanceManager", Command("aInstanceManager")},
    {"GrantManager", Command("aGrantManager")},
    {"Designer", Tool(WindowId::Designer)},
    {"PlSqlProfiler", Command("aPLSQLProfiler")},
    {"StatisticsWizard", Command("aAdvancedStatsExpert")},
    {"BackupWizard", Command("aBackupDatabase")},
    {"RestoreWizard", Command("aRestoreDatabase")},
    {"FlashbackWizard", Command("aFlashback")},
    {"JobManager", Command("aJobManager")},
    {"RecompileInvalidObjects", Command("aRecompileInvalidObjects")},
    {"SaveSettings", Command("aSaveSettings")},

    {"TableEditor", Editor(ObjectKind::Table, "EMP")},
    {"PrimaryKeyEditor",
     [](TOraDatabase& database) { ClassFactory().OpenEditor(PartOfEmp(database, ObjectKind::Key, "PK_EMP")); }},
    {"ForeignKeyEditor",
     [](TOraDatabase& database) {
         ClassFactory().OpenEditor(PartOfEmp(database, ObjectKind::ForeignKey, "FK_DEPTNO"));
     }},
    {"CheckEditor",
     [](TOraDatabase& database) {
         // This one belongs to HR rather than SCOTT, so it cannot go through PartOfEmp and names
         // its own table as parent.
         TExplorerObject check = Object(database, ObjectKind::Check, "EMPLOYEES_SALARY_CK", "HR");
         check.SetParent(ObjectKind::Table, "EMPLOYEES", "HR");
         ClassFactory().OpenEditor(check);
     }},
    {"SequenceEditor", Editor(ObjectKind::Sequence, "EMP_SEQ")},
    {"IndexEditor", Editor(ObjectKind::Index, "EMP_ENAME_IX")},
    {"TriggerEditor", Editor(ObjectKind::Trigger, "EMP_BI")},
    {"ViewEditor", Editor(ObjectKind::View, "EMP_DEPT")},
    {"ProcedureEditor", Editor(ObjectKind::Procedure, "RAISE_SALARY")},
    {"FunctionEditor", Editor(ObjectKind::Function, "ANNUAL_PAY")},
    {"PackageEditor", Editor(ObjectKind::Package, "EMP_ADMIN")},
    {"PackageBodyEditor", Editor(ObjectKind::PackageBody, "EMP_ADMIN")},
    {"ObjectTypeEditor", Editor(ObjectKind::ObjectType, "ADDRESS_T", "SYSTEM")},
    {"ObjectTypeBodyEditor", Editor(ObjectKind::ObjectTypeBody, "ADDRESS_T", "SYSTEM")},
    {"JavaSourceEditor", Editor(ObjectKind::JavaSource, "Hello", "SYSTEM")},
    {"OperatorEditor", Editor(ObjectKind::Operator, "RESEMBLES", "SYSTEM")},
    {"IndexTypeEditor", Editor(ObjectKind::IndexType, "FUZZY", "SYSTEM")},
    {"DimensionEditor", Editor(ObjectKind::Dimension, "STAFF_DIM", "SYSTEM")},
    {"ResourcePlanEditor", Editor(ObjectKind::ResourcePlan, "DAY_PLAN", "")},
    {"ConsumerGroupEditor", Editor(ObjectKind::ConsumerGroup, "REPORTING", "")},
    {"ContextEditor", Editor(ObjectKind::Context, "EMP_CONTEXT", "")},
    {"TablespaceEditor", Editor(ObjectKind::Tablespace, "USERS", "")},
    {"RoleEditor", Editor(ObjectKind::Role, "DBA", "")},
    {"ProfileEditor", Editor(ObjectKind::Profile, "DEFAULT", "")},
    {"UserEditor", Editor(ObjectKind::User, "SCOTT", "")},
    {"RollbackSegmentEditor", Editor(ObjectKind::RollbackSegment, "SYSTEM", "")},
    {"RedoLogGroupEditor", Editor(ObjectKind::RedoLogGroup, "1", "")},
    {"SchedulerScheduleEditor", Editor(ObjectKind::SchedulerSchedule, "NIGHTLY", "SYSTEM")},
    {"QueueTableEditor", Editor(ObjectKind::QueueTable, "MAIL_QT", "SYSTEM")},
    {"QueueEditor", Editor(ObjectKind::Queue, "MAIL_Q", "SYSTEM")},
    {"SynonymEditor", Editor(ObjectKind::Synonym, "STAFF")},
    {"ArrayTypeEditor", Editor(ObjectKind::ArrayType, "PHONES_T", "SYSTEM")},
    {"DirectoryEditor", Editor(ObjectKind::Directory, "DATA_PUMP_DIR", "")},
    {"LibraryEditor", Editor(ObjectKind::Library, "MATH_LIB", "SYSTEM")},
    {"JavaResourceEditor", Editor(ObjectKind::JavaResource, "hello.properties", "SYSTEM")},
    {"JavaClassEditor", Editor(ObjectKind::JavaClass, "Hello", "SYSTEM")},

    {"NewTable", NewObject(ObjectKind::Table)},
    {"NewPrimaryKey", NewObject(ObjectKind::Key)},
    {"NewForeignKey", NewObject(ObjectKind::ForeignKey)},
    {"NewCheck", NewObject(ObjectKind::Check)},
    {"NewSequence", NewObject(ObjectKind::Sequence)},
    {"NewCluster", NewObject(ObjectKind::Cluster)},
    {"NewIndex", NewObject(ObjectKind::Index)},
    {"NewTrigger", NewObject(ObjectKind::Trigger)},
    {"NewView", NewObject(ObjectKind::View)},
    {"NewProcedure", NewObject(ObjectKind::Procedure)},
    {"NewPackage", NewObject(ObjectKind::Package)},
    {"NewObjectType", NewObject(ObjectKind::ObjectType)},
    {"NewUniqueKey", NewObject(ObjectKind::UniqueKey)},
    {"NewFunction", NewObject(ObjectKind::Function)},
    {"NewPackageBody", NewObject(ObjectKind::PackageBody)},
    {"NewObjectTypeBody", NewObject(ObjectKind::ObjectTypeBody)},
    {"NewJavaClass", NewObject(ObjectKind::JavaClass)},
    {"NewOperator", NewObject(ObjectKind::Operator)},
    {"NewDimension", NewObject(ObjectKind::Dimension)},
    {"NewResourcePlan", NewObject(ObjectKind::ResourcePlan)},
    {"NewDatabaseTrigger", NewObject(ObjectKind::DatabaseTrigger)},
    {"NewMaterializedView", NewObject(ObjectKind::MaterializedView)},
    {"NewMaterializedViewLog", NewObject(ObjectKind::MaterializedViewLog)},
    {"NewSynonym", NewObject(ObjectKind::Synonym)},
    {"NewDatabaseLink", NewObject(ObjectKind::DatabaseLink)},
    {"NewArrayType", NewObject(ObjectKind::ArrayType)},
    {"NewLibrary", NewObject(ObjectKind::Library)},
    {"NewJavaSource", NewObject(ObjectKind::JavaSource)},
    {"NewJavaResource", NewObject(ObjectKind::JavaResource)},
    {"NewIndexType", NewObject(ObjectKind::IndexType)},
    {"NewContext", NewObject(ObjectKind::Context)},
    {"NewUser", NewObject(ObjectKind::User)},
    {"NewRole", NewObject(ObjectKind::Role)},
    {"NewProfile", NewObject(ObjectKind::Profile)},
    {"NewConsumerGroup", NewObject(ObjectKind::ConsumerGroup)},
    {"NewDirectory", NewObject(ObjectKind::Directory)},
    {"NewTablespace", NewObject(ObjectKind::Tablespace)},
    {"NewRollbackSegment", NewObject(ObjectKind::RollbackSegment)},
    {"NewRedoLogGroup", NewObject(ObjectKind::RedoLogGroup)},
    {"NewQueue", NewObject(ObjectKind::Queue)},
    {"NewQueueTable", NewObject(ObjectKind::QueueTable)},
    {"NewSchedulerSchedule", NewObject(ObjectKind::SchedulerSchedule)},
    {"NewSchedulerProgram", NewObject(ObjectKind::SchedulerProgram)},
    {"NewSchedulerChain", NewObject(ObjectKind::SchedulerChain)},
    {"NewSchedulerJobClass", NewObject(ObjectKind::SchedulerJobClass)},
    {"NewSchedulerJob", NewObject(ObjectKind::SchedulerJob)},
    {"NewSchedulerWindow", NewObject(ObjectKind::SchedulerWindow)},
    {"NewSchedulerWindowGroup", NewObject(ObjectKind::SchedulerWindowGroup)},
};

// The parameter interface is mixed into the existing fixture, so each case gets a fresh main
// window, recorder and list of swept dialogs.
class EveryCommandOf : public EveryCommand, public testing::WithParamInterface<TWindowCase> {};

TEST_P(EveryCommandOf, Window)
{
    // The case is opened again through the same function whenever one of its commands has closed
    // the window.
    Sweep(GetParam().Name, [this] { return NewWindowOf([this] { GetParam().Open(Database); }); });
    Report();
}

/// Where each window is one of the desktop's own.
TEST_P(EveryCommandOf, FloatingWindow)
{
    OpenMainWindow(false);
    const QString name = GetParam().Name + QString(" floating");
    if (GetParam().ModalWhenFloating) {
        // This call returns only after the modal window has closed. Its commands are run in the
        // meantime by SweepDialog, through the recorder's callback, so no window is left for Sweep
        // to work on.
        RunReportingErrors([this] { GetParam().Open(Database); });
        const QStringList opened = Recorder.Take();
        Note(name + "  ->  " + opened.join("; "));
        // Asserted rather than expected, because the next line reads the first entry.
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_FALSE(opened[0].startsWith("error")) << opened[0].toStdString();
    } else {
        Sweep(name, [this] { return NewWindowOf([this] { GetParam().Open(Database); }); });
    }
    Report();
}

// With no prefix and the case's name as suffix, a test is called EveryCommandOf.Window/SqlEditor,
// for example, and can be picked out by that name.
INSTANTIATE_TEST_SUITE_P(, EveryCommandOf, testing::ValuesIn(WindowCases),
                         [](const testing::TestParamInfo<TWindowCase>& info) { return info.param.Name; });

} // namespace
} // namespace quillon
