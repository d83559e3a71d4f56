#pragma once

#include "controls/forms/base_form.h"
#include "foundation/messages.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace quillon {

/// The window behind the message functions of foundation/messages.h. Its buttons are named after their results
/// ("buOK", "buYes"), those with captions of their own "buCustom0", "buCustom1" and so on.
class TMessageForm : public TKeshBaseForm {
public:
    explicit TMessageForm(const TMessageRequest& request);

    /// Called for each of the kit's own windows before it is shown, to apply the user's font and appearance.
    static Event<TKeshBaseForm&> OnFormCreated;

    const TMessageRequest Request;

    TMessageAnswer Execute();
    bool FormKeyDown(QKeyEvent& event) override;

private:
    QWidget* CreateText();
    std::vector<QWidget*> CreateButtons();
    QWidget* CreateDetailsButton();

    QCheckBox* m_checkBox;
    QPlainTextEdit* m_details;
};

/// The window behind InputQueryText, with the edit "edValue".
class TInputForm : public TKeshBaseForm {
public:
    explicit TInputForm(const TInputRequest& request);

    const TInputRequest Request;

    std::optional<QString> Execute();

private:
    QLineEdit* m_edit;
};

std::unique_ptr<IMessagePresenter> CreateMessagePresenter();

} // namespace quillon
