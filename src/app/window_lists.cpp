/*
 * Presents the windows that WindowsManager() holds in three ways: as buttons on a bar, as menu
 * entries, and as a list that Ctrl+Tab walks. The bar follows the manager's events for added and
 * removed buttons, while the menus and the switch list are filled from a snapshot whenever they
 * are asked for. Choosing a window ends in SetCurrentWindow, and closing ends in PostClose or one
 * of the manager's close calls, so the manager stays the one owner of the order and the current
 * window. Two event filters feed this: one for mouse presses on the bar's buttons, one for the
 * keys of the whole application.
 */
#include "app/window_lists.h"

#include "controls/kit.h"
#include "foundation/captions.h"
#include "metadata/database/database.h"
#include "server/class_factory.h"
#include "shell/forms/base_form.h"
#include "shell/windows/managed_window.h"
#include "shell/windows/windows_manager.h"
#include "shell/wizards/non_modal_wizard.h"

#include <QListWidget>
#include <QScreen>
#include <QToolButton>

namespace quillon {
namespace {

// Compares actions by address, one window after another. An action that is no window's button
// gives null, so callers must test the result.
TBaseForm* WindowOfButton(const QAction* button)
{
    for (int index = 0; index < WindowsManager().GetCount(); ++index) {
        if (WindowsManager().GetButton(index) == button)
            return WindowsManager().GetWindow(index);
    }
    return nullptr;
}

} // namespace

// The bar becomes the parent of this object and deletes it, so the caller need not keep or free
// it.
TWindowsBar::TWindowsBar(TBar& bar) : QObject(&bar), m_bar(bar)
{
    bar.AllowCustomizing = false;
    bar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar.setContextMenuPolicy(Qt::PreventContextMenu);
    // As high as with a button, or the first window would be sized for room that its own button then takes.
    QAction sample(Icon("db-database"), "Window");
    // The sample action lives on the stack, so it must be off the bar again before the constructor
    // ends. The size hint has to be read in between, while its button counts.
    bar.addAction(&sample);
    bar.setMinimumHeight(bar.sizeHint().height());
    bar.removeAction(&sample);
    WindowsManager().OnButtonAdded.Subscribe(this,
                                             [this](QAction* button) { m_bar.Links().Add(Captioned(button), true); });
    WindowsManager().OnButtonRemoved.Subscribe(this, [this](QAction* button) { m_bar.Links().Remove(button); });
    // On the bar itself the filter is there for ChildAdded; the presses come through the filter
    // that each new child receives. It is installed after the sample has gone, so the sample's
    // button never gets one.
    bar.installEventFilter(this);
}

bool TWindowsBar::eventFilter(QObject* watched, QEvent* event)
{
    // The toolbar makes the tool button of an action itself, and its joining is the moment to
    // reach it. The child may still be under construction then, so its type is asked only later,
    // at a press.
    if (event->type() == QEvent::ChildAdded && watched == &m_bar)
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    // Every event other than a press, and a press on a child that is no tool button, leaves this
    // null and passes through untouched.
    const auto* button = event->type() == QEvent::MouseButtonPress ? qobject_cast<QToolButton*>(watched) : nullptr;
    if (!button)
        return false;
    const auto& mouse = *static_cast<QMouseEvent*>(event);
    TBaseForm* window = WindowOfButton(button->defaultAction());
    if (window && mouse.button() == Qt::MiddleButton)
        window->PostClose();
    else if (window && mouse.button() == Qt::RightButton)
        ShowPopup(*window, mouse.globalPosition().toPoint());
    // A left press goes on to the button, which triggers its action as usual. Other presses on a
    // window's button end here, even those of extra mouse buttons that do nothing. A press on a
    // button without a window is passed on.
    return window && mouse.button() != Qt::LeftButton;
}

// The menu is shown with popup(), which returns at once, so it must live on the heap and delete
// itself when it closes. Its handlers run after this method has returned.
void TWindowsBar::ShowPopup(TBaseForm& window, QPoint place)
{
    auto* menu = new QMenu(&m_bar);
    menu->setObjectName("pmWindowsBar");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The window is the context object of each connection: if it is destroyed while the menu is
    // open, Qt drops the handlers, and their reference to the window is not used any more.
    const auto add = [&](const QString& caption, bool enabled, std::function<void()> handler) {
        menu->addAction(caption, &window, Guarded(std::move(handler)))->setEnabled(enabled);
    };
    // Restore and Maximize differ only in the show method, given here as a member pointer; both
    // then make the window current. Minimize stands apart because it does not call
    // SetCurrentWindow.
    const auto showAs = [&window](void (QWidget::*show)()) {
        return [&window, show] {
            (window.Shell()->*show)();
            WindowsManager().SetCurrentWindow(&window);
        };
    };
    const QWidget& shell = *window.Shell();
    // Restore also serves to bring a window forward. A window of normal size behind another one
    // can be restored; it is greyed only when it is of normal size and already current.
    add(Tr("Restore"), shell.isMinimized() || shell.isMaximized() || WindowsManager().CurrentWindow() != &window,
        showAs(&QWidget::showNormal));
    add(Tr("Minimize"), !shell.isMinimized(), [&window] { window.Shell()->showMinimized(); });
    add(Tr("Maximize"), !shell.isMaximized(), showAs(&QWidget::showMaximized));
    menu->addSeparator();
    add(Tr("Close"), true, [&window] { window.PostClose(); });
    add(Tr("Close All"), true, [] { WindowsManager().CloseAll(false); });
    add(Tr("Close All Except This"), true, [&window] { WindowsManager().CloseAll(false, &window); });
    menu->popup(place);
}

// The answer holds top-level actions only: the action of each sub-menu once, and the entries that
// stand directly in the menu. Entries inside a sub-menu are not in it.
QList<QAction*> AddWindowEntries(TBarLinks& menu)
{
    QList<QAction*> added;
    // The wizards, which work in the background, are listed under no database.
    QHash<const TOraDatabase*, QMenu*> submenus;
    // Sub-menus and entries share one counter. Two windows of one database followed by a window
    // without one give Window0 for the sub-menu, Window1 and Window2 inside it, and Window3 beside
    // it.
    int counter = 0;
    const auto name = [&counter] { return Format("Window%d", counter++); };
    for (const QPointer<TBaseForm>& window : WindowsManager().GetWindowsSnapshot()) {
        const IManagedWindow& managed = ManagedWindowOf(*window);
        const bool inBackground = dynamic_cast<const TfmNonModalWizard*>(&managed);
        const TOraDatabase* database = inBackground ? nullptr : managed.GetManagerDatabase();
        // The null key in the hash stands for the background group alone. A window that has no
        // database and is no wizard has false here, so it never looks up a sub-menu.
        const bool inSubmenu = database || inBackground;
        if (inSubmenu && !submenus.contains(database)) {
            QMenu* submenu = database
                                 ? menu.AddSubMenu(EscapeHotkeys(database->Alias), Icon("db-database"), added.isEmpty())
                                 : menu.AddSubMenu(GetLocalizedText("sBackgroundProcesses", "Background Processes"),
                                                   Icon("system-run"), added.isEmpty());
            submenu->setObjectName(name());
            added += submenus.insert(database, submenu).value()->menuAction();
        }
        // The guarded pointer is copied into the handler, because the window can be closed while
        // the menu still shows its entry; the entry then does nothing.
        const auto activate = [window] {
            if (window)
                WindowsManager().SetCurrentWindow(window);
        };
        // For an entry in a sub-menu, `added` already holds that sub-menu, so the last argument is
        // true only when the very first entry stands directly in the menu.
        QAction* entry = (inSubmenu ? LinksOf(submenus[database]) : menu)
                             .AddButton(TWindowsManager::GetButtonCaption(*window, false), activate, managed.GetImage(),
                                        added.isEmpty());
        entry->setObjectName(name());
        if (!inSubmenu)
            added += entry;
    }
    return added;
}

namespace {

// One row of the close menu. The texts are kept untranslated and go through Tr when the menu is
// filled, which lets the table be a compile-time constant. The name becomes the action's object
// name.
struct TCloseButton {
    const char* Name;
    const char* Caption;
    /// The kind that the windows answer.
    CollectionKind WindowKind;
    /// When it is not "Close" and the caption's kind.
    const char* Hint = nullptr;
};

/// In menu order. Reports have a button of their own in the product, but no window of this program shows one.
constexpr TCloseButton CloseButtons[] = {
    {"bbCloseTables", "&Tables", CollectionKind::Tables},
    {"bbCloseViews", "&Views", CollectionKind::Views},
    {"bbCloseProcedures", "&Procedures", CollectionKind::Procedures},
    {"bbCloseFunctions", "&Functions", CollectionKind::Functions},
    {"bbCloseTriggers", "T&riggers", CollectionKind::Triggers},
    {"bbCloseSchemaTriggers", "DB and Schema Triggers", CollectionKind::DatabaseTriggers},
    {"bbCloseIndexes", "&Indices", CollectionKind::Indexes},
    {"bbClosePackages", "Pac&kages", CollectionKind::Packages},
    {"bbClosePackageBodies", "Package Bodies", CollectionKind::PackageBodies},
    {"bbCloseSequences", "Sequences", CollectionKind::Sequences},
    {"bbCloseClusters", "Clusters", CollectionKind::Clusters},
    {"bbCloseMaterializedViews", "Materialized Views", CollectionKind::MaterializedViews},
    {"bbCloseMaterializedViewLogs", "Materialized View Logs", CollectionKind::MaterializedViewLogs},
    {"bbCloseSynonyms", "Synonyms", CollectionKind::Synonyms},
    {"bbCloseDatabaseLinks", "Database &Links", CollectionKind::DatabaseLinks},
    {"bbCloseObjectTypes", "&Object Types", CollectionKind::ObjectTypes},
    {"bbCloseObjectTypeBodies", "Object Type Bodies", CollectionKind::ObjectTypeBodies},
    {"bbCloseArrayTypes", "&Array Types", CollectionKind::ArrayTypes},
    {"bbCloseLibraries", "Libraries", CollectionKind::Libraries},
    {"bbCloseJavaSources", "Java Sources", CollectionKind::JavaSources, "Close JavaSources"},
    {"bbCloseJavaClasses", "Java Classes", CollectionKind::JavaClasses, "Close JavaClasses"},
    {"bbCloseJavaResources", "Java Resources", CollectionKind::JavaResources, "Close JavaResources"},
    {"bbCloseIndexTypes", "Index Types", CollectionKind::IndexTypes},
    {"bbCloseOperators", "Operators", CollectionKind::Operators},
    {"bbCloseDimensions", "Dimensions", CollectionKind::Dimensions},
    {"bbCloseQueue", "Queue", CollectionKind::Queues, "Queue"},
    {"bbCloseQueueTable", "Queue Table", CollectionKind::QueueTables, "Queue Table"},
    {"bbCloseContexts", "Contexts", CollectionKind::Contexts},
    {"bbCloseUsers", "Users", CollectionKind::Users},
    {"bbCloseRoles", "Roles", CollectionKind::Roles},
    {"bbCloseProfiles", "Profiles", CollectionKind::Profiles},
    {"bbCloseConsumerGroups", "Consumer Groups", CollectionKind::ConsumerGroups},
    {"bbCloseResourcePlans", "Resource Plans", CollectionKind::ResourcePlans},
    {"bbCloseDirectories", "Directories", CollectionKind::Directories},
    {"bbCloseTablespaces", "Tablespaces", CollectionKind::Tablespaces},
    {"bbCloseRollbackSegments", "Rollback Segments", CollectionKind::RollbackSegments},
    {"bbCloseRedoLogGroups", "Redo Log Groups", CollectionKind::RedoLogGroups},
    {"bbCloseSchedulerSchedules", "Scheduler Schedules", CollectionKind::SchedulerSchedules},
    {"bbCloseSchedulerPrograms", "Scheduler Programs", CollectionKind::SchedulerPrograms},
    {"bbCloseSchedulerChains", "Scheduler Chains", CollectionKind::SchedulerChains},
    {"bbCloseSchedulerJobClasses", "Scheduler Job Classes", CollectionKind::SchedulerJobClasses},
    {"bbCloseSchedulerJobs", "Scheduler Jobs", CollectionKind::SchedulerJobs},
    {"bbCloseSchedulerWindowGroups", "Scheduler Window Groups", CollectionKind::SchedulerWindowGroups},
    {"bbCloseSchedulerWindows", "Scheduler Windows", CollectionKind::SchedulerWindows},
};

} // namespace

// Rebuilt from nothing on each call. The open kinds are first gathered in a set, so three open
// table windows give one button, and the walk over the table then fixes the order whatever order
// the windows were opened in. A kind without a row in the table gets no button.
void FillCloseMenu(TBarLinks& menu)
{
    menu.Clear();
    QSet<CollectionKind> open;
    for (const QPointer<TBaseForm>& window : WindowsManager().GetWindowsSnapshot())
        open += ManagedWindowOf(*window).GetObjectKind();
    for (const auto& [name, caption, kind, hint] : CloseButtons) {
        if (!open.contains(kind))
            continue;
        QAction* button = menu.AddButton(
            Tr(caption), [kind] { WindowsManager().CloseWindowsOfKind(nullptr, kind); },
            KindIcon(CollectionKindToObjectKind(kind)));
        button->setObjectName(name);
        // Without a hint the caption loses its hotkey mark and follows "Close": "Pac&kages" gives
        // "Close Packages". A hint replaces the whole text, so the row for queues shows just
        // "Queue".
        button->setToolTip(hint ? Tr(hint) : Tr("Close") + u' ' + StripHotkey(Tr(caption)));
    }
}

// Answers -1, no row, for an empty list. With 3 rows, forwards goes 0, 1, 2, 0 and starts at 0
// from row -1; backwards goes 2, 1, 0, 2. A row past the end also comes back into range: backwards
// from 5 gives 2, forwards gives 0.
int NextSwitchRow(int row, int count, bool backwards)
{
    if (count <= 0)
        return -1;
    if (backwards)
        return row <= 0 || row > count ? count - 1 : row - 1;
    return row < 0 || row >= count - 1 ? 0 : row + 1;
}

// Three captions of which the widest takes 200 pixels, with rows of 21, give 228 by 67. If the
// widest took 100, the sum of 128 would be raised to 150.
QSize SwitchListSize(const QStringList& captions, const QFontMetrics& metrics, int rowHeight)
{
    constexpr int LeastWidth = 150;
    // The picture and the margins beside the caption.
    constexpr int CaptionMargins = 28;
    constexpr int Margins = 4;
    int width = LeastWidth;
    for (const QString& caption : captions)
        width = std::max(width, metrics.horizontalAdvance(caption) + CaptionMargins);
    return {width, static_cast<int>(captions.size()) * rowHeight + Margins};
}

// A filter on the application object sees key events before the widget they are meant for, so the
// switcher works wherever the focus is.
TWindowSwitcher::TWindowSwitcher(QWidget& mainWindow) : QObject(&mainWindow), m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

// An open list is told by m_list being set. The first Ctrl+Tab opens the list and moves one row at
// once, so a quick press and release already switches to the next window.
bool TWindowSwitcher::eventFilter(QObject*, QEvent* event)
{
    // Once another application is active, the release of Ctrl would not arrive here and the list
    // would stay open. It is closed without switching.
    if (m_list && event->type() == QEvent::ApplicationDeactivate)
        Close(false);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    const bool pressed = event->type() == QEvent::KeyPress;
    // One test covers both ways out: a press of Escape closes without switching, and a release of
    // Ctrl closes and switches. While no list is open both keys pass through.
    if (m_list && key.key() == (pressed ? Qt::Key_Escape : Qt::Key_Control)) {
        Close(!pressed);
        return true;
    }
    // Qt reports Shift+Tab as Backtab, so both keys count, and the direction is taken from the
    // Shift modifier further down. A modal dialog keeps Ctrl+Tab for itself.
    const bool isTab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    // With one window there is nothing to switch to, and Ctrl+Tab goes on to it.
    if (!pressed || !isTab || !key.modifiers().testFlag(Qt::ControlModifier) || QApplication::activeModalWidget()
        || WindowsManager().GetCount() < 2)
        return false;
    if (!m_list)
        Open();
    m_list->setCurrentRow(
        NextSwitchRow(m_list->currentRow(), m_list->count(), key.modifiers().testFlag(Qt::ShiftModifier)));
    return true;
}

void TWindowSwitcher::Open()
{
    constexpr int RowHeight = 21;
    constexpr int ImageSize = 16;
    // Row n of the list stands for entry n of this snapshot, and Close() relies on that. A window
    // that is closed meanwhile leaves a null entry, so the later rows do not shift.
    m_windows = WindowsManager().GetWindowsSnapshot();
    m_list = new QListWidget(&m_mainWindow);
    m_list->setObjectName("fmSelectWnd");
    // It takes no focus, so that the keys keep coming from where they do.
    m_list->setWindowFlags(Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint);
    m_list->setAttribute(Qt::WA_ShowWithoutActivating);
    m_list->setWindowTitle(Tr("Window List"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Without the focus the marked row would take the pale colours of an inactive window.
    QPalette colours = m_list->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    m_list->setPalette(colours);
    m_list->setIconSize({ImageSize, ImageSize});
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A large font still fits its row.
    const int rowHeight = std::max(RowHeight, m_list->fontMetrics().height() + 4);
    QStringList captions;
    for (const QPointer<TBaseForm>& window : m_windows) {
        // As its button on the windows bar has it.
        const QString caption = captions.emplace_back(TWindowsManager::GetButtonCaption(*window, true));
        auto* item = new QListWidgetItem(ManagedWindowOf(*window).GetImage(), caption, m_list);
        item->setSizeHint({0, rowHeight});
    }
    // The mark starts on the current window, and the caller then moves it on. The manager's index
    // serves as the row, so the snapshot must have the manager's order.
    m_list->setCurrentRow(WindowsManager().GetCurrentIndex());
    const QRect screen = m_mainWindow.screen()->availableGeometry();
    const QSize size = SwitchListSize(captions, m_list->fontMetrics(), rowHeight);
    // Centred on the part of the screen that the desktop leaves free. A list too tall for it is
    // cut to fit and can scroll, since only the horizontal scroll bar was turned off.
    m_list->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size.boundedTo(screen.size()), screen));
    m_list->show();
}

// The marked row is read before the list goes. No marked row, or a window closed in the meantime,
// gives a null pointer, and then nothing is switched.
void TWindowSwitcher::Close(bool switches)
{
    const QPointer<TBaseForm> chosen = m_windows.value(m_list->currentRow());
    m_list->hide();
    // Clearing m_list first makes the next event see a closed list. The widget itself is deleted
    // later, because this runs inside an event filter and the event may be meant for the list.
    std::exchange(m_list, nullptr)->deleteLater();
    if (switches && chosen)
        WindowsManager().SetCurrentWindow(chosen);
}

} // namespace quillon
