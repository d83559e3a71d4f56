/*
 * Edits an index of a table or a cluster, with one form for defining a new index and for showing
 * an existing one largely read-only. For a new index each choice refills what depends on it: the
 * kind leads to the list of parents, the parent to the column lists, and those to the partitions
 * page. LoadItem fills the form from an index and StoreItem writes it back, though for an existing
 * index only logging, visibility, physical and parallel attributes are written. IsLoading() and
 * IsExistingObject() keep the change handlers from starting these refills while a form is being
 * filled. The right-hand list is the index definition itself: its row order becomes the column
 * order.
 */
#include "editors/indexes/index_editor.h"

#include "controls/core/busy_cursor.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/clusters/cluster.h"
#include "metadata/core/versions.h"
#include "metadata/tables/table.h"
#include "server/explorer_interface.h"
#include "server/prompts.h"

#include <QToolButton>

namespace quillon {
namespace {

enum HelpTopic { DDLHelp = 10, DependenciesHelp = 12, StorageHelp = 28, PartitionsHelp = 5553 };
// These texts are both shown in the Order column and compared in StoreItem, so they must not be
// translated.
const QString Ascending = QStringLiteral("ASC");
const QString Descending = QStringLiteral("DESC");

QString DefaultEntry()
{
    return GetLocalizedText("sDefaultBr", "< Default >");
}

QToolButton* ActionButton(QWidget* parent, QAction* action)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setMinimumSize(30, 26); // as the move buttons of the dual lists beside it in other editors
    return button;
}

} // namespace

