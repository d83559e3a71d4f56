/*
 * Wraps event delivery for the whole program: each event on the GUI thread passes through
 * `notify`, which may intercept it, reports what a handler throws and notes whether it could have
 * changed the state of actions. When the event loop is about to sleep, Idle updates the actions
 * once for all events since the last round. The constructor installs the message presenter and the
 * style, and the destructor puts the earlier presenter back.
 */
#include "controls/core/application.h"

#include "controls/actions/actions.h"
#include "controls/actions/shortcut_dispatch.h"
#include "controls/core/built_in_images.h"
#include "controls/dialogs/message_form.h"
#include "controls/forms/base_form.h"
#include "foundation/gui_queue.h"

#include <QAbstractEventDispatcher>
#include <QHelpEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

namespace quillon {
namespace {

/// Painting and layout are left out: update handlers cause them, and the loop would never come to rest.
bool MayChangeState(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
    case QEvent::Close:
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::SockAct:
    case QEvent::DeferredDelete:
    case QEvent::Expose:
        return true;
    default:
        return type >= QEvent::User;
    }
}

bool ShowHintWithShortcut(QWidget& widget, const QHelpEvent& event)
{
    const auto* button = qobject_cast<QToolButton*>(&widget);
    const QAction* action = button ? button->defaultAction() : nullptr;
    // False leaves the hint to the widget's usual handling.
    if (!action || action->shortcut().isEmpty())
        return false;
    const QString keys = action->shortcut().toString(QKeySequence::NativeText);
    // Gives, for example, "Save (Ctrl+S)".
    QToolTip::showText(event.globalPos(), action->toolTip() + " (" + keys + ')', &widget);
    return true;
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      m_presenter(CreateMessagePresenter()),
      m_previousPresenter(SetMessagePresenter(m_presenter.get()))
{
    // Qt would otherwise hide them in context menus, where most of them are learnt.
    setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false);
    // The style that Qt chose, whose own pictures are read without loading the image plugins.
    if (const QString base = style()->name(); !base.isEmpty())
        setStyle(CreateApplicationStyle(base));
    connect(eventDispatcher(), &QAbstractEventDispatcher::aboutToBlock, this, &TApplication::Idle);
}

TApplication::~TApplication()
{
    // The forms go while the application object and its presenter still exist.
    DestroyAllForms();
    // Has to happen here, since m_presenter is destroyed right after this body and must not stay
    // installed.
    SetMessagePresenter(m_previousPresenter);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Interception and the stale flag belong to the GUI thread, so events of other threads take
    // the plain way.
    if (!IsGuiThread())
        return QApplication::notify(receiver, event);

    // Handlers are guarded where they are connected; this is the net below those that are not.
    const bool mayChangeState = MayChangeState(event->type());
    // Stays true when a handler throws, so the failed event counts as handled.
    bool handled = true;
    std::exception_ptr failure;
    try {
        if (!receiver->isWidgetType() || !Intercept(*static_cast<QWidget*>(receiver), *event))
            handled = QApplication::notify(receiver, event);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        ReportException(failure);
    // Comes after the delivery and does not touch the receiver, which may have been deleted by
    // then. The flag is only ever raised here; a paint event does not clear it.
    m_actionsAreStale |= mayChangeState;
    return handled;
}

bool TApplication::Intercept(QWidget& receiver, QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        return DispatchKey(receiver, static_cast<QKeyEvent&>(event));
    case QEvent::ToolTip:
        return ShowHintWithShortcut(receiver, static_cast<QHelpEvent&>(event));
    case QEvent::Polish:
        // Polishing comes before a menu is first shown, early enough to update its actions each
        // time it opens. The false below lets Qt polish as usual.
        if (auto* menu = qobject_cast<QMenu*>(&receiver))
            connect(menu, &QMenu::aboutToShow, menu, [menu] { UpdateActionsOf(*menu); });
        return false;
    default:
        return false;
    }
}

void TApplication::Idle()
{
    if (!m_actionsAreStale)
        return;
    UpdateAllActions();
    // Cleared after the update, so that events sent directly by the update handlers do not ask for
    // another round.
    m_actionsAreStale = false;
}

} // namespace quillon
