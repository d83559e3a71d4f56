/*
 * Checks the text of an external table's access parameters and the dialogs that edit table and
 * partition properties. The AccessParametersText tests work without a form: they fill a values
 * structure, build the clause text from it, and parse text back into such a structure to see that
 * both directions agree. The TableProperties tests run on the editor fixture, which gives them a
 * database, a way to prepare objects and a record of the statements sent. Some create a dialog or
 * frame directly and read its controls. Others queue steps in a dialog script before calling the
 * function that opens the dialog, because that call does not return until the dialog is closed.
 */
#include "controls/core/widget_tree.h"
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/table_properties/access_params_dialog.h"
#include "editors/table_properties/table_properties_dialog.h"
#include "metadata/external/directory.h"
#include "metadata/tables/table.h"
#include "server/explorer_routes.h"

#include <QCheckBox>

namespace quillon::test {
namespace {

using testing::Not;

// Fills just the cells that the caller names. The position and both bounds stay at their defaults,
// so a test that needs them sets them on the returned row. Leaving out the settings gives a row
// without any, which is a different state from settings whose members are blank.
TAccessFieldRow Field(const QString& name, const QString& type, const QString& size = {},
                      const std::optional<TAccessFieldSettings>& settings = std::nullopt)
{
    return {.Name = name, .DataType = type, .Size = size, .Settings = settings};
}

// Every case starts from fresh default values and applies one change, so the expected text is the
// effect of that change alone. Values that say nothing, such as a fixed length of 0, must leave no
// trace, not even an empty line.
TEST(AccessParametersText, WritesEachClauseOnlyWhenItSaysSomething)
{
    struct Case {
        // A function instead of a finished structure, so a case lists just what differs from the
        // defaults.
        std::function<void(TAccessParamsValues&)> Change;
        QString Text;
    };
    // Setting the fixed length alone yields RECORDS FIXED 80, which shows that the fixed format is
    // the default one. Several clauses are joined by a line break and two blanks, and a text with
    // one clause has no separator at all.
    const Case cases[] = {
        {[](auto&) {}, ""},
        {[](auto& v) { v.FixedLength = 0; }, ""},
        {[](auto& v) { v.FixedLength = 80; }, "RECORDS FIXED 80"},
        {[](auto& v) { v.Record = RecordFormat::Variable, v.VariableLength = 0; }, ""},
        {[](auto& v) { v.Record = RecordFormat::DelimitedBy; }, ""},
        {[](auto& v) { v.Record = RecordFormat::DelimitedBy, v.Delimiter = "|"; }, "RECORDS DELIMITED BY '|'"},
        {[](auto& v) { v.Record = RecordFormat::DelimitedByNewLine; }, "RECORDS DELIMITED BY NEWLINE"},
        {[](auto& v) {
             // The three members are the switch, the directory and the file name. With no
             // directory the file name stands alone, without a colon.
             v.BadFile = {true, {}, "t.bad"};
         },
         "BADFILE 't.bad'"},
        {[](auto& v) {
             // The switch decides: directory and file are both filled in here, yet nothing is
             // written while it is off.
             v.BadFile = {false, "LOGS", "t.bad"};
         },
         ""},
        {[](auto& v) {
             // A directory with a blank in it needs double quotes. The file name holds an
             // apostrophe, so it is put in double quotes too, where t.bad above gets single ones.
             v.LogFile = {true, "my logs", "it's.log"};
         },
         "LOGFILE \"my logs\":\"it's.log\""},
        {[](auto& v) { v.DefaultTerminatedBy = ","; }, "FIELDS TERMINATED BY \",\""},
        {[](auto& v) { v.DefaultTerminatedBy = "WHITESPACE"; }, "FIELDS TERMINATED BY WHITESPACE"},
        {[](auto& v) { v.DefaultTerminatedBy = ",", v.DefaultStart = "\""; }, "FIELDS TERMINATED BY \",\""},
        {[](auto& v) { v.DefaultTerminatedBy = ",", v.DefaultStart = v.DefaultEnd = "\"", v.DefaultOptionally = true; },
         "FIELDS TERMINATED BY \",\"\r\n  OPTIONALLY ENCLOSED BY '\"' AND '\"'"},
        {[](auto& v) { v.DefaultTerminatedBy = ",", v.DefaultStart = "(", v.DefaultEnd = ")"; },
         "FIELDS TERMINATED BY \",\"\r\n  ENCLOSED BY '(' AND ')'"},
        {[](auto& v) { v.DefaultTrim = "DEFAULT"; }, ""},
        {[](auto& v) { v.DefaultTrim = "LDTRIM", v.RejectRowsWithAllNullFields = true; },
         "LDTRIM\r\n  REJECT ROWS WITH ALL NULL"},
        {[](auto& v) { v.Skip = 2, v.DataEndian = "BIG", v.MissingFieldValuesAreNull = true; },
         "DATA IS BIG ENDIAN\r\n  SKIP 2\r\n  MISSING FIELD VALUES ARE NULL"},
        {[](auto& v) { v.ReadSize = 0, v.DateCache = 0; }, "DATE_CACHE 0"},
        {[](auto& v) {
             // Blanks around the character set and the condition are trimmed. The matching case
             // below shows that DEFAULT in either case of letters, and a condition of blanks
             // alone, count as not given.
             v.CharacterSet = " UTF8 ", v.StringSizeIn = "CHARACTERS", v.ByteOrderMark = "CHECK",
             v.LoadWhen = " (ID != '0') ";
         },
         "CHARACTERSET UTF8\r\n  STRING SIZES ARE IN CHARACTERS\r\n  BYTE ORDER MARK CHECK\r\n  LOAD WHEN (ID != '0')"},
        {[](auto& v) { v.StringSizeIn = "DEFAULT", v.ByteOrderMark = "default", v.LoadWhen = " "; }, ""},
        {[](auto& v) {
             // The clauses come out in the builder's own order and not in the order of assignment:
             // the skip is set first here but written last.
             v.Skip = 1, v.ReadSize = 512, v.DateCache = 100, v.LogFile = {true, {}, "t.log"};
         },
         "LOGFILE 't.log'\r\n  READSIZE 512\r\n  DATE_CACHE 100\r\n  SKIP 1"},
    };
    for (const Case& test : cases) {
        TAccessParamsValues values;
        test.Change(values);
        // The expected text doubles as the failure message, since the cases carry no names.
        EXPECT_EQ(BuildAccessParametersText(values), test.Text) << test.Text;
    }
}

// A file name is quoted with whichever quote it does not contain. With both inside, neither can
// enclose it, so the builder throws instead of writing a text that would end too early.
TEST(AccessParametersText, RefusesATextWithBothQuotes)
{
    TAccessParamsValues values;
    values.BadFile = {true, {}, R"(a'b"c)"};
    EXPECT_THROW(BuildAccessParametersText(values), EError);
}

// Covers one entry of the field list at a time. The comparison is exact, blanks included: a type
// with a closing parenthesis is followed directly by its settings, as in CHAR(5)TERMINATED, and a
// settings clause leaves a blank behind it.
TEST(AccessParametersText, BuildsFieldItemsFromTheirCells)
{
    // Each row below is a copy of the one before with one cell changed, so values carry over: the
    // start 3 reaches the absolute and the ranged row, and the end 9 reaches both rows that have
    // no start.
    TAccessFieldRow relative = Field("A", "CHAR", "10");
    relative.Position = RelativePosition;
    relative.StartPos = "3";
    TAccessFieldRow absolute = relative;
    absolute.Position = AbsolutePosition;
    TAccessFieldRow ranged = absolute;
    // Back to relative, now with both bounds. This is the case that writes a sign, (+3:9); a
    // single bound is written bare, whether it is the start or the end and whichever position is
    // chosen.
    ranged.Position = RelativePosition;
    ranged.EndPos = "9";
    TAccessFieldRow endOnly = ranged;
    endOnly.StartPos.clear();
    TAccessFieldRow absoluteEnd = endOnly;
    absoluteEnd.Position = AbsolutePosition;
    // The type rules the size: DOUBLE drops its 8, DECIMAL joins size and precision as (7, 2), and
    // CHAR without a size becomes CHAR(0). An opening enclosure without a closing one is left out,
    // and a trim of DEFAULT writes nothing.
    const std::pair<TAccessFieldRow, QString> cases[] = {
        {relative, "A (3) CHAR(10)"},
        {absolute, "A (3) CHAR(10)"},
        {ranged, "A (+3:9) CHAR(10)"},
        {endOnly, "A (9) CHAR(10)"},
        {absoluteEnd, "A (9) CHAR(10)"},
        {Field("D", "DOUBLE", "8"), "D DOUBLE"},
        {Field("D", "DOUBLE", "8", TAccessFieldSettings{.TerminatedBy = ","}), "D DOUBLE TERMINATED BY \",\" "},
        {Field("my col", "DECIMAL", "7", TAccessFieldSettings{.Precision = 2}), "\"my col\" DECIMAL(7, 2)"},
        {Field("T", "", {}, TAccessFieldSettings{.Trim = "DEFAULT"}), "T "},
        {Field("T", "CHAR", "5", TAccessFieldSettings{.TerminatedBy = ";", .EnclosedStart = "(", .Trim = "LRTRIM"}),
         "T CHAR(5)TERMINATED BY \";\" LRTRIM "},
        {Field("W", "CHAR", {},
               TAccessFieldSettings{
                   .DateFormat = "DATE", .DateMask = "dd.mm.yyyy", .NullIf = "W = '0'", .DefaultIfChosen = false}),
         "W CHAR(0)DATE MASK 'dd.mm.yyyy'  NULLIF W = '0' "},
    };
    for (const auto& [row, text] : cases)
        EXPECT_EQ(BuildFieldItem(row), text);
}

// Goes from text to values and back to text. The quotes belong to the syntax and not to the value,
// so they must be taken off on loading and chosen afresh on writing.
TEST(AccessParametersText, LoadsParsedValuesWithoutTheirQuotes)
{
    // The bad file has an apostrophe inside double quotes and the discard file plain single
    // quotes, so both kinds of quoting pass through the parser.
    const TOraAccessParameters parsed = ParseAccessParameters(
        "RECORDS DELIMITED BY '|' BADFILE LOGS:\"it's.bad\" DISCARDFILE 'x.dis' FIELDS TERMINATED BY ','"
        " OPTIONALLY ENCLOSED BY '\"' AND '\"' (A CHAR(5) DATE_FORMAT DATE MASK 'dd', B (1:4) INTEGER(4))");
    // Stops here if a field was lost or split, because the checks below index the rows by number.
    // The last name in the message shows where the parser ended.
    ASSERT_EQ(parsed.Fields.size(), 2) << parsed.Fields.last().Name;
    TAccessParamsValues values;
    // The rows exist before the loading, as they do for a table's columns. C has no entry in the
    // text.
    values.Fields = {Field("A", ""), Field("B", ""), Field("C", "")};
    LoadParsedAccessParameters(values, parsed);
    EXPECT_EQ(values.Delimiter, "|");
    EXPECT_EQ(values.BadFile.Directory, "LOGS");
    EXPECT_EQ(values.BadFile.File, "it's.bad");
    EXPECT_EQ(values.DiscardFile.File, "x.dis");
    EXPECT_TRUE(values.DefaultOptionally);
    EXPECT_EQ(values.Fields[0].Settings->DateMask, "dd");
    // The bounds (1:4) carry no sign, which makes the position an absolute one.
    EXPECT_EQ(values.Fields[1].Position, AbsolutePosition);
    // A row that the text does not mention keeps no settings at all, so it is not mistaken for a
    // field with blank ones.
    EXPECT_FALSE(values.Fields[2].Settings);
    // A clause that is absent must load as not set. For the date cache a 0 would be wrong, since
    // DATE_CACHE 0 is a clause of its own and would then be written out.
    EXPECT_FALSE(values.ReadSize);
    EXPECT_FALSE(values.DateCache);

    const QString text = BuildAccessParametersText(values);
    EXPECT_THAT(text, Contains("OPTIONALLY ENCLOSED BY '\"' AND '\"'"));
    EXPECT_THAT(text, Contains("BADFILE LOGS:\"it's.bad\""));
    EXPECT_THAT(text, Contains("DISCARDFILE 'x.dis'"));
    EXPECT_THAT(text, Contains("A CHAR(5)DATE MASK 'dd' "));
    // No clause may come out with doubled quotes or with an empty quoted value.
    EXPECT_THAT(text, Not(Contains("''")));
    // What is written reads back as the same settings.
    TAccessParamsValues again;
    // Loading works on rows that are already there, so the second structure needs them before it
    // can take the fields.
    again.Fields = values.Fields;
    LoadParsedAccessParameters(again, ParseAccessParameters(text));
    // Comparing the two texts covers every clause that was written, without listing the members
    // again.
    EXPECT_EQ(BuildAccessParametersText(again), text);
}

// Covers three readings that depend on small marks in the text: a quoted NEWLINE, a trim keyword
// and the sign before a start position.
TEST(AccessParametersText, LoadsTheRecordDelimiterTrimAndRelativePositions)
{
    const TOraAccessParameters parsed = ParseAccessParameters(
        "RECORDS DELIMITED BY 'NEWLINE' FIELDS TERMINATED BY ',' LRTRIM REJECT ROWS WITH ALL NULL FIELDS"
        " (A (+2:5) CHAR(4), B (1:3) CHAR(3))");
    ASSERT_EQ(parsed.Fields.size(), 2);
    TAccessParamsValues values;
    values.Fields = {Field("A", ""), Field("B", "")};
    LoadParsedAccessParameters(values, parsed);
    // NEWLINE means the keyword even in quotes, so it selects its own format. The delimiter stays
    // blank, or the box would show the word as if it were the separating text.
    EXPECT_EQ(values.Record, RecordFormat::DelimitedByNewLine);
    EXPECT_EQ(values.Delimiter, "");
    EXPECT_EQ(values.DefaultTrim, "LRTRIM");
    EXPECT_TRUE(values.RejectRowsWithAllNullFields);
    // The sign in (+2:5) makes the position relative, while (1:3) without one is absolute.
    EXPECT_EQ(values.Fields[0].Position, RelativePosition);
    EXPECT_EQ(values.Fields[1].Position, AbsolutePosition);

    // Without a trim keyword the box shows the default.
    TAccessParamsValues plain;
    LoadParsedAccessParameters(plain, ParseAccessParameters("FIELDS TERMINATED BY ','"));
    // DEFAULT stands for no clause: the builder writes nothing for it, so loading a text without a
    // trim and writing it again adds nothing.
    EXPECT_EQ(plain.DefaultTrim, "DEFAULT");
    EXPECT_FALSE(plain.RejectRowsWithAllNullFields);
}

TEST(AccessParametersText, ReadsBackTheStorageClauses)
{
    TAccessParamsValues values;
    values.ReadSize = 1000;
    // Zero is a real value for the date cache and has to survive the round trip. The read size
    // above needs a number other than zero, because a read size of 0 is not written and could not
    // be read back.
    values.DateCache = 0;
    const QString text = BuildAccessParametersText(values);
    TAccessParamsValues again;
    LoadParsedAccessParameters(again, ParseAccessParameters(text));
    EXPECT_EQ(again.ReadSize, 1000);
    EXPECT_EQ(again.DateCache, 0);
    EXPECT_EQ(BuildAccessParametersText(again), text);
}

// Runs each format through building, parsing and building again, which shows that the parser
// understands what the builder writes.
TEST(AccessParametersText, EachRecordFormatReadsBackAsItWasChosen)
{
    // Fills the inputs of every format at once, so the chosen format alone decides which one is
    // written. A delimiter left over from another choice must not leak into RECORDS FIXED 80.
    const auto values = [](RecordFormat format) {
        TAccessParamsValues v;
        v.Record = format;
        v.FixedLength = 80;
        v.VariableLength = 4;
        v.Delimiter = "|";
        return v;
    };
    const std::pair<RecordFormat, QString> cases[]{{RecordFormat::Fixed, "RECORDS FIXED 80"},
                                                   {RecordFormat::Variable, "RECORDS VARIABLE 4"},
                                                   {RecordFormat::DelimitedBy, "RECORDS DELIMITED BY '|'"},
                                                   {RecordFormat::DelimitedByNewLine, "RECORDS DELIMITED BY NEWLINE"}};
    for (const auto& [format, text] : cases) {
        // Has to hold before going on, since reading back a wrong text would say nothing about
        // this format.
        ASSERT_EQ(BuildAccessParametersText(values(format)), text);
        TAccessParamsValues again;
        LoadParsedAccessParameters(again, ParseAccessParameters(text));
        EXPECT_EQ(again.Record, format) << text;
        EXPECT_EQ(BuildAccessParametersText(again), text);
    }
}

// Adds nothing to the editor fixture but a suite name of its own. The tests above use no fixture,
// as they need neither a database nor a form.
class TableProperties : public TEditorTest {};

TEST_F(TableProperties, TheStorageGroupWritesItsClausesOnlyWhereTheServerHasThem)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    // Well above the limit for the storage clauses, which are offered from 100001 on. The version
    // is set before the dialog gets the database, because the group follows the version found
    // then.
    Database.ServerVersion = 102000;
    dialog->SetDatabase(&Database);
    // The inputs are enabled by the update of the dialog's actions. The test calls it after a
    // change instead of waiting for the event loop to do so.
    dialog->Actions()->Update();
    EXPECT_FALSE(dialog->chReadSize->isChecked());
    EXPECT_FALSE(dialog->seReadSize->isEnabled());
    dialog->chReadSize->setChecked(true);
    dialog->Actions()->Update();
    EXPECT_TRUE(dialog->seReadSize->isEnabled());
    dialog->seReadSize->SetValue(64);
    dialog->chDataCache->setChecked(true);
    dialog->seDataCache->SetValue(5);
    // The texts of the two boxes are joined like those of the builder, with a line break and two
    // blanks.
    EXPECT_EQ(dialog->GetText(), "READSIZE 64\r\n  DATE_CACHE 5");