TfmIndexView::TfmIndexView()
{
    tsObject->SetCaption("&Index");
    Lay(paMiddle, Column{Stretch{}, ActionButton(paMiddle, aMoveToRight), ActionButton(paMiddle, aMoveAllToRight),
                         ActionButton(paMiddle, aMoveToLeft), ActionButton(paMiddle, aMoveAllToLeft), Gap{},
                         ActionButton(paMiddle, aMoveUp), ActionButton(paMiddle, aMoveDown), Gap{},
                         ActionButton(paMiddle, aAddColumn), ActionButton(paMiddle, aDeleteExpr), Stretch{}});
    Lay(paObject,
        Column{Row{Group{"Index type", Column{rbTable, rbCluster, rbBitmap}},
                   Grow{Form{{laParentSchema, cbParentSchema},
                             {laParentObject, cbParentObject},
                             {laSpecifyPartitioning, cbSpecifyPartitioning}}}},
               Row{Group{"Uniqueness", Column{rbUnique, rbNonUnique}},
                   Group{"Options", Column{chNotSorted, chLogging, chReverse, chInvisibleIndex}},
                   Group{"Key compress", Column{rbNoCompress, Row{rbCompress, seCompressCol, laCol}}}, Stretch{}},
               Grow{Row{Grow{tlSource}, paMiddle, Grow{tlDest}}}});
    Lay(AddPropertiesPage(tsStorage), Scrolled{frmPhysicalAttr});
    Lay(AddPropertiesPage(tsPartitions), frmPartitions);
    SetHelpContext(tsStorage, StorageHelp);
    SetHelpContext(tsPartitions, PartitionsHelp);
    SetHelpContext(tsDependencies, DependenciesHelp);
    SetHelpContext(tsDDL, DDLHelp);
    tsPartitions->SetTabVisible(false);
    Localizer.Exclude(cbParentSchema);
    Localizer.Exclude(cbParentObject);

    tlSource->SetColumns({{"tlcSName", "Name", 0, Cell::Label, {}, "Table Columns"},
                          {"tlcSType", "Type", 110, Cell::Label, {}, "Table Columns"}});
    // Rows are added with their values in exactly this order: name, type, order and the flag for
    // an expression. StoreItem and IsExpressionRow read them back by column.
    tlDest->SetColumns({{"tlcDName", "Name", 0, Cell::Text, {}, "Index Columns"},
                        {"tlcDType", "Type", 110, Cell::Label, {}, "Index Columns"},
                        {"tlcAscDesc", "Order", 70, Cell::Combo, {Ascending, Descending}, "Index Columns"},
                        {"tlcExpression", "Expression", 0, Cell::Check, {}, {}, true, false}});
    tlSource->SetMultiSelect(true);
    // In a new index an expression row can be edited freely, while a table column allows only its
    // order to change. Nothing can be edited in an existing index.
    tlDest->OnEditing = [this](const TTreeNode& row, int column) {
        return !IsExistingObject() && (IsExpressionRow(&row) || column == DestOrder);
    };
    // The defaults are set before the handlers below are connected, so they neither run those
    // handlers nor mark the form as modified. What the handlers would have done, such as disabling
    // the prefix length, is done by hand.
    rbTable->setChecked(true);
    rbNonUnique->setChecked(true);
    rbNoCompress->setChecked(true);
    cbSpecifyPartitioning->setCurrentIndex(0);
    seCompressCol->setEnabled(false);
    laCol->setEnabled(false);
    frmPhysicalAttr->cbPCTUsed->setEnabled(false);
    frmPhysicalAttr->chCache->hide();
    frmPhysicalAttr->chRowDepend->hide();
    frmPhysicalAttr->gbCompession->hide();

    // The partitions frame needs a partitioning object before the index exists, so it gets that of
    // a draft added to the parent's collection. Without a valid parent, GetTargetCollection raises
    // an input error before any work starts.
    frmPartitions->WithDraft = [this](const std::function<void(TOraPartitioning&)>& work) {
        TOraCollectionBase& collection = GetTargetCollection();
        const TemporaryItem draft(static_cast<TOraIndex&>(collection.AddNewItem(edName->text(), GetSchemaName())));
        work(draft->GetProperties().GetPartitioning());
    };
    frmPartitions->OnDropPartition = [this](const QString& partition, const QString&) {
        TOraPartitioning& partitioning = EditedItem().GetProperties().GetPartitioning();
        // A partition name that the index does not have is ignored.
        if (auto* item = static_cast<TOraPartition*>(partitioning.Partitions.FindItem(partition)))
            item->DropPartition();
    };
    frmPartitions->OnChanged = [this] { SetModified(true); };
    Pages->OnPageChanging.Subscribe(this, [this](TTabSheet* page, bool& allowed) {
        // The check runs only if nobody has refused the page change before, so it can turn a yes
        // into a no but not the reverse.
        if (page == tsPartitions && allowed)
            allowed = CanEnterPartitionsPage();
    });
    frmPhysicalAttr->OnChanged.Subscribe(this, [this] { SetModified(true); });

    WatchEdits({cbParentSchema, cbParentObject, cbSpecifyPartitioning, rbUnique, rbNonUnique, chNotSorted, chLogging,
                chReverse, chInvisibleIndex, rbNoCompress, rbCompress, seCompressCol});
    // LoadItem and InitNewObject set these buttons and call KindChanged themselves, so the handler
    // keeps out while the form is loading.
    WhenChanged({rbTable, rbCluster}, [this] {
        if (!IsLoading())
            KindChanged();
    });
    WhenChanged(cbParentSchema, [this] {
        if (!IsLoading() && !IsExistingObject())
            FillParentObjects();
    });
    WhenChanged(cbParentObject, [this] {
        if (!IsLoading() && !IsExistingObject())
            FillColumnLists();
    });
    // There is no guard here, because the visibility of the tab has to follow the choice during
    // loading as well. PartitioningChanged tests for the rest itself.
    WhenChanged(cbSpecifyPartitioning, [this] { PartitioningChanged(); });
    WhenChanged(rbCompress, [this] {
        // The prefix length needs compression to be both chosen and permitted; for a cluster index
        // the button is disabled.
        seCompressCol->setEnabled(rbCompress->isChecked() && rbCompress->isEnabled());
        laCol->setEnabled(seCompressCol->isEnabled());
    });
    // Oracle does not accept REVERSE together with NOSORT, so checking one clears the other. Each
    // handler acts only when its box becomes checked, so the two do not set each other off in a
    // loop.
    WhenChanged(chReverse, [this] {
        if (chReverse->isChecked())
            chNotSorted->setChecked(false);
    });
    WhenChanged(chNotSorted, [this] {
        if (chNotSorted->isChecked())
            chReverse->setChecked(false);
    });
    When(tlSource, &TTreeList::NodeActivated, [this](TTreeNode* row) { MoveToRight(row); });
    When(tlDest, &TTreeList::NodeActivated, [this](TTreeNode* row) { MoveToLeft(row); });
    // Editing an expression or an order leaves the number of columns as it was, so the page is
    // asked to update without a forced rebuild.
    When(tlDest, &TTreeList::Edited, [this] {
        SetModified(true);
        UpdatePartitionsPage(false);
    });
    WhenExecuted(aMoveToRight, [this] {
        for (TTreeNode* row : tlSource->SelectedNodes())
            MoveToRight(row);
    });
    WhenExecuted(aMoveAllToRight, [this] {
        for (TTreeNode* row : tlSource->Nodes())
            MoveToRight(row);
    });
    WhenExecuted(aMoveToLeft, [this] { MoveToLeft(tlDest->FocusedNode()); });
    // The lists are filled again from the parent rather than moved row by row. This restores the
    // table's own column order and drops the expression rows, which have no place on the left.
    WhenExecuted(aMoveAllToLeft, [this] {
        tlDest->Clear();
        FillColumnLists();
        SetModified(true);
    });
    WhenExecuted(aMoveUp, [this] { MoveFocused(-1); });
    WhenExecuted(aMoveDown, [this] { MoveFocused(1); });
    // The row starts without a name and goes straight into editing. The partitions page is left
    // alone until the Edited handler runs, as IndexColumnNames skips blank names; ValidateForm
    // rejects a row that stays blank.
    WhenExecuted(aAddColumn, [this] {
        TTreeNode* row = tlDest->Add({QString(), "EXPRESSION", Ascending, true}, ObjectKind::Field);
        tlDest->SetFocusedNode(row);
        tlDest->EditCell(row, DestName);
        SetModified(true);
    });
    // Only expressions are deleted here. A table column goes back to the left list instead, so
    // that it can be chosen again.
    WhenExecuted(aDeleteExpr, [this] {
        if (TTreeNode* row = tlDest->FocusedNode(); IsExpressionRow(row)) {
            row->Delete();
            SetModified(true);
            UpdatePartitionsPage(false);
        }
    });
}

