#pragma once

#include "controls/editors/spin_edit.h"
#include "controls/panels/page_control.h"
#include "editors/sequences/identity_frame.h"
#include "foundation/checked_handle.h"
#include "metadata/columns/field_info.h"
#include "server/object_key.h"
#include "shell/dialogs/dialog.h"
#include "sqleditor/frames/memo_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <QRadioButton>

namespace quillon {

class TOraDatabase;
class TOraTable;
class TOraTableField;

/// What a column can be: its type with the sizes that the type and the server allow, its default or expression,
/// identity and comment. GUI thread.
class TFieldFrame : public TBaseFrame {
public:
    explicit TFieldFrame(QWidget* parent = nullptr);

    void BindDatabase(TOraDatabase* database);
    /// For a column of an existing table; `field` is null for a new one, which gets `defaultName`.
    void InitFrameForTable(QPushButton* okButton, const QString& defaultName, TOraFieldBase* field);
    /// For the value of a column of a table that is still being designed.
    void InitFrame(QPushButton* okButton, const TOraFieldInfo& info);
    void LoadFromInfo(const TOraFieldInfo& info);
    TOraFieldInfo ReadToInfo() const;
    bool IsModified() const { return m_modified; }
    int ServerVersion() const;

    CONTROL(QLineEdit, edColumn);
    CONTROL(QGroupBox, gbKind, " Column type kind ");
    CONTROL(QRadioButton, rbStandard, "Oracle built-in datatype");
    CONTROL(QRadioButton, rbUDT, "User-defined data type");
    CONTROL(QRadioButton, rbAnsiTypes, "Ansi SQL datatype");
    CONTROL(QComboBox, cbUDTSchema);
    CONTROL(TPageControl, pcProps);
    CONTROL(TTabSheet, tsType, "Data Type");
    CONTROL(QComboBox, cbType);
    CONTROL(TSpinEdit, edSize, 0, 2147483647);
    CONTROL(TSpinEdit, edScale, 0, 32762);
    CONTROL(QCheckBox, chNotNull, "Not Null");
    CONTROL(QCheckBox, chAutoincrement, "Autoincrement");
    CONTROL(QCheckBox, chVirtual, "Virtual");
    CONTROL(QCheckBox, chUnique, "Unique");
    CONTROL(QCheckBox, chDefaultOnNull, "Default On Null");
    CONTROL(TTabSheet, tsDefault, "Default");
    CONTROL(TMemoEditFrame, frmDefault);
    CONTROL(TTabSheet, tsIdentity, "Identity");
    CONTROL(QComboBox, cbSchemaSeq);
    CONTROL(QComboBox, cbSequence);
    CONTROL(QCheckBox, chManual, "Manual");
    CONTROL(QCheckBox, chGenerateAlways, "Generate always");
    CONTROL(TIdentityFrame, IdentityFrame);
    CONTROL(TTabSheet, tsDescription, "Comment");
    CONTROL(TMemoEditFrame, mmDesc);

protected:
    void FrameActionsUpdate() override;

private:
    OraDataType SelectedType() const;
    void FillTypeList();
    void TypeChanged();
    void UpdateAutoincrement();
    void UpdateIdentity();
    void UpdateDefaultOnNull();
    void FillSchemas(QComboBox& combo);
    void FillUserTypes();
    void FillSequences();
    void SetModified() { m_modified = !m_loading; }
    void UpdateOkButton() const;

    TOraDatabase* m_database = nullptr;
    QPushButton* m_okButton = nullptr;
    bool m_existing = false;
    bool m_modified = false;
    bool m_loading = false;
    bool m_reloadUserTypes = true;
    /// The last type of each of the three kinds, restored on returning to it.
    QString m_lastTypes[3];
};

/// The dialog around the frame: on OK it alters the table at once, or fills a value.
class TfmField : public TfmDialog {
public:
    /// For a column of a table: `field` is null for a new one.
    TfmField(TOraDatabase& database, TOraTable& table, TOraTableField* field, const QString& defaultName);
    /// For a value.
    TfmField(TOraDatabase& database, TOraFieldInfo& info);

    /// Whether the dialog was closed with its values taken: by OK, or by Yes to "Save changes?".
    bool WasAccepted() const { return m_accepted; }

    CONTROL(TFieldFrame, frmField);
    CONTROL(TOkCancelFrame, frmButtons);

private:
    bool FormCloseQuery() override;
    /// Ctrl+Tab leaves the memos, and Enter starts a line in the comment.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Layout();
    void SelectName();
    /// False after a failure, which has been shown; the dialog then stays open.
    bool Accept();
    bool ApplyToTable();

    TOraDatabase& m_database;
    /// A refresh while the dialog is open may free them.
    Handle<TOraTable> m_table;
    Handle<TOraTableField> m_field;
    bool m_addsColumn = false;
    TOraFieldInfo* m_info = nullptr;
    bool m_accepted = false;
};

/// "Add new field": true when a column was added.
bool ShowAddFieldDialog(const TObjectKey& table);
/// True when the column was changed; `fieldName` then has its name.
bool ShowEditFieldDialog(const TObjectKey& table, QString& fieldName);
bool EditFieldInfo(TOraFieldInfo& info, TOraDatabase& database);

} // namespace quillon
