/*
 * Runs the DBF and Access importers over small table files and compares what arrives. Most files
 * are made on the spot, the DBF ones byte by byte and the Access ones through jet::TDatabase, so a
 * test controls each stored value. Results are compared as one text in which a bar parts the
 * fields and a space the records, with "-" for a null date. Handlers on OnImportErrorAdv count the
 * values that could not be read, which do not stop an import, while damage to a whole file is
 * expected as an error.
 */
#include "exportlib/access/jet_database.h"
#include "foundation/ini_file.h"
#include "importlib/access/access_importer.h"
#include "importlib/dbf/dbf_importer.h"
#include "importlib/support/import_test.h"

namespace quillon::test {
namespace {

using enum TFieldType;

/// A table with the fields BORN (date), OK (logical) and NOTE (memo).
QByteArray Dbf(char version, const QByteArrayList& records)
{
    // A memo field holds its block number as four binary bytes in version 0x30 and as ten digits
    // in the others. A record is therefore 14 or 20 bytes long: one for the deletion mark, 8 for
    // BORN, 1 for OK and the rest for NOTE.
    const char memoSize = version == 0x30 ? 4 : 10;
    // The header length 0x81 is 129 bytes: 32 for the header, 32 for each of the three fields and
    // one for the mark that ends them. The record count is put into a single byte, so a table
    // built here can hold 255 records at most.
    QByteArray table =
        (version + QByteArray(3, 0) + char(records.size()) + QByteArray::fromHex("000000 8100") + char(10 + memoSize))
            .leftJustified(32, 0);
    // A field takes 32 bytes, with its name in the first 11, its type at offset 11 and its length
    // at offset 16.
    for (const auto& [name, type, size] : {std::tuple{"born", 'D', char(8)}, {"OK", 'L', 1}, {"NOTE", 'M', memoSize}})
        table += (QByteArray(name).leftJustified(11, 0) + type + QByteArray(4, 0) + size).leftJustified(32, 0);
    return table + '\r' + records.join();
}

// Writes the table Staff and returns the path of its file. The first row has values that are
// easily spoiled: blanks around a name, noon of 1 January 2010 as 40179.5, a number of 22 digits,
// which is more than a double can hold, and a memo of 100,001 characters. The second row leaves
// NAME and BORN empty.
QString AccessFile()
{
    using enum jet::ColumnType;
    QFile file(TempPath("staff.mdb"));
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    jet::TDatabase database(file);
    const auto table = database.CreateTable("Staff", {{"ID", Integer},
                                                      {"NAME", Text, 50},
                                                      {"BORN", DateTime},
                                                      {"PAY", Decimal, 25, 2},
                                                      {"OK", Boolean},
                                                      {"NOTE", Memo}});
    table->AddRow({QString("1"), QString(" Борис "), 40179.5, QString("12345678901234567890.25"), true,
                   QString(100'000, u'я') + ' '});
    table->AddRow({QString("2"), {}, {}, QString("-1.5"), false, QString("short")});
    table->Flush();
    return file.fileName();
}

TEST(DbfImport, ReadsWhatAnotherProgramWrote)
{
    // Without a set of the user's, the table's language driver names its code page.
    for (const TDBFCharSet charSet : {dcsCp1251, dcsNone}) {
        for (const QString name : {"dbase.dbf", "foxpro.dbf"}) {
            TMemoryDataSet table({{"NAME"}, {"BORN", ftDate}, {"PAY", ftFMTBcd}, {"NOTE", ftMemo}});
            TFennick3DBF importer;
            Prepare(importer, DataFile(name), table, {"NAME", "BORN", "PAY", "NOTE"});
            // DBF numbers are stored with a point. Were the user's separators applied to them,
            // that point would part thousands and PAY would not arrive as 1234.5.
            importer.Formats.DecimalSeparator = u',';
            importer.Formats.ThousandSeparator = u'.';
            importer.CharSet = charSet;
            importer.AutoTrimValue = true;
            importer.Execute();
            EXPECT_EQ(RowsOf(table), "Ada|1915-12-10|1234.5|заметка 1 Борис  & <co>|2010-01-01|-0.25|заметка 2")
                << name;
            // A character field is filled with blanks to its width, which are no part of its value.
            importer.AutoTrimValue = false;
            EXPECT_EQ(ImportTexts(importer, DataFile(name), {"NAME"}), "Ada Борис  & <co>") << name;
        }
    }
    EXPECT_EQ(CharsetOfDBFCharSet(dcsLatin3), ctLatin3);
    EXPECT_EQ(CharsetOfDBFCharSet(dcsLatin13), ctLatin13);
    EXPECT_EQ(CharsetOfDBFCharSet(dcsCp858), ctCp858);
}

TEST(DbfImport, AFileTooShortForItsHeaderIsAnInvalidTable)
{
    TFennick3DBF importer;
    // The four bytes begin like a dBASE table but end long before the 32 bytes of a header.
    const QString file = TempFile("short.dbf", QByteArray("\x03\x7c\x01\x01", 4));
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, file, {"NAME"}); }), Contains("Table file is invalid!"));
    // So is a table whose records end before the count of its header.
    const QByteArray cut = Dbf('\x03', {" 20200101T          ", " 20200102T          "}).chopped(20);
    // The 20 bytes cut off are exactly the second record. The first is still whole, but the header
    // counts two, so the import must fail rather than return one row.
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, TempFile("cut.dbf", cut), {"OK"}); }),
                Contains("Table file is invalid!"));
}

