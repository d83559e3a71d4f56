/*
 * Collects the names and bounds of the parts that a split creates, and runs the ALTER TABLE
 * statement made from them. The constructor fills the grid, and its edit and delete handlers keep
 * an empty row at the end. BuildStatement finds the last named part by counting back from that
 * row. The dialog closes with OK only after Execute has run the script without a rollback.
 */
#include "editors/tables/split_partition_dialog.h"

#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"

namespace quillon {
namespace {

constexpr int SplitHelp = 5439;

} // namespace

TfmSplitPartition::TfmSplitPartition(TOraDatabase& database, const QString& tableName, const QString& partition,
                                     PartitionMethod method, const QString& values, bool subpartition)
    : m_database(database),
      m_tableName(tableName),
      m_partition(partition),
      m_method(method),
      m_subpartition(subpartition)
{
    SetHelpContext(this, SplitHelp);
    Lay(this, Column{laPrompt, Grow{tlParts}, frmButtons});
    laPrompt->setText(subpartition ? FormatLocalizedText("sSplitSubPartPromptFmt",
                                                         "Specify names and values for new subpartitions of the "
                                                         "splitted subpartition %s",
                                                         partition)
                                   : FormatLocalizedText("sSplitPartPromptFmt",
                                                         "Specify names and values for new partitions of the splitted "
                                                         "partition %s",
                                                         partition));
    SetCaption(laPrompt->text());
    SetDefaultSize(460, 260);
    tlParts->SetColumns({{"tlcPartition", "Partition", 160, Cell::Text}, {"tlcValues", "Values", 0, Cell::Text}});
    // Splitting P1 offers P1_1 with the values passed in and P1_2 without any; both names can be
    // changed.
    tlParts->Add({partition + "_1", values});
    tlParts->Add({partition + "_2", QString()});
    tlParts->Add({QString(), QString()});
    // The last named part takes the rest of the range.
    tlParts->OnEditing = [this](const TTreeNode& row, int column) {
        // With P1_1, P1_2 and the empty row, Count is 3, so the values of row 1 are locked. Once
        // the empty row is filled and another follows it, Count is 4 and row 2 is the locked one.
        return column == 0 || row.Index() != tlParts->Count() - 2;
    };
    When(tlParts, &TTreeList::Edited, [this] { EnsureEmptyLastRow(); });
    tlParts->addAction(aDeleteNode);
    WhenExecuted(aDeleteNode, [this] { DeleteRow(); });
    // The button must not close the dialog by itself, or a failed split would lose what was typed.
    SetButtonResult(frmButtons->buOK, ModalResult::None);
    WhenClicked(frmButtons->buOK, [this] {
        if (Execute())
            SetModalResult(ModalResult::Ok);
    });
}

void TfmSplitPartition::EnsureEmptyLastRow()
{
    const TTreeNode* last = tlParts->Node(tlParts->Count() - 1);
    if (!last || !last->Text(0).isEmpty() || !last->Text(1).isEmpty())
        tlParts->Add({QString(), QString()});
}

void TfmSplitPartition::DeleteRow()
{
    TTreeNode* row = tlParts->FocusedNode();
    if (!row || row->Text().trimmed().isEmpty())
        return;
    // Count includes the empty row: 4 means three parts, of which one may go, while 3 means the
    // two that a split needs.
    if (tlParts->Count() < 4)
        throw EError(GetLocalizedText("sSplitPartsRestriction", "At least two partitions must be specified"));
    row->Delete();
}

QString TfmSplitPartition::BuildStatement() const
{
    const QString word = m_subpartition ? "SUBPARTITION" : "PARTITION";
    const int count = tlParts->Count();
    QStringList parts;
    // Of 4 rows, rows 0 and 1 are written with values, row 2 follows below without any, and row 3
    // is the empty one.
    for (int index = 0; index + 2 < count; ++index) {
        const TTreeNode* row = tlParts->Node(index);
        const QString name = m_database.QuoteScriptName(row->Text().trimmed());
        parts << (m_method == PartitionMethod::Range ? Format("  %s %s VALUES LESS THAN (%s)", word, name, row->Text(1))
                                                     : Format("  %s %s VALUES (%s)", word, name, row->Text(1)));
    }
    if (count >= 2)
        parts << Format("  %s %s", word, m_database.QuoteScriptName(tlParts->Node(count - 2)->Text().trimmed()));
    // The table name goes in exactly as passed, so the caller must supply it already quoted; the
    // partition name is quoted here.
    return Format("ALTER TABLE %s \r\n  SPLIT %s %s INTO(\r\n%s);", m_tableName, word, QuoteQualifiedName(m_partition),
                  parts.join(", \r\n"));
}

bool TfmSplitPartition::Execute()
{
    // Text still in an open cell editor has to reach the row before BuildStatement reads it.
    tlParts->PostEditor();
    try {
        m_database.ExecScript(BuildStatement());
    } catch (const ETransactionRollback&) {
        return false;
    }
    return true;
}

bool ShowSplitPartitionDialog(TOraDatabase& database, const QString& tableName, const QString& partition,
                              PartitionMethod method, const QString& values)
{
    return RunDialog<TfmSplitPartition>(database, tableName, partition, method, values, false);
}

bool ShowSplitSubpartitionDialog(TOraDatabase& database, const QString& tableName, const QString& subpartition,
                                 PartitionMethod method, const QString& values)
{
    return RunDialog<TfmSplitPartition>(database, tableName, subpartition, method, values, true);
}

} // namespace quillon