void TfmIndexView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    // Both frames are told even when the database is null; only the settings below need a real
    // one.
    frmPhysicalAttr->SetDatabase(database);
    frmPartitions->SetDatabase(database);
    if (!database)
        return;
    chInvisibleIndex->setVisible(database->ServerVersion > Oracle11g);
    tsStorage->SetTabVisible(database->ShowStorageParameters);
}

void TfmIndexView::ObjectActionsUpdate()
{
    TObjectEditor::ObjectActionsUpdate();
    // The columns of an existing index are fixed, and those of a cluster index are given by the
    // cluster key, so the column commands are off for both.
    const bool editable = !IsExistingObject() && !IsClusterIndex();
    aMoveToRight->setEnabled(editable && tlSource->FocusedNode());
    aMoveAllToRight->setEnabled(editable && tlSource->Count() > 0);
    // An expression is no column of the table, so it cannot move to the left list.
    aMoveToLeft->setEnabled(editable && tlDest->FocusedNode() && !IsExpressionRow(tlDest->FocusedNode()));
    aMoveAllToLeft->setEnabled(editable && tlDest->Count() > 0);
    aMoveUp->setEnabled(editable && tlDest->CanMoveFocusedNode(-1));
    aMoveDown->setEnabled(editable && tlDest->CanMoveFocusedNode(1));
    aAddColumn->setEnabled(editable);
    aDeleteExpr->setEnabled(editable && IsExpressionRow(tlDest->FocusedNode()));
}

// Names and places

QString TfmIndexView::ProposeName() const
{
    // Index names are unique in a schema, whatever table they are on.
    return GetDatabase().Get<TOraAllIndexes>().EnsureNamesRefreshed().MakeFreshName("INDEX", GetSchemaName());
}

