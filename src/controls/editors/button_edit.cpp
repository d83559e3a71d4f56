/*
 * Builds line edits whose trailing button does the work: a click or a key press triggers one
 * QAction, which arrives as ButtonClicked. The file and font edits connect that signal to a dialog
 * and write the result back into their own text; a cancelled dialog changes nothing.
 * AddClearButton instead adds an action to a QLineEdit that it is given.
 */
#include "controls/editors/button_edit.h"

#include "controls/icons.h"
#include "foundation/localized_text.h"

#include <QAction>
#include <QKeyEvent>

namespace quillon {

TButtonEdit::TButtonEdit(QWidget* parent) : QLineEdit(parent), m_button(addAction(Icon("ellipsis"), TrailingPosition))
{
    connect(m_button, &QAction::triggered, this, &TButtonEdit::ButtonClicked);
}

void TButtonEdit::keyPressEvent(QKeyEvent* event)
{
    const QKeyCombination key = event->keyCombination();
    // The modifiers must match exactly, so Ctrl+Shift+Return still goes to the line edit.
    if (key == (Qt::ALT | Qt::Key_Down) || key == (Qt::CTRL | Qt::Key_Return))
        m_button->trigger();
    else
        QLineEdit::keyPressEvent(event);
}

void AddClearButton(QLineEdit& edit)
{
    QAction* clear = edit.addAction(Icon("edit-clear"), QLineEdit::TrailingPosition);
    clear->setObjectName("aClear");
    clear->setToolTip(Tr("Clear"));
    const auto follow = [&edit, clear] { clear->setVisible(!edit.text().isEmpty() && !edit.isReadOnly()); };
    QObject::connect(&edit, &QLineEdit::textChanged, clear, follow);
    QObject::connect(clear, &QAction::triggered, &edit, [&edit] {
        // Checked again at the press, since the visibility follows textChanged alone, which a
        // switch to read-only does not emit.
        if (edit.text().isEmpty() || edit.isReadOnly())
            return;
        edit.clear();
        // clear() emits textChanged but not textEdited, so the latter is sent by hand.
        emit edit.textEdited({});
    });
    follow();
}

TFileNameEdit::TFileNameEdit(QWidget* parent) : TFileNameEdit(FileDialogKind::Open, {}, {}, parent) {}

TFileNameEdit::TFileNameEdit(FileDialogKind kind, const QString& filter, const QString& defaultExtension,
                             QWidget* parent)
    : TButtonEdit(parent), Kind(kind), Dialog{.Filter = filter, .DefaultExtension = defaultExtension}
{
    Button()->setIcon(Icon("document-open-folder"));
    Button()->setToolTip(Tr("Browse"));
    connect(this, &TButtonEdit::ButtonClicked, this, &TFileNameEdit::Browse);
}

void TFileNameEdit::Browse()
{
    if (isReadOnly())
        return;
    Dialog.FileName = text();
    const QStringList chosen = RunFileDialog(this, Kind, Dialog);
    if (chosen.isEmpty())
        return;
    setText(chosen.first());
    // Has to follow setText, which resets the modified flag.
    setModified(true);
    emit FileChosen(chosen.first());
}

TDirectoryEdit::TDirectoryEdit(QWidget* parent) : TFileNameEdit(FileDialogKind::Folder, {}, {}, parent) {}

TFontEdit::TFontEdit(QWidget* parent) : TButtonEdit(parent)
{
    setReadOnly(true);
    SetValue(font());
    connect(this, &TButtonEdit::ButtonClicked, this, [this] { SetValue(PromptFont(this, m_value).value_or(m_value)); });
}

void TFontEdit::SetValue(const QFont& font)
{
    // QFontInfo gives a point size even for a font set in pixels, where font.pointSize() is -1.
    QStringList parts{font.family(), QString::number(QFontInfo(font).pointSize())};
    if (font.bold())
        parts.append(Tr("Bold"));
    if (font.italic())
        parts.append(Tr("Italic"));
    // Stored before setText, so that textChanged handlers already read the new value.
    const bool changed = std::exchange(m_value, font) != font;
    setText(parts.join(", "));
    if (changed)
        emit ValueChanged(font);
}

} // namespace quillon
