/*
 * Walks the kinds that the server lists as searchable, loads a kind's list unless it is refreshed,
 * and tests the CREATE DDL of its objects with a single searcher. Hits, status and progress leave
 * through the callbacks, and a stop request comes back through them and ends the walk with EAbort.
 * FindMatchLines applies the same record to one text and cuts out the lines around the matches.
 */
#include "reports/metasearch/metadata_search.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "server/server.h"

namespace quillon {
namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

/// Lets a loading list end the search: its progress says whether to go on.
class TStopHook {
public:
    TStopHook(TOraCollectionBase& items, const TMetadataSearchEvents& events) : m_items(items)
    {
        // The lambda holds the events by reference, so the destructor must take it off the list,
        // which lives on in the database after the search.
        items.OnRefreshProgress = [&events](int, bool& cancel) {
            cancel = events.Stopped();
            events.Step();
        };
    }
    ~TStopHook() { m_items.OnRefreshProgress = nullptr; }
    TStopHook(const TStopHook&) = delete;
    TStopHook& operator=(const TStopHook&) = delete;

private:
    TOraCollectionBase& m_items;
};

} // namespace

TSearchDDLOptions::TSearchDDLOptions(TOraDatabase& database) : m_database(database), m_saved(database.DDLOptions)
{
    TOraExtractDefinitionProperties& options = database.DDLOptions;
    options.IncludeComments = false;
    options.IncludeViewConstraints = false;
    options.ForceViews = false;
    options.TableWithoutSubobjects = true;
}

TSearchDDLOptions::~TSearchDDLOptions()
{
    m_database.DDLOptions = m_saved;
}

void SearchMetadata(TOraDatabase& database, const TSearchInfo& info, const TMetadataSearchEvents& events)
{
    const TTextSearcher searcher(info);
    const auto stopIfAsked = [&] {
        if (events.Stopped())
            throw EAbort();
    };
    for (const ObjectKind kind : Server().GetSearchKinds(database)) {
        TOraCollectionBase* items = database.GetCollection(ObjectKindToCollectionKind(kind));
        if (!items)
            continue;
        stopIfAsked();
        const QString kindCaption = GetKindCaption(kind);
        if (!items->IsRefreshed()) {
            events.Status(FormatLocalizedText("sRefreshingDB", "Refreshing %s", kindCaption));
            // A load has no known length, so a maximum of 0 is told until the list can be counted.
            events.Steps(0);
            const TStopHook hook(*items, events);
            items->RefreshUnlessRecent();
        }
        stopIfAsked();
        // Set only once the list is loaded, and put back at the end of each kind, also when a stop
        // or a server error throws.
        const TSearchDDLOptions options(database);
        const int count = items->Count();
        events.Steps(count);
        events.Status(GetLocalizedText("sPreparing", "Preparing..."));
        for (int n = 0; n < count; ++n) {
            // Backward with 3 objects, n = 0, 1, 2 gives the indexes 2, 1, 0.
            TOraCollectionItemBase& item = items->GetItem(info.Backward ? count - 1 - n : n);
            events.Status(FormatLocalizedText("sSearching", "Searching in %s - %s", kindCaption, item.GetName()));
            events.Step();
            stopIfAsked();
            // The text lives for its test only, so that memory does not grow with the database.
            if (searcher.Find(item.GetCreateDDL()))
                events.Found(TObjectKey::Of(item));
        }
    }
}

std::vector<TMatchLine> FindMatchLines(const QString& text, const TSearchInfo& info)
{
    std::vector<TMatchLine> lines;
    for (const TTextMatch& match : TTextSearcher(info).FindAll(text, {0, text.size()})) {
        const qsizetype at = match.Range.Start;
        qsizetype start = at;
        while (start > 0 && !IsLineBreak(text[start - 1]))
            --start;
        // Starts behind the first character of the match, and the minimum keeps an empty match at
        // the end of the text in range. In "ab\ncd" a match at 3 gives start 3 and end 5, thus
        // "cd".
        qsizetype end = std::min(at + 1, text.size());
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        lines.push_back({text.mid(start, end - start).trimmed(), match.Range});
    }
    if (info.Backward)
        std::ranges::reverse(lines);
    return lines;
}

} // namespace quillon
