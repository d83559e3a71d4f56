#include "sqleditor/completion/completion_source.h"

#include "controls/core/busy_cursor.h"
#include "metadata/core/names.h"
#include "metadata/core/sql_format.h"
#include "metadata/database/database.h"
#include "metadata/synonyms/synonym.h"
#include "server/server.h"
#include "sqltext/word_set.h"

#include <QClipboard>
#include <QGuiApplication>

#include <list>

namespace quillon {
namespace {

using enum ObjectKind;

/// The kinds whose names are read for completion; the others are offered once something else has read them.
const QList<ObjectKind>& MainKinds()
{
    static const QList<ObjectKind> value{Table, View, Procedure, Function, Package, Synonym};
    return value;
}

constexpr int LongestSynonymChain = 5;

QString Normalized(const TSyntToken& token)
{
    return NormalizeIdentifier(token.Text, TServerType::sqlOracle);
}

bool EndsTableList(QStringView word)
{
    return IsOneOf(word, {"WHERE", "GROUP", "ORDER", "HAVING", "CONNECT", "START", "UNION", "MINUS", "INTERSECT", "SET",
                          "VALUES", "SELECT", "WHEN", "FOR", "RETURNING", "LOOP"});
}

/// Reads "[schema.]table[@link] [AS] alias" at the index.
std::optional<TTableAlias> ReadTableAlias(const QList<TSyntToken>& tokens, qsizetype at)
{
    const auto isWord = [&](qsizetype index) { return tokens.value(index).Type == SyntTokenType::Identifier; };
    if (!isWord(at) || EndsTableList(tokens[at].Text))
        return std::nullopt;
    TTableAlias found{{}, {}, Normalized(tokens[at++])};
    if (tokens.value(at).Text == u'.' && isWord(at + 1)) {
        found.Schema = std::exchange(found.Table, Normalized(tokens[at + 1]));
        at += 2;
    }
    while ((tokens.value(at).Text == u'@' || tokens.value(at).Text == u'.') && isWord(at + 1))
        at += 2;
    at += IsWord(tokens.value(at).Text, "AS") ? 1 : 0;
    if (!tokens.value(at).IsName())
        return std::nullopt;
    found.Alias = Normalized(tokens[at]);
    return found;
}

void AddWords(TCompletionItems& items, const QStringList& words, ObjectKind kind)
{
    for (const QString& word : words)
        items.append({word, kind});
}

/// The names of a large schema lie scattered over the heap, and each pass over them waits mostly for memory: the
/// passes ask for the characters of a name some items before they compare it.
constexpr qsizetype NamesAhead = 8;

void PrefetchName(TCompletionItems::const_iterator item, TCompletionItems::const_iterator end)
{
    if (end - item > NamesAhead)
        __builtin_prefetch(item[NamesAhead].Name.constData());
}

/// As std::is_sorted_until.
template <class Less>
TCompletionItems::iterator SortedUntil(TCompletionItems::iterator begin, TCompletionItems::iterator end, Less less)
{
    if (begin == end)
        return end;
    for (auto next = begin + 1; next != end; begin = next++) {
        PrefetchName(next, end);
        if (less(*next, *begin))
            return next;
    }
    return end;
}

/// Merges an ordered range with the shorter ordered range that follows it, keeping equivalent items in their order.
template <class Less>
void MergeShortRun(TCompletionItems::iterator begin, TCompletionItems::iterator middle, TCompletionItems::iterator end,
                   Less less)
{
    std::vector<TCompletionItem> shortRun(std::make_move_iterator(middle), std::make_move_iterator(end));
    auto unplaced = middle;
    auto free = end;
    for (auto item = shortRun.rbegin(); item != shortRun.rend(); ++item) {
        const auto place = std::upper_bound(begin, unplaced, *item, less);
        free = std::move_backward(place, unplaced, free);
        *--free = std::move(*item);
        unplaced = place;
    }
}

/// The dictionary delivers names in order, so merging the runs that are in order already takes nearly linear time. The
/// runs are merged as they are found, under the rule that each is longer than the two after it together: short runs
/// then merge among themselves, and the long run of a large schema moves once rather than once for each pass.
template <class Less>
void SortByMerging(TCompletionItems& items, Less less)
{
    struct TRun {
        TCompletionItems::iterator Begin;
        TCompletionItems::iterator End;
        qsizetype Size() const { return End - Begin; }
    };
    std::vector<TRun> runs;
    const auto mergeAt = [&](std::size_t at) {
        // Beside a run many times longer, each item of a short one finds its place by halving, and the items of the
        // long one move in blocks without being compared.
        constexpr qsizetype ManyTimes = 16;
        if (runs[at + 1].Size() * ManyTimes < runs[at].Size())
            MergeShortRun(runs[at].Begin, runs[at + 1].Begin, runs[at + 1].End, less);
        else
            std::inplace_merge(runs[at].Begin, runs[at + 1].Begin, runs[at + 1].End, less);
        runs[at].End = runs[at + 1].End;
        runs.erase(runs.begin() + qsizetype(at) + 1);
    };
    // Which pair of the newest runs is to be merged first: the second and third from the top unless the top is shorter
    // than the third.
    const auto pairBelowTop = [&] {
        const std::size_t at = runs.size() - 2;
        return at > 0 && runs[at - 1].Size() < runs[at + 1].Size() ? at - 1 : at;
    };
    for (auto begin = items.begin(); begin != items.end();) {
        runs.push_back({begin, SortedUntil(begin, items.end(), less)});
        begin = runs.back().End;
        while (runs.size() > 1) {
            const std::size_t top = runs.size() - 1;
            const bool tooShort = (top > 1 && runs[top - 2].Size() <= runs[top - 1].Size() + runs[top].Size())
                                  || (top > 2 && runs[top - 3].Size() <= runs[top - 2].Size() + runs[top - 1].Size());
            if (tooShort)
                mergeAt(pairBelowTop());
            else if (runs[top - 1].Size() <= runs[top].Size())
                mergeAt(top - 1);
            else
                break;
        }
    }
    while (runs.size() > 1)
        mergeAt(pairBelowTop());
}

/// Without regard to case, with the underscore after the letters as in the dictionary.
bool NameLess(const TCompletionItem& a, const TCompletionItem& b)
{
    // Names are nearly always ASCII, which needs no look-up in the character tables.
    const auto upper = [](QChar character) {
        const char16_t code = character.unicode();
        if (code < 0x80)
            return code >= u'a' && code <= u'z' ? char16_t(code - (u'a' - u'A')) : code;
        return character.toUpper().unicode();
    };
    const auto [restOfA, restOfB] = std::ranges::mismatch(a.Name, b.Name);
    return std::ranges::lexicographical_compare(restOfA, a.Name.end(), restOfB, b.Name.end(), {}, upper, upper);
}

/// The order of the list: by kind and then by name, or by name alone with the kinds of equal names in their order.
auto ItemLess(bool byName)
{
    return [byName](const TCompletionItem& a, const TCompletionItem& b) {
        if (a.Kind == b.Kind)
            return NameLess(a, b);
        return byName && a.Name != b.Name ? NameLess(a, b) : a.Kind < b.Kind;
    };
}

bool SameEntry(const TCompletionItem& a, const TCompletionItem& b)
{
    return a.Kind == b.Kind && a.Name == b.Name;
}

/// A collection whose names are listed, as far as telling a change goes: it is compared, never followed.
struct TNameOrigin {
    const void* Objects;
    ObjectKind Kind;
    int Count;

