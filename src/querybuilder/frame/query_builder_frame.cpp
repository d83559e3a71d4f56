#include "querybuilder/frame/query_builder_frame.h"

#include "controls/core/busy_cursor.h"
#include "controls/core/widget_tree.h"
#include "controls/panels/status_bar.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/gui_queue.h"
#include "foundation/kinds.h"
#include "foundation/localized_text.h"
#include "foundation/log_file.h"
#include "foundation/messages.h"
#include "foundation/passwords.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "oracle/query.h"
#include "platform/registry.h"
#include "querybuilder/frame/query_text.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "server/prompts.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "settings/tool_options.h"
#include "shell/dialogs/dialog.h"
#include "shell/forms/base_form.h"
#include "sqltext/script/ora_parser.h"

#include <QBoxLayout>
#include <QScopedValueRollback>
#include <QTime>

namespace quillon {
namespace {

const QString DiagramFilter = QStringLiteral("Visual Query Builder diagrams|*.vqb|All files|*.*");
constexpr int DefaultPlanValuesWidth = 219, DefaultPlanGridHeight = 111;

/// Thrown from the builder's error handler to stop a parse without a word.
class ESilentParse : public EAbort {};

} // namespace

TQueryBuilderFrame::TQueryBuilderFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    m_diagramDialog.Filter = DiagramFilter;
    m_diagramDialog.DefaultExtension = "vqb";
}

TQueryBuilderFrame::~TQueryBuilderFrame() = default;

void TQueryBuilderFrame::FrameCreate()
{
    SetRegistrySubKey("SQLBuilder");
    m_builder = CreateQueryBuilder().release();
    m_builder->setParent(tsBuilder);
    Lay(Pages->AddPage(tsBuilder), Flush{m_builder});
    Lay(Pages->AddPage(tsEdit), Flush{frmEdit});
    (new QVBoxLayout(Pages->AddPage(tsResult)))->setContentsMargins({});
    Lay(Pages->AddPage(tsPlan),
        Flush{Panes{spPlanVert, {Grow{Panes{spPlanHor, {Grow{ptPlan}, tlPlanParams}}}, tlPlan}}});
    Lay(this, Flush{Pages});
    spPlanHor->SetControl(tlPlanParams, DefaultPlanValuesWidth);
    spPlanVert->SetControl(tlPlan, DefaultPlanGridHeight);
    Pages->setMinimumSize(100, 50);
    Pages->SetActivePageSilently(tsBuilder);
    tsResult->SetTabVisible(false);
    tsPlan->SetTabVisible(false);
    ConnectBuilder();
    ConnectActions();
    Pages->OnPageChanging.Subscribe(this, [this](TTabSheet* target, bool& allow) {
        if (!m_changingPage)
            allow = PagesPageChanging(target);
    });
    Pages->OnPageChanged.Subscribe(this, [this] { UpdateResultShortcuts(); });
    ApplyOptions();
}

void TQueryBuilderFrame::FrameDestroy()
{
    FreeResultFrame();
}

void TQueryBuilderFrame::SetupHelpContext()
{
    SetHelpContext(tsBuilder, 6220);
    SetHelpContext(tsEdit, 6280);
    SetHelpContext(tsResult, 6290);
}

void TQueryBuilderFrame::ConnectBuilder()
{
    m_builder->SetOnGetTableFields([this](const QString& table, std::vector<TQBFieldInfo>& fields) {
        const TBusyCursor busy;
        const TSplitTableName split = SplitTableName(table);
        return GetObjectFields(table, split.Name, split.Schema, fields);
    });
    // The work area of every page takes the objects dragged from the explorer or an object list.
    for (int index = 0; index < m_builder->PageCount(); ++index)
        HookWorkArea(*m_builder->Page(index));
    connect(m_builder, &TFullQueryBuilder::PageCreated, this,
            [this](TCustomQueryBuilder* page) { HookWorkArea(*page); });
}

