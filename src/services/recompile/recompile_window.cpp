/*
 * Lists a database's invalid objects in a tree list and recompiles them in one of two ways. On the
 * server, a block runs on its own session and logs into a work table; a timer reads that table
 * into the rows until the thread ends and BlockEnded takes the last reading. On the client,
 * BuildDependencies hangs used objects under the top-level rows, and CompileStep then compiles one
 * row per call, from the deepest up. Both ways share the rows, whose cells hold the whole state of
 * an object, and the flags for running, building and compiling, which decide which commands are
 * enabled.
 */
#include "services/recompile/recompile_window.h"

#include "controls/bars/bar_links.h"
#include "controls/icons.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/item.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "services/recompile/dependency_thread.h"
#include "services/recompile/recompile_texts.h"
#include "shell/frames/waiting_frame.h"
#include "shell/windows/windows_manager.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QStringBuilder>

namespace quillon {
namespace {

constexpr int HelpContext = 9262;
// Milliseconds between two readings of the work table.
constexpr int PollInterval = 1500;
constexpr int ErrorsHeight = 150;
/// Beyond this many rows a tree is built from the whole database's graph, read once.
constexpr int GraphThreshold = 30;

/// The kinds whose invalid objects a tree shows as dependencies.
const QStringList& TreeTypes()
{
    // The words are compared with OBJECT_TYPE as the dictionary spells it. The same list limits
    // the states that are read, the dependencies that are shown and the rows that are expanded, so
    // these three stay in step.
    static const QStringList value{"VIEW", "PROCEDURE", "FUNCTION",   "PACKAGE",   "PACKAGE BODY", "TRIGGER",
                                   "TYPE", "TYPE BODY", "JAVA CLASS", "INDEXTYPE", "OPERATOR"};
    return value;
}

// More than a caption: Poll recognises rows that the server block has not logged by comparing
// their hint with this text, so rows awaiting a compile must carry exactly this hint.
QString InvalidText()
{
    return GetLocalizedText("sInvalid", "Invalid");
}

ObjectKind KindOfType(const QString& type)
{
    return CollectionKindToObjectKind(TypeWordToCollectionKind(type));
}

/// Runs the server block on a session of its own.
class TBlockThread : public TSafeThread {
public:
    TBlockThread(const TOraDatabase& database, QString block)
        : m_database(database.CreateWorkerCopy()), m_block(std::move(block))
    {
    }

private:
    void Execute() override
    {
        // Connecting comes before the guard, so a failed connection leaves Execute without a call
        // to Disconnect.
        m_database->ConnectOrThrow();
        const auto disconnect = qScopeGuard([this] { m_database->Disconnect(); });
        m_database->ExecSQL(m_block);
    }
    // Execute spends its time inside one ExecSQL, where it cannot look at a flag, so a stop has to
    // break the running call on the session.
    void TerminateRequested() override { m_database->GetSession().BreakExecution(); }

