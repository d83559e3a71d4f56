#pragma once

#include "datagrid/oracle/ora_data_frame.h"
#include "editors/units/source_editor.h"

#include <QElapsedTimer>

namespace quillon {

class TOraRoutine;

/// Runs the calls of a routine's window in its session, and shows the rows of a cursor that one has left.
class TRoutineDataFrame : public TOraDataFrame {
public:
    using TOraDataFrame::TOraDataFrame;

    bool IsAsyncEnabled() const override;

protected:
    // The rows of a cursor cannot be counted beforehand.
    void CountRecords() override {}
    void DoOpenDataSet(TDataSet& dataSet) override { TThreadedDataFrame::DoOpenDataSet(dataSet); }
};

/// The editor of a procedure or function, which can also run it.
class TfmExecView : public TfmSimpleEditor {
public:
    explicit TfmExecView(QWidget* parent = nullptr);

    bool IsRunning() const { return CursorDataFrame->IsBusy(); }
    bool ConfirmLeaveObject(bool reload) override;
    void SetObjectKey(const TObjectKey& object) override;
    void ApplyOptions() override;

    CONTROL(TTabSheet, tsParams, "Para&meters");
    CONTROL(TTreeList, tlParams);
    CONTROL(TTabSheet, tsResult, "&Result");
    CONTROL(TTreeList, tlResult);
    CONTROL(TRoutineDataFrame, CursorDataFrame);
    COMMAND(aExecute, "Execute", "media-playback-start", "F9");
    COMMAND(aCancelExec, "Cancel execution", "process-stop");
    COMMAND(aCommit, "Commit transaction", "dialog-ok-apply");
    COMMAND(aRollback, "Rollback transaction", "edit-undo");
    COMMAND(aDebug, "Debug", "debug-step-into");

protected:
    bool TakesProgramRoles() const override { return true; }
    void LoadProperties(TOraCollectionItemBase& item) override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool CanCompile() const override { return !IsRunning() && TfmSimpleEditor::CanCompile(); }
    void ObjectActionsUpdate() override;
    bool FormCloseQuery() override;

private:
    TOraRoutine& Routine() const;
    void SetUpResultList();
    void FillParams();
    bool ConfirmRun();
    bool AskArguments(TOraRoutine& routine, TOracleVariables& variables);
    void aExecuteExecute();
    void ShowCursor(const QString& variable);
    /// Starts the frame's statement, and calls `done` after a success.
    void Run(bool opensRows, std::function<void()> done);
    void FillResults();
    void ResetExecution();
    void NoteTransaction();

    CONTROL(TSplitter, spData, Qt::Vertical);
    CONTROL(TNavGroup, ngDataManagement, "Data Management");

    QStringList m_outVariables;
    QElapsedTimer m_clock;
    bool m_valid = false;
    bool m_inTransaction = false;
};

class TfmProcView : public TfmExecView {
public:
    TfmProcView();
    CollectionKind GetObjectKind() const override { return CollectionKind::Procedures; }

private:
    QString GetSourceTemplate() const override;
};

class TfmFuncView : public TfmExecView {
public:
    TfmFuncView();
    CollectionKind GetObjectKind() const override { return CollectionKind::Functions; }

private:
    QString GetSourceTemplate() const override;
};

} // namespace quillon
