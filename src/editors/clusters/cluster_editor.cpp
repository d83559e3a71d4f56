/*
 * Fills a form from a cluster and writes the form back, with a grid of key columns, the hash
 * options and the storage attributes. LoadItem and StoreItem carry the values between form and
 * item, while UpdateTabs decides what may still be changed once the cluster exists. The radio
 * buttons drive ClusterTypeChanged, which ends in HashFunctionChanged, so the hash group must be
 * enabled or disabled before the expression editor is looked at. The grid keeps the type of each
 * row twice, as text for the user and as a code in a hidden column, and TypeChosen keeps the two
 * in step.
 */
#include "editors/clusters/cluster_editor.h"

#include "controls/editors/calculators.h"
#include "editors/framework/list_menu.h"
#include "editors/tables/table_routes.h"
#include "metadata/core/versions.h"

#include <QApplication>
#include <QRegularExpressionValidator>

namespace quillon {
namespace {

constexpr int StorageHelp = 28;
const QString DefaultSize = QStringLiteral("DEFAULT");

// Reads the hidden code column, not the text shown. A row without a chosen type holds no code,
// which toInt turns into 0.
OraDataType TypeOf(const TTreeNode& row)
{
    return static_cast<OraDataType>(row.Value(TfmClusterView::ColCode).toInt());
}

// One size cell serves both the length of character types and the precision of numeric ones;
// StoreColumns splits them again.
bool HasSize(OraDataType type)
{
    return OraDataTypeHasLength(type) || OraDataTypeHasPrecision(type);
}

// Trimmed, so that a cell holding only blanks counts as empty wherever rows are checked for
// completeness.
QString CellText(const TTreeNode& row, int column)
{
    return row.Text(column).trimmed();
}

} // namespace

// Lays out the form, sets its starting state and only then connects the change handlers, so that
// the initial radio buttons and the initial size are not taken for edits by the user.
TfmClusterView::TfmClusterView()
{
    tsObject->SetCaption("&Cluster");
    auto* calculator = MakeControl<TCalculatorButton>(this, "peClusterSize");
    calculator->Attach(cbClusterSize, CalculatorUnit::Bytes);
    // The size of an existing hash cluster is fixed, and its calculator with it.
    EnableWhen(calculator, [this] { return cbClusterSize->isEnabled(); });
    Lay(gbHash, Column{Form{{"Number of hash keys", seNumbHashKeys, Stretch{}}},
                       Row{"Hash Function:", rbDefaultHashFunc, rbExpressionHashFunc, Stretch{}}, Grow{frmExpression}});
    Lay(paObject, Column{Row{Column{rbIndexCluster, rbHashCluster, rbHashSingleTable, Stretch{}},
                             Column{Row{"Cluster size", cbClusterSize, calculator, "Bytes", Stretch{}}, Grow{gbHash}}},
                         Grow{tlColumns}});
    Lay(AddPropertiesPage(tsStorage), Scrolled{frmPhysicalAttr});
    SetHelpContext(tsStorage, StorageHelp);
    rbIndexCluster->setChecked(true);
    rbDefaultHashFunc->setChecked(true);
    gbHash->setEnabled(false);
    frmExpression->setEnabled(false);
    // A short expression wants neither a gutter nor scroll bars.
    frmExpression->smmEdit->SetPlain(true);
    frmExpression->smmEdit->Send(TSQLUniMemo::SCI_SETVSCROLLBAR, false);
    frmExpression->smmEdit->Send(TSQLUniMemo::SCI_SETHSCROLLBAR, false);
    // The whole text must be the word DEFAULT or digits: 8192 is accepted, 8K is not. The empty
    // text matches too, which eventFilter needs when it clears the box.
    cbClusterSize->setValidator(new QRegularExpressionValidator(QRegularExpression("DEFAULT|[0-9]*"), cbClusterSize));
    cbClusterSize->setEditText(DefaultSize);

    tlColumns->SetColumns({{"tlcName", "Name", 0, Cell::Text, {}, "Cluster columns"},
                           {"tlcType", "Type", 160, Cell::Combo, {}, "Cluster columns"},
                           {"tlcSize", "Size", 70, Cell::Integer, {}, "Cluster columns"},
                           {"tlcScale", "Scale", 70, Cell::Integer, {}, "Cluster columns"},
                           {"tlcCode", "Code", 0, Cell::Label, {}, {}, true, false}});
    tlColumns->SetGridLines(true);
    // StoreColumns reads both cells with toInt, which gives 0 for a number beyond the range of
    // int, so larger numbers are kept out here.
    tlColumns->Column(ColSize).Maximum = tlColumns->Column(ColScale).Maximum = std::numeric_limits<int>::max();
    tlColumns->OnEditing = [this](const TTreeNode& row, int column) { return CanEditCell(row, column); };
    // A negative size is corrected rather than refused: -5 becomes 0 and the edit goes through.
    tlColumns->OnValidate = [](TTreeNode&, int column, QVariant& value) {
        if (column == ColSize && value.toLongLong() < 0)
            value = 0;
        return true;
    };
    SetListMenu(this, *tlColumns, "pmColumns", {aAddColumn, aInsertColumn, aDeleteColumn});

    nbNavBar->AddGroup(ngTools);
    nbNavBar->AddGroup(ngColumns);
    AddCommands(ngColumns, {aAddColumn, aInsertColumn, aDeleteColumn});
    AddCommands(ngTools, {aTruncate});
    // The command is shown only when a truncate routine has been set in the table routes.
    aTruncate->setVisible(bool(routes::tables::TruncateTable));

    frmPhysicalAttr->OnChanged.Subscribe(this, [this] { SetModified(true); });
    WatchEdits({rbIndexCluster, rbHashCluster, rbHashSingleTable, cbClusterSize, seNumbHashKeys, rbDefaultHashFunc,
                rbExpressionHashFunc, frmExpression->smmEdit});
    WhenChanged({rbIndexCluster, rbHashCluster, rbHashSingleTable}, [this] { ClusterTypeChanged(); });
    WhenChanged({rbDefaultHashFunc, rbExpressionHashFunc}, [this] { HashFunctionChanged(); });
    // The code column has to follow a newly chosen type at once, since CanEditCell decides from it
    // which cells of the row open next.
    When(tlColumns, &TTreeList::Edited, [this](TTreeNode* row, int column) {
        if (column == ColType)
            TypeChosen(*row);
        SetModified(true);
    });
    WhenExecuted(aAddColumn, [this] { AddColumnRow(false); });
    WhenExecuted(aInsertColumn, [this] { AddColumnRow(true); });
    WhenExecuted(aDeleteColumn, [this] {
        // Closes the cell editor first, so that no edit is pending on the row about to be deleted.
        tlColumns->PostEditor();
        if (TTreeNode* row = tlColumns->FocusedNode()) {
            row->Delete();
            SetModified(true);
        }
    });
    WhenExecuted(aTruncate, [this] { routes::tables::TruncateTable(GetExplorerObject()); });
    if (QLineEdit* line = cbClusterSize->lineEdit()) {
        // "DEFAULT" makes way for digits, and comes back when nothing is left.
        When(line, &QLineEdit::editingFinished, [this] {
            if (cbClusterSize->currentText().trimmed().isEmpty())
                cbClusterSize->setEditText(DefaultSize);
        });
    }
    // Rows left blank go when the user leaves the list for another control of the window.
    When(qApp, &QApplication::focusChanged, [this](QWidget* old, QWidget* now) {
        // A cell editor is a descendant of the list, so moving from cell to cell does not count as
        // leaving it.
        const auto inList = [this](const QWidget* widget) {
            return widget == tlColumns || tlColumns->isAncestorOf(widget);
        };
        // Either widget is null when the focus enters or leaves the application, and a dialog has
        // a window of its own; in these cases the user may come back to the row, so it stays.
        if (old && now && inList(old) && !inList(now) && now->window() == window() && !IsExistingObject()) {
            tlColumns->PostEditor();
            DropEmptyRows();
        }
    });
    // Lets eventFilter see the focus reaching the size box.
    cbClusterSize->installEventFilter(this);
    frmPhysicalAttr->gbCompession->hide();
    frmExpression->setMaximumHeight(frmExpression->fontMetrics().height() * 6);
}

// Clears the word DEFAULT as the box gets the focus, so that digits can be typed straight away;
// the editingFinished handler puts it back if nothing was entered. The event is still passed on,
// as the box needs it to take the focus.
bool TfmClusterView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbClusterSize && event->type() == QEvent::FocusIn && cbClusterSize->currentText() == DefaultSize)
        cbClusterSize->setEditText({});
    return TObjectEditor::eventFilter(watched, event);
}

