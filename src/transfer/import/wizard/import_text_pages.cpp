// The pages of fixed-width text, CSV, DBF, XML data packets and Access sources.

#include "controls/editors/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "importlib/text/text_importer.h"
#include "transfer/import/wizard/custom_import.h"

#include <QFileInfo>

namespace quillon {
namespace {

// Bounds the records that the preview reads. The grid gets one row more, because row 0 holds the
// generated column titles.
constexpr int CSVPreviewRecords = 21;

/// -1 for a text that is no number.
int NumberOrNone(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : -1;
}

// A field node keeps its start in text 1 and its length in text 2. Cleared texts read as -1, so a
// field without a place in the line fails the test and the separator handlers pass over it.
bool HasPositionAndSize(const TTreeNode& node)
{
    return NumberOrNone(node.Text(1)) >= 0 && NumberOrNone(node.Text(2)) >= 0;
}

} // namespace

// Links the controls of these pages with the engine's settings. Where a handler checks
// LoadingControls, it does so because filling a control from the engine also fires its change
// event, and the value would otherwise be written straight back.
void TfmCustomImport::ConnectTextPages()
{
    // Fixed-width text
    When(tlTXTFields, &TTreeList::FocusedNodeChanged, [this] { TXTFieldFocused(); });
    TXTViewer->OnSelectionChanged.Subscribe([this] { TXTSelectionChanged(); });
    TXTViewer->OnArrowDeleted.Subscribe([this](int position) { TXTSeparatorRemoved(position); });
    TXTViewer->OnArrowsMerged.Subscribe([this](int position) { TXTSeparatorRemoved(position); });
    TXTViewer->OnArrowMoved.Subscribe([this](int from, int to) { TXTSeparatorMoved(from, to); });
    WhenClicked(buTXTAutoFill, [this] { TXTAutoFill(); });
    WhenClicked(buTXTClear, [this] { TXTClear(); });
    WhenChanged(edTXTSkipLines, [this] {
        if (!LoadingControls)
            Engine().SetTextSkipLines(int(edTXTSkipLines->Value()));
    });
    When(cbTxtCharset, &QComboBox::currentIndexChanged, [this] {
        TXTViewer->CodePage = GetComboCharset(cbTxtCharset);
        TXTViewer->LoadFromFile((*Engine().FileName));
    });

    // CSV: the column and the preview are those of the grid pages.
    WhenChanged(edCSVSkip, [this] {
        if (LoadingControls)
            return;
        Engine().SetTextSkipLines(int(edCSVSkip->Value()));
        if (const TTreeNode* node = tlCSVFields->FocusedNode())
            SetEditorValue(*GridPageOf(itCSV), NodeColumn(*GridPageOf(itCSV), *node));
        grCSV->viewport()->update();
    });
    When(cbCsvCharset, &QComboBox::currentIndexChanged, [this] { LoadCSVPreview((*Engine().FileName)); });

    // DBF
    WhenChanged(chDBFSkipDeleted, [this] {
        if (!LoadingControls)
            Engine().DBFSkipDeleted = chDBFSkipDeleted->isChecked();
    });
    // "OEM" and "ANSI" stand for the one-byte sets of code pages 437 and 1252.
    When(cbDBFCharSet, &QComboBox::currentIndexChanged, [this](int index) {
        // Index 0, and -1 for a box without a choice, both fall through to dcsNone.
        if (!LoadingControls)
            Engine().DBFCharset = index == 1 ? dcsCp437 : index == 2 ? dcsCp1252 : dcsNone;
    });

    // Access
    for (QRadioButton* button : {raMDBTable, raMDBSQL}) {
        WhenClicked(button, [this] {
            Engine().AccessSourceType = raMDBSQL->isChecked() ? isSQL : isTable;
            UpdateAccessSourceControls();
        });
    }
    When(tlMDBTables, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) {
        if (node)
            Engine().AccessTableName = node->Text();
    });
    frmMDBSQL->OnChange.Subscribe([this] {
        if (!LoadingControls)
            Engine().AccessSQL = frmMDBSQL->GetEditorText().split('\n');
    });
    WhenClicked(bLoadMDBQuery, [this] { frmMDBSQL->LoadTextFromFile({}, true, {}); });
    WhenClicked(bSaveMDBQuery, [this] { frmMDBSQL->SaveTextToFile({}, true, {}); });
    UpdateAccessSourceControls();
}

// Fixed-width text

