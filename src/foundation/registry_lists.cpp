#include "foundation/registry_lists.h"

#include "foundation/format.h"
#include "platform/registry.h"

#include <algorithm>

namespace quillon {

QStringList LoadStringsFromRegistry(const QString& key)
{
    QList<TRegistryValue> values = key.isEmpty() ? QList<TRegistryValue>() : TRegistryKey(key).Values();
    std::sort(values.begin(), values.end(), [](const TRegistryValue& a, const TRegistryValue& b) {
        return std::pair(a.Name.size(), a.Name) < std::pair(b.Name.size(), b.Name);
    });
    QStringList texts;
    for (const TRegistryValue& value : values) {
        if (const auto* text = std::get_if<QString>(&value.Data))
            texts += *text;
    }
    return texts;
}

void SaveStringsToRegistry(QStringList& list, const QString& newEntry, const QString& key, const QString& nameFormat,
                           int maxCount)
{
    constexpr int Letters = 26;
    if (const QString entry = newEntry; !entry.isEmpty()) {
        list.removeAll(entry);
        list.prepend(entry);
    }
    if (maxCount > 0 && list.size() > maxCount)
        list.resize(maxCount);
    if (key.isEmpty())
        return;

    QList<TRegistryValue> values;
    for (int i = 0; i < list.size(); ++i) {
        // Past "Z" come "ZA", "ZB": the next characters would be the lower-case letters, which name the same values.
        const QString letters = QString(i / Letters, u'Z') + QChar(u'A' + i % Letters);
        values += {nameFormat.isEmpty() ? letters : Format(nameFormat, i), list[i]};
    }
    const TRegistryKey target(key);
    target.Registry().Transaction([&] {
        target.Delete();
        target.Create();
        target.Write(values);
    });
}

QList<int> ReadIntArrayFromRegistry(const QString& key, const QString& valueName, QList<int> defaults, QChar separator)
{
    const QStringList texts = TRegistryKey(key).ReadString(valueName).split(separator);
    for (qsizetype i = 0; i < std::min(texts.size(), defaults.size()); ++i) {
        bool isNumber = false;
        if (const int number = texts[i].toInt(&isNumber); isNumber)
            defaults[i] = number;
    }
    return defaults;
}

void WriteIntArrayToRegistry(const QString& key, const QString& valueName, const QList<int>& values, QChar separator)
{
    QStringList texts;
    for (const int value : values)
        texts += QString::number(value);
    TRegistryKey(key).WriteString(valueName, texts.join(separator));
}

} // namespace quillon
