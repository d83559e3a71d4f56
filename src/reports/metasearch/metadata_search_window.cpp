/*
 * Runs a search on a worker thread and shows its hits as a tree of database, kinds, objects and
 * match lines beside a DDL frame. StartSearch drops the state of the last run and starts a
 * TSearcher, which posts hits, status and progress to the window; the end of the worker or
 * StopSearch leads to SearchDone. Focusing a node starts a timer, and its timeout loads the DDL
 * and hangs the match lines below the object. m_thread and m_finished together say whether a
 * search runs, and posted calls ask this before they change anything. The free functions at the
 * end fill the shared find record and open the window.
 */
#include "reports/metasearch/metadata_search_window.h"

#include "controls/icons.h"
#include "controls/panels/nav_bar.h"
#include "controls/panels/status_bar.h"
#include "controls/tree/tree_list.h"
#include "foundation/format.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "reports/metasearch/metadata_search.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"
#include "sqleditor/dialogs/find_dialogs.h"
#include "sqleditor/frames/ddl_frame.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>

namespace quillon {
namespace {

constexpr int HelpContext = 9193;
/// The stored kind of the window.
constexpr CollectionKind MetaSearchWindowKind{54};
constexpr int MessagePanel = 0;
constexpr int ProgressPanel = 1;
constexpr int ProgressWidth = 80;
// Each change of focus restarts the timer, so moving through the tree with the arrow keys loads
// DDL only for a node on which the focus rests this long.
constexpr std::chrono::milliseconds ShowDelay{500};
/// The levels of the results tree.
enum Level { DatabaseLevel = 0, KindLevel = 1, ObjectLevel = 2, LineLevel = 3 };

QString WindowTitle()
{
    return GetLocalizedText("sSearchMetadata", "Search in Metadata");
}

const TObjectKey* KeyOf(const TTreeNode* node)
{
    return node ? node->DataAs<TObjectKey>() : nullptr;
}

TTreeNode* ObjectNodeOf(TTreeNode* node)
{
    if (!node)
        return nullptr;
    // An object node gives itself, a match line its parent, and a database or kind node null,
    // which KeyOf accepts.
    return node->Level() == ObjectLevel ? node : node->Level() == LineLevel ? node->Parent() : nullptr;
}

} // namespace

/// Searches on a copy of the registration, with a session of its own. What it finds goes through the ordered queue;
/// its status and progress through the latest-only slots.
class TfmOraMetaSearch::TSearcher : public TSafeThread {
public:
    TSearcher(TfmOraMetaSearch& window, const TOraDatabase& database, TSearchInfo info)
        : m_window(&window), m_database(database.CreateWorkerCopy()), m_info(std::move(info))
    {
    }

private:
    // Status and progress have a slot each, so that a stream of steps does not push out a status
    // text that is still waiting.
    enum Slot { StatusSlot, ProgressSlot };

    void Execute() override
    {
        m_database->ConnectOrThrow();
        Status(FormatLocalizedText("sRefreshingDB", "Refreshing %s", m_database->Alias.Get()));
        const TMetadataSearchEvents events{
            .Found =
                [this](const TObjectKey& object) {
                    // The key is copied into the call, because the reference points to a temporary
                    // of SearchMetadata.
                    Post([window = m_window, object] {
                        if (window)
                            window->ObjectFound(object);
                    });
                },
            .Status = [this](const QString& text) { Status(text); },
            .Steps =
                [this](int count) {
                    m_position = 0;
                    m_maximum = count;
                    Progress();
                },
            .Step =
                [this] {
                    ++m_position;
                    Progress();
                },
            .Stopped = [this] { return Terminated(); },
        };
        SearchMetadata(*m_database, m_info, events);
        m_database->Disconnect();
    }

    // Breaks the server call in progress; otherwise the worker would notice the request only when
    // SearchMetadata next asks Stopped().
    void TerminateRequested() override { m_database->GetSession().BreakExecution(); }

