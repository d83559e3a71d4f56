#pragma once

#include "server/class_factory.h"
#include "shell/windows/database_window.h"

namespace quillon {

/// The base of the tools that work on a database: SQL editor, query builder, designer, to-do list.
class TfmBaseDBDependTool : public TfmBaseDBDepend {
public:
    explicit TfmBaseDBDependTool(QWidget* parent = nullptr) : TfmBaseDBDepend(parent) {}

    /// True for a tool that stands alone: a centred top-level window without bars, which stores nothing.
    virtual bool IsHostedTool() const { return false; }

    void ReloadFormSettings() override;
    void ApplyOptions() override;
    void SaveWindowState() override;
    void MakeDatabaseCurrent() override;

protected:
    bool SavesStateOnlyWhenExisting() const override { return false; }
    bool CanBeMdiChild() const override { return !IsHostedTool(); }
    QString GetFormStorageSection() const override;
    void FormCreate() override;
};

/// Which open window a request for a tool takes, in place of opening one.
enum class ToolWindowReuse {
    SameDatabase,
    /// Any window of the tool, which is then bound to the database.
    AnyDatabase,
    None,
};

/// Brings a tool's window forward, or opens one through the class factory. For null it opens a new one on the active
/// database; without any it answers null.
TfmBaseDBDepend* OpenToolWindowOfKind(WindowId tool, TOraDatabase* database,
                                      ToolWindowReuse reuse = ToolWindowReuse::SameDatabase);
/// The same, where null stands for the active database, or else the first connected one.
TfmBaseDBDepend* OpenDBToolWindow(WindowId tool, TOraDatabase* database = nullptr,
                                  ToolWindowReuse reuse = ToolWindowReuse::SameDatabase);

} // namespace quillon