    Database.ServerVersion = 92010;
    // Handing over the same database again makes the dialog look at the new version. The text
    // becomes empty although the test has unticked nothing, so an older server is never sent a
    // clause it does not know.
    dialog->SetDatabase(&Database);
    EXPECT_FALSE(dialog->gbStorage->isEnabled());
    EXPECT_EQ(dialog->GetText(), "");
}

// Checks the enabled inputs as a whole list, so an input that is wrongly left on fails the test
// just as one that is wrongly off.
TEST_F(TableProperties, EachChooserOfTheAccessParametersDialogEnablesTheInputsBesideItOnly)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    dialog->SetDatabase(&Database);
    // Returns the names of the enabled inputs in the order they were passed, after bringing the
    // states up to date. A failure then names the inputs concerned.
    const auto enabled = [&](std::initializer_list<QWidget*> inputs) {
        dialog->Actions()->Update();
        QStringList names;
        for (QWidget* input : inputs) {
            if (input->isEnabled())
                names << input->objectName();
        }
        return names;
    };
    const std::initializer_list<QWidget*> records{dialog->seFixed, dialog->seVariable, dialog->edDelimitedBy};
    for (QRadioButton* chooser :
         {dialog->rbFixed, dialog->rbVariable, dialog->rbDelimitedBy, dialog->rbDelimitedByNewLine}) {
        chooser->setChecked(true);
        // With rbVariable chosen, for example, the list must be exactly seVariable. A delimiter of
        // NEWLINE needs no input, so there the list is empty.
        const QStringList expected = chooser == dialog->rbFixed         ? QStringList{"seFixed"}
                                     : chooser == dialog->rbVariable    ? QStringList{"seVariable"}
                                     : chooser == dialog->rbDelimitedBy ? QStringList{"edDelimitedBy"}
                                                                        : QStringList{};
        EXPECT_EQ(enabled(records), expected) << chooser->objectName();
    }
    const std::initializer_list<QWidget*> files{dialog->cbBDirectory, dialog->edBFile,    dialog->cbDDirName,
                                                dialog->edDFileName,  dialog->cbLDirName, dialog->edLFileName};
    // All three files start unticked, so none of their six inputs is open yet.
    EXPECT_EQ(enabled(files), QStringList{});
    dialog->chDiscardFile->setChecked(true);
    EXPECT_EQ(enabled(files), (QStringList{"cbDDirName", "edDFileName"}));
    dialog->chBadFile->setChecked(true);
    dialog->chLogFile->setChecked(true);
    // Unticking has to close the pair again while the other two files keep theirs. This would fail
    // if one tick governed more than its own two inputs.
    dialog->chDiscardFile->setChecked(false);
    EXPECT_EQ(enabled(files), (QStringList{"cbBDirectory", "edBFile", "cbLDirName", "edLFileName"}));
}

