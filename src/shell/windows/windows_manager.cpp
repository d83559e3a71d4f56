/*
 * Keeps the list of managed windows, oldest first, with the current and the previous one, and runs
 * the passes that close, save or notify them. A window enters the list on its first activation and
 * leaves it through `RemoveWindow`, which also clears the raw pointers to it. Most passes go
 * through `VisitNewestFirst`, which works on a snapshot because a visit may take windows off the
 * list. `m_savingDesktop` is set for the length of a closing or saving pass, so that windows can
 * ask for it meanwhile.
 */
#include "shell/windows/windows_manager.h"

#include "foundation/captions.h"
#include "metadata/database/database.h"
#include "platform/processes.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/windows/child_window.h"

#include <QMdiArea>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int LongestButtonCaption = 32;
// Three less than the longest caption, for the dots: 32 characters stay as they are, and 33 become
// 29 and "...", which is 32 again.
constexpr int ShortenedCaptionLength = 29;

/// A window that stays is brought forward, to show what holds things up.
bool CloseWindow(TBaseForm& form)
{
    const bool closed = form.Close();
    if (!closed)
        form.Show();
    return closed;
}

} // namespace

TWindowsManager& WindowsManager()
{
    static TWindowsManager manager;
    return manager;
}

IManagedWindow& ManagedWindowOf(TBaseForm& form)
{
    // The cast throws `std::bad_cast` for a form that is not managed. `WindowActivated` lists none
    // of those, so listed forms pass.
    return dynamic_cast<IManagedWindow&>(form);
}

bool TWindowsManager::IsMdiEnvironment() const
{
    return MdiArea && GetOraAppSettings().GetWindowsOptions().MDIStyle;
}

// The list

int TWindowsManager::IndexOf(const TBaseForm* form) const
{
    // Entries are made from references and hold no null, so null gives -1 like any unlisted form.
    // `GetCurrentIndex` depends on that when there is no current window.
    const auto found = std::ranges::find(m_entries, form, &TEntry::Form);
    return found == m_entries.end() ? -1 : int(found - m_entries.begin());
}

QList<QPointer<TBaseForm>> TWindowsManager::GetWindowsSnapshot() const
{
    // Guarded pointers, so a form that is deleted during the caller's loop reads as null.
    QList<QPointer<TBaseForm>> forms;
    for (const TEntry& entry : m_entries)
        forms.append(entry.Form);
    return forms;
}

void TWindowsManager::WindowActivated(TBaseForm* form)
{
    // Null fails the cast and leaves here too. A window on its way out must not be listed again,
    // since its entry would outlive it.
    if (!dynamic_cast<IManagedWindow*>(form) || form->IsDestroying() || form->IsShownModally())
        return;
    if (!Contains(form))
        AddWindow(*form);
    SetCurrentWindow(form);
}

void TWindowsManager::AddWindow(TBaseForm& form)
{
    // The form is the parent, so the button is deleted along with its window.
    auto* button = new QAction(&form);
    button->setCheckable(true);
    form.WhenExecuted(button, [this, &form] { SetCurrentWindow(&form); });
    // The entry has to be listed before `UpdateWindowButtons`, which goes over the list; only then
    // does the button have its text and icon when `OnButtonAdded` announces it.
    m_entries.append({&form, button});
    form.UpdateCaption();
    UpdateWindowButtons();
    OnButtonAdded(button);
    NotifyExplorer();
}

void TWindowsManager::RemoveWindow(TBaseForm* form)
{
    ReturnMemorySoon();
    const int index = IndexOf(form);
    if (index < 0)
        return;
    QAction* button = m_entries.takeAt(index).Button;
    // Passing null clears the previous window as well as the current one, so neither branch leaves
    // a pointer to the form that goes.
    if (form == m_current)
        SetCurrentWindow(nullptr);
    else if (form == m_previous)
        m_previous = nullptr;
    button->setVisible(false);
    OnButtonRemoved(button);
    NotifyExplorer();
}