// Passes the database on to the frames even when it is null, but leaves the type list and the
// visibility of the storage page as they were in that case.
void TfmClusterView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    frmPhysicalAttr->SetDatabase(database);
    frmExpression->SetDatabaseItem(database);
    if (!database)
        return;
    QList<OraDataType> types = OraClusterColumnTypeList(database->ServerVersion);
    // Sorted by the names shown, not by the order of the enumeration.
    std::ranges::sort(types, {}, [](OraDataType type) { return FormatOraDataType(type); });
    QStringList names;
    for (const OraDataType type : types)
        names << FormatOraDataType(type);
    tlColumns->Column(ColType).Items = names;
    tsStorage->SetTabVisible(database->ShowStorageParameters);
    frmPhysicalAttr->chRowDepend->setVisible(database->ServerVersion >= Oracle9i);
}

void TfmClusterView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    ngTools->setVisible(false);
}

// Columns can be added or removed only before the cluster exists. One incomplete row is tolerated
// while adding, the one the user has just begun; a second blocks both add commands until a row is
// completed or deleted.
void TfmClusterView::ObjectActionsUpdate()
{
    TObjectEditor::ObjectActionsUpdate();
    const bool editable = !IsExistingObject();
    const bool canAdd = editable && CountIncompleteRows() <= 1;
    aAddColumn->setEnabled(canAdd);
    aInsertColumn->setEnabled(canAdd);
    aDeleteColumn->setEnabled(editable && tlColumns->FocusedNode());
    aTruncate->setEnabled(IsExistingObject());
    ngColumns->setVisible(editable && Pages->ActivePage() == tsObject);
    if (IsExistingObject())
        UpdateNavBarGroupActions(ngTools);
    else
        ngTools->setVisible(false);
}