    bool operator==(const TNameOrigin&) const = default;
};

/// The sorted names of one database's objects together with the words of SQL. Sorting a large schema's names costs
/// far more than telling whether they changed, so the list is kept while its collections hold the same names.
struct TKeptNames {
    /// Followed only while it lives; the entry is dropped once the database is freed or disconnected.
    const TOraDatabase* Database;
    std::weak_ptr<void> DatabaseAlive;
    bool ByName;
    QList<TNameOrigin> Origins;
    /// The objects' names in the order of their collections. Holding them keeps a changed name from taking the
    /// characters of the one it replaced, so that equal characters mean an equal name.
    QStringList ObjectNames;
    QList<QStringList> Words;
    TCompletionItems Sorted;
};

/// The databases used last, the latest first.
std::list<TKeptNames>& KeptNames()
{
    static std::list<TKeptNames> value;
    return value;
}

constexpr std::size_t KeptDatabases = 4;

bool SameWords(const QList<QStringList>& a, const QList<QStringList>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype at = 0; at < a.size(); ++at) {
        if (!a[at].isSharedWith(b[at]) && a[at] != b[at])
            return false;
    }
    return true;
}

} // namespace

QList<TTableAlias> GetStatementAliases(const QList<TSyntToken>& statement)
{
    QList<TTableAlias> aliases;
    // For each open bracket: whether a comma there is followed by a table.
    QList<bool> inTableList{false};
    for (qsizetype at = 0; at < statement.size(); ++at) {
        const QString& text = statement[at].Text;
        if (text == u'(')
            inTableList << false;
        else if (text == u')' && inTableList.size() > 1)
            inTableList.removeLast();
        else if (IsWord(text, "FROM") || EndsTableList(text))
            inTableList.last() = IsWord(text, "FROM");

        if (IsOneOf(text, {"FROM", "JOIN", "UPDATE", "INTO", "USING", "DELETE"})
            || (text == u',' && inTableList.last())) {
            const auto alias =
                IsWord(statement.value(at + 1).Text, "FROM") ? std::nullopt : ReadTableAlias(statement, at + 1);
            if (alias)
                aliases << *alias;
        }
    }
    return aliases;
}

