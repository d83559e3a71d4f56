#pragma once

#include "foundation/charsets.h"
#include "foundation/kinds.h"

#include <QStringList>

#include <map>

namespace quillon {

class TIniFile;
class TOraDatabase;
class TOraMetaData;

/// What an extraction covers and how its script is written: the values of the extract wizard, which its worker hands
/// to the extractor. A value, made on the GUI thread and used on the worker.
struct TExtractSettings {
    enum class Components { Both, Structure, Data };
    enum class Objects { All, Schema, Selected };
    enum class Data { All, SameAsObjects, Selected };

    /// The whole database with all its data, whatever the choices below.
    bool ExtractAll = false;
    Components What = Components::Both;
    Objects Scope = Objects::Schema;
    QString Schema;
    /// "OWNER.NAME", or the bare name of an object of no schema, by kind.
    std::map<CollectionKind, QStringList> SelectedObjects;
    Data DataScope = Data::SameAsObjects;
    QStringList SelectedTables;

    int RecordsInBlock = 500;
    bool CommitAfterBlock = false;
    bool DeleteExistingRecords = false;
    bool GenerateDropStatements = false;
    bool GenerateObjectGrants = true;
    bool InsertDescription = true;
    bool CalculateDependencies = true;
    bool IgnoreServerObjects = false;
    bool ShowStorageParameters = true;
    bool AbortOnError = true;

    bool ExtractBlobs = true;
    bool BlobsToFile = false;
    QString BlobFileName;
    bool CompressBlobFile = false;
    int CompressionLevel = 0;

    QString FileName;
    bool LoadToScriptEditor = false;
    /// Of the script file; "Database default" (ctUndefined) writes UTF-16.
    TCharsetType Charset = ctUndefined;

    /// Gives the extractor, which is bound to its database, the lists and switches of these settings.
    void ApplyTo(TOraMetaData& extractor) const;
};

/// The zlib level of an item of the compression list: none, fastest, default, best.
int BlobCompressionLevelOf(int item);

/// The lines that open an extract script: the product, and the database's group, alias and version.
QString ExtractScriptHeader(const TOraDatabase& database);

/// The kinds that the extract wizard offers, in its order, for a server of that version and login.
std::vector<ObjectKind> ExtractObjectKinds(int serverVersion, bool catalogPrivileges);

} // namespace quillon