    std::unique_ptr<TOraDatabase> m_database;
    QString m_block;
};

// The defaults matter: looking up an object that was not read yields ID 0 and not valid, so such
// an object is treated as invalid.
struct TObjectState {
    qint64 Id = 0;
    bool Valid = false;
};

using TObjectStates = QHash<QStringList, TObjectState>;

/// The ID and state of every object of the kinds that a tree shows, in one read.
TObjectStates ReadObjectStates(TOraDatabase& database)
{
    TObjectStates states;
    // The join supplies the inner quotes and the literals around it the outer ones, giving IN
    // ('VIEW', 'PROCEDURE', ... 'OPERATOR').
    database.ForEachRow(database.DictionarySQL("SELECT OWNER, OBJECT_NAME, OBJECT_TYPE, OBJECT_ID, STATUS FROM "
                                               "SYS.%s_OBJECTS WHERE OBJECT_TYPE IN ('"
                                               + TreeTypes().join("', '") + "')"),
                        [&](const TOraRow& row) {
                            // Any status other than INVALID counts as valid.
                            states.insert({row[0], row[1], row[2]}, {row.Integer(3), row[4] != u"INVALID"});
                        });
    return states;
}

// Has the same order as the keys of TObjectStates: owner, name, type. The type is needed because a
// package and its body share owner and name.
QStringList KeyOf(const TTreeNode& row)
{
    return {row.Text(TfmRecompileObjects::ColOwner), row.Text(TfmRecompileObjects::ColName),
            row.Text(TfmRecompileObjects::ColType)};
}

TfmRecompileObjects::Status StatusOf(const TTreeNode& row)
{
    return TfmRecompileObjects::Status(row.Value(TfmRecompileObjects::ColStatus).toInt());
}

TTreeNode& RootOf(TTreeNode& row)
{
    TTreeNode* root = &row;
    while (root->Parent())
        root = root->Parent();
    return *root;
}

} // namespace

// Builds the grid, menus and layout, then ties each command to its method and to the conditions
// under which it is enabled.
TfmRecompileObjects::TfmRecompileObjects()
{
    SetHelpContext(this, HelpContext);
    SetDefaultSize(860, 520);
    icbSchema->setMinimumContentsLength(20);
    // An item's position here is passed on as the index into RecompileTypes(), so the items must
    // keep the order of that list.
    for (const TRecompileType& type : RecompileTypes())
        icbObjectType->addItem(KindIcon(KindOfType(type.Word)), Tr(type.Caption));
    Localizer.Exclude(icbSchema);
    // The columns stand in the order of the Col enumeration, and AddRow fills its values in that
    // order too; a new column has to be placed alike in all three. The last five carry data that
    // the code reads back from the row.
    tlResult->SetColumns({{"tlcObjectId", "Object ID", 90, Cell::Integer},
                          {"tlcObjectName", "Object Name", 260},
                          {"tlcStatus", "", 28},
                          {"tlcHint", "Hint"},
                          {"tlcErrors", "", 0, Cell::Label, {}, {}, true, false},
                          {"tlcOwner", "", 0, Cell::Label, {}, {}, true, false},
                          {"tlcName", "", 0, Cell::Label, {}, {}, true, false},
                          {"tlcType", "", 0, Cell::Label, {}, {}, true, false},
                          {"tlcStillInvalid", "", 0, Cell::Check, {}, {}, true, false}});
    tlResult->SetReadOnly(true);
    tlResult->setRootIsDecorated(false);
    // The status cell stores a number, so its text is cleared and an icon drawn instead; Unknown
    // gets the warning icon.
    tlResult->OnGetCellStyle = [](const TTreeNode& row, int column, TCellStyle& style) {
        if (column == ColStatus) {
            const Status status = StatusOf(row);
            style.Text.clear();
            style.Image = Icon(status == Status::Valid     ? "dialog-ok-apply"
                               : status == Status::Invalid ? "dialog-error"
                                                           : "dialog-warning");
        }
        // Set once a compile has been tried and failed, so a row that was merely found invalid
        // keeps its normal colours.
        if (row.Value(ColStillInvalid).toBool()) {
            style.Color = Qt::white;
            style.Background = Qt::red;
        }
    };
    tlResult->SetPopupMenu(
        BuildActionsPopupMenu(this, {aFindInvalidObject, aBuildDependency, NewGroup, aDeleteNode, aClearContent,
                                     NewGroup, aRecompile, aRecompileDependency, aRecompileAllDependencies}));
    sbStatus->SetPanelControl(1, sbProgress);
    sbProgress->hide();
    Lay(paClient,
        Column{Row{Form{{"Sc&hema", icbSchema}}, Form{{"&Object type", icbObjectType}}, chWithDebugInfo, Stretch{}},
               Grow{Panes{spBottom, {Grow{tlResult}, meErrors}}}, sbStatus});
    // The splitter knows its panes only once they are laid.
    spBottom->SetControl(meErrors, ErrorsHeight);
    spBottom->SetOpen(false);
    AddCommands(ngTools, {aFindInvalidObject, aBuildDependency, aRecompile, aStop, aRecompileDependency,
                          aRecompileAllDependencies, aClearContent});

    m_timer.setInterval(PollInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    WhenExecuted(aFindInvalidObject, [this] {
        SetTreeMode(false);
        FindInvalidObjects();
    });
    WhenExecuted(aBuildDependency, [this] {
        // The mode is switched first, then the invalid objects become the roots, and the
        // dependencies are hung under them.
        SetTreeMode(true);
        FindInvalidObjects();
        BuildDependencies();
    });
    WhenExecuted(aRecompile, [this] { RecompileOnServer(); });
    // The server ends the block at its next step; what it has done so far stays done.
    WhenExecuted(aStop, [this] {
        // One command serves both ways of compiling: this flag ends the client's walk between two
        // steps, while the block is ended through its thread. The stop is noted before Terminate
        // so that BlockEnded does not report the resulting error.
        m_cancelled = true;
        if (m_block) {
            m_blockStopped = true;
            m_block->Terminate();
        }
    });
    ShowWhen(aStop, [this] { return IsRunning() || m_compiling; });
    WhenExecuted(aRecompileDependency, [this] { RecompileDependency(); });
    WhenExecuted(aRecompileAllDependencies, [this] { RecompileAllDependencies(); });
    WhenExecuted(aClearContent, [this] { ClearContent(); });
    WhenExecuted(aDeleteNode, [this] {
        if (TTreeNode* row = tlResult->FocusedNode(); row && !row->Parent()) {
            // The map holds plain pointers to top-level rows, so the entry goes before the row is
            // deleted, while its ID can still be read.
            m_rowsById.remove(row->Value(ColObjectId).toLongLong());
            row->Delete();
        }
    });
    When(tlResult, &TTreeList::FocusedNodeChanged, [this] { ShowErrors(); });

    // The common condition of the commands: a database is chosen and neither the block, the
    // building of trees nor the client's compiling is under way.
    const auto idle = [this] { return GetManagerDatabase() && !IsRunning() && !m_building && !m_compiling; };
    // The window stays with its database while the work runs on it.
    EnableWhen({bbDBList, icbDatabases}, [this] { return !IsRunning() && !m_building && !m_compiling; });
    const auto hasRows = [this, idle] { return idle() && tlResult->Count() > 0; };
    EnableWhen(
        {aFindInvalidObject, aBuildDependency, icbSchema, LabelOf(icbSchema), icbObjectType, LabelOf(icbObjectType)},
        idle);
    EnableWhen({aClearContent, aRecompile}, hasRows);
    EnableWhen({aRecompileDependency, aRecompileAllDependencies, chWithDebugInfo},
               [this, hasRows] { return hasRows() && IsTreeMode(); });
    EnableWhen(aDeleteNode, [this, idle] {
        const TTreeNode* row = tlResult->FocusedNode();
        return idle() && row && !row->Parent();
    });
}

TfmRecompileObjects::~TfmRecompileObjects()
{
    m_timer.stop();
}

QString TfmRecompileObjects::GetObjectName() const
{
    return GetLocalizedText("sRecompileObjects", "Recompile Invalid Objects");
}

void TfmRecompileObjects::UpdateCaption()
{
    SetCaption(GetObjectName());
    TfmBaseDBDependTool::UpdateCaption();
}

QString TfmRecompileObjects::Prefix() const
{
    return GetManagerDatabase() ? GetManagerDatabase()->GetDictionaryPrefix() : "ALL";
}

void TfmRecompileObjects::Bind(TOraDatabase& database)
{
    if (GetManagerDatabase() != &database)
        SetManagerDatabase(&database);
    else if (!IsRunning() && !m_building)
        DatabaseChanged();
}

void TfmRecompileObjects::DatabaseChanged()
{
    TfmBaseDBDependTool::DatabaseChanged();
    sbProgress->hide();
    icbSchema->clear();
    // The entry for all schemas takes index 0, which is why the searches treat an index above 0 as
    // a real schema name.
    icbSchema->Add(GetLocalizedText("sCF_All", "(All)"), ObjectKind::None);
    if (TOraDatabase* database = GetManagerDatabase())
        for (const QString& schema : Server().GetSchemaNames(database))
            icbSchema->Add(schema, ObjectKind::Schema);
    icbSchema->setCurrentIndex(0);
    icbObjectType->setCurrentIndex(0);
    ClearContent();
}

// The root decoration is itself the mode; there is no separate flag that could disagree with what
// is displayed.
bool TfmRecompileObjects::IsTreeMode() const
{
    return tlResult->rootIsDecorated();
}

void TfmRecompileObjects::SetTreeMode(bool tree)
{
    tlResult->setRootIsDecorated(tree);
}

// The map is emptied together with the tree, since its pointers would otherwise outlive their
// rows.
void TfmRecompileObjects::ClearContent()
{
    m_rowsById.clear();
    tlResult->Clear();
    meErrors->clear();
    spBottom->SetOpen(false);
}

// Adds a top-level row when parent is null, otherwise a child. Top-level rows alone enter the map
// by ID, because Poll updates those; for a repeated ID the map keeps the latest row. Owner SCOTT
// and name EMP_PKG are shown as SCOTT.EMP_PKG but also stored apart, so that later statements need
// not split them.
TTreeNode* TfmRecompileObjects::AddRow(TTreeNode* parent, qint64 id, const QString& owner, const QString& name,
                                       const QString& type, Status status, const QString& hint)
{
    // Each value is moved in: a list from braces would copy them all once more.
    QVariantList values;
    values.reserve(ColStillInvalid + 1);
    values.emplaceBack(id);
    values.emplaceBack(QString(owner % u'.' % name));
    values.emplaceBack(int(status));
    values.emplaceBack(hint);
    values.emplaceBack(QString());
    values.emplaceBack(owner);
    values.emplaceBack(name);
    values.emplaceBack(type);
    values.emplaceBack(false);
    const ObjectKind kind = KindOfType(type);
    TTreeNode* row = parent ? parent->Add(std::move(values), kind) : tlResult->Add(std::move(values), kind);
    if (!parent)
        m_rowsById.insert(id, row);
    return row;
}

void TfmRecompileObjects::SetStatus(TTreeNode& row, Status status, const QString& hint)
{
    row.SetValue(ColStatus, int(status));
    row.SetValue(ColHint, hint);
}

// Replaces the content with one top-level row per invalid object matching the two selectors. Needs
// a manager database. The SQL is built before the grid is cleared, and the guard ends the update
// even if the query throws.
void TfmRecompileObjects::FindInvalidObjects()
{
    TOraDatabase& database = *GetManagerDatabase();
    sbStatus->SetPanelText(0, {});
    sbStatus->SetPanelText(2, {});
    // Index 0 gives an empty name, which the owner condition turns into a match on all schemas.
    const QString schema = icbSchema->currentIndex() > 0 ? icbSchema->currentText() : QString();
    const QString sql = FindInvalidObjectsSQL(Prefix(), RecompileOwnerCondition(schema),
                                              RecompileTypeCondition(icbObjectType->currentIndex()));
    ClearContent();
    tlResult->BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { tlResult->EndUpdate(); });
    const QString invalid = InvalidText();
    // OWNER, OBJECT_NAME, OBJECT_ID, the full name and OBJECT_TYPE.
    database.ForEachRow(sql, [&](const TOraRow& row) {
        AddRow(nullptr, row.Integer(2), row[0], row[1], row[4], Status::Invalid, invalid);
    });
    sbStatus->SetPanelText(0, FormatLocalizedText("sInvalidObjects", "%d invalid object(s)", tlResult->Count()));
}

// Starts the block and returns while it runs; the results arrive through Poll, and BlockEnded
// finishes the job.
void TfmRecompileObjects::RecompileOnServer()
{
    if (tlResult->Count() == 0)
        FindInvalidObjects();
    // The work table is a flat list of objects, so the tree commands are switched off with the
    // mode.
    SetTreeMode(false);
    TOraDatabase& database = *GetManagerDatabase();
    sbProgress->setValue(0);
    sbProgress->show();
    // Dropping fails when no table is left from an earlier run, which is no reason to stop. The
    // old table goes first so that its rows are not shown as results of this run.
    IgnoringErrors([&] { database.ExecSQL("DROP TABLE " + WorkTableName); });
    IgnoringErrors([&] { database.ExecSQL(CreateWorkTableSQL()); });
    m_blockFailed = m_blockStopped = false;
    const QString schema = icbSchema->currentIndex() > 0 ? icbSchema->currentText() : QString();
    try {
        m_block = std::make_unique<TBlockThread>(
            database, RecompileServerBlock(Prefix(), RecompileOwnerCondition(schema),
                                           RecompileTypeCondition(icbObjectType->currentIndex())));
        // Set before Resume, so that even a block that ends at once is noticed.
        m_block->OnTerminate = [this] { BlockEnded(); };
        m_block->Resume();
    } catch (const std::exception& error) {
        m_blockFailed = true;
        m_block.reset();
        ReportException(error);
    }
    m_timer.start();
    Poll();
    // Comes after Poll because ShowErrors may close the pane; once it is open, later polls leave
    // it open while the block runs.
    spBottom->SetOpen(true);
}

void TfmRecompileObjects::Poll()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database || !database->IsConnected())
        return;
    tlResult->BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { tlResult->EndUpdate(); });
    const QString compiled = GetLocalizedText("sAlreadyCompiled", "Already compiled");
    const QString unknown = GetLocalizedText("sUnknown", "Unknown");
    const QString invalid = InvalidText();
    // A failed reading is passed over, and the next tick tries again; the steps after the query
    // are skipped with it.
    IgnoringErrors([&] {
        int maximum = sbProgress->maximum();
        int position = -1;
        // The columns as the work table was created: OBJECT_ID, OBJECT_NAME, OBJECT_TYPE, ISCOMPILED, OBJNUM,
        // OBJCOUNT, ERRORMSG.
        database->ForEachRow("Select * from " + WorkTableName, [&](const TOraRow& row) {
            const qint64 id = row.Integer(0);
            const QString qualified = row[1];
            const QString type = row[2];
            TTreeNode* node = m_rowsById.value(id);
            // The block may log an object that the grid does not hold, for instance one whose row
            // was deleted. The qualified name is split at its first point: SCOTT.EMP_PKG gives
            // SCOTT and EMP_PKG.
            if (!node) {
                const qsizetype point = qualified.indexOf('.');
                node = AddRow(nullptr, id, qualified.left(point), qualified.mid(point + 1), type, Status::Invalid, {});
            }
            const QString errors = row[6];
            // An ISCOMPILED of -1 marks a failure; any other value is shown as compiled.
            const bool failed = row.Integer(3) == -1;
            const int status = int(failed ? Status::Invalid : Status::Valid);
            const QString hint = failed ? FirstLine(errors) : compiled;
            const bool stillInvalid = failed && !errors.isEmpty();
            // Most rows are as the last poll left them.
            if (node->Value(ColStatus).toInt() != status || node->Text(ColHint) != hint
                || node->Text(ColErrors) != errors || node->Text(ColObjectName) != qualified
                || node->Value(ColStillInvalid).toBool() != stillInvalid) {
                // The changed cells are written back as one list, so the row is set once instead
                // of five times.
                QVariantList values = node->Values();
                values[ColObjectName] = qualified;
                values[ColErrors] = errors;
                values[ColStatus] = status;
                values[ColHint] = hint;
                values[ColStillInvalid] = stillInvalid;
                node->SetValues(std::move(values));
            }
            // Kept at 1 or more, because a QProgressBar whose minimum and maximum are both 0 shows
            // a busy indicator instead of progress.
            maximum = std::max(1, int(row.Integer(5)));
            if (!row.IsNull(4))
                position = std::max(position, int(row.Integer(4)));
        });
        // Rows still bearing the hint from the search have no entry in the work table yet, so
        // their outcome is unknown. Once the block logs such an object, the comparison above finds
        // a difference and overwrites this state.
        for (TTreeNode* node : tlResult->Nodes()) {
            if (node->Text(ColHint) == invalid)
                SetStatus(*node, Status::Unknown, unknown);
        }
        sbProgress->setMaximum(maximum);
        // With a highest OBJNUM of 4 and an OBJCOUNT of 10 the bar stands at 5. With no OBJNUM
        // yet, position is -1 and the bar stays at 0.
        sbProgress->setValue(std::min(position + 1, maximum));
        ShowErrors();
    });
}

