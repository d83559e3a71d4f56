#pragma once

// The small modal dialogs of the create-database wizard: the parameters of a database template, a redo log, and a
// tablespace with its byte calculators. They edit values of create_database_script.h and touch no database.

#include "controls/editors/spin_edit.h"
#include "services/createdb/create_database_script.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

/// The optimizer and memory parameters that the parameter file takes from the template.
class TfmInitTemplateParams : public TfmDialog {
public:
    explicit TfmInitTemplateParams(const TTemplateParameters& values);

    TTemplateParameters Values() const;

    CONTROL(TSpinEdit, seDbBlockSize, 0, 1024);
    CONTROL(TSpinEdit, seDbCacheSize, 0, 1024);
    CONTROL(TSpinEdit, seDbFileMultiblockReadCount, 0, 1024);
    CONTROL(QComboBox, cbHashJoinEnabled, QStringList{"TRUE", "FALSE"});
    CONTROL(TSpinEdit, sePgaAggregateTarget, 0, 1024);
    CONTROL(QComboBox, cbQueryRewriteEnabled, QStringList{"TRUE", "FALSE"});
    CONTROL(TSpinEdit, seSortAreaSize, 0, 1024);
    CONTROL(QComboBox, cbStarTransformationEnabled, QStringList{"TRUE", "FALSE"});
    // Two templates propose 10800 seconds, so this box is not held to 1024 like the others.
    CONTROL(TSpinEdit, seUndoRetention, 0, 2147483647);
    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "&Cancel", with::Result(ModalResult::Cancel));

protected:
    QString GetFormIdent() const override { return "fmInitTemplateParams"; }
};

/// A redo log of the new database: its file and size.
class TfmAddRedoLog : public TfmDialog {
public:
    /// The file name that the wizard formats with the number of the new log.
    static inline const QString FileNameTemplate =
        QStringLiteral(R"(%%ORACLE_BASE%%\oradata\%%ORACLE_SID%%\redo_log0%d.dbf)");

    explicit TfmAddRedoLog(TRedoLogRow& row);

    CONTROL(QLineEdit, edFileName);
    CONTROL(TSpinEdit, seFileSize, 4, 1024);
    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "&Cancel", with::Result(ModalResult::Cancel));

protected:
    QString GetFormIdent() const override { return "fmAddRedoLog"; }

private:
    TRedoLogRow& m_row;
};

/// "DEFAULT" for no text, "DEFAULT" and 0; the digits of another whole number; any other text as it stands.
QString NormalizeStorageValue(const QString& value);

/// A tablespace of the new database. The file name follows the name until the user types into it.
class TfmAddTablespace : public TfmDialog {
public:
    /// `editing` fills the boxes from the row and normalises its storage values; SYSTEM, UNDO, SYSAUX and TEMP keep
    /// their names, which the scripts look for.
    TfmAddTablespace(TTablespaceRow& row, bool editing, TargetSystem system);

    CONTROL(QLineEdit, edTablespaceName);
    CONTROL(QLineEdit, edFileName);
    CONTROL(TSpinEdit, seFileSize, 4, 1073741824);
    CONTROL(QRadioButton, rbDictionary, "Dictionary");
    CONTROL(QRadioButton, rbLocally, "Locally");
    CONTROL(QGroupBox, gbDefaultStorage, " Default storage ");
    CONTROL(QComboBox, cbInitSizeExtent, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbNextSizeExtent, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbIncrease, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbMinExtents, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbMaxValueExtents, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QComboBox, cbMinExtentSize, with::Editable, QStringList{"DEFAULT"});
    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "&Cancel", with::Result(ModalResult::Cancel));

protected:
    QString GetFormIdent() const override { return "fmAddTablespace"; }

private:
    void Store();

    TTablespaceRow& m_row;
    TargetSystem m_system;
    /// An edited row gets its storage values normalised; a new one keeps them as typed.
    bool m_editing;
    bool m_fileFollowsName = true;
};

} // namespace quillon
