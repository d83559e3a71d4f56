/*
 * Runs a modal picker that narrows a database's objects by kind and schema and hands the chosen
 * ones back as TExplorerObject values. Focusing a kind in the tree or changing the schema box
 * leads to ShowKindObjects, which refills the list model from the server's collection for that
 * kind. The constructor fills the box and the tree before it connects their signals, so the
 * filling does not load the list at each step. When the form is destroyed, its schema, kind and
 * view style are kept for the next dialog. The free functions at the end create the form, apply
 * the caller's start values and read the selection once the user accepts.
 */
#include "editors/framework/select_object_dialog.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "settings/app_settings.h"

#include <QAbstractListModel>

namespace quillon {
namespace {

constexpr QSize DefaultSize(680, 480);
constexpr QSize SmallestSize(400, 400);
constexpr int KindListWidth = 190;
constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
constexpr QSize IconCell(130, 64);
constexpr int SchemaBoxWidth = 170;
constexpr int HelpContext = 40;

// These two are shared by the dialogs of all databases, so a remembered schema may be missing from
// the next one. An empty schema means that none was chosen, and None that no kind has been used
// yet.
QString LastSelectSchema;
ObjectKind LastSelectKind = ObjectKind::None;

} // namespace

/// The names of a collection; a descriptor is made only for a chosen row.
class TObjectNamesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    /// Of one schema, or for an empty one of all, with qualified names.
    void Load(TOraCollectionBase* collection, ObjectKind kind, const QString& schema)
    {
        // The rows are replaced inside a model reset, so that the view drops its old indexes and
        // selection instead of applying them to other items.
        beginResetModel();
        m_icon = KindIcon(kind);
        m_qualified = schema.isEmpty();
        m_items.clear();
        for (int i = 0; collection && i < collection->Count(); ++i) {
            if (TOraCollectionItemBase& item = collection->GetItem(i); m_qualified || item.NameSpace() == schema)
                m_items.emplace_back(&item);
        }
        endResetModel();
    }

    // A row out of range makes at() throw rather than read past the end. Callers also test the
    // result for null.
    const TOraCollectionItemBase* Item(int row) const { return m_items.at(row); }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const TOraCollectionItemBase* item = Item(index.row());
        // SelectKindAndName looks for this text, so its name must have the form shown here:
        // qualified while all schemas are listed, bare for a single one.
        if (item && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
            return m_qualified ? item->GetFullName() : item->GetName();
        return role == Qt::DecorationRole ? m_icon : QVariant();
    }

private:
    std::vector<Handle<TOraCollectionItemBase>> m_items;
    QIcon m_icon;
    bool m_qualified = false;
};

// The list names what is left out, so a kind added to the enumeration is offered unless it is
// entered here. FillKindTree asks this only when the caller names no kinds of its own.
bool IsSelectableKind(ObjectKind kind)
{
    using enum ObjectKind;
    static constexpr ObjectKind Hidden[]{Schema,         Directory,         JavaSource,          JavaClass,
                                         JavaResource,   Context,           RollbackSegment,     RedoLogGroup,
                                         ConsumerGroup,  ResourcePlan,      SchedulerSchedule,   SchedulerProgram,
                                         SchedulerChain, SchedulerJobClass, SchedulerWindowGroup};
    return std::ranges::find(Hidden, kind) == std::end(Hidden);
}

