/*
 * Gives forms their life cycle: creation with translation, first placement, modal runs, closing,
 * MDI hosting, keyboard handling and destruction. A form is either a widget on its own or sits in
 * an MDI frame, and Shell() stands for whichever of the two is to be closed or deleted.
 * ShowModal() runs a local event loop that closing, hiding or deleting the form ends. Closing
 * first asks FormCloseQuery() and then lets FormClose() change the action. A file-wide list holds
 * each form from constructor to destructor.
 */
#include "controls/forms/base_form.h"

#include "controls/core/busy_cursor.h"
#include "controls/forms/window_frame.h"
#include "foundation/program_info.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QWindow>

namespace quillon {
namespace {

constexpr double DesignFontPoints = 9;

QList<TKeshBaseForm*> Forms;
QPointer<TKeshBaseForm> Main;

QWidget* OwnerOfModalWindow()
{
    // The order matters: an open modal dialog owns the next one, then the active window, and the
    // main form only when neither is visible.
    for (QWidget* window :
         {QApplication::activeModalWidget(), QApplication::activeWindow(), static_cast<QWidget*>(Main)}) {
        if (window && window->isVisible())
            return window->window();
    }
    return nullptr;
}

/// The first visible button of the form itself that matches.
QPushButton* FindButton(const TKeshBaseForm& form, bool (*matches)(const QPushButton*))
{
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        // findChildren() also reaches into forms nested in this one; their buttons are left to
        // them.
        if (button->isVisible() && matches(button) && FindEnclosing<TKeshBaseForm>(button) == &form)
            return button;
    }
    return nullptr;
}

} // namespace

TKeshBaseForm::TKeshBaseForm(QWidget* parent)
    : TControlHost(parent, "BaseActions"),
      aLocalize(BaseActions->Add("aLocalize", {.Shortcut = "Ctrl+Shift+L"})),
      aReloadLocalization(BaseActions->Add("aReloadLocalization", {.Shortcut = "Ctrl+Shift+F12"}))
{
    Forms.append(this);
    BaseActions->OnUpdate.Subscribe([this] { BaseActionsUpdate(); });
    WhenExecuted(aLocalize, [this] { aLocalizeExecute(); });
    WhenExecuted(aReloadLocalization, [this] { ReloadLocalization(); });
}

TKeshBaseForm::~TKeshBaseForm()
{
    Forms.removeOne(this);
    // Deleting a form during ShowModal() ends its loop, and ShowModal() notices through its
    // QPointer that the form is gone.
    if (m_modalLoop)
        m_modalLoop->quit();
    // A form deleted on its own would leave an empty frame in the MDI area.
    if (m_subWindow)
        m_subWindow->deleteLater();
}

void TKeshBaseForm::RunCreationStep()
{
    if (objectName().isEmpty())
        setObjectName(GetFormIdent());
    // Once before FormCreate, so that the texts it sets are known not to be the designed ones, and once for the
    // controls that it adds.
    ApplyLanguage();
    FormCreate();
    ApplyLanguage();
    UpdateCaption();
}

void TKeshBaseForm::FormCreate()
{
    m_noRedraw = 0;
    SetupHelpContext();
}

// Deletes at once, so it must not be called from code of the form that still runs; Release() is
// the one for that.
void TKeshBaseForm::Destroy()
{
    BeginDestruction();
    HandOverMaximized();
    delete Shell();
}

void TKeshBaseForm::Release()
{
    BeginDestruction();
    HandOverMaximized();
    Shell()->hide();
    // Deletion waits for the event loop, so a handler of the form may call this and still return
    // normally.
    Shell()->deleteLater();
}

QString TKeshBaseForm::GetFormIdent() const
{
    return ClassNameOf(*this).mid(1);
}

void TKeshBaseForm::LocalizerLanguageChanged()
{
    ApplyLanguage();
    UpdateCaption();
}

// Showing

void TKeshBaseForm::SetDefaultSize(int width, int height)
{
    m_defaultSize = {width, height};
}

QSize TKeshBaseForm::sizeHint() const
{
    if (m_defaultSize.isNull())
        return TControlHost::sizeHint();
    // Design sizes hold for 9 points: at 12 points, 300 by 150 becomes 400 by 200. Smaller fonts
    // do not shrink it, and a width or height of 0 gives way to the natural one.
    const double scale = std::max(1.0, font().pointSizeF() / DesignFontPoints);
    const QSize wanted = m_defaultSize * scale;
    const QSize natural = TControlHost::sizeHint();
    return QSize(wanted.width() > 0 ? wanted.width() : natural.width(),
                 wanted.height() > 0 ? wanted.height() : natural.height())
        .expandedTo(minimumSizeHint());
}

