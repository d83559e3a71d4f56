/*
 * Lets the user pick objects of one database into a print list and turns that list into one report
 * document, previewed or printed. ShowKind and ShowAllKinds fill the two tree lists from the
 * database's collections and from m_printList, and Move carries rows across and keeps m_printList
 * in step with them. The print list itself is the record: the tree nodes are matched back to it by
 * name and kind, and the option boxes edit its Options bits. Build hands a sorted view of it to a
 * report module, and m_building together with m_module lets Cancel reach that module while the
 * other commands are held off.
 */
#include "reports/metadata/print_metadata.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "controls/kit.h"
#include "controls/tree/tree_list.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/collection.h"
#include "metadata/core/iterators.h"
#include "metadata/database/database.h"
#include "reports/preview/report_preview.h"
#include "server/server.h"
#include "settings/app_settings.h"

#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

namespace quillon {
namespace {

using enum TPrintOption;

constexpr int HelpContext = 9150;

// Folds the options into one mask with OR, so their order and repeats do not matter and an empty
// list gives 0.
TMetaPrintOptions Bits(std::initializer_list<TPrintOption> options)
{
    TMetaPrintOptions bits = 0;
    for (const TPrintOption option : options)
        bits |= PrintBit(option);
    return bits;
}

/// A command of the "Show" menu: a kind, in the menu's order.
struct TShowAction {
    ObjectKind Kind;
    // Caption and Hint hold untranslated literals, which the constructor passes through Tr when it
    // builds the menu. The hint may be empty, as it is for the queue kinds.
    const char* Caption;
    const char* Hint;
    /// Offered only to a login that may read the DBA views.
    bool DBAOnly = false;
};

// The table is built once and returned by reference. Its order matters beyond the menu:
// DatabaseChanged pairs entry n here with entry n of m_showActions, so the two must keep the same
// length and order.
const std::vector<TShowAction>& ShowActions()
{
    using K = ObjectKind;
    static const std::vector<TShowAction> actions{
        {K::Table, "&Tables", "Show Tables"},
        {K::View, "&Views", "Show Views"},
        {K::Procedure, "&Procedures", "Show Procedures"},
        {K::Function, "&Functions", "Show Functions"},
        {K::Trigger, "Tri&ggers", "Show Triggers"},
        {K::DatabaseTrigger, "DB and Schema Triggers", "Show Database And Schema Triggers"},
        {K::Index, "&Indicies", "Show Indicies"},
        {K::Package, "Packages", "Show Packages"},
        {K::PackageBody, "Package &Bodies", "Show Package Bodies"},
        {K::Sequence, "&Sequences", "Show Sequences"},
        {K::Cluster, "&Clusters", "Show Clusters"},
        {K::MaterializedView, "&Materialized Views", "Show Materialized Views"},
        {K::MaterializedViewLog, "Materialized View Logs", "Show Materialized View Logs"},
        {K::Synonym, "S&ynonyms", "Show Synonyms"},
        {K::DatabaseLink, "&Database Links", "Show Database Links"},
        {K::ObjectType, "Object Types", "Show Object Types"},
        {K::ObjectTypeBody, "Object Type Bodies", "Show Object Type Bodies"},
        {K::ArrayType, "Array Types", "Show Array Types"},
        {K::Library, "Libraries", "Show Libraries"},
        {K::JavaSource, "Java Sources", "Show Java Sources"},
        {K::IndexType, "Index Types", "Show Index Types"},
        {K::Queue, "Queue", ""},
        {K::QueueTable, "Queue Table", ""},
        {K::Operator, "&Operators", "Show Operators"},
        {K::Dimension, "&Dimensions", "Show Dimensions"},
        {K::Context, "Contexts", "Show Contexts"},
        {K::User, "Users", "Show Users"},
        {K::Role, "Roles", "Show Roles", true},
        {K::Profile, "Profiles", "Show Profiles", true},
        {K::ConsumerGroup, "Consumer Groups", "Show Consumer Groups"},
        {K::ResourcePlan, "Resource Plans", "Show Resource Plans"},
        {K::Directory, "Directories", "Show Directories"},
        {K::Tablespace, "Tablespaces", "Show Tablecpaces", true},
        {K::RollbackSegment, "Rollback Segments", "Show Rollback Segments", true},
        {K::RedoLogGroup, "Redo Log Groups", "Show Redo Log Groups", true},
    };
    return actions;
}

/// The kinds that have no report, or that the window does not offer.
bool IsUnprintable(ObjectKind kind)
{
    // The iterators come from two separate calls, so PrintableKinds must give the same sequence
    // each time for the comparison to mean anything.
    return std::ranges::find(PrintableKinds(), kind) == PrintableKinds().end();
}

/// The kinds of the "Show" menu that the database's login may list, in the menu's order.
std::vector<ObjectKind> ShownKinds(const TOraDatabase& database)
{
    // ShowAllKinds lists by this, so a login without catalog privileges gets no DBA-only kinds
    // there, just as DatabaseChanged hides their commands.
    std::vector<ObjectKind> kinds;
    for (const TShowAction& action : ShowActions())
        if (!action.DBAOnly || database.HasCatalogPrivileges)
            kinds.push_back(action.Kind);
    return kinds;
}

// Joins name and kind into one string for the set in ShowKind. The control character between them
// keeps different pairs apart: without it, name "A1" with kind 2 and name "A" with kind 12 would
// both give "A12". The kind is needed because a package and its body, for instance, share a name.
QString Key(const QString& name, ObjectKind kind)
{
    return name + QChar(1) + QString::number(int(kind));
}

} // namespace

// For each kind these are exactly the options that IsOptionApplicable accepts, so a new entry
// starts with everything that applies to it. A change to one function needs the matching change in
// the other.
TMetaPrintOptions DefaultPrintOptions(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Table:
        return Bits({Fields, Indices, Description, DDL, ForeignKeys, Checks, Triggers, Keys});
    case ObjectKind::View:
        return Bits({Fields, Description, DDL, ForeignKeys, Triggers, Keys});
    case ObjectKind::MaterializedView:
        return Bits({Description, DDL, Triggers});
    case ObjectKind::Operator:
    case ObjectKind::IndexType:
    case ObjectKind::Queue:
    case ObjectKind::QueueTable:
        return Bits({Description, DDL});
    default:
        return Bits({DDL});
    }
}