void TfmRecompileObjects::BlockEnded()
{
    // Moving the thread out makes IsRunning() false at once, so the code below already sees the
    // window as idle; the thread object lives until this method returns.
    const TThreadPtr<TSafeThread> block = std::move(m_block);
    m_timer.stop();
    if (const std::exception_ptr error = block->TakeError()) {
        m_blockFailed = true;
        if (!m_blockStopped)
            ReportException(error);
    }
    // Fetches what the block logged after the timer's last tick.
    Poll();
    sbProgress->hide();
    if (!m_blockFailed && !m_blockStopped && tlResult->Count() > 0)
        ShowPlainMessage(GetLocalizedText("sCompleted", "Completed"));
}

// Makes the given objects the roots and builds their trees. The roots are marked invalid whatever
// their real status, because valid rows are neither expanded nor compiled.
void TfmRecompileObjects::ShowDependenciesOf(const QList<TExplorerObject>& objects, bool withDebug)
{
    ClearContent();
    SetTreeMode(true);
    chWithDebugInfo->setChecked(withDebug);
    TOraDatabase& database = *GetManagerDatabase();
    const TObjectStates states = ReadObjectStates(database);
    for (const TExplorerObject& object : objects) {
        const QString type = GetObjectTypeCaption(ObjectKindToCollectionKind(object.Kind)).toUpper();
        const TOraCollectionItemBase* item = object.FindMetaObject();
        // The type word comes from the metadata object if there is one, otherwise from the
        // upper-case caption of its kind.
        const QString word = item ? item->GetObjectType() : type;
        const TObjectState state = states.value({object.Owner, object.Name, word});
        AddRow(nullptr, state.Id, object.Owner, object.Name, word, Status::Invalid, InvalidText());
    }
    BuildDependencies();
}