void TKeshBaseForm::setVisible(bool visible)
{
    if (visible && isHidden() && !std::exchange(m_shownBefore, true))
        PrepareFirstShow();
    TControlHost::setVisible(visible);
    // However the window was placed, its title bar is within reach when it first comes up.
    if (visible && isWindow() && !std::exchange(m_watchedOnScreen, true))
        WhenOnScreen(*this, [this] { KeepFrameOnScreen(*this); });
    if (!visible && m_modalLoop)
        m_modalLoop->quit();
}

void TKeshBaseForm::PrepareFirstShow()
{
    ensurePolished();
    for (TActionList* list : findChildren<TActionList*>())
        list->Update();
    // A minimum size of the form's own replaces that of its layout, and would let it squeeze what it holds.
    if (layout() && !minimumSize().isNull())
        setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
    if (isWindow() && !testAttribute(Qt::WA_Resized)) {
        QSize size = sizeHint();
        if (hasHeightForWidth()) {
            const int needed = heightForWidth(size.width());
            // A wanted height may grow but not shrink: 300 wanted and 340 needed give 340. Without
            // one the needed height is taken exactly.
            size.setHeight(m_defaultSize.height() > 0 ? std::max(size.height(), needed) : needed);
        }
        if (size.isValid())
            resize(size.boundedTo(screen()->availableSize()));
    }
    if (!focusWidget() && (isWindow() || IsMdiChild())) {
        const QList<QWidget*> stops = TabOrderOf(this);
        const auto first = std::ranges::find_if(stops, [](QWidget* stop) { return !qobject_cast<QTabBar*>(stop); });
        if (first != stops.end())
            (*first)->setFocus(Qt::TabFocusReason);
    }
}

void TKeshBaseForm::PlaceOver(const QWidget* owner)
{
    const QRect available = (owner ? owner->screen() : screen())->availableGeometry();
    QRect place = rect();
    place.moveCenter(owner ? owner->geometry().center() : available.center());
    // right() is the last pixel inside, hence the 1: on a screen from 0 to 1919, a window 400 wide
    // starts at 1520 at most. The outer max wins for a window larger than the screen, which keeps
    // its top left corner visible.
    move(std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())),
         std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
}

