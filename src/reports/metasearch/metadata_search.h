#pragma once

// The search of a database's metadata without widgets: the DDL that is searched, the walk over the searchable kinds
// and their objects on a worker's own database copy, and the lines of a DDL text that hold the matches. Any thread;
// one search at a time on one database.

#include "foundation/text_search.h"
#include "metadata/database/ddl_options.h"
#include "server/object_key.h"

#include <functional>
#include <vector>

namespace quillon {

class TOraDatabase;

/// Sets the database's DDL options to those under which the metadata is searched, for the life of the scope: no
/// comments, no view constraints, no FORCE on views, tables without their indexes, constraints and triggers. What
/// the window shows is thus the text that was searched.
class TSearchDDLOptions {
public:
    explicit TSearchDDLOptions(TOraDatabase& database);
    ~TSearchDDLOptions();
    TSearchDDLOptions(const TSearchDDLOptions&) = delete;
    TSearchDDLOptions& operator=(const TSearchDDLOptions&) = delete;

private:
    TOraDatabase& m_database;
    TOraExtractDefinitionProperties m_saved;
};

/// What a search tells its caller, on the caller's thread.
struct TMetadataSearchEvents {
    /// An object whose DDL matches; its key names the searched database.
    std::function<void(const TObjectKey& object)> Found;
    /// A text for the status bar.
    std::function<void(const QString& text)> Status;
    /// A list of `count` steps begins; -1 steps on by one.
    std::function<void(int count)> Steps;
    std::function<void()> Step;
    /// True when the search is to end; asked before each object and while a list loads.
    std::function<bool()> Stopped;
};

/// Tests the CREATE DDL of every object of the database's searchable kinds, in the server's order of kinds, with the
/// expression compiled once; each text is dropped after its test. A backward search walks each kind from its last
/// object. Throws what the server or the expression throws; the objects found before stay told.
void SearchMetadata(TOraDatabase& database, const TSearchInfo& info, const TMetadataSearchEvents& events);

/// A line of DDL that holds a match, trimmed, and the match in the whole text.
struct TMatchLine {
    QString Text;
    TTextRange Match;

    bool operator==(const TMatchLine&) const = default;
};

/// Every match of the search in the text, as the search's direction meets them; two matches on one line give two
/// lines of one text.
std::vector<TMatchLine> FindMatchLines(const QString& text, const TSearchInfo& info);

} // namespace quillon
