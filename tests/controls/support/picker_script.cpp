/*
 * Puts itself in the place of the program's pickers and serves their calls from a queue. The
 * Answer methods and Cancel append to it and return the script for chaining; the Pick methods draw
 * from its front through Take. Since the destructor puts back the pickers found at construction,
 * nested scripts must end in the reverse order of their creation.
 */
#include "controls/support/picker_script.h"

#include "support/testing.h"

namespace quillon::test {

TPickerScript::TPickerScript() : m_previous(SetPickerDialogs(this)) {}

TPickerScript::~TPickerScript()
{
    SetPickerDialogs(m_previous);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " expected file, colour or font dialogs did not open";
}

TPickerScript& TPickerScript::AnswerFile(const QString& path, int filterIndex)
{
    m_answers.emplace_back(TFiles{{path}, filterIndex});
    return *this;
}

TPickerScript& TPickerScript::AnswerFiles(const QStringList& paths)
{
    m_answers.emplace_back(TFiles{paths});
    return *this;
}

TPickerScript& TPickerScript::AnswerColor(const QColor& color)
{
    m_answers.emplace_back(color);
    return *this;
}

TPickerScript& TPickerScript::AnswerFont(const QFont& font)
{
    m_answers.emplace_back(font);
    return *this;
}

TPickerScript& TPickerScript::Cancel()
{
    m_answers.emplace_back(std::monostate());
    return *this;
}

// Index 0, the monostate that Cancel queues, fits a dialog of any kind. An answer of the wrong
// kind stays at the front, so it can still serve a later dialog or be reported as left over.
template <class Answer>
std::optional<Answer> TPickerScript::Take(const char* dialog)
{
    if (m_answers.empty() || !(std::holds_alternative<Answer>(m_answers.front()) || m_answers.front().index() == 0)) {
        ADD_FAILURE() << "A " << dialog << " dialog opened that was not expected";
        return std::nullopt;
    }
    const auto answer = m_answers.front();
    m_answers.pop_front();
    return answer.index() == 0 ? std::nullopt : std::optional(std::get<Answer>(answer));
}

QStringList TPickerScript::PickFiles(FileDialogKind kind, TFileDialogOptions& options)
{
    LastKind = kind;
    // Copied before the answer below can change the filter index, so a test sees the options as
    // the dialog got them.
    LastOptions = options;
    if (OnExtra && options.Extra)
        OnExtra(*options.Extra);
    // A cancelled or unexpected dialog ends up as no paths and index 0, which leaves the options
    // as they were.
    const TFiles files = Take<TFiles>("file").value_or(TFiles{});
    if (files.FilterIndex > 0)
        options.FilterIndex = files.FilterIndex;
    return files.Paths;
}

std::optional<QColor> TPickerScript::PickColor(const QColor&)
{
    return Take<QColor>("colour");
}

std::optional<QFont> TPickerScript::PickFont(const QFont&)
{
    return Take<QFont>("font");
}

} // namespace quillon::test
