#pragma once

#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"
#include "metadata/storage/redo_log_group.h"

#include <QCheckBox>

namespace quillon {

/// Creates a redo log group, and adds and drops the member files of an existing one.
class TfmRedoLogGroupView : public TObjectEditor<TOraRedoLogGroup> {
public:
    TfmRedoLogGroupView();

    enum { ColFileName, ColDirectory };

    CONTROL(QLineEdit, edStatus, with::Disabled);
    CONTROL(QLineEdit, edSequence, with::Disabled);
    CONTROL(QLineEdit, edThread, with::Disabled);
    CONTROL(QComboBox, cbFileSize, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QCheckBox, chReuse, "Reuse existing files", with::Disabled);
    CONTROL(QLabel, laMembers, "Members");
    CONTROL(TTreeList, tlMembers);
    CONTROL(TNavGroup, ngMembers, "Members");
    COMMAND(aAddMember, "Add Member", "list-add");
    COMMAND(aDeleteMember, "Delete Member", "list-remove");

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraRedoLogGroup& group) override;
    void StoreItem(TOraRedoLogGroup& group) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    QString ProposeName() const override;
    bool HasDependencies() const override { return false; }
    bool CanHaveSynonym() const override { return false; }
    bool CanRename() const override { return false; }

    void MembersChanged();
    void FileSizeTyped();
};

/// A member's path from its directory and file name, with a slash between them unless the directory ends in one.
QString JoinMemberPath(const QString& directory, const QString& fileName);
/// The bytes of the size box: UNLIMITED is 249 and DEFAULT 53248, any other text that is no number 0.
qint64 RedoLogSizeOf(const QString& text);

} // namespace quillon
