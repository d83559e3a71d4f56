/*
 * Shows a redo log group on a form, checks it and writes it back. LoadItem splits each member path
 * into a row of file name and directory, and StoreItem joins the rows again through
 * JoinMemberPath. Edits to the rows and to the size all end in MembersChanged, which marks the
 * form as modified. The size is read back only for a new group, and UpdateTabs locks its box for
 * an existing one.
 */
#include "editors/storage/redo_log_group_editor.h"

#include "controls/editors/calculators.h"
#include "foundation/text.h"

#include <QRegularExpressionValidator>

namespace quillon {
namespace {

constexpr int RedoLogGroupHelp = 5883;
constexpr int SizeLength = 10;
constexpr char Default[] = "DEFAULT";

} // namespace

QString JoinMemberPath(const QString& directory, const QString& fileName)
{
    // An empty directory gets no slash, so a bare "a.log" does not turn into "/a.log" at the root.
    // "/u01" and "a.log" give "/u01/a.log".
    const bool separated = directory.isEmpty() || directory.endsWith('/') || directory.endsWith('\\');
    return directory + (separated ? "" : "/") + fileName;
}

qint64 RedoLogSizeOf(const QString& text)
{
    bool valid = false;
    const qint64 bytes = text.trimmed().toLongLong(&valid);
    // Numbers are tried first and returned without a range check; FileSizeTyped keeps what is
    // typed at 1 or more.
    if (valid)
        return bytes;
    if (SameText(text.trimmed(), "UNLIMITED"))
        return 249;
    return SameText(text.trimmed(), Default) ? 53248 : 0;
}

TfmRedoLogGroupView::TfmRedoLogGroupView()
{
    tsObject->SetCaption("&Redo Log Group");
    SetHelpContext(tsObject, RedoLogGroupHelp);
    // The pattern also matches an empty text, so the validator alone does not demand a name.
    edName->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edName));
    cbFileSize->lineEdit()->setMaxLength(SizeLength);
    // UpdateTabs finds the button by this name, so the two strings must stay the same.
    auto* calculator = MakeControl<TCalculatorButton>(this, "peFileSize");
    calculator->Attach(cbFileSize, CalculatorUnit::Bytes);
    tlMembers->SetColumns({{"tlcFileName", "File Name", 0, Cell::Text}, {"tlcDirectory", "Directory", 0, Cell::Text}});
    tlMembers->SetGridLines(true);
    laMembers->setBuddy(tlMembers);
    Lay(paObject, Column{Row{Form{{"Status", edStatus},
                                  {"Sequence", edSequence},
                                  {"Thread", edThread},
                                  {"File size", Row{Grow{cbFileSize}, calculator, "Bytes"}}},
                             Stretch{}},
                         chReuse, laMembers, Grow{tlMembers}});
    nbNavBar->AddGroup(ngMembers);
    AddCommands(ngMembers, {aAddMember, aDeleteMember});
    WhenExecuted(aAddMember, [this] {
        // A row that still lacks a file name blocks another, so there is at most one new blank row
        // to fill.
        for (int index = 0; index < tlMembers->Count(); ++index)
            if (tlMembers->Node(index)->Text(ColFileName).trimmed().isEmpty())
                return;
        TTreeNode* row = tlMembers->Add({QString(), QString()});
        tlMembers->SetFocusedNode(row);
        MembersChanged();
    });
    WhenExecuted(aDeleteMember, [this] {
        if (TTreeNode* row = tlMembers->FocusedNode()) {
            // An open cell edit is posted while its row still exists.
            tlMembers->PostEditor();
            row->Delete();
            MembersChanged();
        }
    });
    connect(tlMembers, &TTreeList::Edited, this, [this] { MembersChanged(); });
    WhenChanged(cbFileSize, [this] { FileSizeTyped(); });
    WatchEdits({chReuse});
}

QString TfmRedoLogGroupView::ProposeName() const
{
    TOraRedoLogGroups& groups = GetDatabase().Get<TOraRedoLogGroups>();
    groups.EnsureNamesRefreshed();
    return groups.MakeFreshName({});
}

void TfmRedoLogGroupView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    cbFileSize->setEnabled(!IsExistingObject());
    if (QLabel* label = LabelOf(cbFileSize))
        label->setEnabled(!IsExistingObject());
    findChild<QWidget*>("peFileSize")->setEnabled(!IsExistingObject());
}

void TfmRedoLogGroupView::MembersChanged()
{
    chReuse->setEnabled(tlMembers->Count() > 0);
    SetModified(true);
}

void TfmRedoLogGroupView::FileSizeTyped()
{
    // This also ends the call that the corrected text below could cause, because it is set inside
    // WhileLoading.
    if (IsLoading())
        return;
    const QString text = cbFileSize->currentText();
    if (!SameText(text, Default)) {
        bool valid = false;
        const qint64 bytes = text.toLongLong(&valid);
        // Empty text, "0", "-3" and a number too big for 64 bits become "1", and "007" becomes
        // "7".
        const QString number = QString::number(valid && bytes >= 1 ? bytes : 1);
        if (number != text)
            WhileLoading([&] { cbFileSize->setEditText(number); });
    }
    MembersChanged();
}

void TfmRedoLogGroupView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    cbFileSize->setEditText("1");
}

void TfmRedoLogGroupView::LoadItem(TOraRedoLogGroup& group)
{
    edStatus->setText(group.Status);
    edSequence->setText(group.Sequence);
    edThread->setText(group.Thread);
    cbFileSize->setEditText(QString::number(group.Size));
    chReuse->setChecked(group.GetProperties().Reuse);
    tlMembers->Clear();
    for (const QString& member : *group.GetProperties().Members) {
        // With no slash both searches give -1, so the split is 0 and the whole path is the file
        // name. For "/u01/a.log" the last slash is at 4 and the split at 5: "a.log" and "/u01/",
        // whose own slash keeps JoinMemberPath from adding another.
        const qsizetype split = std::max(member.lastIndexOf('/'), member.lastIndexOf('\\')) + 1;
        tlMembers->Add({member.mid(split), member.left(split)});
    }
    // Set here and not through MembersChanged, which would mark a freshly loaded group as
    // modified.
    chReuse->setEnabled(tlMembers->Count() > 0);
}

void TfmRedoLogGroupView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    tlMembers->PostEditor();
    Require(tlMembers->Count() > 0, tlMembers, Tr("Members"));
}

void TfmRedoLogGroupView::StoreItem(TOraRedoLogGroup& group)
{
    tlMembers->PostEditor();
    if (group.IsNew())
        group.Size = RedoLogSizeOf(cbFileSize->currentText());
    QStringList members;
    for (int index = 0; index < tlMembers->Count(); ++index) {
        const TTreeNode& row = *tlMembers->Node(index);
        if (!row.Text(ColFileName).trimmed().isEmpty())
            members << JoinMemberPath(row.Text(ColDirectory).trimmed(), row.Text(ColFileName).trimmed());
    }
    TOraRedoLogGroupProperties& values = group.GetProperties();
    // The comparison includes the order, and an equal list is not assigned again.
    if (members != *values.Members)
        values.Members = members;
    values.Reuse = chReuse->isChecked();
}

} // namespace quillon
