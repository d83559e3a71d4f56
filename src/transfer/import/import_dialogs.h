#pragma once

// The small windows of the import wizard: the editor of one text replacement of a field format, the editor of one cell
// range of an XLS map, and the window shown while a source file is read. All live on the GUI thread.

#include "controls/editors/choice_groups.h"
#include "controls/editors/spin_edit.h"
#include "importlib/xls/map_range.h"
#include "shell/dialogs/dialog.h"

#include <QProgressBar>

namespace quillon {

class TfmImportReplacement : public TfmDialog {
public:
    TfmImportReplacement();

    CONTROL(QLineEdit, edTextToFind);
    CONTROL(QLineEdit, edReplaceWith);
    CONTROL(QCheckBox, chIgnoreCase, "Ignore case");
    CONTROL(QPushButton, bOK, "&OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, bCancel, "&Cancel", with::Result(ModalResult::Cancel));
};

/// Adds a replacement when the text to find is empty, else edits it. True on OK, which copies the values back.
bool EditReplacement(QString& textToFind, QString& replaceWith, bool& ignoreCase);

/// Edits a copy of one range; OK parses the controls into it and fails, leaving the dialog open, on a bad value.
class TfmImportXLSRangeEdit : public TBaseForm {
public:
    explicit TfmImportXLSRangeEdit(const QStringList& sheetNames);

    void LoadRange(const TMapRange& range);
    const TMapRange& Range() const { return m_range; }

    CONTROL(QComboBox, cbRangeType, QStringList{"Col", "Row", "Cell"});
    CONTROL(QLabel, laColRowCell, "Col");
    CONTROL(QComboBox, cbCol);
    CONTROL(TSpinEdit, edRow, 1, MaxRow);
    CONTROL(QLineEdit, edCell);
    CONTROL(QRadioButton, rbStartData, "Where data started");
    CONTROL(QRadioButton, rbStartColRow, "Start Row");
    CONTROL(TSpinEdit, edStartRow, 1, MaxRow);
    CONTROL(QComboBox, cbStartCol);
    CONTROL(QRadioButton, rbFinishData, "Where data finished");
    CONTROL(QRadioButton, rbFinishColRow, "Finish Row");
    CONTROL(TSpinEdit, edFinishRow, 1, MaxRow);
    CONTROL(QComboBox, cbFinishCol);
    CONTROL(TRadioGroup, rgDirection, " Direction ", QStringList{"Down", "Up"});
    CONTROL(QRadioButton, rbDefaultSheet, "Default Sheet");
    CONTROL(QRadioButton, rbCustomSheet, "Custom Sheet");
    /// Keeps the two kinds of custom sheet apart from the two choices above them.
    CONTROL(QWidget, paCustomSheet);
    CONTROL(QRadioButton, rbSheetNumber, "Sheet Number");
    CONTROL(QComboBox, edSheetNumber);
    CONTROL(QRadioButton, rbSheetName, "Sheet Name");
    CONTROL(QComboBox, edSheetName);
    CONTROL(QPushButton, bOk, "OK", with::Default);
    CONTROL(QPushButton, bCancel, "Cancel", with::Result(ModalResult::Cancel));

    /// The rows of a sheet of the binary format.
    static constexpr int MaxRow = 65536;

private:
    TMapRange::Shape ChosenShape() const;
    void UpdateControls();
    void Accept();

    TMapRange m_range;
};

/// True on OK, which copies the dialog's range into `range`.
bool EditXLSRange(TMapRange& range, const QStringList& sheetNames);

/// A small window above the others while a file is read.
class TfmFennick3Loading : public TKeshBaseForm {
public:
    explicit TfmFennick3Loading(QWidget* owner);

    QString FileName;
    /// The file name as the window shows it, shortened in the middle to the width.
    QString ShownFileName() const;

    CONTROL(QLabel, laLoading_01, "Loading...");
    CONTROL(QProgressBar, Animate1);
    CONTROL(QLabel, pbLoadingInfo);
};

/// Shows the window until the caller frees it.
FormPtr<TfmFennick3Loading> ShowLoadingForm(QWidget* owner, const QString& fileName);

} // namespace quillon
