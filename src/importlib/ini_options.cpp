#include "importlib/ini_options.h"

#include "foundation/text.h"

namespace quillon {

void TIniOptionReader::operator()(const QString& key, qint64& value) const
{
    value = Ini.ReadString(Section, key, QString::number(value)).toLongLong();
}

void TIniOptionReader::operator()(const QString& key, QChar& value) const
{
    const QString text = Ini.ReadString(Section, key, value);
    value = text.isEmpty() ? QChar() : text.front();
}

void TIniOptionReader::Keys(const QString& section, QStringList& keys) const
{
    keys.clear();
    for (const auto& [key, value] : Ini.ReadSection(section))
        keys << key;
}

void TIniOptionWriter::Keys(const QString& section, const QStringList& keys) const
{
    Ini.EraseSection(section);
    for (const QString& key : keys)
        Ini.WriteString(section, key, {});
}

std::optional<QByteArray> BytesOfHexText(const QString& text)
{
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    return !bytes.isEmpty() && SameText(bytes.toHex(), text) ? std::optional(bytes) : std::nullopt;
}

} // namespace quillon