// Guards OptionClicked against giving an object a part its kind lacks. The switch has no default,
// so a compiler that warns about unhandled enumerators points here when an option is added; a
// value outside the cases gives false.
bool IsOptionApplicable(ObjectKind kind, TPrintOption option)
{
    const bool table = kind == ObjectKind::Table, view = kind == ObjectKind::View;
    switch (option) {
    case Fields:
    case ForeignKeys:
    case Keys:
        return table || view;
    case Indices:
    case Checks:
        return table;
    case Triggers:
        return table || view || kind == ObjectKind::MaterializedView;
    case Description:
        return table || view || kind == ObjectKind::Operator || kind == ObjectKind::MaterializedView
               || kind == ObjectKind::IndexType || kind == ObjectKind::Queue || kind == ObjectKind::QueueTable;
    case DDL:
        return true;
    }
    return false;
}

// Sets up the lists, layout, menu and navigation bar first and connects the signals after them. No
// objects are listed here; that happens in DatabaseChanged.
TfmOraPrintMetadata::TfmOraPrintMetadata()
{
    for (TTreeList* list : {tlAllObjects, tlPrintObjects}) {
        list->SetColumns({{"cxtlcName", "Name"}, {"cxtlcDescription", "Description"}});
        list->SetReadOnly(true);
        list->SetMultiSelect(true);
        // Nodes dragged from the other list, with some selected there, move over as by its button.
        list->setDragEnabled(true);
        // Each list accepts drops just from the other one. The handlers capture that other list,
        // and the drop moves its whole selection, whatever row it lands on.
        TTreeList* other = list == tlAllObjects ? tlPrintObjects : tlAllObjects;
        list->OnDragOver = [other](const QDropEvent& event, TTreeNode*) {
            return TTreeList::SourceOf(event) == other && other->SelectionCount() > 0;
        };
        list->OnDrop = [this, other](const QDropEvent&, TTreeNode*) { Move(*other, false); };
    }
    for (TTreeList* list : {tlAllObjects, tlPrintObjects}) {
        // The chosen and the focused rows stand out also while the other list has the focus.
        QPalette palette = list->palette();
        for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        list->setPalette(palette);
        // The style depends on the row alone and ignores the column, so the focused row is
        // coloured across its full width.
        list->OnGetCellStyle = [list](const TTreeNode& node, int, TCellStyle& style) {
            if (&node == list->FocusedNode()) {
                style.Color = list->palette().color(QPalette::Active, QPalette::HighlightedText);
                style.Background = list->palette().color(QPalette::Active, QPalette::Highlight);
            }
        };
    }
    for (QCheckBox* box : {chFields, chForeignKeys, chChecks, chIndices, chKeys, chTriggers, chDDL, chDescription})
        box->setChecked(true);
    QFont bold = paAllObjectsHeader->font();
    bold.setBold(true);
    for (QLabel* title : {paAllObjectsHeader, paPrintObjectsHeader, paPrintOptionsHeader})
        title->setFont(bold);
    Lay(paPrintOptions, Column{paPrintOptionsHeader, Row{Column{chFields, chForeignKeys, chChecks, chIndices},
                                                         Column{chKeys, chTriggers, chDDL, chDescription}}});
    // The options stay hidden until a row of the print list is selected; the SelectionChanged
    // handler below shows them.
    paPrintOptions->hide();
    Lay(paClient, Row{Grow{Column{paAllObjectsHeader, Grow{tlAllObjects}}},
                      Column{Stretch{}, buAddAll, buAdd, Gap{16}, buRemove, buRemoveAll, Stretch{}},
                      Grow{Column{paPrintObjectsHeader, Grow{tlPrintObjects}, paPrintOptions}}});

    bbShow->setMenu(pmShow);
    bbShow->setPopupMode(QToolButton::InstantPopup);
    AddCommands(ngGeneral, {aPreview, aPrint, aCancelReport});
    ToolBar->Links().InsertBefore(aPreview, bbShow);
    // The toolbar docks above or below the lists, or floats.
    ToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    ToolBar->setFloatable(true);
    pmShow->addAction(aShowAllObjects);
    for (const TShowAction& action : ShowActions()) {
        QAction* show = pmShow->addAction(KindIcon(action.Kind), Tr(action.Caption));
        show->setToolTip(Tr(action.Hint));
        // The button takes over the icon of the chosen command, so it shows which kind was picked
        // last. The kind is captured by value.
        connect(show, &QAction::triggered, this, [this, show, kind = action.Kind] {
            bbShow->setIcon(show->icon());
            ShowKind(kind);
        });
        // Appended for every entry, including the DBA-only ones, so that the positions match those
        // of ShowActions.
        m_showActions.emplace_back(show, action.Kind);
    }
    // The navigation group lists the kinds in the order of the commands, which has the queues last.
    nbNavBar->AddGroup(ngObjects);
    AddNavItem(ngObjects, aShowAllObjects);
    // Two passes over the same commands: the first takes those for which the queue test is false,
    // the second takes Queue and Queue Table. The order within each pass stays that of the menu.
    for (const bool queues : {false, true})
        for (const auto& [show, kind] : m_showActions)
            if ((kind == ObjectKind::Queue || kind == ObjectKind::QueueTable) == queues)
                AddNavItem(ngObjects, show);
    WhenExecuted(aPreview, [this] { Preview(); });
    // Cancelling just raises a flag on the running module; Build looks at it after the module
    // returns. Outside a build m_module is null and the command does nothing.
    WhenExecuted(aCancelReport, [this] {
        if (m_module)
            m_module->Cancelled = true;
    });
    WhenExecuted(aShowAllObjects, [this] {
        bbShow->setIcon(aShowAllObjects->icon());
        ShowAllKinds();
    });
    When(buAdd, &QToolButton::clicked, [this] { AddSelected(); });
    When(buAddAll, &QToolButton::clicked, [this] { AddAll(); });
    When(buRemove, &QToolButton::clicked, [this] { RemoveSelected(); });
    When(buRemoveAll, &QToolButton::clicked, [this] { RemoveAll(); });
    When(tlAllObjects, &TTreeList::NodeActivated, [this](TTreeNode*) { AddSelected(); });
    When(tlPrintObjects, &TTreeList::NodeActivated, [this](TTreeNode*) { RemoveSelected(); });
    // With nothing selected the options panel disappears, since its boxes describe and change the
    // selected rows.
    When(tlPrintObjects, &TTreeList::SelectionChanged, [this] {
        paPrintOptions->setVisible(tlPrintObjects->SelectionCount() > 0);
        UpdateOptionChecks();
    });
    When(tlPrintObjects, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) { FocusedPrintNodeChanged(node); });
    // Box and option are copied into the handler because the vector from OptionBoxes is gone once
    // the loop ends. The signal is clicked, which Qt sends for user actions and not for setChecked
    // or setCheckState, so redrawing the boxes never edits the print list.
    for (const auto& [box, option] : OptionBoxes())
        When(box, &QCheckBox::clicked, [this, box = box, option = option] { OptionClicked(box, option); });
    UpdateTitles();
    SetHelpContext(this, HelpContext);
}

