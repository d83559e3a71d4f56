/*
 * Drives an export from opening the source to finishing the output, while virtual steps and events
 * shape what is written. DoExport prepares the columns, optionally measures them in a first pass
 * over the records, then writes captions and rows in a second. Columns, current row, record
 * counter and abort flag are shared by these steps, so their order matters. Templates are saved
 * and loaded through one common exchange.
 */
#include "exportlib/exporter.h"

#include "dataset/data_set.h"
#include "exportlib/export_source.h"

#include <QScopeGuard>

namespace quillon {
namespace {

template <class Items, class TextOf>
QString Join(const Items& items, QStringView separator, TextOf textOf)
{
    constexpr qsizetype UsualCellLength = 16;
    QString text;
    text.reserve(std::ssize(items) * UsualCellLength);
    for (const auto& item : items) {
        // The separator depends on the item's Index, not on its place in the loop, so the first
        // item must have index 0.
        if (item.Index > 0)
            text += separator;
        text += textOf(item);
    }
    return text;
}

} // namespace

TZundel4::TZundel4() = default;
TZundel4::~TZundel4() = default;

void TZundel4::ExportToStream(QIODevice& stream)
{
    m_writer = std::make_unique<TZundelWriter>(stream, Encoding);
    // The writer lives for this call, also when the export throws; in that case Flush() is not
    // reached and the pending text is dropped.
    const auto release = qScopeGuard([this] { m_writer.reset(); });
    DoExport();
    m_writer->Flush();
}

void TZundel4::DoExport()
{
    m_recordCounter = 0;
    m_source = TExportSource::Open(*this);
    // Set up after Open, so a source that fails to open releases nothing. The output is released
    // while the source still exists.
    const auto release = qScopeGuard([this] {
        ReleaseOutput();
        m_source.reset();
    });

    BeginExport();
    if (!m_aborted && AutoCalcColWidth)
        MeasureColumns();
    // An abort up to this point still finishes the output, but writes no rows and does not raise
    // OnEndExport.
    if (m_aborted)
        return FinishOutput();
    try {
        RunSteps();
        FinishOutput();
    } catch (...) {
        // OnEndExport is raised on failure as well, before the error goes on to the caller.
        Raise(OnEndExport);
        throw;
    }
    Raise(OnEndExport);
}

void TZundel4::BeginExport()
{
    PrepareColumns();
    Raise(OnBeginExport);
}

// Makes m_row parallel to m_columns, one cell a column, each holding the column's name until a
// record fills it.
void TZundel4::PrepareColumns()
{
    m_columns.Fill(*this, *m_source);
    m_row.clear();
    for (const TZundelColumn& column : m_columns)
        m_row.push_back({column.Name.trimmed(), column.Index});
    // Cleared before OnBeginExport is raised, so an abort asked for in that event still counts.
    m_aborted = false;
    if (ExportSource == TZundelSource::esListView) {
        const int items = static_cast<int>(ListView->Items.size());
        // This changes the settings themselves: with 10 items, an ExportRecCount of 25 becomes 10,
        // while 0 stays 0 and still means no limit.
        SkipRecCount = std::min(SkipRecCount, items);
        ExportRecCount = std::min(ExportRecCount, items);
    }
}

// Exports a further source into output that is already begun. BeginNextSource stands in for
// BeginExport, so OnBeginExport is not raised again, and finishing the output is left to DoExport.
void TZundel4::ExportNextSource()
{
    m_recordCounter = 0;
    m_source = TExportSource::Open(*this);
    PrepareColumns();
    BeginNextSource();
    if (!m_aborted && AutoCalcColWidth)
        MeasureColumns();
    if (!m_aborted)
        RunSteps();
}

void TZundel4::RunSteps()
{
    if (AllowCaptions)
        WriteCaptionRow();
    if (m_aborted)
        return;
    // Otherwise the export starts at the source's current row, which is why ScanRecords has to
    // restore the position.
    if (GoToFirstRecord)
        m_source->First();
    BeforeExport();
    // Counts from 1, so OnSkippedRecord reports 1 for the first row passed over.
    for (int skipped = 1; skipped <= SkipRecCount && !m_aborted && !m_source->Eof(); ++skipped) {
        m_source->Next();
        Raise(OnSkippedRecord, skipped);
    }
    if (!m_aborted)
        ExportRecords();
}

void TZundel4::ExportRecords()
{
    // Rows that are declined or rejected count too: with ExportRecCount 10 and 3 rows declined, 7
    // are written.
    for (m_recordCounter = 0; HasRecord(m_recordCounter); ++m_recordCounter) {
        FillExportRow();
        bool accept = true;
        Raise(OnBeforeExportRow, m_row, accept);
        if (accept)
            AcceptRow(m_row, accept);
        if (accept) {
            // Tested again after WriteDataRow, so a rejection left from an earlier row must not
            // remain.
            m_rejection.reset();
            WriteDataRow();
            if (m_rejection) {
                Raise(OnRejectedRecord, m_recordCounter, *m_rejection);
            } else {
                Raise(OnExportedRecord, m_recordCounter);
                RowExported();
            }
        }
        // Leaves before Next(), so the source stays on the exported row.
        if (CurrentRecordOnly)
            break;
        m_source->Next();
    }
}

bool TZundel4::HasRecord(int counter)
{
    // CanContinue comes last, so the user is asked about stopping just when another record would
    // follow.
    return !m_source->Eof() && (ExportRecCount <= 0 || counter < ExportRecCount) && (!m_aborted || CanContinue());
}

bool TZundel4::CanContinue()
{
    // Without a handler for OnStopExport this stays false and the abort stands; an answer of true
    // clears m_aborted and the run goes on.
    bool canContinue = false;
    Raise(OnStopExport, canContinue);
    m_aborted = !canContinue;
    return canContinue;
}

void TZundel4::FillExportRow()
{
    for (TZundelCol& cell : m_row) {
        m_columns.GetColValue(*m_source, cell);
        // Needs a dataset field, hence the check of the source kind. OnGetExportText comes after
        // it and has the last word on the text.
        if (OnCustomFormat && ExportSource == TZundelSource::esDataSet)
            OnCustomFormat(DataSet->Field(m_columns[cell.Index].SourceIndex), cell.Text);
        Raise(OnGetExportText, cell.Index, cell.Text);
    }
}

// Walks the records that an export would cover, calls visit on each, and returns their number.
// Skipped rows raise no event here, and the source ends up where it was.
int TZundel4::ScanRecords(bool fromFirst, const std::function<void()>& visit)
{
    const int position = m_source->Position();
    if (fromFirst)
        m_source->First();
    for (int skipped = 0; skipped < SkipRecCount && !m_source->Eof(); ++skipped)
        m_source->Next();
    int count = 0;
    while (HasRecord(count) && !(CurrentRecordOnly && count > 0)) {
        Raise(visit);
        m_source->Next();
        // Incremented first, so the event gets 1 for the first record and HasRecord sees the
        // number already visited.
        Raise(OnFetchedRecord, ++count);
    }
    m_source->GotoPosition(position);
    return count;
}

void TZundel4::MeasureColumns()
{
    const auto widen = [](TZundelColumn& column, const QString& text) {
        // Widths grow but never shrink, and a fixed one is left alone: a width of 2 becomes 5 for
        // the text "10045".
        if (!column.HasFixedWidth)
            column.Width = std::max(column.Width, static_cast<int>(text.size()));
    };
    if (AllowCaptions)
        for (TZundelColumn& column : m_columns)
            widen(column, column.Caption);
    ScanRecords(GoToFirstRecord, [&] {
        for (TZundelCol& cell : m_row) {
            // Uses the cells of m_row as scratch space; FillExportRow overwrites them when the
            // rows are written.
            m_columns.GetColValue(*m_source, cell);
            widen(m_columns[cell.Index], EscapeString(cell.Text));
        }
    });
}

QString TZundel4::GetCaptionRow(QStringView separator) const
{
    return Join(m_columns, separator, [this](const TZundelColumn& column) { return GetColCaption(column); });
}

QString TZundel4::GetDataRow(QStringView separator) const
{
    // Works on the current contents of m_row, so FillExportRow must have run for the record.
    return Join(m_row, separator, [this](const TZundelCol& cell) { return GetExportColText(cell); });
}

void TZundel4::SchedulePostExportAction()
{
    m_channel.Post([this] { PostExportAction(); });
}

void TZundel4::SaveTemplateToIni(TIniFile& ini)
{
    TExportTemplate stored(ini, false);
    ExchangeTemplate(stored);
}

void TZundel4::LoadTemplateFromIni(const TIniFile& ini)
{
    // TExportTemplate takes a changeable TIniFile, since it can also save; the copy lets the
    // caller's stay const.
    TIniFile copy = ini;
    TExportTemplate stored(copy, true);
    ExchangeTemplate(stored);
}

void TZundel4::ExchangeTemplate(TExportTemplate& stored)
{
    // One table serves both directions. The strings are the names stored in templates, so renaming
    // one makes older templates leave that setting as it is.
    static const TIniKeys<TZundel4> Keys{
        {"GoToFirstRecord", &TZundel4::GoToFirstRecord},     {"ExportEmpty", &TZundel4::ExportEmpty},
        {"CurrentRecordOnly", &TZundel4::CurrentRecordOnly}, {"ExportRecCount", &TZundel4::ExportRecCount},
        {"SkipRecCount", &TZundel4::SkipRecCount},           {"OnlyVisibleFields", &TZundel4::OnlyVisibleFields},
        {"AutocalcStrType", &TZundel4::AutoCalcStrType},     {"CaptionRow", &TZundel4::CaptionRow},
    };
    stored.Keys("GENERAL", *this, Keys);
    // Saved as field0, field1 and so on. Unlike the keys above, a missing section empties the
    // list.
    stored.Lines("FIELDS", ExportedFields, "field");
}

} // namespace quillon
