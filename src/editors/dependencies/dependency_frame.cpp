/*
 * Shows two trees, the objects that depend on one object and those it depends on, with the DDL of
 * the focused entry below. ShowDependencies drops a running load, clears both trees and starts a
 * thread; ThreadDone takes its result and fills the trees through TDependencyTree, or puts the
 * failure into the status bar. Focus and activation in either tree lead to ShowEntry and
 * OpenEntry. The focused path of each tree outlives a reload, so the same entry is found again.
 * The splitters are kept as ratios, which a resize applies.
 */
#include "editors/dependencies/dependency_frame.h"

#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "settings/app_settings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>

#include <cmath>

namespace quillon {
namespace {

constexpr int DDLHeight = 159;
constexpr int LeftWidth = 223;
constexpr int VSplitterWidth = 5;
constexpr int HSplitterHeight = 8;
enum StatusPanel { TextPanel, ProgressPanel };

// Categories carry a tree image index as their kind, while entries and schemas carry the
// ObjectKind itself. Only an index that translates back to a kind marks a category, so new nodes
// must keep to this split.
bool IsCategory(const TTreeNode& node)
{
    return ObjectKindFromTreeImageIndex(node.Kind()) != ObjectKind::None;
}

/// Places entries in a list under their schema and kind, each in constant time, and sorts once at the end.
class TDependencyTree {
public:
    // The list of kinds serves twice: it names the categories to create when empty, and its order
    // is the order in which Sort places categories.
    TDependencyTree(TTreeList& list, TOraDatabase& database)
        : m_list(list), m_database(database), m_kinds(Server().CollectChildKinds(database))
    {
    }

    // Has to run before the entries are added or after them alike, since Category finds an
    // existing node again. A kind outside schemas gets one empty schema name and so one category
    // at the root; the Schema kind is skipped because schemas are themselves the parents.
    void AddEmptyCategories()
    {
        const QStringList schemas = Server().GetSchemaNames(&m_database);
        for (const ObjectKind kind : std::as_const(m_kinds)) {
            for (const QString& schema : IsSchemaObjectKind(kind) ? schemas : QStringList{QString()}) {
                if (kind != ObjectKind::Schema)
                    Category(kind, schema);
            }
        }
    }

    void Add(const TOraDependency& entry)
    {
        ObjectKind kind = CollectionKindToObjectKind(TypeWordToCollectionKind(entry.Type));
        // For a foreign key, Owner is looked up among the names of tables added so far. A key with
        // the owner EMP goes under the node of EMP, which must have come earlier in the entries;
        // without that node the key is left out. It gets no Data, so it shows no DDL.
        if (kind == ObjectKind::ForeignKey) {
            if (TTreeNode* table = m_tables.value(entry.Owner))
                table->Add({entry.Name}, kind);
            return;
        }
        if (!IsShown(entry, kind))
            return;
        // The dictionary has one word for object types and array types.
        if (const auto* type = kind == ObjectKind::ObjectType ? entry.FindMetaItem(m_database) : nullptr)
            kind = Server().GetObjectKind(*type);
        const TExplorerObject object(&m_database, kind, entry.Name, entry.Owner);
        // Child returns the existing node for a text already filed in this category, so an entry
        // that occurs twice appears once.
        TTreeNode& node = Child(Category(kind, entry.Owner), object.GetQualifiedName(), kind);
        node.Data = object;
        if (kind == ObjectKind::Table)
            m_tables[entry.Name] = &node;
    }

    void Sort(TTreeNode& parent) const
    {
        // Nodes that are no category get -2 and come first, by text. A category whose kind is not
        // in m_kinds gets -1, and the others follow from 0 in the order of m_kinds, with the text
        // deciding between equals.
        const auto key = [this](const TTreeNode& node) {
            return std::pair(IsCategory(node) ? m_kinds.indexOf(ObjectKindFromTreeImageIndex(node.Kind())) : -2,
                             node.Text());
        };
        parent.SortChildren([&](const TTreeNode& a, const TTreeNode& b) { return key(a) < key(b); });
        for (TTreeNode* child : parent.Children()) {
            if (child->Count() > 0)
                Sort(*child);
        }
    }

private:
    bool IsShown(const TOraDependency& entry, ObjectKind kind) const
    {
        // An entry reached through a database link is left out, except an index. A schema
        // restriction hides owners that are not on its list, but entries of PUBLIC and those
        // without an owner pass.
        const bool remote = !entry.LinkName.isEmpty() && kind != ObjectKind::Index;
        const bool hidden = m_database.SchemasRestricted && !entry.Owner.isEmpty() && entry.Owner != u"PUBLIC"
                            && !m_database.SchemasRestrictionList.Get().contains(entry.Owner);
        return TypeWordToCollectionKind(entry.Type) != CollectionKind::None && !remote && !hidden;
    }

