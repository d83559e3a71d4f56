/*
 * Copies the engine's options into a set of long-lived readers, picks the one for the chosen
 * source type and runs it on the destination data set. ConfigureReaders pushes the settings one
 * way, and GetReader calls it before it chooses. RunImport then wires the reader's events to the
 * engine's hooks and callbacks, adds the map, formats and commit rules, and executes. During that
 * call m_currentReader points to the running reader, which the hooks and ReportError rely on. The
 * remaining methods list source columns for mapping, keep the field formats in step with the
 * destination and rewrite number text.
 */
#include "transfer/import/import_engine.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "importlib/dbf/dbf_importer.h"
#include "importlib/html/html_file.h"
#include "importlib/html/html_importer.h"
#include "importlib/office/docx_importer.h"
#include "importlib/office/open_document_importers.h"
#include "importlib/office/xlsx_importer.h"
#include "importlib/text/text_importer.h"
#include "importlib/xls/xls_importer.h"
#include "importlib/xml/xml_doc_importer.h"
#include "importlib/xml/xml_file.h"
#include "importlib/xml/xml_importer.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

// Tests for presence rather than for a value, so an attribute that is there but empty still
// counts.
bool HasAttribute(const TXMLTag& tag, const QString& name)
{
    return std::ranges::any_of(tag.Attributes, [&](const auto& pair) { return SameText(pair.first, name); });
}

ImportAction ActionOf(const TFennick3& reader)
{
    return reader.LastAction();
}

} // namespace

TImportFormats::TImportFormats()
{
    const TFennickFormats user;
    DecimalSeparator = user.DecimalSeparator;
    ThousandSeparator = user.ThousandSeparator;
    ShortDateFormat = user.ShortDateFormat;
    LongDateFormat = user.LongDateFormat;
    DateSeparator = user.DateSeparator;
    ShortTimeFormat = user.ShortTimeFormat;
    LongTimeFormat = user.LongTimeFormat;
    TimeSeparator = user.TimeSeparator;
    BooleanTrue = GetLocalizedText("sTrue", "True");
    BooleanFalse = GetLocalizedText("sFalse", "False");
    NullValues = GetLocalizedText("sNull", "Null");
    // Stays last because it works on the values the members hold at this point; an assignment
    // placed below it would not be covered.
    KeepAsDefaults();
}

// The separators and date and time patterns go over unchanged, while the three word lists are
// split at line ends: a BooleanTrue of "True" and "Yes" on two lines becomes two accepted words.
TFennickFormats TImportFormats::ToFennickFormats() const
{
    TFennickFormats formats;
    formats.DecimalSeparator = DecimalSeparator;
    formats.ThousandSeparator = ThousandSeparator;
    formats.ShortDateFormat = ShortDateFormat;
    formats.LongDateFormat = LongDateFormat;
    formats.DateSeparator = DateSeparator;
    formats.ShortTimeFormat = ShortTimeFormat;
    formats.LongTimeFormat = LongTimeFormat;
    formats.TimeSeparator = TimeSeparator;
    formats.BooleanTrue = SplitLines(*BooleanTrue);
    formats.BooleanFalse = SplitLines(*BooleanFalse);
    formats.NullValues = SplitLines(*NullValues);
    return formats;
}

// All readers are made up front and live as long as the engine. GetReader and AccessReader
// therefore hand out borrowed pointers and references that must not be deleted or kept beyond it.
TImportEngine::TImportEngine()
    : m_xls(std::make_unique<TFennick3XLS>()),
      m_access(std::make_unique<TADO_Fennick3Access>()),
      m_dbf(std::make_unique<TFennick3DBF>()),
      m_xml(std::make_unique<TFennick3XML>()),
      m_text(std::make_unique<TFennick3ASCII>()),
      m_html(std::make_unique<TFennick3HTML>()),
      m_xmlDoc(std::make_unique<TFennick3XMLDoc>()),
      m_xlsx(std::make_unique<TFennick3Xlsx>()),
      m_docx(std::make_unique<TFennick3Docx>()),
      m_ods(std::make_unique<TFennick3ODS>()),
      m_odt(std::make_unique<TFennick3ODT>()),
      m_htmlFile(std::make_unique<THTMLFile>()),
      m_xmlDocFile(std::make_unique<TXMLDocFile>())
{
}

// Defined here because unique_ptr needs the complete reader types to delete them, and the header
// only forward-declares most of them.
TImportEngine::~TImportEngine() = default;

