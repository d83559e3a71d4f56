/*
 * Turns a character into setting text and back; a space is written as "#32".
 */
#include "foundation/setting_chars.h"

namespace quillon {

QString CharToSettingText(QChar character)
{
    if (character >= u'!' && character <= u'\x7F')
        return character;
    return u'#' + QString::number(character.unicode());
}

QChar SettingTextToChar(QStringView text, QChar defaultCharacter)
{
    // Tested first, so a lone "#" is read as itself.
    if (text.size() == 1)
        return text.front();
    return text.startsWith(u'#') ? QChar(text.sliced(1).toUShort()) : defaultCharacter;
}

} // namespace quillon