void TQueryBuilderFrame::ConnectActions()
{
    const auto transactionOpen = [this] {
        return m_resultFrame && !m_executing && !m_resultFrame->IsBusy() && m_database && m_database->IsConnected()
               && m_resultFrame->IsInTransaction();
    };
    EnableWhen({aCommitTransaction, aRollbackTransaction}, transactionOpen);
    EnableWhen(aRunQuery, [this] { return CanRunQuery(); });
    EnableWhen({aClearQuery, aLoadQuery, aSaveQuery, aSaveSQL}, [this] { return IsSelectQuery(); });
    EnableWhen(aLoadDiagram, [this] { return IsSelectQuery() && !IsExecuting(); });
    EnableWhen(aLoadSQL, [this] { return !IsExecuting() && IsEditActive(); });
    EnableWhen(aSaveDiagram, [this] { return !IsExecuting() && IsBuilderActive(); });
    EnableWhen({aExportData, aExportAsInsert}, [this] {
        return !IsExecuting() && tsResult->TabVisible() && m_resultFrame && m_resultFrame->ReturnsRows()
               && m_resultFrame->aExportData->isEnabled();
    });
    EnableWhen(aCancel, [this] { return m_resultFrame && m_resultFrame->IsRunning(); });

    WhenExecuted(aCommitTransaction, [this] {
        if (ConfirmPostChanges() && quillon::ConfirmTransactionEnd(true, YesNoButtons))
            CommitTransaction();
    });
    WhenExecuted(aRollbackTransaction, [this] {
        if (quillon::ConfirmTransactionEnd(false, YesNoButtons))
            RollbackTransaction();
    });
    WhenExecuted(aRunQuery, [this] {
        try {
            ExecuteQuery();
        } catch (const EError& error) {
            if (!IsDatabaseError(error))
                throw;
            ShowErrorBox(MessageOf(error));
        }
    });
    WhenExecuted(aExportData, [this] { m_resultFrame->ExportData(); });
    WhenExecuted(aExportAsInsert, [this] { m_resultFrame->ExportAsInsertScript(); });
    WhenExecuted(aLoadQuery, [this] {
        if (IsEditActive())
            aLoadSQL->trigger();
        else if (IsBuilderActive())
            LoadDiagram();
    });
    WhenExecuted(aSaveQuery, [this] {
        if (IsEditActive())
            SaveSQL();
        else if (IsBuilderActive())
            SaveDiagram();
    });
    WhenExecuted(aClearQuery, [this] {
        ResetQuery(true);
        if (m_resultFrame && m_resultFrame->IsInTransaction())
            RollbackTransaction();
    });
    WhenExecuted(aLoadDiagram, [this] { LoadDiagram(); });
    WhenExecuted(aSaveDiagram, [this] { SaveDiagram(); });
    WhenExecuted(aLoadSQL, [this] {
        if (!frmEdit->LoadTextFromFile())
            return;
        if (OnQueryFileChanged)
            OnQueryFileChanged();
    });
    WhenExecuted(aSaveSQL, [this] { SaveSQL(); });
    WhenExecuted(aCancel, [this] {
        if (m_resultFrame && m_resultFrame->IsRunning())
            m_resultFrame->CancelRun(false);
    });
}

void TQueryBuilderFrame::FrameActionsUpdate()
{
    TLocalizedFrame::FrameActionsUpdate();
}

// The database and the stored contents

void TQueryBuilderFrame::SetDatabase(TOraDatabase* database)
{
    if (database == m_database)
        return;
    TOraDatabase* const former = m_database;
    if (former)
        SaveContents();
    m_database = database;
    frmEdit->SetDatabaseItem(database);
    FreeResultFrame();
    SetDialogFolders();
    PlanViews.SetDatabase(database);
    DatabaseChanged();
    if (!former) {
        RestoreContents();
        return;
    }
    const QString key = GetRegistryKey();
    if (key.isEmpty() || !TRegistryKey(key).ValueExists("SQLW")) {
        ResetQuery(true);
        frmEdit->smmEdit->SetSavePoint();
    } else if (database
               && ConfirmYesNo(FormatLocalizedText(
                   "sRestoreQBContents", "Do you wish to restore contents of Query Builder for database '%s'?",
                   database->Alias))) {
        m_cleared = false;
        RestoreContents();
    }
}