void TImportEngine::SetTextSkipLines(int lines)
{
    TXTSkipLines = lines;
    CSVSkipLines = lines;
}

TXMLDocFile& TImportEngine::XMLDocFile()
{
    if (m_xmlDocFile->XPath() != *XMLDocXPath)
        m_xmlDocFile->SetXPath(XMLDocXPath);
    m_xmlDocFile->DataLocation = XMLDocDataLocation;
    return *m_xmlDocFile;
}

// Returns the same reader that an itMDB run uses, with the current settings and file name. Call it
// again after changing an option, since the reader holds copies.
TADO_Fennick3Access& TImportEngine::AccessReader()
{
    ConfigureReaders();
    m_access->SetFileName(FileName);
    return *m_access;
}

void TImportEngine::ConfigureReaders()
{
    m_xls->SkipFirstCols = XLSSkipCols;
    m_xls->SkipFirstRows = XLSSkipRows;
    m_access->SourceType = AccessSourceType;
    m_access->TableName = AccessTableName;
    m_access->SQL = AccessSQL;
    m_access->Password = AccessPassword;
    // One text reader serves both types, so the count follows ImportType; every type other than
    // itCSV takes the TXT value.
    m_text->SkipFirstRows = *ImportType == TImportType::itCSV ? *CSVSkipLines : *TXTSkipLines;
    m_text->Encoding = TextEncoding;
    m_dbf->SkipDeleted = DBFSkipDeleted;
    m_dbf->CharSet = DBFCharset;
    m_html->SkipFirstRows = HTMLSkipLines;
    m_html->TableNumber = HTMLTableNumber;
    m_xmlDoc->SkipFirstRows = XMLDocSkipLines;
    m_xmlDoc->XPath = XMLDocXPath;
    m_xmlDoc->DataLocation = XMLDocDataLocation;
    m_xlsx->SkipFirstRows = XlsxSkipLines;
    m_xlsx->SheetName = XlsxSheetName;
    m_docx->SkipFirstRows = DocxSkipLines;
    m_docx->TableNumber = DocxTableNumber;
    m_ods->SkipFirstRows = ODSSkipLines;
    m_ods->SheetName = ODSSheetName;
    m_odt->SkipFirstRows = ODTSkipLines;
    m_odt->SheetName = ODTSheetName;
}

void TImportEngine::Assign(const TSettingsGroup& source)
{
    TUniStoringPersistent::Assign(source);
    const auto* other = dynamic_cast<const TImportEngine*>(&source);
    if (!other)
        return;
    // These four are plain members, not Options, so they are copied by hand. A new plain setting
    // needs its own line here, or a worker's copy of the engine runs without it.
    FieldFormats = other->FieldFormats;
    AccessPassword = other->AccessPassword;
    DestinationObjectName = other->DestinationObjectName;
    TextEncoding = other->TextEncoding;
}

TFennick3* TImportEngine::GetReader()
{
    ConfigureReaders();
    switch (*ImportType) {
    case TImportType::itXLS:
        return m_xls.get();
    case TImportType::itMDB:
        return m_access.get();
    case TImportType::itDBF:
        return m_dbf.get();
    case TImportType::itXML:
        return m_xml.get();
    case TImportType::itTXT:
        // Null characters wipe the delimiter and quote that an earlier CSV call may have left in
        // the shared reader.
        m_text->Comma = QChar();
        m_text->Quote = QChar();
        return m_text.get();
    case TImportType::itCSV:
        m_text->Comma = Delimiter;
        m_text->Quote = Quote;
        return m_text.get();
    case TImportType::itHTML:
        return m_html.get();
    case TImportType::itXMLDoc:
        return m_xmlDoc.get();
    case TImportType::itXlsx:
        return m_xlsx.get();
    case TImportType::itDocx:
        return m_docx.get();
    case TImportType::itODS:
        return m_ods.get();
    case TImportType::itODT:
        return m_odt.get();
    }
    return nullptr;
}

