#include "datagrid/frame/parts.h"

#include "datagrid/frame/record_text.h"
#include "foundation/text.h"
#include "shell/dialogs/associate_columns.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quillon {
namespace {

const QString BlobFormat = QStringLiteral("BlobData");
constexpr int MostMegabytes = 10;
constexpr int ProgressStep = 100;
constexpr int MostShownErrors = 10;
constexpr int MostSelectedRecords = 50;

const QMimeData& ClipboardData()
{
    static const QMimeData nothing;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? *data : nothing;
}

bool GoesThroughClipboard(const TField& field)
{
    return field.Family() != FieldFamily::Blob && field.Family() != FieldFamily::Other;
}

void ShowCount(TBaseDataFrame& frame, int records)
{
    if (records % ProgressStep == 0) {
        frame.stData->SetPanelText(TBaseDataFrame::TimePanel, QString::number(records));
        frame.stData->repaint();
    }
}

void CopyCell(const TField& field)
{
    auto data = std::make_unique<QMimeData>();
    const TValue value = field.Value().Loaded();
    if (field.IsBlob())
        data->setData(BlobFormat, value.ToBytes());
    if (field.Family() != FieldFamily::Blob)
        data->setText(value.GetIf<TTimestamp>() ? GetFieldDisplayText(value) : value.ToString());
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void PasteCell(TField& field)
{
    const QMimeData& data = ClipboardData();
    const bool blob = field.Family() == FieldFamily::Blob;
    if (blob ? !data.hasFormat(BlobFormat) : !data.hasText())
        return;
    const TValue value = field.Convert(blob ? TValue(data.data(BlobFormat)) : data.text());
    field.DataSet().Edit();
    field.SetValue(value);
}

void CopyRecords(TBaseDataFrame& frame, bool selectedOnly)
{
    TDataSet* data = frame.GetFocusedDataSet();
    if (!data)
        return;
    const TBusyCursor busy;
    QList<int> columns;
    QList<TValue> values;
    for (const TField& field : data->Fields()) {
        if (GoesThroughClipboard(field)) {
            columns += field.Index();
            values += field.FieldName;
        }
    }
    QString text;
    AppendRecordText(text, values);
    const auto append = [&](int row) {
        std::transform(columns.begin(), columns.end(), values.begin(), [&](int i) { return data->ValueAt(row, i); });
        AppendRecordText(text += CrLf, values);
    };

    bool tooLong = false;
    if (selectedOnly) {
        for (const int row : SelectedRows(frame, *frame.GetFocusedLevel()))
            append(row);
    } else {
        const TControlsLock lock(*data);
        for (int row = 0; !tooLong; ShowCount(frame, ++row)) {
            while (row >= data->RecordCount() && data->FetchMore()) {
            }
            if (row >= data->RecordCount())
                break;
            tooLong = text.size() > MostMegabytes * 1024 * 1024;
            if (!tooLong)
                append(row);
        }
    }
    QGuiApplication::clipboard()->setText(text);
    frame.UpdateAllStatusPanels();
    if (tooLong)
        ShowErrorBox(
            FormatLocalizedText("sMaxCopyDataLength", "Maximum amount of copying data is %d MB.", MostMegabytes));
}

void CopyAllRecords(TBaseDataFrame& frame)
{
    if (AskLoadAllRecords(frame))
        frame.OpenData(true);
    frame.WhenIdle([&frame] { CopyRecords(frame, false); });
}

/// Appends the records of a text to a level, one by one, and goes on after one that fails.
class TRecordPaster {
public:
    TRecordPaster(TBaseDataFrame& frame, TGridLevel& level) : m_frame(frame), m_level(level) {}

    void Paste(const QString& text)
    {
        TRecordReader reader(text);
        const QList<TValue> header = reader.ReadRecord().value_or(QList<TValue>{{}});
        if (header.contains(TValue()))
            throw EError(GetLocalizedText("sBadRecFormat", "Wrong record format"));
        bool firstRowIsHeader = true;
        if (!Associate(header, firstRowIsHeader) || !m_level.Data())
            return;
        if (!firstRowIsHeader)
            reader = TRecordReader(text);
        {
            const TBusyCursor busy(true);
            const TControlsLock lock(*m_level.Data());
            for (int count = 0; !reader.AtEnd(); ShowCount(m_frame, ++count))
                PasteRecord(reader, *m_level.Data());
        }
        m_frame.UpdateAllStatusPanels();
        if (m_pasted.size() <= MostSelectedRecords)
            m_frame.dgData->FocusedView()->Select(m_pasted);
        if (m_errorCount > 0) {
            m_errors.prepend(
                FormatLocalizedText("sErrorsOnPasteRecs", "There were errors (%d) on pasting records.", m_errorCount));
            throw EError(m_errors.join(CrLf));
        }
    }

private:
    bool Associate(const QList<TValue>& header, bool& firstRowIsHeader)
    {
        const TDataSet& data = *m_level.Data();
        QStringList sources;
        for (const TValue& name : header)
            sources += name.ToString();
        for (const TField& field : data.Fields()) {
            if (GoesThroughClipboard(field) && !field.ReadOnly)
                m_targets += field.FieldName;
        }
        const bool allNamed =
            std::ranges::all_of(m_targets, [&](auto& name) { return sources.contains(name, Qt::CaseInsensitive); });
        if (allNamed || std::ranges::all_of(sources, [&](auto& name) { return data.FindField(name); })) {
            for (const QString& name : sources)
                m_links += data.FindField(name) ? int(m_targets.indexOf(data.FindField(name)->FieldName)) : -1;
        }
        return AssociateColumns(sources, m_targets, m_links, firstRowIsHeader);
    }

    void PasteRecord(TRecordReader& reader, TDataSet& data)
    {
        const std::optional<QList<TValue>> values = reader.ReadRecord();
        try {
            if (!values || values->size() != m_links.size())
                throw EError(GetLocalizedText("sErrorInData", "Error in data"));
            data.Append();
            for (qsizetype i = 0; i < m_links.size(); ++i) {
                if (m_links[i] >= 0 && !values->at(i).IsNull())
                    data.FieldByName(m_targets[m_links[i]]).SetValue(values->at(i));
            }
            // A single record is left for the user to finish.
            if (m_pasted.isEmpty() && m_errorCount == 0 && reader.AtEnd())
                return;
            data.Post();
            m_pasted += data.Bookmark();
        } catch (const EError& error) {
            data.Cancel();
            if (++m_errorCount <= MostShownErrors + 1)
                m_errors += m_errorCount <= MostShownErrors ? MessageOf(error) : "...";
        }
    }

    TBaseDataFrame& m_frame;
    TGridLevel& m_level;
    QStringList m_targets;
    TColumnLinks m_links;
    QList<TBookmark> m_pasted;
    QStringList m_errors;
    int m_errorCount = 0;
};

void PasteRecords(TBaseDataFrame& frame)
{
    const QString text = ClipboardData().text();
    if (text.isEmpty())
        return;
    frame.PostChanges();
    TRecordPaster(frame, *frame.GetFocusedLevel()).Paste(text);
}

} // namespace

bool AskLoadAllRecords(TBaseDataFrame& frame)
{
    const bool cut = frame.IsPaged() && frame.Counts.FetchedCount != frame.Counts.TotalCount;
    if (!cut || !frame.GetFocusedLevel()->IsTopLevel())
        return false;
    const ModalResult answer =
        AskYesNoCancel(GetLocalizedText("sLoadAllRecords", "Do you want to load all records of data set?"));
    if (answer != ModalResult::Yes && answer != ModalResult::No)
        throw EAbort();
    return answer == ModalResult::Yes;
}

void InstallClipboard(TBaseDataFrame& frame)
{
    const auto hasRows = [&frame] { return frame.GetFocusedDataSet() && !frame.GetFocusedDataSet()->IsEmpty(); };
    const auto onCell = [&frame](auto command) {
        return [&frame, command] {
            frame.dgData->PostEditor();
            command(*frame.GetFocusedField());
        };
    };
    for (TAction* action : {frame.aCopy, frame.aCopyFormView})
        frame.WhenExecuted(action, onCell(CopyCell));
    for (TAction* action : {frame.aPaste, frame.aPasteFormView})
        frame.WhenExecuted(action, onCell(PasteCell));
    frame.WhenExecuted(frame.aCopyAll, [&frame] { CopyAllRecords(frame); });
    frame.WhenExecuted(frame.aCopySelected, [&frame] { CopyRecords(frame, true); });
    frame.WhenExecuted(frame.aPasteRecs, [&frame] { PasteRecords(frame); });

    // Asking the clipboard is a round trip to its owner, so the rules below do not.
    const auto hasContent = std::make_shared<bool>();
    const auto look = [hasContent] {
        *hasContent = ClipboardData().hasText() || ClipboardData().hasFormat(BlobFormat);
    };
    frame.When(QGuiApplication::clipboard(), &QClipboard::dataChanged, look);
    look();

    // In a text editor, the keys of these two are the editor's.
    const auto inGrid = [&frame] {
        return frame.Pages->ActivePage() == frame.tsGrid && frame.GetFocusedField() && !frame.FindEdit->hasFocus()
               && !frame.dgData->FocusedView()->IsEditing();
    };
    const auto canCopy = [&frame] { return frame.GetFocusedField() && !frame.GetFocusedField()->IsNull(); };
    const auto canPaste = [&frame, hasContent] { return *hasContent && CanSetFocusedField(frame); };
    frame.EnableWhen(frame.aCopy, [=] { return inGrid() && canCopy(); });
    frame.EnableWhen(frame.aPaste, [=] { return inGrid() && canPaste(); });
    frame.EnableWhen(frame.aCopyFormView, canCopy);
    frame.EnableWhen(frame.aPasteFormView, canPaste);
    frame.EnableWhen({frame.aCopyAll, frame.aCopySelected}, hasRows);
    frame.EnableWhen(frame.aPasteRecs, [&frame, hasContent] {
        return *hasContent && frame.GetFocusedLevel() && frame.GetFocusedLevel()->CanEdit();
    });
}

} // namespace quillon