void TfmRecompileObjects::BuildDependencies()
{
    TOraDatabase& database = *GetManagerDatabase();
    // Restored on every way out, including an exception, so the commands cannot stay disabled.
    const QScopedValueRollback building(m_building, true);
    m_cancelled = false;
    if (!m_waiting) {
        m_waiting = new TWaitingFrame(true, tlResult);
        m_waiting->OnCancel = [this] { m_cancelled = true; };
    }
    m_waiting->ShowWaiting(GetLocalizedText("sLoadingDependencies", "Loading Dependencies..."));
    const auto hide = qScopeGuard([this] { m_waiting->HideWaiting(); });
    const TObjectStates states = ReadObjectStates(database);
    const TThreadPtr<TDependencyThread> thread = std::make_unique<TDependencyThread>(database);
    const bool useGraph = tlResult->Count() > GraphThreshold;
    // Depth first, in the order of display; an object that is on its own path already is shown but not expanded.
    std::function<void(TTreeNode&, QList<QStringList>&)> visit = [&](TTreeNode& row, QList<QStringList>& path) {
        if (m_cancelled)
            return;
        const QStringList key = KeyOf(row);
        const bool repeated = path.contains(key);
        // Rows that already have children keep them and are just walked through. Valid objects
        // need no compile, so what they use is not looked up.
        if (row.Count() == 0 && StatusOf(row) != Status::Valid && !repeated && TreeTypes().contains(key[2])) {
            thread->Request({key[0], key[1], key[2]}, useGraph);
            for (const TOraDependency& used : thread->WaitForResults()) {
                // Dependencies of other kinds, such as tables, are left out.
                if (!TreeTypes().contains(used.Type))
                    continue;
                const TObjectState state = states.value({used.Owner, used.Name, used.Type});
                AddRow(&row, state.Id, used.Owner, used.Name, used.Type, state.Valid ? Status::Valid : Status::Invalid,
                       state.Valid ? GetLocalizedText("sValid", "Valid") : InvalidText());
            }
        }
        if (repeated)
            return;
        // The path holds the ancestors of the current row and nothing else, so it stops cycles but
        // not repeats. If A uses B and B uses A, the inner A is shown without children; an object
        // used by two siblings is expanded under both.
        path << key;
        for (TTreeNode* child : row.Children())
            visit(*child, path);
        path.removeLast();
    };
    for (TTreeNode* root : tlResult->Nodes()) {
        QList<QStringList> path;
        visit(*root, path);
        if (m_cancelled) {
            // A cancelled build leaves no half-finished trees behind, since compiling from them
            // would miss dependencies.
            ClearContent();
            return;
        }
    }
}

