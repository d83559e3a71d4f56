/*
 * Puts itself in place of the program's message presenter when made and brings the former one back
 * when destroyed, so several must be destroyed in the reverse order of their making. Tests fill
 * the queues of answers before the code under test runs and read the recorded requests afterwards.
 */
#pragma once

#include "foundation/messages.h"

#include <deque>
#include <vector>

namespace quillon::test {

/// While it lives, records the messages in place of showing them and gives prepared answers; Cancel when none is left.
class TScriptedMessages final : public IMessagePresenter {
public:
    TScriptedMessages() : m_previous(SetMessagePresenter(this)) {}
    ~TScriptedMessages() override { SetMessagePresenter(m_previous); }

    std::deque<ModalResult> Answers;
    std::deque<QString> TextAnswers;
    std::vector<TMessageRequest> Shown;
    std::vector<TInputRequest> Asked;

    QStringList Texts() const
    {
        QStringList texts;
        for (const TMessageRequest& request : Shown)
            texts += request.Text;
        return texts;
    }

    TMessageAnswer ShowMessage(const TMessageRequest& request) override
    {
        Shown.push_back(request);
        // The check box comes back as it was requested, as if the user had not touched it.
        return {static_cast<int>(TakeFirst(Answers).value_or(ModalResult::Cancel)), request.Checked};
    }

    std::optional<QString> AskText(const TInputRequest& request) override
    {
        Asked.push_back(request);
        return TakeFirst(TextAnswers);
    }

private:
    template <typename T>
    static std::optional<T> TakeFirst(std::deque<T>& values)
    {
        // An empty queue is no error: ShowMessage turns it into Cancel, and AskText returns no
        // text.
        if (values.empty())
            return std::nullopt;
        T first = values.front();
        values.pop_front();
        return first;
    }

    IMessagePresenter* m_previous;
};

} // namespace quillon::test
