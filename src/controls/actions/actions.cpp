/*
 * Ties Qt actions to per-window lists whose update handlers set their state shortly before it
 * matters. A list registers itself in a global for its lifetime; updates start from there for
 * visible owners, or from the actions of one menu. Running an action goes through its list's
 * handlers first and looks at the enabled state after that.
 */
#include "controls/actions/actions.h"

#include "controls/icons.h"
#include "foundation/messages.h"
#include "foundation/text.h"

#include <QMenu>

#include <utility>

namespace quillon {
namespace {

QList<TActionList*> AllLists;

// Takes guarded copies first, so a list that an earlier handler destroyed reads as null and is
// skipped.
void UpdateEach(const QList<TActionList*>& lists)
{
    // A handler may free other windows.
    for (const QPointer<TActionList>& list : QList<QPointer<TActionList>>(lists.begin(), lists.end())) {
        if (list)
            list->Update();
    }
}

} // namespace

TIconSource::TIconSource(const char* name) : Value(quillon::Icon(name)) {}

TAction::TAction(TActionList* list, const QString& name, const TActionInfo& info)
    : QAction(info.Icon.Value, info.Caption, list), FocusOnly(info.FocusOnly)
{
    setObjectName(name);
    // A hint may hold a short form for the tip and, after a bar, a long one for the status line.
    const qsizetype bar = info.Hint.indexOf(u'|');
    // "Open|Opens a file" has its bar at 4: the tip is "Open", the status line "Opens a file".
    // Without a bar the whole hint is the tip.
    setToolTip(info.Hint.first(bar < 0 ? info.Hint.size() : bar));
    if (bar >= 0)
        setStatusTip(info.Hint.sliced(bar + 1));
    setCheckable(info.Checkable);
    // Menus and bars never have the focus, so this keeps Qt's own dispatch away.
    setShortcutContext(Qt::WidgetShortcut);
    if (!info.Shortcut.isEmpty()) {
        SetShortCut(TextToShortCut(info.Shortcut));
        Q_ASSERT_X(ShortCut() != TShortCut::None, "TAction", qPrintable("not a shortcut: " + info.Shortcut));
    }
}

TActionList* TAction::List() const
{
    return qobject_cast<TActionList*>(parent());
}

TShortCut TAction::ShortCut() const
{
    return KeySequenceToShortCut(shortcut());
}

void TAction::SetShortCut(TShortCut shortCut)
{
    setShortcut(shortCut == TShortCut::None ? QKeySequence() : ShortCutToKeySequence(shortCut));
}

bool TAction::HasShortCut(TShortCut shortCut) const
{
    // None is ruled out first, or an action without a shortcut would match a key that has none.
    return shortCut != TShortCut::None && (ShortCut() == shortCut || SecondaryShortCuts.contains(shortCut));
}

bool TAction::Execute()
{
    if (TActionList* list = List())
        list->Update();
    if (!isEnabled())
        return false;
    trigger();
    return true;
}

TActionList::TActionList(QWidget* owner) : QObject(owner)
{
    AllLists.append(this);
}

TActionList::~TActionList()
{
    AllLists.removeOne(this);
}

QWidget* TActionList::Owner() const
{
    return static_cast<QWidget*>(parent());
}

QList<TAction*> TActionList::Actions() const
{
    return findChildren<TAction*>(Qt::FindDirectChildrenOnly);
}

TAction* TActionList::Find(const QString& name) const
{
    for (TAction* action : Actions()) {
        if (SameText(action->objectName(), name))
            return action;
    }
    return nullptr;
}

void TActionList::Update()
{
    // A handler that leads back here returns at once instead of recursing.
    if (std::exchange(m_updating, true))
        return;
    const QPointer<TActionList> self(this);
    std::exception_ptr failure;
    try {
        OnUpdate();
    } catch (...) {
        failure = std::current_exception();
    }
    // A handler may destroy this list, so members are touched only while self holds. After a
    // failure, later ones stay silent until a run succeeds: of fail, fail, success, fail, the
    // first and the last are reported.
    if (self && !std::exchange(m_failing, failure != nullptr))
        ReportException(failure);
    if (self)
        m_updating = false;
}

void UpdateAllActions()
{
    QList<TActionList*> lists = AllLists;
    lists.removeIf([](const TActionList* list) { return !list->UpdatedWhileHidden && !list->Owner()->isVisible(); });
    UpdateEach(lists);
}

void UpdateActionsOf(const QMenu& menu)
{
    QList<TActionList*> lists;
    for (const QAction* action : menu.actions()) {
        auto* list = qobject_cast<TActionList*>(action->parent());
        // Several actions of one list must cause one update only.
        if (list && !lists.contains(list))
            lists.append(list);
    }
    UpdateEach(lists);
}

} // namespace quillon
