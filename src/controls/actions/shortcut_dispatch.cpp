/*
 * Decides who gets a key press before the focused control does. A search collects the actions with
 * that shortcut, nearest to the focus first; if there are some and the control does not claim the
 * key, they are tried in that order. When no action ran, the form around the focus is offered the
 * key. The event is accepted only if one of the two took it.
 */
#include "controls/actions/shortcut_dispatch.h"

#include "controls/forms/base_form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillon {
namespace {

/// Gathers the actions that have one shortcut, in the order in which they may take it.
class TShortcutSearch {
public:
    TShortcutSearch(TShortCut shortCut, const QWidget& focus) : m_shortCut(shortCut), m_focus(focus)
    {
        for (const QWidget* widget = &focus; widget; widget = widget->parentWidget()) {
            AddListsOf(*widget);
            if (dynamic_cast<const TKeshBaseForm*>(widget))
                AddWindow(*widget);
            // A modal window ends the search, main window included, so a dialog's keys cannot run
            // commands of the windows behind it.
            if (widget->isModal())
                return;
        }
        if (const TKeshBaseForm* main = MainForm(); main && !QApplication::activeModalWidget())
            AddWindow(*main);
    }

    QList<QPointer<TAction>> Matches;

private:
    void Consider(TAction* action)
    {
        const TActionList* list = action->List();
        if (!action->HasShortCut(m_shortCut) || !list || !list->ShortcutsEnabled || Matches.contains(action))
            return;
        // isAncestorOf is false for the widget itself, hence the separate comparison with the
        // owner.
        if (!action->FocusOnly || list->Owner() == &m_focus || list->Owner()->isAncestorOf(&m_focus))
            Matches.append(action);
    }

    void AddListsOf(const QWidget& owner)
    {
        for (const auto* list : owner.findChildren<TActionList*>(Qt::FindDirectChildrenOnly)) {
            for (TAction* action : list->Actions())
                Consider(action);
        }
    }

    void AddWindow(const QWidget& window)
    {
        // The main window can come up twice, in the walk outwards and after it.
        if (m_searched.contains(&window))
            return;
        m_searched.append(&window);
        AddVisibleParts(window);
        for (QAction* borrowed : window.actions()) {
            if (auto* action = qobject_cast<TAction*>(borrowed))
                Consider(action);
        }
    }

    void AddVisibleParts(const QWidget& widget)
    {
        AddListsOf(widget);
        if (const auto* area = qobject_cast<const QMdiArea*>(&widget)) {
            if (const QMdiSubWindow* child = area->currentSubWindow(); child && child->widget() && child->isVisible())
                AddWindow(*child->widget());
            return;
        }
        for (const QObject* object : widget.children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            // Nested forms and separate windows are left out here; the walk from the focus reaches
            // them when they hold it.
            if (child && child->isVisible() && !child->isWindow() && !dynamic_cast<const TKeshBaseForm*>(child))
                AddVisibleParts(*child);
        }
    }

    TShortCut m_shortCut;
    const QWidget& m_focus;
    QList<const QWidget*> m_searched;
};

bool EndsInPlaceEditing(const QWidget& focus, const QKeyEvent& event)
{
    const auto* view = FindEnclosing<QAbstractItemView>(&focus);
    // An editor opened in a cell is a child of the viewport, while the view itself is not, so
    // Enter on the view can still be a shortcut. The keypad flag is ignored because the keypad's
    // Enter carries it; Ctrl+Enter does not count.
    return view && view->viewport()->isAncestorOf(&focus) && !(event.modifiers() & ~Qt::KeypadModifier)
           && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

bool ClaimsKey(QWidget& focus, const QKeyEvent& event)
{
    QKeyEvent question(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.text());
    // Key events start out accepted; without this, any key would look claimed.
    question.ignore();
    QCoreApplication::sendEvent(&focus, &question);
    return question.isAccepted() || EndsInPlaceEditing(focus, event);
}

bool RunShortcut(QWidget& focus, const QKeyEvent& event)
{
    const TShortCut shortCut = KeyToShortCut(event.keyCombination());
    if (shortCut == TShortCut::None)
        return false;
    const TShortcutSearch search(shortCut, focus);
    if (search.Matches.isEmpty() || ClaimsKey(focus, event))
        return false;
    // A disabled action lets the next one with the same key try. The pointers are guarded, as
    // update handlers may destroy later candidates.
    return std::ranges::any_of(search.Matches, [](TAction* action) { return action && action->Execute(); });
}

} // namespace

bool DispatchKey(QWidget& focus, QKeyEvent& event)
{
    if (focus.window()->windowType() == Qt::Popup)
        return false;
    auto* form = FindEnclosing<TKeshBaseForm>(&focus);
    // While a modal window has the focus, a form that lies in another window gets no key.
    if (form && form->window() != focus.window() && focus.window()->isModal())
        form = nullptr;
    if (!RunShortcut(focus, event) && !(form && !form->IsDestroying() && form->FormKeyDown(event)))
        return false;
    event.accept();
    return true;
}

} // namespace quillon