    void Status(const QString& text)
    {
        // A text that arrives after the end must not overwrite the closing message, hence the test
        // of IsSearching(). The panel has room for one line, so only the part before the first
        // line break is shown.
        PostLatest(StatusSlot, [window = m_window, text] {
            if (window && window->IsSearching())
                window->sbStatus->SetPanelText(MessagePanel, text.section("\r\n", 0, 0));
        });
    }

    void Progress()
    {
        // Position and maximum travel as copies, so the GUI thread does not read members that the
        // worker is changing.
        PostLatest(ProgressSlot, [window = m_window, position = m_position, maximum = m_maximum] {
            if (window && window->IsSearching())
                window->SetProgress(position, maximum);
        });
    }

    // Becomes null when the window is destroyed, which the posted calls test before they use it.
    QPointer<TfmOraMetaSearch> m_window;
    std::unique_ptr<TOraDatabase> m_database;
    const TSearchInfo m_info;
    int m_position = 0;
    int m_maximum = 0;
};

TfmOraMetaSearch::TfmOraMetaSearch() : frmDDL(CreateFrame<TDDLFrame>(paClient))
{
    SetHelpContext(this, HelpContext);
    aSQLHelp->setVisible(false);
    aDefaultSize->setText(GetLocalizedText("sDefaultSizeAndPosition", "Default Size and Position"));
    QFont bold = paScriptHeader->font();
    bold.setBold(true);
    paScriptHeader->setFont(bold);
    sbStatus->SetPanels({0, ProgressWidth});
    sbStatus->SetPanelControl(ProgressPanel, pbProgress);
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    Lay(paClient, Flush{Column{paScriptHeader, Grow{frmDDL}, sbStatus}});
    frmDDL->SetCancelEnabled(true);
    frmDDL->SetOnStop([this] { StopSearch(); });

    tlResults->SetReadOnly(true);
    tlResults->setHeaderHidden(true);
    // Names and the lines that matched are shown whole: the list scrolls sideways rather than cut them.
    tlResults->header()->setStretchLastSection(false);
    tlResults->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tlResults->OnGetCellStyle = [](const TTreeNode& node, int, TCellStyle& style) {
        // Kinds without hits stay in the tree in plain type; one with three objects is bold and
        // followed by "(3)" in blue.
        style.Bold = node.Level() == DatabaseLevel || (node.Level() == KindLevel && node.Count() > 0);
        if (node.Level() == KindLevel && node.Count() > 0) {
            style.Suffix = Format("(%d)", node.Count());
            style.SuffixColor = Qt::blue;
        }
    };
    AddCommands(ngGeneral, {aSearch});
    nbNavBar->AddGroup(ngExplorer);
    ngExplorer->AddControl(tlResults, true);
    // Stays hidden until ObjectActionsUpdate finds a finished search with hits.
    ngExplorer->hide();

    m_timer.setSingleShot(true);
    m_timer.setInterval(ShowDelay);
    // Database and kind nodes have no DDL, so resting on them leaves the shown text as it is.
    When(&m_timer, &QTimer::timeout, [this] {
        if (TTreeNode* node = tlResults->FocusedNode(); node && node->Level() > KindLevel)
            ShowResult(node);
    });
    When(tlResults, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) { FocusChanged(node); });
    When(tlResults, &TTreeList::NodeActivated, [this](TTreeNode* node) { OpenObject(node); });
    // The dialog works on the shared find record, so the window's database is put there first; the
    // empty text makes SearchInMetadata ask the user.
    WhenExecuted(aSearch, [this] {
        if (GetManagerDatabase())
            FindOptions().Database = *GetManagerDatabase()->Alias;
        SearchInMetadata({});
    });
    WhenExecuted(aNextMatch, [this] { NextMatch(); });
}

TfmOraMetaSearch::~TfmOraMetaSearch() = default;

