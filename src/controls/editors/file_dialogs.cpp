#include "controls/editors/file_dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QRegularExpression>
#include <QScopeGuard>

namespace quillon {
namespace {

// Not owned. While it is null the real dialogs are shown.
IPickerDialogs* pickerDialogs = nullptr;

/// The extension for a name that has none.
QString DefaultSuffix(const TFileDialogOptions& options)
{
    static const QRegularExpression plainPattern(R"(^\s*\*\.(\w+)\s*(;|$))");
    if (options.DefaultExtension.isEmpty())
        return {};
    // The patterns stand at the odd places. In "SQL|*.sql|All|*.*" filter 1 gives part 1 and so
    // "sql"; filter 2 gives part 3, where "*.*" names no extension, so the default is used. An
    // index out of range gives an empty part and also ends at the default.
    const auto match = plainPattern.match(options.Filter.split('|').value(2 * options.FilterIndex - 1));
    return match.hasMatch() ? match.captured(1) : options.DefaultExtension;
}

void SetKind(QFileDialog& dialog, FileDialogKind kind)
{
    // Indexed by `FileDialogKind`, so the order must be that of the enum.
    constexpr QFileDialog::FileMode Modes[] = {QFileDialog::ExistingFile, QFileDialog::ExistingFiles,
                                               QFileDialog::AnyFile, QFileDialog::Directory};
    dialog.setFileMode(Modes[int(kind)]);
    dialog.setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, kind == FileDialogKind::Folder);
}

/// A folder that is still to be made would leave the dialog in the working folder, which means nothing to the user.
QString ExistingFolder(const QString& folder)
{
    // Climbs to the nearest folder that exists: "/data/new/sub" gives "/data" if only that is
    // there. A root is its own parent, so a missing one would loop for ever without the check,
    // which gives the home folder.
    QFileInfo info(folder);
    while (!info.isDir()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return QDir::homePath();
        info.setFile(parent);
    }
    return info.absoluteFilePath();
}

void SetStart(QFileDialog& dialog, FileDialogKind kind, const TFileDialogOptions& options)
{
    // A file name with an absolute path overrides `InitialDir`; a relative one is taken from it.
    // For the Folder kind the name is itself the folder to start in.
    const QFileInfo file(QDir(options.InitialDir), options.FileName);
    if (kind == FileDialogKind::Folder || options.FileName.isEmpty()) {
        if (!options.FileName.isEmpty() || !options.InitialDir.isEmpty())
            dialog.setDirectory(ExistingFolder(file.absoluteFilePath()));
        return;
    }
    dialog.setDirectory(ExistingFolder(file.absolutePath()));
    dialog.selectFile(file.fileName());
}

QStringList ShowFileDialog(QWidget* parent, FileDialogKind kind, TFileDialogOptions& options)
{
    QFileDialog dialog(parent, options.Title);
    // The further controls go into the dialog's layout, which only Qt's own dialog has.
    dialog.setOption(QFileDialog::DontUseNativeDialog, options.Extra != nullptr);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
    SetKind(dialog, kind);
    const QStringList filters = ToNameFilters(options.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(options.FilterIndex - 1));
    }
    // The dialog adds the extension itself, so that it asks about overwriting the file that is really meant.
    dialog.setDefaultSuffix(DefaultSuffix(options));
    // Each change of filter also changes the extension to add. A filter that is not found gives
    // -1, which becomes index 1.
    QObject::connect(&dialog, &QFileDialog::filterSelected, [&](const QString& filter) {
        options.FilterIndex = std::max(int(filters.indexOf(filter)), 0) + 1;
        dialog.setDefaultSuffix(DefaultSuffix(options));
    });
    SetStart(dialog, kind, options);

    QWidget* const extraParent = options.Extra ? options.Extra->parentWidget() : nullptr;
    if (auto* grid = options.Extra ? qobject_cast<QGridLayout*>(dialog.layout()) : nullptr) {
        grid->addWidget(options.Extra, grid->rowCount(), 0, 1, -1);
        options.Extra->show();
    }
    // `setParent` takes the controls back before the dialog is destroyed, which would delete them
    // as its children. The guard must therefore be declared after the dialog.
    const auto giveBack = qScopeGuard([&] {
        if (options.Extra)
            options.Extra->setParent(extraParent);
    });
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

// Works on a copy of the options, so the filter the user chose does not reach the caller.
std::optional<QString> PromptPath(QWidget* parent, FileDialogKind kind, TFileDialogOptions options)
{
    const QStringList paths = RunFileDialog(parent, kind, options);
    return paths.isEmpty() ? std::nullopt : std::optional(paths.first());
}

} // namespace

// "All files (*.*)|*.*" becomes "All files (*)": the patterns in the name are removed so that they
// do not appear twice, and "*.*" turns into "*" to match names without a dot as well. A last name
// without patterns is dropped, and an empty filter gives an empty list.
QStringList ToNameFilters(const QString& filter)
{
    static const QRegularExpression patternsInName(R"(\s*\([^()]*\*[^()]*\)\s*$)");
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (int name = 0; name + 1 < parts.size(); name += 2) {
        const QString patterns = QString(parts[name + 1]).replace("*.*", "*").replace(';', ' ').simplified();
        filters.append(QString(parts[name]).remove(patternsInName) + " (" + patterns + ')');
    }
    return filters;
}

QStringList RunFileDialog(QWidget* parent, FileDialogKind kind, TFileDialogOptions& options)
{
    if (!pickerDialogs)
        return ShowFileDialog(parent, kind, options);
    QStringList paths = pickerDialogs->PickFiles(kind, options);
    const QString suffix = DefaultSuffix(options);
    for (QString& path : paths) {
        if (!suffix.isEmpty() && !QFileInfo(path).fileName().contains('.'))
            path += '.' + suffix;
    }
    return paths;
}

std::optional<QString> PromptOpenFile(QWidget* parent, TFileDialogOptions options)
{
    return PromptPath(parent, FileDialogKind::Open, std::move(options));
}

std::optional<QString> PromptSaveFile(QWidget* parent, TFileDialogOptions options)
{
    return PromptPath(parent, FileDialogKind::Save, std::move(options));
}

std::optional<QString> PromptFolder(QWidget* parent, const QString& folder, const QString& title)
{
    return PromptPath(parent, FileDialogKind::Folder, {.Title = title, .FileName = folder});
}

std::optional<QColor> PromptColor(QWidget* parent, const QColor& color)
{
    if (pickerDialogs)
        return pickerDialogs->PickColor(color);
    // A cancelled colour dialog returns an invalid colour.
    const QColor chosen = QColorDialog::getColor(color, parent);
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

std::optional<QFont> PromptFont(QWidget* parent, const QFont& font)
{
    if (pickerDialogs)
        return pickerDialogs->PickFont(font);
    // The font dialog returns the initial font on cancel, so only this flag tells a cancel from a
    // choice.
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, font, parent);
    return accepted ? std::optional(chosen) : std::nullopt;
}

IPickerDialogs* SetPickerDialogs(IPickerDialogs* dialogs)
{
    return std::exchange(pickerDialogs, dialogs);
}

} // namespace quillon
