// The Sessions page of the database statistics window: the sessions with their CPU use, the hit ratios and their
// chart, the process and SQL of the focused session, its locks, and the session commands.

#include "controls/core/busy_cursor.h"
#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "oracle/query.h"
#include "services/statistics/statistics_sql.h"
#include "services/statistics/statistics_window.h"
#include "settings/app_settings.h"
#include "sqleditor/editor_globals.h"
#include "sqltext/format/ora_format.h"

namespace quillon {
namespace {

using namespace statistics;

/// Where the process grid's query puts the user, SID and SERIAL#.
constexpr int ProcessUserField = 0;
constexpr int ProcessSidField = 1;
constexpr int ProcessSerialField = 2;

/// The hit-ratio chart keeps this many points a series, so that a window left open for hours stays the same size.
constexpr int ChartPoints = 600;
constexpr int ChartTop = 103;
// These texts are keys as well as captions: LoadSessionHitRatio finds the row for a field by
// comparing its name with them in any case. Renaming one here without the field in
// SessionHitRatioSQL leaves that row at NoValue.
const QStringList& SessionHitRatioRows()
{
    static const QStringList value{"Username",   "Terminal",       "Consistent gets",
                                   "Block gets", "Physical reads", "Hit ratio"};
    return value;
}

// Stands in each row of the session's hit ratios until a query fills it, and again when the query
// has no row or no such field.
const QString NoValue = QStringLiteral("(none)");

/// The statements of the hit-ratio groups, in the order of HitRatioGroups.
const char* const* const HitRatioQueries[] = {&BufferCacheRatioSQL, &DictionaryCacheRatioSQL, &LibraryCacheRatioSQL,
                                              &SortsRatioSQL, &ExecuteParseRatioSQL};

/// The picture of an object type in the lock lists; the other types share one.
QIcon LockedObjectIcon(const QString& type)
{
    // The keys are in upper case, since the type is converted before the lookup. CURSOR has no
    // entry and is answered before it.
    static const QHash<QString, ObjectKind> kinds{
        {"TABLE", ObjectKind::Table},     {"VIEW", ObjectKind::View},           {"PACKAGE", ObjectKind::Package},
        {"SYNONYM", ObjectKind::Synonym}, {"DIRECTORY", ObjectKind::Directory}, {"TYPE", ObjectKind::ObjectType},
        {"LIBRARY", ObjectKind::Library}, {"FUNCTION", ObjectKind::Function},   {"PROCEDURE", ObjectKind::Procedure},
    };
    if (type.compare("CURSOR", Qt::CaseInsensitive) == 0)
        return Icon("view-list-text");
    const auto kind = kinds.constFind(type.toUpper());
    return kind == kinds.cend() ? Icon("unknown") : KindIcon(*kind);
}

/// Puts each row into the tree, each field under the column of its caption in any case.
void ShowByCaption(TTreeList& tree, const TQueryRows& rows, const QString& typeField = {})
{
    // Maps each field's position to a column once, before the rows are walked. A field without a
    // column gets -1 and is left out of the tree. If two captions are equal, the last one takes
    // the field.
    QList<int> columns;
    for (const QString& field : rows.Fields) {
        int column = -1;
        for (int index = 0; index < int(tree.Columns().size()); ++index) {
            if (tree.Column(index).Caption().compare(field, Qt::CaseInsensitive) == 0)
                column = index;
        }
        columns << column;
    }
    // The type is looked up among the fields, not the columns, so it can choose the picture even
    // where the tree has no column for it.
    const int type = typeField.isEmpty() ? -1 : rows.FieldIndex(typeField);
    for (const QStringList& row : rows.Rows) {
        QVariantList values(int(tree.Columns().size()));
        for (int field = 0; field < row.size(); ++field) {
            if (columns[field] >= 0)
                values[columns[field]] = row[field];
        }
        TTreeNode* node = tree.Add(values);
        if (type >= 0)
            node->SetImage(LockedObjectIcon(row[type]));
    }
}

QString FormattedSql(const QString& text)
{
    TOraSQLFormat format;
    format.Options =
        GetOraAppSettings().GetFormatterOptions().ToFormatOptions(GetOraAppSettings().GetEditorProperties());
    return format.Format(text);
}

} // namespace

// The chart starts without a place; LaySessions puts its widget on the hit-ratio page. Its lines
// follow HitRatioSeries, while LoadSystemHitRatios appends values in the order of the HitRatio
// enumeration, so the two orders must agree.
charts::ILineChart* TfmDatabaseStatistic::CreateHitRatioChart(const char* name)
{
    charts::ILineChart* chart = ChartKit().CreateLineChart({.Title = "Hit Ratios",
                                                            .Lines = HitRatioSeries,
                                                            .ValueTitle = "Dynamyc Hit Ratio",
                                                            .ValueTop = ChartTop,
                                                            .TimeTitle = "Timestamp",
                                                            .TimeLabelFormat = "%d",
                                                            .MostPoints = ChartPoints,
                                                            .LeastTimeSpan = 1000,
                                                            .FirstColor = Qt::darkGreen},
                                                           Unplaced());
    chart->Widget()->setObjectName(name);
    return chart;
}

// Expects the widgets and charts to exist already. It also adds the fixed rows that the loaders
// later look up rather than create, so it has to run before the first refresh, and only once, or
// those rows would be doubled.
void TfmDatabaseStatistic::LaySessions()
{
    Lay(tsSessions, Flush{Panes{spDetails, {Grow{dgdProcess}, pcDetails}}});
    Lay(pcDetails->AddPage(tsHitRatios), Row{Column{Group{" Hit Ratios", Grow{tlHitRatios}},
                                                    Group{" Hit Ratio Details for the Session ", tlSessionHitRatio}},
                                             Grow{chvHitRatios->Widget(), 2}});
    Lay(pcDetails->AddPage(tsProcess),
        Row{Grow{chvCpu->Widget(), 3},
            Grow{Column{Group{" Process detail", Grow{tlProcessDetail}}, Group{" Top SQL:", Grow{meTopSQL}}}, 2}});
    Lay(pcDetails->AddPage(tsLocks), Column{Group{" All Lock per Session ", Grow{tlAllLocks}},
                                            Row{Group{" Locked Objects", Grow{tlLockedObjects}},
                                                Group{" Locked Objects of the Library Cache", Grow{tlLibraryLocks}}}});

    for (TTreeList* tree : {tlHitRatios, tlSessionHitRatio}) {
        tree->SetColumns({{"tlcParameter", "Parameter", 150}, {"tlcValue", "Value"}});
        tree->setHeaderHidden(true);
    }
    tlSessionHitRatio->setRootIsDecorated(false);
    tlProcessDetail->setRootIsDecorated(false);
    meTopSQL->SetAnalyzer(&SQLPars());
    meTopSQL->ApplyProperties(GlobalEditorProperties());
    meTopSQL->SetReadOnly(true);
    // LoadSystemHitRatios reaches these nodes by index, which makes the order of HitRatioGroups
    // binding: group 0 receives the result of the first of HitRatioQueries.
    for (const QString& group : HitRatioGroups)
        tlHitRatios->Add({group})->SetImage(Icon("folder"));
    for (const QString& row : SessionHitRatioRows())
        tlSessionHitRatio->Add({row, NoValue});
    tlProcessDetail->SetColumns({{"tlcProcessParameter", "Parameter", 150}, {"tlcProcessValue", "Value"}});
    // ShowByCaption fills this tree and the next by caption, so the captions must match the field
    // names of AllLocksSQL and LockedObjectsSQL, apart from case. A field that matches none is
    // dropped without an error.
    tlAllLocks->SetColumns({{"tlcObjectName", "Object Name", 180},
                            {"tlcObjectType", "Object Type"},
                            {"tlcType", "Type"},
                            {"tlcLockMode", "Lock Mode"},
                            {"tlcRequest", "Request"},
                            {"tlcCTime", "CTime"},
                            {"tlcLockID1", "Lock ID1"},
                            {"tlcLockID2", "Lock ID2"},
                            {"tlcBlock", "Block"}});
    tlLockedObjects->SetColumns({{"tlcLockedName", "Object Name", 180},
                                 {"tlcLockedType", "Object Type"},
                                 {"tlcLockedMode", "Lock Mode"},
                                 {"tlcUndoSegment", "Undo Segment Number"},
                                 {"tlcSlot", "Slot Number"},
                                 {"tlcSequence", "Sequence Number"},
                                 {"tlcProgram", "Program"}});
    tlLibraryLocks->SetColumns({{"tlcLibraryObject", "Parameter"}});

    dgdProcess->FitsColumns = true;
    // Marks the sessions that TopSessionsSQL returned. The set holds SIDs as texts, so the cell is
    // turned into text for the lookup; an invalid QColor means no background of its own.
    dgdProcess->Grid().Context().OnRowBackground = [this](const TGridLevel& level, int row) {
        return m_topSessions.contains(level.Data()->ValueAt(row, ProcessSidField).ToString()) ? QColor(248, 150, 150)
                                                                                              : QColor();
    };
}

// The process grid is read first, because the focused session and the CPU chart are both taken
// from its rows. An error in either query leaves through the caller, before the detail page is
// touched.
void TfmDatabaseStatistic::RefreshSessions()
{
    dgdProcess->Show(Session(), ProcessSQL);
    m_topSessions.clear();
    for (const QStringList& row : ReadQueryRows(Session(), TopSessionsSQL).Rows)
        m_topSessions.insert(row.value(0));
    dgdProcessFocusedRecordChanged();
    RefreshDetailPage();
}

void TfmDatabaseStatistic::dgdProcessFocusedRecordChanged()
{
    const TDataSet& data = dgdProcess->Data();
    const int row = data.Active() ? data.Row() : -1;
    // A session is known by SID and SERIAL# together, since Oracle gives a SID out again: going
    // from 42 with serial 7 to 42 with serial 9 counts as a change. With no open data, no focused
    // row or too few fields, the pair is empty, which the loaders' callers take as no session.
    const std::pair<QString, QString> session =
        row >= 0 && data.FieldCount() > ProcessSerialField
            ? std::pair(data.ValueAt(row, ProcessSidField).ToString(), data.ValueAt(row, ProcessSerialField).ToString())
            : std::pair<QString, QString>();
    if (session == m_focusedSession)
        return;
    // Starting the timer anew for each change puts the loading off while the user moves quickly
    // through the rows, so that the queries run for the row where the focus rests.
    tiSwitcher.stop();
    m_focusedSession = session;
    tiSwitcher.start();
}

// The delayed half of a focus change, shared by the Storage and Sessions pages. The visible pages
// are looked up now, not when the timer was started, so details that are closed or hidden by then
// cost no query.
void TfmDatabaseStatistic::tiSwitcherTimer()
{
    if (!GetManagerDatabase())
        return;
    const TTabSheet* page = pcDatabaseStatistics->ActivePage();
    if (page == tsStorage) {
        if (pcStorage->ActivePage() == tsTablespace && spSegments->IsOpen())
            LoadSegments();
        return;
    }
    if (page != tsSessions || !spDetails->IsOpen() || m_focusedSession.first.isEmpty())
        return;
    const TTabSheet* details = pcDetails->ActivePage();
    if (details == tsHitRatios)
        LoadSessionHitRatio();
    else if (details == tsProcess)
        LoadProcessDetail();
    else if (details == tsLocks)
        LoadLocks(m_focusedSession.first);
}

// Reloads what belongs to the whole server, whereas tiSwitcherTimer loads what belongs to the
// focused session. Locks are loaded by both, because a refresh with the same session focused does
// not start the timer.
void TfmDatabaseStatistic::RefreshDetailPage()
{
    const TTabSheet* details = pcDetails->ActivePage();
    if (details == tsHitRatios) {
        LoadSystemHitRatios();
    } else if (details == tsProcess) {
        LoadCpuChart();
    } else if (details == tsLocks) {
        if (!m_focusedSession.first.isEmpty())
            LoadLocks(m_focusedSession.first);
    }
}

// One pass does two jobs: it refills the tree with the figures of every group and gathers the
// counters for the next point of the chart. If a query throws, no point is added and the previous
// sample stays.
void TfmDatabaseStatistic::LoadSystemHitRatios()
{
    THitRatioCounters current;
    {
        const TKeptTreePosition kept(*tlHitRatios);
        const TUpdateLock lock(*tlHitRatios);
        for (int group = 0; group < HitRatioCount; ++group) {
            const TQueryRows rows = ReadQueryRows(Session(), *HitRatioQueries[group]);
            TTreeNode* node = tlHitRatios->Node(group);
            // Only the children go; the group nodes must remain, as they are found by index.
            node->DeleteChildren();
            for (int field = 0; field < rows.Fields.size(); ++field)
                node->Add({rows.Fields[field], rows.Rows.value(0).value(field)})->SetImage(Icon("office-chart-line"));
            // The names are those of the query's fields, in any case. The first row is the only
            // one used, and without it the counter is converted from an empty text.
            const auto counter = [&](const char* name) { return Int64Of(rows.Value(0, name)); };
            switch (static_cast<HitRatio>(group)) {
            case HitRatio::BufferCache:
                current.ConsistentGets = counter("Consistent Gets");
                current.DbBlockGets = counter("DB Block Gets");
                current.PhysicalReads = counter("Physical Reads");
                break;
            case HitRatio::DictionaryCache:
                current.DictionaryGets = counter("Gets");
                current.DictionaryGetMisses = counter("Get Misses");
                break;
            case HitRatio::LibraryCache:
                current.Executions = counter("Executions");
                current.CacheMisses = counter("Cache Misses");
                break;
            case HitRatio::Sorts:
                current.MemorySorts = counter("Memory Sorts");
                current.DiskSorts = counter("Disk Sorts");
                break;
            case HitRatio::ExecuteNoParse:
                current.ExecuteCount = counter("Execute Count");
                current.ParseCount = counter("Parse Count");
                break;
            }
        }
        tlHitRatios->ExpandBranch();
    }
    // Each ratio is worked out from the previous sample and the current one, so the sample may be
    // replaced only after the loop. A ratio can come back without a value, but still takes its
    // place in the list, which keeps the later ones on their own lines.
    QList<std::optional<qreal>> ratios;
    for (int index = 0; index < HitRatioCount; ++index)
        ratios.append(DynamicHitRatio(HitRatio(index), m_previousSample, current));
    chvHitRatios->Append(qreal(m_startTick.elapsed()), ratios);
    m_previousSample = current;
}

void TfmDatabaseStatistic::LoadSessionHitRatio()
{
    // The query runs before the tree is locked and cleared, so an error leaves the old values on
    // show.
    const TQueryRows rows = ReadQueryRows(Session(), Format(SessionHitRatioSQL, Int64Of(m_focusedSession.first)));
    const TUpdateLock lock(*tlSessionHitRatio);
    // Resetting first means that a session which has ended shows no figures of the one before it.
    for (TTreeNode* node : tlSessionHitRatio->Nodes())
        node->SetValue(1, NoValue);
    if (rows.Rows.isEmpty())
        return;
    for (int field = 0; field < rows.Fields.size(); ++field) {
        if (TTreeNode* node = tlSessionHitRatio->FindNode(
                [&](const TTreeNode& row) { return row.Text().compare(rows.Fields[field], Qt::CaseInsensitive) == 0; }))
            node->SetValue(1, rows.Rows[0][field]);
    }
}

void TfmDatabaseStatistic::LoadProcessDetail()
{
    const TQueryRows rows = ReadQueryRows(
        Session(), ProcessDetailQuery(*GetManagerDatabase()->ServerVersion, Int64Of(m_focusedSession.first)));
    const TUpdateLock lock(*tlProcessDetail);
    tlProcessDetail->Clear();
    if (rows.Rows.isEmpty())
        return;
    const QStringList& row = rows.Rows[0];
    // The last field is the SQL text and goes to the editor instead. Of five fields, 0 to 3 become
    // rows and field 4 the statement.
    for (int field = 0; field + 1 < rows.Fields.size(); ++field)
        tlProcessDetail->Add({rows.Fields[field], row[field]})->SetImage(Icon("office-chart-line"));
    const QString sql = row.value(rows.Fields.size() - 1);
    // The editor takes no typing from the user; the lock is lifted just while its text is
    // replaced.
    meTopSQL->SetReadOnly(false);
    meTopSQL->SetText(sql.isEmpty() ? GetLocalizedText("sSQLTextUnavailable", "SQL-Text unavailable")
                                    : FormattedSql(sql));
    meTopSQL->SetReadOnly(true);
}

// Draws on the rows already in the process grid and asks the server nothing. Sessions without CPU
// time get no slice: times of 120, 0 and 30 give two. With the grid closed or no CPU_TIME field,
// the chart is emptied.
void TfmDatabaseStatistic::LoadCpuChart()
{
    QList<charts::TSlice> slices;
    const TDataSet& data = dgdProcess->Data();
    if (const TField* cpu = data.Active() ? data.FindField("CPU_TIME") : nullptr) {
        for (int row = 0; row < data.RecordCount(); ++row) {
            const qint64 value = Int64Of(data.ValueAt(row, cpu->Index()).ToString());
            if (value > 0)
                slices.append({CpuSliceLabel(data.ValueAt(row, ProcessSidField).ToString(),
                                             data.ValueAt(row, ProcessUserField).ToString()),
                               qreal(value)});
        }
    }
    chvCpu->SetSlices(slices);
}

void TfmDatabaseStatistic::LoadLocks(const QString& sid)
{
    const TBusyCursor busy;
    const qint64 session = Int64Of(sid);
    {
        const TKeptTreePosition kept(*tlAllLocks);
        const TUpdateLock lock(*tlAllLocks);
        tlAllLocks->Clear();
        ShowByCaption(*tlAllLocks, ReadQueryRows(Session(), Format(AllLocksSQL, session)), "Object type");
    }
    // The block above has ended by now, so the update lock is released and the position restored
    // before the columns are measured.
    FitColumnsToContent(*tlAllLocks);
    {
        const TKeptTreePosition kept(*tlLockedObjects);
        const TUpdateLock lock(*tlLockedObjects);
        tlLockedObjects->Clear();
        ShowByCaption(*tlLockedObjects, ReadQueryRows(Session(), Format(LockedObjectsSQL, session)), "Object type");
    }
    FitColumnsToContent(*tlLockedObjects);
    const TKeptTreePosition kept(*tlLibraryLocks);
    const TUpdateLock lock(*tlLibraryLocks);
    tlLibraryLocks->Clear();
    // A folder begins whenever the type in the second field differs from that of the row before,
    // so the rows have to arrive sorted by it. TABLE, TABLE, VIEW gives two folders, but TABLE,
    // VIEW, TABLE would give three.
    TTreeNode* group = nullptr;
    for (const QStringList& row : ReadQueryRows(Session(), Format(LibraryCacheLocksSQL, session)).Rows) {
        if (!group || group->Text() != row.value(1)) {
            group = tlLibraryLocks->Add({row.value(1)});
            group->SetImage(Icon("folder"));
        }
        group->Add({row.value(0)})->SetImage(LockedObjectIcon(row.value(1)));
    }
    tlLibraryLocks->ExpandBranch();
}

/// Kill and disconnect leave the window as it is, and say nothing when the server refuses.
void TfmDatabaseStatistic::RunSessionStatement(const QString& statement)
{
    // Since the error ends here, a caller cannot tell a refused statement from one that ran.
    try {
        GetManagerDatabase()->ExecScript(statement);
    } catch (const std::exception&) {
    }
}

void TfmDatabaseStatistic::aStartTraceExecute()
{
    QString text = "12";
    if (!InputQueryText(GetLocalizedText("sSQLTraceCapt", "Set SQL Trace"),
                        GetLocalizedText("sTraceLevel", "Trace level"), text))
        return;
    // Spaces around the number are accepted, so " 8 " passes, while a text such as "8a" fails the
    // conversion. A wrong level ends the command before anything reaches the server.
    bool ok = false;
    const qint64 level = text.trimmed().toLongLong(&ok);
    if (!ok || !IsTraceLevel(level)) {
        ShowErrorBox(
            GetLocalizedText("sTraceLevelError", "Trace level may only take the following values: 0, 1, 4, 8, 12"));
        return;
    }
    const TBusyCursor busy;
    // Both halves of the focused pair are bound, so that the trace is set for this very session
    // and not for a later one with the same SID. Errors go on to the caller, unlike those of
    // RunSessionStatement.
    TOracleQuery query(Session(), SetTraceBlock);
    query.Bind("sid", OracleType::Integer, Int64Of(m_focusedSession.first))
        .Bind("serial", OracleType::Integer, Int64Of(m_focusedSession.second))
        .Bind("value", OracleType::Integer, level)
        .Execute();
}

} // namespace quillon
