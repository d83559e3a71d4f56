/*
 * Lets the user describe a new table over several pages, shows the script for it and creates the
 * table on the server. The columns live in the rows of the tlField grid, and GridChanged passes
 * changed names on to the choosers and key lists of the other pages. Keys, partitions and storage
 * settings live in a scratch table, which SetDatabase makes, so it has to run with a database
 * before partitions are added. Draft gathers the grid, the controls and the scratch table into one
 * description, from which ShowDDL writes the script and CreateTable builds and applies the real
 * table. Creation failures are shown in a box, and the half-made table is taken out of the
 * collection again.
 */
#include "editors/create_table/create_table_frame.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "editors/create_table/add_key_dialogs.h"
#include "editors/framework/routes.h"
#include "editors/table_properties/table_properties_dialog.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/clusters/cluster.h"
#include "metadata/core/data_types.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/schemas/schema.h"
#include "metadata/types/object_type.h"
#include "server/editor_values.h"
#include "server/explorer_interface.h"
#include "server/prompts.h"
#include "settings/app_settings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>

namespace quillon {
namespace {

constexpr int HelpContext = 5420;
constexpr int TablePageHelp = 5481;
constexpr int FieldsPageHelp = 5423;
constexpr int StoragePagesHelp = 5425;
constexpr int DescriptionPageHelp = 11;
constexpr int DDLPageHelp = 10;
constexpr int KeyPanelHeight = 147;
// Names the scratch table alone; Draft takes the name of the new table from edTable.
const QString ScratchTableName = QStringLiteral("{729AEC63-4169-4FAB-B169-8E73AF915F70}");
const QString DefaultSizeType = QStringLiteral("CHAR");

/// A row of the columns grid. A column row keeps what the grid does not show (comment, identity...) in `Info`; the
/// grid's cells hold the rest. The rows of an object table's attributes are no columns, and the placeholder is neither.
struct TRowData {
    // With this and IsAttribute both false the row is the placeholder, which is how IsListedRow
    // tells it apart.
    bool IsColumn = false;
    bool IsAttribute = false;
    // Edits in the cells do not reach this copy. Read a row through RowInfo, which lays the cells
    // over it.
    TOraFieldInfo Info;
    /// The place of the row in the primary key, from 0; -1 for none.
    int KeyPosition = -1;
    /// What the Not Null cell held before the row joined the key, which clears it; it comes back when the row leaves.
    bool NotNullBeforeKey = false;
};

// Text that names no built-in type, such as a user type, has no size here.
bool TypeHasSize(const QString& typeName)
{
    const OraDataType type = OraDataTypeFromName(typeName.trimmed().toUpper());
    return IsOraBuiltInDataType(type) && TypeTakesSize(type);
}

bool TypeHasScale(const QString& typeName)
{
    const OraDataType type = OraDataTypeFromName(typeName.trimmed().toUpper());
    return IsOraBuiltInDataType(type) && TypeTakesPrecisionAndScale(type);
}

// VARCHAR2 and CHAR contain "CHAR" and start with 10, while NUMBER or DATE start with 0.
int DefaultSize(const QString& typeName)
{
    return typeName.toUpper().contains(u"CHAR") ? 10 : 0;
}

// A row without data answers -1 as well, so it counts as outside the key.
int KeyPositionOf(const TTreeNode& node)
{
    const auto* data = node.DataAs<TRowData>();
    return data ? data->KeyPosition : -1;
}

bool IsKeyRow(const TTreeNode& node)
{
    return KeyPositionOf(node) >= 0;
}

// Keeps the row data, which the code reads, in step with the cell, which the user sees. Position 0
// is shown as 1, and -1 empties the cell.
void SetKeyPosition(TTreeNode& node, int position)
{
    if (auto* data = node.DataAs<TRowData>())
        data->KeyPosition = position;
    // The cell only shows the place, counted from 1.
    node.SetValue(TfrmOraCreateTable::tlFieldPrimary, position >= 0 ? QVariant(position + 1) : QVariant());
}

} // namespace

// Builds the pages and connects the controls without a database; lists and limits that depend on
// one wait for SetDatabase. The handlers for the organization and the partitioning are connected
// after the initial values are set.
TfrmOraCreateTable::TfrmOraCreateTable(QWidget* parent) : TBaseFrame(parent)
{
    SetHelpContext(this, HelpContext);
    for (const auto& [sheet, topic] : {std::pair{tsTable, TablePageHelp},
                                       {tsFields, FieldsPageHelp},
                                       {tsPhysicalAttributes, StoragePagesHelp},
                                       {tsOverflowAttr, StoragePagesHelp},
                                       {tsDesc, DescriptionPageHelp},
                                       {tsDDL, DDLPageHelp}})
        SetHelpContext(sheet, topic);
    const auto page = [this](QWidget* content) {
        pcTblAdditionalOpts->addWidget(content);
        return content;
    };
    auto* regular = new QWidget;
    Lay(regular, Column{chLogging, chMonitoring, chPartitioning, Stretch{}});
    auto* temporary = new QWidget;
    Lay(temporary, Row{rgDuration, rgOnCommit, Stretch{}});
    auto* cluster = new QWidget;
    Lay(cluster,
        Column{Form{{"Cluster owner", cbClusterOwner}, {"Cluster name", cbClusterName}}, Grow{tlClusterFields}});
    auto* iot = new QWidget;
    Lay(iot, Column{Form{{"Index name", edIndexName}, {"PCT threshold", cbPCTThreshold}},
                    "IOT Primary Constraint:", Grow{dlIOTFields}, chIOTPartitioning});
    auto* external = new QWidget;
    Lay(external, Flush{ExternalPropsFrame});
    // OrganizationChanged uses the chosen organization as the page index, so this order must match
    // the radio buttons: the cluster options are the third page and belong to button index 2.
    for (QWidget* options : {regular, temporary, cluster, iot, external})
        page(options);

    Lay(this, Flush{pcTableInfo});
    Lay(pcTableInfo->AddPage(tsTable),
        Column{Form{{"Table name", edTable}, {"Sc&hema", cbSchema}},
               Row{rgTableOrganization, Grow{Column{chObjectTable, Group{gbObjectType, Flush{frmObjectTypeTbl}}}}},
               Grow{pcTblAdditionalOpts}});
    rgTableOrganization->SetColumns(2);
    Lay(pcTableInfo->AddPage(tsFields),
        Column{Grow{tlField}, Form{{"Primary key constraint name", edPKConstraintName}}});
    Lay(pcTableInfo->AddPage(tsForeignKeys), Flush{frmForeignKeys});
    Lay(pcTableInfo->AddPage(tsUniqueKeys), Flush{frmUniqueKeys});
    Lay(pcTableInfo->AddPage(tsOverflowAttr),
        Column{Form{{"Overflow column", cbOverflowColumn}}, Grow{frmOverflowAttr}});
    Lay(pcTableInfo->AddPage(tsPhysicalAttributes), Scrolled{frmTableProp});
    Lay(paSubPartitions,
        Column{Form{{"Subpartitioning by:  ", cbSubPartitioningType}}, "Subpartition keys:", Grow{dlSubKeys}});
    Lay(paPartitionKeys,
        Column{Form{{"Partitioning by:  ", cbPartitioningType}}, "Partition keys:", Grow{dlPartitionKeys}});
    Lay(paPartitionList, Column{Row{"Partitions:", chComposite}, Grow{tlPartitions}});
    Lay(pcTableInfo->AddPage(tsPartitioning),
        Group{" Partitioning ",
              Flush{Panes{spPartitionKeys,
                          {paPartitionKeys, Grow{Panes{spSubPartitions, {paSubPartitions, Grow{paPartitionList}}}}}}}});
    for (const auto& [splitter, keys] :
         {std::pair{spPartitionKeys, paPartitionKeys}, std::pair{spSubPartitions, paSubPartitions}}) {
        // Never lower than its buttons need.
        const int height = std::max(KeyPanelHeight, keys->minimumSizeHint().height());
        keys->setMinimumHeight(height);
        splitter->SetControl(keys, std::max(height, keys->sizeHint().height()));
        splitter->SetHotZone(false);
        splitter->setChildrenCollapsible(false);
    }
    Lay(pcTableInfo->AddPage(tsDesc), Column{" Description", Grow{mmDesc}});
    Lay(pcTableInfo->AddPage(tsDDL), Flush{frmDDL});
    rgTableOrganization->SetItemIndex(Regular);
    rgDuration->SetItemIndex(0);
    rgOnCommit->SetItemIndex(0);
    cbPCTThreshold->setEditText("1");
    paSubPartitions->hide();
    edTable->setMaxLength(128);
    edIndexName->setMaxLength(128);
    frmObjectTypeTbl->setEnabled(false);
    tsForeignKeys->SetTabVisible(true);
    // These pages start hidden. OrganizationChanged and UpdatePartitioningPage show them when the
    // choices call for them, the storage page also depending on a setting of the database.
    tsOverflowAttr->SetTabVisible(false);
    tsPartitioning->SetTabVisible(false);
    tsPhysicalAttributes->SetTabVisible(false);
    pcTableInfo->SetActivePage(tsTable);

    // The cells are addressed by the tlField constants, so this order must follow them. The value
    // lists passed to tlField->Add have the same order.
    tlField->SetColumns({{"tlFieldPrimary", "Key", 40, Cell::Label},
                         {"tlFieldName", "Column Name", 0, Cell::Text},
                         {"tlFieldType", "Data Type", 140, Cell::Combo},
                         {"tlFieldSize", "Size", 60, Cell::Integer},
                         {"tlFieldPrec", "Scale", 60, Cell::Integer},
                         {"tlFieldNotNull", "Not Null", 60, Cell::Check},
                         {"tlFieldDefault", "Default Value", 120, Cell::Text}});
    tlField->OnEditing = [this](const TTreeNode& node, int column) { return IsCellEditable(node, column); };
    tlField->OnGetCellStyle = [](const TTreeNode& node, int column, TCellStyle& style) {
        if (column == tlFieldPrimary && IsKeyRow(node))
            style.Image = Icon("db-key");
    };
    // Typing into the placeholder first turns it into a column with default values, so that
    // TypeChanged and GridChanged work on a complete row.
    When(tlField, &TTreeList::Edited, [this](TTreeNode* node, int column) {
        if (!IsListedRow(node))
            InitNewRow(*node, column);
        if (column == tlFieldType)
            TypeChanged(*node);
        GridChanged();
    });
    When(tlField, &QAbstractItemView::clicked, [this](const QModelIndex& index) {
        if (index.column() == tlFieldPrimary)
            if (TTreeNode* node = TTreeList::NodeOf(index))
                ToggleKey(*node);
    });
    tlField->SetEnterMovesToNextCell(true);
    tlField->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport and key presses at the view itself, so
    // eventFilter has to watch both.
    tlField->viewport()->installEventFilter(this);
    // One menu serves the columns grid and the partitions grid; FrameActionsUpdate shows and hides
    // its commands to suit the page.
    for (QAction* action : {aNewField, aEditField, aInsertField, aDeleteField})
        pmFields->addAction(action);
    pmFields->addSeparator();
    pmFields->addActions({aMoveUp, aMoveDown});
    pmFields->addSeparator();
    pmFields->addActions({aNewPartition, aNewSubpartition, aEditPartition, aDeletePartition});
    tlField->SetPopupMenu(pmFields);
    tlPartitions->SetPopupMenu(pmFields);
    AddPlaceholder();

    tlClusterFields->SetColumns({{"tlcTableColumn", "Table column name", 0, Cell::Combo},
                                 {"tlcClusterColumn", "Cluster column name", 0, Cell::Label}});
    // The names are read when the combo asks for them, so it offers the columns as GridChanged
    // last recorded them.
    tlClusterFields->Column(0).OnGetItems = [this](const TTreeNode&) { return m_columnNames; };
    tlPartitions->SetColumns({{"tlcPartition", "Partition", 0, Cell::Text},
                              {"tlcPhysical", "Physical attributes", 160, Cell::Button},
                              {"tlcValues", "Values", 0, Cell::Text}});
    tlPartitions->Column(1).OnButtonClick = [this](TTreeNode& node) { EditPartition(&node); };
    for (TExtraDualList* list : {dlIOTFields, dlPartitionKeys, dlSubKeys})
        list->SetButtonCaptions({"Add all", "Add selected", "Remove selected", "Remove all"});

    WhenChanged(rgTableOrganization, [this] { OrganizationChanged(); });
    WhenChanged(chObjectTable, [this] { ObjectTableChanged(); });
    frmObjectTypeTbl->OnTypeChosen.Subscribe(this, [this] { FillColumnsFromObjectType(); });
    WhenChanged({chPartitioning, chIOTPartitioning}, [this] { UpdatePartitioningPage(); });
    // Index 1 is the session duration in Draft, and index 1 of the other group is "preserve".
    // Choosing the session duration therefore sets preserve, and the condition below locks the
    // group until the duration is back at 0.
    WhenChanged(rgDuration, [this] {
        if (rgDuration->ItemIndex() == 1)
            rgOnCommit->SetItemIndex(1);
    });
    EnableWhen(rgOnCommit, [this] { return rgDuration->ItemIndex() == 0; });
    EnableWhen({edPKConstraintName, LabelOf(edPKConstraintName)}, [this] { return GetKeyColumnCount() > 0; });
    // The overflow attributes count only with an overflow column chosen. After the frame is
    // switched on or off, the rules of an index-organized table are applied to its controls again.
    WhenChanged(cbOverflowColumn, [this] {
        frmOverflowAttr->setEnabled(!cbOverflowColumn->currentText().isEmpty());
        ApplyPhysicalRules(*frmOverflowAttr, IndexOrganized);
    });
    // textActivated comes from a choice of the user and not from code, so filling the combos in
    // FillSchemas or SetInitialName does not set off these handlers.
    When(cbSchema, &QComboBox::textActivated, [this](const QString&) { SchemaChanged(); });
    When(cbClusterOwner, &QComboBox::textActivated, [this](const QString&) { FillClusters(); });
    When(cbClusterName, &QComboBox::textActivated, [this](const QString&) { ClusterChanged(); });
    WhenChanged({cbPartitioningType, cbSubPartitioningType}, [this] { PartitioningTypeChanged(); });
    WhenChanged(chComposite, [this] { CompositeChanged(); });
    pcTableInfo->OnPageChanged.Subscribe(this, [this] {
        if (pcTableInfo->ActivePage() == tsDDL)
            ShowDDL();
        // Returning to the first page brings the partitioning page in line with the check boxes
        // and the server version again.
        if (pcTableInfo->ActivePage() == tsTable)
            UpdatePartitioningPage();
        OnActivePageChanged();
    });

    // A null target means the end of the list, just before the placeholder; the insert command
    // names the focused row instead.
    WhenExecuted(aNewField, [this] { InsertColumnBefore(nullptr); });
    WhenExecuted(aInsertField, [this] { InsertColumnBefore(tlField->FocusedNode()); });
    WhenExecuted(aEditField, [this] {
        if (TTreeNode* node = tlField->FocusedNode(); IsColumnRow(node))
            EditRowColumn(*node);
    });
    WhenExecuted(aDeleteField, [this] { DeleteFocusedColumn(); });
    WhenExecuted(aMoveUp, [this] { MoveFocusedColumn(-1); });
    WhenExecuted(aMoveDown, [this] { MoveFocusedColumn(1); });
    for (const auto& [own, forwarded] :
         std::initializer_list<std::pair<QAction*, TAction*>>{{aNewFK, frmForeignKeys->aNew},
                                                              {aEditFK, frmForeignKeys->aEdit},
                                                              {aDeleteFK, frmForeignKeys->aDrop},
                                                              {aNewKey, frmUniqueKeys->aNew},
                                                              {aEditKey, frmUniqueKeys->aEdit},
                                                              {aDeleteKey, frmUniqueKeys->aDrop}})
        WhenExecuted(own, [this, forwarded] {
            // Closing the cell editor first lets a name still being typed reach GridChanged, and
            // through it the key lists, before their dialog opens.
            tlField->PostEditor();
            forwarded->Execute();
        });
    WhenExecuted(aNewPartition, [this] { NewPartition(); });
    WhenExecuted(aNewSubpartition, [this] { NewSubpartition(); });
    WhenExecuted(aEditPartition, [this] { EditPartition(PartitionTarget(true)); });
    WhenExecuted(aDeletePartition, [this] { DeletePartition(); });
}

TfrmOraCreateTable::~TfrmOraCreateTable() = default;

// Binding.

void TfrmOraCreateTable::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    if (!database)
        return;
    QStringList types;
    for (const OraDataType type : OraBuiltInTypeList(database->ServerVersion))
        types += FormatOraDataType(type);
    tlField->Column(tlFieldType).Items = types;
    edTable->SetDatabase(database);
    frmObjectTypeTbl->BindDatabase(database);
    edIndexName->SetDatabase(database);
    frmTableProp->SetDatabase(database);
    frmOverflowAttr->SetDatabase(database);
    tsPhysicalAttributes->SetTabVisible(database->ShowStorageParameters);
    ExternalPropsFrame->SetDatabase(database);
    // The button is hidden and not removed, so the positions of the buttons go on matching the
    // organization kinds.
    if (database->ServerVersion < Oracle9i && rgTableOrganization->Count() > External)
        rgTableOrganization->Button(External)->hide();
    FillSchemas();
    // The scratch table sits in a collection of its own, apart from the tables of the database. A
    // second call replaces that collection, so the key lists are pointed at the new scratch table
    // right after.
    m_scratchTables = std::make_unique<TOraDraftTables>(*database);
    m_scratch = &m_scratchTables->AddNewItem(ScratchTableName, database->GetCurrentUserName());
    for (TConstraintsFrame* keys : std::initializer_list<TConstraintsFrame*>{frmForeignKeys, frmUniqueKeys}) {
        keys->SetNewTableMode(true);
        keys->SetNewTable(m_scratch, database);
        keys->SetColumnNames(m_columnNames);
    }
    // The server version and the storage setting are known from here on, so the pages that depend
    // on them are worked out again.
    UpdatePartitioningPage();
    OrganizationChanged();
}