    TTreeNode& Child(TTreeNode& parent, const QString& text, ObjectKind kind)
    {
        // The reference points into the hash, so nothing may be inserted into m_nodes until it has
        // been assigned. Adding to the tree does not touch the hash.
        TTreeNode*& node = m_nodes[{&parent, text}];
        if (!node)
            node = parent.Add({text}, kind);
        return *node;
    }

    TTreeNode& Category(ObjectKind kind, const QString& schema)
    {
        TTreeNode& parent = schema.isEmpty() ? m_list.Root() : Child(m_list.Root(), schema, ObjectKind::Schema);
        return Child(parent, GetKindCaption(kind), ObjectKindTreeImageIndex(kind));
    }

    TTreeList& m_list;
    TOraDatabase& m_database;
    QList<ObjectKind> m_kinds;
    QHash<std::pair<const TTreeNode*, QString>, TTreeNode*> m_nodes;
    QHash<QString, TTreeNode*> m_tables;
};

} // namespace

TDependencyFrame::TDependencyFrame(QWidget* parent)
    : TBaseFrame(parent), frmWaiting(CreateFrame<TWaitingFrame>(true, this))
{
    Lay(paLeft, Flush{Column{frmOnObjCapt, tlOnObj}});
    Lay(paRight, Flush{Column{frmObjOnCapt, tlObjOn}});
    Lay(paDep, Flush{Panes{VSplitter, {Grow{paLeft}, Grow{paRight}}}});
    Lay(paDDL, Flush{Column{frmDDLCapt, Grow{frmDDL}}});
    Lay(this, Flush{Column{Grow{Panes{HSplitter, {Grow{paDep}, paDDL}}}, sbStatusBar}});
    HSplitter->SetControl(paDDL, DDLHeight);
    HSplitter->setHandleWidth(HSplitterHeight);
    VSplitter->setHandleWidth(VSplitterWidth);
    VSplitter->setSizes({LeftWidth, width()});
    When(VSplitter, &QSplitter::splitterMoved, [this] {
        // The ratio is the width of both lists over that of the left one: 200 and 300 give 2.5,
        // and ApplyRatios gets 200 back from 500 / 2.5. A collapsed left list is skipped, as it
        // would divide by zero.
        if (paLeft->width() > 0)
            m_leftRatio = double(paRight->width()) / paLeft->width() + 1;
    });
    When(HSplitter, &TSplitter::Moved, [this] {
        // A closed DDL panel would store a ratio of 1 and lose the height it should open to again.
        if (HSplitter->IsOpen() && paDep->height() > 0)
            m_ddlRatio = double(paDDL->height()) / paDep->height() + 1;
    });
    sbStatusBar->SetPanelControl(ProgressPanel, pbProgress);
    // These titles are filled at run time with the names of objects, so the localizer must leave
    // them alone.
    for (TTitlePanel* title : {frmOnObjCapt, frmObjOnCapt, frmDDLCapt}) {
        title->SetAlignment(Qt::AlignLeft);
        Localizer.Exclude(title);
    }
    SetUpList(*tlOnObj);
    SetUpList(*tlObjOn);
    frmWaiting->OnCancel = [this] { StopLoading(); };
}

void TDependencyFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    ApplyRatios();
}

void TDependencyFrame::ApplyRatios()
{
    // Halves round to even, as the current rounding mode does.
    if (paLeft->isVisibleTo(this) && paRight->isVisibleTo(this)) {
        // With 405 pixels for the lists and a ratio of 2, 202.5 rounds to 202 and the right list
        // gets 203. A panel narrower than the handle makes the sum negative, hence the lower bound
        // of 0.
        const int lists = paDep->width() - VSplitter->handleWidth();
        const int left = int(std::nearbyint(lists / m_leftRatio));
        VSplitter->setSizes({left, std::max(0, lists - left)});
    }
    // While the DDL is closed, the height is what it opens to.
    HSplitter->SetControlSize(height() - int(std::nearbyint((height() - HSplitter->handleWidth()) / m_ddlRatio)));
}

