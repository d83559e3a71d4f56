/*
 * Keeps one query both as a diagram and as text, on a builder page and an editor page, with pages
 * for the result and the plan. A page change carries the query across: leaving the builder writes
 * its SQL into the editor, and entering it parses the editor's text, which can refuse the change.
 * `m_changingPage` lets code switch pages without this exchange, while `m_loadingSQL` and
 * `m_savingContents` keep parse errors silent. A change of database stores the query under the
 * former database's registry key before the new one is taken.
 */
#include "querybuilder/frame/query_builder_frame.h"

#include "controls/core/busy_cursor.h"
#include "controls/core/widget_tree.h"
#include "datagrid/frame/transfer_routes.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "platform/registry.h"
#include "querybuilder/frame/proc_param_dialog.h"
#include "querybuilder/frame/query_text.h"
#include "server/prompts.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/dialogs/dialog.h"
#include "shell/forms/base_form.h"

#include <QBoxLayout>
#include <QScopedValueRollback>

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
    // The smart pointer is released because the Qt parent set on the next line owns the builder
    // and deletes it.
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
    // Chosen before the page events are subscribed below, so no text is exchanged while the frame
    // is still being built.
    Pages->SetActivePageSilently(tsBuilder);
    tsResult->SetTabVisible(false);
    tsPlan->SetTabVisible(false);
    ConnectBuilder();
    ConnectActions();
    TakeEditorDrops();
    // A switch made under `m_changingPage` skips the check and leaves `allow` as it came.
    Pages->OnPageChanging.Subscribe(this, [this](TTabSheet* target, bool& allow) {
        if (!m_changingPage)
            allow = PagesPageChanging(target);
    });
    Pages->OnPageChanged.Subscribe(this, [this] { UpdateResultShortcuts(); });
    // Needs the builder and its pages, so it comes after they are made.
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
    // The whole text goes along with its parts, since `GetObjectFields` may have to tell a
    // statement from a table name.
    m_builder->SetOnGetTableFields([this](const QString& table, std::vector<TQBFieldInfo>& fields) {
        const TBusyCursor busy;
        const TSplitTableName split = SplitTableName(table);
        return GetObjectFields(table, split.Name, split.Schema, fields);
    });
    // The value of a parameter in a procedure's box is asked in a dialog that suits its type.
    m_builder->SetOnEnterProcParameter([](const TQBTable& /*procedure*/, const TQBListItem& parameter, QVariant& value,
                                          QWidget* /*parent*/) { return ShowProcParamDialog(parameter, value); });
    // The work area of every page takes the objects dragged from the explorer or an object list.
    for (int index = 0; index < m_builder->PageCount(); ++index)
        SetUpPage(*m_builder->Page(index));
    // The loop above sets up the pages that exist now, and this signal those made later.
    connect(m_builder, &TFullQueryBuilder::PageCreated, this, [this](TCustomQueryBuilder* page) { SetUpPage(*page); });
}