void TfrmOraCreateTable::FillSchemas()
{
    const QString current = cbSchema->currentText();
    cbSchema->clear();
    for (const QString& schema : m_database->Get<TOraSchemas>().GetNameList())
        cbSchema->addItem(KindIcon(ObjectKind::Schema), schema);
    // A schema chosen earlier survives the refill; the first time it is that of the current user.
    // If the name is not in the list, findText gives -1 and the first schema is taken.
    const int index = cbSchema->findText(current.isEmpty() ? m_database->GetCurrentUserName() : current);
    cbSchema->setCurrentIndex(std::max(index, 0));
    cbClusterOwner->clear();
    cbClusterOwner->addItems(m_database->Get<TOraSchemas>().GetNameList());
    cbClusterOwner->setCurrentIndex(-1);
}

void TfrmOraCreateTable::SetInitialName(const QString& name)
{
    // "HR.EMP" selects the schema HR and the table name EMP, while "EMP" leaves the schema as it
    // is. The split is at the first dot, and a schema missing from the list is put in as text.
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0) {
        edTable->setText(name);
        m_defaultName = name;
        return;
    }
    const int index = cbSchema->findText(name.left(dot));
    if (index >= 0)
        cbSchema->setCurrentIndex(index);
    else
        cbSchema->setEditText(name.left(dot));
    // Remembered so that SchemaChanged can tell the proposed name from one the user has typed.
    m_defaultName = name.mid(dot + 1);
    edTable->setText(m_defaultName);
}

