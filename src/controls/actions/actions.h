#pragma once

#include "foundation/event.h"
#include "foundation/shortcuts.h"

#include <QAction>
#include <QIcon>

class QMenu;

namespace quillon {

class TActionList;

/// An icon, or its name.
struct TIconSource {
    TIconSource() = default;
    TIconSource(const char* name);
    TIconSource(QIcon icon) : Value(std::move(icon)) {}

    QIcon Value;
};

struct TActionInfo {
    QString Caption{};
    TIconSource Icon{};
    QString Shortcut{}; ///< such as "Ctrl+F9"
    QString Hint{};     ///< the caption by default; "short|long" gives a tip and a status line
    bool Checkable = false;
    /// The shortcut only works while the focus is in the action's own frame or window.
    bool FocusOnly = false;
};

/// A command. Its shortcuts are shown by Qt but fired by `DispatchKey`, so several actions may share a key.
class TAction : public QAction {
    Q_OBJECT

public:
    TAction(TActionList* list, const QString& name, const TActionInfo& info);

    bool FocusOnly;
    /// Further keys, which menus do not show.
    QList<TShortCut> SecondaryShortCuts;
    int Tag = 0;

    TActionList* List() const;

    TShortCut ShortCut() const;
    void SetShortCut(TShortCut shortCut);
    bool HasShortCut(TShortCut shortCut) const;

    /// Brings the action's state up to date and, when it is enabled, runs it. False when it was not.
    bool Execute();
};

/// The actions of a window or frame, which is its parent, with the handlers that keep them up to date. These run before
/// the event loop blocks and before a menu opens or a shortcut fires, so they must be quick and never ask the server.
class TActionList : public QObject {
    Q_OBJECT

public:
    explicit TActionList(QWidget* owner);
    ~TActionList() override;

    Event<> OnUpdate;
    bool ShortcutsEnabled = true;
    /// For actions that are also shown outside their owner.
    bool UpdatedWhileHidden = false;

    QWidget* Owner() const;
    TAction* Add(const QString& name, const TActionInfo& info) { return new TAction(this, name, info); }
    QList<TAction*> Actions() const;
    /// Without regard to case; null when there is none.
    TAction* Find(const QString& name) const;

    /// Runs the update handlers. A failure is shown once, not at every run.
    void Update();

private:
    bool m_updating = false;
    bool m_failing = false;
};

/// Updates the lists of everything that is on the screen.
void UpdateAllActions();
void UpdateActionsOf(const QMenu& menu);

} // namespace quillon
