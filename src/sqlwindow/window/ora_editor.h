#pragma once

#include "sqlwindow/debugger/debugged_editor.h"

namespace quillon {

/// The SQL editor as the program opens it: with Oracle's plans, its kinds of statements, and restore points.
class TfmOraSQLEditor : public TfmDebuggedSQLditor {
public:
    TfmOraSQLEditor();

private:
    bool BuildExplainPlan(const QString& statement) override;
    CollectionKind GetStatementObjectKind(StatementKind kind) const override;
    void DatabaseChanged() override;
    bool HasSQLHelp() const override { return true; }
    void ShowSQLHelp() override;

    COMMAND(aAddRestorePoint, "Add restore point", "flag");
};

} // namespace quillon
