/*
 * Edits the access parameters of an external table on a page for records and files and a page for
 * fields, and turns them into text. SetFieldRows creates the rows, SetValues or LoadParsed fills
 * them, and GetValues collects everything for GetText. The controls below the field list serve
 * whichever row has the focus, while m_settings keeps one optional entry per row and m_focusedRow
 * tells whose settings the controls now show. SetDatabase and SetFieldRows have to run before
 * SetValues, because the first rebuilds the directory lists and the second decides how many rows
 * can be filled.
 */
#include "editors/table_properties/access_params_dialog.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/external/directory.h"

namespace quillon {
namespace {

constexpr int RecordsHelpContext = 5486;
constexpr int FieldsHelpContext = 5487;

/// A value read from the table is kept whole: its box widens to hold it rather than cutting it to its range.
void ShowValue(TSpinEdit& edit, qint64 value)
{
    // Only the upper limit moves: with a maximum of 100, a value of 250 raises the maximum to 250
    // before it is set. The order matters, since a spin box limits a value to the range it has at
    // that moment.
    if (value > edit.Maximum())
        edit.SetRange(edit.Minimum(), value);
    edit.SetValue(value);
}
const QColor LockedCellColor(0xE0, 0xE0, 0xD8);

// The list is built on first use and then shared. The empty first entry lets a field go without a
// type. ApplyDataTypeRules and IsCellEditable compare against these exact spellings, so a changed
// entry must be changed there too.
const QStringList& FieldDataTypes()
{
    static const QStringList value{"",        "CHAR",        "DECIMAL",       "DOUBLE",  "FLOAT",
                                   "INTEGER", "ORACLE DATE", "ORACLE NUMBER", "RAW",     "UNSIGNED INTEGER",
                                   "VARCHAR", "VARCHARC",    "VARRAW",        "VARRAWC", "ZONED"};
    return value;
}

// Selects the entry that matches the text, or else finds another way to show it: an editable box
// takes it as typed text, a fixed list gains it as a new entry, and an empty text with no matching
// entry falls back to the first one.
void SetComboText(QComboBox& combo, const QString& text)
{
    // MatchFixedString ignores case, so "none" selects an entry "NONE" and the box then returns
    // the spelling of the list.
    const int index = combo.findText(text, Qt::MatchFixedString);
    if (index >= 0)
        combo.setCurrentIndex(index);
    else if (combo.isEditable())
        combo.setEditText(text);
    else if (!text.isEmpty()) {
        // The added entry stays in the list, so a value that the list does not know survives a
        // later GetValues.
        combo.addItem(text);
        combo.setCurrentIndex(combo.count() - 1);
    } else
        combo.setCurrentIndex(0);
}

} // namespace

TfmAccessParams::TfmAccessParams()
{
    SetCaption("Access Parameters");
    Lay(this, Column{Grow{pcAccessParameters}, Row{Stretch{}, buOK, buCancel}});
    Lay(pcAccessParameters->AddPage(tsRecords),
        Column{Row{Form{{"Character set", edCharSet},
                        {"Data endian", cbDataEndian},
                        {"String size in", cbStringSizeIn},
                        {"Byte order mark", cbByteOrderMark},
                        {"Skip", seSkip}},
                   Group{" Record length ", Form{{rbFixed, seFixed},
                                                 {rbVariable, seVariable},
                                                 {rbDelimitedBy, edDelimitedBy},
                                                 {rbDelimitedByNewLine}}}},
               Group{" Files ", Form{{chBadFile, "Directory", cbBDirectory, "File", edBFile},
                                     {chDiscardFile, "Directory", cbDDirName, "File", edDFileName},
                                     {chLogFile, "Directory", cbLDirName, "File", edLFileName}}},
               Row{Grow{Column{"Load when:", Grow{meLoadWhen}}},
                   Group{gbStorage, Form{{chReadSize, seReadSize}, {chDataCache, seDataCache}}}}});
    Lay(pcAccessParameters->AddPage(tsFields),
        Column{Row{Group{" Field definitions ",
                         Column{Form{{"Trim", cbTrimDef}}, chRejectRowsWithAllNullFields, chMisingFieldsValuesAreNull}},
                   Group{" Default field delimiter ", Form{{"Terminated by", cbTerminatedByDef, chOptionallyDef},
                                                           {"Start", edStartDef, "End", edEndDef}}}},
               "Field List:", Grow{tlFields},
               Row{Group{gbFieldDelimiter, Form{{"Terminated by", cbTerminatedBy, chOptionally},
                                                {"Start", edStart, "End", edEnd},
                                                {"Trim", cbTrim, laPrec, sePrecision}}},
                   Column{Group{gbDateFormat, Form{{"Date format", cbDateFormat}, {"Date mask", edDateMask}}},
                          Group{gbDefaultValue, Form{{rbDefaultIf, edDefaultIf}, {rbNullIf, edNullIf}}}}}});
    SetHelpContext(tsRecords, RecordsHelpContext);
    SetHelpContext(tsFields, FieldsHelpContext);
    // Each radio group starts with one button checked, so that one of its inputs is available from
    // the beginning.
    rbFixed->setChecked(true);
    rbDefaultIf->setChecked(true);

    // The column order must match the order of the cells that SetFieldRows adds to a row.
    tlFields->SetColumns(
        {{"tcFieldName", "Field Name", 0, Cell::Text},
         {"tcDataType", "Data Type", 110, Cell::Combo, FieldDataTypes()},
         {"tcSize", "Size", 60, Cell::Integer},
         {"tcPosition", "Position", 100, Cell::Combo, {DontSpecifyPosition, AbsolutePosition, RelativePosition}},
         {"tcStartPos", "StartPos", 60, Cell::Integer},
         {"tcEndPos", "EndPos", 60, Cell::Integer}});
    tlFields->OnEditing = [this](const TTreeNode& node, int column) { return IsCellEditable(node, column); };
    // Blanks the drawn text of a locked cell through its style and leaves the value in the node
    // alone. With "DOUBLE" as the data type, for instance, the Size cell appears empty and shaded.
    tlFields->OnGetCellStyle = [this](const TTreeNode& node, int column, TCellStyle& style) {
        if (column > tcDataType && !IsCellEditable(node, column)) {
            style.Text.clear();
            style.Background = LockedCellColor;
        }
    };
    // Moving the focus is what saves the controls to the old row and loads them for the new one.
    When(tlFields, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) { FocusedRowChanged(node); });
    // Of the columns, only the data type decides which of the controls below the list are enabled.
    When(tlFields, &TTreeList::Edited, [this](TTreeNode*, int column) {
        if (column == tcDataType)
            ApplyDataTypeRules();
    });
    // Without a focused row the controls below the list belong to no field, so opening the page
    // focuses the first row if there is one.
    pcAccessParameters->OnPageChanged.Subscribe(this, [this] {
        if (pcAccessParameters->ActivePage() == tsFields && !tlFields->FocusedNode() && tlFields->Count() > 0)
            tlFields->SetFocusedNode(tlFields->Node(0));
    });

