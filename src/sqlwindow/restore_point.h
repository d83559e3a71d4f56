#pragma once

#include "controls/editors/date_edit.h"
#include "controls/kit.h"
#include "shell/dialogs/button_frames.h"
#include "shell/forms/base_form.h"

namespace quillon {

class TOraDatabase;

/// Records a point to which data can be flashed back: on the server, or in a table of the program's own.
class TfmAddRestorePoint : public TBaseForm {
public:
    /// Asks the server, so a window keeps the answer.
    static bool CanAddRestorePoint(TOraDatabase* database);
    static void ShowDialog(TOraDatabase& database);
    /// -1 when it cannot be had; the reason has been shown.
    static qint64 GetCurrentSCN(TOraDatabase& database);

    TfmAddRestorePoint(TOraDatabase& database, qint64 scn);

private:
    void FormShow() override;
    void StoreChanged();
    bool EnsureOwnTable();
    QString NextFreeName() const;
    void AddRestorePoint();

    TOraDatabase& m_database;
    CONTROL(TDateEdit, deTimestampToFlashback, with::Disabled);
    CONTROL(QLineEdit, edSCN, with::Disabled);
    CONTROL(QLineEdit, edName);
    CONTROL(QRadioButton, rbBuiltInTable, "Built-in DBMS restore point table");
    CONTROL(QRadioButton, rbKeshRestorePointTable, "Kesh Quillon restore point table");
    CONTROL(TOkCancelFrame, frmOkCancel);
};

} // namespace quillon
