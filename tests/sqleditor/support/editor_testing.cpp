/*
 * Turns marked strings into a memo's text and selection and back, and feeds widgets synthetic key
 * presses that are delivered at once, without the event queue.
 */
#include "sqleditor/support/editor_testing.h"

#include "sqleditor/memo/memo_text.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quillon::test {
namespace {

void SendKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &press);
}

} // namespace

void SetMarkedText(TMemoText& memo, const QString& marked)
{
    const bool hasCaret = marked.contains(u'|');
    const int start = int(marked.indexOf(hasCaret ? u'|' : u'['));
    memo.SetText(hasCaret ? QString(marked).remove(u'|') : QString(marked).remove(u'[').remove(u']'));
    // For "a[bc]d" start is 1 and the closing bracket stands at 4, so 4 - 1 - 1 selects the two
    // characters.
    memo.Select(start, hasCaret ? 0 : int(marked.indexOf(u']')) - start - 1);
}

QString MarkedText(const TMemoText& memo)
{
    QString text = memo.Text();
    // The closing bracket goes in first, since an insertion at the start would shift the end
    // offset.
    return memo.HaveSelection() ? text.insert(memo.GetSelEnd(), u']').insert(memo.SelStart(), u'[')
                                : text.insert(memo.CaretOffset(), u'|');
}

void PressKeys(QWidget& widget, const QString& keys)
{
    for (const QString& name : keys.split(u' ')) {
        const QKeyCombination key = QKeySequence(name)[0];
        // Only a one-character name carries text: "A" types "a", "Ctrl+K" none.
        SendKey(widget, key.key(), key.keyboardModifiers(), name.size() == 1 ? name.toLower() : QString());
    }
}

void TypeText(QWidget& widget, const QString& text)
{
    // Going by code points keeps a surrogate pair in one key press.
    for (const char32_t character : text.toUcs4())
        SendKey(widget, int(QChar::toUpper(character)), Qt::NoModifier, QString::fromUcs4(&character, 1));
}

} // namespace quillon::test