void TfrmOraCreateTable::SchemaChanged()
{
    // Only an untouched proposal is replaced with a name that is fresh in the new schema; a name
    // of the user's own stays when the schema changes.
    if (edTable->text() != m_defaultName || !m_database)
        return;
    m_defaultName = m_database->Get<TOraTables>().MakeFreshName("TABLE", GetSchemaName());
    edTable->setText(m_defaultName);
}

// The columns grid.

bool TfrmOraCreateTable::IsColumnRow(const TTreeNode* node) const
{
    // Null gives false, so callers can pass the focused row or a neighbour without testing it
    // first.
    return node && node->DataAs<TRowData>() && node->DataAs<TRowData>()->IsColumn;
}

bool TfrmOraCreateTable::IsListedRow(const TTreeNode* node) const
{
    // True for columns and for attributes of an object type alike; the placeholder and null give
    // false.
    const auto* data = node ? node->DataAs<TRowData>() : nullptr;
    return data && (data->IsColumn || data->IsAttribute);
}

bool TfrmOraCreateTable::IsObjectTableMode() const
{
    return chObjectTable->isChecked();
}

// The placeholder is the empty last row for typing a new column. InitNewRow turns it into a column
// and then adds the next one.
TTreeNode* TfrmOraCreateTable::AddPlaceholder()
{
    // Its Not Null cell has no box until the row is a column.
    TTreeNode* node = tlField->Add({QString(), QString(), QString(), QVariant(), QVariant(), QVariant(), QString()},
                                   ObjectKind::None, TRowData{});
    return node;
}

TTreeNode* TfrmOraCreateTable::Placeholder() const
{
    // Looks at the last row alone. The answer is null for an empty grid and for an object table,
    // whose rows are attributes with no placeholder after them.
    TTreeNode* last = tlField->Count() ? tlField->Node(tlField->Count() - 1) : nullptr;
    return last && !IsListedRow(last) ? last : nullptr;
}

TOraFieldInfo TfrmOraCreateTable::RowInfo(const TTreeNode& node) const
{
    const auto* data = node.DataAs<TRowData>();
    // Starts from the stored data, which keeps what the grid has no cell for, and then overwrites
    // the rest from the cells. The result is a copy, so changing it leaves the row alone.
    TOraFieldInfo info = data ? data->Info : TOraFieldInfo();
    info.Name = node.Text(tlFieldName).trimmed();
    const QString typeText = node.Text(tlFieldType).trimmed();
    const OraDataType type = OraDataTypeFromName(typeText.toUpper());
    int size = 0;
    int scale = 0;
    if (IsOraBuiltInDataType(type)) {
        // The user type fields are cleared, or a row switched from a user type to a built-in one
        // would keep the old type name.
        info.IsUserType = false;
        info.DataType = type;
        info.TypeName.clear();
        info.TypeOwner.clear();
        size = node.Value(tlFieldSize).toInt();
        scale = node.Value(tlFieldPrec).toInt();
    } else {
        info.IsUserType = true;
        info.DataType = OraDataType::None;
        // "HR.ADDRESS_T" gives the owner HR and the type ADDRESS_T; without a dot the owner stays
        // empty.
        const qsizetype dot = typeText.indexOf(u'.');
        info.TypeName = dot < 0 ? typeText : typeText.mid(dot + 1);
        info.TypeOwner = dot < 0 ? QString() : typeText.left(dot);
    }
    // The one Size cell feeds length or precision, depending on the type. It also feeds the scale
    // for a type that has a scale but does not take both precision and scale.
    info.Length = LengthFromSize(type, size);
    info.Precision = PrecisionFromSize(type, size);
    // Unlike ScaleFromSize, a type without a scale keeps none.
    info.Scale = TypeTakesPrecisionAndScale(type) ? scale : OraDataTypeHasScale(type) ? size : 0;
    // A key row has its Not Null cell cleared, so its column comes out nullable here; the primary
    // key itself makes it NOT NULL.
    info.Nullable = !node.Value(tlFieldNotNull).toBool();
    info.DefaultValue = node.Text(tlFieldDefault).trimmed();
    return info;
}

void TfrmOraCreateTable::FillRow(TTreeNode& node, const TOraFieldInfo& info)
{
    // The counterpart of RowInfo: it writes the cells from the description and then keeps the
    // description for the parts without a cell.
    QString typeText;
    if (info.IsUserType) {
        typeText = info.TypeOwner.isEmpty() ? info.TypeName : info.TypeOwner + "." + info.TypeName;
        // A type the combo does not list yet is put in front of its items, once, so that it can be
        // chosen for other columns too.
        QStringList& types = tlField->Column(tlFieldType).Items;
        if (!types.contains(typeText))
            types.prepend(typeText);
    } else {
        typeText = FormatOraDataType(info.DataType);
    }
    const OraDataType type = info.IsUserType ? OraDataType::None : info.DataType;
    node.SetValue(tlFieldName, info.Name);
    node.SetValue(tlFieldType, typeText);
    node.SetValue(tlFieldSize, ColumnSizeValue(type, info.Length, info.Precision, info.Scale));
    node.SetValue(tlFieldPrec, ColumnScaleValue(type, info.Scale));
    node.SetValue(tlFieldNotNull, !info.Nullable);
    // A default of NULL means the same as no default, so the cell is left empty.
    node.SetValue(tlFieldDefault, SameText(info.DefaultValue, u"NULL") ? QString() : info.DefaultValue);
    if (auto* data = node.DataAs<TRowData>())
        data->Info = info;
}

bool TfrmOraCreateTable::EditRowColumn(TTreeNode& node)
{
    // Text still in the cell editor has to be in the grid before RowInfo reads it for the dialog.
    tlField->PostEditor();
    if (!m_database || !IsColumnRow(&node))
        return false;
    // The dialog works on this copy. False tells the caller that nothing was changed, on which
    // InsertColumnBefore removes its new row.
    TOraFieldInfo info = RowInfo(node);
    if (!EditFieldInfo(info, *m_database))
        return false;
    {
        const TUpdateLock lock(*tlField);
        FillRow(node, info);
        // The primary key makes its columns NOT NULL by itself.
        if (IsKeyRow(node))
            node.SetValue(tlFieldNotNull, false);
    }
    GridChanged();
    return true;
}

