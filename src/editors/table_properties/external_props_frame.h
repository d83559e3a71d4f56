#pragma once

#include "controls/editors/spin_edit.h"
#include "controls/tree/tree_list.h"
#include "editors/table_properties/access_params_dialog.h"
#include "foundation/checked_handle.h"
#include "shell/forms/base_form.h"

namespace quillon {

class TOraDatabase;
class TOraParallelParameters;
class TOraTable;

/// Steps the instances count; a text that is no number, "DEFAULT" or "UNLIMITED" stops it without a word, and an
/// empty one counts from 0.
class TInstancesSpinButton : public TSpinButton {
public:
    using TSpinButton::TSpinButton;
    void stepBy(int steps) override;
};

/// The ORGANIZATION EXTERNAL settings of a table: driver, directories, reject limit, parallelism, locations and the
/// ACCESS PARAMETERS. It keeps no metadata of its own; its owner reads and sets the values. GUI thread.
class TExternalPropsFrame : public TBaseFrame {
public:
    explicit TExternalPropsFrame(QWidget* parent = nullptr);
    ~TExternalPropsFrame() override;

    /// Lists the database's directories in both places that offer them.
    void SetDatabase(TOraDatabase* database);
    void SetFieldNames(const QStringList& names) { m_fieldNames = names; }
    /// For an existing table, whose parsed ACCESS PARAMETERS the editor starts from.
    void SetTable(TOraTable* table) { m_table = table; }

    QString GetType() const { return cbEType->currentText(); }
    void SetType(const QString& type);
    void DisableType();
    QString GetDefaultDirectory() const { return cbDefaultDirectoryName->currentText(); }
    void SetDefaultDirectory(const QString& directory);
    /// Upper-cased; empty for "DEFAULT" and for nothing.
    QString GetRejectLimit() const { return Normalized(cbRejectLimit->currentText()); }
    void SetRejectLimit(const QString& limit) { cbRejectLimit->setEditText(limit); }
    /// In the codes of `ParallelMode`.
    int GetParallelMode() const;
    void SetParallelMode(int mode);
    QString GetDegree() const { return Normalized(seDegree->currentText()); }
    void SetDegree(const QString& degree);
    void SetInstances(const QString& text);
    void StoreParallel(TOraParallelParameters& parameters) const;
    void GetLocations(QStringList& files, QStringList& directories, bool clear = true) const;
    void SetLocations(const QStringList& files, const QStringList& directories);
    QString GetAccessParameters() const { return m_accessParameters; }
    /// Runs the access parameters editor; on OK its text becomes the frame's.
    void EditAccessParameters();

    CONTROL(QComboBox, cbEType, QStringList{"ORACLE_LOADER", "ORACLE_DATAPUMP"});
    CONTROL(QComboBox, cbDefaultDirectoryName);
    CONTROL(QComboBox, cbRejectLimit, QStringList{"DEFAULT"}, with::Editable);
    CONTROL(TSpinButton, sbRejectLimit);
    CONTROL(QGroupBox, gbDegree, " Parallel ");
    CONTROL(QRadioButton, rbDefaultParalell, "Default");
    CONTROL(QRadioButton, rbParalell, "Parallel");
    CONTROL(QRadioButton, rbNoParalell, "No parallel");
    CONTROL(QGroupBox, gbParalell, " Parallel options ");
    CONTROL(QComboBox, seDegree, QStringList{"DEFAULT"}, with::Editable);
    CONTROL(QComboBox, cbInstaces, QStringList{"DEFAULT"}, with::Editable, with::Disabled);
    CONTROL(TInstancesSpinButton, sbInstances, with::Disabled);
    CONTROL(TTreeList, tlLocations);
    CONTROL(QToolButton, buAddMember);
    CONTROL(QToolButton, buDeleteMember);
    CONTROL(QPushButton, btnAccessParameters, "Access parameters");
    COMMAND(aAddDir, "Add directory", "list-add");
    COMMAND(aDeleteDir, "Delete directory", "list-remove");

private:
    static QString Normalized(const QString& text);
    void AddLocation();

    Handle<TOraDatabase> m_database;
    TOraTable* m_table = nullptr;
    QStringList m_fieldNames;
    QStringList m_directories;
    FormPtr<TfmAccessParams> m_editor;
    QString m_accessParameters;
};

} // namespace quillon