TfmOraSelDBObject::TfmOraSelDBObject(TOraDatabase& database, const QList<ObjectKind>& kinds)
    : m_database(&database), m_objects(new TObjectNamesModel(this))
{
    Localizer.Exclude(this);
    Localizer.Exclude(cbSchema);
    SetCaption(FormatLocalizedText("sSelObjCapt", "Select Object - %s [%s]", *database.Alias, *database.Name));
    Lay(paObjects, Column{Row{laObjType, Stretch{}, "&Schema", cbSchema, bbIcons}, lvObj});
    Lay(this, Column{Grow{Panes{spMiddle, {tlObject, Grow{paObjects}}}}, frmOkCancel});
    spMiddle->SetControl(tlObject, KindListWidth);
    spMiddle->SetHotZone(false);
    resize(DefaultSize);
    setMinimumSize(SmallestSize);
    cbSchema->setMinimumWidth(SchemaBoxWidth);
    bbIcons->setCheckable(true);
    // The view style is the one chosen last in any dialog that offers both.
    bbIcons->setChecked(GetOraAppSettings().GetToolOptions().SelectObjectViewStyle);
    SetHelpContext(this, HelpContext);
    lvObj->setModel(m_objects);
    lvObj->setUniformItemSizes(true);
    // The toggle is not connected yet, so the style read from the settings has to be applied by
    // hand.
    ApplyViewStyle();
    FillSchemaList();
    FillKindTree(kinds);

    When(tlObject, &TTreeList::FocusedNodeChanged, [this] { tlObjectFocusedNodeChanged(); });
    When(lvObj, &QListView::doubleClicked, [this] { SetModalResult(ModalResult::Ok); });
    When(bbIcons, &QToolButton::toggled, [this] { ApplyViewStyle(); });
    WhenChanged(cbSchema, [this] { ShowKindObjects(); });
    EnableWhen(frmOkCancel->buOK, [this] { return lvObj->selectionModel()->hasSelection(); });
    // The tree's signal is connected by now, so focusing a kind here also loads the list for the
    // first time.
    if (kinds.isEmpty())
        SelectKindAndName({}, ObjectKind::None);
    else
        tlObject->SetFocusedNode(tlObject->Node(0));
}

void TfmOraSelDBObject::FormDestroy()
{
    // Index 0 is the entry for all schemas and is kept as an empty name. The controls are read
    // before the base class takes the form down.
    LastSelectSchema = cbSchema->currentIndex() > 0 ? cbSchema->currentText() : QString();
    LastSelectKind = GetSelectedKind();
    GetOraAppSettings().GetToolOptions().SelectObjectViewStyle = bbIcons->isChecked();
    TfmDialog::FormDestroy();
}

void TfmOraSelDBObject::FillSchemaList()
{
    // This entry must stay first: elsewhere index 0 means no schema filter, and any higher index
    // means that the text is a schema name.
    cbSchema->Add(GetLocalizedText("sAllbr", "< All >"), ObjectKind::SchemasFolder);
    for (const QString& name : Server().GetSchemaNames(m_database))
        cbSchema->Add(name, ObjectKind::Schema);
    // The choices run from weakest to strongest, and a name that is not found changes nothing. If
    // HR was used last but this database has no HR, the user's own schema stays selected.
    cbSchema->setCurrentIndex(0);
    SelectSchema(m_database->GetCurrentUserName());
    SelectSchema(LastSelectSchema);
}

void TfmOraSelDBObject::SelectSchema(const QString& schema)
{
    // Testing for more than 0 rejects both -1, for an unknown name, and 0, the entry for all
    // schemas.
    if (const int index = cbSchema->findText(schema); index > 0)
        cbSchema->setCurrentIndex(index);
}

void TfmOraSelDBObject::FillKindTree(const QList<ObjectKind>& kinds)
{
    for (const ObjectKind kind : Server().CollectChildKinds(*m_database)) {
        if (kinds.isEmpty() ? IsSelectableKind(kind) : kinds.contains(kind))
            tlObject->Add({GetKindSingularCaption(kind)}, kind);
    }
}

void TfmOraSelDBObject::HideSubObjectKinds()
{
    TTreeNode* focused = tlObject->FocusedNode();
    // The kind is read before the deletion, because the focused node may be among those deleted.
    const bool focusedGoes = focused && IsKindOfSetA(focused->Kind());
    tlObject->Root().DeleteChildrenIf([](const TTreeNode& node) { return IsKindOfSetA(node.Kind()); });
    if (focusedGoes)
        SelectKindAndName({}, ObjectKind::Table);
}