QString TfmIndexView::GetParentSchema() const
{
    const QString text = cbParentSchema->currentText();
    // An empty box and the default entry both stand for the schema of the connected user.
    return text.isEmpty() || text == DefaultEntry() ? GetDatabase().GetCurrentUserName() : text;
}

TOraTable* TfmIndexView::FindParentTable() const
{
    const QString name = cbParentObject->currentText();
    // The result is null when no table is chosen and also when the collection does not know the
    // name, so callers must test it.
    return name.isEmpty() ? nullptr : GetDatabase().Get<TOraTables>().FindItem(name, GetParentSchema());
}

TOraCluster* TfmIndexView::FindParentCluster() const
{
    const QString name = cbParentObject->currentText();
    return name.isEmpty() ? nullptr : GetDatabase().Get<TOraClusters>().FindItem(name, GetParentSchema());
}

// A new index is created in the index collection of its own table or cluster, so the parent must
// be found first. A missing parent of either kind reaches the lines at the end, which focus the
// box and raise an error naming its label.
TOraCollectionBase& TfmIndexView::GetTargetCollection() const
{
    if (IsClusterIndex()) {
        if (TOraCluster* cluster = FindParentCluster())
            return cluster->GetIndexes();
    } else if (TOraTable* table = FindParentTable()) {
        return table->GetIndexes();
    }
    cbParentObject->setFocus();
    RaiseInvalidInputError(laParentObject->text());
}

void TfmIndexView::ApplyItem(TOraCollectionItemBase& item)
{
    TObjectEditor::ApplyItem(item);
    // The index was added to its parent's collection, while ProposeName looks for a free name
    // among all indexes. That list has to learn of the new index, or it could propose the same
    // name again.
    RefreshNamesUnlessListed<TOraAllIndexes>(GetDatabase(), item);
}

// The form

void TfmIndexView::ShowParentSchemas(const QString& schema)
{
    // Clearing and filling the box would otherwise load the parents for passing values. Callers
    // run KindChanged afterwards, which loads them once for the final schema.
    const QSignalBlocker blocker(cbParentSchema);
    cbParentSchema->clear();
    for (int i = 0; i < cbSchema->count(); ++i)
        cbParentSchema->addItem(cbSchema->itemIcon(i), cbSchema->itemText(i));
    // An unknown schema gives -1, which max turns into 0, the first entry.
    cbParentSchema->setCurrentIndex(std::max(cbParentSchema->findText(schema), 0));
}

void TfmIndexView::InitNewObject(const TNewObjectRequest& request)
{
    // The order matters: the schema decides which parents KindChanged lists, and only then can the
    // requested parent be found among them.
    ShowParentSchemas(request.Parent.Owner.isEmpty() ? GetSchemaName() : request.Parent.Owner);
    KindChanged();
    if (!request.Parent.Name.isEmpty() && request.Parent.Kind != ObjectKind::Cluster) {
        cbParentObject->setCurrentIndex(cbParentObject->findText(request.Parent.Name));
    } else if (request.Parent.Kind == ObjectKind::Cluster) {
        rbCluster->setChecked(true);
        // The box holds tables until now, so it must be filled with clusters before the cluster's
        // name can be selected.
        KindChanged();
        cbParentObject->setCurrentIndex(cbParentObject->findText(request.Parent.Name));
    }
    // FillParentObjects skips the columns while the form is loading, so they are filled here once
    // the parent is final.
    FillColumnLists();
    chLogging->setChecked(true);
}