void TfmOraMetaSearch::FormDestroy()
{
    // While the window is still whole: waiting serves the queue, whose calls may look at the windows.
    if (m_thread)
        m_thread->Shutdown();
    TfmBaseDBDependTool::FormDestroy();
}

CollectionKind TfmOraMetaSearch::GetObjectKind() const
{
    return MetaSearchWindowKind;
}

QString TfmOraMetaSearch::GetObjectName() const
{
    return WindowTitle();
}

QString TfmOraMetaSearch::GetWindowListCaption() const
{
    return WindowTitle();
}

void TfmOraMetaSearch::UpdateCaption()
{
    QString subject = Format("[%s]", m_info.FindText);
    if (const TOraDatabase* database = GetManagerDatabase())
        subject += Format(" - [%s]", database->Alias.Get());
    QString caption = FormatLocalizedText("sMetaSearchCaption", "Search In Metadata - %s", subject);
    if (IsSearching()) {
        // While a list loads the maximum is 0, and the lower bound of 1 avoids a division by zero.
        // Position 50 of 200 adds " - 25%" to the caption.
        const int maximum = std::max(1, pbProgress->maximum());
        caption = Format("%s - %d%%", caption, 100 * pbProgress->value() / maximum);
    }
    SetCaption(caption);
}

void TfmOraMetaSearch::Search(TOraDatabase& database, const TSearchInfo& info)
{
    // Compared before m_info is overwritten. The same search on the same database is not started
    // again while it runs or after it has ended, but an interrupted one is.
    const bool same = info == m_info && GetManagerDatabase() == &database;
    m_info = info;
    m_info.Database = *database.Alias;
    if (same && m_thread && !m_interrupted)
        return;
    if (GetManagerDatabase() != &database) {
        // Keeps DatabaseChanged from starting a search of its own, since StartSearch follows
        // below.
        m_binding = true;
        SetManagerDatabase(&database);
        m_binding = false;
    }
    StartSearch();
}

void TfmOraMetaSearch::DatabaseChanged()
{
    frmDDL->SetDatabase(GetManagerDatabase());
    // When the database changes by another way than Search(), the last text is searched again in
    // the new one; a window that has not searched yet has no text and stays idle.
    if (!m_binding && GetManagerDatabase() && !m_info.FindText.isEmpty()) {
        m_info.Database = *GetManagerDatabase()->Alias;
        StartSearch();
    }
    UpdateCaption();
}

void TfmOraMetaSearch::StartSearch()
{
    TOraDatabase* database = GetManagerDatabase();
    if (!database || m_info.FindText.isEmpty())
        return;
    // A faulty expression is told before anything is cleared.
    const TTextSearcher check(m_info);
    // The old worker goes before the tree is cleared, and from here until the new one is stored
    // IsSearching() is false.
    m_thread.reset();
    m_timer.stop();
    tlResults->Clear();
    // Both pointers lead to nodes of the tree that was just cleared.
    m_databaseNode = nullptr;
    m_shown = nullptr;
    m_found = false;
    m_finished = false;
    m_interrupted = false;
    paScriptHeader->clear();
    frmDDL->ClearDDLText();
    frmDDL->ShowWaiting();
    SetProgress(0, 0);
    pbProgress->show();
    sbStatus->SetPanelText(MessagePanel, {});
    auto searcher = std::make_unique<TSearcher>(*this, *database, m_info);
    TSafeThread* started = searcher.get();
    // Compares the worker that ended with the current one, so the end of a replaced worker changes
    // nothing. After StopSearch m_finished is already set, and the result is not told twice.
    searcher->OnTerminate = [this, started] {
        if (m_thread.get() != started || m_finished)
            return;
        const std::exception_ptr failure = m_thread->TakeError();
        QString error;
        // Rethrown only to sort by type: EAbort is the normal way out of a stopped search and
        // leaves the error text empty.
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const EAbort&) {
        } catch (const std::exception& problem) {
            error = MessageOf(problem);
        }
        SearchDone(error);
    };
    // Stored before it is resumed, because the posted calls and OnTerminate look at m_thread.
    m_thread = std::move(searcher);
    m_thread->Resume();
    ObjectActionsUpdate();
    UpdateCaption();
}

