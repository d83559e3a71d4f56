#pragma once

// Branches of the settings store as one text file in the registry editor's export format ("Windows Registry Editor
// Version 5.00", UTF-16 little-endian with its mark), so that settings can be carried to another machine or profile,
// and the reading of such a file back into a store. One writer or reader is used by one thread.

#include "platform/registry.h"

#include <QIODevice>

namespace quillon {

/// The predefined roots of the export format. The store is the current user's tree.
enum class TRegistryRoot {
    ClassesRoot,
    CurrentUser,
    LocalMachine,
    Users,
    PerformanceData,
    CurrentConfig,
    DynData,
    None
};

/// Writes onto a stream that stays the caller's: for a file, one that replaces its target only once it is whole, so
/// that a failed or interrupted save keeps the old file.
class TRegistrySerializer {
public:
    /// Writes the header. Throws ERegistryError when a write fails, here and in the export calls.
    explicit TRegistrySerializer(QIODevice& stream, TRegistry& registry = TRegistry::CurrentUser());
    Q_DISABLE_COPY_MOVE(TRegistrySerializer)

    void ExportKey(TRegistryRoot root, const QString& keyPath, bool recursive);
    /// With a target path, the sections name it and its descendants in place of the key's own path; the target
    /// begins with a backslash. A key that does not exist writes nothing.
    void ExportKeyAs(TRegistryRoot root, const QString& keyPath, const QString& targetPath, bool recursive);
    static QString GetRootKeyName(TRegistryRoot root);
    /// The text of a value after `"name"=`.
    static QString FormatValue(const QString& name, const TRegistryData& data);

private:
    void WriteKey(const TRegistryKey& key, const QString& section, bool recursive, const QString& targetPath);
    void Write(const QString& text);

    QIODevice& m_stream;
    TRegistry& m_registry;
    QString m_rootName;
};

/// Reads an export file into the store, key by key, over what is there; sections of other roots than the current
/// user's are passed over. Answers the number of values written. Throws ERegistryError for a file that cannot be
/// read or is not such an export.
int ImportRegistryFile(const QString& fileName, TRegistry& registry = TRegistry::CurrentUser());

} // namespace quillon
