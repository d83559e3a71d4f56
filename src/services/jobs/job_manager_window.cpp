#include "services/jobs/job_manager_window.h"

#include "controls/icons.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "metadata/jobs/job.h"
#include "services/jobs/job_dialog.h"
#include "shell/windows/windows_manager.h"

#include <QMenu>

namespace quillon {
namespace {

constexpr int HelpContext = 9281;

enum Column { JobID, Owner, Status, ThisDate, NextDate, LastDate, What };

} // namespace

TfmJobsF::TfmJobsF()
{
    SetHelpContext(this, HelpContext);
    Lay(paClient, Flush{tlList});
    tlList->SetColumns({{"tlJobsID", "Job ID", 60},
                        {"tlJobsOwner", "Owner", 90},
                        {"tlJobsStatus", "Status", 80},
                        {"tlJobsThisDate", "This Date", 130},
                        {"tlJobsNextDate", "Next Date", 90},
                        {"tlJobsLastDate", "Last Date", 130},
                        {"tlJobsWhat", "What"}});
    // On screen the dates come first.
    QHeaderView& header = *tlList->header();
    for (int column : {ThisDate, NextDate, LastDate})
        header.moveSection(header.visualIndex(column), column - ThisDate);
    tlList->SetReadOnly(true);
    tlList->setRootIsDecorated(false);

    AddCommands(ngGeneral, {aRefresh, aNewJob, aEditJob, aDeleteJob, aRunJob});
    auto* popup = new QMenu(this);
    LinksOf(popup).Add({aRunJob, NewGroup, aNewJob, aEditJob, aDeleteJob, NewGroup, aRefresh});
    tlList->SetPopupMenu(popup);

    const auto database = [this] { return GetJobDatabase() != nullptr; };
    const auto focused = [this] { return GetJobDatabase() != nullptr && tlList->FocusedNode() != nullptr; };
    EnableWhen({aRefresh, aNewJob}, database);
    EnableWhen({aEditJob, aDeleteJob, aRunJob}, focused);
    WhenExecuted(aRefresh, [this] { RefreshJobList(); });
    WhenExecuted(aNewJob, [this] {
        NewJob(Jobs());
        RefreshJobList();
    });
    WhenExecuted(aEditJob, [this] { EditFocusedJob(); });
    WhenExecuted(aDeleteJob, [this] { ActOnFocusedJob(JobAction::Delete); });
    WhenExecuted(aRunJob, [this] { ActOnFocusedJob(JobAction::Run); });
    When(tlList, &TTreeList::NodeActivated, [this] {
        if (GetJobDatabase())
            EditFocusedJob();
    });
}

QString TfmJobsF::GetObjectName() const
{
    return GetLocalizedText("sJobManager", "Job Manager");
}

void TfmJobsF::UpdateCaption()
{
    SetCaption(GetObjectName());
    TfmBaseDBDependTool::UpdateCaption();
}

void TfmJobsF::ReloadFormSettings()
{
    TfmBaseDBDependTool::ReloadFormSettings();
    RefreshJobList();
}

TOraDatabase* TfmJobsF::GetJobDatabase() const
{
    TOraDatabase* database = GetManagerDatabase();
    return database && database->IsConnected() ? database : nullptr;
}

TOraJobs& TfmJobsF::Jobs() const
{
    return GetJobDatabase()->Get<TOraJobs>();
}

void TfmJobsF::RefreshJobList()
{
    // The job in focus keeps it, or the row that comes in its place takes it, and is shown selected: the commands
    // act on the row that the user sees chosen, not on one that the list makes current unseen.
    const TTreeNode* focused = tlList->FocusedNode();
    const QString kept = focused ? focused->Text(JobID) : QString();
    const int place = focused ? focused->Index() : -1;
    {
        const TUpdateLock lock(*tlList);
        tlList->Clear();
        if (!GetJobDatabase())
            return;
        TOraJobs& jobs = Jobs();
        jobs.Refresh();
        for (const TOraJob& job : jobs) {
            const jobs::TJobRow row = jobs::JobRowOf(job);
            tlList->Add({row.JobID, row.Owner, row.Status, row.ThisDate, row.NextDate, row.LastDate, row.What})
                ->SetImage(KindIcon(ObjectKind::JobManager));
        }
    }
    if (place < 0 || tlList->Count() == 0)
        return;
    TTreeNode* same = tlList->FindNode([&](const TTreeNode& node) { return node.Text(JobID) == kept; });
    tlList->SetFocusedNode(same ? same : tlList->Node(std::min(place, tlList->Count() - 1)));
}

void TfmJobsF::EditFocusedJob()
{
    if (const TTreeNode* node = tlList->FocusedNode())
        EditJob(Jobs(), node->Text(JobID));
    RefreshJobList();
}

void TfmJobsF::ActOnFocusedJob(JobAction action)
{
    const TTreeNode* node = tlList->FocusedNode();
    if (!node)
        return;
    TOraDatabase& database = *GetJobDatabase();
    TOraJob* job = Jobs().FindItem(node->Text(JobID));
    if (!job) {
        ShowErrorBox(jobs::NotFoundMessage(node->Text(JobID), *database.Alias));
        return;
    }
    const QString owner = node->Text(Owner);
    if (!jobs::IsOwnedBy(owner, database.GetCurrentUserName())) {
        ShowErrorBox(jobs::NotOwnedMessage(owner, database.GetCurrentUserName()));
        return;
    }
    try {
        if (action == JobAction::Delete) {
            Jobs().DeleteItem(job->Index(), true);
            database.ApplyChanges();
        } else {
            job->RunNow();
            job->ApplyChanges();
        }
    } catch (const ETransactionRollback&) {
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    }
    RefreshJobList();
}

void ShowJobManager(TOraDatabase& database)
{
    FindOrCreateForm<TfmJobsF>()->SetManagerDatabase(&database);
}

} // namespace quillon