// Opening a table and pressing OK must not change a number just because a box cannot count that
// far. A box that cut 1048576 down to its maximum would write another READSIZE than the one
// loaded.
TEST_F(TableProperties, TheAccessParametersDialogKeepsLoadedNumbersBeyondTheRangeOfItsBoxes)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    Database.ServerVersion = 102000;
    dialog->SetDatabase(&Database);
    // Both texts go into the same dialog. The second has no RECORDS and no SKIP clause, so it also
    // shows that the values of the first load do not stay behind.
    for (const QString& text : {QString("RECORDS FIXED 2000\r\n  READSIZE 1048576\r\n  DATE_CACHE 5000\r\n  SKIP 1500"),
                                QString("READSIZE 64\r\n  DATE_CACHE 5")}) {
        dialog->LoadParsed(ParseAccessParameters(text));
        EXPECT_EQ(dialog->GetText(), text);
    }
}

TEST_F(TableProperties, TheAccessParametersDialogGivesBackEachRecordFormatAndTheFieldsItLoaded)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    dialog->SetDatabase(&Database);
    // The rows are made first; the loaded fields are then put into them.
    dialog->SetFieldRows({"A", "B"});
    // Just a part of the text is compared. The line break at the end of the first two shows that
    // more follows the record clause. In the third, POSITION(3:9) comes back in the short form
    // (3:9).
    const std::pair<QString, QString> cases[]{
        {"RECORDS VARIABLE 4", "RECORDS VARIABLE 4\r\n"},
        {"RECORDS DELIMITED BY '|'", "RECORDS DELIMITED BY '|'\r\n"},
        {"FIELDS TERMINATED BY ','\r\n  (A CHAR(12), B POSITION(3:9) INTEGER(4))",
         "FIELDS(\r\n    A CHAR(12), \r\n    B (3:9) INTEGER(4)\r\n  )"},
    };
    for (const auto& [text, written] : cases) {
        dialog->LoadParsed(ParseAccessParameters(text));
        EXPECT_THAT(dialog->GetText(), Contains(written)) << text;
    }
}