QStringList QualifiedNameBefore(const TSQLUniMemo& memo, TDocPos position)
{
    QStringList parts;
    for (TSyntToken token = memo.TokenBefore(position); token.Type == SyntTokenType::Identifier;) {
        parts.prepend(memo.NormalizeName(token.Text));
        const TSyntToken dot = memo.TokenBefore(token.Start);
        token = dot.Text == u'.' ? memo.TokenBefore(dot.Start) : TSyntToken{};
    }
    return parts;
}

TDocPos CompletedWordStart(const TSQLUniMemo& memo)
{
    const TDocPos caret = memo.CaretPos();
    const TSyntToken token = memo.TokenAt(caret - 1);
    return token.Text.startsWith(u'"') ? token.Start : memo.WordRangeAt(caret).first;
}

TCompletionSource::TCompletionSource(const TSQLUniMemo& memo, TOraDatabase* database,
                                     const TEditorProperties& properties)
    : m_memo(memo), m_database(database && database->IsConnected() ? database : nullptr), m_properties(properties)
{
}

TCompletionItems TCompletionSource::ItemsAtCaret(const TCompletionItems& extraNames) const
{
    const TDocPos start = CompletedWordStart(m_memo);
    const QChar before = m_memo.CharBefore(start);
    if (before == u'.')
        return m_database ? MembersOf(QualifiedNameBefore(m_memo, start - 1)) : TCompletionItems();
    if (start < m_memo.CaretPos() || before.isNull() || before.isSpace() || before == u'@' || before == u'%')
        return GeneralItems(extraNames);
    return {};
}

void TCompletionSource::AddNamesOfKind(TCompletionItems& items, ObjectKind kind, bool load, const QString& owner) const
{
    TOraCollectionBase* objects = Server().GetKindCollection(ObjectKindToCollectionKind(kind), m_database);
    if (!objects || (!owner.isEmpty() && !objects->UsesNameSpaces()))
        return;
    if (load && !objects->IsNamesRefreshed()) {
        const TBusyCursor busy(true);
        objects->RefreshNamesIfExpired();
    }
    for (const TMetaNamedItem& object : *objects) {
        if (owner.isEmpty() || object.NameSpace() == owner)
            items.append({object.GetName(), kind});
    }
}

QList<ObjectKind> TCompletionSource::ObjectKinds() const
{
    QList<ObjectKind> kinds = Server().CollectChildKinds(*m_database) + MainKinds();
    std::ranges::sort(kinds);
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    kinds.removeIf([](ObjectKind kind) { return !GetCompletionKinds().contains(ObjectKindToCollectionKind(kind)); });
    return kinds;
}

