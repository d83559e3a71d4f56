#pragma once

#include "foundation/event.h"
#include "server/explorer_interface.h"
#include "shell/forms/base_form.h"
#include "shell/windows/managed_window.h"

#include <QPointer>
#include <QTimer>

class QMdiArea;

namespace quillon {

/// Lists the managed windows in the order in which they were opened, gives each a button for the windows bar, and
/// arranges, cycles, closes and restores them. GUI thread only.
class TWindowsManager {
public:
    /// Set by the main window in the MDI style; without it all windows are top-level ones.
    QPointer<QMdiArea> MdiArea;

    /// A button is checkable, and brings its window forward. The window owns it.
    Event<QAction*> OnButtonAdded;
    Event<QAction*> OnButtonRemoved;
    /// Some time after an MDI child has come or gone.
    Event<> OnMdiChildrenChanged;
    /// An MDI child was maximised, minimised or restored.
    Event<> OnMdiStateChanged;
    /// For the main window's command that shows the explorer.
    Event<bool> OnExplorerActionEnabled;
    /// The main window and the explorer are to take their default places.
    Event<> OnDefaultLayout;
    /// The main window is to take up the type of bars.
    Event<> OnBarsSettingsChanged;

    /// The option `MDIStyle` is on, and there is an area for the children.
    bool IsMdiEnvironment() const;
    bool IsSavingDesktop() const { return m_savingDesktop; }

    // The list.
    int GetCount() const { return int(m_entries.size()); }
    TBaseForm* GetWindow(int index) const { return m_entries.at(index).Form; }
    QAction* GetButton(int index) const { return m_entries.at(index).Button; }
    /// For loops that close windows.
    QList<QPointer<TBaseForm>> GetWindowsSnapshot() const;
    bool Contains(const TBaseForm* form) const { return IndexOf(form) >= 0; }
    TBaseForm* CurrentWindow() const { return m_current; }
    TBaseForm* PreviousWindow() const { return m_previous; }
    int GetCurrentIndex() const { return IndexOf(m_current); }

    /// Lists the window if it is new, and makes it the current one.
    void WindowActivated(TBaseForm* form);
    /// Called for every window that goes, listed or not.
    void RemoveWindow(TBaseForm* form);
    /// Whether what closed windows freed is about to go back to the system: a while after the last of them, so that a
    /// run of windows that close is served once.
    bool IsReturningMemory() const { return m_returnMemory.isActive(); }
    /// Shows the window and brings it forward.
    void SetCurrentWindow(TBaseForm* form);
    void ActivateNextWindow() { Cycle(1); }
    void ActivatePreviousWindow() { Cycle(-1); }

    // The windows bar.
    void UpdateWindowButtons();
    void ResendWindowButtons();
    static QString GetButtonCaption(const TBaseForm& window, bool shorten);
    static QString ShortenCaption(const QString& text);
    void NotifyExplorer() { Explorer().WindowsChanged(); }
    void DisableExplorerAction() { OnExplorerActionEnabled(false); }
    void EnableExplorerAction() { OnExplorerActionEnabled(true); }

    // Arranging.
    /// The room for a child window: the MDI area, or what the main window and the explorer leave of the screen.
    QRect GetClientAreaRect() const;
    /// The same on the screen.
    QRect GetScreenAreaRect() const;
    void Cascade();
    void TileHorizontally() { Tile(Qt::Vertical); }
    void TileVertically() { Tile(Qt::Horizontal); }
    void MinimizeAll();
    void RestoreAll();
    void SetDefaultLayout();

    // Closing. Each window may ask about its changes, and stay.
    /// True when no window is left.
    bool CloseAll(bool saveDesktop, const TBaseForm* except = nullptr);
    /// Closes or detaches the windows of the database; false at the first that stays.
    bool CloseDatabaseWindows(TOraDatabase* database, bool saveDesktop);
    /// Of all databases for null.
    void CloseWindowsOfKind(const TOraDatabase* database, CollectionKind kind);

    /// Lets the windows store their state as open; false when one of them refuses.
    bool SaveDesktop();
    /// Reopens the windows that were open when the database was disconnected.
    void RestoreDesktop(TOraDatabase& database);

    /// Tells the child windows of the change's database, or all of them when it names none.
    void BroadcastObjectChange(const TObjectChange& change);

private:
    struct TEntry {
        TBaseForm* Form;
        QAction* Button;
    };

    int IndexOf(const TBaseForm* form) const;
    void AddWindow(TBaseForm& form);
    void Cycle(int step);
    void ReturnMemorySoon();
    /// The windows that are not minimised, now in their normal state.
    QList<TBaseForm*> PrepareArrangement();
    void Tile(Qt::Orientation direction);
    /// From the newest window to the oldest, leaving out those that go meanwhile, for as long as `visit` answers true.
    bool VisitNewestFirst(const std::function<bool(TBaseForm&, IManagedWindow&)>& visit);

    QList<TEntry> m_entries;
    /// A while after the last of the windows that closed, what they freed goes back to the system.
    QTimer m_returnMemory;
    TBaseForm* m_current = nullptr;
    TBaseForm* m_previous = nullptr;
    bool m_savingDesktop = false;
};

TWindowsManager& WindowsManager();

/// A listed window as the manager sees it.
IManagedWindow& ManagedWindowOf(TBaseForm& form);

/// Gives a window that outer rectangle, in its MDI area or on the screen.
void SetWindowBounds(TKeshBaseForm& form, const QRect& bounds);

/// The part of the work area that the option `ZoomOptions` leaves to child windows; `explorer` is null while hidden.
QRect FreeWorkArea(QRect workArea, const QRect& mainWindow, const QRect& explorer);

/// Closes the oldest windows beyond the user's limit. Call it after opening an editor.
void EnforceEditorsLimit();

template <class Form>
Form* FindFormOfClass()
{
    for (TKeshBaseForm* form : AllForms()) {
        if (auto* found = dynamic_cast<Form*>(form))
            return found;
    }
    return nullptr;
}

/// Brings forward the one window of the class, opening it if need be.
template <class Form>
Form* FindOrCreateForm()
{
    Form* form = FindFormOfClass<Form>();
    if (!form)
        return OpenForm<Form>();
    form->Show();
    return form;
}

} // namespace quillon