QString TfrmOraCreateTable::MakeNewColumnName() const
{
    // The number starts at the row count, placeholder included, and moves past the highest FIELDn
    // in use. An empty grid gives FIELD1; FIELD1, FIELD7 and the placeholder count 3 rows, but the
    // 7 raises the result to FIELD8. Names such as FIELDX hold no number and are passed over.
    int number = tlField->Count();
    for (const TTreeNode* node : tlField->Nodes()) {
        const QString name = node->Text(tlFieldName);
        if (!name.startsWith(u"field", Qt::CaseInsensitive))
            continue;
        bool isNumber = false;
        const int value = name.mid(5).toInt(&isNumber);
        if (isNumber && value + 1 > number)
            number = value + 1;
    }
    return ("field" + QString::number(number)).toUpper();
}

void TfrmOraCreateTable::InitNewRow(TTreeNode& node, int editedColumn)
{
    // Noted before the row is marked as a column further down, because the last step still needs
    // to know.
    const bool wasPlaceholder = !IsColumnRow(&node);
    // The cell just edited is left out of the defaults here and below, even when the user has
    // emptied it. Typing only a name thus gives CHAR with size 10 and scale 0.
    if (node.Text(tlFieldName).trimmed().isEmpty() && editedColumn != tlFieldName)
        node.SetValue(tlFieldName, MakeNewColumnName());
    if (node.Text(tlFieldType).isEmpty() && editedColumn != tlFieldType)
        node.SetValue(tlFieldType, DefaultSizeType);
    // Comes after the type, because the default size is derived from it.
    if (node.Value(tlFieldSize).isNull() && editedColumn != tlFieldSize)
        node.SetValue(tlFieldSize, DefaultSize(node.Text(tlFieldType)));
    if (node.Value(tlFieldPrec).isNull() && editedColumn != tlFieldPrec)
        node.SetValue(tlFieldPrec, 0);
    if (editedColumn != tlFieldNotNull)
        node.SetValue(tlFieldNotNull, false);
    if (auto* data = node.DataAs<TRowData>(); data && !data->IsColumn)
        data->IsColumn = true;
    // Only a row at the very end needs a new placeholder behind it. A row from InsertColumnBefore
    // sits in front of the existing one, so no second placeholder appears.
    if (wasPlaceholder && &node == tlField->Node(tlField->Count() - 1))
        AddPlaceholder();
}

void TfrmOraCreateTable::TypeChanged(TTreeNode& node)
{
    // Values that the new type does not take go back to 0, while fitting ones stay: VARCHAR2 with
    // 30 changed to CHAR keeps 30, changed to DATE it gets 0.
    const QString type = node.Text(tlFieldType);
    if (!TypeHasSize(type))
        node.SetValue(tlFieldSize, 0);
    if (!TypeHasScale(type))
        node.SetValue(tlFieldPrec, 0);
}

bool TfrmOraCreateTable::IsCellEditable(const TTreeNode& node, int column) const
{
    // The rows of an object table come from its type and are for reading only.
    if (IsObjectTableMode())
        return false;
    switch (column) {
    // The key cell takes no text; a click or Space changes it through ToggleKey.
    case tlFieldPrimary:
        return false;
    case tlFieldSize:
        // The placeholder has no type yet, so its size and scale are open. In a column they follow
        // the type.
        return !IsColumnRow(&node) || TypeHasSize(node.Text(tlFieldType));
    case tlFieldPrec:
        return !IsColumnRow(&node) || TypeHasScale(node.Text(tlFieldType));
    case tlFieldNotNull:
        // Locked while the row is in the key, since ToggleKey keeps the cell cleared and restores
        // it when the row leaves.
        return !IsKeyRow(node);
    default:
        return true;
    }
}

// The count is also the next free key position, because positions run from 0 without gaps.
int TfrmOraCreateTable::GetKeyColumnCount() const
{
    int count = 0;
    for (const TTreeNode* node : tlField->Nodes())
        count += IsKeyRow(*node) ? 1 : 0;
    return count;
}

// Closes the gap a leaving column makes. With rows at 0, 1 and 2, removing 1 gives 0, -1 and 1. A
// row that is already deleted is no longer met here, and the later ones still move up.
void TfrmOraCreateTable::RemoveKeyPosition(int position)
{
    for (TTreeNode* node : tlField->Nodes()) {
        const int value = KeyPositionOf(*node);
        if (value == position)
            SetKeyPosition(*node, -1);
        else if (value > position)
            SetKeyPosition(*node, value - 1);
    }
}

void TfrmOraCreateTable::ToggleKey(TTreeNode& node)
{
    // The placeholder cannot join the key in either mode. Attributes of an object table can,
    // unless the table is index-organized, where OrganizationChanged also clears the key.
    if (IsObjectTableMode() ? !IsListedRow(&node) || rgTableOrganization->ItemIndex() == IndexOrganized
                            : !IsColumnRow(&node))
        return;
    auto* data = node.DataAs<TRowData>();
    if (IsKeyRow(node)) {
        RemoveKeyPosition(KeyPositionOf(node));
        if (data)
            node.SetValue(tlFieldNotNull, data->NotNullBeforeKey);
    } else {
        // A column whose type is refused for a key stays as it was, and the user is told why.
        if (const QString problem = KeyTypeProblem(node); !problem.isEmpty()) {
            ShowErrorBox(problem);
            return;
        }
        // The count is taken before the row joins, so the first key column gets position 0 and a
        // third one gets 2.
        SetKeyPosition(node, GetKeyColumnCount());
        // The primary key makes the column NOT NULL by itself.
        if (data)
            data->NotNullBeforeKey = node.Value(tlFieldNotNull).toBool();
        // Must follow the line that saves the old value, or leaving the key would restore a
        // cleared cell.
        node.SetValue(tlFieldNotNull, false);
    }
    GridChanged();
}

QStringList TfrmOraCreateTable::GetKeyColumns() const
{
    // The map sorts by key position, so the key follows the order in which the columns were chosen
    // and not that of the grid. Choosing B and then A gives B, A.
    std::map<int, QString> keys;
    for (const TTreeNode* node : tlField->Nodes()) {
        if (IsListedRow(node) && IsKeyRow(*node))
            keys[KeyPositionOf(*node)] = node->Text(tlFieldName).trimmed();
    }
    QStringList names;
    for (const auto& [position, name] : keys)
        names += name;
    return names;
}

QStringList TfrmOraCreateTable::ColumnNames() const
{
    // The names come in grid order and trimmed, attributes included; rows whose name is still
    // blank are left out.
    QStringList names;
    for (const TTreeNode* node : tlField->Nodes()) {
        if (IsListedRow(node) && !node->Text(tlFieldName).trimmed().isEmpty())
            names += node->Text(tlFieldName).trimmed();
    }
    return names;
}

void TfrmOraCreateTable::InsertColumnBefore(TTreeNode* before)
{
    tlField->PostEditor();
    if (IsObjectTableMode())
        return;
    if (!before)
        before = Placeholder();
    const QString name = MakeNewColumnName();
    // The row is added at the end and then moved in front of its target. It carries no column mark
    // yet; InitNewRow gives it that mark and the defaults before the dialog opens.
    TTreeNode* node = tlField->Add({QString(), name, QString(), QVariant(), QVariant(), false, QString()},
                                   ObjectKind::None, TRowData{});
    if (before)
        node->MoveTo(&tlField->Root(), before->Index());
    InitNewRow(*node);
    tlField->SetFocusedNode(node, tlFieldName);
    tlField->SetSelectedNodes({node});
    // The row exists before the dialog does, so Cancel has to delete it again. The focus then goes
    // back to the row it was put in front of.
    if (!EditRowColumn(*node)) {
        node->Delete();
        if (TTreeNode* focused = before ? before : Placeholder())
            tlField->SetFocusedNode(focused);
    }
    GridChanged();
}

void TfrmOraCreateTable::DeleteFocusedColumn()
{
    tlField->PostEditor();
    TTreeNode* node = tlField->FocusedNode();
    if (!IsColumnRow(node))
        return;
    const int index = node->Index();
    // Read before the row goes; the remaining key columns can close the gap only with the position
    // it had.
    const int key = KeyPositionOf(*node);
    node->Delete();
    if (key >= 0)
        RemoveKeyPosition(key);
    // The placeholder is not counted. The focus goes to the row that moved into the gap, or to the
    // last column: with three columns, deleting index 2 leaves two, and min(2, 1) picks index 1.
    // With none left it is the placeholder at 0.
    const int columns = tlField->Count() - 1;
    tlField->SetFocusedNode(tlField->Node(columns == 0 ? 0 : std::min(index, columns - 1)));
    GridChanged();
}

void TfrmOraCreateTable::MoveFocusedColumn(int step)
{
    TTreeNode* node = tlField->FocusedNode();
    if (!IsColumnRow(node))
        return;
    const int target = node->Index() + step;
    // A column can move neither above the first row nor below the placeholder, which is not a
    // column row.
    if (target < 0 || !IsColumnRow(tlField->Node(target)))
        return;
    tlField->MoveFocusedNode(step);
    GridChanged();
}