    // Each chooser governs the inputs beside it.
    EnableWhen(seFixed, rbFixed);
    EnableWhen(seVariable, rbVariable);
    EnableWhen(edDelimitedBy, rbDelimitedBy);
    EnableWhen({cbBDirectory, edBFile}, chBadFile);
    EnableWhen({cbDDirName, edDFileName}, chDiscardFile);
    EnableWhen({cbLDirName, edLFileName}, chLogFile);
    // A checked box writes its clause; each stays clear until the user asks for it.
    EnableWhen(seReadSize, [this] { return gbStorage->isEnabled() && chReadSize->isChecked(); });
    EnableWhen(seDataCache, [this] { return gbStorage->isEnabled() && chDataCache->isChecked(); });
    EnableWhen(edDefaultIf, rbDefaultIf);
    EnableWhen(edNullIf, rbNullIf);
    // No row has the focus yet; FocusedRowChanged and ApplyDataTypeRules enable these groups once
    // one does.
    gbDateFormat->setEnabled(false);
    gbFieldDelimiter->setEnabled(false);
    gbDefaultValue->setEnabled(false);
}

// Accepts null: the directory boxes then offer only their empty entry, and the storage group is
// disabled.
void TfmAccessParams::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    QStringList directories;
    if (database)
        directories = database->Get<TOraDirectories>().GetNameList();
    // Clearing a box also drops its selection, so directories that were set earlier have to be set
    // again.
    for (QComboBox* combo : {cbBDirectory, cbDDirName, cbLDirName}) {
        combo->clear();
        // The empty entry stands for no directory, and gives SetComboText a match when the text is
        // empty.
        combo->addItem(QString());
        for (const QString& name : directories)
            combo->addItem(Icon("db-directory"), name);
    }
    // While this group is disabled, GetValues returns neither of its two values, even if their
    // boxes are checked.
    gbStorage->setEnabled(database && database->ServerVersion > Oracle10g);
    gbDateFormat->setEnabled(false);
    gbFieldDelimiter->setEnabled(false);
}