void TCompletionSource::AddObjectNames(TCompletionItems& items, const QString& owner) const
{
    if (!m_database)
        return;
    const QList<ObjectKind> kinds = ObjectKinds();
    // Room for the names that are loaded already, and for the words of SQL that usually follow, keeps the list of a
    // large schema from being copied as it grows.
    constexpr qsizetype RoomForWords = 1000;
    qsizetype loaded = items.size() + RoomForWords;
    for (const ObjectKind kind : kinds) {
        if (const auto* objects = Server().GetKindCollection(ObjectKindToCollectionKind(kind), m_database))
            loaded += objects->Count();
    }
    items.reserve(loaded);
    for (const ObjectKind kind : kinds)
        AddNamesOfKind(items, kind, MainKinds().contains(kind), owner);
}

TCompletionItems TCompletionSource::SortedGeneralNames() const
{
    const QList<QStringList> words{SqlKeywords().Words(), SqlDataTypes().Words(), SqlFunctions().Words()};
    const auto addWords = [&words](TCompletionItems& items) {
        AddWords(items, words[0], SqlKeyword);
        AddWords(items, words[1], SqlKeyword);
        AddWords(items, words[2], SqlFunction);
    };
    // The names of a database that is gone or no longer connected are not kept.
    std::list<TKeptNames>& kept = KeptNames();
    std::erase_if(
        kept, [](const TKeptNames& entry) { return entry.DatabaseAlive.expired() || !entry.Database->IsConnected(); });
    if (!m_database) {
        TCompletionItems items;
        addWords(items);
        Sort(items);
        return items;
    }

    // The names of the main kinds are read first, as the list would read them.
    QList<TNameOrigin> origins;
    QList<const TOraCollectionBase*> collections;
    for (const ObjectKind kind : ObjectKinds()) {
        TOraCollectionBase* objects = Server().GetKindCollection(ObjectKindToCollectionKind(kind), m_database);
        if (!objects)
            continue;
        if (MainKinds().contains(kind) && !objects->IsNamesRefreshed()) {
            const TBusyCursor busy(true);
            objects->RefreshNamesIfExpired();
        }
        origins.append({objects, kind, objects->Count()});
        collections.append(objects);
    }

    const bool byName = m_properties.QuickCode.ListSort == TEditorQuickCodeSort::qsByName;
    const auto entry = std::ranges::find(kept, m_database, &TKeptNames::Database);
    if (entry != kept.end()) {
        bool same = entry->ByName == byName && entry->Origins == origins && SameWords(entry->Words, words);
        // The objects and their names lie scattered over the heap: each object is asked for some items before its name
        // is, and the name's characters, shared with the kept name while it is the same, some items before that.
        const QString* name = entry->ObjectNames.constData();
        const QString* const lastName = name + entry->ObjectNames.size();
        for (qsizetype at = 0; same && at < collections.size(); ++at) {
            const auto end = collections[at]->end();
            for (auto object = collections[at]->begin(); object != end; ++object) {
                if (end.Position - object.Position > 2 * NamesAhead)
                    __builtin_prefetch(object.Position[2 * NamesAhead].get());
                if (lastName - name > NamesAhead)
                    __builtin_prefetch(name[NamesAhead].constData(), 1);
                const QString now = object->GetName();
                const bool sameCharacters = now.size() == name->size() && now.constData() == name->constData();
                if (!sameCharacters && now != *name) {
                    same = false;
                    break;
                }
                ++name;
            }
        }
        if (same) {
            kept.splice(kept.begin(), kept, entry);
            return entry->Sorted;
        }
        kept.erase(entry);
    }

    constexpr qsizetype RoomForWords = 1000;
    TCompletionItems items;
    QStringList objectNames;
    qsizetype count = 0;
    for (const TNameOrigin& origin : std::as_const(origins))
        count += origin.Count;
    items.reserve(count + RoomForWords);
    objectNames.reserve(count);
    for (qsizetype at = 0; at < collections.size(); ++at) {
        for (const TMetaNamedItem& object : *collections[at]) {
            objectNames.append(object.GetName());
            items.append({objectNames.last(), origins[at].Kind});
        }
    }
    addWords(items);
    Sort(items);
    kept.push_front({m_database, m_database->Lifetime(), byName, origins, objectNames, words, items});
    if (kept.size() > KeptDatabases)
        kept.pop_back();
    return items;
}

