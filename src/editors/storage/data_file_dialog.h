#pragma once

#include "controls/editors/spin_edit.h"
#include "metadata/physical/file_specification.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace quillon {

class TOraDatabase;

/// One file clause of a tablespace: its name, size and how it grows. Sizes are bytes, of 64 bits; a value that the
/// user leaves as it was goes back into the clause exactly as it came.
class TfmDataFileEditor : public TfmDialog {
public:
    /// `isNew`: the clause is being added, so its folder and name may be typed.
    TfmDataFileEditor(const TOraFileSpecification& file, const QString& folder, bool isNew);

    /// The clause as the form describes it.
    TOraFileSpecification Result() const;

    CONTROL(QLineEdit, edFileName);
    CONTROL(QLineEdit, edDefaultPath);
    CONTROL(TSpinEdit, seFileSize, 1, TSpinEdit::Largest);
    CONTROL(QCheckBox, chReuse, "Reuse");
    CONTROL(QGroupBox, gbAutoExtend, "Auto extend property");
    CONTROL(QCheckBox, chAutoExtend, "Auto extend");
    CONTROL(TSpinEdit, seNextSize, 1, TSpinEdit::Largest);
    CONTROL(TSpinEdit, seMaxSize, 1, TSpinEdit::Largest);
    CONTROL(QCheckBox, chMaxSizeUnlimeted, "Unlimited maximum size");
    CONTROL(TOkCancelFrame, frmButtons);

private:
    void UpdateControls();
    void Accept();

    TOraFileSpecification m_file;
    bool m_isNew;
};

/// Edits a clause of the list in place; true on OK.
bool ShowDataFileDialog(TOraFileSpecification& file, TOraDatabase& database);
/// Appends a new clause to the list; true on OK.
bool ShowNewDataFileDialog(TOraFileSpecifications::TList& files, TOraDatabase& database);

} // namespace quillon