void TQueryBuilderFrame::SetDialogFolders()
{
    QString folder = m_database ? *m_database->MetaDir : QString();
    if (folder.isEmpty())
        folder = *GetOraAppSettings().MetaDir;
    m_diagramDialog.InitialDir = folder;
}

QString TQueryBuilderFrame::GetRegistryKey() const
{
    // The frame's own database, which the host may have left already when the contents are saved.
    return StorageKey && m_database ? StorageKey(*m_database) : QString();
}

void TQueryBuilderFrame::SetRegistrySubKey(const QString& name)
{
    m_registrySubKey = name.startsWith(u'\\') ? name : u'\\' + name;
}

void TQueryBuilderFrame::SaveContents()
{
    const QString key = GetRegistryKey();
    if (!m_database || IsInDialog() || key.isEmpty())
        return;
    const QScopedValueRollback saving(m_savingContents, true);
    IgnoringErrors([&] {
        if (IsEditActive())
            IgnoringErrors([this] { m_builder->SetSQL(frmEdit->GetEditorText()); });
        m_builder->SaveToRegistry(TRegistryKey(key), true);
    });
}

void TQueryBuilderFrame::RestoreContents()
{
    const QString key = GetRegistryKey();
    if (!m_database || IsInDialog() || m_cleared || key.isEmpty())
        return;
    {
        const QScopedValueRollback saving(m_savingContents, true);
        if (m_builder->LoadFromRegistry(TRegistryKey(key), true)) {
            frmEdit->SetEditorText(m_builder->GetSQL());
        } else {
            ResetQuery(true);
        }
    }
    frmEdit->smmEdit->SetSavePoint();
    m_builder->update();
}

void TQueryBuilderFrame::SavePlanLayout(const TRegistryKey& key) const
{
    PlanViews.StoreLayout(key);
    key.WriteInteger("HorSplitPosition", StorePaneSize({spPlanHor->ControlSize(), spPlanHor->IsOpen()}));
    key.WriteInteger("VertSplitPosition", StorePaneSize({spPlanVert->ControlSize(), spPlanVert->IsOpen()}));
}

void TQueryBuilderFrame::RestorePlanLayout(const TRegistryKey& key)
{
    PlanViews.RestoreLayout(key);
    const std::pair<TSplitter*, std::tuple<const char*, int, int>> panes[] = {
        {spPlanHor, {"HorSplitPosition", 200, 1200}},
        {spPlanVert, {"VertSplitPosition", 100, 800}},
    };
    for (const auto& [splitter, stored] : panes) {
        const auto& [name, fallback, limit] = stored;
        const TPaneSize pane = ReadPaneSize(key.ReadInteger(name, fallback), limit);
        splitter->SetControlSize(pane.Size);
        splitter->SetOpen(pane.Open);
    }
}

bool TQueryBuilderFrame::IsInDialog() const
{
    return dynamic_cast<const TfmDialog*>(window()) != nullptr;
}

// Texts and pages

QString TQueryBuilderFrame::GetEditorSQL() const
{
    return TrimStatementTerminators(frmEdit->GetEditorText(), Server().GetStatementTerminator());
}

QString TQueryBuilderFrame::GetQueryText() const
{
    if (IsBuilderActive() || (!IsEditActive() && m_ranFromBuilder))
        return m_builder->GetSQL();
    return GetEditorSQL();
}

QString TQueryBuilderFrame::GetCurrentSQL() const
{
    return IsBuilderActive() ? m_builder->GetSQL() : GetEditorSQL();
}

void TQueryBuilderFrame::ParserError(const QString& message, int line, int column)
{
    if (m_loadingSQL || m_savingContents)
        throw ESilentParse();
    {
        const QScopedValueRollback changing(m_changingPage, true);
        Pages->SetActivePage(tsEdit);
    }
    frmEdit->smmEdit->SetCaret(std::max(column - 1, 0), std::max(line - 1, 0));
    IgnoringErrors([this] { frmEdit->smmEdit->setFocus(); });
    ShowErrorBox(FormatLocalizedText("sQBParseErrorFmt", "Query Builder can't visualize the query.\r\nParser error: %s",
                                     message));
}

