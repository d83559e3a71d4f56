#pragma once

// "Printing options": what the report of the one object that an editor shows is to hold, and whether to print it,
// preview it or open its report in the designer. The dialog stays open after each, so that the user may do all three.
// GUI thread.

#include "reports/metadata/metadata_report.h"
#include "shell/dialogs/dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace quillon {

class TfmOraPrintParams : public TfmDialog {
public:
    TfmOraPrintParams();

    /// Enables the categories that the kind has, and checks exactly those.
    void SetObjectKind(ObjectKind kind);
    void SetObject(const QString& name, TOraDatabase* database);
    TMetaPrintOptions CollectOptions() const;

    /// The report of the object alone, prepared; null for a kind without a report.
    std::unique_ptr<TPreparedReport> PrepareReport() const;

    CONTROL(QGroupBox, gbCategories, " Categories for printing ");
    CONTROL(QCheckBox, chFields, "&Fields");
    CONTROL(QCheckBox, chForeignKeys, "Foreign &keys");
    CONTROL(QCheckBox, chIndices, "&Indices");
    CONTROL(QCheckBox, chChecks, "&Checks");
    CONTROL(QCheckBox, chDescription, "Descr&iption");
    CONTROL(QCheckBox, chTriggers, "&Triggers");
    CONTROL(QCheckBox, chDDL, "DD&L");
    CONTROL(QCheckBox, chKeys, "K&eys");
    CONTROL(QPushButton, buPrint, "&Print");
    CONTROL(QPushButton, buOk, "Pre&view");
    CONTROL(QPushButton, buDesign, "&Design");
    CONTROL(QPushButton, buCancel, "Cancel", with::Result(ModalResult::Cancel));

private:
    ObjectKind m_kind = ObjectKind::None;
    QString m_name;
    TOraDatabase* m_database = nullptr;
};

/// The editors' print command: the dialog for the object.
void ShowObjectPrintDialog(const QString& name, ObjectKind kind, TOraDatabase* database);

} // namespace quillon
