/*
 * Keeps a grid's detail levels and the layouts of its views in the registry. LocateStorage sets
 * m_gridKey, from which ViewKey derives the key of a level's table or card view; while it is
 * empty, nothing is saved. SaveLayouts writes the present levels and deletes the keys of those
 * that are gone. RestoreStoredLevels adds detail levels again from their saved definitions, and
 * RestoreViewLayout applies summaries and layout to one level.
 */
#include "datagrid/frame/parts.h"

#include "foundation/escapes.h"
#include "foundation/text.h"
#include "platform/registry.h"
#include "settings/app_settings.h"
#include "shell/windows/child_window.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace quillon {
namespace {

constexpr qsizetype MostStoredQueries = 20;
const QString Active = QStringLiteral("Active");
/// Whether the details of a row follow its foreign keys. This personality has no such details, so it stays false; it
/// is written for the readers of the key that have them.
const QString ShowFKDetails = QStringLiteral("ShowFKDetails");
/// By SummaryPlace.
constexpr const char* SummaryValues[] = {"FooterSummary", "GroupFooterSummary", "GroupSummary"};
// RestoreStoredLevels adds a level if its key has these six values; SaveViewLayout writes the same
// names, so both have to change together.
constexpr const char* LevelValues[] = {"MasterFields", "DetailFields", "LevelSql",
                                       "LevelPrmzSql", "LevelCapt",    "TableName"};

// Saving and restoring must share this style, or a statement with line breaks comes back altered.
const TEscapeStyle& SqlEscapes()
{
    static const TEscapeStyle style{.Prefix = "#$", .EscapeSet = TCharSet::ControlsAnd(u"")};
    return style;
}

// A column with a summary gives three items: field name, number of the kind, format. The number is
// the enumerator's, so reordering SummaryKind changes the meaning of layouts already saved.
QString SummaryList(const TGridLevel& level, SummaryPlace place)
{
    QStringList values;
    for (const TGridColumn& column : level.Columns()) {
        if (const TGridSummary& summary = column.Summary(place); summary.Kind != SummaryKind::None)
            values << column.Field.FieldName << QString::number(static_cast<int>(summary.Kind)) << summary.Format;
    }
    return ToCommaText(values);
}

void ReadSummaryList(TGridLevel& level, SummaryPlace place, const QString& text)
{
    const QStringList values = FromCommaText(text);
    // The last format may be missing and is then empty. A bad kind ends the reading but keeps the
    // summaries set so far, while an unknown column is passed over. Kinds numbered above Average
    // are refused.
    for (qsizetype i = 0; i + 1 < values.size(); i += 3) {
        bool isNumber = false;
        const int kind = values[i + 1].toInt(&isNumber);
        if (values[i].isEmpty() || !isNumber || kind < 0 || kind > static_cast<int>(SummaryKind::Average))
            return;
        if (const int column = level.ColumnIndex(values[i]); column >= 0)
            level.Columns()[column].Summary(place) = {static_cast<SummaryKind>(kind), values.value(i + 2)};
    }
}

/// The level's name in the name of a view's key; empty for another key.
QString LevelNameOf(const QString& keyName)
{
    // "Frame.View_1_2T" gives "View_1_2".
    static const QRegularExpression pattern(R"((?:^|\.)(View(?:_\d+)+)[TC]$)");
    return pattern.match(keyName).captured(1);
}

} // namespace