bool TQueryBuilderFrame::PagesPageChanging(TTabSheet* target)
{
    if (m_loadingSQL || !m_builder)
        return true;
    bool allow = true;
    TTabSheet* const current = Pages->ActivePage();
    if (current == tsBuilder && target != tsBuilder) {
        frmEdit->SetEditorText(m_builder->GetSQL());
        frmEdit->smmEdit->SetSavePoint();
    } else if (target == tsBuilder && current != tsBuilder) {
        try {
            m_builder->SetSQL(frmEdit->GetEditorText());
        } catch (const EQBParserError& error) {
            ParserError(error.Message(), error.Line, error.Position);
            return false;
        } catch (const EError& error) {
            ShowErrorBox(MessageOf(error));
            return false;
        }
        frmEdit->smmEdit->SetSavePoint();
    } else if (!target && IsBuilderActive()) {
        frmEdit->SetEditorText(m_builder->GetSQL());
    }
    return allow;
}

void TQueryBuilderFrame::LoadQueryText(const QString& text)
{
    bool loaded = false;
    {
        const QScopedValueRollback loading(m_loadingSQL, true);
        try {
            m_builder->SetSQL(text);
            loaded = true;
        } catch (const EError&) {
            IgnoringErrors([this] { m_builder->SetSQL({}); });
        }
    }
    const QScopedValueRollback changing(m_changingPage, true);
    if (loaded) {
        Pages->SetActivePage(tsBuilder);
        frmEdit->SetEditorText(m_builder->GetSQL());
        frmEdit->smmEdit->SetSavePoint();
    } else {
        Pages->SetActivePage(tsEdit);
        // The text stays unsaved, as the user's own.
        frmEdit->SetEditorText(text);
    }
}

void TQueryBuilderFrame::ResetQuery(bool cleared)
{
    m_cleared = cleared;
    if (!cleared)
        return;
    m_builder->ClearQueries();
    frmEdit->SetEditorText({});
}

QueryPageKind TQueryBuilderFrame::GetActivePageKind() const
{
    return IsEditActive() ? QueryPageKind::Edit : IsBuilderActive() ? QueryPageKind::Builder : QueryPageKind::Other;
}

void TQueryBuilderFrame::SetActivePageKind(QueryPageKind kind)
{
    TTabSheet* const pages[] = {tsEdit, tsBuilder, tsResult};
    Pages->SetActivePage(pages[int(kind)]);
}

bool TQueryBuilderFrame::HasTables() const
{
    for (int index = 0; index < m_builder->PageCount(); ++index) {
        if (m_builder->Page(index)->Parser().Tables->Count() > 0)
            return true;
    }
    return false;
}

bool TQueryBuilderFrame::IsSelectQuery() const
{
    return m_builder && m_builder->Tree().Main().StatementKind == TQBStatementKind::qskSelect;
}

bool TQueryBuilderFrame::IsExecuting() const
{
    return m_executing || (m_resultFrame && m_resultFrame->IsBusy());
}

bool TQueryBuilderFrame::CanRunQuery() const
{
    if (IsExecuting())
        return false;
    if (IsEditActive())
        return !frmEdit->GetEditorText().trimmed().isEmpty();
    return IsBuilderActive() && HasTables();
}

// Running

void TQueryBuilderFrame::CreateResultFrame()
{
    m_resultFrame = CreateFrame<TOraDataFrame>(tsResult);
    m_resultFrame->setObjectName("frmResult");
    tsResult->layout()->addWidget(m_resultFrame);
    m_resultFrame->SetDatabase(m_database);
    m_resultFrame->ApplyOptions();
}

void TQueryBuilderFrame::FreeResultFrame()
{
    if (!m_resultFrame)
        return;
    std::exchange(m_resultFrame, nullptr)->Release();
    tsResult->SetTabVisible(false);
}

void TQueryBuilderFrame::ShowResult(bool visible)
{
    if (visible) {
        tsResult->SetTabVisible(true);
        const QScopedValueRollback changing(m_changingPage, true);
        Pages->SetActivePage(tsResult);
        return;
    }
    if (!IsEditActive() && !IsBuilderActive()) {
        const QScopedValueRollback changing(m_changingPage, true);
        if (!m_ranFromBuilder || !Pages->SetActivePage(tsBuilder))
            Pages->SetActivePage(tsEdit);
    }
    tsResult->SetTabVisible(false);
    m_ranFromBuilder = false;
}