// Compiles one row and returns whether it became valid; a tree with nothing left to compile also
// returns true.
bool TfmRecompileObjects::CompileStep(TTreeNode& root)
{
    // The deepest invalid row of the tree, the first of that depth.
    TTreeNode* picked = nullptr;
    // Starts below the root's level 0, so that the root itself can be picked. The strict
    // comparison keeps the first row of a depth: for a root with invalid children X and Y, X is
    // picked first, Y once X is valid, and the root last.
    int depth = -1;
    std::function<void(TTreeNode&, int)> pick = [&](TTreeNode& row, int level) {
        if (StatusOf(row) != Status::Valid && level > depth) {
            picked = &row;
            depth = level;
        }
        for (TTreeNode* child : row.Children())
            pick(*child, level + 1);
    };
    pick(root, 0);
    if (!picked)
        return true;
    CompileRow(*picked);
    // Lets a click on Stop and repainting through between two compiles, which run on the GUI
    // thread.
    QCoreApplication::processEvents();
    return StatusOf(*picked) == Status::Valid;
}

// Compiles the object and takes the verdict from the dictionary afterwards, not from whether the
// statement threw. If the query returns no line, the object counts as invalid.
void TfmRecompileObjects::CompileRow(TTreeNode& row)
{
    TOraDatabase& database = *GetManagerDatabase();
    const QString owner = row.Text(ColOwner), name = row.Text(ColName), type = row.Text(ColType);
    QString errors;
    try {
        database.ExecSQL(CompileStatement(type, owner, name, chWithDebugInfo->isChecked()));
    } catch (const std::exception& error) {
        // Kept as the first line of the errors; the lines read from the dictionary are appended to
        // it.
        errors = QString::fromUtf8(error.what());
    }
    tlResult->SetFocusedNode(&row);
    bool valid = false;
    database.ForEachRow(ObjectErrorsSQL(Prefix(), owner, name, type), [&](const TOraRow& line) {
        if (line[0] != u"INVALID") {
            valid = true;
            return;
        }
        if (!line[1].isEmpty())
            errors += (errors.isEmpty() ? "" : "\r\n") + line[1];
    });
    // A valid status discards all collected text, including that of an exception.
    row.SetValue(ColErrors, valid ? QString() : errors);
    SetStatus(row, valid ? Status::Valid : Status::Invalid,
              valid ? GetLocalizedText("sValid", "Valid") : FirstLine(errors));
    row.SetValue(ColStillInvalid, !valid);
    // Opens the whole tree, so that the failed row is visible however deep it lies.
    if (!valid)
        tlResult->ExpandBranch(&RootOf(row));
    ShowErrors();
}