void TfmOraMetaSearch::StopSearch()
{
    if (!IsSearching())
        return;
    // Set before SearchDone, which chooses its message by it. The window is free at once, while
    // the worker may still need time to end; its OnTerminate then finds m_finished set and
    // returns.
    m_interrupted = true;
    m_thread->Terminate();
    SearchDone({});
}

void TfmOraMetaSearch::SetProgress(int position, int maximum)
{
    pbProgress->setRange(0, maximum);
    // During a load the steps count up against a maximum of 0: position 7 becomes 0, and with the
    // range 0 to 0 Qt draws a busy indicator.
    pbProgress->setValue(std::min(position, maximum));
    UpdateCaption();
}

TTreeNode* TfmOraMetaSearch::KindNode(ObjectKind kind)
{
    // The first hit builds the database node with a child for each searchable kind, hits or not,
    // so the kinds stand in the server's order. The kind is stored as the child's data, by which
    // the loop below finds it.
    if (!m_databaseNode) {
        TOraDatabase* database = GetManagerDatabase();
        m_databaseNode = tlResults->Add({*database->Alias}, ObjectKind::Database);
        for (const ObjectKind each : Server().GetSearchKinds(*database))
            m_databaseNode->Add({GetKindCaption(each)}, CollectionKindToFolderKind(ObjectKindToCollectionKind(each)),
                                each);
        tlResults->SetExpanded(m_databaseNode);
    }
    for (int i = 0; i < m_databaseNode->Count(); ++i) {
        if (const ObjectKind* each = m_databaseNode->Child(i)->DataAs<ObjectKind>(); each && *each == kind)
            return m_databaseNode->Child(i);
    }
    // The caller adds no node for a kind that the server does not list.
    return nullptr;
}

void TfmOraMetaSearch::ObjectFound(const TObjectKey& found)
{
    // A hit may be posted before a stop and served after it; it is dropped, so that the tree no
    // longer changes once SearchDone has run.
    if (!IsSearching())
        return;
    // The key names the worker's copy of the database, which goes with the worker, so it is turned
    // to the window's own database before it is kept in the tree.
    const TObjectKey object = found.WithDatabase(GetManagerDatabase());
    m_found = true;
    frmDDL->ShowWaiting(
        FormatLocalizedText("sObjectFound", "%s %s found", GetKindSingularCaption(object.Kind), object.GetCaption()));
    if (TTreeNode* kind = KindNode(object.Kind))
        kind->Add({object.GetCaption()}, object.Kind, object);
}

void TfmOraMetaSearch::SearchDone(const QString& error)
{
    // Comes first, because ObjectActionsUpdate and UpdateCaption below ask IsSearching().
    m_finished = true;
    pbProgress->setValue(pbProgress->maximum());
    pbProgress->hide();
    if (m_interrupted)
        sbStatus->SetPanelText(MessagePanel, GetLocalizedText("sInterrupted", "Interrupted by user!"));
    else if (!error.isEmpty())
        sbStatus->SetPanelText(MessagePanel, FormatLocalizedText("sErrorFmt", "Error: %s", error).simplified());
    else
        sbStatus->SetPanelText(MessagePanel,
                               GetLocalizedText("sCompletedSuccessfully", "Process completed successfully!"));
    ObjectActionsUpdate();
    UpdateCaption();
    frmDDL->HideWaiting();
    if (m_interrupted) {
        QApplication::beep();
        frmDDL->ShowPlainMessage(GetLocalizedText("sInterrupted", "Interrupted by user!"));
        if (!m_found)
            return;
    } else if (!m_found) {
        // A failed search is no answer: it says what failed where the answer would stand.
        QApplication::beep();
        frmDDL->ShowPlainMessage(error.isEmpty() ? FormatLocalizedText(
                                     "sMetadataNotFound", "String '%s' was not found in metadata.", m_info.FindText)
                                                 : FormatLocalizedText("sErrorFmt", "Error: %s", error));
        return;
    }
    if (tlResults->isVisible())
        tlResults->setFocus();
    // Focuses the first object of the first kind that has one: with no tables and two views found,
    // the first view. The change of focus starts the timer, which then shows its DDL. The node is
    // null when nothing was added to the tree.
    for (int i = 0; m_databaseNode && i < m_databaseNode->Count(); ++i) {
        if (TTreeNode* first = m_databaseNode->Child(i)->Child(0)) {
            tlResults->SetFocusedNode(first);
            break;
        }
    }
}