TfmOraPrintMetadata::~TfmOraPrintMetadata() = default;

void TfmOraPrintMetadata::LocalizerLanguageChanged()
{
    TfmBaseDBDependTool::LocalizerLanguageChanged();
    UpdateTitles();
}

// The one place that ties boxes to options; the constructor, UpdateOptionChecks and
// FocusedPrintNodeChanged walk it, so a new option box must be added here to take part.
std::vector<std::pair<QCheckBox*, TPrintOption>> TfmOraPrintMetadata::OptionBoxes() const
{
    return {{chFields, Fields},           {chIndices, Indices}, {chDescription, Description}, {chDDL, DDL},
            {chForeignKeys, ForeignKeys}, {chChecks, Checks},   {chTriggers, Triggers},       {chKeys, Keys}};
}

// The window title set here is also what GetObjectName returns.
void TfmOraPrintMetadata::UpdateCaption()
{
    const TOraDatabase* database = GetManagerDatabase();
    setWindowTitle(database ? FormatLocalizedText("sPrintMetaCaption", "Print Metadata - [%s]", database->Alias.Get())
                            : GetLocalizedText("sPrintMetadata", "Print Metadata"));
    TfmBaseDBDependTool::UpdateCaption();
}

// Starts over for another database: the print list names objects of the previous one, so it is
// emptied along with both lists.
void TfmOraPrintMetadata::DatabaseChanged()
{
    tlAllObjects->Clear();
    tlPrintObjects->Clear();
    m_printList.clear();
    paPrintOptions->hide();
    TOraDatabase* database = GetManagerDatabase();
    for (std::size_t n = 0; n < m_showActions.size(); ++n) {
        // Without a database all the commands are shown; with one, the DBA-only commands need its
        // catalog privileges.
        const bool shown = !ShowActions()[n].DBAOnly || !database || database->HasCatalogPrivileges;
        m_showActions[n].first->setVisible(shown);
        m_showActions[n].first->setEnabled(shown);
    }
    // Tables are the starting kind. Without a database ShowKind would find no collection and put
    // up its warning box, so it is not called.
    if (database)
        ShowKind(ObjectKind::Table);
    UpdateCaption();
}