void TWindowsManager::ReturnMemorySoon()
{
    // A floating window frees its own backing store, which the heap keeps for the process otherwise. Every window
    // counts, also one that never was active and so never listed, as behind others or with no window manager.
    if (!m_returnMemory.isSingleShot()) {
        constexpr int SettleMs = 2000;
        m_returnMemory.setSingleShot(true);
        m_returnMemory.setInterval(SettleMs);
        QObject::connect(&m_returnMemory, &QTimer::timeout, ReturnFreedMemory);
    }
    // Starting a running timer begins its interval anew: windows that close at 0 and 1500 ms lead
    // to one return at 3500 ms.
    m_returnMemory.start();
}

void TWindowsManager::SetCurrentWindow(TBaseForm* form)
{
    // Choosing the current window again keeps the previous one: after A, B and B again it is still
    // A. Null forgets both.
    if (form != m_current)
        m_previous = form ? m_current : nullptr;
    m_current = form;
    for (const TEntry& entry : std::as_const(m_entries))
        entry.Button->setChecked(entry.Form == form);
    // A form that is changing its place in the Z order is recorded as current, but not shown from
    // here.
    if (form && !form->HasState(TBaseForm::ChangingZOrder))
        form->Show();
}

void TWindowsManager::Cycle(int step)
{
    const int count = GetCount();
    if (count == 0)
        return;
    const int current = GetCurrentIndex();
    if (m_current && m_current->IsMdiChild() && MainForm())
        MainForm()->Show();
    // Without a current window the cycle begins at the first or the last one, by direction. Adding
    // `count` keeps the dividend from going negative: of 4 windows, stepping back from 0 gives (0
    // - 1 + 4) % 4 = 3, and forward from 3 gives 0.
    SetCurrentWindow(GetWindow(current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count));
}

// The windows bar

void TWindowsManager::UpdateWindowButtons()
{
    // An action ignores a text that it has already, but not an icon.
    for (const auto& [form, button] : std::as_const(m_entries)) {
        // Escaped after shortening, so that the escapes neither count towards the length nor get
        // cut in two.
        const QString caption = EscapeHotkeys(GetButtonCaption(*form, true));
        button->setText(caption);
        // Qt takes a trailing "..." away from the text that a tool button shows, unless that text is set.
        button->setIconText(caption);
        button->setToolTip(form->Caption());
        if (const QIcon icon = form->windowIcon(); icon.cacheKey() != button->icon().cacheKey())
            button->setIcon(icon);
    }
}

void TWindowsManager::ResendWindowButtons()
{
    // The loop runs over a copy, so a handler that changes the list does not upset it.
    for (const TEntry& entry : QList(m_entries))
        OnButtonAdded(entry.Button);
}

QString TWindowsManager::GetButtonCaption(const TBaseForm& window, bool shorten)
{
    const QString caption = dynamic_cast<const IManagedWindow&>(window).GetWindowListCaption();
    return shorten ? ShortenCaption(caption) : caption;
}

QString TWindowsManager::ShortenCaption(const QString& text)
{
    return text.size() <= LongestButtonCaption ? text : text.left(ShortenedCaptionLength) + "...";
}

// Closing

bool TWindowsManager::VisitNewestFirst(const std::function<bool(TBaseForm&, IManagedWindow&)>& visit)
{
    const QList<QPointer<TBaseForm>> forms = GetWindowsSnapshot();
    // Stops at the first false answer, and is true for an empty list. A form deleted meanwhile is
    // null here and so not contained, which keeps it from being dereferenced. Windows opened
    // during the pass are not visited.
    return std::all_of(forms.rbegin(), forms.rend(), [&](const QPointer<TBaseForm>& form) {
        return !Contains(form) || visit(*form, ManagedWindowOf(*form));
    });
}