// The readers outlive a run, so the old subscriptions are cleared first; otherwise a second run
// would call each handler twice. The lambdas may capture the engine and the reader because the
// engine owns both the reader and its lifetime.
void TImportEngine::WireReader(TFennick3& reader)
{
    for (Event<>* event : {&reader.OnBeforeImport, &reader.OnAfterImport, &reader.OnImportError,
                           &reader.OnImportErrorAdv, &reader.OnNeedCommit, &reader.OnImportRecord})
        event->Clear();
    reader.OnImportRowComplete.Clear();
    reader.OnBeforePost.Clear();
    reader.OnAfterPost.Clear();
    reader.OnImportCancel.Clear();

    reader.OnBeforeImport.Subscribe([this] { DoBeforeImport(); });
    reader.OnAfterImport.Subscribe([this] { DoAfterImport(); });
    reader.OnImportError.Subscribe([this, &reader] { DoImportError(reader); });
    reader.OnNeedCommit.Subscribe([this, &reader] { DoNeedCommit(reader); });
    reader.OnImportErrorAdv.Subscribe([this, &reader] {
        // Tested when the event is raised, not when it is wired, because calling an empty
        // std::function throws.
        if (OnImportErrorAdv)
            OnImportErrorAdv(reader);
    });
    reader.OnImportCancel.Subscribe([this](bool& goOn) {
        if (OnImportCancel)
            OnImportCancel(*this, goOn);
    });
    reader.OnAfterPost.Subscribe([this](TFennickRow& row) {
        if (OnAfterPost)
            OnAfterPost(*this, row);
    });

    if (IsStatementMode()) {
        // The row is written here, inside the reader's step for it, so that a row whose statement fails counts as
        // failed and not as imported, and a stop is seen before the statement runs.
        reader.OnBeforePost.Subscribe([this, &reader](TFennickRow& row, bool& accept) {
            DoImportRowComplete(reader, row);
            // Set after the write and before the callback, so OnBeforePost sees a row that is
            // already written and not accepted for posting. If the write throws, neither this line
            // nor the callback is reached.
            accept = false;
            if (OnBeforePost)
                OnBeforePost(*this, row, accept);
        });
        // Leaves OnImportRowComplete and OnImportRecord unsubscribed, so the hook runs once a row.
        // A subclass that writes rows has to call ReportRecord itself for its counts.
        return;
    }
    reader.OnImportRowComplete.Subscribe([this, &reader](TFennickRow& row) { DoImportRowComplete(reader, row); });
    reader.OnBeforePost.Subscribe([this](TFennickRow& row, bool& accept) {
        if (OnBeforePost)
            OnBeforePost(*this, row, accept);
    });
    reader.OnImportRecord.Subscribe([this, &reader] {
        // The action's numeric value becomes TImportRecord::Action, so the two numberings must
        // agree. A row with no action yields no record but still raises OnProcessedRows.
        if (const ImportAction action = ActionOf(reader); action != ImportAction::None)
            ReportRecord(static_cast<int>(action), 1);
        if (OnProcessedRows)
            OnProcessedRows(*this);
    });
}

void TImportEngine::RunImport()
{
    TFennick3* const reader = GetReader();
    // Returns before any event is wired, so the caller gets neither OnBeforeImport nor
    // OnAfterImport.
    if (!reader || !DataSet || !DataSet->Active())
        return;
    WireReader(*reader);

    reader->Map = Map;
    // Must follow the same test as WireReader, which decides there who writes the row.
    reader->HostWritesRows = IsStatementMode();
    reader->Formats = Formats.ToFennickFormats();
    reader->FieldFormats = FieldFormats;
    reader->ImportMode = Options.ImportMode;
    reader->AddType = Options.AddType;
    reader->KeyColumns = Options.KeyColumns;

    // Batch insert passes the block size whatever CommitType says. Otherwise, with a
    // CommitRecCount of 100, ctCommitEachBlock gives false and 100, ctCommitWhenDone gives true
    // and 0, and ctCommitManually gives false and 0.
    if (*ImportModeType == TImportModeType::imtBatchInsert) {
        reader->CommitAfterDone = false;
        reader->CommitRecCount = Options.CommitRecCount;
    } else {
        reader->CommitAfterDone = *Options.CommitType == TCommitType::ctCommitWhenDone;
        reader->CommitRecCount = *Options.CommitType == TCommitType::ctCommitEachBlock ? *Options.CommitRecCount : 0;
    }
    // Zero means no limit, so ImportRecCount counts only when ImportAllRecords is off.
    reader->ImportRecCount = Options.ImportAllRecords ? 0 : *Options.ImportRecCount;
    reader->ErrorLog = false;
    reader->ShowErrorLog = false;

    reader->ImportDestination = qidDataSet;
    reader->DataSet = DataSet;
    reader->SetFileName(*FileName);
    // Restores the pointer even when Execute throws, so no later call takes a finished run for a
    // current one.
    const QScopedValueRollback current(m_currentReader, reader);
    reader->Execute();
}

