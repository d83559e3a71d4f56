#pragma once

// The query diagram file: an INI file that keeps the statement of a builder with the place and size of every table
// box and the bend points of every link, page by page, so that a query opens again looking as it was left.

#include "querybuilder/control/diagram.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quillon {

class TIniFile;
class TRegistryKey;

/// The text as the "SQL" value stores it: in double quotes with inner quotes doubled, each control character as "#"
/// and its code outside the quotes, and the whole in one more pair of quotes. "A", CR, LF, "B" gives ""A"#13#10"B"".
QString EncodeControlChars(const QString& text);
/// The text back from the stored value as a profile reader gives it, without the enclosing pair of quotes:
/// "A"#13#10"B" gives "A", CR, LF, "B". A value of another form is read run by run, codes that are no numbers
/// skipped, and unquoted.
QString DecodeControlChars(const QString& value);

/// Where a builder or a page standing alone keeps its statement and layout between runs: read when the host has set
/// it up (Loaded), written when it goes.
struct TQBStorage {
    enum TType { qstNone, qstIniFile, qstRegistry };
    TType StorageType = qstNone;
    QString IniFileName;
    /// A path of the settings store of the current user.
    QString RegistryPath;
    bool IncludeSQL = true;
};

/// One page of a builder as the file names it.
struct TQBDiagramFilePage {
    QString Name;
    TQBDiagram* Diagram = nullptr;
};

/// Writes "Diagram properties" (with the encoded "SQL" when asked) and a section "page: table" for every table and
/// "page: link key" for every link. A page standing alone passes an empty page name: its sections carry no prefix
/// and its tables are named by alias-or-name. Other sections and keys of the file stay.
void SaveDiagramLayout(TIniFile& ini, const std::vector<TQBDiagramFilePage>& pages, const QString* sql);
/// The decoded "SQL" value, or nothing.
std::optional<QString> ReadDiagramSQL(const TIniFile& ini);
/// Puts back the places and sizes of the tables and the bend points of the links that the file holds. A file whose
/// sections have no "Query 1: " prefix is of the older form, by table name alone.
void LoadDiagramLayout(const TIniFile& ini, const std::vector<TQBDiagramFilePage>& pages);

/// The registry form: the binary value "SQLW" (UTF-16 little endian, nothing for an empty text) when asked, then
/// "Tables\\caption" with Left, Top, Height and Width, and "Links\\link key\\Point<n>" with PointX and PointY. Keys
/// carry no page name; the key is deleted first with everything below it. A page standing alone (an empty page name)
/// names its tables by alias-or-name.
void SaveDiagramLayout(const TRegistryKey& key, const std::vector<TQBDiagramFilePage>& pages, const QString* sql);
std::optional<QString> ReadDiagramSQL(const TRegistryKey& key);
void LoadDiagramLayout(const TRegistryKey& key, const std::vector<TQBDiagramFilePage>& pages);

/// What a builder or a page standing alone stores of itself: its statement and the pages its layout is of.
struct TQBLayoutOwner {
    std::function<QString()> GetSQL;
    std::function<void(const QString& text)> SetSQL;
    std::function<std::vector<TQBDiagramFilePage>()> Pages;
    /// Lays the links out again and repaints, after a reading.
    std::function<void()> Redraw;
    /// Run first by the registry form's writing, where a builder draws its pages again from their statement.
    std::function<void()> BeforeRegistrySave;
};

/// The four stores of an owner, each false when it fails (a file is then left as it was), true otherwise.
bool SaveToIniFile(const TQBLayoutOwner& owner, const QString& fileName, bool includeSQL);
bool LoadFromIniFile(const TQBLayoutOwner& owner, const QString& fileName, bool includeSQL);
bool SaveToRegistry(const TQBLayoutOwner& owner, const TRegistryKey& key, bool includeSQL);
/// True also when the key is not there.
bool LoadFromRegistry(const TQBLayoutOwner& owner, const TRegistryKey& key, bool includeSQL);
/// Reads or writes the store that the storage names: the registry when it is chosen and its path is not blank, else
/// the INI file when that is chosen and named; nothing otherwise.
void LoadStorage(const TQBStorage& storage, const TQBLayoutOwner& owner);
void SaveStorage(const TQBStorage& storage, const TQBLayoutOwner& owner);

} // namespace quillon