ModalResult TKeshBaseForm::ShowModal()
{
    Q_ASSERT(!m_modalLoop);
    SetMdiArea(nullptr);
    const bool placed = testAttribute(Qt::WA_Moved);
    if (windowType() != Qt::Dialog) {
        // New flags make a new window, whose position the desktop would take as that of its frame: a restored
        // dialog would come up lower by its title bar at every use.
        const QRect place = geometry();
        setWindowFlags(Qt::Dialog);
        if (placed)
            setGeometry(place);
    }
    setWindowModality(Qt::ApplicationModal);

    // Looked up before the form is shown, since it could then find the form itself.
    const QWidget* owner = OwnerOfModalWindow();
    // Prepared here rather than in setVisible(), because PlaceOver() needs the final size.
    if (!std::exchange(m_shownBefore, true))
        PrepareFirstShow();
    if (!placed)
        PlaceOver(owner);
    if (owner && owner != this && !parentWidget()) {
        create();
        windowHandle()->setTransientParent(owner->windowHandle());
    }

    const TBusyCursorPause normalCursor;
    // The form may be deleted while the loop runs; no member may be touched then.
    const QPointer<TKeshBaseForm> self(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    m_modalResult = ModalResult::None;
    // A result that is set while the window is being shown takes effect once it is on the screen.
    m_opening = true;
    show();
    m_opening = false;
    if (m_modalResult != ModalResult::None)
        Close();
    // If the form was closed while opening, quit() came before exec() and would have no effect, so
    // a hidden form must not enter the loop.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return ModalResult::Cancel;
    m_modalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return m_modalResult == ModalResult::None ? ModalResult::Cancel : m_modalResult;
}

void TKeshBaseForm::Show()
{
    QWidget* shell = Shell();
    if (shell->isMinimized())
        shell->showNormal();
    const QPointer<QWidget> activeControl = focusWidget();
    show();
    shell->show();
    shell->raise();
    if (QMdiSubWindow* frame = SubWindow()) {
        frame->mdiArea()->setActiveSubWindow(frame);
        if (activeControl && activeControl->isVisible())
            activeControl->setFocus();
    } else if (isWindow()) {
        activateWindow();
    }
}

// Closing

void TKeshBaseForm::SetModalResult(ModalResult result)
{
    m_modalResult = result;
    // While the form opens, the result is only stored, and ShowModal() acts on it after show().
    if (result != ModalResult::None && !m_opening && isVisible())
        Close();
}

bool TKeshBaseForm::Close()
{
    // Qt takes a second request during the question of the first as granted.
    return !m_closing && Shell()->close();
}

bool TKeshBaseForm::MayClose()
{
    if (m_closing)
        return false;
    bool may = false;
    m_closing = true;
    // An error in the query leaves the answer at false, which counts as a refusal.
    RunReportingErrors([&] { may = FormCloseQuery(); });
    m_closing = false;
    return may;
}

void TKeshBaseForm::closeEvent(QCloseEvent* event)
{
    if (IsDestroying())
        return;
    if (m_modalLoop && m_modalResult == ModalResult::None)
        m_modalResult = ModalResult::Cancel;

    CloseAction action = CloseAction::None;
    m_closing = true;
    RunReportingErrors([&] {
        if (!FormCloseQuery())
            return;
        CloseAction chosen = DefaultCloseAction;
        FormClose(chosen);
        // Assigned last, so that an error in FormClose() also leaves the form open.
        action = chosen;
    });
    m_closing = false;

    event->setAccepted(action != CloseAction::None);
    if (action == CloseAction::None) {
        // Forgets the refused result, so that the modal run goes on as if none was chosen.
        m_modalResult = ModalResult::None;
    } else if (m_modalLoop) {
        // Even with Free the form outlives a modal run, so the caller can still read it after
        // ShowModal().
        m_modalLoop->quit();
    } else if (action == CloseAction::Free) {
        BeginDestruction();
        HandOverMaximized();
        Shell()->deleteLater();
    }
}

// MDI

void TKeshBaseForm::HandOverMaximized()
{
    // Qt brings the next child forward in its normal size when a maximized one goes, though the user works maximized.
    QMdiSubWindow* const frame = SubWindow();
    QMdiArea* const area = frame ? frame->mdiArea() : nullptr;
    if (!area || !frame->isMaximized())
        return;
    frame->hide();
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    // The stacking order runs from bottom to top, so the search from the end finds the topmost
    // other child.
    const auto next = std::find_if(stack.rbegin(), stack.rend(), [frame](const QMdiSubWindow* other) {
        return other != frame && other->isVisible();
    });
    if (next != stack.rend()) {
        area->setActiveSubWindow(*next);
        (*next)->showMaximized();
    }
}

void TKeshBaseForm::SetMdiArea(QMdiArea* area)
{
    QMdiSubWindow* old = SubWindow();
    if (area == (old ? old->mdiArea() : nullptr))
        return;
    const bool wasVisible = isVisible();
    // A change of parent makes Qt forget it.
    QWidget* const activeControl = focusWidget();
    if (old) {
        // The form must leave the frame before the delete, which would take it along as a child.
        m_subWindow = nullptr;
        old->setWidget(nullptr);
        setParent(nullptr);
        delete old;
    }
    if (area) {
        // A place that was restored before the window knew its style.
        const QRect place = !m_shownBefore && testAttribute(Qt::WA_Moved) ? geometry() : QRect();
        auto* frame = new QMdiSubWindow;
        m_subWindow = frame;
        frame->setWidget(this);
        frame->setWindowIcon(windowIcon());
        frame->hide();
        area->addSubWindow(frame);
        if (place.isValid())
            frame->setGeometry(place);
        if (activeControl)
            activeControl->setFocus();
        // Inside the frame the form is no window, so its activity comes from the state of the
        // frame and not from event().
        When(frame, &QMdiSubWindow::windowStateChanged,
             [this](Qt::WindowStates, Qt::WindowStates state) { SetActive(state & Qt::WindowActive); });
    }
    // A change of parent hides a widget.
    if (wasVisible)
        Show();
}

QMdiSubWindow* TKeshBaseForm::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(m_subWindow);
}

QWidget* TKeshBaseForm::Shell()
{
    return m_subWindow ? m_subWindow.data() : this;
}

const QWidget* TKeshBaseForm::Shell() const
{
    return const_cast<TKeshBaseForm*>(this)->Shell();
}

void TKeshBaseForm::SetActive(bool active)
{
    if (std::exchange(m_active, active) != active)
        RunReportingErrors([&] { active ? FormActivate() : FormDeactivate(); });
}