// Chosen names that still exist stay chosen in their old order, and the others become available in
// grid order. A renamed column counts as a new one: with B and A chosen from A, B, C, renaming B
// to X leaves A chosen and X and C available.
void TfrmOraCreateTable::RebuildChooser(TExtraDualList& list, const QStringList& names)
{
    // A table may have a thousand columns: the look-ups go by hash.
    const QStringList selected = list.SelectedCaptions();
    const QSet<QString> chosen(selected.begin(), selected.end());
    const QSet<QString> present(names.begin(), names.end());
    list.BeginUpdate();
    list.Clear();
    for (const QString& name : selected) {
        if (present.contains(name))
            list.AddSelectedItem(name, ObjectKind::Field);
    }
    for (const QString& name : names) {
        if (!chosen.contains(name))
            list.AddAvailableItem(name, ObjectKind::Field);
    }
    list.EndUpdate();
}

void TfrmOraCreateTable::GridChanged()
{
    // Called after nearly any change to the grid, so the comparison below also ends the calls
    // where only a type, a size or a key mark changed.
    const QStringList names = ColumnNames();
    // With many columns, the choosers are rebuilt only when a name, the order or the count changed.
    if (names == m_columnNames)
        return;
    // A column typed into the placeholder only adds its name at the end, which saves rebuilding long lists.
    const bool appended = names.size() == m_columnNames.size() + 1
                          && std::equal(m_columnNames.begin(), m_columnNames.end(), names.begin());
    // Stored before the lists are filled, because RebuildPartitionKeys reads the names from here.
    m_columnNames = names;
    // With the Reference method that chooser lists constraints, so column names must stay out of
    // it.
    const bool partitionKeysAreColumns = ChosenMethod(*cbPartitioningType) != PartitionMethod::Reference;
    if (appended) {
        // The blank first entry stands for no overflow column.
        if (cbOverflowColumn->count() == 0)
            cbOverflowColumn->addItem(QString());
        cbOverflowColumn->addItem(KindIcon(ObjectKind::Field), names.last());
        dlIOTFields->AddAvailableItem(names.last(), ObjectKind::Field);
        dlSubKeys->AddAvailableItem(names.last(), ObjectKind::Field);
        // One name can be added only to a list that already holds the columns; otherwise the whole
        // list has to be built.
        if (partitionKeysAreColumns && m_partitionKeysAreColumns)
            dlPartitionKeys->AddAvailableItem(names.last(), ObjectKind::Field);
        else if (partitionKeysAreColumns)
            RebuildPartitionKeys();
    } else {
        const QString overflow = cbOverflowColumn->currentText();
        cbOverflowColumn->clear();
        cbOverflowColumn->addItem(QString());
        for (const QString& name : names)
            cbOverflowColumn->addItem(KindIcon(ObjectKind::Field), name);
        // The overflow column is found again by its name. If it was renamed or deleted, findText
        // gives -1 and the choice falls back to the blank entry.
        cbOverflowColumn->setCurrentIndex(std::max(0, cbOverflowColumn->findText(overflow)));
        RebuildChooser(*dlIOTFields, names);
        if (partitionKeysAreColumns)
            RebuildPartitionKeys();
        RebuildChooser(*dlSubKeys, names);
    }
    ExternalPropsFrame->SetFieldNames(names);
    frmForeignKeys->SetColumnNames(names);
    frmUniqueKeys->SetColumnNames(names);
}

void TfrmOraCreateTable::RebuildPartitionKeys()
{
    // Sets the flag that lets GridChanged add later columns one at a time.
    RebuildChooser(*dlPartitionKeys, m_columnNames);
    m_partitionKeysAreColumns = true;
}

// Organization.

void TfrmOraCreateTable::ApplyPhysicalRules(TPhysicalAttrFrame& frame, int kind)
{
    // The storage, space and tablespace settings are open for regular and index-organized tables
    // alone. A clustered table, for one, lies in the segment of its cluster and has none of its
    // own.
    const bool segment = kind == Regular || kind == IndexOrganized;
    for (QWidget* control :
         std::initializer_list<QWidget*>{frame.gbStorageClause, frame.gbSpaceUsage, frame.gbFreeLists,
                                         frame.cbTableSpace, frame.cbBuferPool, frame.cbInitTrans})
        control->setEnabled(segment);
    frame.chCache->setEnabled(kind == Regular || kind == GlobalTemporary);
    frame.cbPCTUsed->setEnabled(kind != IndexOrganized);
}

void TfrmOraCreateTable::OrganizationChanged()
{
    const int kind = rgTableOrganization->ItemIndex();
    // No choice, -1, shows the first options page.
    pcTblAdditionalOpts->setCurrentIndex(std::max(kind, 0));
    frmTableProp->chRowDepend->setEnabled(kind != Clustered);
    tsOverflowAttr->SetTabVisible(kind == IndexOrganized);
    // Storage pages need both a bound database and its setting to show storage parameters, so
    // without a database they stay hidden.
    const bool storage = m_database && m_database->ShowStorageParameters;
    tsPhysicalAttributes->SetTabVisible(storage && kind != External);
    tsForeignKeys->SetTabVisible(kind != IndexOrganized);
    tsUniqueKeys->SetTabVisible(kind != IndexOrganized);
    ApplyPhysicalRules(*frmTableProp, kind);
    chObjectTable->setEnabled(kind != Clustered && kind != External);
    // A clustered or external table cannot be an object table here. Clearing the box runs
    // ObjectTableChanged, which brings back the grid for typed columns.
    if (!chObjectTable->isEnabled())
        chObjectTable->setChecked(false);
    // ToggleKey refuses key columns in this combination, so marks made under another organization
    // are removed, or they could no longer be taken off by hand.
    if (kind == IndexOrganized && IsObjectTableMode()) {
        for (TTreeNode* node : tlField->Nodes()) {
            SetKeyPosition(*node, -1);
            node->SetValue(tlFieldNotNull, false);
        }
    }
    if (kind == IndexOrganized) {
        frmOverflowAttr->setEnabled(!cbOverflowColumn->currentText().isEmpty());
        frmOverflowAttr->setVisible(storage);
    }
    UpdatePartitioningPage();
}

// Partitioning.

PartitionMethod TfrmOraCreateTable::ChosenMethod(const QComboBox& combo) const
{
    // The method is found by its text and not by the combo index, since entries get removed. With
    // Range and List left, List has index 1 in the combo but still gives 2 here. The order must
    // match PartitionMethod, and an unknown text counts as Range.
    static const QStringList methods{"Range", "Hash", "List", "Reference", "System"};
    return static_cast<PartitionMethod>(std::max<qsizetype>(0, methods.indexOf(combo.currentText())));
}

void TfrmOraCreateTable::UpdatePartitioningPage()
{
    const int kind = rgTableOrganization->ItemIndex();
    tsPartitioning->SetTabVisible((kind == Regular && chPartitioning->isChecked())
                                  || (kind == IndexOrganized && chIOTPartitioning->isChecked()));
    // Servers before 11g know neither System nor Reference partitioning. The count test skips this
    // once only three methods are left, so later calls do not reset the choice of the user. The
    // blocker keeps the removals from running PartitioningTypeChanged.
    if (m_database && m_database->ServerVersion < Oracle11g && cbPartitioningType->count() > 3) {
        const QSignalBlocker blocker(cbPartitioningType);
        cbPartitioningType->removeItem(cbPartitioningType->findText("System"));
        cbPartitioningType->removeItem(cbPartitioningType->findText("Reference"));
        cbPartitioningType->setCurrentIndex(0);
        cbSubPartitioningType->setCurrentIndex(0);
    }
}

void TfrmOraCreateTable::PartitioningTypeChanged()
{
    const PartitionMethod method = ChosenMethod(*cbPartitioningType);
    if (method == PartitionMethod::Reference) {
        // Cleared because the chooser now holds constraint names; adding a column name to them
        // would mix the two.
        m_partitionKeysAreColumns = false;
        dlPartitionKeys->BeginUpdate();
        dlPartitionKeys->Clear();
        for (TOraTableConstraint& key : m_scratch->GetConstraints()) {
            if (key.GetConstraintType() == ConstraintKind::ForeignKey)
                dlPartitionKeys->AddAvailableItem(key.GetName(), ObjectKind::ForeignKey);
        }
        if (!edPKConstraintName->text().trimmed().isEmpty())
            dlPartitionKeys->AddAvailableItem(edPKConstraintName->text().trimmed(), ObjectKind::Key);
        dlPartitionKeys->EndUpdate();
    } else if (dlPartitionKeys->AvailableCaptions().isEmpty()) {
        RebuildPartitionKeys();
    }
    // Hash and System partitions have no bounds to enter, so the Values column is hidden for them.
    tlPartitions->Column(2).SetVisible(method != PartitionMethod::Hash && method != PartitionMethod::System);
}