// The cluster's type

void TfmClusterView::ClusterTypeChanged()
{
    // An index cluster has no hash function, so the expression is emptied along with disabling the
    // group. For an existing hash cluster the group is left as it is, since its options are only
    // on view.
    if (!IsHash()) {
        gbHash->setEnabled(false);
        frmExpression->SetEditorText({});
    } else if (!IsExistingObject()) {
        gbHash->setEnabled(true);
    }
    // Comes last because it reads whether the group is enabled.
    HashFunctionChanged();
}

// The expression can be edited only in an enabled group with the expression option chosen. Its
// text is dropped when the user goes back to the default function, but not during loading and not
// while the group is disabled; otherwise the expression of an existing hash cluster would vanish
// from view.
void TfmClusterView::HashFunctionChanged()
{
    const bool expression = gbHash->isEnabled() && rbExpressionHashFunc->isChecked();
    frmExpression->setEnabled(expression);
    if (!expression && !IsLoading() && gbHash->isEnabled())
        frmExpression->SetEditorText({});
}

// The key columns

bool TfmClusterView::CanEditCell(const TTreeNode& row, int column) const
{
    // The key columns are fixed once the cluster exists.
    if (IsExistingObject())
        return false;
    // Without a type nothing is known about size and scale, so all cells are open; afterwards
    // these two open only if the type takes them.
    const OraDataType type = TypeOf(row);
    if (type == OraDataType::None)
        return true;
    if (column == ColSize)
        return HasSize(type);
    if (column == ColScale)
        return OraDataTypeHasScale(type);
    return true;
}

// Brings the other cells of the row in line with the new type. The scale starts again at 0, or
// blank where there is none. A size survives if the new type takes one: 20 stays when VARCHAR2
// becomes CHAR, and goes when it becomes DATE.
void TfmClusterView::TypeChosen(TTreeNode& row)
{
    const OraDataType type = OraDataTypeFromName(row.Text(ColType));
    row.SetValue(ColCode, int(type));
    row.SetValue(ColScale, OraDataTypeHasScale(type) ? QVariant(0) : QVariant());
    if (!HasSize(type))
        row.SetValue(ColSize, {});
}