bool TKeshBaseForm::event(QEvent* event)
{
    if (IsDestroying())
        return TControlHost::event(event);
    // Spontaneous show events come from the window system, as when a minimized window returns, and
    // do not run FormShow() again.
    if (event->type() == QEvent::Show && !event->spontaneous())
        RunReportingErrors([this] { FormShow(); });
    else if (event->type() == QEvent::ActivationChange && isWindow())
        SetActive(isActiveWindow());
    else if (event->type() == QEvent::WindowIconChange && m_subWindow && testAttribute(Qt::WA_SetWindowIcon)
             && m_subWindow->windowIcon().cacheKey() != windowIcon().cacheKey())
        m_subWindow->setWindowIcon(windowIcon());
    return TControlHost::event(event);
}

// Keys

bool TKeshBaseForm::FormKeyDown(QKeyEvent& event)
{
    if (event.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_W) && this != Main && CanCloseByCtrlW()) {
        Close();
        return true;
    }
    if (event.keyCombination() == QKeyCombination(Qt::Key_F1)) {
        if (const int context = HelpContextOf(focusWidget() ? focusWidget() : this)) {
            ShowHelpTopic(context);
            return true;
        }
    }
    return false;
}

void TKeshBaseForm::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries KeypadModifier and still counts as plain; Ctrl+Enter does
    // not.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!(plain && ((enter && PressEnter()) || (event->key() == Qt::Key_Escape && PressEscape()))))
        TControlHost::keyPressEvent(event);
}

bool TKeshBaseForm::PressEnter()
{
    // Updates the actions first, as a click on a disabled button does nothing, though the key then
    // still counts as handled.
    UpdateAllActions();
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button)
        button = FindButton(*this, [](const QPushButton* candidate) { return candidate->isDefault(); });
    if (button)
        button->click();
    return button != nullptr;
}

bool TKeshBaseForm::PressEscape()
{
    QPushButton* button =
        FindButton(*this, [](const QPushButton* candidate) { return ButtonResult(candidate) == ModalResult::Cancel; });
    if (button)
        button->click();
    else if (m_modalLoop)
        Close();
    // Outside a modal run, a form without a visible Cancel button leaves Escape to the base class.
    return button || m_modalLoop;
}

bool TKeshBaseForm::focusNextPrevChild(bool next)
{
    if (!isWindow() && !IsMdiChild())
        return TControlHost::focusNextPrevChild(next);
    const QList<QWidget*> stops = TabOrderOf(this);
    const QWidget* current = focusWidget();
    // Focus may lie inside a compound control, such as the line edit of a spin box, so the search
    // climbs to the part that is a stop.
    while (current && current != this && !stops.contains(current))
        current = current->parentWidget();
    const qsizetype index = stops.indexOf(current);
    if (index < 0)
        return TControlHost::focusNextPrevChild(next);
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // Going back adds size - 1 to stay positive: with 5 stops, index 0 leads to 4, and forward
    // from 4 leads to 0.
    stops[(index + (next ? 1 : stops.size() - 1)) % stops.size()]->setFocus(next ? Qt::TabFocusReason
                                                                                 : Qt::BacktabFocusReason);
    return true;
}

// State

void TKeshBaseForm::IncludeState(int element)
{
    m_state.set(element);
}

void TKeshBaseForm::ExcludeState(int element)
{
    m_state.reset(element);
}

bool TKeshBaseForm::HasState(int element) const
{
    return element >= 0 && element < int(m_state.size()) && m_state.test(element);
}

void TKeshBaseForm::BeginNoRedraw()
{
    // Pairs nest: only the outermost Begin and its End switch the redrawing, and a surplus End is
    // ignored.
    if (!IsDestroying() && m_noRedraw++ == 0)
        DisableRedraw();
}

void TKeshBaseForm::EndNoRedraw()
{
    if (!IsDestroying() && m_noRedraw > 0 && --m_noRedraw == 0)
        EnableRedraw();
}

// All windows

TKeshBaseForm* MainForm()
{
    return Main;
}

void SetMainForm(TKeshBaseForm* form)
{
    Main = form;
}

QList<TKeshBaseForm*> AllForms()
{
    // A copy, so the caller's loop survives forms that come or go meanwhile, though its pointers
    // may then be stale.
    QList<TKeshBaseForm*> forms = Forms;
    forms.removeIf([](const TKeshBaseForm* form) { return form->IsDestroying(); });
    return forms;
}

void DestroyAllForms()
{
    // The newest goes first. The list is read afresh each time, since the destructor removes the
    // form and may take others with it.
    while (!Forms.isEmpty())
        Forms.last()->Destroy();
}

} // namespace quillon
