/*
 * Runs the data view behind a grid: options, level setup, row counts, status panels and work that
 * must wait for a running query. FrameCreate builds the parts and subscribes to the data set,
 * whose changes reach FollowRows; that updates Counts and the panels. Focus moves go through
 * FocusedViewChanged, which retargets the navigator and the action captions. Work passed to
 * WhenIdle during a query is kept in m_whenIdle until BecameIdle releases it. Much of the code
 * relies on m_parts, which exists only after FrameCreate has begun.
 */
#include "datagrid/frame/base_data_frame.h"

#include "controls/core/widget_tree.h"
#include "datagrid/frame/parts.h"
#include "foundation/captions.h"
#include "metadata/database/database.h"
#include "settings/app_settings.h"
#include "shell/windows/child_window.h"

#include <QRegularExpression>
#include <QTimer>

namespace quillon {
namespace {

QString OrElse(const QString& text, const QString& other)
{
    return text.isEmpty() ? other : text;
}

} // namespace

void TDataStaticOptions::Load(const TOraDatabase* database)
{
    // A generic lambda, because the database and the global options are different types that share
    // these member names.
    const auto copy = [this](const auto& source) {
        SQLFilter = source.SQLFilter;
        SelectAll = source.SelectAll;
        SQLSort = source.SQLSort;
        LoadAllRowsMode = source.LoadAllRowsMode;
        LimitRecords = source.LimitRecords;
        SwitchToGridModeRecs = source.SwitchToGridModeRecs;
    };
    const TBaseGridOptions& global = GetOraAppSettings().GetGridOptions();
    database ? copy(*database) : copy(global);
    // Taken from the global options even when a database supplies the rest.
    DontRestoreSorting = global.DontRestoreSorting;
}

// Levels and Pages are constructed before the installers run. The frame's m_parts is still null at
// this point, as it is assigned only when this constructor has returned.
TDataFrameParts::TDataFrameParts(TBaseDataFrame& frame) : Levels(frame), Pages(frame)
{
    InstallRecordEditing(frame);
    InstallBars(frame);
    InstallClipboard(frame);
    InstallCellCommands(frame);
    InstallQuickFilters(frame);
    InstallPopupMenu(frame);
    InstallTransfer(frame);
}

TBaseDataFrame::TBaseDataFrame(QWidget* parent) : TDataFrameControls(parent)
{
    // The global options apply until SetDatabase loads those of a connection.
    StaticOptions.Load(nullptr);
}

// Defined here, where TDataFrameParts is a complete type, as the unique_ptr to it requires.
TBaseDataFrame::~TBaseDataFrame() = default;

void TBaseDataFrame::FrameCreate()
{
    // The base class goes first, and ApplyOptions comes last because it needs m_parts.
    TDataFrameControls::FrameCreate();
    m_parts = std::make_unique<TDataFrameParts>(*this);
    HookDataSetEvents(*this, GetDataSet());
    // Changes to rows or to a record count as edits, which FollowRows treats differently when a
    // total is already known.
    GetDataSet().OnChange.Subscribe(
        this, [this](DataChange change) { FollowRows(change == DataChange::Rows || change == DataChange::Record); });
    When(dgData, &TDataGrid::FocusMoved, [this] { FocusedViewChanged(); });
    WhenExecuted(aReopenData, [this] { ReopenData(); });
    ApplyOptions();
}

void TBaseDataFrame::FrameDestroy()
{
    // Each step reports its own errors, so a transaction that cannot be finished does not keep the
    // data from being closed. The transaction is dealt with while the data is still open.
    RunReportingErrors([this] { FinishTransactionOnClose(); });
    RunReportingErrors([this] { CloseData(); });
    TDataFrameControls::FrameDestroy();
}

void TBaseDataFrame::Localize()
{
    // May be called before FrameCreate has made the parts or before a level exists; then there are
    // no captions to renew.
    if (m_parts && GetRootLevel())
        FocusedViewChanged();
}

void TBaseDataFrame::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    StaticOptions.Load(database);
    Counts.LimitCount = 0;
    ResetRecordLimit();
}

void TBaseDataFrame::SetTable(const TObjectKey& table)
{
    // Setting the same table again keeps the open data and the query text.
    if (table == m_table)
        return;
    CloseData();
    SetQueryText({});
    m_table = table;
    m_tableName = table.IsEmpty() ? QString() : table.GetFullName();
}

