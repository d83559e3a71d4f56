#pragma once

#include "controls/tree/tree_list.h"
#include "shell/windows/tool_window.h"

namespace quillon {

class TOraJobs;

/// The jobs of a database's job queue, with their statuses and dates. Only the current user's jobs can be changed,
/// started or deleted; each change is a job-queue block shown in the "Changing Metadata" window.
class TfmJobsF : public TfmBaseDBDependTool {
public:
    TfmJobsF();

    CollectionKind GetObjectKind() const override { return CollectionKind::JobManager; }
    QString GetObjectName() const override;
    void UpdateCaption() override;
    QString GetWindowListCaption() const override { return GetObjectName(); }
    void ReloadFormSettings() override;

    /// The bound database, when it is connected.
    TOraDatabase* GetJobDatabase() const;
    void RefreshJobList();

    CONTROL(TTreeList, tlList);
    COMMAND(aRefresh, "Refresh List", "view-refresh", "F5");
    COMMAND(aNewJob, "New Job", "document-new");
    COMMAND(aEditJob, "Edit Job", "document-edit");
    COMMAND(aDeleteJob, "Delete Job", "edit-delete");
    COMMAND(aRunJob, "Start Job", "media-playback-start");

protected:
    void RefreshContents() override { RefreshJobList(); }
    void DatabaseChanged() override { RefreshJobList(); }
    bool UsesAliasCaption() const override { return true; }

private:
    enum class JobAction { Delete, Run };

    void EditFocusedJob();
    void ActOnFocusedJob(JobAction action);
    TOraJobs& Jobs() const;
};

/// Brings the job manager forward, bound to the database, or opens it.
void ShowJobManager(TOraDatabase& database);

} // namespace quillon