// Replaces all rows with one per name, without type, size or position, and forgets the settings of
// the former fields.
void TfmAccessParams::SetFieldRows(const QStringList& names)
{
    const TUpdateLock lock(*tlFields);
    tlFields->Clear();
    for (const QString& name : names)
        tlFields->Add({name, QString(), QVariant(), DontSpecifyPosition, QVariant(), QVariant()});
    // An empty entry marks a field whose settings have been neither loaded nor stored from the
    // controls.
    m_settings.assign(names.size(), std::nullopt);
    // With the old index kept, the next StoreFocusedRow would write the controls of a former field
    // into the new row at that position.
    m_focusedRow = -1;
}

// The conditions are trimmed, but the date mask, terminator and enclosing marks are kept as typed,
// since a blank can be significant there. Designated initializers must follow the order in which
// the struct declares its members.
TAccessFieldSettings TfmAccessParams::SettingsFromControls() const
{
    return {.DateFormat = cbDateFormat->currentText(),
            .DateMask = edDateMask->text(),
            .DefaultIf = edDefaultIf->text().trimmed(),
            .NullIf = edNullIf->text().trimmed(),
            .TerminatedBy = cbTerminatedBy->currentText(),
            .EnclosedStart = edStart->text(),
            .EnclosedEnd = edEnd->text(),
            .Trim = cbTrim->currentText(),
            .Precision = static_cast<int>(sePrecision->Value()),
            .DefaultIfChosen = rbDefaultIf->isChecked(),
            .Optionally = chOptionally->isChecked()};
}

void TfmAccessParams::SettingsToControls(const TAccessFieldSettings& settings)
{
    // An empty date format is shown as "NONE", and reads back as "NONE" when the row is stored.
    SetComboText(*cbDateFormat, settings.DateFormat.isEmpty() ? "NONE" : settings.DateFormat);
    edDateMask->setText(settings.DateMask);
    edDefaultIf->setText(settings.DefaultIf);
    edNullIf->setText(settings.NullIf);
    SetComboText(*cbTerminatedBy, settings.TerminatedBy);
    edStart->setText(settings.EnclosedStart);
    edEnd->setText(settings.EnclosedEnd);
    SetComboText(*cbTrim, settings.Trim);
    ShowValue(*sePrecision, settings.Precision);
    (settings.DefaultIfChosen ? rbDefaultIf : rbNullIf)->setChecked(true);
    chOptionally->setChecked(settings.Optionally);
}

// Fills the entry even if the user changed nothing, so a row that once had the focus no longer has
// empty settings. An index of -1, or one past the end, stores nothing.
void TfmAccessParams::StoreFocusedRow()
{
    if (m_focusedRow >= 0 && m_focusedRow < static_cast<int>(m_settings.size()))
        m_settings[m_focusedRow] = SettingsFromControls();
}

// A null node means that no row has the focus; the controls then show default settings.
void TfmAccessParams::FocusedRowChanged(TTreeNode* node)
{
    // Must run while m_focusedRow still names the old row. Going from row 2 to row 5 saves the
    // controls to entry 2 and then loads entry 5; with the index changed first, the settings of
    // row 2 would end up in row 5.
    StoreFocusedRow();
    m_focusedRow = node ? node->Index() : -1;
    const bool hasRow = m_focusedRow >= 0 && m_focusedRow < static_cast<int>(m_settings.size());
    // A row without settings loads the defaults, so that nothing from the previous field remains
    // in the controls.
    SettingsToControls(hasRow && m_settings[m_focusedRow] ? *m_settings[m_focusedRow] : TAccessFieldSettings{});
    gbDefaultValue->setEnabled(hasRow);
    ApplyDataTypeRules();
}

// Enables the controls below the list according to the data type of the focused row; without a
// focused row the type counts as empty and the groups for date format and delimiters are disabled.
void TfmAccessParams::ApplyDataTypeRules()
{
    const TTreeNode* node = tlFields->FocusedNode();
    const QString type = node ? node->Text(tcDataType) : QString();
    // The label is reset first, because the type of an earlier row may have changed it.
    laPrec->setText(Tr("Scale"));
    const bool isChar = type == u"CHAR";
    gbDateFormat->setEnabled(node && isChar);
    const bool delimited = node && QStringList{"FLOAT", "INTEGER", "UNSIGNED INTEGER", "CHAR"}.contains(type);
    gbFieldDelimiter->setEnabled(delimited);
    // These are switched one by one as well as through their group, because "DECIMAL" enables the
    // group for its scale alone: the delimiter inputs stay disabled while sePrecision is enabled.
    for (QWidget* control : std::initializer_list<QWidget*>{cbTerminatedBy, chOptionally, edStart, edEnd})
        control->setEnabled(delimited);
    cbTrim->setEnabled(delimited && isChar);
    bool scale = delimited && isChar;
    if (type == u"DECIMAL") {
        gbFieldDelimiter->setEnabled(true);
        scale = true;
    } else if (QStringList{"VARCHAR", "VARCHARC", "VARRAW", "ZONED"}.contains(type)) {
        laPrec->setText(Tr("Max value"));
        scale = true;
    }
    laPrec->setEnabled(scale);
    sePrecision->setEnabled(scale);
}