void TfmOraSelDBObject::SelectKindAndName(const QString& name, ObjectKind kind)
{
    if (kind == ObjectKind::None)
        kind = LastSelectKind == ObjectKind::None ? ObjectKind::Table : LastSelectKind;
    TTreeNode* node = tlObject->FindNode([kind](const TTreeNode& row) { return row.Kind() == kind; });
    if (!node)
        return;
    // Moving the focus runs tlObjectFocusedNodeChanged, which loads the rows that the name is then
    // looked up in.
    tlObject->SetFocusedNode(node);
    if (name.isEmpty() || m_objects->rowCount() == 0)
        return;
    for (const QModelIndex& row : m_objects->match(m_objects->index(0), Qt::DisplayRole, name, 1, Qt::MatchExactly))
        lvObj->setCurrentIndex(row);
}

void TfmOraSelDBObject::tlObjectFocusedNodeChanged()
{
    if (tlObject->FocusedNode() && !IsSchemaObjectKind(GetSelectedKind())) {
        // Without the blocker, resetting the schema would load the list once here and again at the
        // end of the method.
        const QSignalBlocker quiet(cbSchema);
        cbSchema->setCurrentIndex(0);
    }
    ShowKindObjects();
}

void TfmOraSelDBObject::ShowKindObjects()
{
    const ObjectKind kind = GetSelectedKind();
    const QString schema = cbSchema->currentIndex() > 0 ? cbSchema->currentText() : QString();
    const TBusyCursor busy(true);
    laObjType->setText(' ' + GetKindCaption(kind));
    // Emptied first, so that a failure to read the names leaves no rows of another kind.
    m_objects->Load(nullptr, kind, schema);
    if (TOraCollectionBase* collection = Server().GetKindCollection(ObjectKindToCollectionKind(kind), m_database))
        m_objects->Load(&collection->EnsureNamesRefreshed(), kind, schema);
    lvObj->setCurrentIndex(m_objects->index(0));
}

void TfmOraSelDBObject::ApplyViewStyle()
{
    const bool icons = bbIcons->isChecked();
    const int size = icons ? LargeIcon : SmallIcon;
    lvObj->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    // In icon mode Qt lets the user drag items about by default; Static keeps them in place.
    lvObj->setMovement(QListView::Static);
    lvObj->setResizeMode(QListView::Adjust);
    lvObj->setIconSize({size, size});
    lvObj->setGridSize(icons ? IconCell : QSize());
}

void TfmOraSelDBObject::SetMultiSelect()
{
    lvObj->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

ObjectKind TfmOraSelDBObject::GetSelectedKind() const
{
    return tlObject->FocusedNode() ? tlObject->FocusedNode()->Kind() : ObjectKind::None;
}

QList<TExplorerObject> TfmOraSelDBObject::GetSelection() const
{
    QList<TExplorerObject> objects;
    for (const QModelIndex& row : lvObj->selectionModel()->selectedIndexes()) {
        if (const TOraCollectionItemBase* item = m_objects->Item(row.row()))
            objects << TExplorerObject::CreateFromItem(*item);
    }
    return objects;
}

std::optional<TExplorerObject> SelectDBObject(TOraDatabase* database, const TObjectChoice& start)
{
    if (!database)
        return {};
    const auto dialog = CreateForm<TfmOraSelDBObject>(*database, start.Kinds);
    // The schema is set and the sub-object kinds are removed before the name is looked up, since
    // the lookup sees only the rows of the current kind and schema.
    dialog->SelectSchema(start.Schema);
    if (start.HideSubObjects)
        dialog->HideSubObjectKinds();
    // When the caller gives kinds but no start kind, the first offered one, focused by the
    // constructor, stays. Calling this with None would switch to the kind used last.
    if (start.Kinds.isEmpty() || start.Kind != ObjectKind::None)
        dialog->SelectKindAndName(start.Name, start.Kind);
    if (dialog->ShowModal() != ModalResult::Ok || dialog->GetSelection().isEmpty())
        return {};
    return dialog->GetSelection().first();
}

QList<TExplorerObject> SelectDBObjects(TOraDatabase& database)
{
    const auto dialog = CreateForm<TfmOraSelDBObject>(database);
    dialog->SetMultiSelect();
    return dialog->ShowModal() == ModalResult::Ok ? dialog->GetSelection() : QList<TExplorerObject>();
}

} // namespace quillon