// Runs in two modes. On its own it replaces the contents of both lists; under ShowAllKinds, with
// m_showAll set, it appends to them, and the caller has cleared them beforehand.
void TfmOraPrintMetadata::ShowKind(ObjectKind kind)
{
    m_kind = kind;
    TOraDatabase* database = GetManagerDatabase();
    TOraCollectionBase* items = database ? database->GetCollection(ObjectKindToCollectionKind(kind)) : nullptr;
    // Cleared before the kind is checked, so a refused kind leaves both lists empty and not filled
    // with the rows of the one before.
    if (!m_showAll) {
        tlAllObjects->Clear();
        tlPrintObjects->Clear();
    }
    if (!items || IsUnprintable(kind)) {
        ShowWarningBox(GetLocalizedText("sNotAllowedObjectType", "Not allowed object type!"));
        return;
    }
    items->RefreshNamesIfExpired();
    // A kind whose comments come with the details reads those of all its objects in one go; "All Objects" shows no
    // descriptions, and reads none.
    const bool hasComments = Server().KindHasComments(database, ObjectKindToCollectionKind(kind));
    // The search stops at the first existing object whose properties are not loaded. If all are
    // loaded, or the remaining ones are new, the bulk read is skipped.
    if (hasComments && !m_showAll && std::ranges::any_of(*items, [](const TOraCollectionItemBase& item) {
            return !item.IsNew() && !item.HasLoadedProperties();
        }))
        TOraPropertySetIterator(*items).LoadCollection();
    // The print list is searched by a set, so that a long list does not make the listing slow.
    QSet<QString> chosen;
    for (const TPrintObject& object : m_printList)
        chosen.insert(Key(object.Name, object.Kind));
    {
        // The braces end this lock before the print list is locked and filled, so the first list
        // is done with its update by then.
        const TUpdateLock lock(*tlAllObjects);
        for (TOraCollectionItemBase& item : *items) {
            // The tables that the server keeps for a log, a materialized view or a nested table are not offered.
            if (item.GetStateFlag())
                continue;
            const QString name = item.GetQualifiedName();
            // An object is in one list or the other, never in both. Move relies on this, as it
            // adds to m_printList without looking for a duplicate.
            if (chosen.contains(Key(name, kind)))
                continue;
            // Objects without loaded properties get an empty description. Blank lines and tabs are
            // flattened for the one-line cell: "a", two line breaks and "b" become "a b", while a
            // single line break stays.
            QString description = item.HasLoadedProperties() ? item.GetComment() : QString();
            description.replace("\r\n\r\n", " ").replace(u'\t', u' ');
            tlAllObjects->Add({name, description}, kind);
        }
    }
    const TUpdateLock lock(*tlPrintObjects);
    // The rows are rebuilt from m_printList, so choices made under another kind survive a switch
    // and reappear when their kind is listed again.
    for (const TPrintObject& object : m_printList)
        if (object.Kind == kind)
            tlPrintObjects->Add({object.Name, object.Description}, kind);
    UpdateTitles();
    // In the all-kinds mode the columns are set once, by ShowAllKinds at its end.
    if (!m_showAll)
        DoVisibleHeaders(hasComments);
}