TEST(DbfImport, SkipsRecordsAndLogsBadDatesAndMemos)
{
    const QByteArray memo(700, 'm');
    // The memo of more than 700 bytes runs over the end of its 512-byte block. The memo file must
    // be found though its name is in capitals, and the dot in the folder's name must not be taken
    // for the start of the extension. The byte 0x8D is a soft line end and arrives as a carriage
    // return.
    TempFile("v1.0/T.DBT", QByteArray(512, 0) + memo + "\x8D!\x1A\x1A");
    // The first record falls to SkipFirstRows and the second is marked as deleted. The third is
    // sound, the fourth has a month 13 and points to a memo block 77 beyond the file, and the
    // fifth is empty but for OK.
    const QString file =
        TempFile("v1.0/t.dbf", Dbf('\x83', {" 20200101T          ", "*20200102T          ", " 20200103T         1",
                                            " 20201399F        77", "         F          "}));
    TMemoryDataSet table({{"BORN", ftDate}, {"OK", ftBoolean}, {"NOTE", ftMemo}});
    TFennick3DBF importer;
    Prepare(importer, file, table, {"BORN", "OK", "NOTE"});
    importer.SkipFirstRows = 1;
    int completed = 0;
    int faults = 0;
    importer.OnImportRowComplete.Subscribe([&](TFennickRow&) { ++completed; });
    importer.OnImportErrorAdv.Subscribe([&] { ++faults; });
    importer.Execute();
    EXPECT_EQ(RowsOf(table), "2020-01-03|True|" + memo + "\r! -|False| -|False|");
    // The fourth record still becomes a row, with both bad values left empty. Its date and its
    // memo are the two faults, while the empty fields of the fifth are none.
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(faults, 2);

    // The deleted record now counts, so four of the five remain after the first is skipped.
    importer.SkipDeleted = false;
    EXPECT_EQ(ImportTexts(importer, file, {"OK"}), "T T F F");
    // A name with another extension opens the table of that name.
    EXPECT_EQ(ImportTexts(importer, TempFile("v1.0/t.dat", "not a table"), {"OK"}), "T T F F");
    // The three contents are a table cut within its last record, one cut within its header, and
    // bytes that are no table at all.
    for (const QByteArray& content : {ReadBytes(file).chopped(5), ReadBytes(file).left(20), QByteArray(200, 'x')})
        EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, TempFile("bad.dbf", content), {"OK"}); }), Contains("bad.dbf"));
    // Unlike a damaged file, a file of no bytes is read as a table without records.
    EXPECT_EQ(ImportTexts(importer, TempFile("empty.dbf", ""), {"OK"}), "");
}

TEST(DbfImport, AMemoThatFillsItsBlocksEndsBeforeTheNextOne)
{
    // The marks of its end open the block after it, and the next memo follows them.
    TempFile("v2/T.DBT", QByteArray(512, 0) + QByteArray(512, 'a') + QByteArray("\x1A\x1A").leftJustified(512, 0)
                             + "second\x1A\x1A");
    // Block 0 is the header of the memo file, block 1 is filled by the 512 letters, block 2 has
    // only the end marks and block 3 holds the second memo. The records therefore point to blocks
    // 1 and 3.
    const QString file = TempFile("v2/t.dbf", Dbf('\x83', {" 20200101T         1", " 20200102T         3"}));
    TFennick3DBF importer;
    EXPECT_EQ(ImportTexts(importer, file, {"NOTE"}), QString(512, u'a') + " second");
}

