#pragma once

#include "controls/editors/spin_edit.h"
#include "controls/panels/page_control.h"
#include "controls/tree/tree_list.h"
#include "editors/table_properties/access_params_text.h"
#include "foundation/checked_handle.h"
#include "shell/dialogs/dialog.h"

#include <QPlainTextEdit>

namespace quillon {

class TOraDatabase;

/// Composes the ACCESS PARAMETERS of an external table read by the loader driver. The external-table frame owns it
/// and shows it as often as the user asks; it keeps its state between showings. GUI thread.
class TfmAccessParams : public TfmDialog {
public:
    TfmAccessParams();

    /// Lists the database's directories and enables what its version has.
    void SetDatabase(TOraDatabase* database);
    /// One row for each name, with the other cells empty.
    void SetFieldRows(const QStringList& names);
    void LoadParsed(const TOraAccessParameters& parsed);
    /// Takes the settings of the focused row first, so that its last edit counts.
    QString GetText();

    /// The controls as values, and back.
    TAccessParamsValues GetValues();
    void SetValues(const TAccessParamsValues& values);

    CONTROL(TPageControl, pcAccessParameters);
    CONTROL(TTabSheet, tsRecords, "Records");
    CONTROL(TTabSheet, tsFields, "Fields");

    CONTROL(QLineEdit, edCharSet);
    CONTROL(QComboBox, cbDataEndian, QStringList{"DEFAULT", "LITTLE", "BIG"});
    CONTROL(QComboBox, cbStringSizeIn, QStringList{"DEFAULT", "BYTES", "CHARACTERS"});
    CONTROL(QComboBox, cbByteOrderMark, QStringList{"DEFAULT", "CHECK", "UNCHECK"});
    CONTROL(TSpinEdit, seSkip, 0, 1023);
    CONTROL(QRadioButton, rbFixed, "Fixed");
    CONTROL(TSpinEdit, seFixed, 0, 1023);
    CONTROL(QRadioButton, rbVariable, "Variable");
    CONTROL(TSpinEdit, seVariable, 0, 1023);
    CONTROL(QRadioButton, rbDelimitedBy, "Delimited by");
    CONTROL(QLineEdit, edDelimitedBy);
    CONTROL(QRadioButton, rbDelimitedByNewLine, "Delimited by new line");
    CONTROL(QCheckBox, chBadFile, "Badfile");
    CONTROL(QComboBox, cbBDirectory);
    CONTROL(QLineEdit, edBFile);
    CONTROL(QCheckBox, chDiscardFile, "Discardfile");
    CONTROL(QComboBox, cbDDirName);
    CONTROL(QLineEdit, edDFileName);
    CONTROL(QCheckBox, chLogFile, "Logfile");
    CONTROL(QComboBox, cbLDirName);
    CONTROL(QLineEdit, edLFileName);
    CONTROL(QPlainTextEdit, meLoadWhen);
    CONTROL(QGroupBox, gbStorage, " Storage ");
    CONTROL(QCheckBox, chReadSize, "Read size");
    CONTROL(TSpinEdit, seReadSize, 0, 1023);
    CONTROL(QCheckBox, chDataCache, "Data cache");
    CONTROL(TSpinEdit, seDataCache, 0, 1023);

    CONTROL(QComboBox, cbTrimDef, QStringList{"DEFAULT", "LDRTRIM", "LTRIM", "RTRIM", "LRTRIM", "NOTRIM"});
    CONTROL(QCheckBox, chRejectRowsWithAllNullFields, "Reject rows with all null fields");
    CONTROL(QCheckBox, chMisingFieldsValuesAreNull, "Mising fields values are null");
    CONTROL(QComboBox, cbTerminatedByDef, QStringList{"", "WHITESPACE"}, with::Editable);
    CONTROL(QCheckBox, chOptionallyDef, "Optionally");
    CONTROL(QLineEdit, edStartDef);
    CONTROL(QLineEdit, edEndDef);
    CONTROL(TTreeList, tlFields);
    CONTROL(QGroupBox, gbFieldDelimiter, " Field delimiter ");
    CONTROL(QComboBox, cbTerminatedBy, QStringList{"", "WHITESPACE"}, with::Editable);
    CONTROL(QCheckBox, chOptionally, "Optionally");
    CONTROL(QLineEdit, edStart);
    CONTROL(QLineEdit, edEnd);
    CONTROL(QComboBox, cbTrim, QStringList{"", "DEFAULT", "LDRTRIM", "LTRIM", "RTRIM", "LRTRIM", "NOTRIM"});
    CONTROL(QLabel, laPrec, "Scale");
    CONTROL(TSpinEdit, sePrecision, 0, 1023);
    CONTROL(QGroupBox, gbDateFormat, " Date format ");
    CONTROL(QComboBox, cbDateFormat,
            QStringList{"NONE", "DATE", "TIME", "TIMESTAMP", "TIME WITH TIMEZONE", "TIMESTAMP WITH TIMEZONE",
                        "INTERVAL YEAR_TO_MONTH", "INTERVAL DAY_TO_SECOND"});
    CONTROL(QLineEdit, edDateMask);
    CONTROL(QGroupBox, gbDefaultValue, " Default value ");
    CONTROL(QRadioButton, rbDefaultIf, "DefaultIf");
    CONTROL(QLineEdit, edDefaultIf);
    CONTROL(QRadioButton, rbNullIf, "NullIf");
    CONTROL(QLineEdit, edNullIf);

    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "&Cancel", with::Result(ModalResult::Cancel));

private:
    enum FieldColumn { tcFieldName, tcDataType, tcSize, tcPosition, tcStartPos, tcEndPos };

    QString GetFormIdent() const override { return "fmAccessParams"; }
    TAccessFieldSettings SettingsFromControls() const;
    void SettingsToControls(const TAccessFieldSettings& settings);
    /// The focused row takes what the field groups show.
    void StoreFocusedRow();
    void FocusedRowChanged(TTreeNode* node);
    /// What the type of the focused row allows in the field groups.
    void ApplyDataTypeRules();
    bool IsCellEditable(const TTreeNode& node, int column) const;
    TAccessFieldRow RowOf(int index) const;

    Handle<TOraDatabase> m_database;
    /// Of each field row, by position.
    std::vector<std::optional<TAccessFieldSettings>> m_settings;
    int m_focusedRow = -1;
};

} // namespace quillon