// The inputs under the field list belong to the focused row, so their states and the label have to
// change with its type.
TEST_F(TableProperties, TheScaleOfAFieldIsOfferedByItsType)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    dialog->SetDatabase(&Database);
    dialog->SetFieldRows({"A", "B", "C"});
    TTreeList& fields = *dialog->tlFields;
    // The columns are the row, its type, whether the scale can be entered, the label beside it and
    // whether the delimiter group is open. A VARCHAR changes the label to Max value but still
    // leaves the box closed.
    const std::tuple<int, const char*, bool, const char*, bool> cases[]{
        {0, "DECIMAL", true, "Scale", true},
        {1, "VARCHAR", false, "Max value", false},
        {2, "RAW", false, "Scale", false},
    };
    for (const auto& [row, type, scale, label, delimited] : cases) {
        // Column 1 is the data type. It is set before the row gets the focus, so the focus change
        // already finds the type that the inputs have to follow.
        fields.PostValue(*fields.Node(row), 1, type);
        fields.SetFocusedNode(fields.Node(row));
        EXPECT_EQ(dialog->sePrecision->isEnabled(), scale) << type;
        EXPECT_EQ(dialog->laPrec->text(), label) << type;
        EXPECT_EQ(dialog->gbFieldDelimiter->isEnabled(), delimited) << type;
    }
}

TEST_F(TableProperties, TheAccessParametersDialogKeepsEachFilesOwnDirectory)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    dialog->SetDatabase(&Database);
    // Three different directories, so a dialog that read one directory box for all the files, or
    // swapped two of them, would give back another text.
    const QString text("BADFILE BAD_DIR:'t.bad'\r\n  DISCARDFILE DISCARD_DIR:'t.dsc'\r\n  LOGFILE LOG_DIR:'t.log'");
    dialog->LoadParsed(ParseAccessParameters(text));
    EXPECT_EQ(dialog->GetText(), text);
}

// What is typed below the list belongs to the focused row. It has to reach that row both when the
// text is asked for and when the focus moves on.
TEST_F(TableProperties, TheAccessParametersDialogKeepsTheLastEditOfTheFocusedRow)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    // The two pages answer with help topics of their own instead of sharing one for the dialog.
    EXPECT_EQ(HelpContextOf(dialog->tsRecords), 5486);
    EXPECT_EQ(HelpContextOf(dialog->tsFields), 5487);
    dialog->SetDatabase(&Database);
    dialog->SetFieldRows({"ID", "NOTE"});
    TTreeList& fields = *dialog->tlFields;
    fields.PostValue(*fields.Node(1), 1, "CHAR");
    fields.SetFocusedNode(fields.Node(1));
    EXPECT_TRUE(dialog->gbDateFormat->isEnabled());
    dialog->cbTerminatedBy->setEditText(";");
    // The focus has not moved since the typing, so the text must take in an edit that is still
    // pending in the box.
    EXPECT_THAT(dialog->GetText(), Contains("NOTE CHAR(0)TERMINATED BY \";\" "));

    fields.PostValue(*fields.Node(0), 1, "DOUBLE");
    fields.SetFocusedNode(fields.Node(0));
    EXPECT_FALSE(dialog->gbDateFormat->isEnabled());
    EXPECT_FALSE(fields.CanEdit(*fields.Node(0), 2));
    // The box now shows the new row, which has no terminator. The semicolon must neither stay
    // visible here nor be written to ID, and the next check shows that NOTE still has it.
    EXPECT_EQ(dialog->cbTerminatedBy->currentText(), "");
    EXPECT_THAT(dialog->GetText(), Contains("NOTE CHAR(0)TERMINATED BY \";\" "));
}

// Looks at how cells are drawn, not at what they hold: a value that does not apply to the field's
// type or position is hidden and its cell marked as locked.
TEST_F(TableProperties, TheAccessParametersDialogBlanksTheCellsThatAFieldCannotHave)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    dialog->SetDatabase(&Database);
    dialog->SetFieldRows({"ID", "NOTE"});
    TTreeList& fields = *dialog->tlFields;
    // Finds a column by its caption, so the test does not depend on the column order. A caption
    // that is not there gives the number of columns, one past the last.
    const auto column = [&](const QString& caption) {
        const auto& columns = fields.Columns();
        return int(std::ranges::find(columns, caption, &TTreeColumn::Caption) - columns.begin());
    };
    const int type = column("Data Type"), size = column("Size"), position = column("Position"),
              start = column("StartPos");
    // Catches a caption that was not found before its number is used as an index.
    for (const int found : {type, size, position, start})
        ASSERT_LT(found, int(fields.Columns().size()));
    // Both rows get the same size, so a difference in how it is drawn can come from the type
    // alone.
    for (TTreeNode* row : {fields.Node(0), fields.Node(1)})
        fields.PostValue(*row, size, 8);
    fields.PostValue(*fields.Node(0), type, "DOUBLE");
    fields.PostValue(*fields.Node(1), type, "CHAR");
    // Only the second row is given a position and a start. The first keeps its default position,
    // which leaves it no bounds.
    fields.PostValue(*fields.Node(1), position, AbsolutePosition);
    fields.PostValue(*fields.Node(1), start, 3);
    // As the cell is drawn: it comes with its text.
    const auto shown = [&](int row, int column) {
        TCellStyle cell{.Text = fields.Node(row)->Text(column)};
        fields.OnGetCellStyle(*fields.Node(row), column, cell);
        return cell.Text + (cell.Background.isValid() ? " locked" : "");
    };
    // A double has no size, and a field whose position is not given has no bounds.
    EXPECT_EQ(shown(0, size), " locked");
    EXPECT_EQ(shown(0, start), " locked");
    EXPECT_EQ(shown(1, size), "8");
    EXPECT_EQ(shown(1, start), "3");
    EXPECT_EQ(shown(0, type), "DOUBLE") << "the type itself is never blanked";
}