void TfmCustomImport::TXTFieldFocused()
{
    const TTreeNode* node = tlTXTFields->FocusedNode();
    const int position = node ? NumberOrNone(node->Text(1)) : -1;
    const int size = node ? NumberOrNone(node->Text(2)) : -1;
    const QSignalBlocker blocker(TXTViewer);
    // A size counts only beside a valid position: the texts "5" and "" pass (5, -1), while "" and
    // "8" pass (-1, -1).
    TXTViewer->SelectColumns(position, position >= 0 && size >= 0 ? size : -1);
    TXTViewer->viewport()->update();
}

// The reverse of TXTFieldFocused: what is selected in the viewer becomes the place of the focused
// field. A negative start means that nothing is selected, and the field then loses its place.
void TfmCustomImport::TXTSelectionChanged()
{
    TTreeNode* node = tlTXTFields->FocusedNode();
    if (!node)
        return;
    const TFennick3TXTViewer::TField selection = TXTViewer->GetSelection();
    if (selection.Start < 0) {
        node->SetValue(1, QString());
        node->SetValue(2, QString());
    } else {
        node->SetValue(1, QString::number(selection.Start));
        node->SetValue(2, QString::number(selection.Length));
    }
}

// A field needs both of its separators, so losing either one clears it. With fields 0+5 and 5+3,
// removing the separator at 5 clears both, while removing the one at 8 clears only the second.
void TfmCustomImport::TXTSeparatorRemoved(int position)
{
    for (TTreeNode* node : tlTXTFields->Nodes()) {
        if (!HasPositionAndSize(*node))
            continue;
        const int start = node->Text(1).toInt();
        if (start == position || start + node->Text(2).toInt() == position) {
            node->SetValue(1, QString());
            node->SetValue(2, QString());
        }
    }
}

// Keeps the fields fitted to a dragged separator. With fields 0+5 and 5+3, a move from 5 to 6
// gives 0+6 and 6+2: the first ends at the separator and grows, the second starts there and
// shrinks.
void TfmCustomImport::TXTSeparatorMoved(int from, int to)
{
    for (TTreeNode* node : tlTXTFields->Nodes()) {
        if (!HasPositionAndSize(*node))
            continue;
        // Both numbers are read before a text is written, since the new size is worked out from
        // the old start.
        const int start = node->Text(1).toInt();
        const int size = node->Text(2).toInt();
        if (start == from) {
            // The field's end keeps its separator: it would otherwise overlap the next field.
            node->SetValue(1, QString::number(to));
            // A separator dragged beyond the field's end would give a negative size, so 0 is the
            // least: start 5, size 3 and a move to 9 would come to -1.
            node->SetValue(2, QString::number(std::max(0, start + size - to)));
        } else if (start + size == from) {
            node->SetValue(2, QString::number(to - start));
        }
    }
}

void TfmCustomImport::TXTClear()
{
    for (TTreeNode* node : tlTXTFields->Nodes()) {
        node->SetValue(1, QString());
        node->SetValue(2, QString());
    }
    // The focused node's texts are empty now, so this passes -1 to the viewer and drops its
    // selected column.
    TXTFieldFocused();
}

void TfmCustomImport::TXTAutoFill()
{
    // Without loaded lines there is nothing to measure; leaving before TXTClear keeps the places
    // that the fields already have.
    if (TXTViewer->Lines().isEmpty())
        return;
    TXTClear();
    // Each field begins where the one before it ended. If each line reads "ab  cd  ef", the first
    // field gets 0+2 and the second 2+4, so the blanks between two columns belong to the later
    // one.
    int start = 0;
    for (TTreeNode* node : tlTXTFields->Nodes()) {
        node->SetValue(1, QString::number(start));
        TXTViewer->AddSeparator(start);
        // The nodes count positions from 0 and FindColumnWidth from 1, hence the added 1.
        const int width = FindColumnWidth(start + 1);
        node->SetValue(2, QString::number(width));
        TXTViewer->AddSeparator(start + width);
        start += width;
    }
    TXTFieldFocused();
}