void TDependencyFrame::SetUpList(TTreeList& list)
{
    // OpenEntry toggles a node without an object on activation; the tree's own expansion on a
    // double click would undo that.
    list.setExpandsOnDoubleClick(false);
    list.installEventFilter(this);
    // A category with entries is bold and counts them; a schema is bold when something is filed under it, and so is
    // the users folder always.
    list.OnGetCellStyle = [](const TTreeNode& node, int, TCellStyle& style) {
        const bool category = IsCategory(node);
        const auto filled = [](const TTreeNode* child) { return child->Count() > 0; };
        style.Bold = (category && node.Count() > 0)
                     || (!category && !node.Parent() && std::ranges::any_of(node.Children(), filled))
                     || node.Kind() == ObjectKindTreeImageIndex(ObjectKind::User);
        // The count belongs to the style and not to the node's text, so the saved focus paths
        // still match when the number of entries changes.
        if (category && node.Count() > 0)
            style.Suffix = Format("(%d)", node.Count());
    };
    When(&list, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) { ShowEntry(node); });
    When(&list, &TTreeList::NodeActivated, [this, &list](TTreeNode* node) { OpenEntry(list, *node); });
}

bool TDependencyFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == tlOnObj || watched == tlObjOn) && !IsDestroying()) {
        // Moving between the trees shows the entry of the one entered, even though its focused
        // node did not change. Coming back from another window or a popup leaves the DDL as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ShowEntry(static_cast<TTreeList*>(watched)->FocusedNode());
    }
    return TBaseFrame::eventFilter(watched, event);
}

void TDependencyFrame::FrameDestroy()
{
    m_thread.reset();
}

void TDependencyFrame::ShowDependencies(const TExplorerObject& object)
{
    // The old thread must go before m_object changes, because ThreadDone files its result under
    // the object held there.
    m_thread.reset();
    m_object = object;
    frmOnObjCapt->SetTitle(FormatLocalizedText("sOnObjCapt", " Objects that depend on <%s>", object.GetCaption()));
    frmObjOnCapt->SetTitle(FormatLocalizedText("sObjOnCapt", " Objects that <%s> depends on", object.GetCaption()));
    for (TTreeList* list : {tlOnObj, tlObjOn}) {
        QStringList path;
        // The path runs from the root down and is taken before the tree is cleared. An empty tree
        // leaves the stored path alone, so an interrupted load does not lose the user's place.
        for (const TTreeNode* node = list->FocusedNode(); node; node = node->Parent())
            path.prepend(node->Text());
        if (!path.isEmpty())
            m_focusPaths[list] = path;
        list->SetFocusedNode(nullptr);
        list->Clear();
    }
    frmDDL->SetDatabase(object.Database());
    ShowEntry(nullptr);
    sbStatusBar->SetPanelText(TextPanel, GetLocalizedText("sDependenceAnalysis", "Dependence Analysis..."));
    pbProgress->reset();
    pbProgress->show();
    frmWaiting->ShowWaiting();

    m_thread = std::make_unique<TOraDependencyThread>(*object.Database(), ObjectKindToCollectionKind(object.Kind),
                                                      object.Name, object.Owner);
    m_thread->OnProgress = [this](int position, int maximum) {
        // QProgressBar ignores a value above its maximum, so the maximum is raised to the position
        // when the thread runs past its estimate.
        pbProgress->setMaximum(std::max(position, maximum));
        pbProgress->setValue(position);
        ProgressChanged();
    };
    m_thread->OnTerminate = [this] { ThreadDone(); };
    m_thread->Resume();
    ProgressChanged();
}

int TDependencyFrame::LoadingPercent() const
{
    // A reset bar has a value below its minimum, which is lifted to the minimum and gives 0. With
    // a range of 0 to 40, the value 10 gives 25; an empty range gives 0 instead of a division by
    // zero.
    const int steps = pbProgress->maximum() - pbProgress->minimum();
    return steps > 0
               ? qRound((std::max(pbProgress->value(), pbProgress->minimum()) - pbProgress->minimum()) * 100.0 / steps)
               : 0;
}

void TDependencyFrame::ProgressChanged()
{
    if (OnProgressChanged)
        OnProgressChanged();
}

void TDependencyFrame::StopLoading()
{
    // The thread stays in m_thread here; ThreadDone takes it over and reports the interruption.
    if (m_thread)
        m_thread->Terminate();
}