void TfrmOraCreateTable::CompositeChanged()
{
    // Ticking the box again after a refusal calls this method once more; the flag ends that inner
    // call at once.
    if (m_updatingComposite)
        return;
    const bool composite = chComposite->isChecked();
    if (!composite) {
        const TTreeNode::List all = tlPartitions->AllNodes();
        // A row with a parent is a subpartition, as partitions are the top level of the tree.
        const bool hasSubpartitions =
            std::any_of(all.begin(), all.end(), [](const TTreeNode* node) { return node->Parent() != nullptr; });
        if (hasSubpartitions) {
            if (!ConfirmYesNo(
                    GetLocalizedText("sWarnSubPartition", "Existing subpartitions will be deleted. Continue?"))) {
                const QScopedValueRollback guard(m_updatingComposite, true);
                chComposite->setChecked(true);
                return;
            }
            // The subpartitions have to leave the scratch table and the tree together, because the
            // rows hold pointers to them.
            for (TTreeNode* partition : tlPartitions->Nodes()) {
                (*partition->DataAs<TOraPartition*>())->GetSubPartitions().ClearItems();
                partition->DeleteChildren();
            }
        }
    }
    // The combos change in several steps below. Their handler stays silent meanwhile and runs
    // once, at the end, when both lists are complete.
    const QSignalBlocker blocker(cbPartitioningType);
    const QSignalBlocker subBlocker(cbSubPartitioningType);
    const bool recent = m_database && m_database->ServerVersion >= Oracle11g;
    if (composite) {
        // Kept so that both choices can come back when the box is cleared; Range stands in if
        // nothing was saved.
        m_savedTypes = {cbPartitioningType->currentText()};
        m_savedSubTypes = {cbSubPartitioningType->currentText()};
        // From 11g on, composite partitioning starts from Range or List here. On older servers the
        // first level stays at Range, with its combo disabled below, and the second level offers
        // no Range.
        if (recent) {
            for (const char* method : {"System", "Reference", "Hash"})
                cbPartitioningType->removeItem(cbPartitioningType->findText(method));
        } else {
            cbSubPartitioningType->removeItem(cbSubPartitioningType->findText("Range"));
        }
        cbPartitioningType->setCurrentIndex(0);
        cbSubPartitioningType->setCurrentIndex(0);
    } else {
        cbPartitioningType->clear();
        cbPartitioningType->addItems(recent ? QStringList{"Range", "Hash", "List", "Reference", "System"}
                                            : QStringList{"Range", "Hash", "List"});
        cbSubPartitioningType->clear();
        cbSubPartitioningType->addItems({"Range", "Hash", "List"});
        cbPartitioningType->setCurrentText(m_savedTypes.value(0, "Range"));
        cbSubPartitioningType->setCurrentText(m_savedSubTypes.value(0, "Range"));
    }
    cbPartitioningType->setEnabled(recent || !composite);
    paSubPartitions->setVisible(composite);
    PartitioningTypeChanged();
}

// Takes the row at the cursor or in focus and otherwise the last or the first partition, as the
// caller asks. Null means that there are no partitions.
TTreeNode* TfrmOraCreateTable::PartitionTarget(bool lastByDefault) const
{
    if (TTreeNode* node = tlPartitions->NodeAtCursorOrFocused())
        return node;
    return tlPartitions->Count() == 0 ? nullptr : tlPartitions->Node(lastByDefault ? tlPartitions->Count() - 1 : 0);
}

void TfrmOraCreateTable::NewPartition()
{
    TOraPartitions& partitions = m_scratch->GetProperties().GetPartitioning().Partitions;
    const QString name = Format("PARTITION%d", tlPartitions->Count() + 1);
    // The partition is made in the scratch table and the row keeps a pointer to it, so both must
    // be removed together, as DeletePartition does.
    TOraPartition* partition = &partitions.AddPartition(name);
    TTreeNode* node = tlPartitions->Add({name, GetLocalizedText("sDefaultBr", "< Default >"), QString()},
                                        ObjectKind::None, partition);
    tlPartitions->SetFocusedNode(node);
}

void TfrmOraCreateTable::NewSubpartition()
{
    TTreeNode* target = PartitionTarget(false);
    if (!chComposite->isChecked() || !target)
        return;
    // With a subpartition as the target, the new one goes beside it, into the same partition.
    if (target->Parent())
        target = target->Parent();
    // Subpartitions are numbered across the whole table: with two in the first partition and one
    // in the second, the next is SUBPARTITION4.
    int count = 0;
    for (const TTreeNode* partition : tlPartitions->Nodes())
        count += partition->Count();
    const QString name = Format("SUBPARTITION%d", count + 1);
    TOraPartition& partition = **target->DataAs<TOraPartition*>();
    TOraSubPartition* subpartition = &partition.GetSubPartitions().AddSubPartition(name);
    TTreeNode* node =
        target->Add({name, GetLocalizedText("sDefaultBr", "< Default >"), QString()}, ObjectKind::None, subpartition);
    tlPartitions->SetExpanded(target);
    tlPartitions->SetFocusedNode(node);
}

void TfrmOraCreateTable::EditPartition(TTreeNode* node)
{
    if (!node || !m_database)
        return;
    tlPartitions->PostEditor();
    // The choice in the combo is put into the scratch table before the dialog opens on one of its
    // partitions.
    m_scratch->GetProperties().GetPartitioning().PartitioningType = ChosenMethod(*cbPartitioningType);
    const bool hash = ChosenMethod(*cbPartitioningType) == PartitionMethod::Hash;
    QString tablespace;
    // The level of a row tells which pointer it carries: TOraPartition at the top and
    // TOraSubPartition below. Reading the data as the other type would be wrong.
    if (!node->Parent()) {
        TOraPartition* partition = *node->DataAs<TOraPartition*>();
        ShowPartitionProperties(*m_database, partition,
                                hash ? StorageRestriction::SpaceUsage : StorageRestriction::None, nullptr, true);
        if (partition)
            tablespace = partition->Tablespace;
    } else {
        TOraSubPartition* subpartition = *node->DataAs<TOraSubPartition*>();
        ShowSubpartitionProperties(*m_database, subpartition, StorageRestriction::SpaceUsage, nullptr, true);
        if (subpartition)
            tablespace = subpartition->Tablespace;
    }
    // An empty tablespace is shown as the default entry, which is also what a new partition starts
    // with.
    node->SetValue(1, tablespace.isEmpty() ? GetLocalizedText("sDefaultBr", "< Default >") : tablespace);
}

void TfrmOraCreateTable::DeletePartition()
{
    TTreeNode* node = PartitionTarget(true);
    if (!node)
        return;
    // The item is deleted first, while the row still holds the pointer to it, and the row follows.
    if (!node->Parent()) {
        TOraPartition* partition = *node->DataAs<TOraPartition*>();
        partition->GetOwnerCollection().DeleteItem(partition->Index());
    } else {
        TOraSubPartition* subpartition = *node->DataAs<TOraSubPartition*>();
        subpartition->GetOwnerCollection().DeleteItem(subpartition->Index());
    }
    node->Delete();
}

QList<TNewTablePartition> TfrmOraCreateTable::DraftPartitions() const
{
    tlPartitions->PostEditor();
    const auto row = [](const TTreeNode& node, const IOraPartition* storage) {
        // The name and the high value come from the cells, where the user edits them, and the
        // storage from the scratch table. The draft holds bare pointers to it, so it must be used
        // while those partitions exist.
        return TNewTablePartition{.Name = node.Text(0), .HighValue = node.Text(2), .Storage = storage};
    };
    QList<TNewTablePartition> partitions;
    for (const TTreeNode* node : tlPartitions->Nodes()) {
        TNewTablePartition& partition = partitions.emplaceBack(row(*node, *node->DataAs<TOraPartition*>()));
        for (const TTreeNode* subNode : node->Children())
            partition.Subpartitions.append(row(*subNode, *subNode->DataAs<TOraSubPartition*>()));
    }
    return partitions;
}

void TfrmOraCreateTable::SetColumnWidths(const QList<int>& widths)
{
    QStringList chosen;
    for (const TTreeColumn* column : tlField->Columns()) {
        // Columns beyond the list and widths of 0 or less are left out: {40, 0, 140} passes widths
        // for columns 0 and 2 alone.
        if (column->Index < widths.size() && widths[column->Index] > 0)
            chosen += Format("%s=%d", column->objectName(), widths[column->Index]);
    }
    tlField->SetColumnWidths(chosen.join(';'));
}

QList<int> TfrmOraCreateTable::GetColumnWidths() const
{
    QList<int> widths(GetGridColumnCount(), 0);
    for (const TTreeColumn* column : tlField->Columns())
        widths[column->Index] = tlField->columnWidth(column->Index);
    return widths;
}

// Object tables.