// Measures from start to the first place after some text that is blank in all lines. The longest
// line that reaches start serves as the guide, so the walk covers as many places as the text has.
// The result is 0 if no line reaches start or no such place follows.
int TfmCustomImport::FindColumnWidth(int start) const
{
    const QStringList& lines = TXTViewer->Lines();
    const QString* reference = nullptr;
    for (const QString& line : lines) {
        if (line.size() >= start && (!reference || line.size() > reference->size()))
            reference = &line;
    }
    if (!reference)
        return 0;
    bool inText = false;
    // Positions count from 1, as Start does.
    for (int position = start; position <= reference->size(); ++position) {
        const bool blank = (*reference)[position - 1] == ' ';
        if (!inText) {
            // Blanks ahead of the text don't end the column; only a blank met after the first
            // character can.
            inText = !blank;
            continue;
        }
        if (!blank)
            continue;
        // A blank in the guide line alone may be a space between two words, so the other lines
        // have to agree. A line that ends before this position counts as blank there.
        const bool allBlank = std::ranges::all_of(
            lines, [position](const QString& line) { return line.size() < position || line[position - 1] == ' '; });
        if (allBlank)
            return position - start;
    }
    return 0;
}

// CSV

void TfmCustomImport::LoadCSVPreview(const QString& fileName)
{
    // Checked before the engine's encoding or the grid is touched, so a missing file leaves the
    // earlier preview in place.
    if (!QFileInfo(fileName).isFile())
        throw EFileError(Tr("File %s does not exist", fileName));
    const QChar quote = Engine().Quote;
    const QChar delimiter = Engine().Delimiter;
    const TQICharsetType charset = GetComboCharset(cbCsvCharset);
    Engine().TextEncoding = charset;
    TTextFileReader file(fileName, charset);
    // The records as the import reads them: a quoted field keeps its line breaks, and a record has the same bound.
    file.MaxLength = TFennick3ASCII().MaxRecordLength;
    TCellStore cells;
    QStringList fields;
    int records = 0;
    while (records < CSVPreviewRecords && !file.AtEnd()) {
        const QString record = file.ReadRecord(quote, delimiter);
        fields.clear();
        SplitDelimited(record, quote, delimiter, fields);
        // Counted before the cells are stored, so the first record lands in row 1 and row 0 stays
        // free for the titles.
        ++records;
        for (int col = 0; col < fields.size(); ++col)
            cells.SetCellText(col, records, fields[col]);
        // Records may differ in length; the widest one read so far sets the number of columns.
        cells.ColCount = std::max<int>(cells.ColCount, fields.size());
    }
    // The titles come last because the number of columns is known only after the records have been
    // read.
    for (int col = 0; col < cells.ColCount; ++col)
        cells.SetCellText(col, 0, Tr("Column_%d", col + 1));
    cells.RowCount = records + 1;
    grCSV->SetCells(std::move(cells));
    // A column marked for the earlier contents may not exist in these, so the mark is dropped.
    grCSV->SelectColumn(-1);
}

// Access

void TfmCustomImport::LoadAccessTables()
{
    QStringList tables;
    Engine().GetAccessTableNames(&tables);
    // Read before the list is rebuilt: a change of the focused node writes that node's name into
    // AccessTableName and would overwrite the wanted one.
    const QString wanted = (*Engine().AccessTableName);
    TTreeNode* focused = nullptr;
    {
        const TUpdateLock lock(*tlMDBTables);
        tlMDBTables->Clear();
        for (const QString& table : tables) {
            TTreeNode* node = tlMDBTables->Add({table}, ObjectKind::Table);
            if (!focused && SameText(table, wanted))
                focused = node;
        }
    }
    // Without a table of the wanted name, the first one takes the focus.
    tlMDBTables->SetFocusedNode(focused ? focused : tlMDBTables->Node(0));
    {
        // Filling the editor fires OnChange, which would write the text back into AccessSQL; the
        // flag holds that off until the block ends.
        const QScopedValueRollback guard(LoadingControls, true);
        frmMDBSQL->SetEditorText((*Engine().AccessSQL).join('\n'));
    }
    UpdateAccessSourceControls();
    // The focused table may be the first in the list and not the one the engine held, so the
    // engine takes over its name.
    if (const TTreeNode* node = tlMDBTables->FocusedNode())
        Engine().AccessTableName = node->Text();
    const bool sql = (*Engine().AccessSourceType) == isSQL;
    (sql ? raMDBSQL : raMDBTable)->setChecked(true);
    // Checking a radio button from code emits no clicked signal in Qt, so the controls are brought
    // into line here.
    UpdateAccessSourceControls();
}

// Goes by the radio button and not by the engine's setting, so it has to run after the button has
// changed.
void TfmCustomImport::UpdateAccessSourceControls()
{
    const bool sql = raMDBSQL->isChecked();
    tlMDBTables->setEnabled(!sql);
    for (QWidget* control : std::initializer_list<QWidget*>{frmMDBSQL, bLoadMDBQuery, bSaveMDBQuery})
        control->setEnabled(sql);
}

} // namespace quillon