// Counts rows lacking a name, a type or both, so a wholly blank row counts once, like a
// half-filled one.
int TfmClusterView::CountIncompleteRows() const
{
    return int(std::ranges::count_if(tlColumns->Nodes(), [](const TTreeNode* row) {
        return CellText(*row, ColName).isEmpty() || CellText(*row, ColType).isEmpty();
    }));
}

// Adds a row and opens its name cell. Inserting puts it in the place of the focused row, which
// moves down; with no focused row it goes to the end, as with a plain add.
void TfmClusterView::AddColumnRow(bool insert)
{
    // The name being typed must be in the row before it is counted, or a finished row would still
    // pass for incomplete.
    tlColumns->PostEditor();
    if (CountIncompleteRows() > 1)
        return;
    TTreeNode* focused = tlColumns->FocusedNode();
    TTreeNode* row = insert && focused ? tlColumns->Root().Insert(focused->Index(), {}, ObjectKind::Field)
                                       : tlColumns->Add({}, ObjectKind::Field);
    tlColumns->SetFocusedNode(row);
    tlColumns->EditCell(row, ColName);
    SetModified(true);
}

// Removes only rows without both name and type. A half-filled row stays, so that ValidateForm can
// complain about it instead of losing what was entered.
void TfmClusterView::DropEmptyRows()
{
    for (TTreeNode* row : tlColumns->Nodes()) {
        if (CellText(*row, ColName).isEmpty() && CellText(*row, ColType).isEmpty())
            row->Delete();
    }
}

// The pending cell is posted before anything is checked, and blank rows go before the count, so
// that a leftover empty row does not stop the user. At least one complete column must then remain.
void TfmClusterView::ValidateForm()
{
    tlColumns->PostEditor();
    TObjectEditor::ValidateForm();
    if (IsExistingObject())
        return;
    DropEmptyRows();
    // A row with a name and no type, or a type and no name, would silently be left out of the key.
    Require(tlColumns->Count() > 0 && CountIncompleteRows() == 0, tlColumns, Tr("Cluster columns"));
}

void TfmClusterView::StoreColumns(TOraCluster& cluster) const
{
    TOraClusterFields& fields = cluster.GetFields();
    // Emptied first, so that storing the form again after a failed attempt does not add the same
    // columns twice.
    fields.ClearItems();
    for (const TTreeNode* row : tlColumns->Nodes()) {
        if (CellText(*row, ColName).isEmpty() || CellText(*row, ColType).isEmpty())
            continue;
        TOraClusterField& field = fields.AddNewItem(CellText(*row, ColName));
        const OraDataType type = OraDataTypeFromName(row->Text(ColType));
        field.DataType = type;
        field.DataTypeName = FormatOraDataType(type);
        // The one size cell goes to Length or to Precision, by type. NUMBER with size 10 and scale
        // 2 gives Precision 10 and Scale 2. An empty cell leaves the field at its default.
        const QString size = CellText(*row, ColSize);
        if (!size.isEmpty() && OraDataTypeHasLength(type))
            field.Length = size.toInt();
        else if (!size.isEmpty() && OraDataTypeHasPrecision(type))
            field.Precision = size.toInt();
        if (const QString scale = CellText(*row, ColScale); !scale.isEmpty() && OraDataTypeHasScale(type))
            field.Scale = scale.toInt();
    }
}

// Form and item