void TfmIndexView::KindChanged()
{
    const bool cluster = IsClusterIndex();
    laParentObject->setText(cluster ? GetLocalizedText("sClusterName", "Cluster name")
                                    : GetLocalizedText("sTableName", "Table name"));
    laParentSchema->setText(cluster ? GetLocalizedText("sClusterSchema", "Cluster schema")
                                    : GetLocalizedText("sTableSchema", "Table schema"));
    // Being disabled is more than looks: StoreItem reads the enabled state of the reverse and not
    // sorted boxes to tell whether they apply at all.
    for (QWidget* control : std::initializer_list<QWidget*>{rbUnique, rbNonUnique, chReverse, chNotSorted, rbCompress})
        control->setEnabled(!cluster && !IsExistingObject());
    tlDest->Column(DestOrder).SetVisible(!cluster);
    // A disabled control keeps its earlier choice, and StoreItem reads the compression and the
    // partitioning without asking whether they are enabled. They are therefore set back for a
    // cluster index.
    if (cluster) {
        rbNoCompress->setChecked(true);
        rbNonUnique->setChecked(true);
        cbSpecifyPartitioning->setCurrentIndex(0);
    }
    cbSpecifyPartitioning->setEnabled(!cluster && !IsExistingObject());
    FillParentObjects();
}

void TfmIndexView::FillParentObjects()
{
    if (!GetManagerDatabase())
        return;
    const TBusyCursor busy(true);
    TOraCollectionBase& parents = IsClusterIndex() ? static_cast<TOraCollectionBase&>(GetDatabase().Get<TOraClusters>())
                                                   : GetDatabase().Get<TOraTables>();
    {
        // The inner block ends the blocking before the columns are filled. Without the blocker the
        // columns would be read during the refill and then once more below.
        const QSignalBlocker blocker(cbParentObject);
        cbParentObject->clear();
        cbParentObject->addItems(parents.EnsureNamesRefreshed().GetNameList(GetParentSchema()));
        cbParentObject->setCurrentIndex(cbParentObject->count() > 0 ? 0 : -1);
    }
    // The first parent was selected silently above, so its columns have to be loaded explicitly.
    if (!IsExistingObject() && !IsLoading())
        FillColumnLists();
}

void TfmIndexView::FillColumnLists()
{
    if (IsExistingObject() || cbParentObject->currentText().isEmpty()) {
        tlSource->Clear();
        // For an existing index the right-hand list holds the columns that LoadItem put there, so
        // only the left one is emptied. Without a parent there is nothing to choose from and both
        // go.
        if (!IsExistingObject())
            tlDest->Clear();
        return;
    }
    const TBusyCursor busy(true);
    const TUpdateLock source(*tlSource);
    const TUpdateLock dest(*tlDest);
    tlSource->Clear();
    tlDest->Clear();
    if (IsClusterIndex()) {
        // A cluster index always covers the cluster key.
        if (TOraCluster* cluster = FindParentCluster()) {
            // The key columns go directly to the index side and the left list stays empty, since
            // there is nothing to pick.
            for (const TOraClusterField& field : cluster->GetFields())
                tlDest->Add({field.GetName(), field.GetDataTypeText(), Ascending, false}, ObjectKind::Field);
        }
    } else if (TOraTable* table = FindParentTable()) {
        for (const TOraTableField& field : table->GetFields())
            tlSource->Add({field.GetName(), field.GetDataTypeText()}, ObjectKind::Field);
    }
    // Another parent means other columns and perhaps other partitions, so what was built for the
    // old one is replaced.
    UpdatePartitionsPage(true);
}

bool TfmIndexView::IsExpressionRow(const TTreeNode* row) const
{
    // A null row counts as no expression, so callers can pass the focused node without testing it.
    return row && row->Value(DestExpression).toBool();
}

void TfmIndexView::MoveToRight(TTreeNode* row)
{
    // Double-clicking a row gets here without passing the action, so the action's enabled state
    // does not protect this method and the conditions are repeated.
    if (!row || IsExistingObject() || IsClusterIndex())
        return;
    // The column goes to the end, so moving B and then A gives an index on (B, A), both ascending.
    tlDest->Add({row->Text(0), row->Text(1), Ascending, false}, ObjectKind::Field);
    row->Delete();
    SetModified(true);
    UpdatePartitionsPage(false);
}

void TfmIndexView::MoveToLeft(TTreeNode* row)
{
    if (!row || IsExpressionRow(row) || IsExistingObject() || IsClusterIndex())
        return;
    tlSource->Add({row->Text(DestName), row->Text(DestType)}, ObjectKind::Field);
    row->Delete();
    SetModified(true);
    UpdatePartitionsPage(false);
}