// The answer is taken from the available objects and applied to both lists. The scan stops at the
// first non-empty description; when the argument is false it does not run and the columns are
// hidden.
void TfmOraPrintMetadata::DoVisibleHeaders(bool kindHasComments)
{
    bool described = false;
    for (int n = 0; kindHasComments && !described && n < tlAllObjects->Count(); ++n)
        described = !tlAllObjects->Node(n)->Value(1).toString().isEmpty();
    for (TTreeList* list : {tlAllObjects, tlPrintObjects})
        list->Column(1).SetVisible(described);
}

// Calls ShowKind for each kind in turn with m_showAll raised. The flag marks the listing in
// progress and is lowered again on leaving, so a later ShowKind replaces the lists as usual.
void TfmOraPrintMetadata::ShowAllKinds()
{
    if (m_showAll)
        return;
    m_showAll = true;
    // Lowers the flag on every way out, an exception included; left raised, it would make each
    // later call return at once and ShowKind append without end.
    const auto lower = qScopeGuard([this] { m_showAll = false; });
    tlAllObjects->Clear();
    tlPrintObjects->Clear();
    // Kinds without a collection are passed over here, because ShowKind would answer each of them
    // with a warning box.
    if (TOraDatabase* database = GetManagerDatabase())
        for (const ObjectKind kind : ShownKinds(*database))
            if (database->GetCollection(ObjectKindToCollectionKind(kind)))
                ShowKind(kind);
    m_showAll = true;
    // Must run before the guard lowers the flag, or the titles would name just the last kind
    // listed.
    UpdateTitles();
    DoVisibleHeaders(false);
}

void TfmOraPrintMetadata::UpdateTitles()
{
    if (m_showAll) {
        paAllObjectsHeader->setText(GetLocalizedText("sAvailableObjects", "Available Objects"));
        paPrintObjectsHeader->setText(GetLocalizedText("sObjectsForPrinting", "Objects for Printing"));
        return;
    }
    // With a caption of "Tables" the titles read "Available Tables" and "Tables for Printing". The
    // first text is trimmed and given one space here, while the second brings its own leading
    // space.
    const QString plural = GetKindCaption(m_kind);
    paAllObjectsHeader->setText(GetLocalizedText("sAvailablePl", "Available").trimmed() + " " + plural);
    paPrintObjectsHeader->setText(plural + GetLocalizedText("sForPrinting", " for Printing"));
}

