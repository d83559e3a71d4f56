#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/panels/dual_list.h"
#include "controls/panels/page_control.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "editors/columns/field_dialog.h"
#include "editors/framework/name_edit.h"
#include "editors/storage/physical_attributes_frame.h"
#include "editors/table_properties/external_props_frame.h"
#include "editors/tables/object_type_frame.h"
#include "editors/tables/table_frames.h"
#include "metadata/tables/table_draft.h"
#include "sqleditor/frames/ddl_frame.h"

#include <QMenu>
#include <QPlainTextEdit>

namespace quillon {

class TOraCluster;

/// The whole editor of a table that does not exist yet: name, organization, columns with their key, foreign and unique
/// keys, storage, partitions and description. It builds a new table of the database and creates it through the compile
/// dialog. The key lists and the partitions work on a scratch table that the frame owns, which no list of the
/// database sees. GUI thread.
class TfrmOraCreateTable : public TBaseFrame {
public:
    explicit TfrmOraCreateTable(QWidget* parent = nullptr);
    ~TfrmOraCreateTable() override;

    enum Organization { Regular = 0, GlobalTemporary = 1, Clustered = 2, IndexOrganized = 3, External = 4 };
    enum GridColumn {
        tlFieldPrimary,
        tlFieldName,
        tlFieldType,
        tlFieldSize,
        tlFieldPrec,
        tlFieldNotNull,
        tlFieldDefault
    };

    void SetDatabase(TOraDatabase* database);
    TOraDatabase* GetDatabase() const { return m_database; }
    /// SCHEMA.NAME: the schema is chosen and the name proposed.
    void SetInitialName(const QString& name);
    QString GetTableName() const { return edTable->text().trimmed(); }
    QString GetSchemaName() const { return cbSchema->currentText().trimmed(); }
    /// With messages, shows the page and control of the first fault.
    bool ValidateTable(bool showMessages);
    /// Silent; an object table needs only its name.
    bool CanBuildTable();
    /// Validates, builds and applies; true when the table was created. Failures have been shown.
    bool CreateTable();
    /// The table as the form describes it. The storage pages store into the scratch table, which the draft names.
    TNewTableDraft Draft();
    /// A new item of the collection, made from the draft; the caller frees it unless it keeps it.
    TOraTable& BuildTable(TOraTables& tables);
    QStringList GetKeyColumns() const;
    /// Names of the rows that stand for columns, in grid order.
    QStringList ColumnNames() const;
    /// The widths of the columns grid by column, for the host to keep; a width of 0 or less leaves a column as it is.
    void SetColumnWidths(const QList<int>& widths);
    QList<int> GetColumnWidths() const;
    int GetGridColumnCount() const { return int(tlField->Columns().size()); }
    bool IsPartitioningPageActive() const { return pcTableInfo->ActivePage() == tsPartitioning; }

    Event<> OnActivePageChanged;

    CONTROL(TPageControl, pcTableInfo);
    CONTROL(TTabSheet, tsTable, "Table");
    CONTROL(TTabSheet, tsFields, "Fields");
    CONTROL(TTabSheet, tsForeignKeys, "Foreign Keys");
    CONTROL(TTabSheet, tsUniqueKeys, "Unique Keys");
    CONTROL(TTabSheet, tsOverflowAttr, "Overflow Attributes");
    CONTROL(TTabSheet, tsPhysicalAttributes, "Physical Attributes");
    CONTROL(TTabSheet, tsPartitioning, "Partitioning");
    CONTROL(TTabSheet, tsDesc, "Description");
    CONTROL(TTabSheet, tsDDL, "DDL");

    CONTROL(TNameEdit, edTable);
    CONTROL(QComboBox, cbSchema);
    CONTROL(TRadioGroup, rgTableOrganization, " Organization ",
            QStringList{"Regular", "Global temporary", "Clustered", "Index-organized", "External"});
    CONTROL(QStackedWidget, pcTblAdditionalOpts);
    CONTROL(QCheckBox, chLogging, "Logging", with::Checked);
    CONTROL(QCheckBox, chMonitoring, "Monitoring");
    CONTROL(QCheckBox, chPartitioning, "Partitioning");
    CONTROL(TRadioGroup, rgDuration, " Duration ", QStringList{"Transactions", "Session"});
    CONTROL(TRadioGroup, rgOnCommit, " On commit ", QStringList{"Delete rows", "Preserve rows"});
    CONTROL(QComboBox, cbClusterOwner);
    CONTROL(QComboBox, cbClusterName);
    CONTROL(TTreeList, tlClusterFields);
    CONTROL(TNameEdit, edIndexName);
    CONTROL(QComboBox, cbPCTThreshold, QStringList{"DEFAULT"}, with::Editable);
    CONTROL(TExtraDualList, dlIOTFields);
    CONTROL(QCheckBox, chIOTPartitioning, "Partitioning");
    CONTROL(TExternalPropsFrame, ExternalPropsFrame);
    CONTROL(QCheckBox, chObjectTable, "Object table");
    CONTROL(QGroupBox, gbObjectType, " Object type ");
    CONTROL(TfrmObjectTypeTbl, frmObjectTypeTbl);

    CONTROL(TTreeList, tlField);
    CONTROL(QLineEdit, edPKConstraintName);
    CONTROL(TForeignKeysFrame, frmForeignKeys);
    CONTROL(TUniqueKeysFrame, frmUniqueKeys);
    CONTROL(QComboBox, cbOverflowColumn);
    CONTROL(TPhysicalAttrFrame, frmOverflowAttr);
    CONTROL(TPhysicalAttrFrame, frmTableProp);
    CONTROL(QPlainTextEdit, mmDesc);
    CONTROL(TBaseDDLFrame, frmDDL);

