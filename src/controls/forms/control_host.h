#pragma once

#include "controls/actions/actions.h"
#include "controls/core/guard.h"
#include "controls/core/widget_tree.h"
#include "controls/forms/binding.h"
#include "controls/forms/localizer.h"

#include <QWidget>

#include <memory>

class QAbstractButton;

namespace quillon {

/// One control or action, or several in braces.
class TObjects : public QList<QObject*> {
public:
    TObjects(QObject* object) : QList<QObject*>({object}) {}
    TObjects(std::initializer_list<QObject*> objects) : QList<QObject*>(objects) {}
};

/// What windows and frames share: named controls and actions, guarded handlers, bindings and translation. Handlers end
/// when the destruction begins, so none runs on a half-destroyed object. GUI thread only.
class TControlHost : public QWidget {
public:
    ~TControlHost() override;

    TQFormLocalizer Localizer{*this};
    TBindings Bindings;

    /// The list that `COMMAND` adds to.
    TActionList* Actions() const { return m_actions; }
    /// The hidden parent of the controls that no layout has taken yet.
    QWidget* Unplaced();
    bool IsDestroying() const { return m_destroying; }

    template <class Sender, class Signal, class Handler>
    QMetaObject::Connection When(const Sender* sender, Signal signal, Handler handler)
    {
        return connect(sender, signal, m_handlers.get(), Guarded(std::move(handler)));
    }
    /// A button with a modal result closes its window after the handlers, unless one throws.
    void WhenClicked(QAbstractButton* button, std::function<void()> handler);
    void WhenExecuted(QAction* action, std::function<void()> handler);
    /// After a change of value by the user or the program.
    void WhenChanged(const TObjects& controls, const std::function<void()>& handler);

    /// Rules for controls and actions, applied whenever the actions are updated.
    void EnableWhen(const TObjects& objects, std::function<bool()> condition);
    void EnableWhen(const TObjects& objects, QAbstractButton* checked);
    void ShowWhen(const TObjects& objects, std::function<bool()> condition);

    void Bind(QObject* control, TBoundValue value) { Bindings.Bind(control, std::move(value)); }
    void Bind(const QList<QAbstractButton*>& buttons, TBoundValue value) { Bindings.Bind(buttons, std::move(value)); }

    /// The section of the language files.
    virtual QString GetFormIdent() const = 0;
    /// Applies the active language; runs after each change of it.
    virtual void LocalizerLanguageChanged();
    /// True while the texts are being replaced, which change handlers must not take for an edit.
    bool IsLocalizing() const { return m_localizing; }

protected:
    TControlHost(QWidget* parent, const QString& actionListName);

    /// Runs at creation.
    virtual void SetupHelpContext() {}
    void ApplyLanguage();

    /// Runs the destruction step of this and of every window and frame in it, once, and ends their handlers.
    void BeginDestruction();

private:
    virtual void RunDestructionStep() = 0;
    void EndHandlers();
    void AddRule(const TObjects& objects, const char* property, std::function<bool()> condition);

    TActionList* m_actions;
    QWidget* m_unplaced = nullptr;
    std::unique_ptr<QObject> m_handlers = std::make_unique<QObject>(); // the receiver of all connections
    bool m_localizing = false;
    bool m_destroying = false;
};

/// Runs `LocalizerLanguageChanged` of every window and frame.
void LocalizeAllForms();

/// A click on the button sets this result for its window, which closes it. Escape presses the one with Cancel.
void SetButtonResult(QAbstractButton* button, ModalResult result);
ModalResult ButtonResult(const QAbstractButton* button);

} // namespace quillon
