#pragma once

#include "controls/editors/file_dialogs.h"

#include <QLineEdit>

namespace quillon {

/// A line edit with a button at its end. Alt+Down and Ctrl+Enter press the button; it also works when the text is
/// read-only.
class TButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TButtonEdit(QWidget* parent = nullptr);

    QAction* Button() const { return m_button; }

signals:
    void ButtonClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* m_button;
};

/// Gives the edit a button at its end that clears the text, shown while there is text to clear, with the program's
/// own icon so that it stays sharp at any scale. As Qt's clear button, it also reports the change as an edit.
void AddClearButton(QLineEdit& edit);

/// A file name, with a button for the file dialog.
class TFileNameEdit : public TButtonEdit {
    Q_OBJECT

public:
    explicit TFileNameEdit(QWidget* parent = nullptr);
    TFileNameEdit(FileDialogKind kind, const QString& filter, const QString& defaultExtension = {},
                  QWidget* parent = nullptr);

    FileDialogKind Kind = FileDialogKind::Open;
    /// What the dialog opens with; its file name is the edit's text.
    TFileDialogOptions Dialog;

signals:
    /// The user has picked a file in the dialog; the text holds it already.
    void FileChosen(const QString& fileName);

private:
    void Browse();
};

/// The path of a folder, with a button to browse for it.
class TDirectoryEdit : public TFileNameEdit {
    Q_OBJECT

public:
    explicit TDirectoryEdit(QWidget* parent = nullptr);
};

/// Names a font, and lets the user choose another in the font dialog.
class TFontEdit : public TButtonEdit {
    Q_OBJECT
    Q_PROPERTY(QFont Value READ Value WRITE SetValue NOTIFY ValueChanged USER true)

public:
    explicit TFontEdit(QWidget* parent = nullptr);

    QFont Value() const { return m_value; }
    void SetValue(const QFont& font);

signals:
    void ValueChanged(const QFont& font);

private:
    QFont m_value;
};

} // namespace quillon