void TfmIndexView::MoveFocused(int step)
{
    if (!tlDest->CanMoveFocusedNode(step))
        return;
    tlDest->MoveFocusedNode(step);
    SetModified(true);
}

QStringList TfmIndexView::IndexColumnNames() const
{
    QStringList names;
    for (const TTreeNode* row : tlDest->Nodes()) {
        // An expression that has not been typed yet is left out, so it neither becomes a partition
        // key nor changes the number of columns that UpdatePartitionsPage compares.
        if (!row->Text(DestName).trimmed().isEmpty())
            names << row->Text(DestName).trimmed();
    }
    return names;
}

// Partitioning

void TfmIndexView::PartitioningChanged()
{
    // The entries of the box must stand in the order of IndexPartitioning, because the position is
    // cast directly. When nothing is selected, -1 counts as 0.
    const auto choice = static_cast<IndexPartitioning>(std::max(cbSpecifyPartitioning->currentIndex(), 0));
    tsPartitions->SetTabVisible(choice != IndexPartitioning::None);
    if (IsLoading() || IsExistingObject())
        return;
    frmPartitions->SetChoice(choice);
    UpdatePartitionsPage(true);
}

// Pass true when the parent or the kind of partitioning has changed, and false when only the index
// columns were edited. In the second case typed partitions are kept where possible.
void TfmIndexView::UpdatePartitionsPage(bool rebuild)
{
    if (IsExistingObject() || IsLoading())
        return;
    switch (frmPartitions->Choice()) {
    case IndexPartitioning::None:
        return;
    // With two keys on the page, adding a third column gives 2 against 3 and builds the page
    // again. Changing a column from ASC to DESC leaves 2 against 2 and keeps it.
    case IndexPartitioning::Global:
        // Only a change of the index columns renews the keys; the partitions typed so far stay.
        if (rebuild || frmPartitions->KeyCount() != int(IndexColumnNames().size()))
            frmPartitions->BuildGlobal(IndexColumnNames());
        return;
    case IndexPartitioning::Local:
        // Local partitions follow those of the table and not the index columns, so an edit of the
        // column list does not touch them.
        if (!rebuild)
            return;
        if (TOraTable* table = FindParentTable())
            frmPartitions->BuildLocal(*table);
        return;
    }
}

void TfmIndexView::ValidateForm()
{
    // A cell may still be open for editing. Its text is taken over first, so that the checks below
    // see what the user typed.
    tlDest->PostEditor();
    TObjectEditor::ValidateForm();
    if (IsExistingObject())
        return;
    // none_of is also true for an empty list, which is why the number of rows is tested
    // separately.
    const bool named = std::ranges::none_of(
        tlDest->Nodes(), [](const TTreeNode* row) { return row->Text(DestName).trimmed().isEmpty(); });
    Require(tlDest->Count() > 0 && named, tlDest, Tr("Index Columns"));
}

bool TfmIndexView::CanEnterPartitionsPage()
{
    // Only local partitioning depends on how the table is partitioned, so the other choices open
    // the page without a check.
    if (IsExistingObject() || frmPartitions->Choice() != IndexPartitioning::Local)
        return true;
    if (cbParentObject->currentText().isEmpty() || cbParentSchema->currentText().isEmpty()) {
        ShowErrorBox(GetLocalizedText("sTableNotDefined", "Table is not specified"));
        return false;
    }
    // A table that cannot be found does not block the page.
    if (TOraTable* table = FindParentTable(); table && !table->GetProperties().Partitioned) {
        ShowErrorBox(GetLocalizedText("sTableNonPartitioning", "The specified table is not partitioned"));
        return false;
    }
    return true;
}