void TfmOraMetaSearch::FocusChanged(TTreeNode* node)
{
    // The text of this line's object is already in the frame, so the match is selected without the
    // delay.
    if (node && node->Level() == LineLevel && node->Parent() == m_shown) {
        frmDDL->HideWaiting();
        SelectMatch(*node);
        return;
    }
    m_timer.start();
}

void TfmOraMetaSearch::ShowResult(TTreeNode* node)
{
    TTreeNode* objectNode = ObjectNodeOf(node);
    const TObjectKey* object = KeyOf(objectNode);
    TOraDatabase* database = GetManagerDatabase();
    if (!object || !database)
        return;
    if (objectNode != m_shown) {
        paScriptHeader->setText(Format(" %s [%s]", GetKindSingularCaption(object->Kind), objectNode->Text()));
        {
            // Opens a scope of its own, so the user's DDL options are back as soon as the text is
            // loaded or has failed.
            const TSearchDDLOptions options(*database);
            // Stays null until the load succeeds. After a failure the frame holds an error text,
            // and the next visit to the object must load again rather than take that text for its
            // DDL.
            m_shown = nullptr;
            try {
                frmDDL->ShowObjectDDL(TExplorerObject(*object), false);
            } catch (const EError& error) {
                frmDDL->SetDDLText(FormatLocalizedText("sRefreshObjectErrorFmt", "Can't refresh %s '%s'.\r\n%s",
                                                       GetKindSingularCaption(object->Kind).toLower(),
                                                       object->GetCaption(), QString(error.what())));
                return;
            }
        }
        // Needs the new text in the frame, since the matches are positions in it.
        AddMatchLines(*objectNode);
        m_shown = objectNode;
    }
    if (node->Level() == LineLevel)
        SelectMatch(*node);
}

void TfmOraMetaSearch::AddMatchLines(TTreeNode& objectNode)
{
    // An object gets its lines the first time it is shown and keeps them on later visits.
    if (objectNode.Count() > 0)
        return;
    for (const TMatchLine& line : FindMatchLines(frmDDL->GetDDLText(), m_info))
        objectNode.Add({line.Text}, ObjectKind::None, line.Match)->SetImage(Icon("edit-find"));
}

void TfmOraMetaSearch::SelectMatch(const TTreeNode& lineNode)
{
    if (const TTextRange* match = lineNode.DataAs<TTextRange>()) {
        frmDDL->frmEdit->smmEdit->Searchable().SelectMatch(*match, false);
    }
}

namespace {

/// The found objects and their match lines, in the order of the tree.
void CollectMatchNodes(const TTreeNode& parent, TTreeNode::List& nodes)
{
    for (int i = 0; i < parent.Count(); ++i) {
        TTreeNode* child = parent.Child(i);
        // A node is added before its children are visited, so an object comes directly before its
        // own lines.
        if (child->Level() >= ObjectLevel)
            nodes.push_back(child);
        CollectMatchNodes(*child, nodes);
    }
}

} // namespace