void TfmClusterView::LoadItem(TOraCluster& cluster)
{
    const TOraClusterProperties& values = cluster.GetProperties();
    frmPhysicalAttr->SetTablespace(values.Tablespace);
    {
        // Holds back updates of the list until all rows are in; the block ends the lock before the
        // other controls are filled.
        const TUpdateLock lock(*tlColumns);
        tlColumns->Clear();
        for (const TOraClusterField& field : cluster.GetFields()) {
            const OraDataType type = field.DataType;
            // A precision or scale of 0 is shown as a blank cell, not as a number.
            QVariant size, scale;
            if (OraDataTypeHasLength(type))
                size = *field.Length;
            else if (OraDataTypeHasPrecision(type) && field.Precision != 0)
                size = *field.Precision;
            if (OraDataTypeHasScale(type) && field.Scale != 0)
                scale = *field.Scale;
            // A type outside the enumeration keeps the name it was read with, so the row still
            // shows something meaningful.
            const QString typeName = type == OraDataType::None ? *field.DataTypeName : FormatOraDataType(type);
            tlColumns->Add({field.GetName(), typeName, size, scale, int(type)}, ObjectKind::Field);
        }
    }
    cbClusterSize->setEditText(values.KeySize->isEmpty() ? DefaultSize : *values.KeySize);
    frmPhysicalAttr->chCache->setChecked(values.Cache);
    // The number of hash keys marks a hash cluster, since an index cluster has none. Single-table
    // is tested first below, because such a cluster is a hash cluster as well.
    const bool hash = !values.HashKeys->isEmpty();
    if (hash)
        seNumbHashKeys->SetValue(values.HashKeys->toLongLong());
    (values.SingleTable ? rbHashSingleTable : hash ? rbHashCluster : rbIndexCluster)->setChecked(true);
    // Set after the cluster type, as ClusterTypeChanged empties the expression for an index
    // cluster.
    frmExpression->SetEditorText(values.HashExpression);
    (values.HashExpression->isEmpty() ? rbDefaultHashFunc : rbExpressionHashFunc)->setChecked(true);
    frmPhysicalAttr->LoadFromAttributes(values.PhysicalAttributes);
    frmPhysicalAttr->LoadFromParallel(values.ParallelParameters);
    frmPhysicalAttr->chRowDepend->setChecked(values.Dependencies);
}

void TfmClusterView::StoreItem(TOraCluster& cluster)
{
    TOraClusterProperties& values = cluster.GetProperties();
    values.Tablespace = frmPhysicalAttr->GetTablespace();
    // The columns of an existing cluster cannot change, so its item keeps the ones it was read
    // with.
    if (cluster.IsNew())
        StoreColumns(cluster);
    const QString size = cbClusterSize->currentText().trimmed().toUpper();
    // The default size is stored as an empty string, which LoadItem turns back into the word.
    values.KeySize = size == DefaultSize || size == Tr("Default").toUpper() ? QString() : size;
    // At least 2 keys are stored for a new hash cluster. An index cluster gets none. For an
    // existing hash cluster the group is disabled and neither branch runs, so the number it was
    // read with stays.
    if (seNumbHashKeys->isEnabled() && gbHash->isEnabled())
        values.HashKeys = QString::number(std::max<qint64>(seNumbHashKeys->Value(), 2));
    else if (!IsExistingObject() || !IsHash())
        values.HashKeys = QString();
    values.HashExpression =
        IsHash() && rbExpressionHashFunc->isChecked() ? frmExpression->GetEditorText().trimmed() : QString();
    values.Cache = frmPhysicalAttr->chCache->isChecked();
    values.SingleTable = rbHashSingleTable->isChecked();
    frmPhysicalAttr->SaveToAttributes(values.PhysicalAttributes);
    frmPhysicalAttr->SaveToParallel(values.ParallelParameters);
    values.Dependencies = frmPhysicalAttr->chRowDepend->isChecked();
}

// Locks what cannot be altered after creation: the type, the tablespace, the initial extents and
// the row dependencies for each existing cluster, and also the size and further storage settings
// for a hash cluster. The size of an existing index cluster therefore stays open.
void TfmClusterView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool existing = IsExistingObject();
    const TPhysicalAttrFrame& frame = *frmPhysicalAttr;
    if (existing)
        frmPhysicalAttr->RestrictForExisting(true);
    for (QWidget* control :
         std::initializer_list<QWidget*>{rbIndexCluster, rbHashCluster, rbHashSingleTable, frame.cbTableSpace,
                                         frame.cbInitSizeExtent, frame.cbMinExtents, frame.cbGroups, frame.chRowDepend})
        control->setEnabled(!existing);
    tlColumns->SetReadOnly(existing);
    gbHash->setEnabled(!existing && IsHash());
    // What the server fixes when a hash cluster is created.
    const bool fixedStorage = existing && IsHash();
    cbClusterSize->setEnabled(!fixedStorage);
    for (QWidget* control : std::initializer_list<QWidget*>{frame.cbInitTrans, frame.cbNextSizeExtent, frame.cbIncrease,
                                                            frame.cbMaxValueExtents})
        control->setEnabled(!fixedStorage);
    // Needs the state of the hash group set above, and the type radio buttons do not fire when
    // only the existence of the cluster has changed.
    HashFunctionChanged();
}

} // namespace quillon