// The single path for the buttons, activation and drag and drop. The direction follows from which
// list is the source.
void TfmOraPrintMetadata::Move(TTreeList& from, bool all)
{
    // The nodes are gathered before anything moves, because deleting rows while walking by index
    // would shift the ones still to come.
    TTreeNode::List nodes;
    if (all) {
        for (int n = 0; n < from.Count(); ++n)
            nodes.push_back(from.Node(n));
    } else {
        nodes = from.SelectedNodes();
    }
    if (nodes.empty())
        return;
    const bool adding = &from == tlAllObjects;
    TTreeList& to = adding ? *tlPrintObjects : *tlAllObjects;
    // Finds where the focus goes once the rows are gone. If rows 2, 3 and 4 move, 4 - 3 + 1 gives
    // 2, the place the old row 5 slides into. It has to be worked out now, as the nodes are
    // deleted below.
    const int position = nodes.back()->Index() - int(nodes.size()) + 1;
    {
        const TUpdateLock fromLock(from);
        const TUpdateLock toLock(to);
        for (TTreeNode* node : nodes) {
            const QString name = node->Value(0).toString();
            const ObjectKind kind = node->Kind();
            // An entry joins with the default options of its kind, so removing an object and
            // adding it again discards the options changed in between.
            if (adding)
                m_printList.push_back({name, kind, node->Value(1).toString(), DefaultPrintOptions(kind)});
            else
                std::erase_if(m_printList,
                              [&](const TPrintObject& object) { return object.Name == name && object.Kind == kind; });
            // The values are copied to the other list before the node is deleted; name and kind
            // were read above for the same reason.
            to.Add(node->Values(), kind);
            node->Delete();
        }
    }
    // The clamp covers a move from the end: position 2 with two rows left becomes row 1. An
    // emptied list has no row to focus.
    if (from.Count() > 0)
        from.SetFocusedNode(from.Node(std::clamp(position, 0, from.Count() - 1)));
    if (tlPrintObjects->Count() == 0)
        paPrintOptions->hide();
    // Preview and Print depend on whether m_printList is empty, which may just have changed.
    ObjectActionsUpdate();
}

void TfmOraPrintMetadata::AddSelected()
{
    Move(*tlAllObjects, false);
}

void TfmOraPrintMetadata::AddAll()
{
    Move(*tlAllObjects, true);
}

void TfmOraPrintMetadata::RemoveSelected()
{
    Move(*tlPrintObjects, false);
}

void TfmOraPrintMetadata::RemoveAll()
{
    Move(*tlPrintObjects, true);
}

// Shows how far the selected rows share each option. With three rows selected, an option held by
// none is unticked, by all three ticked, and by two partly ticked. With no selection the count is
// 0 and the box is unticked. The comparison with the selection's size counts on one print list
// entry for each row.
void TfmOraPrintMetadata::UpdateOptionChecks()
{
    const TTreeNode::List selected = tlPrintObjects->SelectedNodes();
    for (const auto& [box, option] : OptionBoxes()) {
        // Disabled boxes keep the unticked state that FocusedPrintNodeChanged gave them.
        if (!box->isEnabled())
            continue;
        int holding = 0;
        for (const TTreeNode* node : selected)
            for (const TPrintObject& object : m_printList)
                if (object.Name == node->Value(0).toString() && object.Kind == node->Kind()
                    && (object.Options & PrintBit(option)))
                    ++holding;
        const QSignalBlocker blocker(box);
        box->setTristate(holding > 0 && holding < int(selected.size()));
        box->setCheckState(holding == 0                      ? Qt::Unchecked
                           : holding == int(selected.size()) ? Qt::Checked
                                                             : Qt::PartiallyChecked);
    }
}

// Enables the boxes by the focused row's kind, then has UpdateOptionChecks replace the provisional
// ticks of the enabled ones with the real state. The DDL box is left out and stays enabled. A null
// node counts as kind None.
void TfmOraPrintMetadata::FocusedPrintNodeChanged(TTreeNode* node)
{
    const ObjectKind kind = node ? node->Kind() : ObjectKind::None;
    for (const auto& [box, option] : OptionBoxes()) {
        if (option == DDL)
            continue;
        const QSignalBlocker blocker(box);
        box->setEnabled(option == Description ? kind != ObjectKind::Role : kind == ObjectKind::Table);
        box->setChecked(box->isEnabled());
    }
    UpdateOptionChecks();
}

