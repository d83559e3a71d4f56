#include "editors/framework/name_edit.h"

#include "metadata/database/database.h"

#include <QKeyEvent>

namespace quillon {
namespace {

constexpr int ShortNameLength = 30;
constexpr int LongNameLength = 128;
constexpr int FirstVersionWithLongNames = 122000;

} // namespace

void TNameEdit::SetDatabase(TOraDatabase* database)
{
    m_database = database;
}

void TNameEdit::SetAlwaysUpperCase()
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const QString upper = text.toUpper(); upper != text) {
            const int cursor = cursorPosition();
            setText(upper);
            setCursorPosition(cursor);
        }
    });
}

void TNameEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!m_database || isReadOnly() || typed.isEmpty() || !typed.front().isPrint()
        || event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        return QLineEdit::keyPressEvent(event);

    const int limit = m_database->ServerVersion >= FirstVersionWithLongNames ? LongNameLength : ShortNameLength;
    if (text().size() - selectionLength() < limit)
        insert(m_database->UpperIdent && !text().startsWith('"') ? typed.toUpper() : typed);
}

} // namespace quillon
