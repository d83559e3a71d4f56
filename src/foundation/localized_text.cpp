/*
 * Looks up user-visible texts through one process-wide hook, and answers the default text while no
 * hook is set. Tr() derives an identifier from the English text and asks the hook for it;
 * FormatLocalizedList also fills the marks of the text it gets. The mutex guards the exchange and
 * the copying of the hook, not its calls.
 */
#include "foundation/localized_text.h"

#include "foundation/errors.h"

#include <memory>
#include <mutex>

namespace quillon {
namespace {

struct THookSlot {
    std::mutex Mutex;
    std::shared_ptr<const TLocalizedTextHook> Hook;
};

THookSlot& HookSlot()
{
    static THookSlot slot;
    return slot;
}

// Hands out a share in the hook, so that it runs with the mutex released and outlives a
// replacement during the call.
std::shared_ptr<const TLocalizedTextHook> CurrentHook()
{
    const std::lock_guard lock(HookSlot().Mutex);
    return HookSlot().Hook;
}

} // namespace

void SetLocalizedTextHook(TLocalizedTextHook hook)
{
    const std::lock_guard lock(HookSlot().Mutex);
    HookSlot().Hook = hook ? std::make_shared<TLocalizedTextHook>(std::move(hook)) : nullptr;
}

QString GetLocalizedText(const QString& identifier, const QString& defaultText, const QString& section)
{
    const auto hook = CurrentHook();
    return hook ? (*hook)(identifier, defaultText, section) : defaultText;
}

QString IdentifierOfText(const QString& english)
{
    constexpr qsizetype LongestName = 40;
    QString name;
    bool startsWord = true;
    for (const QChar character : QStringView(english).left(LongestName)) {
        const bool plain = character.unicode() < 0x80 && character.isLetterOrNumber();
        if (plain)
            name += startsWord ? character.toUpper() : character;
        // An "&" inside a word does not split it: "E&xit" gives "Exit", but "Save as" gives
        // "SaveAs".
        startsWord = !plain && (startsWord || character != u'&');
    }
    if (name == english)
        return u's' + name;
    // The checksum is taken over the whole text, beyond the 40 characters that the name is made
    // from.
    return Format("s%s_%.4x", name, qChecksum(english.toUtf8()));
}

QString FormatLocalizedList(const QString& identifier, const QString& defaultText,
                            std::span<const TFormatArgument> arguments)
{
    const QString text = GetLocalizedText(identifier, defaultText);
    try {
        return FormatList(text, arguments);
    } catch (const EConvertError&) {
        return text;
    }
}

QString Tr(const QString& english)
{
    return CurrentHook() ? GetLocalizedText(IdentifierOfText(english), english) : english;
}

} // namespace quillon
