#pragma once

#include "exportlib/export_columns.h"
#include "exportlib/export_template.h"
#include "exportlib/export_writer.h"
#include "foundation/gui_queue.h"

#include <atomic>

namespace quillon {

class TField;

/// The root of every export. It walks the source and hands each row to its subclass, which writes one format. The run
/// and its events stay on the thread that calls Execute; only Abort may come from another.
class TZundel4 : public TExportSettings {
public:
    TZundel4();
    virtual ~TZundel4();

    virtual void Execute() = 0;
    void ExportToStream(QIODevice& stream);
    /// Ends the run at its next check, without an error and with a well-formed result.
    void Abort() { m_aborted = true; }
    bool Aborted() const { return m_aborted; }

    void SaveTemplateToIni(TIniFile& ini);
    void LoadTemplateFromIni(const TIniFile& ini);

    /// Those of the current or last run.
    const TZundelColumns& Columns() const { return m_columns; }
    /// The rows passed since the skipped ones, rejected rows included.
    int RecordCounter() const { return m_recordCounter; }

    QString Title;
    QStringList Header, Footer;
    ExportEncoding Encoding = ExportEncoding::Utf8;

    std::function<void()> OnBeginExport, OnEndExport;
    /// Counts from 0.
    std::function<void(int recNo)> OnExportedRecord;
    /// A row that the format could not take, and why; the run goes on. Counts from 0.
    std::function<void(int recNo, const QString& reason)> OnRejectedRecord;
    /// These count from 1. Records are fetched by a pass that measures or counts them.
    std::function<void(int recNo)> OnSkippedRecord, OnFetchedRecord;
    /// May take an Abort back.
    std::function<void(bool& canContinue)> OnStopExport;
    std::function<void(TZundelRow& row, bool& accept)> OnBeforeExportRow;
    std::function<void(TField& field, QString& text)> OnCustomFormat;
    std::function<void(int colNo, QString& text)> OnGetExportText;

protected:
    // The steps of a run, in their order.
    virtual void BeginExport();
    virtual void WriteCaptionRow() {}
    virtual void BeforeExport() {}
    /// May still reject a row that OnBeforeExportRow accepted.
    virtual void AcceptRow(const TZundelRow& /*row*/, bool& /*accept*/) {}
    virtual void WriteDataRow() = 0;
    /// Tells from WriteDataRow, which then writes nothing of the row, that a value does not fit the format.
    void RejectRow(const QString& reason) { m_rejection = reason; }
    /// After the row was written and OnExportedRecord told.
    virtual void RowExported() {}
    /// Runs once for every run that began and has not failed, wherever it was aborted.
    virtual void FinishOutput() {}
    /// Frees what the run has opened, however it ended. It must not throw.
    virtual void ReleaseOutput() {}
    /// Runs on the GUI thread after Execute, unless the export is freed first.
    virtual void PostExportAction() {}

    virtual QString EscapeString(const QString& text) const { return text; }
    virtual QString GetColCaption(const TZundelColumn& column) const { return EscapeString(column.Caption); }
    virtual QString GetExportColText(const TZundelCol& cell) const { return EscapeString(cell.Text); }
    QString GetCaptionRow(QStringView separator = {}) const;
    QString GetDataRow(QStringView separator = {}) const;

    virtual void ExchangeTemplate(TExportTemplate& stored);

    /// The run, for a subclass that needs no writer.
    void DoExport();
    /// For a format that writes several sources into one output, before it finishes: runs the rows of the source
    /// that the settings name now, from its columns on.
    void ExportNextSource();
    /// Prepares the output for the next source, whose columns are known.
    virtual void BeginNextSource() {}
    /// Visits the rows that will be exported and returns to the current one. Answers how many they were.
    int ScanRecords(bool fromFirst, const std::function<void()>& visit = {});
    void SchedulePostExportAction();

    TZundelWriter& Writer() const { return *m_writer; }
    const TExportSource& Source() const { return *m_source; }
    const TZundelRow& ExportRow() const { return m_row; }

    /// Calls the handler of an event where one is set.
    static void Raise(const auto& handler, auto&&... args)
    {
        if (handler)
            handler(std::forward<decltype(args)>(args)...);
    }

private:
    void PrepareColumns();
    void RunSteps();
    void ExportRecords();
    void MeasureColumns();
    void FillExportRow();
    bool HasRecord(int counter);
    bool CanContinue();

    std::unique_ptr<TExportSource> m_source;
    std::unique_ptr<TZundelWriter> m_writer;
    TZundelColumns m_columns;
    TZundelRow m_row;
    int m_recordCounter = 0;
    std::optional<QString> m_rejection;
    std::atomic<bool> m_aborted = false;
    TGuiChannel m_channel;
};

} // namespace quillon