bool TQueryBuilderFrame::ExecuteQuery()
{
    if (!m_database)
        return false;
    const bool fromBuilder = IsBuilderActive();
    const QString text = TrimRight(GetCurrentSQL());
    if (!ConfirmUnfilteredDML(text))
        return false;
    m_ranFromBuilder = fromBuilder;
    LogSQL(text);
    const QScopedValueRollback executing(m_executing, true);
    if (m_resultFrame)
        m_resultFrame->CloseData();
    else
        CreateResultFrame();
    if (!m_resultFrame->ConfirmPostChanges(true))
        return false;
    return StartRun(text);
}

bool TQueryBuilderFrame::StartRun(const QString& text)
{
    TOraDataFrame& frame = *m_resultFrame;
    const TStatementList statements = SplitOraScript(text);
    const bool single = statements.size() == 1;
    SetDataFrameQuery(frame, single ? statements.front()->SqlText() : text);
    if (!frame.AskQueryParameters())
        return false;
    const bool query = single && statements.front()->IsQuery();
    aCancel->setToolTip(m_database->LoadAllRowsMode && m_database->AsyncQueryExecution
                            ? GetLocalizedText("sStopExecOrFetch", "Stop Execution/Fetching")
                            : GetLocalizedText("sStopQueryExec", "Stop Query Execution"));
    const auto finished = [this](bool cancelled, const QString& errorText) { RunFinished(cancelled, errorText); };
    m_runTime.start();
    const auto tick = [this] { ShowStatusText(QTime(0, 0).addMSecs(int(m_runTime.elapsed())).toString("hh:mm:ss")); };
    ShowResult(false);
    m_ranFromBuilder = IsBuilderActive();
    try {
        query ? frame.OpenQueryWithCallbacks(tick, finished) : frame.ExecuteQueryWithCallback(tick, finished);
    } catch (const EError& error) {
        if (!IsDatabaseError(error))
            throw;
        RunFinished(false, MessageOf(error));
        return true;
    }
    if (!frame.IsRunning())
        RunFinished(false, {});
    return true;
}

void TQueryBuilderFrame::RunFinished(bool cancelled, const QString& errorText)
{
    if (!m_resultFrame)
        return;
    ShowStatusText({});
    PagesPageChanging(nullptr);
    const bool rows = m_resultFrame->ReturnsRows() && errorText.isEmpty() && !cancelled;
    if (rows) {
        tsResult->SetTabVisible(true);
        const QScopedValueRollback changing(m_changingPage, true);
        Pages->SetActivePage(tsResult);
    }
    UpdateResultShortcuts();
    if (OnExecuted)
        OnExecuted(cancelled, errorText);
}

void TQueryBuilderFrame::ShowStatusText(const QString& text)
{
    if (TStatusBar* bar = frmEdit->CurrentStatusBar())
        bar->SetPanelText(frmEdit->StatusTextPanel, text);
}

void TQueryBuilderFrame::LogSQL(const QString& text) const
{
    if (!m_database || !m_database->SQLLog || m_database->SQLLogFile->isEmpty())
        return;
    TAppendLogOptions options;
    options.Unicode = m_database->SQLLogIsUnicode;
    IgnoringErrors([&] {
        AppendToLogFile(
            m_database->SQLLogFile,
            MaskPasswords(SQLLogEntry(text, QDateTime::currentDateTime(), Server().GetStatementTerminator())), options);
    });
}

// Transactions

bool TQueryBuilderFrame::ConfirmPostChanges()
{
    return !m_resultFrame || m_resultFrame->ConfirmPostChanges(true);
}

bool TQueryBuilderFrame::InTransaction() const
{
    return m_resultFrame && m_resultFrame->IsInTransaction();
}

