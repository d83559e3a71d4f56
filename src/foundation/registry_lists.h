#pragma once

// Histories and lists of numbers in the registry.

#include <QStringList>

namespace quillon {

/// The texts of a key's values, in the order of their names ("Item2" before "Item10").
QStringList LoadStringsFromRegistry(const QString& key);

/// Moves the new entry, if any, to the top of the list, cuts the list to maxCount (0 is no limit), and makes it the
/// key's content. Entry i is named by the format with i, or without a format by the letter "A" + i.
void SaveStringsToRegistry(QStringList& list, const QString& newEntry, const QString& key,
                           const QString& nameFormat = {}, int maxCount = 0);

/// The defaults, with those replaced for which the stored text has a number at the same place.
QList<int> ReadIntArrayFromRegistry(const QString& key, const QString& valueName, QList<int> defaults,
                                    QChar separator = u',');
void WriteIntArrayToRegistry(const QString& key, const QString& valueName, const QList<int>& values,
                             QChar separator = u',');

} // namespace quillon