void TBaseDataFrame::ApplyOptions()
{
    dgData->setFont(GetOraAppSettings().GetFonts().GridFont());
    dgData->ApplyOptions(GetOraAppSettings().GetGridOptions());
    for (TGridLevel* level : dgData->Levels())
        SetupLevel(*level);
    m_parts->Pages.ApplyOptions();
}

TfmBaseChild* TBaseDataFrame::GetHostForm() const
{
    // Null when the frame does not sit inside such a window; GetHostObjectKind then answers None.
    return FindEnclosing<TfmBaseChild>(this);
}

CollectionKind TBaseDataFrame::GetHostObjectKind() const
{
    return GetHostForm() ? GetHostForm()->GetObjectKind() : CollectionKind::None;
}

bool TBaseDataFrame::IsQueryHost() const
{
    return GetHostObjectKind() == CollectionKind::SqlEditor || GetHostObjectKind() == CollectionKind::QueryBuilder;
}

bool TBaseDataFrame::SupportsRecordLimit() const
{
    return GetHostObjectKind() == CollectionKind::Tables || GetHostObjectKind() == CollectionKind::Views;
}

// The grid's root is only a container; its first detail is the top level that shows the main rows.
TGridLevel* TBaseDataFrame::GetRootLevel() const
{
    return dgData->Root().Details().empty() ? nullptr : dgData->Root().Details().front().get();
}

// Null while the frame is busy or the level has no data, so the focused data set and field are
// null then too.
TGridLevel* TBaseDataFrame::GetFocusedLevel() const
{
    TGridLevel* level = IsBusy() ? nullptr : dgData->FocusedLevel();
    return level && level->Data() ? level : nullptr;
}

TDataSet* TBaseDataFrame::GetFocusedDataSet() const
{
    return GetFocusedLevel() ? GetFocusedLevel()->Data() : nullptr;
}

TField* TBaseDataFrame::GetFocusedField() const
{
    const TGridLevel* level = GetFocusedLevel();
    // The focused column serves as a field index and may be negative or past the last field, so
    // both ends are checked.
    if (!level || level->FocusedColumn < 0 || level->FocusedColumn >= level->Data()->FieldCount())
        return nullptr;
    return &level->Data()->Field(level->FocusedColumn);
}

void TBaseDataFrame::SetupFieldDisplay(TField& field) const
{
    constexpr int LeastTextWidth = 5, MostTextWidth = 100, MemoWidth = 50;
    const TBaseGridOptions& options = GetOraAppSettings().GetGridOptions();
    // The text width set for the database takes precedence over the global one; zero or less means
    // no limit of its own.
    const int limit = m_database ? *m_database->StrFldsWidth : *options.StrFldsWidth;
    const auto format = [&](const QString& pattern, int leastWidth) {
        field.DisplayFormat = pattern;
        field.DisplayWidth = std::max<int>(pattern.size(), leastWidth);
    };
    switch (field.Family()) {
    case FieldFamily::Integer:
        return format(OrElse(options.IntFormat(), options.GetIntDisplayFormat()), 10);
    case FieldFamily::Float:
    case FieldFamily::Decimal: {
        // Room for the sign, the point and the group separators of the widest value that the precision allows.
        const int scale = std::max(field.Scale, 0);
        format(OrElse(options.FloatFormat(), options.GetFloatDisplayFormat(scale)), 0);
        const int separators = field.DisplayFormat.contains(u',') ? (std::max(field.Precision - scale, 1) - 1) / 3 : 0;
        // For precision 10, scale 2 and a grouped format, 8 integer digits need (8 - 1) / 3 = 2
        // separators, so the width is 10 + 2 + 1 + 1 = 14, enough for -99,999,999.99.
        field.DisplayWidth = std::max(field.DisplayWidth, field.Precision + separators + (scale > 0 ? 1 : 0) + 1);
        return;
    }
    case FieldFamily::DateTime:
        if (field.DataType == TFieldType::ftDate || field.DataType == TFieldType::ftTime)
            return format(field.DataType == TFieldType::ftDate ? options.DateFormat() : options.TimeFormat(), 15);
        return format(options.DateTimeFormat(), 25);
    case FieldFamily::Text:
        // Without a limit, a size of 4000 gives 100 and a size of 1 gives 5. The lower bound also
        // wins over a smaller limit from the options.
        field.DisplayWidth = std::max(std::min(field.Size, limit > 0 ? limit : MostTextWidth), LeastTextWidth);
        return;
    case FieldFamily::Memo:
        if (options.ShowTextFields)
            field.DisplayWidth = limit > 0 ? limit : MemoWidth;
        return;
    default:
        return;
    }
}