TCompletionItems TCompletionSource::GeneralItems(const TCompletionItems& extraNames) const
{
    const TCompletionItems names = SortedGeneralNames();
    TCompletionItems added;
    if (m_properties.General.ResolveAliases) {
        for (const TTableAlias& alias : GetStatementAliases(m_memo.StatementTokens(m_memo.CaretPos())))
            added.append({alias.Alias, Alias});
    }
    added += extraNames;
    if (added.isEmpty())
        return names;
    Sort(added);

    // Each added entry goes after the names of its place, and is left out where the same entry stands just before it.
    const auto less = ItemLess(m_properties.QuickCode.ListSort == TEditorQuickCodeSort::qsByName);
    TCompletionItems items;
    items.reserve(names.size() + added.size());
    auto copied = names.begin();
    for (const TCompletionItem& item : std::as_const(added)) {
        const auto place = std::upper_bound(copied, names.end(), item, less);
        items.append(copied, place);
        copied = place;
        if (items.isEmpty() || !SameEntry(items.last(), item))
            items.append(item);
    }
    items.append(copied, names.end());
    return items;
}

TCompletionItems TCompletionSource::NamesOfKind(ObjectKind kind) const
{
    TCompletionItems items;
    if (kind == SqlKeyword || kind == SqlFunction) {
        AddWords(items, (kind == SqlKeyword ? SqlKeywords() : SqlFunctions()).Words(), kind);
    } else if (m_database && kind == TableField) {
        for (const TTableAlias& alias : GetStatementAliases(m_memo.StatementTokens(m_memo.CaretPos())))
            items += Columns(Resolve({alias.Schema, alias.Table}));
        if (items.isEmpty()) {
            const QString table = m_memo.NormalizeName(QGuiApplication::clipboard()->text().trimmed());
            items = Columns(Resolve({ExtractQualifierPart(table), ExtractNamePart(table)}));
        }
    } else if (m_database) {
        AddNamesOfKind(items, kind, true);
    }
    if (kind != TableField || m_properties.QuickCode.CodeComplSortFields)
        Sort(items);
    return items;
}

TCompletionSource::TOwnedName TCompletionSource::Resolve(TOwnedName name) const
{
    const TBusyCursor busy(true);
    const bool qualified = !name.Owner.isEmpty();
    if (!qualified)
        name.Owner = m_database->GetCurrentUserName();
    const auto find = [&](ObjectKind kind, const QString& owner) -> TMetaNamedItem* {
        TOraCollectionBase* objects = Server().GetKindCollection(ObjectKindToCollectionKind(kind), m_database);
        return objects ? objects->FindItem(name.Name, owner) : nullptr;
    };
    for (int step = 0; step < LongestSynonymChain; ++step) {
        if (find(Table, name.Owner) || find(View, name.Owner) || find(Package, name.Owner))
            break;
        auto* synonym = static_cast<TOraSynonym*>(find(Synonym, name.Owner));
        if (!synonym && !qualified && step == 0)
            synonym = static_cast<TOraSynonym*>(find(Synonym, PublicOwner));
        if (!synonym)
            break;
        const TOraSynonymProperties& target = synonym->GetProperties();
        name = {target.TargetOwner, target.TargetName};
    }
    return name;
}

TCompletionItems TCompletionSource::Columns(const TOwnedName& table) const
{
    // One small query, where the table's own list of columns would load all their details.
    TCompletionItems items;
    m_database->ForEachRow(
        FormatSQL("SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = '%s' AND TABLE_NAME = '%s' ORDER BY COLUMN_ID",
                  table.Owner, table.Name),
        [&items](const TOraRow& row) {
            items.append({row[0], Field});
        });
    return items;
}

TCompletionItems TCompletionSource::PackageMembers(const TOwnedName& package) const
{
    // Only a function has an argument at position 0: its result.
    TCompletionItems items;
    m_database->ForEachRow(
        FormatSQL(
            "SELECT P.PROCEDURE_NAME, (SELECT COUNT(*) FROM ALL_ARGUMENTS A WHERE A.OWNER = P.OWNER AND "
            "A.PACKAGE_NAME = P.OBJECT_NAME AND A.OBJECT_NAME = P.PROCEDURE_NAME AND A.POSITION = 0) RESULTS "
            "FROM ALL_PROCEDURES P WHERE P.OWNER = '%s' AND P.OBJECT_NAME = '%s' AND P.PROCEDURE_NAME IS NOT NULL",
            package.Owner, package.Name),
        [&items](const TOraRow& row) {
            const QString results = row[1];
            items.append({row[0], results == u'0' ? Procedure : Function});
        });
    return items;
}