// One field has just a NULLIF and the other just a DEFAULTIF, so a condition shown in the wrong
// box, or kept from the row before, is noticed.
TEST_F(TableProperties, TheAccessParametersDialogShowsEachFieldsNullIfAndDefaultIfInItsOwnBox)
{
    FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
    dialog->SetDatabase(&Database);
    dialog->SetFieldRows({"A", "B"});
    dialog->LoadParsed(ParseAccessParameters("FIELDS TERMINATED BY ','\r\n  (A CHAR NULLIF A = 'x', "
                                             "B CHAR DEFAULTIF B = 'y')"));
    TTreeList& fields = *dialog->tlFields;
    ASSERT_EQ(fields.Count(), 2);
    for (const auto& [row, nullIf, defaultIf] : {std::tuple{0, "A = 'x'", ""}, {1, "", "B = 'y'"}}) {
        fields.SetFocusedNode(fields.Node(row));
        EXPECT_EQ(dialog->edNullIf->text(), nullIf) << row;
        EXPECT_EQ(dialog->edDefaultIf->text(), defaultIf) << row;
        // The comparison asks whether the expected text has a first character: row 1 expects B =
        // 'y', so its button must be checked, and row 0 expects a blank, so it must not.
        EXPECT_EQ(dialog->rbDefaultIf->isChecked(), *defaultIf != 0) << row;
    }
    // Back to the first row, so the DEFAULTIF of the second has to come from what the row has
    // stored and not from the boxes.
    fields.SetFocusedNode(fields.Node(0));
    EXPECT_THAT(dialog->GetText(), Contains("NULLIF A = 'x'"));
    EXPECT_THAT(dialog->GetText(), Contains("DEFAULTIF B = 'y'"));
}

// Follows a change from the inner dialog to the server: the skip is entered in the access
// parameters, accepted there, and sent when the outer dialog is accepted.
TEST_F(TableProperties, AnExternalTableAltersItsAccessParameters)
{
    Prepare({"CREATE TABLE SCOTT.EXT_T (ID NUMBER, NOTE VARCHAR2(10)) ORGANIZATION EXTERNAL (TYPE ORACLE_LOADER "
             "DEFAULT DIRECTORY D ACCESS PARAMETERS (RECORDS DELIMITED BY NEWLINE FIELDS TERMINATED BY ',' "
             "OPTIONALLY ENCLOSED BY '\"' AND '\"') LOCATION ('a.csv'))"});
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        EXPECT_EQ(ui.Window().windowTitle(), "Table 'SCOTT.EXT_T' properties");
        EXPECT_FALSE(ui.IsEnabled("cbEType"));
        // This click opens the second dialog and comes back once that one is closed. The OK below
        // therefore already works with the changed parameters.
        ui.Click("btnAccessParameters");
        ui.Click("buOK");
    });
    // Queued before the outer dialog is shown, since it is needed while the steps above are still
    // running.
    dialogs.Expect<TfmAccessParams>([](TDriver& ui) { ui.Set("seSkip", 2).Click("buOK"); });
    EXPECT_TRUE(ShowTableProperties("SCOTT", "EXT_T", Database));
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_THAT(Executed()[0], Contains("ALTER TABLE SCOTT.EXT_T"));
    EXPECT_THAT(Executed()[0], Contains("SKIP 2"));
    // The enclosure was not touched, so it must be in the new text too: ACCESS PARAMETERS is sent
    // as a whole, and a clause left out would be lost.
    EXPECT_THAT(Executed()[0], Contains("OPTIONALLY ENCLOSED BY '\"' AND '\"'"));
}

TEST_F(TableProperties, AnExternalTableShowsItsOwnTypeAndDirectory)
{
    Prepare({"CREATE TABLE SCOTT.EXT_L (ID NUMBER) ORGANIZATION EXTERNAL (TYPE ORACLE_LOADER DEFAULT DIRECTORY D "
             "LOCATION ('a.csv'))",
             "CREATE TABLE SCOTT.EXT_P (ID NUMBER) ORGANIZATION EXTERNAL (TYPE ORACLE_DATAPUMP DEFAULT DIRECTORY D "
             "LOCATION ('a.dmp'))"});
    for (const auto& [table, type] : {std::pair{"EXT_L", "ORACLE_LOADER"}, {"EXT_P", "ORACLE_DATAPUMP"}}) {
        TDialogScript dialogs;
        dialogs.Expect<TfmTableProp>([type](TDriver& ui) {
            EXPECT_EQ(ui.Text("cbEType"), type);
            EXPECT_EQ(ui.Text("cbDefaultDirectoryName"), "D");
            ui.Click("buCancel");
        });
        ShowTableProperties("SCOTT", table, Database);
        // The checks above run just when the dialog opens. Without this line a dialog that never
        // came up would pass unnoticed.
        EXPECT_TRUE(dialogs.IsDone()) << table;
    }
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TableProperties, OpenFromTheExplorersCommandAtTheFirstSelectedTable)
{
    // The explorer reaches the dialog through this route, a function that has to be set before it
    // can be called.
    ASSERT_TRUE(routes::explorer::ShowTableProperties);
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        EXPECT_EQ(ui.Window().windowTitle(), "Table 'SCOTT.EMP' properties");
        ui.Click("buCancel");
    });
    // Two tables are selected, but the script expects one dialog and its title names EMP, so the
    // second table opens nothing.
    routes::explorer::ShowTableProperties(
        Database, {{&Database, ObjectKind::Table, "EMP", "SCOTT"}, {&Database, ObjectKind::Table, "DEPT", "SCOTT"}});
    EXPECT_TRUE(Executed().isEmpty());
}

TEST_F(TableProperties, UntickingCacheAndRowMovementTakesThemAway)
{
    Prepare({"CREATE TABLE SCOTT.T (N NUMBER) CACHE ENABLE ROW MOVEMENT"});
    // Asks the server's own dictionary and not the dialog. CACHE is padded with blanks there,
    // hence the TRIM.
    const auto state = [this] {
        return Sandbox.Value("SELECT TRIM(CACHE) || ' ' || ROW_MOVEMENT FROM ALL_TABLES WHERE TABLE_NAME = 'T'");
    };
    // Both options must be on to begin with, or unticking them would prove nothing.
    ASSERT_EQ(state(), "Y ENABLED");
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        // The frame is reached through the form's type, because the boxes are checked and changed
        // as objects and not by name.
        TPhysicalAttrFrame& table = *static_cast<TfmTableProp&>(ui.Window()).frmTableProp;
        for (QCheckBox* box : {table.chCache, table.chRowMovement}) {
            EXPECT_TRUE(box->isChecked()) << box->objectName();
            box->setChecked(false);
        }
        ui.Click("buOK");
    });
    routes::explorer::ShowTableProperties(Database, {{&Database, ObjectKind::Table, "T", "SCOTT"}});
    // Joined, so the test holds whether the changes go out as one statement or as several.
    const QString sent = Executed().join("\n");
    EXPECT_TRUE(sent.contains("NOCACHE")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("DISABLE ROW MOVEMENT")) << sent.toStdString();
    EXPECT_EQ(state(), "N DISABLED");
}