void TfmIndexView::ObjectChanged(const TObjectChange& change)
{
    TObjectEditor::ObjectChanged(change);
    const bool ofParent = change.Kind() == (IsClusterIndex() ? CollectionKind::Clusters : CollectionKind::Tables);
    const TObjectKey before = change.OldObject();
    // The window reloads only if its own parent was changed elsewhere and no edits here would be
    // lost. The old name is compared, since after a rename the form still shows the table under
    // that name.
    if (!IsExistingObject() || !ofParent || change.OldName.isEmpty() || !SameText(before.Owner, GetParentSchema())
        || !SameText(before.Name, cbParentObject->currentText()) || change.Sender == this || GetModifiedState())
        return;
    // The index that was loaded names the table as it was.
    if (TOraCollectionItemBase* index = GetEditedObject())
        index->GetOwnerCollection().RefreshNames();
    RefreshWindow();
}

void TfmIndexView::LoadItem(TOraIndex& index)
{
    const TOraIndexProperties& values = index.GetProperties();
    tlSource->Clear();
    // The rows below are added with an empty type, so the column would have nothing to show.
    tlDest->Column(DestType).SetVisible(false);
    const TOraCollectionItemBase* parent = index.GetParent();
    // An index that does not state its table's owner takes the schema from the parent it hangs
    // under; the table name further down is handled in the same way.
    ShowParentSchemas(values.TableOwner->isEmpty() && parent ? parent->NameSpace() : *values.TableOwner);
    if (values.IndexType == u"CLUSTER")
        rbCluster->setChecked(true);
    else if (values.IndexType == u"BITMAP")
        rbBitmap->setChecked(true);
    else if (values.IndexType == u"NORMAL")
        rbTable->setChecked(true);
    // This needs the schema and the kind from above, as it loads the matching parents. The parent
    // is selected afterwards, because the refill would replace it.
    KindChanged();
    const QString table =
        values.TableName->isEmpty() && index.GetParent() ? index.GetParent()->GetName() : *values.TableName;
    {
        // The names just loaded may lack the index's own table. It is added then, so that the box
        // shows the real parent instead of another entry.
        const QSignalBlocker blocker(cbParentObject);
        if (cbParentObject->findText(table) < 0)
            cbParentObject->addItem(table);
        cbParentObject->setCurrentIndex(cbParentObject->findText(table));
    }
    (values.IsUnique() ? rbUnique : rbNonUnique)->setChecked(true);
    chLogging->setChecked(values.Logging);
    chReverse->setChecked(values.Reverse);
    chNotSorted->setChecked(values.SortOption == IndexSort::NoSort);
    (values.Compression == CompressionOption::Compress ? rbCompress : rbNoCompress)->setChecked(true);
    seCompressCol->SetValue(values.PrefixLength->toLongLong());
    chInvisibleIndex->setChecked(values.Invisible);
    frmPhysicalAttr->SetTablespace(values.Tablespace);
    frmPhysicalAttr->LoadFromAttributes(values.PhysicalAttributes);
    frmPhysicalAttr->LoadFromParallel(values.ParallelParameters);
    {
        const TUpdateLock lock(*tlDest);
        tlDest->Clear();
        for (const TOraIndexField& field : index.GetFields()) {
            // An expression's text is its name.
            tlDest->Add({field.GetName(), QString(), field.Ascending ? Ascending : Descending, *field.IsExpression},
                        ObjectKind::Field);
        }
    }
    IndexPartitioning choice = IndexPartitioning::None;
    if (values.Partitioned) {
        TOraIndexProperties& properties = index.GetProperties();
        choice = properties.GetPartitioning().Local ? IndexPartitioning::Local : IndexPartitioning::Global;
        QStringList tableColumns;
        // FindParentTable reads the two parent boxes, so this has to come after they were set. The
        // column names are collected for a local index only and stay empty for a global one.
        if (TOraTable* parent = FindParentTable(); parent && choice == IndexPartitioning::Local)
            tableColumns = parent->GetFields().GetNames();
        frmPartitions->SetExisting(true);
        frmPartitions->LoadIndex(index, tableColumns);
    }
    cbSpecifyPartitioning->setCurrentIndex(int(choice));
    // The box raises no change when it already holds this value, so the tab is set explicitly.
    tsPartitions->SetTabVisible(choice != IndexPartitioning::None);
}