void TfrmOraCreateTable::ObjectTableChanged()
{
    // A switch in either direction empties the grid, since typed columns and attributes of a type
    // do not mix. The placeholder is added for typed columns only.
    const bool objectTable = IsObjectTableMode();
    frmObjectTypeTbl->setEnabled(objectTable);
    tlField->PostEditor();
    {
        const TUpdateLock lock(*tlField);
        tlField->Clear();
        if (!objectTable)
            AddPlaceholder();
    }
    // The table's own schema is the first place to look for its type.
    if (objectTable) {
        frmObjectTypeTbl->cbObjectTypeOwner->SelectText(GetSchemaName());
        // The type is the user's choice, which fills the grid.
        frmObjectTypeTbl->cbObjectTypeName->setCurrentIndex(-1);
        // With no type chosen yet this leaves the grid empty until the user picks one.
        FillColumnsFromObjectType();
    }
    GridChanged();
}

void TfrmOraCreateTable::FillColumnsFromObjectType()
{
    if (!IsObjectTableMode() || !m_database)
        return;
    // Without a matching type the grid is just cleared, and GridChanged then takes the old names
    // out of the choosers.
    TOraObjectType* type = m_database->Get<TOraObjectTypes>().FindItem(
        frmObjectTypeTbl->cbObjectTypeName->currentText(), frmObjectTypeTbl->cbObjectTypeOwner->currentText());
    {
        const TUpdateLock lock(*tlField);
        tlField->Clear();
        if (type) {
            type->RefreshUnlessRecent();
            for (TOraObjectTypeAttribute& attribute : type->GetAttributes())
                tlField->Add({QString(), attribute.GetName(), attribute.AttrTypeName.Get(), attribute.Length.Get(),
                              attribute.Scale.Get(), false, QString()},
                             ObjectKind::None, TRowData{.IsAttribute = true});
        }
    }
    GridChanged();
}

// Clusters.

void TfrmOraCreateTable::FillClusters()
{
    cbClusterName->clear();
    for (const QString& name : m_database->Get<TOraClusters>().GetNameList(cbClusterOwner->currentText()))
        cbClusterName->addItem(KindIcon(ObjectKind::Cluster), name);
    // The user has to pick a cluster, which then runs ClusterChanged.
    cbClusterName->setCurrentIndex(-1);
}

void TfrmOraCreateTable::ClusterChanged()
{
    TOraCluster* cluster =
        m_database->Get<TOraClusters>().FindItem(cbClusterName->currentText(), cbClusterOwner->currentText());
    if (!cluster)
        return;
    cluster->RefreshUnlessRecent();
    {
        const TUpdateLock lock(*tlClusterFields);
        tlClusterFields->Clear();
        // A cluster column is paired at once with a table column of the same name; the others
        // start blank, to be chosen in the combo.
        for (TOraFieldBase& field : cluster->GetFields())
            tlClusterFields->Add(
                {m_columnNames.contains(field.GetName()) ? field.GetName() : QString(), field.GetName()});
    }
    // A grid without named columns takes them from the cluster, while columns already typed are
    // left alone.
    if (!IsObjectTableMode() && ColumnNames().isEmpty())
        FillColumnsFromCluster(*cluster);
    GridChanged();
}

void TfrmOraCreateTable::FillColumnsFromCluster(TOraCluster& cluster)
{
    {
        const TUpdateLock lock(*tlField);
        tlField->Clear();
        int index = 0;
        for (TOraFieldBase& field : cluster.GetFields()) {
            const OraDataType type = field.DataType;
            // The length fills the size first, and a precision other than 0 takes its place for
            // types that have one: NUMBER(10,2) gives size 10 and scale 2.
            int size = 0;
            int scale = 0;
            if (OraDataTypeHasLength(type))
                size = field.Length;
            if (field.Precision != 0 && OraDataTypeHasPrecision(type))
                size = field.Precision;
            if (field.Scale != 0 && OraDataTypeHasScale(type))
                scale = field.Scale;
            TTreeNode* row =
                tlField->Add({QString(), field.GetName(), FormatOraDataType(type), size, scale, false, QString()},
                             ObjectKind::None, TRowData{.IsColumn = true});
            // The row is new, so its stored description is taken from the cells just written.
            row->DataAs<TRowData>()->Info = RowInfo(*row);
            // ClusterChanged has filled the mapping in the same field order just before, so rows
            // match by index and each new column is paired with its own cluster column.
            if (TTreeNode* mapping = tlClusterFields->Node(index++))
                mapping->SetValue(0, field.GetName());
        }
        // Clearing the grid has removed the placeholder too, so it is put back after the last
        // column.
        AddPlaceholder();
    }
    GridChanged();
}

// Keys of the grid: a click or Space on the Key cell, and a double click elsewhere for the column dialog.
bool TfrmOraCreateTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tlField && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<QKeyEvent&>(*event);
        TTreeNode* node = tlField->FocusedNode();
        // Space on the numeric keypad counts too, while Space with Ctrl, Shift or Alt is left to
        // the grid.
        if (key.key() == Qt::Key_Space && !(key.modifiers() & ~Qt::KeypadModifier) && node
            && tlField->FocusedColumn() == tlFieldPrimary) {
            ToggleKey(*node);
            return true;
        }
    }
    if (watched == tlField->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        const QModelIndex index = tlField->indexAt(mouse.position().toPoint());
        if (mouse.button() == Qt::LeftButton && index.isValid() && index.column() != tlFieldPrimary) {
            if (!IsObjectTableMode()) {
                // A double click on the placeholder opens the dialog for a new column in front of
                // it.
                if (TTreeNode* node = TTreeList::NodeOf(index); IsColumnRow(node))
                    EditRowColumn(*node);
                else
                    InsertColumnBefore(node);
            }
            // The event ends here even for an object table, so the grid does not handle the double
            // click itself.
            return true;
        }
    }
    return TBaseFrame::eventFilter(watched, event);
}

// The pages, validation and creation.

void TfrmOraCreateTable::ShowDDL()
{
    frmDDL->SetDatabase(m_database);
    frmDDL->frmEdit->setFocus();
    // An incomplete table clears the page, so the script of an earlier state does not stay on
    // view.
    if (!m_database || !CanBuildTable()) {
        frmDDL->ClearDDLText();
        return;
    }
    frmDDL->SetDDLText(NewTableScript(Draft(), *m_database));
}

bool TfrmOraCreateTable::CanBuildTable()
{
    // The columns of an object table come from its type, so its name is enough here.
    return IsObjectTableMode() ? !GetTableName().isEmpty() : ValidateTable(false);
}

bool TfrmOraCreateTable::ValidateTable(bool showMessages)
{
    // The silent check runs on every update of the commands, while the user types: it reads the grid without a draft
    // and leaves the open cell alone. It asks what FindNewTableProblem asks first, and leaves the key columns to the
    // creation, so that the DDL page still shows the script and closing still asks to save.
    if (!showMessages)
        return !GetTableName().isEmpty() && !ColumnNames().isEmpty();
    // Draft reads the cells and does not close the editor of this grid, so a value still being
    // typed has to be posted first.
    tlField->PostEditor();
    const std::optional<TNewTableProblem> problem = FindNewTableProblem(Draft(), true);
    if (problem) {
        const bool name = problem->Where == TNewTableProblem::Name;
        // The page of the entry in question comes up with the focus in place before the box opens,
        // so the user is already there on closing it.
        pcTableInfo->SetActivePage(name ? tsTable : tsFields);
        (name ? static_cast<QWidget*>(edTable) : tlField)->setFocus();
        ShowErrorBox(problem->Message);
    }
    return !problem;
}

QString TfrmOraCreateTable::KeyTypeProblem(const TTreeNode& node) const
{
    const TOraFieldInfo info = RowInfo(node);
    // Only built-in types are judged. A user type gives an empty text, which ToggleKey takes as no
    // objection.
    return info.IsUserType ? QString() : KeyColumnTypeProblem(info.Name, info.DataType);
}