// Size is locked for the three types listed here, and the start and end positions are locked until
// a kind of position is chosen. The other columns can always be edited. The answer controls both
// editing and the shading of locked cells.
bool TfmAccessParams::IsCellEditable(const TTreeNode& node, int column) const
{
    if (column == tcSize)
        return !QStringList{"ORACLE NUMBER", "ORACLE DATE", "DOUBLE"}.contains(node.Text(tcDataType));
    if (column == tcStartPos || column == tcEndPos)
        return node.Text(tcPosition) != DontSpecifyPosition;
    return true;
}

// The index must be that of an existing row, since the node is used without a check; only the
// settings tolerate an index beyond their end.
TAccessFieldRow TfmAccessParams::RowOf(int index) const
{
    const TTreeNode& node = *tlFields->Node(index);
    return {.Name = node.Text(tcFieldName),
            .DataType = node.Text(tcDataType),
            .Size = node.Text(tcSize),
            .Position = node.Text(tcPosition),
            .StartPos = node.Text(tcStartPos),
            .EndPos = node.Text(tcEndPos),
            .Settings = index < static_cast<int>(m_settings.size()) ? m_settings[index] : std::nullopt};
}

// Not const, because it first brings pending input into the rows and settings that it reads.
TAccessParamsValues TfmAccessParams::GetValues()
{
    // Commits a cell editor that is still open; otherwise the text being typed would be missing
    // from the row.
    tlFields->PostEditor();
    // Settings reach m_settings only when a row is stored, so without this call the latest changes
    // to the focused field would be lost.
    StoreFocusedRow();
    TAccessParamsValues values;
    // Fixed is also the result when no button is checked. The lengths and the delimiter are copied
    // whichever format is chosen, so Record tells which of them applies.
    values.Record = rbVariable->isChecked()             ? RecordFormat::Variable
                    : rbDelimitedBy->isChecked()        ? RecordFormat::DelimitedBy
                    : rbDelimitedByNewLine->isChecked() ? RecordFormat::DelimitedByNewLine
                                                        : RecordFormat::Fixed;
    values.FixedLength = static_cast<int>(seFixed->Value());
    values.VariableLength = static_cast<int>(seVariable->Value());
    values.Delimiter = edDelimitedBy->text();
    values.CharacterSet = edCharSet->text().trimmed();
    values.DataEndian = cbDataEndian->currentText();
    values.StringSizeIn = cbStringSizeIn->currentText();
    values.ByteOrderMark = cbByteOrderMark->currentText();
    values.Skip = static_cast<int>(seSkip->Value());
    // The optional keeps "not given" apart from zero: a checked box with 0 yields 0, an unchecked
    // one yields no value.
    const auto storage = [this](const QCheckBox& check, const TSpinEdit& edit) {
        return gbStorage->isEnabled() && check.isChecked() ? std::optional(static_cast<int>(edit.Value()))
                                                           : std::nullopt;
    };
    values.ReadSize = storage(*chReadSize, *seReadSize);
    values.DateCache = storage(*chDataCache, *seDataCache);
    // Directory and file name are returned even when the box is clear, so SetValues can show them
    // again.
    values.BadFile = {chBadFile->isChecked(), cbBDirectory->currentText(), edBFile->text().trimmed()};
    values.DiscardFile = {chDiscardFile->isChecked(), cbDDirName->currentText(), edDFileName->text().trimmed()};
    values.LogFile = {chLogFile->isChecked(), cbLDirName->currentText(), edLFileName->text().trimmed()};
    values.LoadWhen = meLoadWhen->toPlainText();
    values.DefaultTrim = cbTrimDef->currentText();
    values.RejectRowsWithAllNullFields = chRejectRowsWithAllNullFields->isChecked();
    values.MissingFieldValuesAreNull = chMisingFieldsValuesAreNull->isChecked();
    values.DefaultTerminatedBy = cbTerminatedByDef->currentText();
    values.DefaultOptionally = chOptionallyDef->isChecked();
    values.DefaultStart = edStartDef->text();
    values.DefaultEnd = edEndDef->text();
    for (int index = 0; index < tlFields->Count(); ++index)
        values.Fields += RowOf(index);
    return values;
}