bool TWindowsManager::CloseAll(bool saveDesktop, const TBaseForm* except)
{
    const QScopedValueRollback saving(m_savingDesktop, saveDesktop);
    // The visitor answers true in every case, so a window that stays does not keep the older ones
    // from being asked.
    VisitNewestFirst([except](TBaseForm& form, IManagedWindow& window) {
        if (&form == except)
            return true;
        // Script windows are detached from their database before they are asked to close.
        if (window.GetObjectKind() == CollectionKind::SqlScript)
            window.SetManagerDatabase(nullptr);
        CloseWindow(form);
        return true;
    });
    // Counts `except` too, so the answer is false while that window is listed.
    return GetCount() == 0;
}

bool TWindowsManager::CloseDatabaseWindows(TOraDatabase* database, bool saveDesktop)
{
    if (!database)
        return true;
    const QScopedValueRollback saving(m_savingDesktop, saveDesktop);
    // When a window stays, the newer ones of this database are already closed or detached, and the
    // older ones are untouched.
    return VisitNewestFirst([database](TBaseForm& form, IManagedWindow& window) {
        if (!window.IsBoundTo(database))
            return true;
        if (window.ClosesWithDatabase())
            return CloseWindow(form);
        window.SetManagerDatabase(nullptr);
        return true;
    });
}

void TWindowsManager::CloseWindowsOfKind(const TOraDatabase* database, CollectionKind kind)
{
    VisitNewestFirst([&](TBaseForm& form, IManagedWindow& window) {
        if (window.GetObjectKind() == kind && (!database || window.IsBoundTo(database)))
            CloseWindow(form);
        return true;
    });
}

void EnforceEditorsLimit()
{
    const TBaseWindows& options = GetOraAppSettings().GetWindowsOptions();
    TWindowsManager& manager = WindowsManager();
    // A negative setting counts as 0.
    const int limit = std::max<int>(options.EditorsCount, 0);
    // All listed windows count, whatever their kind. With a limit of 5 and 7 windows there are two
    // passes. At a limit of 0 the window just opened may go as well, so callers should hold it by
    // a `QPointer`.
    if (!options.EditorsRestricted || manager.GetCount() <= limit)
        return;
    // One pass for each window too many. A window that stays keeps its place as the oldest and is asked again in the
    // next pass; no younger one goes in its place.
    for (int pass = manager.GetCount() - limit; pass > 0 && manager.GetCount() > 0; --pass)
        manager.GetWindow(0)->Close();
}

// The desktop

bool TWindowsManager::SaveDesktop()
{
    const QScopedValueRollback saving(m_savingDesktop, true);
    return VisitNewestFirst([](TBaseForm& form, IManagedWindow&) {
        // Asks the window's closing question without closing it. A refusal ends the pass, though
        // newer windows have stored their state by then.
        if (!form.CloseQuery())
            return false;
        // A failure to store one window is dropped, so the others still get their turn.
        if (auto* child = dynamic_cast<TfmBaseChild*>(&form))
            IgnoringErrors([child] { child->SaveWindowState(); });
        return true;
    });
}

void TWindowsManager::RestoreDesktop(TOraDatabase& database)
{
    // It takes both to skip the restoring: a database that does not refresh on connecting, and the
    // preference against it.
    if (!database.RefreshOnConnect && GetOraAppSettings().GetEnvPreferences().NotRestoreDesktopIfNoRefresh)
        return;
    Server().RestoreDesktop(database);
}

void TWindowsManager::BroadcastObjectChange(const TObjectChange& change)
{
    const TOraDatabase* database = change.Database();
    VisitNewestFirst([&](TBaseForm& form, IManagedWindow& window) {
        auto* child = dynamic_cast<TfmBaseChild*>(&form);
        // The sender is left out. Errors are handled window by window, so one that fails to take
        // the change does not keep the older ones from hearing of it.
        if (child && child != change.Sender && (!database || window.IsBoundTo(database)))
            RunReportingErrors([&] { child->ObjectChanged(change); });
        return true;
    });
}

} // namespace quillon