void TDependencyFrame::ThreadDone()
{
    // Taking the thread out leaves m_thread empty for the next load, while the local keeps Result
    // alive until the trees are filled.
    const TThreadPtr<TOraDependencyThread> thread = std::move(m_thread);
    const std::exception_ptr failure = thread->TakeError();
    QString problem = thread->Terminated() ? GetLocalizedText("sInterrupted", "Interrupted by user!") : QString();
    try {
        // Rethrowing brings the thread's error to the same handler as an error while filling. An
        // interruption takes precedence: its message stays, and no list is filled.
        if (failure && problem.isEmpty())
            std::rethrow_exception(failure);
        if (problem.isEmpty() && m_object.Database()) {
            FillList(*tlObjOn, thread->Result.GetUses());
            FillList(*tlOnObj, thread->Result.GetUsedBy());
        }
    } catch (const std::exception& error) {
        problem = FormatLocalizedText("sErrorFmt", "Error: %s", MessageOf(error));
    }

    pbProgress->hide();
    ProgressChanged();
    // An error may span several lines; simplified() folds them into one for the status bar.
    sbStatusBar->SetPanelText(
        TextPanel, problem.isEmpty() ? GetLocalizedText("sCompletedSuccessfully", "Process completed successfully!")
                                     : problem.simplified());
    // Lists with any node are shown even after a problem, which the status bar then tells alone.
    // Empty categories count as content too, so with that option on, the message about missing
    // dependencies may not appear.
    if (tlOnObj->Count() > 0 || tlObjOn->Count() > 0)
        frmWaiting->HideWaiting();
    else if (!problem.isEmpty())
        frmWaiting->ShowPlainMessage(problem);
    else {
        QApplication::beep();
        frmWaiting->ShowPlainMessage(FormatLocalizedText("sNoDependencies", "There are no dependencies for %s '%s'.",
                                                         GetKindSingularCaption(m_object.Kind).toLower(),
                                                         m_object.GetCaption()));
    }
}

void TDependencyFrame::FillList(TTreeList& list, const std::vector<TOraDependency>& entries)
{
    const auto& options = GetOraAppSettings().GetToolOptions();
    {
        const TUpdateLock lock(list);
        TDependencyTree tree(list, *m_object.Database());
        if (options.ShowEmptyDependencyCategories)
            tree.AddEmptyCategories();
        for (const TOraDependency& entry : entries)
            tree.Add(entry);
        tree.Sort(list.Root());
    }
    if (options.ExpandDepends)
        list.ExpandBranch();

    // One missing step makes the node null for the rest of the path, so a path is restored whole
    // or not at all. Without a stored path the walk stays at the root, which counts as not
    // restored.
    TTreeNode* node = &list.Root();
    for (const QString& text : m_focusPaths.value(&list))
        node = node ? node->FindChild(text) : nullptr;
    const bool restored = node && node != &list.Root();
    // The first node has no DDL, and must not take away that of the other list.
    const QScopedValueRollback filling(m_filling, !restored || !node->Data.has_value());
    list.SetFocusedNode(restored ? node : list.Node(0));
}

void TDependencyFrame::ShowEntry(const TTreeNode* node)
{
    if (m_filling)
        return;
    // Schemas, categories and foreign keys carry no object; for them the title and the DDL are
    // emptied.
    const auto* object = node ? node->DataAs<TExplorerObject>() : nullptr;
    frmDDLCapt->SetTitle(object ? FormatLocalizedText("sDepndDDLCapt", " [%s]", object->GetCaption()) : QString());
    frmDDL->ClearDDLText();
    try {
        if (object)
            frmDDL->ShowObjectDDL(*object, true);
    } catch (const std::exception& error) {
        // The error stands in the DDL pane as an SQL comment, in place of the text that could not
        // be loaded.
        frmDDL->SetDDLText("/* " + MessageOf(error) + " */");
    }
}

void TDependencyFrame::OpenEntry(TTreeList& list, TTreeNode& node)
{
    const auto* object = node.DataAs<TExplorerObject>();
    // The action gets a copy of the object, since the original belongs to the node and would go
    // with it if the tree were cleared meanwhile. Without a connection nothing happens.
    if (!object)
        list.SetExpanded(&node, !list.IsExpanded(&node));
    else if (object->Database() && object->Database()->IsConnected())
        Explorer().ExecuteObjectAction(TExplorerObject(*object));
}

} // namespace quillon