// Applies the box to every selected object. In Qt a click on a partly ticked box moves it to
// ticked, so a mixed selection first gains the option throughout, where it applies. Dropping the
// third state keeps the next click to on and off.
void TfmOraPrintMetadata::OptionClicked(QCheckBox* box, TPrintOption option)
{
    box->setTristate(false);
    const bool on = box->checkState() == Qt::Checked;
    for (const TTreeNode* node : tlPrintObjects->SelectedNodes())
        for (TPrintObject& object : m_printList)
            if (object.Name == node->Value(0).toString() && object.Kind == node->Kind()) {
                // Removing needs no check of the kind, but adding does: ticking Checks with a
                // table and a view selected changes just the table.
                if (!on)
                    object.Options &= TMetaPrintOptions(~PrintBit(option));
                else if (IsOptionApplicable(object.Kind, option))
                    object.Options |= PrintBit(option);
            }
}

// Needs a current database, which it dereferences; Build checks for one first. The caller owns the
// module.
std::unique_ptr<TMetadataReports> TfmOraPrintMetadata::MakeReports() const
{
    auto reports = std::make_unique<TMetadataReports>(*GetManagerDatabase());
    reports->SettingsKey = ReportViewerSettingsKey(GetManagerDatabase());
    reports->Colors = GetOraAppSettings().GetEditorProperties().Colors;
    reports->Letter = GetOraAppSettings().GetReportOptions().PaperSize == TPaperSize::Letter;
    std::vector<const TPrintObject*> sorted;
    for (const TPrintObject& object : m_printList)
        sorted.push_back(&object);
    // Sorts pointers, so m_printList keeps its own order. The sort ignores case and is stable:
    // entries with equal names, such as a package and its body, stay in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TPrintObject* a, const TPrintObject* b) {
        return a->Name.compare(b->Name, Qt::CaseInsensitive) < 0;
    });
    for (const TPrintObject* object : sorted)
        reports->AddObject(object->Name, object->Kind, object->Options);
    return reports;
}

// Runs the report module and then shows or prints its pages. It does nothing without a database,
// with an empty print list or while another build is running; the last can be asked for because
// events are processed during the build.
void TfmOraPrintMetadata::Build(bool preview)
{
    if (!GetManagerDatabase() || m_printList.empty() || m_building)
        return;
    const auto reports = MakeReports();
    // The build lets the window's events through between objects, so that Cancel reaches it; Preview, Print and
    // closing stay disabled until it ends.
    reports->BetweenObjects = [] { QCoreApplication::processEvents(); };
    m_module = reports.get();
    m_building = true;
    ObjectActionsUpdate();
    // Declared after reports, so it runs before the module is destroyed and m_module never points
    // at a dead object. It runs when the function returns, so the commands stay held off during
    // the preview or print dialog as well.
    const auto done = qScopeGuard([this] {
        m_module = nullptr;
        m_building = false;
        ObjectActionsUpdate();
    });
    auto document = reports->Build();
    // Objects that were not found are reported even when the build was cancelled, as the flag is
    // tested afterwards.
    for (const QString& message : reports->NotFound)
        ShowErrorBox(message);
    if (reports->Cancelled)
        return;
    // Missing templates bring a warning but do not stop the pages that were built.
    if (!reports->MissingKinds.isEmpty())
        ShowWarningBox(FormatLocalizedText("sWarningReports", "Report templates are not found for %s",
                                           reports->MissingKinds.join(", ")));
    if (!document || document->PageCount() == 0)
        return;
    // The preview window takes ownership of the document and serves both outcomes: it is shown
    // modally, or it just sends the pages to the printer.
    auto window = CreateForm<TfmReportPreview>(std::move(document));
    if (preview) {
        window->ShowModal();
        return;
    }
    QPrinter printer;
    if (QPrintDialog(&printer, this).exec() == QDialog::Accepted)
        window->PrintOn(printer);
}

void TfmOraPrintMetadata::Preview()
{
    Build(true);
}

void TfmOraPrintMetadata::PrintWindow()
{
    Build(false);
}

// Preview and Print need a filled print list and no running build; Cancel is enabled just during
// one. Build calls this when it starts and when it ends, and Move after each change of the list.
void TfmOraPrintMetadata::ObjectActionsUpdate()
{
    TfmBaseDBDependTool::ObjectActionsUpdate();
    aPreview->setEnabled(!m_printList.empty() && !m_building);
    aPrint->setEnabled(aPreview->isEnabled());
    aCancelReport->setEnabled(m_building);
}

// During a build the window must stay, since Build is still on the stack and uses its members; the
// base class is not even asked then.
bool TfmOraPrintMetadata::FormCloseQuery()
{
    return !m_building && TfmBaseDBDependTool::FormCloseQuery();
}

} // namespace quillon
