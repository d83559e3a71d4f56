#pragma once

#include "controls/kit.h"

namespace quillon {

/// OK, Cancel and Help at the right of a dialog's last row. Help opens the topic of the dialog.
class TOkCancelFrame : public TLocalizedFrame {
public:
    explicit TOkCancelFrame(QWidget* parent = nullptr);

    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "&Cancel", with::Result(ModalResult::Cancel));
    CONTROL(QPushButton, buHelp, "&Help");
};

/// The same without Cancel, for a dialog that only shows something.
class TCloseBtnFrame : public TLocalizedFrame {
public:
    explicit TCloseBtnFrame(QWidget* parent = nullptr);

    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buHelp, "&Help");
};

/// Opens the help topic of the control or of the nearest container that has one.
void ShowHelpOf(const QWidget* control);

} // namespace quillon