void TQueryBuilderFrame::ConnectActions()
{
    // Commit and rollback need an idle result frame, a live connection and an open transaction.
    // The frame pointer is tested first because the later conditions use it.
    const auto transactionOpen = [this] {
        return m_resultFrame && !m_executing && !m_resultFrame->IsBusy() && m_database && m_database->IsConnected()
               && m_resultFrame->IsInTransaction();
    };
    EnableWhen({aCommitTransaction, aRollbackTransaction}, transactionOpen);
    EnableWhen(aRunQuery, [this] { return CanRunQuery(); });
    EnableWhen({aClearQuery, aLoadQuery, aSaveQuery, aSaveSQL, aLoadDiagram}, [this] { return IsSelectQuery(); });
    EnableWhen(aLoadSQL, [this] { return !IsExecuting() && IsEditActive(); });
    EnableWhen(aSaveDiagram, [this] { return !IsExecuting() && IsBuilderActive(); });
    EnableWhen({aExportData, aExportAsInsert}, [this] {
        return !IsExecuting() && tsResult->TabVisible() && m_resultFrame && m_resultFrame->ReturnsRows()
               && m_resultFrame->aExportData->isEnabled();
    });
    // As the grid's own command, which is there only where the script export is; enabled by the data export alone,
    // it would otherwise be offered and do nothing.
    ShowWhen(aExportAsInsert, [] { return bool(routes::StartExportAsSQLScript); });
    EnableWhen(aCancel, [this] { return m_resultFrame && m_resultFrame->IsRunning(); });

    // Unposted changes are dealt with before the question about the commit. A refusal at either
    // step leaves the transaction open.
    WhenExecuted(aCommitTransaction, [this] {
        if (ConfirmPostChanges() && quillon::ConfirmTransactionEnd(true))
            CommitTransaction();
    });
    WhenExecuted(aRollbackTransaction, [this] {
        if (quillon::ConfirmTransactionEnd(false))
            RollbackTransaction();
    });
    WhenExecuted(aRunQuery, [this] {
        try {
            ExecuteQuery();
        } catch (const EError& error) {
            // Only database errors are shown here; others go on to the caller unchanged.
            if (!IsDatabaseError(error))
                throw;
            ShowErrorBox(MessageOf(error));
        }
    });
    // The enabling rule above asks for a result frame, so the pointer is used here without a test.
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
        // The result of the query goes with it, and what it changed is rolled back.
        if (m_resultFrame && !m_resultFrame->IsBusy())
            RollbackTransaction();
    });
    WhenExecuted(aLoadDiagram, [this] { LoadDiagram(); });
    WhenExecuted(aSaveDiagram, [this] { SaveDiagram(); });
    WhenExecuted(aLoadSQL, [this] { frmEdit->LoadTextFromFile(); });
    // A file is read in the background: the editor names it once it is in.
    frmEdit->OnLoadFinished.Subscribe(this, [this](bool loaded) {
        if (loaded && OnQueryFileChanged)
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
    // Must come before `m_database` changes, because the registry key is built from it. Otherwise
    // the query would be stored under the new database.
    if (former)
        SaveContents();
    m_database = database;
    frmEdit->SetDatabaseItem(database);
    FreeResultFrame();
    SetDialogFolders();
    PlanViews.SetDatabase(database);
    DatabaseChanged();
    // With the first database there is no query of another one to replace, so its contents come
    // back without a question.
    if (!former) {
        RestoreContents();
        return;
    }
    const QString key = GetRegistryKey();
    // With no database the key is empty, so this branch also clears the query then. If a query is
    // stored, the user is asked, and a refusal keeps the current one on screen.
    if (key.isEmpty() || !TRegistryKey(key).ValueExists("SQLW")) {
        ResetQuery(true);
        frmEdit->smmEdit->SetSavePoint();
    } else if (database
               && ConfirmYesNo(FormatLocalizedText(
                   "sRestoreQBContents", "Do you wish to restore contents of Query Builder for database '%s'?",
                   database->Alias))) {
        // `RestoreContents` does nothing while this flag is set, so the user's consent has to lift
        // it first.
        m_cleared = false;
        RestoreContents();
    }
}

void TQueryBuilderFrame::SetDialogFolders()
{
    // The database's own folder goes first, and the general one from the settings is used when it
    // is empty.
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
    // A leading backslash is added once: "SQLBuilder" becomes "\SQLBuilder", and a name that has
    // one is kept.
    m_registrySubKey = name.startsWith(u'\\') ? name : u'\\' + name;
}

void TQueryBuilderFrame::SaveContents()
{
    const QString key = GetRegistryKey();
    // A frame inside a dialog neither stores nor restores its query, so it leaves that of the main
    // frame alone.
    if (!m_database || IsInDialog() || key.isEmpty())
        return;
    // While this is set, `ParserError` throws and does not switch the page or show a message.
    const QScopedValueRollback saving(m_savingContents, true);
    IgnoringErrors([&] {
        // On the editor page the builder may still hold an older query, so the text is parsed into
        // it before the diagram is stored.
        if (IsEditActive()) {
            try {
                m_builder->SetSQL(frmEdit->GetEditorText());
            } catch (const EError&) {
                // A text that the builder cannot read is kept as it stands, without a diagram.
                const QString text = frmEdit->GetEditorText();
                // The layout is stored empty with the raw text beside it, which `RestoreContents`
                // reads back when no diagram can be loaded.
                SaveDiagramLayout(TRegistryKey(key), {}, &text);
                return;
            }
        }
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
            // The editor takes the SQL that the builder makes from the diagram, so both pages
            // start with the same query.
            frmEdit->SetEditorText(m_builder->GetSQL());
        } else {
            const std::optional<QString> text = ReadDiagramSQL(TRegistryKey(key));
            ResetQuery(true);
            if (text && !text->isEmpty()) {
                frmEdit->SetEditorText(*text);
                // Without this flag, leaving the builder page would run `PagesPageChanging`, which
                // would overwrite the restored text with the SQL of the emptied builder.
                const QScopedValueRollback changing(m_changingPage, true);
                Pages->SetActivePage(tsEdit);
            }
        }
    }
    // What was just restored does not count as an edit by the user.
    frmEdit->smmEdit->SetSavePoint();
    m_builder->update();
}

void TQueryBuilderFrame::SavePlanLayout(const TRegistryKey& key) const
{
    PlanViews.StoreLayout(key);
    // One integer holds both the size of the pane and whether it is open; `RestorePlanLayout`
    // takes the two apart again.
    key.WriteInteger("HorSplitPosition", StorePaneSize({spPlanHor->ControlSize(), spPlanHor->IsOpen()}));
    key.WriteInteger("VertSplitPosition", StorePaneSize({spPlanVert->ControlSize(), spPlanVert->IsOpen()}));
}

void TQueryBuilderFrame::RestorePlanLayout(const TRegistryKey& key)
{
    PlanViews.RestoreLayout(key);
    // Each row holds the registry name, the value used when nothing is stored, and the limit for
    // the size. These names must match those in `SavePlanLayout`.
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
    // On the result and plan pages neither query page is active, so `m_ranFromBuilder` decides
    // which of the two gives the text.
    if (IsBuilderActive() || (!IsEditActive() && m_ranFromBuilder))
        return m_builder->GetSQL();
    return GetEditorSQL();
}

QString TQueryBuilderFrame::GetCurrentSQL() const
{
    // Differs from `GetQueryText` on the other pages: there it takes the editor's text in any
    // case.
    return IsBuilderActive() ? m_builder->GetSQL() : GetEditorSQL();
}

void TQueryBuilderFrame::ParserError(const QString& message, int line, int column)
{
    // During a load or save the error must not reach the user, so the exception ends the parse and
    // is handled by the code that set the flag.
    if (m_loadingSQL || m_savingContents)
        throw ESilentParse();
    {
        // The switch must not start another exchange of text, which could overwrite the very text
        // that the message is about.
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
    // While `LoadQueryText` parses, or before there is a builder, a page change passes without an
    // exchange.
    if (m_loadingSQL || !m_builder)
        return true;
    bool allow = true;
    TTabSheet* const current = Pages->ActivePage();
    if (current == tsBuilder && target != tsBuilder) {
        frmEdit->SetEditorText(m_builder->GetSQL());
        // The text was made from the diagram, so it is not marked as changed by the user.
        frmEdit->smmEdit->SetSavePoint();
    } else if (target == tsBuilder && current != tsBuilder) {
        try {
            // The builder page opens only if the text can be parsed. On an error the handlers
            // return false, and the current page stays.
            m_builder->SetSQL(frmEdit->GetEditorText());
        } catch (const EQBParserError& error) {
            // A parser error carries a position, so the caret can be put on it; the other errors
            // are only shown.
            ParserError(error.Message(), error.Line, error.Position);
            return false;
        } catch (const EError& error) {
            ShowErrorBox(MessageOf(error));
            return false;
        }
        frmEdit->smmEdit->SetSavePoint();
    } else if (!target && IsBuilderActive()) {
        // With no target page the editor is still brought up to date, but the save point is left
        // where it was.
        frmEdit->SetEditorText(m_builder->GetSQL());
    }
    // Reached only when the change goes ahead, since both failures return earlier.
    ApplyDialectOptions();
    return allow;
}

void TQueryBuilderFrame::LoadQueryText(const QString& text)
{
    bool loaded = false;
    {
        // Covers the parse only and ends with the block, so the page switch below depends on
        // `m_changingPage` alone.
        const QScopedValueRollback loading(m_loadingSQL, true);
        try {
            m_builder->SetSQL(text);
            loaded = true;
        } catch (const EError&) {
            // A failed parse may leave part of a query behind, so the builder is emptied. An error
            // in doing so is ignored, because the text goes to the editor anyway.
            IgnoringErrors([this] { m_builder->SetSQL({}); });
        }
    }
    const QScopedValueRollback changing(m_changingPage, true);
    if (loaded) {
        Pages->SetActivePage(tsBuilder);
        // The editor gets the builder's own wording of the query, which may differ from the text
        // passed in.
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
    // With false only the flag changes, and the query stays. With true both pages are emptied, and
    // `RestoreContents` does nothing until the flag is lifted.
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
    // Indexed by the number of the enum value, so the order here must follow that of
    // `QueryPageKind`. The result page stands for the kind that is neither editor nor builder.
    TTabSheet* const pages[] = {tsEdit, tsBuilder, tsResult};
    Pages->SetActivePage(pages[int(kind)]);
}

bool TQueryBuilderFrame::HasTables() const
{
    // One table on any page is enough, so a query whose tables are all on a later page can still
    // be run.
    for (int index = 0; index < m_builder->PageCount(); ++index) {
        if (m_builder->Page(index)->Parser().Tables->Count() > 0)
            return true;
    }
    return false;
}

bool TQueryBuilderFrame::HasProcedure() const
{
    for (int index = 0; index < m_builder->PageCount(); ++index) {
        if (m_builder->Page(index)->Parser().Tables->HasProcedure())
            return true;
    }
    return false;
}

bool TQueryBuilderFrame::IsSelectQuery() const
{
    // Looks at the builder's tree, so a statement typed in the editor counts only after it has
    // been parsed.
    return m_builder && m_builder->Tree().Main().StatementKind == TQBStatementKind::qskSelect;
}

bool TQueryBuilderFrame::IsExecuting() const
{
    // Covers both a run started by this frame and work that the result frame does by itself.
    return m_executing || (m_resultFrame && m_resultFrame->IsBusy());
}

bool TQueryBuilderFrame::CanRunQuery() const
{
    if (IsExecuting())
        return false;
    // Any text that is not blank may be run from the editor, even one that the builder cannot
    // show. The builder needs at least one table, and nothing runs from the other pages.
    if (IsEditActive())
        return !frmEdit->GetEditorText().trimmed().isEmpty();
    return IsBuilderActive() && HasTables();
}

void TQueryBuilderFrame::ApplyOptions()
{
    const TOraQueryBuilderOptions& options = GetOraAppSettings().GetQueryBuilderOptions();
    const TQBPaletteOptions& colors = options.Palette;
    // The desktop's colours, where the user kept the default of an option.
    TQBPalette palette = TQBPalette::Defaults(m_builder->palette());
    // Pairs each colour of the palette with its option, so that one loop can apply them all. A new
    // colour needs a row here to follow the settings.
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
        // An option equal to its default keeps the desktop's colour from above, so picking exactly
        // the default colour has the same effect as not choosing one.
        if (**option != option->Default())
            palette.*member = (**option).ToQColor();
    }
    m_builder->SetPalette(palette);
    TQBStyle style;
    // The number is carried over by a cast, so both enums must give their values in the same
    // order. The same holds for the two format modes below.
    style.ButtonStyle = TQBButtonStyle(int(*options.Style.ButtonStyle));
    style.OldStyleLook = options.Style.OldStyleLook;
    style.ObjectStyle.BorderKind = options.Style.ObjectStyle.BorderKind;
    style.ObjectStyle.Flat = options.Style.ObjectStyle.Flat;
    style.ObjectStyle.FlatButtons = options.Style.ObjectStyle.FlatButtons;
    style.TableStyle = options.Style.TableStyle;
    m_builder->SetStyle(style);
    // A reference into the builder's tree, so the settings below take effect there without being
    // stored back.
    TQBScriptFormat& format = m_builder->Tree().ScriptFormat;
    format.SetKeywordsFormat(TQBFormatMode(int(*options.ScriptFormat.KeywordsFormat)));
    format.SetFunctionsFormat(TQBFormatMode(int(*options.ScriptFormat.FunctionsFormat)));
    format.SetAlwaysBracketConditions(options.ScriptFormat.AlwaysBracketConditions);
    m_builder->SetOptions(options.General);
    // The options choose among the clause tabs only: the data tab stays.
    m_builder->SetVisibleTabs(options.Tabs | TQBVisibleTabs{TQBVisibleTab::qbtData});
    m_builder->SetUnionAllByDefault(options.UnionAllByDefault);
    m_builder->SetUseIcons(options.UseIcons);
    // There may be no result frame yet, and then there is nothing to update.
    if (m_resultFrame)
        m_resultFrame->ApplyOptions();
    // Comes last, so that a dialect which repaints the builder here does so with all the options
    // in place.
    ApplyDialectOptions();
}

} // namespace quillon