bool TQueryBuilderFrame::EndTransaction(bool commit)
{
    if (!m_resultFrame)
        return false;
    TOraDataFrame& frame = *m_resultFrame;
    commit ? frame.ConfirmPostChanges(false) : (frame.CancelChanges(), true);
    try {
        commit ? frame.Commit() : frame.Rollback();
    } catch (const EError& error) {
        // The grid keeps the rows and the transaction, so that the user can try again or go the other way.
        ShowErrorBox(MessageOf(error));
        return false;
    }
    frame.CloseData();
    ShowResult(false);
    FreeResultFrame();
    LogSQL(commit ? Server().GetCommitText() : Server().GetRollbackText());
    if (OnTransactionEnded)
        OnTransactionEnded();
    return true;
}

bool TQueryBuilderFrame::CommitTransaction()
{
    return EndTransaction(true);
}

bool TQueryBuilderFrame::RollbackTransaction()
{
    return EndTransaction(false);
}

void TQueryBuilderFrame::CancelResultChanges()
{
    if (m_resultFrame)
        m_resultFrame->CancelChanges();
}

void TQueryBuilderFrame::ConfirmTransactionEnd()
{
    if (!m_database || !m_database->IsConnected() || !InTransaction())
        return;
    const QWidget* form = window();
    const std::optional<bool> commit = AskTransactionEnd(form ? form->windowTitle() : QString());
    if (!commit)
        throw EAbort();
    *commit ? CommitTransaction() : RollbackTransaction();
}

// Plans

bool TQueryBuilderFrame::ShowQueryPlan()
{
    m_ranFromBuilder = IsBuilderActive();
    const QString text = IsBuilderActive() ? TrimTrailingLineBreaks(TrimRight(m_builder->GetSQL()))
                         : IsEditActive()  ? TrimTrailingLineBreaks(GetEditorSQL())
                                           : QString();
    LogSQL(text);
    tsPlan->SetTabVisible(false);
    const bool explained = !text.isEmpty() && ExplainQuery(text);
    if (explained) {
        tsPlan->SetTabVisible(true);
        const QScopedValueRollback changing(m_changingPage, true);
        Pages->SetActivePage(tsPlan);
    }
    return explained;
}

// Files

void TQueryBuilderFrame::SaveSQL()
{
    if (!IsEditActive()) {
        frmEdit->SetEditorText(m_builder->GetSQL());
        frmEdit->smmEdit->SetSavePoint();
    }
    const bool saved = frmEdit->SaveTextToFile();
    if (saved && OnQueryFileChanged)
        OnQueryFileChanged();
}

void TQueryBuilderFrame::LoadDiagram()
{
    m_diagramDialog.Title = GetLocalizedText("sLoadDiagram", "Load diagram");
    const std::optional<QString> file = PromptOpenFile(this, m_diagramDialog);
    if (!file)
        return;
    if (!m_builder->LoadFromIniFile(*file, true))
        return ShowErrorBox(FormatLocalizedText("sCantLoadDiagram", "Cannot load the diagram from '%s'.", *file));
    m_diagramDialog.FileName = *file;
    if (!IsBuilderActive()) {
        frmEdit->SetEditorText(m_builder->GetSQL());
        frmEdit->smmEdit->SetSavePoint();
    }
    if (OnQueryFileChanged)
        OnQueryFileChanged();
}

void TQueryBuilderFrame::SaveDiagram()
{
    m_diagramDialog.Title = GetLocalizedText("sSaveDiagramAs", "Save diagram as");
    const std::optional<QString> file = PromptSaveFile(this, m_diagramDialog);
    if (!file)
        return;
    if (!m_builder->SaveToIniFile(*file, true))
        return ShowErrorBox(FormatLocalizedText("sCantSaveDiagram", "Cannot save the diagram to '%s'.", *file));
    m_diagramDialog.FileName = *file;
    if (OnQueryFileChanged)
        OnQueryFileChanged();
}

void TQueryBuilderFrame::UpdateResultShortcuts()
{
    if (m_resultFrame)
        m_resultFrame->EnableFrameShortcuts(tsResult->TabVisible() && Pages->ActivePage() == tsResult);
}

// Dropped objects