    CONTROL(QComboBox, cbPartitioningType, QStringList{"Range", "Hash", "List", "Reference", "System"});
    CONTROL(TExtraDualList, dlPartitionKeys);
    CONTROL(QComboBox, cbSubPartitioningType, QStringList{"Range", "Hash", "List"});
    CONTROL(TExtraDualList, dlSubKeys);
    CONTROL(QWidget, paSubPartitions);
    /// Between the partition keys and the rest, and between the subpartition keys and the partitions.
    CONTROL(TSplitter, spPartitionKeys, Qt::Vertical);
    CONTROL(TSplitter, spSubPartitions, Qt::Vertical);
    CONTROL(QWidget, paPartitionKeys);
    CONTROL(QWidget, paPartitionList);
    CONTROL(QCheckBox, chComposite, "Composite");
    CONTROL(TTreeList, tlPartitions);
    /// Of the columns grid and the partitions grid.
    CONTROL(QMenu, pmFields);

    COMMAND(aNewField, "New Field...", "list-add");
    COMMAND(aInsertField, "Insert Field...", "insert-table-row", "Ctrl+Ins");
    COMMAND(aEditField, "Edit Field...", "document-edit", "Ctrl+Enter");
    COMMAND(aDeleteField, "Delete Field", "list-remove", "Ctrl+Del");
    COMMAND(aMoveUp, "Move Up", "go-up");
    COMMAND(aMoveDown, "Move Down", "go-down");
    COMMAND(aNewFK, "New foreign key", "db-foreign-key+new");
    COMMAND(aEditFK, "Edit foreign key", "db-foreign-key+edit");
    COMMAND(aDeleteFK, "Delete foreign key", "db-foreign-key+drop");
    COMMAND(aNewKey, "New primary/unique key", "db-unique-key+new");
    COMMAND(aEditKey, "Edit primary/unique key", "db-unique-key+edit");
    COMMAND(aDeleteKey, "Delete primary/unique key", "db-unique-key+drop");
    COMMAND(aNewPartition, "New partition", "db-partition+new");
    COMMAND(aNewSubpartition, "New subpartition", "db-partition+new");
    COMMAND(aEditPartition, "Edit partition", "db-partition+edit");
    COMMAND(aDeletePartition, "Delete partition", "db-partition+drop");

protected:
    void FrameActionsUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The columns grid.
    bool IsColumnRow(const TTreeNode* node) const;
    /// A column, or an attribute of an object table's type.
    bool IsListedRow(const TTreeNode* node) const;
    bool IsObjectTableMode() const;
    TTreeNode* AddPlaceholder();
    /// Null in object-table mode.
    TTreeNode* Placeholder() const;
    /// The row's column as the grid and the column dialog describe it.
    TOraFieldInfo RowInfo(const TTreeNode& node) const;
    void FillRow(TTreeNode& node, const TOraFieldInfo& info);
    /// The column dialog for the row; true on OK.
    bool EditRowColumn(TTreeNode& node);
    void InitNewRow(TTreeNode& node, int editedColumn = -1);
    QString MakeNewColumnName() const;
    void TypeChanged(TTreeNode& node);
    void ToggleKey(TTreeNode& node);
    /// Why the row's column cannot be in a key, or empty.
    QString KeyTypeProblem(const TTreeNode& node) const;
    void RemoveKeyPosition(int position);
    int GetKeyColumnCount() const;
    bool IsCellEditable(const TTreeNode& node, int column) const;
    void InsertColumnBefore(TTreeNode* before);
    void DeleteFocusedColumn();
    void MoveFocusedColumn(int step);
    /// Refreshes what follows the column names, when they changed.
    void GridChanged();
    void RebuildPartitionKeys();

    // Pages.
    void OrganizationChanged();
    void UpdatePartitioningPage();
    void PartitioningTypeChanged();
    void CompositeChanged();
    void ShowDDL();
    void FillSchemas();
    void SchemaChanged();
    void FillClusters();
    void ClusterChanged();
    void FillColumnsFromCluster(TOraCluster& cluster);
    void ObjectTableChanged();
    void FillColumnsFromObjectType();

    // Partitions on the scratch table.
    TTreeNode* PartitionTarget(bool lastByDefault) const;
    void NewPartition();
    void NewSubpartition();
    void EditPartition(TTreeNode* node);
    void DeletePartition();
    PartitionMethod ChosenMethod(const QComboBox& combo) const;
    /// The rows of the partitions grid, with the scratch table's partitions that hold their storage.
    QList<TNewTablePartition> DraftPartitions() const;

    /// False when the user would rather complete the organization first.
    bool ApplyTable(const TNewTableDraft& draft, TOraTable& table);
    static void ApplyPhysicalRules(TPhysicalAttrFrame& frame, int kind);
    static void RebuildChooser(TExtraDualList& list, const QStringList& names);

    Handle<TOraDatabase> m_database;
    /// The private collection of the scratch table, which no refresh or look-up of the database reaches.
    std::unique_ptr<TOraTables> m_scratchTables;
    TOraTable* m_scratch = nullptr;
    QString m_defaultName;
    QStringList m_columnNames;
    /// The lists of the type combos while "Composite" is ticked.
    QStringList m_savedTypes;
    QStringList m_savedSubTypes;
    bool m_updatingComposite = false;
    /// Whether the partition key chooser lists the columns, and not the foreign keys of reference partitioning.
    bool m_partitionKeysAreColumns = true;
};

} // namespace quillon