// Puts the values into the controls and into the field rows that already exist; it adds and
// removes no rows.
void TfmAccessParams::SetValues(const TAccessParamsValues& values)
{
    // RecordFormat indexes this array, so the buttons must stand in the order of its enumerators.
    std::array buttons{rbFixed, rbVariable, rbDelimitedBy, rbDelimitedByNewLine};
    buttons[static_cast<int>(values.Record)]->setChecked(true);
    ShowValue(*seFixed, values.FixedLength);
    ShowValue(*seVariable, values.VariableLength);
    edDelimitedBy->setText(values.Delimiter);
    edCharSet->setText(values.CharacterSet);
    SetComboText(*cbDataEndian, values.DataEndian);
    SetComboText(*cbStringSizeIn, values.StringSizeIn);
    SetComboText(*cbByteOrderMark, values.ByteOrderMark);
    ShowValue(*seSkip, values.Skip);
    chReadSize->setChecked(values.ReadSize.has_value());
    // A missing value shows as 0, while the clear check box records that it is missing.
    ShowValue(*seReadSize, values.ReadSize.value_or(0));
    chDataCache->setChecked(values.DateCache.has_value());
    ShowValue(*seDataCache, values.DateCache.value_or(0));
    const auto setFile = [](const TAccessFile& file, QCheckBox& check, QComboBox& directory, QLineEdit& name) {
        check.setChecked(file.Checked);
        SetComboText(directory, file.Directory);
        name.setText(file.File);
    };
    setFile(values.BadFile, *chBadFile, *cbBDirectory, *edBFile);
    setFile(values.DiscardFile, *chDiscardFile, *cbDDirName, *edDFileName);
    setFile(values.LogFile, *chLogFile, *cbLDirName, *edLFileName);
    meLoadWhen->setPlainText(values.LoadWhen);
    SetComboText(*cbTrimDef, values.DefaultTrim);
    chRejectRowsWithAllNullFields->setChecked(values.RejectRowsWithAllNullFields);
    chMisingFieldsValuesAreNull->setChecked(values.MissingFieldValuesAreNull);
    SetComboText(*cbTerminatedByDef, values.DefaultTerminatedBy);
    chOptionallyDef->setChecked(values.DefaultOptionally);
    edStartDef->setText(values.DefaultStart);
    edEndDef->setText(values.DefaultEnd);

    const TUpdateLock lock(*tlFields);
    // Rows are matched by position, up to the shorter of the two lists. With five rows and three
    // values, rows 0 to 2 are replaced and rows 3 and 4 keep their contents; surplus values are
    // ignored.
    for (int index = 0; index < tlFields->Count() && index < values.Fields.size(); ++index) {
        const TAccessFieldRow& row = values.Fields[index];
        TTreeNode& node = *tlFields->Node(index);
        node.SetValue(tcFieldName, row.Name);
        node.SetValue(tcDataType, row.DataType);
        // An empty size becomes a null variant, because converting the empty text to a number
        // would put 0 in the cell.
        node.SetValue(tcSize, row.Size.isEmpty() ? QVariant() : QVariant(row.Size.toLongLong()));
        node.SetValue(tcPosition, row.Position);
        node.SetValue(tcStartPos, row.StartPos.isEmpty() ? QVariant() : QVariant(row.StartPos));
        node.SetValue(tcEndPos, row.EndPos.isEmpty() ? QVariant() : QVariant(row.EndPos));
        m_settings[index] = row.Settings;
    }
    // The controls still show the old settings of the focused row. Unless they are reloaded, the
    // next StoreFocusedRow would write those over the entry just set.
    if (m_focusedRow >= 0 && m_focusedRow < static_cast<int>(m_settings.size()))
        SettingsToControls(m_settings[m_focusedRow].value_or(TAccessFieldSettings{}));
}

// Starts from what the form holds now, not from empty values, so anything that the parsed
// parameters leave alone returns to the controls unchanged.
void TfmAccessParams::LoadParsed(const TOraAccessParameters& parsed)
{
    TAccessParamsValues values = GetValues();
    LoadParsedAccessParameters(values, parsed);
    SetValues(values);
}

// Includes input still pending in the field list, since GetValues commits it first.
QString TfmAccessParams::GetText()
{
    return BuildAccessParametersText(GetValues());
}

} // namespace quillon