// The same dialog serves a partition that exists and one being added; the last argument of the
// call tells which. The first part shows what is locked for P1, the second what is open for P2.
TEST_F(TableProperties, AnExistingPartitionInPlacementModeCannotChangeItsTablespace)
{
    Prepare({"CREATE TABLE SCOTT.SALES (ID NUMBER) PARTITION BY RANGE (ID) (PARTITION P1 VALUES LESS THAN (10))"});
    TOraTable& table = *Database.Get<TOraTables>().FindItem("SALES", "SCOTT");
    TOraPartition* partition = &table.GetProperties().GetPartitioning().Partitions[0];
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        EXPECT_FALSE(ui.IsEnabled("frmTableProp.cbTableSpace"));
        EXPECT_FALSE(ui.IsEnabled("edPartitionName"));
        EXPECT_FALSE(ui.IsEnabled("edPartitionValue"));
        ui.Click("buCancel");
    });
    EXPECT_EQ(ShowPartitionProperties(Database, partition, StorageRestriction::Placement, &table, false),
              ModalResult::Cancel);

    TOraPartition& added = table.GetProperties().GetPartitioning().Partitions.AddPartition("P2");
    // The variable is used again and passed to the dialog, and after the apply the partition is
    // read through it.
    partition = &added;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        EXPECT_TRUE(ui.IsEnabled("frmTableProp.cbTableSpace"));
        EXPECT_TRUE(ui.IsShown("edPartitionName"));
        EXPECT_TRUE(ui.IsEnabled("edPartitionName")) << "a new partition is named here";
        // The name P2 is already filled in, so the missing value alone holds OK back.
        EXPECT_FALSE(ui.IsEnabled("buOK"));
        // Above the 10 of P1, as a range partition added at the end needs a higher bound than the
        // last one.
        ui.Type("edPartitionValue", "20");
        EXPECT_TRUE(ui.IsEnabled("buOK"));
        ui.Click("buOK");
    });
    EXPECT_EQ(ShowPartitionProperties(Database, partition, StorageRestriction::Placement, &table, true),
              ModalResult::Ok);
    // The refresh after the apply made the partitions anew.
    ASSERT_TRUE(partition);
    EXPECT_EQ(partition->GetName(), "P2");
    EXPECT_EQ(*partition->HighValue, "20");
}

// Uses the frame by itself, with no dialog and no database, to check how it cleans its input and
// which controls go together.
TEST_F(TableProperties, TheExternalFrameNormalisesItsLimitsAndKeepsOneOpenLocation)
{
    TExternalPropsFrame frame;
    // Pairs of what is entered and what is read back. DEFAULT and a blank both mean no limit of
    // its own, blanks around a word are trimmed and the word is put in capitals, and a number
    // stays as it is.
    for (const auto& [typed, read] : std::vector<std::pair<QString, QString>>{
             {"default", ""}, {"", ""}, {" unlimited ", "UNLIMITED"}, {"25", "25"}}) {
        frame.SetRejectLimit(typed);
        EXPECT_EQ(frame.GetRejectLimit(), read) << typed.toStdString();
    }
    // The values given above are shown in the box but not added to its list, which would otherwise
    // grow with each table opened.
    EXPECT_EQ(frame.cbRejectLimit->count(), 1);

    frame.aAddDir->trigger();
    // The first new location is still blank, so a second request adds nothing. Filling in the
    // directory below is what allows another row.
    frame.aAddDir->trigger();
    EXPECT_EQ(frame.tlLocations->Nodes().size(), 1);
    frame.tlLocations->PostValue(*frame.tlLocations->Node(0), 0, "D");
    frame.aAddDir->trigger();
    EXPECT_EQ(frame.tlLocations->Nodes().size(), 2);
    // Delete takes the focused location.
    frame.tlLocations->SetFocusedNode(frame.tlLocations->Node(0));
    frame.aDeleteDir->trigger();
    ASSERT_EQ(frame.tlLocations->Nodes().size(), 1);
    // The filled row was first and is gone; the one left is the blank row added after it.
    EXPECT_EQ(frame.tlLocations->Node(0)->Text(0), "");

    // Giving a degree also selects the parallel mode, and the blanks around the number do no harm.
    frame.SetDegree(" 4 ");
    EXPECT_TRUE(frame.rbParalell->isChecked());
    EXPECT_TRUE(frame.seDegree->isEnabled());
    EXPECT_FALSE(frame.cbInstaces->isEnabled());
    frame.rbNoParalell->click();
    EXPECT_FALSE(frame.seDegree->isEnabled());
    EXPECT_EQ(frame.GetParallelMode(), 1);
    // A stored table's mode, as its properties open: only PARALLEL takes a degree.
    for (const auto& [mode, degree] : {std::pair(2, true), {0, false}, {2, true}, {1, false}}) {
        frame.SetParallelMode(mode);
        EXPECT_EQ(frame.GetParallelMode(), mode);
        EXPECT_EQ(frame.seDegree->isEnabled(), degree) << mode;
    }
}

TEST_F(TableProperties, ALocationsDirectoryIsChosenAmongThoseOfTheDatabase)
{
    TExternalPropsFrame frame;
    frame.SetDatabase(&Database);
    frame.aAddDir->trigger();
    ASSERT_EQ(frame.tlLocations->Count(), 1);
    // Asks the column for its choices directly, as the drop-down of that row would.
    const QStringList offered = frame.tlLocations->Column(0).OnGetItems(*frame.tlLocations->Node(0));
    EXPECT_EQ(offered, Database.Get<TOraDirectories>().GetNameList());
    // Two empty lists would also be equal, so this makes sure that there is something to choose
    // from.
    EXPECT_TRUE(offered.contains("DATA_PUMP_DIR")) << offered.join(", ").toStdString();
}

TEST_F(TableProperties, TheExternalFrameGivesADegreeOnlyToAParallelTable)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("SCRATCH", "SCOTT");
    // The table is added to the shared collection without being created on the server, and is
    // taken out again however the test ends. Its index is asked for at that moment, as it may have
    // moved.
    const auto forget = qScopeGuard([&] { table.GetOwnerCollection().DeleteItem(table.Index()); });
    TOraParallelParameters& parallel = table.GetProperties().ParallelParameters;
    TExternalPropsFrame frame;
    // The box holds 4 through the whole loop. An empty stored degree therefore comes from the
    // chosen mode, and the 4 is still there when the last case makes the table parallel.
    frame.SetDegree("4");
    const std::tuple<QRadioButton*, ParallelMode, const char*> cases[]{
        {frame.rbNoParalell, ParallelMode::NoParallel, ""},
        {frame.rbDefaultParalell, ParallelMode::Default, ""},
        {frame.rbParalell, ParallelMode::Parallel, "4"}};
    for (const auto& [button, mode, degree] : cases) {
        button->click();
        EXPECT_EQ(frame.seDegree->isEnabled(), mode == ParallelMode::Parallel) << button->objectName().toStdString();
        // The same parameters are written each time, so every mode has to overwrite what the one
        // before left there.
        frame.StoreParallel(parallel);
        EXPECT_EQ(*parallel.Mode, mode) << button->objectName().toStdString();
        EXPECT_EQ(*parallel.Degree, degree) << button->objectName().toStdString();
    }
}

TEST_F(TableProperties, TheInstancesButtonStepsOnlyANumber)
{
    TExternalPropsFrame frame;
    // The instances box is closed in a new frame and is opened by hand, since the test is about
    // the stepping alone.
    frame.cbInstaces->setEnabled(true);
    for (const auto& [typed, stepped] :
         std::vector<std::pair<QString, QString>>{{"", "1"}, {"3", "4"}, {"many", "many"}, {"default", "1"}}) {
        frame.cbInstaces->setEditText(typed);
        frame.sbInstances->stepBy(1);
        EXPECT_EQ(frame.cbInstaces->currentText(), stepped) << typed.toStdString();
    }
}