bool TQueryBuilderFrame::CanDropObjects(const QList<TExplorerObject>& objects) const
{
    if (objects.isEmpty() || !m_database)
        return false;
    TOraDatabase* const source = objects.front().Database();
    for (const TExplorerObject& object : objects) {
        if (object.Database() != source
            || (BaseObjectKind(object.Kind) != ObjectKind::Table && BaseObjectKind(object.Kind) != ObjectKind::View))
            return false;
    }
    if (source == m_database)
        return true;
    return AllowsOtherDatabases() && source && SameText(*source->Host, *m_database->Host)
           && SameText(*source->Name, *m_database->Name);
}

void TQueryBuilderFrame::DropObjects(const QList<TExplorerObject>& objects, QPoint point)
{
    if (objects.isEmpty() || !m_database)
        return;
    if (!CanDropObjects(objects)) {
        if (objects.front().Database() != m_database)
            ShowWarningBox(GetLocalizedText("sAnotherDatabase",
                                            "The source database is different from the current database in Query "
                                            "Builder."));
        return;
    }
    try {
        AddTables(objects, point);
    } catch (const EError& error) {
        if (dynamic_cast<const EAbort*>(&error))
            throw;
        ShowErrorBox(MessageOf(error));
    }
}

void TQueryBuilderFrame::AddTables(const QList<TExplorerObject>& objects, QPoint point)
{
    if (objects.isEmpty())
        return;
    const TBusyCursor busy;
    TCustomQueryBuilder* page = m_builder->CurrentPage();
    const bool automatic = point.x() < 0 || point.y() < 0;
    for (const TExplorerObject& object : objects) {
        QString fullName = QuoteQualifiedName(object.Name, object.Owner);
        if (object.Database() && object.Database() != m_database)
            fullName = *object.Database()->Name + u'.' + fullName;
        TQBTable* box = page->Diagram().AddTable(fullName, automatic ? QPoint(-1, -1) : point);
        if (box && !automatic)
            point.setX(box->Left + box->Width + 10);
    }
    if (page->WorkArea())
        page->WorkArea()->DiagramChanged();
    frmEdit->SetEditorText(m_builder->GetSQL());
}

void TQueryBuilderFrame::HookWorkArea(TCustomQueryBuilder& page)
{
    if (TQBWorkArea* area = page.WorkArea()) {
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(this);
    }
}

bool TQueryBuilderFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return TLocalizedFrame::eventFilter(watched, event);
    auto& drop = static_cast<QDropEvent&>(*event);
    const QList<TExplorerObject> objects = DraggedObjects(drop);
    if (objects.isEmpty())
        return TLocalizedFrame::eventFilter(watched, event);
    if (watched == frmEdit->smmEdit || watched == frmEdit->smmEdit->viewport())
        return false;
    if (type != QEvent::Drop) {
        if (CanDropObjects(objects))
            drop.acceptProposedAction();
        else
            drop.ignore();
        return true;
    }
    const auto* area = qobject_cast<TQBWorkArea*>(static_cast<QWidget*>(watched)->parentWidget());
    const QPoint place = area ? area->ToDiagram(drop.position().toPoint()) : QPoint(-1, -1);
    drop.acceptProposedAction();
    // The drag's own loop ends first, so that a question or an error box does not open inside it.
    PostToGui(this, [this, objects, place] {
        DropObjects(objects, place);
        window()->activateWindow();
    });
    return true;
}

