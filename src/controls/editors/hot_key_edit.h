#pragma once

#include "foundation/shortcuts.h"

#include <QLineEdit>

namespace quillon {

/// Takes one key with its modifiers as a shortcut. Backspace clears it; Tab, Enter and Escape alone stay the dialog's.
class THotKeyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QKeySequence KeySequence READ KeySequence WRITE SetKeySequence NOTIFY ValueChanged USER true)

public:
    explicit THotKeyEdit(QWidget* parent = nullptr);

    TShortCut Value() const { return m_value; }
    void SetValue(TShortCut shortCut);
    QKeySequence KeySequence() const { return ShortCutToKeySequence(m_value); }
    void SetKeySequence(const QKeySequence& keys) { SetValue(KeySequenceToShortCut(keys)); }

signals:
    void ValueChanged();

protected:
    bool event(QEvent* event) override;

private:
    TShortCut m_value = TShortCut::None;
};

} // namespace quillon