TNewTableDraft TfrmOraCreateTable::Draft()
{
    // The button index is cast to the organization, so the order of the buttons must match the
    // enum; no choice counts as the first.
    TNewTableDraft draft{.Name = GetTableName(),
                         .Schema = GetSchemaName(),
                         .Comment = mmDesc->toPlainText(),
                         .Organization =
                             static_cast<NewTableOrganization>(std::max(0, rgTableOrganization->ItemIndex()))};
    // Only the options of the chosen organization are read, so entries left on the pages of
    // another kind do not get into the draft.
    switch (draft.Organization) {
    case NewTableOrganization::Regular:
        draft.Logging = chLogging->isChecked();
        draft.Monitoring = chMonitoring->isChecked();
        break;
    case NewTableOrganization::GlobalTemporary:
        draft.SessionDuration = rgDuration->ItemIndex() == 1;
        draft.OnCommitPreserve = rgOnCommit->ItemIndex() == 1;
        break;
    case NewTableOrganization::Clustered:
        draft.ClusterOwner = cbClusterOwner->currentText();
        draft.ClusterName = cbClusterName->currentText();
        for (const TTreeNode* row : tlClusterFields->Nodes())
            draft.ClusterColumns += row->Text(0);
        break;
    case NewTableOrganization::IndexOrganized:
        draft.IndexName = edIndexName->text().trimmed();
        draft.IndexColumns = dlIOTFields->SelectedCaptions();
        draft.PctThreshold = cbPCTThreshold->currentText();
        draft.OverflowColumn = cbOverflowColumn->currentText();
        break;
    case NewTableOrganization::External:
        draft.ExternalType = ExternalPropsFrame->GetType();
        draft.RejectLimit = ExternalPropsFrame->GetRejectLimit();
        draft.DefaultDirectory = ExternalPropsFrame->GetDefaultDirectory();
        draft.AccessParameters = ExternalPropsFrame->GetAccessParameters();
        ExternalPropsFrame->GetLocations(draft.Locations, draft.LocationDirectories);
        break;
    }
    if (IsObjectTableMode()) {
        draft.ObjectTable = true;
        draft.ObjectTypeOwner = frmObjectTypeTbl->cbObjectTypeOwner->currentText();
        draft.ObjectTypeName = frmObjectTypeTbl->cbObjectTypeName->currentText();
    }
    // Columns and attributes go into separate lists, and the placeholder fits neither test, so it
    // drops out.
    for (const TTreeNode* node : tlField->Nodes()) {
        if (IsColumnRow(node))
            draft.Columns += RowInfo(*node);
        else if (IsListedRow(node))
            draft.Attributes += RowInfo(*node);
    }
    draft.KeyColumns = GetKeyColumns();
    draft.KeyName = edPKConstraintName->text().trimmed();
    // The check boxes keep their state when their page is hidden, so each one counts only together
    // with its own organization.
    draft.Partitioned = (draft.Organization == NewTableOrganization::Regular && chPartitioning->isChecked())
                        || (draft.IsIndexOrganized() && chIOTPartitioning->isChecked());
    if (draft.Partitioned) {
        draft.PartitioningType = ChosenMethod(*cbPartitioningType);
        draft.SubpartitioningType = ChosenMethod(*cbSubPartitioningType);
        draft.PartitionKeys = dlPartitionKeys->SelectedCaptions();
        draft.Composite = chComposite->isChecked();
        draft.SubpartitionKeys = dlSubKeys->SelectedCaptions();
        draft.Partitions = DraftPartitions();
    }
    // The pages of the storage edit their part of the scratch table, as the key lists and the partitions do.
    if (m_scratch) {
        TOraTableProperties& parts = m_scratch->GetProperties();
        frmTableProp->SaveToAttributes(parts.PhysicalAttributes);
        frmTableProp->SaveToParallel(parts.ParallelParameters);
        parts.Cache = frmTableProp->chCache->isChecked();
        parts.RowDependencies = frmTableProp->chRowDepend->isChecked();
        parts.Tablespace = frmTableProp->GetTablespace();
        // Comes after the general parallel settings, so for an external table the values of its
        // own page win.
        if (draft.Organization == NewTableOrganization::External)
            ExternalPropsFrame->StoreParallel(parts.ParallelParameters);
        // The overflow column is filled for an index-organized table alone, so this test covers
        // the organization as well.
        if (!draft.OverflowColumn.isEmpty()) {
            frmOverflowAttr->SaveToAttributes(parts.OverflowAttributes);
            frmOverflowAttr->SaveToParallel(parts.OverflowParallelParameters);
            parts.OverflowTablespace = frmOverflowAttr->GetTablespace();
        }
        // The draft points to the scratch table and holds no copy of it. A later call of Draft
        // writes to the same table, and a draft must not outlive it.
        draft.Parts = m_scratch;
    }
    return draft;
}

TOraTable& TfrmOraCreateTable::BuildTable(TOraTables& tables)
{
    // A column value still in its editor would otherwise be missing from the draft.
    tlField->PostEditor();
    return MakeNewTable(Draft(), tables);
}

bool TfrmOraCreateTable::ApplyTable(const TNewTableDraft& draft, TOraTable& table)
{
    // Answering no returns false before anything is sent to the server, and CreateTable then
    // discards the table.
    if (const QString question = IncompleteOrganizationQuestion(draft, table);
        !question.isEmpty() && !ConfirmYesNo(question))
        return false;
    // A failure here leaves by an exception, which CreateTable catches; the lines below run only
    // after the changes are applied.
    table.ApplyChanges();
    // The table exists by now, so trouble while reading it back is reported on its own and does
    // not turn the creation into a failure. The form takes over the name and schema as they are
    // listed.
    RunReportingErrors([&] {
        if (TOraTable* created = m_database->Get<TOraTables>().FindItem(table.GetName(), table.NameSpace())) {
            created->Refresh();
            edTable->setText(created->GetName());
            cbSchema->setCurrentText(created->NameSpace());
        }
    });
    TOraEnvPreferences& environment = GetOraAppSettings().GetEnvPreferences();
    // The route is tested first because it may be unset, in which case no synonym is offered.
    if (environment.AutocreateSynonym && routes::ShowNewSynonymFor)
        routes::ShowNewSynonymFor({m_database, ObjectKind::Table, GetTableName(), GetSchemaName()},
                                  environment.CreatePublicSynonym);
    return true;
}

bool TfrmOraCreateTable::CreateTable()
{
    if (!ValidateTable(true))
        return false;
    tlField->PostEditor();
    // The real table is built in the collection of the database, unlike the scratch table, so it
    // must be removed again when the creation does not go through.
    TOraTables& tables = m_database->Get<TOraTables>();
    const TNewTableDraft draft = Draft();
    // The built table leaves the collection after a failure, even where a table of that name is listed too.
    const Handle<TOraTable> table(&MakeNewTable(draft, tables));
    try {
        if (ApplyTable(draft, *table))
            return true;
    } catch (const ETransactionRollback&) {
        // Rolled back in the compile dialog, which has said why.
    } catch (const std::exception& error) {
        ShowErrorBox(MessageOf(error));
    }
    // Reached after an error and also after a refused question, where ApplyTable returns false.
    // Only a table still marked as new is taken out of the collection.
    if (table && table->IsNew())
        tables.DeleteItem(table->Index());
    return false;
}

void TfrmOraCreateTable::FrameActionsUpdate()
{
    TBaseFrame::FrameActionsUpdate();
    const bool fields = pcTableInfo->ActivePage() == tsFields;
    const TTreeNode* focused = tlField->FocusedNode();
    const bool columnMode = !IsObjectTableMode();
    // False without a focused row, so the uses of focused->Index() behind this flag do not meet a
    // null pointer.
    const bool editable = columnMode && IsColumnRow(focused);
    for (QAction* action : {aNewField, aInsertField, aMoveUp, aMoveDown})
        action->setVisible(fields);
    aNewField->setEnabled(fields && columnMode);
    aInsertField->setEnabled(columnMode && focused != nullptr);
    aEditField->setEnabled(editable);
    aDeleteField->setEnabled(editable);
    aMoveUp->setEnabled(editable && focused->Index() > 0);
    // The row below must be a column too: the last column cannot move down past the placeholder.
    aMoveDown->setEnabled(editable && IsColumnRow(tlField->Node(focused->Index() + 1)));
    const bool onForeign = pcTableInfo->ActivePage() == tsForeignKeys;
    aNewFK->setEnabled(onForeign && m_scratch);
    // Editing and dropping a key need a focused row in its list, while a new key needs only the
    // scratch table.
    aEditFK->setEnabled(onForeign && frmForeignKeys->tlObjects->FocusedNode());
    aDeleteFK->setEnabled(aEditFK->isEnabled());
    const bool onUnique = pcTableInfo->ActivePage() == tsUniqueKeys;
    aNewKey->setEnabled(onUnique && m_scratch);
    aEditKey->setEnabled(onUnique && frmUniqueKeys->tlObjects->FocusedNode());
    aDeleteKey->setEnabled(aEditKey->isEnabled());
    const bool partitions = IsPartitioningPageActive();
    aNewPartition->setVisible(partitions);
    const bool hasRows = tlPartitions->Count() > 0 && tlPartitions->FocusedNode();
    for (QAction* action : {aEditPartition, aDeletePartition}) {
        action->setEnabled(hasRows);
        action->setVisible(hasRows);
    }
    // A subpartition needs composite partitioning and at least one partition to go into, the same
    // conditions that NewSubpartition tests.
    aNewSubpartition->setVisible(partitions && chComposite->isChecked() && tlPartitions->Count() > 0);
}

} // namespace quillon