TEST(DbfImport, ReadsFoxProMemosInTheirCharacterSet)
{
    // The header sets a block size of 16 bytes and fills block 0. Block 1 is a text (type 1) of
    // two bytes, 8D A5, which are "Не" in code page 866. Block 2 is of type 0, a picture, for
    // which a placeholder is imported.
    TempFile("t.fpt",
             QByteArray::fromHex(
                 "00000003 0000 0010 0000000000000000  00000001 00000002 8da5 000000000000  00000000 00000001 00"));
    // The block number is stored in binary with its lowest byte first.
    const auto record = [](char block) { return "         T" + (block + QByteArray(3, 0)); };
    TFennick3DBF importer;
    // The tables made by Dbf name no language driver, so the character set has to be given here.
    importer.CharSet = dcsCp866;
    EXPECT_EQ(ImportTexts(importer, TempFile("t.dbf", Dbf(0x30, {record(1), record(2)})), {"NOTE"}), "Не (Picture)");
}

TEST(DbfImport, ReadsTheBinaryFieldsOfVisualFoxPro)
{
    // Joins the raw memory of the values behind the blank that marks a record as not deleted. The
    // type of each argument decides how many bytes it takes, so integers must be passed as qint32
    // or qint64 to match their fields.
    const auto bytes = [](auto... values) {
        QByteArray record = " ";
        ((record += QByteArray(reinterpret_cast<const char*>(&values), sizeof(values))), ...);
        return record;
    };
    // The header length 0xA1 is 161 bytes, 32 + 4 * 32 + 1, and the record length 0x1D is 29, 1 +
    // 8 + 8 + 8 + 4.
    QByteArray table = (QByteArray("\x31") + QByteArray(3, 0) + char(3) + QByteArray::fromHex("000000 a100 1d00"))
                           .leftJustified(32, 0);
    for (const char type : {'T', 'Y', 'B', 'I'})
        table += (QByteArray(1, type).leftJustified(11, 0) + type + QByteArray(4, 0) + char(type == 'I' ? 4 : 8))
                     .leftJustified(32, 0);
    // A time is a Julian day number and the milliseconds of that day: 2,455,198 is 1 January 2010
    // and 45,000,250 is a quarter of a second past 12:30. Currency counts ten-thousandths, so
    // 123,456,789 is 12345.6789. A day and time of zero are an empty value, but negative
    // milliseconds are the one fault counted below.
    table += '\r' + bytes(qint32(2'455'198), qint32(45'000'250), qint64(123'456'789), 0.1, qint32(70'000))
             + bytes(qint32(0), qint32(0), qint64(-5'000), -1e300, qint32(-3))
             + bytes(qint32(2'455'198), qint32(-1), qint64(1), 0.0, qint32(0));
    TFennick3DBF importer;
    int faults = 0;
    importer.OnImportErrorAdv.Subscribe([&] { ++faults; });
    EXPECT_EQ(ImportTexts(importer, TempFile("fox.dbf", table), {"T", "Y", "B", "I"}),
              "01/01/2010 12:30:00|12345.6789|0.1|70000 |-0.5000|-1e+300|-3 |0.0001|0|0");
    EXPECT_EQ(faults, 1);
}

TEST(DbfImport, AFieldIsFoundByAllTenLettersOfItsName)
{
    // The name fills ten of its eleven bytes and the last one is zero. The import asks for it in
    // small letters, so case must not matter either.
    const QByteArray table =
        (QByteArray("\x03") + QByteArray(3, 0) + char(1) + QByteArray::fromHex("000000 4100 0500")).leftJustified(32, 0)
        + (QByteArray("CITY_OF_AB").leftJustified(11, 0) + 'C' + QByteArray(4, 0) + char(4)).leftJustified(32, 0)
        + "\r Oslo";
    TFennick3DBF importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("city.dbf", table), {"city_of_ab"}), "Oslo");
}

TEST(AccessImport, ARowWhoseValuesAreAllEmptyIsLeftOutWhenAsked)
{
    TADO_Fennick3Access importer;
    importer.TableName = "Staff";
    // A row is judged by the mapped columns alone: the second one is left out because its NAME is
    // empty, although its ID and PAY have values.
    importer.ImportEmptyRows = false;
    EXPECT_EQ(ImportTexts(importer, AccessFile(), {"NAME"}), " Борис ");
}

TEST(AccessImport, ReadsATableOrAQuery)
{
    TMemoryDataSet table(
        {{"NAME"}, {"BORN", ftDateTime}, {"PAY", ftFMTBcd}, {"OK", ftBoolean}, {"NOTE", ftMemo}, {"X"}});
    TADO_Fennick3Access importer;
    // Columns are found whatever the case of their names. MISSING is no column of the table, so
    // the field X stays empty and the import goes on.
    Prepare(importer, AccessFile(), table, {"name", "BORN", "PAY=x", "OK", "NOTE", "MISSING"});
    importer.AutoTrimValue = true;
    importer.TableName = "staff";
    // The long memo is shortened to "…" for the comparison. It keeps the blank at its end, though
    // AutoTrimValue takes the blanks off the name.
    const QString rows = "Борис|2010-01-01 12:00:00|12345678901234567890.25|True|… | -|-|-1.5|False|short|";
    importer.Execute();
    EXPECT_EQ(RowsOf(table).replace(QString(100'000, u'я'), "…"), rows);

    // Closing and opening the table again drops the rows of the first import, so the query must
    // deliver the same rows by itself.
    table.Close();

    table.Open();
    importer.SourceType = isSQL;
    importer.SQL = {"select *", "from [Staff]"};
    importer.Execute();
    EXPECT_EQ(RowsOf(table).replace(QString(100'000, u'я'), "…"), rows);

    QStringList types;
    for (const TAccessFieldInfo& field : importer.FieldInfo())
        types << field.Name + ':' + field.TypeText;
    EXPECT_EQ(types.join(' '), "ID:Number NAME:Text(50) BORN:Date/Time PAY:Number OK:Yes/No NOTE:Memo");
    EXPECT_EQ(importer.TableNames(), QStringList{"Staff"});

    // The query gives 3 for ID 2 and then 1.5 for ID 1, and the first of these is skipped. Rows
    // are thus counted in the order of the query, not of the table.
    importer.SkipFirstRows = 1;
    importer.SQL = {"select ID * 1.5 as N from Staff where ID < 10 order by ID desc"};
    EXPECT_EQ(ImportTexts(importer, importer.FileName(), {"N"}), "1.5");
    // A statement that returns no rows has no fields to describe and is refused.
    importer.SQL = {"vacuum into '" + TempPath("copy") + "'"};
    EXPECT_EQ(ErrorOf([&] { importer.FieldInfo(); }), "The statement is not a query");
}

TEST(AccessImport, DamageIsAnErrorThatNamesTheFile)
{
    const QByteArray sound = ReadBytes(AccessFile());
    TADO_Fennick3Access importer;
    importer.TableName = "Staff";
    // These are a file that is no database, one cut near its start and one cut in half.
    for (const QByteArray& content : {QByteArray("text"), sound.left(5000), sound.left(sound.size() / 2)})
        EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, TempFile("bad.mdb", content), {"NOTE"}); }),
                    Contains("bad.mdb"));
    // A file that was cut off past its catalog tells so, rather than having no tables.
    importer.SetFileName(TempFile("cut.mdb", sound.chopped(1000)));
    EXPECT_THAT(ErrorOf([&] { importer.TableNames(); }), Contains("cut off"));
}

TEST(AccessImport, ASavedQueryReplacesTheLongerOneOfTheTemplate)
{
    TADO_Fennick3Access importer;
    importer.SQL = {"select *", "from t", "where 1 = 1"};
    TIniFile ini;
    importer.SaveOptions(ini);
    // The second save goes into the same template. Had it left the second and third line of the
    // longer query there, they would be loaded as part of the new one.
    importer.SQL = {"select 1"};
    importer.SaveOptions(ini);
    TADO_Fennick3Access other;
    other.LoadOptions(ini);
    EXPECT_EQ(other.SQL, QStringList{"select 1"});
}

TEST(AccessImport, KeepsThePasswordOutOfTemplatesAndInsideItsAttribute)
{
    TADO_Fennick3Access importer;
    importer.SetFileName("a.ACCDB");
    // The password has both a semicolon, which would end the attribute early, and a quote, which
    // must be doubled inside the quotes.
    importer.Password = "x;\"y";
    importer.SQL = {"select 1", "from t"};
    EXPECT_EQ(importer.ConnectionString(),
              R"(Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.ACCDB;Jet OLEDB:Database Password="x;""y")");
    // Blanks at its ends would be lost without the quotes.
    importer.Password = " pw";
    EXPECT_TRUE(importer.ConnectionString().endsWith(R"(Database Password=" pw")"));
    // The provider by the file's extension: a newer file always names its password, an older one its login and
    // password where it has them.
    for (const auto& [file, login, password, text] : {
             std::tuple{"b.accdb", "", "", "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=b.accdb;Password="},
             {"b.accdb", "admin", "pw", "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=b.accdb;Password=pw"},
             {"b.mdb", "admin", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=b.mdb;User ID=admin"},
             {"b.mdb", "", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=b.mdb"},
         }) {
        // A new importer for each case keeps the login and password of one case out of the next.
        TADO_Fennick3Access each;
        each.SetFileName(file);
        each.Login = login;
        each.Password = password;
        EXPECT_EQ(each.ConnectionString(), text);
    }
    TIniFile ini;
    importer.SaveOptions(ini);
    // Both values are checked at once: the password entry is there but empty, as the default
    // "missing" does not show, and the second line of the query follows it.
    EXPECT_EQ(ini.ReadString("ACCESS_OPTIONS", "Password", "missing") + ini.ReadString("SQL", "Line002"), "from t");

    // "ab" and its checksum.
    ini.WriteString("ACCESS_OPTIONS", "Password", "C40026016162");
    importer.LoadOptions(ini);
    // Without a key the stored password cannot be read, and loading also clears the one set
    // before.
    EXPECT_EQ(importer.Password, "");
    importer.LegacyPasswordKey = " ";
    // The key has one character for a password of two, so it is used again for the second.
    importer.LoadOptions(ini);
    EXPECT_EQ(importer.Password, "AB");
    // Each byte is unscrambled by the byte of the key at its own place.
    importer.LegacyPasswordKey = " !";
    importer.LoadOptions(ini);
    EXPECT_EQ(importer.Password, "AC");
    // The options were loaded three times, yet the query still has two lines: loading replaces
    // them and does not add to them.
    EXPECT_EQ(importer.SQL.size(), 2);
}

TEST(DbfImport, ReadsDatesAtTheirBoundsAndAnEmptyOneAsNull)
{
    struct Case {
        QByteArray Stored;
        QString Value;
        int Faults;
    };
    // Zeros and blanks both stand for no date and are not faults. The years 1 and 9999 are the
    // bounds, and 29 February exists in 2024 but not in 2023, where the value becomes null and
    // counts as a fault.
    for (const auto& [stored, value, faults] :
         {Case{"00000000", "-", 0}, Case{"        ", "-", 0}, Case{"00010101", "0001-01-01", 0},
          Case{"99991231", "9999-12-31", 0}, Case{"20240229", "2024-02-29", 0}, Case{"20230229", "-", 1}}) {
        TMemoryDataSet table({{"BORN", ftDate}});
        TFennick3DBF importer;
        Prepare(importer, TempFile("dates.dbf", Dbf('\x03', {' ' + stored + "T          "})), table, {"BORN"});
        int found = 0;
        importer.OnImportErrorAdv.Subscribe([&] { ++found; });
        importer.Execute();
        EXPECT_EQ(RowsOf(table), value) << stored.data();
        EXPECT_EQ(found, faults) << stored.data();
    }
}

TEST(DbfImport, ARecordIsAsLongAsTheHeaderSaysThoughItsFieldsAreShorter)
{
    // Some programs pad each record beyond its fields.
    QByteArray padded = Dbf('\x03', {" 20200101T          xyz", " 20200102F          xyz"});
    // Byte 10 is the low byte of the record length, which grows from 20 to 23. A reader that added
    // up the field lengths instead would begin the second record at "xyz".
    padded[10] = char(padded[10] + 3);
    TMemoryDataSet table({{"BORN", ftDate}, {"OK", ftBoolean}});
    TFennick3DBF importer;
    Prepare(importer, TempFile("padded.dbf", padded), table, {"BORN", "OK"});
    importer.Execute();
    EXPECT_EQ(RowsOf(table), "2020-01-01|True 2020-01-02|False");
}

TEST(AccessImport, AQueryComparesTextsAsAccessDoesWithoutCase)
{
    TADO_Fennick3Access importer;
    importer.SourceType = isSQL;
    // The stored text is "short", so the row is found only if the comparison ignores case.
    importer.SQL = {"select ID from Staff where NOTE = 'SHORT' order by ID"};
    EXPECT_EQ(ImportTexts(importer, AccessFile(), {"ID"}), "2");
}

TEST(AccessImport, ATextKeepsCharactersBeyondTheBasicPlane)
{
    const QString name = TempPath("emoji.mdb");
    {
        // The block ends the database and closes the file before the importer opens it by name.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        jet::TDatabase database(file);
        const auto table = database.CreateTable("T", {{"S", jet::ColumnType::Text, 20}, {"M", jet::ColumnType::Memo}});
        // The emoji takes two UTF-16 units, which must stay together in the text column and in the
        // memo, where it follows Cyrillic letters.
        table->AddRow({QString("a😀b"), QString("Жук 😀")});
        table->Flush();
    }
    TADO_Fennick3Access importer;
    importer.TableName = "T";
    EXPECT_EQ(ImportTexts(importer, name, {"S", "M"}), "a😀b|Жук 😀");
}

TEST(AccessImport, ATimeWithoutADayIsReadAsATime)
{
    const QString name = TempPath("times.mdb");
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        jet::TDatabase database(file);
        const auto table = database.CreateTable("T", {{"AT", jet::ColumnType::DateTime}});
        // Access counts days from 30 December 1899, and the fraction is the time. So 0.5 is noon
        // without a day, 40179.25 is six o'clock on 1 January 2010, and 0.0 is midnight rather
        // than an empty value.
        for (const double day : {0.5, 40179.25, 0.0})
            table->AddRow({day});
        table->Flush();
    }
    TADO_Fennick3Access importer;
    importer.TableName = "T";
    EXPECT_EQ(ImportTexts(importer, name, {"AT"}), "12:00:00 01/01/2010 06:00:00 00:00:00");
}

TEST(AccessImport, BinaryValuesArriveAsTheirBytesUntrimmed)
{
    // Bytes of every range, blanks at both ends included, go into a BLOB field and a field of bytes unchanged.
    TMemoryDataSet table({{"B", ftBlob}, {"V", ftVarBytes, 20}});
    TADO_Fennick3Access importer;
    // The same column is mapped twice, to fill both fields from one value.
    Prepare(importer, AccessFile(), table, {"B", "B"});
    importer.AutoTrimValue = true;
    importer.SourceType = isSQL;
    // The value begins and ends with 0x20, a blank, which AutoTrimValue would cut off if the bytes
    // were treated as text.
    importer.SQL = {"select X'2000017F80819FA0FF20' as B from Staff where ID = 1"};
    importer.Execute();
    ASSERT_EQ(table.RecordCount(), 1);
    for (const int field : {0, 1})
        EXPECT_EQ(table.ValueAt(0, field).ToBytes().toHex(), "2000017f80819fa0ff20") << field;
}

TEST(AccessImport, ACurrencyColumnIsOfTheTypeCurrency)
{
    // The file is declared outside the block so that the database ends first and the file is
    // closed after it.
    QFile file(TempPath("money.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    {
        jet::TDatabase database(file);
        const auto table =
            database.CreateTable("Pay", {{"ID", jet::ColumnType::Integer}, {"AMOUNT", jet::ColumnType::Currency}});
        table->AddRow({QString("1"), QString("12.5")});
        table->Flush();
    }
    file.close();
    TADO_Fennick3Access importer;
    importer.TableName = "Pay";
    EXPECT_EQ(ImportTexts(importer, file.fileName(), {"AMOUNT"}), "12.5");
    QStringList types;
    for (const TAccessFieldInfo& field : importer.FieldInfo())
        types << field.Name + ':' + field.TypeText;
    EXPECT_EQ(types.join(' '), "ID:Number AMOUNT:Currency");
}

} // namespace
} // namespace quillon::test