// Server sorting and filtering apply to the top level only. A detail level can be sorted or
// filtered only when all rows are loaded. Called again whenever options change or the last rows
// arrive, so it must set every flag afresh.
void TBaseDataFrame::SetupLevel(TGridLevel& level)
{
    const bool top = level.IsTopLevel();
    level.ServerSorting = top && UsesServerSorting();
    level.ServerFiltering = top && UsesServerFiltering();
    // The client sorts the rows of a top level that are not all fetched after fetching them (OnSortNeedsAllRows).
    level.AllowSorting = top || IsLoadAllRows() || level.ServerSorting;
    level.AllowFiltering = top || IsLoadAllRows();
    if (TDataSet* data = level.Data()) {
        level.AllowEditing = data->CanModify();
        // Summaries wait until every row has been fetched, since a total over part of the rows
        // would mislead.
        level.ShowSummaries = IsLoadAllRows() && data->AllFetched();
        for (TField& field : data->Fields())
            SetupFieldDisplay(field);
    }
    level.UpdateColumns();
}

// Brings the counts and panels in line with the rows. Does nothing during execution or without
// data; `edited` tells that rows were changed rather than just fetched.
void TBaseDataFrame::FollowRows(bool edited)
{
    TGridLevel* root = GetRootLevel();
    const TDataSet* data = root ? root->Data() : nullptr;
    if (!data || m_executing)
        return;
    // The counts stay as they are while a record is being edited.
    if (!data->IsEditing()) {
        // The rows that a filter on the client hides have been fetched all the same.
        Counts.FetchedCount = data->FetchedCount();
        // A page that is not full ends the table. An empty page beyond offset 0 proves nothing, as
        // the offset may lie past the end.
        const bool lastPage = Counts.FetchedCount < Counts.LimitCount && (!data->IsEmpty() || Counts.LimitOffset == 0);
        // With offset 200, limit 100 and 37 rows fetched, the total is 237. On a paged view an
        // edit does not replace a known total, because deleting a row from a full page would make
        // it look like the last one.
        if (data->AllFetched() && (!IsPaged() || (lastPage && (!edited || Counts.TotalCount < 0))))
            Counts.TotalCount = Counts.FetchedCount + (IsPaged() ? Counts.LimitOffset : 0);
    }
    // The test of ShowSummaries makes this happen once, when the last rows arrive, rather than at
    // each change.
    if (!root->ShowSummaries && IsLoadAllRows() && data->AllFetched())
        SetupLevel(*root);
    UpdateAllStatusPanels();
}

void TBaseDataFrame::SetTotalCount(int count)
{
    Counts.TotalCount = count;
    // FollowRows refreshes the panels and may replace the count if the rows at hand already settle
    // it.
    FollowRows();
}

void TBaseDataFrame::UpdateAllStatusPanels()
{
    const TGridLevel* root = GetRootLevel();
    const TDataSet* data = root ? root->Data() : nullptr;
    const TGridLevel* focused = dgData->FocusedLevel();
    QString filtered;
    if (data && root->Filter().Active && !root->Filter().IsEmpty()) {
        // A number is given only when the client filters a fully loaded set; otherwise RecordCount
        // would not cover all matching rows.
        filtered = root->ServerFiltering || !IsLoadAllRows()
                       ? GetLocalizedText("sFiltered", "Filtered")
                       : FormatLocalizedText("sRecordsFilteredFmt", "Records filtered: %d", data->RecordCount());
    }
    // During execution the rows fetched so far decide, since the data set may not be open yet.
    const bool empty = m_executing ? Counts.FetchedCount == 0 : !data;
    stData->SetPanelText(RecordsPanel, empty ? GetLocalizedText("sEmpty", "(empty)") : Counts.Text());
    stData->SetPanelText(ModifiedPanel, data && data->Modified() ? GetLocalizedText("sModified", "Modified") : "");
    stData->SetPanelText(ReadOnlyPanel, focused && focused->Data() && !focused->CanEdit()
                                            ? GetLocalizedText("sReadOnly", "Read Only")
                                            : "");
    stData->SetPanelText(FilterPanel, filtered);
    // The exchange remembers the count last announced. It is skipped during execution, so a change
    // made meanwhile is announced at the first update afterwards.
    if (!m_executing && Counts.FetchedCount != std::exchange(m_shownFetchedCount, Counts.FetchedCount))
        OnFetchedCountChanged();
    // A focused detail level shows its caption and link columns here; otherwise the panel shows
    // the time.
    stData->SetPanelText(TimePanel, !m_executing && focused && !focused->IsTopLevel() ? Format(
                                        "%s (%s - %s)", focused->Caption(), focused->MasterKeyFieldNames.join(u';'),
                                        focused->DetailKeyFieldNames.join(u';'))
                                                                                      : GetElapsedTimeText());
}