// Takes a single step on the tree of the focused row, whichever row of that tree has the focus;
// without a focus the first row is used.
void TfmRecompileObjects::RecompileDependency()
{
    if (!tlResult->FocusedNode() && tlResult->Count() > 0)
        tlResult->SetFocusedNode(tlResult->Node(0));
    TTreeNode* row = tlResult->FocusedNode();
    if (!row)
        return;
    const bool done = CompileStep(RootOf(*row));
    ShowPlainMessage(done ? GetLocalizedText("sAlreadyRecompile", "All objects already recompiled!")
                          : GetLocalizedText("sRecompileError", "Error occured while recompiling objects!"));
}

void TfmRecompileObjects::RecompileAllDependencies()
{
    // Taken once, before the walk: compiling changes the cells of rows but adds and removes none,
    // so the pointers remain good.
    const TTreeNode::List rows = tlResult->AllNodes();
    // A single row would give a maximum of 0, which QProgressBar shows as a busy indicator.
    sbProgress->setMaximum(std::max(1, int(rows.size()) - 1));
    sbProgress->show();
    const QScopedValueRollback compiling(m_compiling, true);
    m_cancelled = false;
    bool failed = false;
    // A tree gets as many steps as it has rows, each compiling its deepest invalid row. Stop ends the walk.
    for (int index = 0; index < int(rows.size()) && !m_cancelled; ++index) {
        // A tree of a root and two children has three rows and gets three steps, enough for both
        // children and then the root if each compiles. Steps left over find nothing to do and
        // return true. One failure is remembered to the end.
        failed |= !CompileStep(RootOf(*rows[index]));
        sbProgress->setValue(index);
    }
    sbProgress->hide();
    if (m_cancelled)
        return;
    ShowPlainMessage(failed ? GetLocalizedText("sRecompileError", "Error occured while recompiling objects!")
                            : GetLocalizedText("sAlreadyRecompile", "All objects already recompiled!"));
}

void TfmRecompileObjects::ShowErrors()
{
    const TTreeNode* row = tlResult->FocusedNode();
    const QString text = row ? row->Text(ColErrors) : QString();
    meErrors->setPlainText(text);
    // Opens the pane for text of two or more lines; a single line is already readable as the hint.
    // While the block runs, an open pane is left open, so it does not flicker with each poll.
    spBottom->SetOpen(text.count('\n') >= 1 || (IsRunning() && spBottom->IsOpen()));
}

TfmRecompileObjects& ShowRecompileTool(TOraDatabase& database)
{
    auto* window = FindOrCreateForm<TfmRecompileObjects>();
    window->Bind(database);
    window->Show();
    return *window;
}

void RecompileObjectsDependencies(TOraDatabase& database, const QList<TExplorerObject>& objects, bool withDebug)
{
    // Binding comes first because it can empty the grid; the trees are filled in afterwards.
    ShowRecompileTool(database).ShowDependenciesOf(objects, withDebug);
}

void RecompileObjectDependencies(TOraDatabase& database, const TExplorerObject& object, bool withDebug)
{
    RecompileObjectsDependencies(database, {object}, withDebug);
}

} // namespace quillon