void TQueryBuilderFrame::ApplyOptions()
{
    const TOraQueryBuilderOptions& options = GetOraAppSettings().GetQueryBuilderOptions();
    const TQBPaletteOptions& colors = options.Palette;
    // The desktop's colours, where the user kept the default of an option.
    TQBPalette palette = TQBPalette::Defaults(m_builder->palette());
    const std::pair<QColor TQBPalette::*, const Option<TColor>*> colorRows[] = {
        {&TQBPalette::ActiveCondition, &colors.ActiveCondition},
        {&TQBPalette::ConditionText, &colors.ConditionText},
        {&TQBPalette::ConditionItemText, &colors.ConditionItemText},
        {&TQBPalette::ProcClient, &colors.ProcClient},
        {&TQBPalette::TableClient, &colors.TableClient},
        {&TQBPalette::ItemText, &colors.ItemText},
        {&TQBPalette::SelectedItemText, &colors.SelectedItemText},
        {&TQBPalette::ActiveCaption, &colors.ActiveCaption},
        {&TQBPalette::InactiveCaption, &colors.InactiveCaption},
        {&TQBPalette::ActiveCaptionText, &colors.ActiveCaptionText},
        {&TQBPalette::SubQuery, &colors.SubQuery},
        {&TQBPalette::InactiveCaptionText, &colors.InactiveCaptionText},
        {&TQBPalette::WorkSpace, &colors.WorkSpace},
        {&TQBPalette::Field, &colors.Field},
        {&TQBPalette::Operation, &colors.Operation},
        {&TQBPalette::Aggragate, &colors.Aggragate},
        {&TQBPalette::Predicate, &colors.Predicate},
        {&TQBPalette::Group, &colors.Group},
    };
    for (const auto& [member, option] : colorRows) {
        if (**option != option->Default())
            palette.*member = (**option).ToQColor();
    }
    m_builder->SetPalette(palette);
    TQBStyle style;
    style.ButtonStyle = TQBButtonStyle(int(*options.Style.ButtonStyle));
    style.OldStyleLook = options.Style.OldStyleLook;
    m_builder->SetStyle(style);
    TQBScriptFormat& format = m_builder->Tree().ScriptFormat;
    format.SetKeywordsFormat(TQBFormatMode(int(*options.ScriptFormat.KeywordsFormat)));
    format.SetFunctionsFormat(TQBFormatMode(int(*options.ScriptFormat.FunctionsFormat)));
    format.SetAlwaysBracketConditions(options.ScriptFormat.AlwaysBracketConditions);
    m_builder->SetUnionAllByDefault(options.UnionAllByDefault);
    m_builder->SetUseIcons(options.UseIcons);
    if (m_resultFrame)
        m_resultFrame->ApplyOptions();
}

// The Oracle frame

std::unique_ptr<TFullQueryBuilder> TOraQueryBuilderFrame::CreateQueryBuilder()
{
    const bool ansi = GetOraAppSettings().GetQueryBuilderOptions().AnsiJoin;
    return std::make_unique<TFullQueryBuilder>(OracleParserFactory(ansi ? qbooUseAnsiJoin : 0));
}

bool TOraQueryBuilderFrame::GetObjectFields(const QString& fullName, const QString& name, const QString& schema,
                                            std::vector<TQBFieldInfo>& fields)
{
    TOraDatabase* database = Database();
    if (!database || !database->IsConnected() || IsStatementText(fullName))
        return false;
    // A table named without its owner may be the user's, or that of the schema the caller works in.
    QString owner = schema;
    const auto hasTable = [&](const QString& candidate) {
        return !candidate.isEmpty() && database->FindObject(CollectionKind::Tables, name, candidate);
    };
    if (!hasTable(schema)) {
        if (hasTable(database->GetCurrentUserName()))
            owner = database->GetCurrentUserName();
        else if (hasTable(AlternativeSchema))
            owner = AlternativeSchema;
    }
    TOracleQuery query(database->GetSession(), Format("SELECT * FROM %s WHERE 1=2", QuoteQualifiedName(name, owner)));
    query.Describe();
    for (const TFieldDef& field : query.Fields())
        fields.push_back({field.FieldName, field.DataType});
    return !fields.empty();
}

QString TOraQueryBuilderFrame::QuoteObjectName(const QString& name) const
{
    return QuoteQualifiedName(ExtractNamePart(name), ExtractQualifierPart(name));
}

bool TOraQueryBuilderFrame::ExplainQuery(const QString& text)
{
    TOraDatabase& database = *Database();
    PlanViews.ShowPlan({});
    if (!EnsurePlanTable(database))
        return false;
    PlanViews.ShowPlan(ExplainPlan(database, text));
    return true;
}

void TOraQueryBuilderFrame::SetupHelpContext()
{
    TQueryBuilderFrame::SetupHelpContext();
    SetHelpContext(tsPlan, 6295);
    SetHelpContext(tsResult, 6280);
}

} // namespace quillon