QString TBaseDataFrame::GetElapsedTimeText() const
{
    // A running timer gives the time so far; once it is invalid, the stored time of the last
    // execution is used.
    return FormatElapsedTime(m_sinceStart.isValid() ? m_sinceStart.elapsed() : m_executeTime);
}

QString TBaseDataFrame::GetResultStatusText() const
{
    const QString time = GetElapsedTimeText();
    if (!ReturnsRows())
        return FormatLocalizedText("sQueryOK", "Query OK, %d rows affected (%s)", GetRecordCountInfo(), time);
    if (Counts.FetchedCount == 0)
        return FormatLocalizedText("sEmptySet", "Empty set (%s)", time);
    return FormatLocalizedText("sRowsFetched", "%d rows fetched (%s)", Counts.FetchedCount, time);
}

QString TBaseDataFrame::GetResultMessage() const
{
    const QString output = GetServerOutputText();
    return (output.isEmpty() ? output : output + "\r\n") + GetResultStatusText();
}

void TBaseDataFrame::FocusedViewChanged()
{
    TGridLevel* level = dgData->FocusedLevel();
    Navigator->SetLevel(level);
    UpdateAllStatusPanels();

    QString target = !level                ? QString()
                     : level->IsTopLevel() ? OrElse(m_tableName, level->Caption())
                                           : level->Caption();
    // A level without a name is numbered from 1 by its place among the grid's levels.
    if (level && target.isEmpty())
        target = GetLocalizedText("sLevel", "Level") + " " + QString::number(dgData->Levels().indexOf(level) + 1);
    // Action texts treat an ampersand as a shortcut mark, so one inside a table name has to be
    // escaped.
    target = EscapeHotkeys(target);
    aExportData->setText(FormatLocalizedText("sExportDataOf", "&Export Data of '%s'...", target));
    aExportAsInsert->setText(FormatLocalizedText("sExportAsInsertFrom", "Export '%s' as &SQL Script...", target));
    aImportData->setText(FormatLocalizedText("sImportDataTo", "&Import Data to '%s'...", target));
    const TField* field = GetFocusedField();
    FindEdit->setToolTip(FormatLocalizedText("sFindIn", "Find in '%s'", field ? field->DisplayLabel : QString()));
}

// Runs the work at once when idle, before returning; otherwise keeps it for BecameIdle. Callers
// must not assume either.
void TBaseDataFrame::WhenIdle(std::function<void()> work)
{
    if (IsBusy())
        m_whenIdle.push_back(std::move(work));
    else
        work();
}

void TBaseDataFrame::FetchAllThen(std::function<void()> work)
{
    // If loading the rows keeps the frame busy, the work waits until it has finished.
    LoadRemainingRows();
    WhenIdle(std::move(work));
}

void TBaseDataFrame::BecameIdle()
{
    FocusedViewChanged();
    // The list is emptied first, so work queued later starts a new one. Each item runs from the
    // event loop and passes WhenIdle again, because an earlier item may have started another
    // query. With the frame as context, pending timers die with it.
    for (auto& work : std::exchange(m_whenIdle, {}))
        QTimer::singleShot(0, this, Guarded([this, work = std::move(work)] { WhenIdle(work); }));
}

void SetDataFrameQuery(TBaseDataFrame& frame, const QString& text)
{
    // Literals and comments are matched only to be passed over.
    static const QRegularExpression source(
        R"re((?:'[^']*+'|"[^"]*+"|--.*|/\*[\s\S]*?\*/)(*SKIP)(*F)|\bFROM\s*+((?:"[^"]++"|[\w$#]++)(?:\.(?:"[^"]++"|[\w$#]++))?)?)re",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Takes the name after the first FROM outside literals and comments. The name is optional in
    // the pattern, so a subquery in parentheses yields an empty name instead of a table from
    // inside it.
    QStringList parts = source.match(text).captured(1).split(u'"');
    // Splitting at double quotes puts unquoted text at even positions: scott."Emp" gives scott.
    // and Emp, and becomes SCOTT.Emp. Quoted parts keep their case, as Oracle does.
    for (qsizetype i = 0; i < parts.size(); i += 2)
        parts[i] = parts[i].toUpper();
    frame.CloseData();
    frame.QueryTableName = parts.join(QString());
    frame.SetQueryText(text);
}

} // namespace quillon
