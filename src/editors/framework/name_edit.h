#pragma once

#include "foundation/checked_handle.h"

#include <QLineEdit>

namespace quillon {

class TOraDatabase;

/// The box for an object's name. What is typed follows the database's rules of case and length; a name that the program
/// puts in stays as it is.
class TNameEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    void SetDatabase(TOraDatabase* database);
    /// For kinds whose names the server keeps in capitals only: every change of the text, typed or put in, is
    /// upper-cased.
    void SetAlwaysUpperCase();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Handle<TOraDatabase> m_database;
};

} // namespace quillon