void TImportEngine::LoadDestinationFields()
{
    if (!DataSet)
        return;
    DestinationFields.clear();
    for (const TField& field : DataSet->Fields()) {
        if (!field.Visible)
            continue;
        DestinationFields << field.FieldName;
        // An existing entry is left alone, so rules already set for a column survive a reload.
        if (FieldFormats.IndexOf(field.FieldName) < 0)
            FieldFormats.Add(field.FieldName);
    }
    // Runs backwards because removeAt shifts the later entries down; going forwards would skip the
    // one after each removal. Entries of hidden or vanished fields go, as do unnamed ones.
    for (qsizetype at = FieldFormats.size() - 1; at >= 0; --at) {
        const QString& name = FieldFormats.at(at).FieldName;
        if (name.isEmpty() || !DestinationFields.contains(name, Qt::CaseInsensitive))
            FieldFormats.removeAt(at);
    }
}

// Appends to the list, so names already in it stay.
void TImportEngine::GetDBFFieldNames(QStringList* list)
{
    if (!list)
        return;
    const TDBFRead file(*FileName, DBFCharset);
    for (int index = 0; index < file.FieldCount(); ++index)
        *list << file.FieldName(index);
}

void TImportEngine::GetAccessTableNames(QStringList* list)
{
    if (!list)
        return;
    *list << AccessReader().TableNames();
}

void TImportEngine::GetAccessFieldNames(QStringList& names)
{
    names.clear();
    for (const TAccessFieldInfo& field : AccessReader().FieldInfo())
        names << field.Name;
}

void TImportEngine::GetXMLFieldNames(QStringList* list)
{
    if (!list)
        return;
    TXMLFile file;
    file.FileName = *FileName;
    file.Load(true);
    for (const TXMLTag& field : file.Fields()) {
        // "attrname" wins over "FieldName" when a tag has both. Names added before a faulty tag
        // stay in the list when the error is thrown.
        if (HasAttribute(field, "attrname"))
            *list << field.Value("attrname");
        else if (HasAttribute(field, "FieldName"))
            *list << field.Value("FieldName");
        else
            throw EError(GetLocalizedText("sErrorReadingXML", "Error reading XML file"));
    }
}

void TImportEngine::NormalizeNumberText(QString& text) const
{
    // Built in a separate string because AppendNumberText reads a view of the text, which must not
    // change meanwhile.
    QString number;
    number.reserve(text.size());
    AppendNumberText(number, text);
    text = number;
}

void TImportEngine::AppendNumberText(QString& out, QStringView text) const
{
    const QChar thousand = Formats.ThousandSeparator;
    const QChar decimal = Formats.DecimalSeparator;
    // The characters between two separators go over as one run.
    qsizetype run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // The thousand separator is tested first, so a character set as both is dropped. A comma
        // also counts as the point when the decimal separator is a point and commas do not group:
        // "3,5" becomes "3.5".
        const bool isPoint = c != thousand && (c == decimal || (decimal == u'.' && c == u','));
        if (c != thousand && !isPoint)
            continue;
        // With a point for grouping and a comma for decimals, "1.234,5" adds "1", then "234" and a
        // point, and the tail after the loop adds "5", giving "1234.5".
        out += text.sliced(run, at - run);
        if (isPoint)
            out += u'.';
        run = at + 1;
    }
    out += text.sliced(run);
}

void TImportEngine::ReportRecord(int action, int count)
{
    if (OnImportRecord)
        OnImportRecord(*this, TImportRecord{static_cast<quint8>(action), count});
}

void TImportEngine::ReportError(const QString& text)
{
    // Outside a run there is no reader to count the failure, and the text is dropped.
    if (m_currentReader)
        m_currentReader->DoImportError(EError(text), qisImport);
}

void TImportEngine::DoBeforeImport()
{
    if (OnBeforeImport && m_currentReader)
        OnBeforeImport(*this, *m_currentReader);
}

// Empty because in universal mode the reader posts the row itself; in the statement modes nothing
// is written unless a subclass overrides this.
void TImportEngine::DoImportRowComplete(TFennick3& /*reader*/, TFennickRow& /*row*/) {}

void TImportEngine::DoNeedCommit(TFennick3& reader)
{
    // An override that does not call this base version keeps OnNeedCommit from being raised.
    if (OnNeedCommit)
        OnNeedCommit(reader);
}

void TImportEngine::DoAfterImport()
{
    if (OnAfterImport && m_currentReader)
        OnAfterImport(*this, *m_currentReader);
}

void TImportEngine::DoImportError(TFennick3& reader)
{
    if (OnImportError)
        OnImportError(reader);
}

} // namespace quillon
