/*
 * Carries one field's value between a grid level's current record and a set of pages that each
 * show the same bytes in their own way. LoadValue fills m_buffer from the field, ShowActivePage
 * hands it to the page in sight, StoreActivePage takes edits back into it, and PostValue writes it
 * to the field. A change of page or character set stores before it shows, so edits travel through
 * the buffer. m_bufferChanged keeps an unedited value from being written, and m_posting keeps the
 * frame from reloading in answer to its own write.
 */
#include "datagrid/blob/blob_frame.h"

#include "controls/editors/file_dialogs.h"
#include "datagrid/blob/hex_view.h"
#include "datagrid/blob/rich_view.h"
#include "datagrid/blob/simple_views.h"
#include "datagrid/blob/xml_view.h"
#include "foundation/files.h"

#include <QScopedValueRollback>
#include <QStringDecoder>

namespace quillon {
namespace {

/// The items of the selector.
const QList<TCharsetType>& Charsets()
{
    // The order must match the entries of cbCharset, because ShowActivePage picks from this list
    // by the selector's index.
    static const QList<TCharsetType> value{ctUndefined, ctUtf8, ctUnicode};
    return value;
}

bool IsWideText(const TFieldDef& field)
{
    return field.DataType == TFieldType::ftWideMemo || field.DataType == TFieldType::ftWideString;
}

/// How the buffer holds the value: a wide text as UTF-16, any other text as UTF-8, other values as their bytes.
TCharsetType CharsetOf(const TFieldDef& field)
{
    return IsWideText(field) ? ctUnicode : field.IsMemo() ? ctUtf8 : ctUndefined;
}

TFileDialogOptions DialogOptions(const TBlobView::TFileType& type)
{
    const QString all = GetLocalizedText("sAllFiles", "All files") + " (*.*)|*.*";
    return {.Filter = type.Filter.isEmpty() ? all : type.Filter + u'|' + all, .DefaultExtension = type.Extension};
}

QString DecodeTextFile(const QByteArray& bytes, TCharsetType withoutMark)
{
    // A byte order mark outranks the assumed character set: a file that starts with EF BB BF is
    // read as UTF-8 whatever the caller passed.
    if (const auto marked = QStringConverter::encodingForData(bytes))
        return QStringDecoder(*marked).decode(bytes);
    return CharsetTextToWide(bytes, withoutMark);
}

} // namespace

TBlobFrame::TBlobFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Flush{Column{BlobViewBar, Grow{pcBlob}}});
    AddView<THexEditorFm>("tsHex", "Hexadecimal", "frmHexEditor");
    AddView<TBlobTextView>("tsText", "Text", "frmText");
    AddView<TRichEditorFm>("tsRich", "Rich text", "frmRichEditor");
    AddView<TBlobImageView>("tsImage", "Image", "frmImage");
    AddView<TBlobHtmlView>("tsHTML", "HTML", "frmHtml");
    AddView<TXmlEditorFm>("tsXml", "XML", "frmXmlEditor");
    pcBlob->setDocumentMode(true);
    // ActiveView follows the page index, so edits have to be taken before the index moves to the
    // new page.
    pcBlob->OnPageChanging.Subscribe(this, [this](TTabSheet*, bool&) { StoreActivePage(); });
    pcBlob->OnPageChanged.Subscribe(this, [this] { ShowActivePage(); });

    BlobViewBar->SetCaption(GetLocalizedText("sBlobDataBar", "Blob View"));
    BlobViewBar->Links().Add({cbBlobColumn, cbCharset, NewGroup, aOpenFile, aSaveFile, NewGroup, aCut, aCopy, aPaste,
                              aUndo, NewGroup, aPrint});
    cbBlobColumn->setToolTip(GetLocalizedText("sBlobColumn", "Select BLOB Column"));
    cbBlobColumn->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbBlobColumn->setMinimumContentsLength(16);
    When(cbBlobColumn, &QComboBox::currentIndexChanged, [this] { BlobColumnChanged(); });
    // The selector has already changed here, but a view keeps the encoding of its last Load.
    // StoreActivePage therefore still runs under the old character set, and only ShowActivePage
    // applies the new one.
    When(cbCharset, &QComboBox::currentIndexChanged, [this] {
        StoreActivePage();
        ShowActivePage();
    });
    // The bytes of a text other than a wide one may be read in another character set.
    EnableWhen(cbCharset,
               [this] { return dynamic_cast<TBlobTextView*>(&ActiveView()) && Field() && !IsWideText(*Field()); });

    WhenExecuted(aOpenFile, [this] { OpenFile(); });
    WhenExecuted(aSaveFile, [this] { SaveFile(); });
    EnableWhen(aOpenFile, [this] { return IsEditable(); });
    EnableWhen(aSaveFile, [this] { return Field() && !Field()->IsNull(); });
    aUndo->FocusOnly = true;
    RouteCommand(aCut, &TBlobView::TCommands::Cut);
    RouteCommand(aCopy, &TBlobView::TCommands::Copy);
    RouteCommand(aPaste, &TBlobView::TCommands::Paste);
    RouteCommand(aUndo, &TBlobView::TCommands::Undo);
    RouteCommand(aPrint, &TBlobView::TCommands::Print);
}