TTreeNode* NextMatchNode(const TTreeList& results, TTreeNode* from)
{
    TTreeNode::List nodes;
    CollectMatchNodes(results.Root(), nodes);
    if (nodes.empty())
        return nullptr;
    // Take object A with lines a1 and a2, then B not yet shown: the list is A, a1, a2, B. From a1
    // it goes to a2, from a2 to B, and from B round to A, which stands for a1. A null or a kind
    // node is not in the list and also leads to the front.
    const auto at = from ? std::ranges::find(nodes, from) : nodes.end();
    TTreeNode* node = at == nodes.end() || std::next(at) == nodes.end() ? nodes.front() : *std::next(at);
    return node->Level() == ObjectLevel && node->Count() > 0 ? node->Child(0) : node;
}

void TfmOraMetaSearch::NextMatch()
{
    TTreeNode* node = NextMatchNode(*tlResults, tlResults->FocusedNode());
    if (!node)
        return;
    // The result is shown right here, so a pending timeout has nothing left to do.
    m_timer.stop();
    ShowResult(node);
    // ShowResult may just have added the lines of an object reached for the first time, so the
    // step to its first line is made here. If its DDL could not be loaded there are none, and the
    // object itself takes the focus.
    if (node->Level() == ObjectLevel && node->Count() > 0) {
        node = node->Child(0);
        SelectMatch(*node);
    }
    // Without the blocker the change of focus would reach FocusChanged and could start the timer
    // for a node that is already shown.
    const QSignalBlocker quiet(tlResults);
    tlResults->SetFocusedNode(node);
    tlResults->scrollTo(tlResults->IndexOf(node));
}

void TfmOraMetaSearch::OpenObject(TTreeNode* node)
{
    // A match line stands for its object.
    if (const TObjectKey* object = KeyOf(ObjectNodeOf(node)); object && object->Database())
        OpenObjectEditorViaExplorer(*object);
}

void TfmOraMetaSearch::ObjectActionsUpdate()
{
    TfmBaseDBDependTool::ObjectActionsUpdate();
    const bool running = IsSearching();
    const bool explorer = !running && m_found;
    // Expanded only when it changes from hidden to shown, so later updates leave a group that the
    // user has collapsed as it is.
    if (explorer && ngExplorer->isHidden()) {
        ngExplorer->show();
        ngExplorer->SetExpanded(true);
    } else if (!explorer) {
        ngExplorer->hide();
    }
    aSearch->setEnabled(!running);
    aNextMatch->setEnabled(explorer);
    icbDatabases->setEnabled(!running);
    bbDBList->setEnabled(!running);
}

bool TfmOraMetaSearch::FormCloseQuery()
{
    if (IsSearching()) {
        // Makes SearchDone report an interruption, even if the broken server call ends the worker
        // with an error.
        m_interrupted = true;
        m_thread->Terminate();
        // The base class is asked only after the worker has ended.
        m_thread->WaitFor();
    }
    return TfmBaseDBDependTool::FormCloseQuery();
}

void OpenMetadataSearch()
{
    const TSearchInfo& info = FindOptions();
    TOraDatabase* database = dmGlobal().GetDatabases().FindByAlias(info.Database);
    if (!database)
        return;
    // An open window is used again, and its Search() decides whether the record calls for a new
    // run.
    TfmOraMetaSearch* window = FindFormOfClass<TfmOraMetaSearch>();
    if (window)
        window->Show();
    else
        window = OpenForm<TfmOraMetaSearch>();
    window->Search(*database, info);
}

bool SearchInMetadata(const QString& text)
{
    if (text.isEmpty()) {
        if (!ShowFindTextDialog(true))
            return false;
    } else {
        // Only the text is replaced; the database and the other settings stay as the record last
        // held them.
        FindOptions().FindText = text;
    }
    OpenMetadataSearch();
    return true;
}

bool SearchMetadataFor(const TObjectKey& object)
{
    TOraDatabase* database = object.Database();
    if (!database)
        return false;
    // Text and database come from the object, while the remaining settings are those of the last
    // search.
    FindOptions().FindText = object.Name;
    FindOptions().Database = *database->Alias;
    OpenMetadataSearch();
    return true;
}

} // namespace quillon
