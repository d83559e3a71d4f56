#pragma once

// The standard dialogs for files, folders, colours and fonts. Windows use these and never Qt's own classes, so that
// tests can answer them (`TPickerScript`). GUI thread only.

#include <QColor>
#include <QFont>
#include <QStringList>

#include <optional>

class QWidget;

namespace quillon {

enum class FileDialogKind { Open, OpenMany, Save, Folder };

struct TFileDialogOptions {
    QString Title{};
    /// "SQL Scripts (*.sql)|*.sql|All files (*.*)|*.*"; ";" separates patterns, and their case does not matter.
    QString Filter{};
    /// Without the dot. A name typed without extension gets that of the chosen filter, else this one; empty for none.
    QString DefaultExtension{};
    QString FileName{};
    /// Where the dialog starts unless the file name has a folder.
    QString InitialDir{};
    /// Counted from 1; `RunFileDialog` leaves the user's choice here.
    int FilterIndex = 1;
    bool OverwritePrompt = true;
    /// Further controls, shown below the dialog's own. They stay the caller's.
    QWidget* Extra = nullptr;
};

/// The chosen paths; none when the user cancels.
QStringList RunFileDialog(QWidget* parent, FileDialogKind kind, TFileDialogOptions& options);

std::optional<QString> PromptOpenFile(QWidget* parent, TFileDialogOptions options);
std::optional<QString> PromptSaveFile(QWidget* parent, TFileDialogOptions options);
std::optional<QString> PromptFolder(QWidget* parent, const QString& folder = {}, const QString& title = {});
std::optional<QColor> PromptColor(QWidget* parent, const QColor& color);
std::optional<QFont> PromptFont(QWidget* parent, const QFont& font);

/// The filter in the form of `QFileDialog::setNameFilters`.
QStringList ToNameFilters(const QString& filter);

/// Stands in for the user in all of these dialogs.
class IPickerDialogs {
public:
    virtual ~IPickerDialogs() = default;
    virtual QStringList PickFiles(FileDialogKind kind, TFileDialogOptions& options) = 0;
    virtual std::optional<QColor> PickColor(const QColor& color) = 0;
    virtual std::optional<QFont> PickFont(const QFont& font) = 0;
};

/// The stand-in stays its caller's; null brings the real dialogs back. Returns the previous one.
IPickerDialogs* SetPickerDialogs(IPickerDialogs* dialogs);

} // namespace quillon