// Hash subpartitions have no bounds, so there is no value to wait for and OK is open from the
// start, the name S2 being given already.
TEST_F(TableProperties, AHashSubpartitionTakesNoValuesAndMayBeAddedAtOnce)
{
    Prepare({"CREATE TABLE SCOTT.SALES (ID NUMBER, K NUMBER) PARTITION BY RANGE (ID) SUBPARTITION BY HASH (K) "
             "(PARTITION P1 VALUES LESS THAN (10) (SUBPARTITION S1))"});
    TOraTable& table = *Database.Get<TOraTables>().FindItem("SALES", "SCOTT");
    TOraPartition& partition = table.GetProperties().GetPartitioning().Partitions[0];
    TOraSubPartition* subpartition = &partition.GetSubPartitions().AddSubPartition("S2");
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        EXPECT_TRUE(ui.IsShown("edPartitionName"));
        EXPECT_FALSE(ui.IsEnabled("edPartitionValue"));
        EXPECT_TRUE(ui.IsEnabled("buOK"));
        ui.Click("buCancel");
    });
    EXPECT_EQ(ShowSubpartitionProperties(Database, subpartition, StorageRestriction::None, &table, true),
              ModalResult::Cancel);
}

TEST_F(TableProperties, ANewPartitionTakesValuesOnlyWhereItsMethodHasThem)
{
    // Range and list partitions are defined by values, hash and system partitions are not.
    for (const auto& [method, values] :
         {std::pair{"RANGE (ID)", true}, {"LIST (ID)", true}, {"HASH (ID)", false}, {"SYSTEM", false}}) {
        // The first word of the method names the table: RANGE (ID) gives P_RANGE, and SYSTEM,
        // having no blank, gives P_SYSTEM. Each method thus has a table of its own.
        Prepare({QString("CREATE TABLE SCOTT.P_%1 (ID NUMBER) PARTITION BY %2 (PARTITION P1)")
                     .arg(QString(method).section(' ', 0, 0), method)});
        TOraTable* table =
            Database.Get<TOraTables>().FindItem(QString("P_") + QString(method).section(' ', 0, 0), "SCOTT");
        ASSERT_TRUE(table) << method;
        TOraPartition* partition = &table->GetProperties().GetPartitioning().Partitions.AddPartition("P2");
        TDialogScript dialogs;
        dialogs.Expect<TfmTableProp>([&](TDriver& ui) {
            EXPECT_EQ(ui.IsEnabled("edPartitionValue"), values) << method;
            // Where a partition has bounds, OK waits for both its name and its values.
            EXPECT_EQ(ui.IsEnabled("buOK"), !values) << method;
            if (values) {
                ui.Type("edPartitionValue", "5");
                EXPECT_TRUE(ui.IsEnabled("buOK")) << method;
                // The value is in place by now, so a blank name alone is enough to close OK again.
                ui.Type("edPartitionName", " ");
                EXPECT_FALSE(ui.IsEnabled("buOK")) << method;
            }
            ui.Click("buCancel");
        });
        ShowPartitionProperties(Database, partition, StorageRestriction::None, table, true);
    }
}

// Blanks around a typed name are cut off, and a name that is empty after that leaves the partition
// the one it was created with.
TEST_F(TableProperties, ANewPartitionTakesTheNameGivenInTheDialogAndKeepsItsOwnForABlankOne)
{
    Prepare({"CREATE TABLE SCOTT.SALES (ID NUMBER) PARTITION BY RANGE (ID) (PARTITION P1 VALUES LESS THAN (10))"});
    TOraTable& table = *Database.Get<TOraTables>().FindItem("SALES", "SCOTT");
    for (const auto& [typed, named] :
         {std::pair{" P2 ", "P2"}, {"", "PARTITION2"}, {"   ", "PARTITION2"}, {"PARTITION2", "PARTITION2"}}) {
        SCOPED_TRACE(typed);
        TOraPartition* partition = &table.GetProperties().GetPartitioning().Partitions.AddPartition("PARTITION2");
        TDialogScript dialogs;
        dialogs.Expect<TfmTableProp>([typed](TDriver& ui) {
            ui.Find<QLineEdit>("edPartitionName").setText(typed);
            ui.Click("buOK");
        });
        // No table is passed here. The dialog then accepts a blank name and asks for no values,
        // unlike in the test above, which makes the blank cases possible.
        ASSERT_EQ(ShowPartitionProperties(Database, partition, StorageRestriction::None, nullptr, true),
                  ModalResult::Ok);
        ASSERT_TRUE(partition);
        EXPECT_EQ(partition->GetName(), named);
        // Removes the partition under its present index, so the next round can add PARTITION2
        // again without meeting a namesake.
        table.GetProperties().GetPartitioning().Partitions.DeleteItem(partition->Index());
    }
}

TEST_F(TableProperties, ACancelledChangeKeepsTheDialogOpenOnIt)
{
    Prepare({"CREATE TABLE SCOTT.T (N NUMBER)"});
    // Makes OK show the statement in a window of its own before it is run, which gives the test a
    // place to cancel.
    Settings.GetConfirmations().ShowCompileWindow = true;
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([&dialogs](TDriver& ui) {
        TPhysicalAttrFrame& table = *static_cast<TfmTableProp&>(ui.Window()).frmTableProp;
        table.chCache->setChecked(true);
        // Queued from inside the first dialog, just before the click that opens the compile
        // window.
        dialogs.Expect<TfmCompile>([](TDriver& compile) { compile.Click("buRollback"); });
        ui.Click("buOK");
        // The cancel ended the compile window and not this form, so the user can correct the
        // change or try again.
        EXPECT_TRUE(ui.Window().isVisible());
        EXPECT_TRUE(table.chCache->isChecked()) << "the form keeps what was cancelled";
        ui.Click("buCancel");
    });
    // Cancelling in the end gives false, and no statement may have been sent along the way.
    EXPECT_FALSE(ShowTableProperties("SCOTT", "T", Database));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TableProperties, AnIndexOrganizedTableShowsItsThresholdOrOne)
{
    Prepare({"CREATE TABLE SCOTT.IOT (ID NUMBER PRIMARY KEY, NOTE VARCHAR2(10)) ORGANIZATION INDEX"});
    TOraTable& table = *Database.Get<TOraTables>().FindItem("IOT", "SCOTT");
    for (const QString& stored : {QString(), QString("30")}) {
        table.RefreshUnlessRecent();
        // Written into the table's properties after the refresh and before the dialog loads the
        // table, so the dialog finds this value. A blank one stands for a threshold that was never
        // given and is shown as 1.
        table.GetProperties().PctThreshold = stored;
        FormPtr<TfmTableProp> dialog = CreateForm<TfmTableProp>();
        dialog->SetDatabase(Database);
        dialog->LoadTable(table);
        EXPECT_EQ(dialog->cbPCTThreshold->currentText(), stored.isEmpty() ? "1" : stored);
        EXPECT_FALSE(dialog->frmTableProp->chRowMovement->isEnabled());
    }
    // What is typed is taken when the box is left; what is no whole number of at least 1 becomes 1.
    FormPtr<TfmTableProp> dialog = CreateForm<TfmTableProp>();
    dialog->SetDatabase(Database);
    dialog->LoadTable(table);
    // 2.5 becomes 1 and is not cut to 2, and 99999999999, which does not fit a 32-bit integer,
    // becomes 1 as well. DEFAULT is the one word that is kept, in capitals.
    for (const auto& [typed, kept] : {std::pair{"0", "1"},
                                      {"", "1"},
                                      {"ten", "1"},
                                      {"2.5", "1"},
                                      {" 40 ", "40"},
                                      {"default", "DEFAULT"},
                                      {"99999999999", "1"}}) {
        dialog->cbPCTThreshold->setEditText(typed);
        // Setting the text from code does not raise this signal, so the test sends it as leaving
        // the box would.
        emit dialog->cbPCTThreshold->lineEdit()->editingFinished();
        EXPECT_EQ(dialog->cbPCTThreshold->currentText(), kept) << '"' << typed << '"';
    }
}