template <class View>
void TBlobFrame::AddView(const QString& pageName, const QString& caption, const QString& viewName)
{
    // Views are appended in the order of their pages, which lets ActiveView index m_views by the
    // page number.
    m_views += MakeControl<View>(this, viewName);
    m_views.back()->OnContentChanged = [this] { EditorModified(); };
    Lay(pcBlob->AddPage(pageName, caption), Flush{m_views.back()});
}

// The view is looked up at each call, not bound here, so one bar action serves whichever page is
// active. A command that the view lacks is null and leaves the action disabled.
void TBlobFrame::RouteCommand(TAction* action, QAction* TBlobView::TCommands::*command)
{
    WhenExecuted(action, [this, command] { (ActiveView().Commands().*command)->trigger(); });
    EnableWhen(action, [this, command] {
        QAction* own = ActiveView().Commands().*command;
        if (auto* listed = qobject_cast<TAction*>(own))
            listed->List()->Update();
        return own && own->isEnabled();
    });
}

TField* TBlobFrame::Field() const
{
    // Found by name at each call, so no pointer to a field is kept across a change of the data. A
    // missing level, missing data or a column of another kind all give null.
    TField* field = m_level && m_level->Data() ? m_level->Data()->FindField(m_column) : nullptr;
    return field && IsBlobField(*field) ? field : nullptr;
}

bool TBlobFrame::IsEditable() const
{
    return Field() && !Field()->ReadOnly && m_level->CanEdit();
}

void TBlobFrame::SetLevel(TGridLevel* level)
{
    if (m_level) {
        m_level->disconnect(this);
        // BeforePost is not a Qt signal, so the disconnect above does not reach it.
        if (m_level->DataSet())
            m_level->DataSet()->BeforePost.Unsubscribe(this);
    }
    m_level = level;
    // Edits still pending for the former level are dropped. Without this and the empty Load, the
    // PostValue reached through FillColumns could write the old bytes into a field of the new
    // level.
    m_bufferChanged = false;
    ActiveView().Load({}, {});
    if (level) {
        connect(level, &TGridLevel::DataChanged, this, Guarded([this](DataChange change) { Follow(change); }));
        connect(level, &TGridLevel::PostEditorRequested, this, [this] { PostValue(); });
        level->DataSet()->BeforePost.Subscribe(this, [this](TDataSet&) { PostValue(); });
    }
    FillColumns();
}

void TBlobFrame::FillColumns()
{
    {
        // Filling the selector would otherwise run BlobColumnChanged for passing states; it runs
        // once, after the block.
        const QSignalBlocker quiet(cbBlobColumn);
        cbBlobColumn->clear();
        for (int index = 0; m_level && index < std::ssize(m_level->Columns()); ++index) {
            const TFieldDef& field = m_level->Columns()[index].Field;
            if (!IsBlobField(field))
                continue;
            cbBlobColumn->addItem(field.FieldName);
            m_column = index == m_level->FocusedColumn ? field.FieldName : m_column;
        }
        // If the focused column holds no such value, the previous name is tried. If that is not
        // listed either, the selector stays on its first item.
        cbBlobColumn->setCurrentText(m_column);
    }
    BlobColumnChanged();
}

void TBlobFrame::BlobColumnChanged()
{
    // Must precede the new m_column: Field() goes by that name, so the edits still reach the
    // column being left.
    PostValue();
    m_column = cbBlobColumn->currentText();
    if (Field()) {
        // The selector's handler would show the previous value's buffer again; LoadValue shows the
        // new one below.
        const QSignalBlocker quiet(cbCharset);
        cbCharset->setCurrentIndex(int(Charsets().indexOf(CharsetOf(*Field()))));
        m_level->FocusedColumn = Field()->Index();
    }
    LoadValue();
}

void TBlobFrame::Follow(DataChange change)
{
    // A reload discards what is typed but not yet posted. It is skipped when the value is
    // unchanged while the record is being edited, as when another column is altered, or when rows
    // were merely appended. Outside an edit, an equal value is still reloaded, since it may belong
    // to another record.
    const TField* field = Field();
    const bool sameValue = field && change != DataChange::Fields && field->Value() == m_fieldValue
                           && (field->DataSet().IsEditing() || change == DataChange::RowsAppended);
    if (!m_posting && !sameValue)
        LoadValue();
}

