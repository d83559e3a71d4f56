#include "editors/table_properties/table_properties_dialog.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "server/explorer_interface.h"

namespace quillon {
namespace {

constexpr int HelpContext = 5425;

enum SegmentKind { HeapSegment = 0, TemporarySegment = 1, IndexSegment = 2, ExternalSegment = 3, ClusterSegment = 4 };

int OrganizationCode(const TOraTableProperties& table)
{
    switch (*table.Organization) {
    case TableOrganization::Index:
        return IndexSegment;
    case TableOrganization::External:
        return ExternalSegment;
    case TableOrganization::Cluster:
        return ClusterSegment;
    default:
        return table.ClusterName->isEmpty() ? HeapSegment : ClusterSegment;
    }
}

bool TakesValues(PartitionMethod method)
{
    return method == PartitionMethod::Range || method == PartitionMethod::List || method == PartitionMethod::Reference;
}

PartitionMethod MethodOf(const IOraPartition& partition)
{
    const TOraPartitioning& partitioning = partition.GetPartitioning();
    return dynamic_cast<const TOraSubPartition*>(&partition) ? *partitioning.SubpartitioningType
                                                             : *partitioning.PartitioningType;
}

/// A PCT threshold that is no whole number of at least 1 becomes 1.
QString CorrectedThreshold(const QString& text)
{
    if (SameText(text.trimmed(), u"DEFAULT"))
        return "DEFAULT";
    bool isNumber = false;
    const qint64 value = text.trimmed().toLongLong(&isNumber);
    return isNumber && value >= 1 && value <= std::numeric_limits<int>::max() ? text.trimmed() : QString("1");
}

/// The dialog on a partition or subpartition; afterwards the pointer is at the one that was edited.
template <class Segment>
ModalResult ShowSegmentProperties(TOraDatabase& database, Segment*& segment, StorageRestriction mode,
                                  TOraCollectionItemBase* objectToApply, bool isNew)
{
    FormPtr<TfmTableProp> dialog = CreateForm<TfmTableProp>();
    dialog->SetDatabase(database);
    dialog->LoadPartition(*segment, mode, objectToApply, isNew);
    const ModalResult result = dialog->ShowModal();
    segment = static_cast<Segment*>(dialog->EditedPartition());
    return result;
}

} // namespace

TfmTableProp::TfmTableProp()
{
    SetCaption("Table properties");
    SetHelpContext(this, HelpContext);
    Lay(paPartName, Form{{"Partition name", edPartitionName}, {"Partition values", edPartitionValue}});
    Lay(pcTableProp->AddPage(tsPhysical), Flush{frmTableProp});
    Lay(pcTableProp->AddPage(tsOverflow), Flush{frmOverflowProp});
    Lay(pcTableProp->AddPage(tsIndexOrganized),
        Column{Form{{"Overflow column", cbOverflowColumn},
                    {"PCT Threshold", Flush{Row{Grow{cbPCTThreshold}, sbPCTThreshold}}}},
               Stretch{}});
    Lay(this, Column{paPartName, Grow{pcTableProp}, Grow{frmExternal}, OkCancelFrame});
    paPartName->hide();
    pcTableProp->SetTabsHidden(true);
    tsOverflow->SetTabVisible(false);
    tsIndexOrganized->SetTabVisible(false);
    cbPCTThreshold->setEditText("1");
    sbPCTThreshold->Attach(cbPCTThreshold, 1);

    When(cbPCTThreshold->lineEdit(), &QLineEdit::editingFinished,
         [this] { cbPCTThreshold->setEditText(CorrectedThreshold(cbPCTThreshold->currentText())); });
}

void TfmTableProp::SetDatabase(TOraDatabase& database)
{
    m_database = &database;
    frmTableProp->SetDatabase(&database);
    frmOverflowProp->SetDatabase(&database);
}

void TfmTableProp::ApplySegmentKind(int kind)
{
    TPhysicalAttrFrame& frame = *frmTableProp;
    const auto in = [kind](std::initializer_list<int> kinds) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    frame.cbTableSpace->setEnabled(frame.cbTableSpace->isEnabled() && in({HeapSegment, IndexSegment, 5}));
    if (in({TemporarySegment, ClusterSegment}))
        frame.cbBuferPool->setEnabled(false);
    if (in({TemporarySegment, IndexSegment, ClusterSegment})) {
        frame.cbInitTrans->setEnabled(false);
        for (QComboBox* combo : {frame.cbNextSizeExtent, frame.cbIncrease, frame.cbMinExtents, frame.cbMaxValueExtents})
            combo->setEnabled(false);
    }
    if (in({TemporarySegment, IndexSegment}))
        frame.chCache->setEnabled(false);
    frame.cbInitSizeExtent->setEnabled(false);
    if (!in({HeapSegment, 5}))
        frame.gbSpaceUsage->setEnabled(false);
    if (kind != HeapSegment)
        frame.gbFreeLists->setEnabled(false);
    if (kind == ClusterSegment)
        frame.gbDegree->setEnabled(false);
}

void TfmTableProp::LoadTable(TOraTable& table)
{
    m_table = &table;
    TOraTableProperties& properties = table.GetProperties();
    TPhysicalAttrFrame& frame = *frmTableProp;
    frame.LoadFromAttributes(properties.PhysicalAttributes);
    frame.LoadFromParallel(properties.ParallelParameters);
    frame.chCache->setChecked(properties.Cache);
    frame.chRowDepend->setChecked(properties.RowDependencies);
    frame.SetTablespace(properties.Tablespace);
    frame.chRowMovement->setChecked(properties.RowMovement);
    frame.RestrictForExisting(true);
    frame.chRowMovement->setEnabled(true);
    frmOverflowProp->chRowDepend->setEnabled(false);
    const int code = OrganizationCode(properties);
    resize(width(), code == IndexSegment ? 570 : 646);
    ApplySegmentKind(properties.Temporary ? TemporarySegment : code);

    if (code == IndexSegment) {
        pcTableProp->SetTabsHidden(false);
        tsOverflow->SetTabVisible(true);
        tsIndexOrganized->SetTabVisible(true);
        frmOverflowProp->LoadFromAttributes(properties.OverflowAttributes);
        frmOverflowProp->LoadFromParallel(properties.OverflowParallelParameters);
        frmOverflowProp->SetTablespace(properties.OverflowTablespace);
        frmOverflowProp->chRowDepend->hide();
        frmOverflowProp->RestrictForExisting(true);
        frame.chRowMovement->setEnabled(false);
        cbOverflowColumn->clear();
        cbOverflowColumn->addItem(QString());
        for (TOraTableField& field : table.GetFields())
            cbOverflowColumn->addItem(Icon("db-column"), field.GetName());
        cbOverflowColumn->setCurrentIndex(std::max(0, cbOverflowColumn->findText(properties.OverflowIncludingColumn)));
        cbPCTThreshold->setEditText(properties.PctThreshold->isEmpty() ? QString("1") : *properties.PctThreshold);
    } else if (code == ExternalSegment) {
        pcTableProp->hide();
        frmExternal->show();
        frmExternal->SetDatabase(m_database);
        frmExternal->SetTable(&table);
        ApplyAppearance(frmExternal);
        frmExternal->DisableType();
        frmExternal->SetType(properties.ExternalType->isEmpty() ? *properties.AccessType : *properties.ExternalType);
        frmExternal->SetRejectLimit(properties.RejectLimit);
        frmExternal->SetDefaultDirectory(properties.DefaultDirectory);
        frmExternal->SetParallelMode(static_cast<int>(*properties.ParallelParameters.Mode));
        frmExternal->SetDegree(properties.ParallelParameters.Degree);
        frmExternal->SetInstances(properties.Instances ? QString::number(properties.Instances) : QString());
        frmExternal->SetLocations(properties.Locations, properties.LocationDirectories);
        QStringList columns;
        for (TOraTableField& field : table.GetFields())
            columns += field.GetName();
        frmExternal->SetFieldNames(columns);
        resize(467, 540);
    }
}

void TfmTableProp::LoadPartition(IOraPartition& partition, StorageRestriction mode,
                                 TOraCollectionItemBase* objectToApply, bool isNew)
{
    m_partition = &partition;
    m_objectToApply = objectToApply;
    TPhysicalAttrFrame& frame = *frmTableProp;
    // The mode decides what an existing segment may still change, so it is set before the frame is restricted. A
    // new one keeps the order in which its tablespace can still be chosen.
    if (!isNew)
        frame.RestrictionMode = mode;
    frame.RestrictForExisting(!isNew);
    const PartitionMethod method = MethodOf(partition);
    const bool isSubpartition = dynamic_cast<const TOraSubPartition*>(&partition) != nullptr;
    if (isNew && objectToApply) {
        paPartName->show();
        edPartitionValue->setEnabled(method != PartitionMethod::Hash && method != PartitionMethod::System);
    }
    frame.RestrictionMode = mode;
    edPartitionName->setText(partition.GetName());
    edPartitionValue->setText(partition.HighValue);
    if (!partition.HighValue->isEmpty())
        edPartitionValue->setEnabled(false);
    frame.LoadFromAttributes(partition.PhysicalAttributes);
    frame.chCache->setEnabled(false);
    frame.chRowDepend->setEnabled(false);
    frame.gbDegree->setEnabled(false);
    frame.SetTablespace(partition.Tablespace);
    if (mode == StorageRestriction::Placement && !isNew)
        edPartitionName->setEnabled(false);
    SetCaption("Partition properties");
    const int height = isSubpartition ? 443 : 540;
    resize(width(), paPartName->isHidden() ? height : height + paPartName->sizeHint().height());
}

bool TfmTableProp::NeedsNameAndValues() const
{
    return m_partition && paPartName->isVisible() && TakesValues(MethodOf(*m_partition));
}

void TfmTableProp::BaseActionsUpdate()
{
    TfmDialog::BaseActionsUpdate();
    OkCancelFrame->buOK->setEnabled(
        !NeedsNameAndValues()
        || (!edPartitionName->text().trimmed().isEmpty()
            && (!edPartitionValue->isEnabled() || !edPartitionValue->text().trimmed().isEmpty())));
}

void TfmTableProp::StoreTable(TOraTable& table)
{
    TOraTableProperties& properties = table.GetProperties();
    if (!frmExternal->isHidden()) {
        properties.RejectLimit = frmExternal->GetRejectLimit();
        frmExternal->StoreParallel(properties.ParallelParameters);
        if (!frmExternal->GetAccessParameters().isEmpty())
            properties.AccessParameters = frmExternal->GetAccessParameters();
        properties.DefaultDirectory = frmExternal->GetDefaultDirectory();
        QStringList files;
        QStringList directories;
        frmExternal->GetLocations(files, directories);
        properties.LocationDirectories = directories;
        properties.Locations = files;
        return;
    }
    TPhysicalAttrFrame& frame = *frmTableProp;
    frame.SaveToAttributes(properties.PhysicalAttributes);
    frame.SaveToParallel(properties.ParallelParameters);
    properties.Cache = frame.chCache->isChecked();
    properties.RowDependencies = frame.chRowDepend->isChecked();
    properties.Tablespace = frame.GetTablespace();
    properties.RowMovement = frame.chRowMovement->isChecked();
    if (properties.Organization == TableOrganization::Index) {
        frmOverflowProp->SaveToAttributes(properties.OverflowAttributes);
        frmOverflowProp->SaveToParallel(properties.OverflowParallelParameters);
        properties.OverflowTablespace = frmOverflowProp->GetTablespace();
        properties.OverflowIncludingColumn = cbOverflowColumn->currentText();
        properties.PctThreshold = CorrectedThreshold(cbPCTThreshold->currentText());
    }
}

void TfmTableProp::StorePartition(IOraPartition& partition)
{
    frmTableProp->SaveToAttributes(partition.PhysicalAttributes);
    partition.Tablespace = frmTableProp->GetTablespace();
    if (!edPartitionName->text().trimmed().isEmpty() && edPartitionName->text().trimmed() != partition.GetName())
        partition.SetName(edPartitionName->text().trimmed());
    partition.HighValue = edPartitionValue->text().trimmed();
}

bool TfmTableProp::FormCloseQuery()
{
    if (GetModalResult() != ModalResult::Ok)
        return true;
    TOraCollectionItemBase* target = m_table ? m_table : m_objectToApply;
    try {
        if (m_table)
            StoreTable(*m_table);
        else if (m_partition)
            StorePartition(*m_partition);
        if (target && !target->IsNew()) {
            // The refresh makes the partitions anew in the same collection, where the edited one is found again.
            TOraCollectionBase* partitions = m_partition ? &m_partition->GetOwnerCollection() : nullptr;
            const QString partitionName = m_partition ? m_partition->GetName() : QString();
            target->ApplyChanges();
            target->Refresh();
            if (partitions)
                m_partition = dynamic_cast<IOraPartition*>(partitions->FindItem(partitionName));
            Explorer().LocateObject(TObjectKey(m_database, ObjectKind::Table, target->GetName(), target->NameSpace()));
        }
    } catch (const ETransactionRollback&) {
        if (m_table)
            return false;
        m_partition = nullptr;
    } catch (const std::exception& error) {
        ShowErrorBox(MessageOf(error));
        if (m_table)
            return false;
        m_partition = nullptr;
    }
    return true;
}

bool ShowTableProperties(const QString& owner, const QString& name, TOraDatabase& database)
{
    FormPtr<TfmTableProp> dialog = CreateForm<TfmTableProp>();
    dialog->SetDatabase(database);
    dialog->SetCaption(
        Format(GetLocalizedText("sTablePropsCaption", "Table '%s' properties"), MakeQualifiedName(name, owner)));
    TOraTable* table = database.Get<TOraTables>().FindItem(name, owner);
    if (!table)
        throw EAbort();
    table->RefreshUnlessRecent();
    dialog->LoadTable(*table);
    return dialog->ShowModal() == ModalResult::Ok;
}

ModalResult ShowPartitionProperties(TOraDatabase& database, TOraPartition*& partition, StorageRestriction mode,
                                    TOraCollectionItemBase* objectToApply, bool isNew)
{
    return ShowSegmentProperties(database, partition, mode, objectToApply, isNew);
}

ModalResult ShowSubpartitionProperties(TOraDatabase& database, TOraSubPartition*& subpartition, StorageRestriction mode,
                                       TOraCollectionItemBase* objectToApply, bool isNew)
{
    return ShowSegmentProperties(database, subpartition, mode, objectToApply, isNew);
}

} // namespace quillon