// The overflow segment has a frame of its own, which must be given the same choices as the frame
// of the table.
TEST_F(TableProperties, TheOverflowOfAnIndexOrganizedTableOffersTheTablespacesOfTheTable)
{
    Prepare({"CREATE TABLE SCOTT.IOT (ID NUMBER PRIMARY KEY, NOTE VARCHAR2(10)) ORGANIZATION INDEX OVERFLOW "
             "TABLESPACE USERS"});
    TOraTable& table = *Database.Get<TOraTables>().FindItem("IOT", "SCOTT");
    FormPtr<TfmTableProp> dialog = CreateForm<TfmTableProp>();
    dialog->SetDatabase(Database);
    dialog->LoadTable(table);
    const auto offered = [](const QComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    };
    const QStringList tablespaces = offered(*dialog->frmTableProp->cbTableSpace);
    // Without this check, two lists that were both left empty would pass the comparison below.
    EXPECT_TRUE(tablespaces.contains("USERS")) << tablespaces.join(", ");
    EXPECT_EQ(offered(*dialog->frmOverflowProp->cbTableSpace), tablespaces);
    EXPECT_EQ(dialog->frmOverflowProp->cbTableSpace->currentText(), "USERS");
}

TEST_F(TableProperties, AnExternalTableKeepsItsDirectoryBesideOneThatDiffersInCase)
{
    // The quoted name keeps its small letters, so the server has two directories, DATA and data.
    // The box must tell them apart.
    Prepare({"CREATE DIRECTORY DATA AS '/srv/a'", "CREATE DIRECTORY \"data\" AS '/srv/b'",
             "CREATE TABLE SCOTT.EXT_D (ID NUMBER) ORGANIZATION EXTERNAL (TYPE ORACLE_LOADER DEFAULT DIRECTORY "
             "\"data\" LOCATION ('a.csv'))"});
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("frmExternal.cbDefaultDirectoryName"), "data");
        ui.Click("buOK");
    });
    EXPECT_TRUE(ShowTableProperties("SCOTT", "EXT_D", Database));
    // Had the box settled on DATA, pressing OK would have counted as a change and moved the table
    // to another directory.
    EXPECT_EQ(Executed(), QStringList());
}

// OK on an untouched form counts as success, and no statement goes out. The builder would write
// the terminator in double quotes where the table has single ones, so such a difference in
// spelling must not be taken for a change.
TEST_F(TableProperties, AnExternalTableLeftAsItWasSendsNothing)
{
    Prepare({"CREATE TABLE SCOTT.EXT_T (ID NUMBER) ORGANIZATION EXTERNAL (TYPE ORACLE_LOADER DEFAULT DIRECTORY D "
             "ACCESS PARAMETERS (RECORDS DELIMITED BY NEWLINE FIELDS TERMINATED BY ',') LOCATION ('a.csv'))"});
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) { ui.Click("buOK"); });
    EXPECT_TRUE(ShowTableProperties("SCOTT", "EXT_T", Database));
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TableProperties, AnExternalTableTakesTheParallelDegreeOfItsOwnFrame)
{
    Prepare({"CREATE TABLE SCOTT.EXT_T (ID NUMBER) ORGANIZATION EXTERNAL (TYPE ORACLE_LOADER DEFAULT DIRECTORY D "
             "LOCATION ('a.csv'))"});
    TDialogScript dialogs;
    // The button comes first, because the degree box is closed until the parallel mode is chosen.
    // The names include the frame, which tells its controls from those of the form's other frames.
    dialogs.Expect<TfmTableProp>(
        [](TDriver& ui) { ui.Click("frmExternal.rbParalell").Set("frmExternal.seDegree", "4").Click("buOK"); });
    EXPECT_TRUE(ShowTableProperties("SCOTT", "EXT_T", Database));
    ASSERT_EQ(Executed().size(), 1);
    // The whole statement is compared once line breaks and runs of blanks are reduced to single
    // ones, so nothing but the degree may have been altered.
    EXPECT_EQ(Executed()[0].simplified(), "ALTER TABLE SCOTT.EXT_T PARALLEL 4");
}

using GalleryTableProperties = TableProperties;

// Takes pictures of the dialogs for looking at and checks no contents. The alias for the fixture
// gives it a separate suite name, by which it can be run or left out.
TEST_F(GalleryTableProperties, Dialogs)
{
    Database.ShowStorageParameters = true;
    Prepare({"CREATE TABLE SCOTT.EXT_T (ID NUMBER, NOTE VARCHAR2(10)) ORGANIZATION EXTERNAL (TYPE ORACLE_LOADER "
             "DEFAULT DIRECTORY D ACCESS PARAMETERS (RECORDS DELIMITED BY NEWLINE FIELDS TERMINATED BY ',') "
             "LOCATION ('a.csv'))"});
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        // Taken before the click, while the second dialog is not yet in front.
        SavePicture(ui.Window(), "editors-table-properties-external");
        ui.Click("btnAccessParameters");
        ui.Click("buCancel");
    });
    dialogs.Expect<TfmAccessParams>([](TDriver& ui) {
        SavePicture(ui.Window(), "editors-table-properties-access-parameters");
        ui.Click("buCancel");
    });
    ShowTableProperties("SCOTT", "EXT_T", Database);
    // Queued after the first call has returned, for an ordinary table whose form shows other parts
    // than that of an external one.
    dialogs.Expect<TfmTableProp>([](TDriver& ui) {
        SavePicture(ui.Window(), "editors-table-properties-heap");
        ui.Click("buCancel");
    });
    ShowTableProperties("SCOTT", "EMP", Database);
}

// Tests both sides of the limit: 100000 is still refused and 100001 is the first version accepted.
// Each round makes a new dialog, so nothing is carried over from the version before.
TEST_F(TableProperties, TheReadSizeAndDataCacheOfAnExternalTableNeedALaterServerThan10Itself)
{
    for (const auto& [version, offered] : {std::pair{100000, false}, {100001, true}}) {
        Database.ServerVersion = version;
        FormPtr<TfmAccessParams> dialog = CreateForm<TfmAccessParams>();
        dialog->SetDatabase(&Database);
        EXPECT_EQ(dialog->gbStorage->isEnabled(), offered) << version;
    }
}

} // namespace
} // namespace quillon::test