void TFrameLevels::LocateStorage()
{
    // Clearing both paths first means that an early return turns saving off instead of leaving the
    // paths of an earlier call.
    m_gridKey.clear();
    m_queriesKey.clear();
    const TfmBaseChild* host = m_frame.GetHostForm();
    if (!host || host->FormStorage.Key.isEmpty() || !GetOraAppSettings().GetGridOptions().SaveGridView())
        return;
    TRegistryKey section = TRegistryKey(host->FormStorage.Key).SubKey(host->FormStorage.Section);
    if (m_frame.IsQueryHost()) {
        section = section.SubKey("CustomQueries");
        m_queriesKey = section.Path();
        // The hash gives each query text a place of its own, so the paths hold for the text at the
        // time of this call.
        section = section.SubKey(
            QCryptographicHash::hash(m_frame.GetQueryText().toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
    }
    m_gridKey = section.SubKey("cxGrid").Path();
}

TRegistryKey TFrameLevels::ViewKey(const QString& levelName, GridViewKind kind) const
{
    return TRegistryKey(m_gridKey).SubKey(m_frame.objectName() + u'.' + levelName
                                          + (kind == GridViewKind::Table ? u'T' : u'C'));
}

GridViewKind TFrameLevels::StoredKind(const QString& levelName) const
{
    // With both views marked active, or neither, the table wins.
    const bool cards = !m_gridKey.isEmpty() && !ViewKey(levelName, GridViewKind::Table).ReadBool(Active)
                       && ViewKey(levelName, GridViewKind::Card).ReadBool(Active);
    return cards ? GridViewKind::Card : GridViewKind::Table;
}

void TFrameLevels::SaveLayouts()
{
    if (m_gridKey.isEmpty())
        return;
    const TRegistryKey gridKey(m_gridKey);
    gridKey.Registry().Transaction([&] {
        QStringList names;
        for (const TGridLevel* level : m_frame.dgData->Levels()) {
            // The name is listed even if SaveViewLayout skips the level, since the loop below
            // deletes the keys of unlisted names.
            names += level->Name;
            SaveViewLayout(*level);
        }
        for (const QString& keyName : gridKey.SubKeyNames()) {
            if (!names.contains(LevelNameOf(keyName)))
                gridKey.SubKey(keyName).Delete();
        }
        // With 21 stored queries the key above them is deleted as a whole, and the layout just
        // written lies beneath it.
        if (!m_queriesKey.isEmpty() && TRegistryKey(m_queriesKey).SubKeyNames().size() > MostStoredQueries)
            TRegistryKey(m_queriesKey).Delete();
    });
}

void TFrameLevels::SaveViewLayout(const TGridLevel& level)
{
    const TLevelInfo* info = FindByLevel(level);
    if (info && info->LayoutPending)
        return;
    const TRegistryKey key = ViewKey(level.Name, level.Kind());
    // Deleting first keeps values of the earlier layout that are not written again from lingering.
    key.Delete();
    TRegistryKey(m_gridKey).WriteBool(ShowFKDetails, false);
    level.SaveLayout(key);
    key.WriteBool(Active, true);
    for (int place = 0; const char* name : SummaryValues)
        key.WriteString(name, SummaryList(level, static_cast<SummaryPlace>(place++)));
    if (info) {
        key.Write({{"MasterFields", info->MasterFields.join(u';')},
                   {"DetailFields", info->DetailFields.join(u';')},
                   {"LevelSql", EscapeText(info->Sql, SqlEscapes())},
                   {"LevelPrmzSql", EscapeText(info->SqlPar, SqlEscapes())},
                   {"TableName", info->TableName},
                   {"LevelCapt", level.Caption()}});
    }
    // The other view's key keeps its layout and loses just its mark, by which StoredKind chooses.
    const TRegistryKey other =
        ViewKey(level.Name, level.Kind() == GridViewKind::Table ? GridViewKind::Card : GridViewKind::Table);
    if (other.Exists())
        other.WriteBool(Active, false);
}

void TFrameLevels::RestoreStoredLevels(TGridLevel& master)
{
    // Keyed by the last number, View_1_10 comes after View_1_2, and the table and card keys of one
    // level fall together. The part before that number must be the master's name, so one call
    // takes direct children.
    std::map<int, QString> names;
    for (const QString& keyName : TRegistryKey(m_gridKey).SubKeyNames()) {
        if (const QString name = LevelNameOf(keyName); name.section(u'_', 0, -2) == master.Name)
            names[name.section(u'_', -1).toInt()] = name;
    }
    for (const auto& entry : names) {
        const QString& name = entry.second;
        const GridViewKind kind = ViewKey(name, GridViewKind::Table).Exists() ? StoredKind(name) : GridViewKind::Card;
        const TRegistryKey key = ViewKey(name, kind);
        const TLevelDefinition definition{key.ReadString("LevelCapt"),
                                          kind,
                                          key.ReadString("TableName"),
                                          UnescapeText(key.ReadString("LevelSql"), SqlEscapes()),
                                          UnescapeText(key.ReadString("LevelPrmzSql"), SqlEscapes()),
                                          key.ReadString("MasterFields").split(u';', Qt::SkipEmptyParts),
                                          key.ReadString("DetailFields").split(u';', Qt::SkipEmptyParts)};
        // A level that is incomplete, or that AddLevel fails on, is left out with its descendants.
        // The next SaveLayouts then deletes its keys, as the grid has no level of that name.
        const bool complete = std::all_of(std::begin(LevelValues), std::end(LevelValues),
                                          [&](const char* value) { return key.ValueExists(value); })
                              && !definition.MasterFields.isEmpty() && !definition.DetailFields.isEmpty();
        // The recursion goes on with the last detail, so AddLevel has to put the new level at the
        // end.
        if (complete && RunReportingErrors([&] { AddLevel(master, definition, name); }))
            RestoreStoredLevels(*master.Details().back());
    }
}

void TFrameLevels::RestoreViewLayout(TGridLevel& level) const
{
    // An error here leaves the level as far as it got, with the summaries already set, and goes no
    // further.
    IgnoringErrors([&] {
        const TRegistryKey key = ViewKey(level.Name, level.Kind());
        if (!key.Exists())
            return;
        for (int place = 0; const char* name : SummaryValues)
            ReadSummaryList(level, static_cast<SummaryPlace>(place++), key.ReadString(name));
        // A stored sorting does not fetch every row of a large result unasked.
        const bool sorts = level.ServerSorting || m_frame.IsLoadAllRows();
        level.RestoreLayout(key, level.AllowSorting && sorts && !m_frame.StaticOptions.DontRestoreSorting);
    });
}

} // namespace quillon