TCompletionItems TCompletionSource::MembersOf(QStringList qualifier) const
{
    if (qualifier.isEmpty())
        return {};
    const TBusyCursor busy(true);
    const QString name = qualifier.takeLast();
    TOwnedName object{qualifier.isEmpty() ? QString() : qualifier.last(), name};
    if (m_properties.General.ResolveAliases && qualifier.isEmpty()) {
        const QList<TTableAlias> aliases = GetStatementAliases(m_memo.StatementTokens(m_memo.CaretPos()));
        if (const auto alias = std::ranges::find(aliases, name, &TTableAlias::Alias); alias != aliases.end())
            object = {alias->Schema, alias->Table};
    }
    object = Resolve(object);

    TCompletionItems items = Columns(object);
    const bool ofTable = !items.isEmpty();
    if (items.isEmpty())
        items = PackageMembers(object);
    if (items.isEmpty() && Server().GetSchemaNames(m_database).contains(name))
        AddObjectNames(items, name);
    Sort(items);
    if (ofTable)
        items.prepend({"*", Field, "<ALL>"});
    return items;
}

void TCompletionSource::Sort(TCompletionItems& items) const
{
    SortByMerging(items, ItemLess(m_properties.QuickCode.ListSort == TEditorQuickCodeSort::qsByName));
    // As std::unique, which keeps the first of equal neighbours.
    if (items.size() < 2)
        return;
    auto kept = items.begin();
    for (auto next = kept + 1; next != items.end(); ++next) {
        PrefetchName(next, items.end());
        if (!SameEntry(*next, *kept)) {
            if (++kept != next)
                *kept = std::move(*next);
        }
    }
    items.erase(kept + 1, items.end());
}

QList<QList<TCompletionArgument>> TCompletionSource::FindOverloads(const QStringList& name) const
{
    if (!m_database || name.isEmpty())
        return {};
    const auto read = [this](const QString& owner, const QString& package, const QString& routine) {
        const QString inPackage =
            package.isEmpty() ? "PACKAGE_NAME IS NULL" : FormatSQL("PACKAGE_NAME = '%s'", package);
        QMap<QString, QList<TCompletionArgument>> overloads;
        m_database->ForEachRow(
            FormatSQL("SELECT OVERLOAD, ARGUMENT_NAME, DATA_TYPE FROM ALL_ARGUMENTS WHERE OWNER = '%s' "
                      "AND OBJECT_NAME = '%s' AND DATA_LEVEL = 0 AND %s ORDER BY POSITION",
                      owner, routine, inPackage),
            [&overloads](const TOraRow& row) {
                QList<TCompletionArgument>& arguments = overloads[row[0]];
                if (const TCompletionArgument argument{row[1], row[2]}; !argument.Name.isEmpty())
                    arguments << argument;
            });
        return overloads.values();
    };
    const QString qualifier = name.value(name.size() - 2);
    if (!qualifier.isEmpty()) {
        const TOwnedName package = Resolve({name.value(name.size() - 3), qualifier});
        if (const auto members = read(package.Owner, package.Name, name.last()); !members.isEmpty())
            return members;
    }
    const TOwnedName routine = Resolve({qualifier, name.last()});
    return read(routine.Owner, {}, routine.Name);
}

QStringList TCompletionSource::GetRoutineParameters(const QStringList& name) const
{
    if (name.size() == 1) {
        if (const std::optional<QString> builtIn = SqlFunctionParameters(name[0]))
            return {*builtIn};
        if (SqlKeywords().Contains(name[0]) || SqlDataTypes().Contains(name[0]))
            return {};
    }
    QStringList lines;
    for (const QList<TCompletionArgument>& overload : FindOverloads(name)) {
        QStringList arguments;
        for (const TCompletionArgument& argument : overload)
            arguments << argument.Name + u' ' + argument.Type;
        lines << arguments.join(", ");
    }
    return lines;
}

} // namespace quillon
