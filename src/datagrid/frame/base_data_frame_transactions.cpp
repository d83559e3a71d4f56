#include "datagrid/frame/base_data_frame.h"

#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "settings/app_settings.h"
#include "settings/tool_options.h"

namespace quillon {

bool ConfirmTransactionEnd(bool commit)
{
    auto& option = GetOraAppSettings().GetConfirmations().TranConfirmations;
    auto confirmations = *option;
    const auto kind = commit ? TEnvTranConfirm::etcTranCommit : TEnvTranConfirm::etcTranRollback;
    if (!confirmations.Contains(kind))
        return true;
    bool neverAgain = false;
    const ModalResult answer =
        ShowMessageBoxWithCheckBox(commit ? GetLocalizedText("sCommitTransaction", "Commit transaction?")
                                          : GetLocalizedText("sRollbackTransaction", "Rollback transaction?"),
                                   MessageType::Confirmation, OkCancelButtons, {}, neverAgain,
                                   commit ? GetLocalizedText("sCommitWoQuestions", "Commit without confirmation")
                                          : GetLocalizedText("sRollbackWoQuestions", "Rollback without confirmation"));
    if (neverAgain) {
        confirmations.Set(kind, false);
        option = confirmations;
    }
    return answer == ModalResult::Ok;
}

std::optional<bool> AskTransactionEnd(const QString& caption)
{
    const TOraToolOptions& options = GetOraAppSettings().GetToolOptions();
    if (options.DisableTransactConfirm)
        return options.TransactDefaultAction == TEncTransactConfirm::tcCommit;
    const QString question = GetLocalizedText("sCommitTransaction", "Commit transaction?");
    const int answer = ShowCustomButtonsDialog(
        caption.isEmpty() ? question : caption + ": " + question, MessageType::Confirmation,
        {u'&' + GetLocalizedText("sCommit", "Commit"), u'&' + GetLocalizedText("sRollback", "Rollback"),
         GetLocalizedText("sCancel", "Cancel")});
    if (answer != FirstCustomButton && answer != FirstCustomButton + 1)
        return std::nullopt;
    return answer == FirstCustomButton;
}

bool TBaseDataFrame::HasPendingChanges() const
{
    return std::ranges::any_of(dgData->Levels(),
                               [](const TGridLevel* level) { return level->Data() && level->Data()->IsEditing(); });
}

bool TBaseDataFrame::ConfirmPostChanges(bool ask)
{
    if (ask && HasPendingChanges()) {
        const ModalResult answer = AskYesNoCancel(GetLocalizedText(
            "sConfirmSaveRecord", "The current record is changed.\r\nDo you want to post changes in the record? "
                                  "Click 'No' to discard the changes."));
        if (answer == ModalResult::No)
            CancelChanges();
        if (answer != ModalResult::Yes)
            return answer == ModalResult::No;
    }
    return RunReportingErrors([this] { PostChanges(); });
}

void TBaseDataFrame::PostChanges()
{
    dgData->PostEditor();
    for (const TGridLevel* level : dgData->Levels()) {
        if (level->Data())
            level->Data()->CheckBrowseMode();
    }
}

void TBaseDataFrame::CancelChanges()
{
    for (const TGridLevel* level : dgData->Levels()) {
        if (level->Data() && level->Data()->IsEditing())
            IgnoringErrors([level] { level->Data()->Cancel(); });
    }
}

void TBaseDataFrame::CommitOnClose()
{
    RunReportingErrors([this] { Commit(); });
}

bool TBaseDataFrame::NeedsTransactionPrompt()
{
    const CollectionKind host = GetHostObjectKind();
    const bool runsCode = IsQueryHost() || host == CollectionKind::Procedures || host == CollectionKind::Functions;
    return m_transactionPrompt && (ChangesPosted || runsCode) && IsInTransaction();
}

void TBaseDataFrame::AskFinishTransaction()
{
    constexpr int CommitChoice = FirstCustomButton, RollbackChoice = FirstCustomButton + 1;
    if (!IsInTransaction())
        return;
    int choice = CommitChoice;
    if (!m_database || !m_database->AutoCommit) {
        choice = ShowCustomButtonsDialog(
            GetLocalizedText("sUncommitedTransaction",
                             "There is uncommited transaction. Do you want to commit or rollback it?"),
            MessageType::Confirmation,
            {GetLocalizedText("sCommit", "Commit"), GetLocalizedText("sRollback", "Rollback")});
    }
    try {
        if (choice == CommitChoice)
            Commit();
    } catch (const EError& error) {
        ShowErrorBox(GetLocalizedText("sCommitTransactionError",
                                      "Errors occured during transaction commit. Transaction will be rolled back"),
                     MessageOf(error));
        choice = RollbackChoice;
    }
    if (choice == RollbackChoice)
        RunReportingErrors([this] { Rollback(); });
}

void TBaseDataFrame::FinishTransactionOnClose()
{
    if (NeedsTransactionPrompt())
        AskFinishTransaction();
    else if (IsInTransaction())
        RunReportingErrors([this] { FinishTransaction(); });
}

} // namespace quillon