void TfmIndexView::StoreItem(TOraIndex& index)
{
    TOraIndexProperties& values = index.GetProperties();
    // What an existing index can change is what ALTER INDEX carries; its definition is shown as it is.
    if (index.IsNew()) {
        values.TableName = cbParentObject->currentText();
        values.TableOwner = GetParentSchema();
        values.IndexType = IsClusterIndex() ? "CLUSTER" : rbBitmap->isChecked() ? "BITMAP" : "";
        values.Uniqueness =
            !IsClusterIndex() && rbUnique->isChecked() ? IndexUniqueness::Unique : IndexUniqueness::NonUnique;
        // The box keeps its check mark while it is disabled, so a mark left from before the switch
        // to a cluster index must not count.
        values.Reverse = chReverse->isEnabled() && chReverse->isChecked();
        // There are three outcomes: a disabled box leaves the sorting unstated, a checked one
        // gives NoSort, and an unchecked one gives Sort.
        values.SortOption = !chNotSorted->isEnabled()  ? IndexSort::NotStated
                            : chNotSorted->isChecked() ? IndexSort::NoSort
                                                       : IndexSort::Sort;
        const bool compress = rbCompress->isChecked();
        values.Compression = compress ? CompressionOption::Compress : CompressionOption::NoCompress;
        // Without compression the length is stored empty, even though the box still holds a
        // number.
        values.PrefixLength = compress ? QString::number(seCompressCol->Value()) : QString();
        values.Tablespace = frmPhysicalAttr->GetTablespace();
        TOraIndexFields& fields = index.GetFields();
        // Storing the same index twice must not add its columns twice, so the old ones are removed
        // before the rows are copied in list order.
        fields.ClearItems();
        for (const TTreeNode* row : tlDest->Nodes()) {
            TOraIndexField& field = fields.AddNewItem(row->Text(DestName).trimmed());
            field.Ascending = row->Text(DestOrder) == Ascending;
            field.IsExpression = IsExpressionRow(row);
        }
        if (frmPartitions->Choice() != IndexPartitioning::None) {
            values.Partitioned = true;
            frmPartitions->Store(values.GetPartitioning(), GetDatabase().ServerVersion);
        }
    }
    // From here on the values are written for new and existing indexes alike.
    values.Logging = chLogging->isChecked();
    values.Invisible = chInvisibleIndex->isChecked();
    frmPhysicalAttr->SaveToAttributes(values.PhysicalAttributes);
    frmPhysicalAttr->SaveToParallel(values.ParallelParameters);
}

void TfmIndexView::AfterObjectApplied(TOraCollectionItemBase& item)
{
    // The table's folder of indexes shows the new one.
    if (TOraCollectionItemBase* table = item.GetParent(); table && !IsClusterIndex())
        Explorer().LocateObject(TExplorerObject::CreateFromItem(*table));
}

void TfmIndexView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool existing = IsExistingObject();
    frmPartitions->SetExisting(existing);
    if (!existing)
        return;
    // The logging box is missing from this list on purpose: it remains editable, and StoreItem
    // writes it for an existing index too.
    for (QWidget* control : std::initializer_list<QWidget*>{
             rbTable, rbCluster, cbParentSchema, cbParentObject, cbSpecifyPartitioning, rbNoCompress, rbCompress,
             seCompressCol, rbUnique, rbNonUnique, chReverse, chNotSorted, chInvisibleIndex, laParentSchema,
             laParentObject, laSpecifyPartitioning, laCol})
        control->setEnabled(false);
    tlSource->hide();
    paMiddle->hide();
    tlDest->SetReadOnly(true);
    const TPhysicalAttrFrame& frame = *frmPhysicalAttr;
    // The frame applies its own limits first, and the fields below are then switched off on top of
    // them.
    frmPhysicalAttr->RestrictForExisting(true);
    for (QWidget* control : std::initializer_list<QWidget*>{frame.cbTableSpace, frame.cbInitSizeExtent,
                                                            frame.cbMinExtents, frame.cbGroups, frame.cbPCTFree})
        control->setEnabled(false);
}

} // namespace quillon