void TBlobFrame::LoadValue()
{
    const TField* field = Field();
    m_fieldValue = field ? field->Value() : TValue();
    m_buffer.clear();
    m_bufferChanged = false;
    try {
        m_buffer = field && CharsetOf(*field) == ctUnicode ? WideToCharsetText(m_fieldValue.ToString(), ctUnicode)
                                                           : m_fieldValue.ToBytes();
    } catch (const EError&) {
        // An edit of the empty view would replace a value that nobody has seen.
        ActiveView().Load({}, {});
        pcBlob->setEnabled(false);
        throw;
    }
    // Lifts the lock left by an earlier value that could not be converted.
    pcBlob->setEnabled(true);
    ShowActivePage();
}

void TBlobFrame::ShowActivePage()
{
    // Set at every showing, because pages out of sight are not told when the field's state
    // changes.
    ActiveView().SetReadOnly(!IsEditable());
    ActiveView().Load(m_buffer, {Charsets()[cbCharset->currentIndex()], Field() && Field()->IsMemo()});
}

void TBlobFrame::StoreActivePage()
{
    if (auto bytes = ActiveView().TakeChanges()) {
        m_buffer = std::move(*bytes);
        // Set here but never cleared, so an edit made on one page survives a switch to another
        // page that changes nothing.
        m_bufferChanged = true;
    }
}

void TBlobFrame::PostValue()
{
    if (m_posting || !IsEditable())
        return;
    // Edit and SetValue can lead back here or to Follow; the flag makes both do nothing until the
    // write is done.
    const QScopedValueRollback posting(m_posting, true);
    StoreActivePage();
    if (!m_bufferChanged)
        return;
    TField& field = *Field();
    if (!field.DataSet().IsEditing())
        field.DataSet().Edit();
    // An empty buffer becomes an empty TValue, not an empty text. Text is decoded by the field's
    // own character set, not by the selector's: a UTF-8 memo viewed as ANSI is still read as
    // UTF-8.
    field.SetValue(m_buffer.isEmpty() ? TValue()
                   : field.IsMemo()   ? TValue(CharsetTextToWide(m_buffer, CharsetOf(field)))
                                      : TValue(m_buffer));
    // Read back from the field, so that Follow later compares with what the field itself returns.
    m_fieldValue = field.Value();
    m_bufferChanged = false;
}

void TBlobFrame::EditorModified()
{
    // Once the data set counts as modified, further typing stays in the view until the next
    // PostValue.
    if (Field() && !Field()->DataSet().Modified())
        PostValue();
}

void TBlobFrame::OpenFile()
{
    const auto fileName = PromptOpenFile(this, DialogOptions(ActiveView().FileType(false)));
    // The field is checked again because the level may have changed while the dialog was open.
    if (!fileName || !Field())
        return;
    const TFieldDef field = *Field();
    QByteArray bytes = ReadFileBytes(*fileName);
    qsizetype length = bytes.size();
    if (field.IsMemo()) {
        // Without a mark, a file opened on the XML page is taken as UTF-8. The text is then
        // encoded anew in the form that m_buffer keeps for this field.
        const QString text = DecodeTextFile(bytes, dynamic_cast<TXmlEditorFm*>(&ActiveView()) ? ctUtf8 : ctUndefined);
        bytes = WideToCharsetText(text, CharsetOf(field));
        length = text.size();
    }
    if (!field.IsBlob() && field.Size > 0 && length > field.Size) {
        const QString warning = FormatLocalizedText(
            "sFileLargerFieldSize",
            "The file size (%d) is more than the field size (%d). Data will be truncated on posting the record.",
            length, field.Size);
        if (ShowMessageBox(warning, MessageType::Warning, OkCancelButtons) != ModalResult::Ok)
            return;
        bytes.truncate(field.Size);
    }
    m_buffer = bytes;
    m_bufferChanged = true;
    // Must come before PostValue, which first takes the view's edits: Load clears them, so they
    // cannot replace the file's bytes.
    ShowActivePage();
    PostValue();
}

void TBlobFrame::SaveFile()
{
    // Brings edits that are not yet posted into the file as well; the field is not written here.
    StoreActivePage();
    if (const auto fileName = PromptSaveFile(this, DialogOptions(ActiveView().FileType(true))))
        WriteFileSafely(*fileName, ActiveView().FileContent(m_buffer));
}

} // namespace quillon
