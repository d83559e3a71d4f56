#include "controls/forms/control_host.h"

#include "controls/core/control_value.h"
#include "controls/forms/base_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScopedValueRollback>

namespace quillon {
namespace {

QList<TControlHost*> AllHosts;

/// What a click on a button does.
class TClickHandlers : public QObject {
public:
    static TClickHandlers* Find(const QAbstractButton* button)
    {
        for (QObject* child : button->children()) {
            if (auto* handlers = dynamic_cast<TClickHandlers*>(child))
                return handlers;
        }
        return nullptr;
    }

    static TClickHandlers& Of(QAbstractButton* button)
    {
        TClickHandlers* handlers = Find(button);
        return handlers ? *handlers : *new TClickHandlers(button);
    }

    Event<> OnClick;
    ModalResult Result = ModalResult::None;

private:
    explicit TClickHandlers(QAbstractButton* button) : QObject(button)
    {
        connect(button, &QAbstractButton::clicked, this, Guarded([this] { Run(); }));
    }

    void Run()
    {
        const QPointer<TClickHandlers> self(this);
        OnClick();
        if (auto* form = FindEnclosing<TKeshBaseForm>(self); form && Result != ModalResult::None && form->isVisible())
            form->SetModalResult(Result);
    }
};

template <class T>
QList<QPointer<T>> Watched(const QList<T*>& objects)
{
    return {objects.begin(), objects.end()};
}

} // namespace

TControlHost::TControlHost(QWidget* parent, const QString& actionListName)
    : QWidget(parent), m_actions(new TActionList(this))
{
    m_actions->setObjectName(actionListName);
    AllHosts.append(this);
}

TControlHost::~TControlHost()
{
    AllHosts.removeOne(this);
    EndHandlers();
    // The handlers of the frames inside usually lead back to this object.
    for (TControlHost* inner : FindDescendants<TControlHost>(this))
        inner->EndHandlers();
}

QWidget* TControlHost::Unplaced()
{
    if (!m_unplaced) {
        m_unplaced = new QWidget(this);
        m_unplaced->hide();
    }
    return m_unplaced;
}

void TControlHost::WhenClicked(QAbstractButton* button, std::function<void()> handler)
{
    TClickHandlers::Of(button).OnClick.Subscribe(m_handlers.get(), std::move(handler));
}

void TControlHost::WhenExecuted(QAction* action, std::function<void()> handler)
{
    When(action, &QAction::triggered, std::move(handler));
}

void TControlHost::WhenChanged(const TObjects& controls, const std::function<void()>& handler)
{
    for (QObject* control : controls)
        WatchControlValue(control, m_handlers.get(), handler);
}

void TControlHost::AddRule(const TObjects& objects, const char* property, std::function<bool()> condition)
{
    m_actions->OnUpdate.Subscribe([objects = Watched<QObject>(objects), property, condition = std::move(condition)] {
        const bool holds = condition();
        for (QObject* object : objects) {
            if (object)
                object->setProperty(property, holds);
        }
    });
}

void TControlHost::EnableWhen(const TObjects& objects, std::function<bool()> condition)
{
    AddRule(objects, "enabled", std::move(condition));
}

void TControlHost::EnableWhen(const TObjects& objects, QAbstractButton* checked)
{
    EnableWhen(objects, [checked] { return checked->isChecked() && checked->isEnabled(); });
}

void TControlHost::ShowWhen(const TObjects& objects, std::function<bool()> condition)
{
    AddRule(objects, "visible", std::move(condition));
}

void TControlHost::ApplyLanguage()
{
    const QScopedValueRollback localizing(m_localizing, true);
    Localizer.Localize(GetFormIdent());
}

void TControlHost::LocalizerLanguageChanged()
{
    ApplyLanguage();
}

void TControlHost::BeginDestruction()
{
    const QList<QPointer<TControlHost>> hosts = Watched(QList{this} + FindDescendants<TControlHost>(this));
    for (TControlHost* host : hosts) {
        if (host && !std::exchange(host->m_destroying, true))
            RunReportingErrors([host] { host->RunDestructionStep(); });
    }
    for (TControlHost* host : hosts) {
        if (host)
            host->EndHandlers();
    }
}

void TControlHost::EndHandlers()
{
    m_destroying = true;
    m_handlers = std::make_unique<QObject>();
    for (TActionList* list : findChildren<TActionList*>(Qt::FindDirectChildrenOnly))
        list->OnUpdate.Clear();
}

void LocalizeAllForms()
{
    for (TControlHost* host : Watched(AllHosts)) {
        if (host && !host->IsDestroying())
            RunReportingErrors([host] { host->LocalizerLanguageChanged(); });
    }
    // Controls that show a text of their own, outside any named control, renew it on this event.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &changed);
    }
}

void SetButtonResult(QAbstractButton* button, ModalResult result)
{
    TClickHandlers::Of(button).Result = result;
}

ModalResult ButtonResult(const QAbstractButton* button)
{
    const TClickHandlers* handlers = TClickHandlers::Find(button);
    return handlers ? handlers->Result : ModalResult::None;
}

} // namespace quillon
