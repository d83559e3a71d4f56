#include "controls/support/driver.h"

#include "controls/core/control_value.h"
#include "controls/editors/choice_groups.h"
#include "controls/panels/page_control.h"
#include "foundation/captions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMetaProperty>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillon::test {
namespace {

using namespace std::chrono_literals;

constexpr auto LongestWait = 120s;
constexpr auto ConditionInterval = 5ms;

void Require(bool condition, const QString& name, const char* fault)
{
    if (!condition)
        throw EError(Format("'%s' %s", name, fault));
}

bool CanTurnTo(const TTabSheet& page)
{
    return page.PageControl() && (page.TabVisible() || page.PageControl()->ActivePage() == &page);
}

QVariant ItemIndexOf(const TRadioGroup& group, const QString& text)
{
    for (int i = 0; i < group.Count(); ++i) {
        if (StripHotkey(group.Items()[i]) == StripHotkey(text))
            return i;
    }
    throw EError(Format("'%s' has no item '%s'", group.objectName(), text));
}

void ChooseItem(QComboBox& box, const QVariant& item)
{
    const int index = item.typeId() == QMetaType::QString ? box.findText(item.toString()) : item.toInt();
    Require(index >= 0 && index < box.count(), box.objectName(), qPrintable("has no item " + item.toString()));
    box.setCurrentIndex(index);
    emit box.activated(index);
}

/// The test whose waits are given up.
const ::testing::TestInfo* GivenUpIn = nullptr;

bool WaitsGivenUp()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test && test == GivenUpIn;
}

} // namespace

void GiveUpWaiting()
{
    GivenUpIn = ::testing::UnitTest::GetInstance()->current_test_info();
}

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UpdateAllActions();
    QCoreApplication::processEvents();
}

bool WaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(LongestWait);
    QTimer wakeUp; // for conditions that come true without an event
    wakeUp.start(ConditionInterval);
    for (Settle(); !condition(); Settle()) {
        if (deadline.hasExpired() || WaitsGivenUp())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

TDriver::TDriver(QWidget& window) : m_window(&window)
{
    if (auto* form = dynamic_cast<TKeshBaseForm*>(&window); form && !form->isVisible())
        form->Show();
    window.window()->show();
    Activate();
}

void TDriver::Activate()
{
    if (!m_window->isActiveWindow())
        m_window->activateWindow();
    Settle();
}

bool TDriver::IsOpen() const
{
    return m_window && m_window->isVisible();
}

QObject& TDriver::Component(const QString& name) const
{
    Require(m_window, name, "is gone with its window");
    QObject* found = FindComponent(m_window, name);
    Require(found, name, "does not exist");
    return *found;
}

QWidget& TDriver::Reach(const QString& name)
{
    Require(IsShown(name), name, "is hidden");
    QWidget& control = Find(name);
    QList<TTabSheet*> pages;
    for (auto* page = FindEnclosing<TTabSheet>(&control); page; page = FindEnclosing<TTabSheet>(page->parent()))
        pages.prepend(page);
    for (TTabSheet* page : pages)
        Require(page->PageControl()->SetActivePage(page), name, "is on a page that was refused");
    Activate();
    Require(control.isEnabled(), name, "is disabled");
    return control;
}

TDriver& TDriver::Click(const QString& name)
{
    if (auto* action = qobject_cast<QAction*>(&Component(name))) {
        Require(IsEnabled(name), name, "is disabled");
        action->trigger();
    } else {
        auto& button = Find<QAbstractButton>(name);
        if (Reach(name).focusPolicy() & Qt::ClickFocus)
            button.setFocus(Qt::MouseFocusReason);
        button.click();
    }
    Settle();
    return *this;
}

TDriver& TDriver::Set(const QString& name, const QVariant& value)
{
    QWidget& control = Reach(name);
    Require(!control.property("readOnly").toBool(), name, "is read-only");
    auto* box = qobject_cast<QComboBox*>(&control);
    const auto* radios = qobject_cast<TRadioGroup*>(&control);
    if (qobject_cast<QAbstractButton*>(&control))
        return IsChecked(name) == value.toBool() ? *this : Click(name);

    control.setFocus(Qt::MouseFocusReason);
    if (box && !box->isEditable() && qstrcmp(box->metaObject()->userProperty().name(), "currentText") == 0)
        ChooseItem(*box, value);
    else if (radios && value.typeId() == QMetaType::QString)
        SetControlValue(&control, ItemIndexOf(*radios, value.toString()));
    else
        SetControlValue(&control, value);
    Settle();
    return *this;
}

TDriver& TDriver::Type(const QString& name, const QString& text)
{
    Focus(name).Press("Ctrl+A");
    if (text.isEmpty())
        return Press("Del");
    for (const QChar character : text) {
        const auto key = character == '\n' ? Qt::Key_Return : Qt::Key(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, m_window->focusWidget(), key, QString(character), Qt::NoModifier);
    }
    Settle();
    return *this;
}

TDriver& TDriver::Focus(const QString& name)
{
    Reach(name).setFocus(Qt::MouseFocusReason);
    Settle();
    return *this;
}

TDriver& TDriver::Press(const QString& key)
{
    const QKeyCombination combination = QKeySequence(key)[0];
    Require(combination.key() != Qt::Key_unknown, key, "is not a key");
    Activate();
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = m_window->focusWidget() ? m_window->focusWidget() : m_window.data();
    const QPointer<QWidget> alive(target);
    QTest::keyPress(target, combination.key(), combination.keyboardModifiers());
    if (alive)
        QTest::keyRelease(target, combination.key(), combination.keyboardModifiers());
    Settle();
    return *this;
}

TDriver& TDriver::OpenPage(const QString& name)
{
    Find<TTabSheet>(name);
    Reach(name);
    return *this;
}

QVariant TDriver::Value(const QString& name) const
{
    return ControlValue(&Component(name));
}

QString TDriver::Text(const QString& name) const
{
    const QObject& object = Component(name);
    for (const char* property : {"currentText", "plainText", "text", "title"}) {
        if (const QVariant text = object.property(property); text.isValid())
            return text.toString();
    }
    return Value(name).toString();
}

bool TDriver::IsChecked(const QString& name) const
{
    Settle();
    return Component(name).property("checked").toBool();
}

bool TDriver::IsEnabled(const QString& name) const
{
    Settle();
    if (const auto* action = qobject_cast<TAction*>(&Component(name)); action && action->List())
        action->List()->Update();
    return Component(name).property("enabled").toBool();
}

bool TDriver::IsShown(const QString& name) const
{
    Settle();
    if (const auto* action = qobject_cast<QAction*>(&Component(name)))
        return action->isVisible();
    if (const auto* page = qobject_cast<TTabSheet*>(&Component(name)); page && !page->TabVisible())
        return false;
    for (const QWidget* widget = &Find(name); widget != m_window; widget = widget->parentWidget()) {
        const auto* page = qobject_cast<const TTabSheet*>(widget);
        if (page ? !CanTurnTo(*page) : widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return true;
}

QString TDriver::FocusedName() const
{
    const QWidget* focus = m_window->focusWidget();
    while (focus && (focus->objectName().isEmpty() || focus->objectName().startsWith("qt_")))
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace quillon::test
