#pragma once

#include "controls/kit.h"
#include "transfer/import/import_progress.h"

#include <QProgressBar>
#include <QTimer>

namespace quillon {

/// The state, the counts, the time and the log of an import run, on the last page of the import wizard. Only the
/// worker's progress messages change it; it lives on the GUI thread.
class TImportProgressFrame : public TLocalizedFrame, public IImportProgressReceiver {
public:
    explicit TImportProgressFrame(QWidget* parent = nullptr);

    void HandleImportProgress(const TImportProgressMessage& message) override;

    /// The pattern of the time before each log line, such as "dd.mm.yyyy hh:nn".
    QString LogTimeFormat;

    ImportRunState Status() const { return m_status; }
    int RowErrors() const { return m_rowErrors; }
    int AdvancedErrors() const { return m_advancedErrors; }
    /// The run failed when this is above 0.
    int ErrorCount() const { return m_rowErrors + m_advancedErrors; }
    int Inserted() const { return m_inserted; }
    int Updated() const { return m_updated; }
    int Deleted() const { return m_deleted; }
    qint64 Processed() const { return m_processed; }
    /// The text of the status for a state, by the errors counted so far.
    QString StatusText(ImportRunState status) const;

    CONTROL(QLabel, paInfo, "Click \"Run\" to start import process");
    CONTROL(QLabel, laProcessedValue, "0");
    CONTROL(QLabel, laInsertedValue, "0");
    CONTROL(QLabel, laUpdatedValue, "0");
    CONTROL(QLabel, laDeletedValue, "0");
    CONTROL(QLabel, laErrorsValue, "0");
    CONTROL(QLabel, laCommitedValue, "0");
    CONTROL(QLabel, laTimeValue, "0");
    CONTROL(QProgressBar, prbImport);
    CONTROL(QPlainTextEdit, mmLog, with::ReadOnly);

private:
    void SetState(ImportRunState status);
    void ResetRun();
    void AddError(int& counter, const QString& text);
    void AddLogLine(const QString& text, bool isError);
    void ShowCount(QLabel* label, qint64 value);
    void ShowCommitted();
    void ShowErrors();
    void ShowPosition();
    void Tick();

    QTimer Timer;
    ImportRunState m_status = ImportRunState::Preparing;
    bool m_started = false;
    int m_rowErrors = 0;
    int m_advancedErrors = 0;
    int m_inserted = 0;
    int m_updated = 0;
    int m_deleted = 0;
    qint64 m_total = 0;
    qint64 m_processed = 0;
    int m_elapsedSeconds = 0;
};

} // namespace quillon
