#pragma once

#include "../support/zip_builder.h"
#include "dataset/memory_data_set.h"
#include "importlib/importer.h"

#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {

inline QString WriteFuzzedFile(const QString& name, const QByteArray& content)
{
    static const QTemporaryDir folder;
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        abort();
    return file.fileName();
}

inline QByteArray BytesOf(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), qsizetype(size)};
}

/// Hardly a changed archive passes its checksums, so any other input is taken as these parts, split at form feeds.
inline QByteArray PackageOf(const QByteArray& input, const QByteArrayList& names)
{
    TZipParts parts;
    for (const QByteArray& content : input.split('\f').mid(0, names.size()))
        parts.emplace_back(names[parts.size()], content);
    return input.startsWith("PK") ? input : MakeZip(parts);
}

/// Imports four sources into a number, a text, a date and a BLOB. An error is a sound answer to any file.
inline void ImportFuzzedFile(TFennick3& importer, const QString& fileName, const QStringList& sources)
{
    using enum TFieldType;
    TMemoryDataSet table({{"A", ftFMTBcd}, {"B", ftWideString}, {"C", ftDateTime}, {"D", ftBlob}});
    importer.DataSet = &table;
    importer.SetFileName(fileName);
    importer.ImportRecCount = 50;
    importer.Map.clear();
    for (const TField& field : table.Fields())
        importer.Map << field.FieldName + u'=' + sources[field.Index()];
    try {
        importer.Execute();
    } catch (const EError&) {
    }
}

} // namespace quillon::test
