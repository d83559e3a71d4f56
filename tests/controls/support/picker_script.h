#pragma once

#include "controls/editors/file_dialogs.h"

#include <deque>
#include <functional>
#include <variant>

namespace quillon::test {

/// Answers the file, folder, colour and font dialogs in order for as long as it lives. The test fails on a dialog that
/// has no answer and on an answer that is left over.
class TPickerScript : private IPickerDialogs {
public:
    TPickerScript();
    ~TPickerScript() override;
    Q_DISABLE_COPY_MOVE(TPickerScript)

    /// A filter index of 0 leaves the dialog's own.
    TPickerScript& AnswerFile(const QString& path, int filterIndex = 0);
    TPickerScript& AnswerFiles(const QStringList& paths);
    TPickerScript& AnswerColor(const QColor& color);
    TPickerScript& AnswerFont(const QFont& font);
    TPickerScript& Cancel();

    /// Acts on the controls that a file dialog shows below its own, before the dialog is answered.
    std::function<void(QWidget& extra)> OnExtra;
    /// What the last file dialog was opened with.
    TFileDialogOptions LastOptions;
    FileDialogKind LastKind = FileDialogKind::Open;

private:
    struct TFiles {
        QStringList Paths;
        int FilterIndex = 0;
    };

    QStringList PickFiles(FileDialogKind kind, TFileDialogOptions& options) override;
    std::optional<QColor> PickColor(const QColor& color) override;
    std::optional<QFont> PickFont(const QFont& font) override;

    template <class Answer>
    std::optional<Answer> Take(const char* dialog);

    std::deque<std::variant<std::monostate, TFiles, QColor, QFont>> m_answers;
    IPickerDialogs* m_previous;
};

} // namespace quillon::test
