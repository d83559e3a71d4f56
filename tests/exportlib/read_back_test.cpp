/*
 * Writes small tables through the exporters and checks the files with readers from outside: Python
 * modules, xmllint, mdb-export and a headless office program. The fixture holds the rows and the
 * null text; Read hands both to an exporter, runs it and returns what a Python script prints about
 * the file, which a test compares with literal text. Tests that need other formats, another data
 * set or another reader set up the exporter themselves. The expected texts therefore also record
 * what a format or its reader cannot hold, such as a time in a DBF date. The last test reads no
 * values: it checks that nothing of an older, longer file is left.
 */
#include "exportlib/access/access_export.h"
#include "exportlib/dbf/dbf_export.h"
#include "exportlib/format_options.h"
#include "exportlib/markup/html_export.h"
#include "exportlib/markup/xml_export.h"
#include "exportlib/office/docx_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/office/xlsx_export.h"
#include "exportlib/pdf/pdf_export.h"
#include "exportlib/rtf/rtf_export.h"
#include "exportlib/sql/sql_export.h"
#include "exportlib/support/export_test.h"
#include "exportlib/text/ascii_export.h"
#include "exportlib/text/latex_export.h"
#include "exportlib/xls/xls_export.h"
#include "support/testing.h"

namespace quillon {
namespace {

/// The same awkward rows in every format, with the settings that the wizard starts with, and a reader of each format
/// that another project wrote. Each reader prints the rows as Python sees their values, so that a value that comes
/// back changed, or a NULL that comes back as a text, shows.
class ReadBack : public test::TExportTest {
protected:
    // The same word as the text in S of the second row, so an exporter that writes both alike is
    // caught.
    ReadBack() { Formats.SetNULLString("null"); }

    // Replaces the exporter's Formats, DataSet and FileName, so a test sets only the other
    // options, and sets them before the call. Scripts open the file by its bare name, so Python
    // has to run in the directory that Path points into.
    std::string Read(TZundel4Text& exporter, const QString& name, const QString& script)
    {
        exporter.Formats = Formats;
        exporter.DataSet = &Rows;
        exporter.FileName = Path(name);
        exporter.Execute();
        return Python(Prelude + script);
    }

    // repr puts quotes around a text and none around None or a number, so 'null' and None stay
    // apart in the output. Only Read puts this in front of a script; a script given straight to
    // Python has to import its own modules and cannot call show.
    const QString Prelude = "import datetime, re, zipfile\n"
                            "def show(rows):\n"
                            "    for row in rows: print(*[repr(v) for v in row], sep='|')\n";

    // 9007199254740993 is 2^53 + 1, the first whole number that a double cannot hold: it would
    // come back ending in 992. 0.30000000000000004 needs all 17 digits, or it turns into 0.3. The
    // two days of 1900 lie on either side of the 29 February that Excel wrongly counts in that
    // year, and 1850 lies before its first day. The last text has a line break, a tab, quotes,
    // Cyrillic and a character outside the 16-bit range. N, D, T and B each hold one NULL.
    TMemoryDataSet Rows{{{"N", ftLargeint},
                         {"F", ftFloat},
                         {"D", ftFMTBcd},
                         {"T", ftDateTime},
                         {"DAY", ftDate},
                         {"S", ftWideString, 40},
                         {"B", ftBoolean}},
                        {{9007199254740993, -12345.6789, 1234.5, TTimestamp(QDate(2024, 2, 29), QTime(13, 5, 7, 250)),
                          QDate(1900, 1, 15), "  lead  and  runs ", true},
                         {2, 0.30000000000000004, TValue(), TValue(), QDate(1900, 3, 1), "null", false},
                         {TValue(), 1.5e300, 0.001, TTimestamp(QDate(1850, 3, 4), QTime(10, 0)), QDate(2008, 1, 1),
                          "a\r\nb\tc \"q\" Жук 😀", TValue()}}};
};

TEST_F(ReadBack, TextFormatsKeepEveryDigitAndTellNullFromItsText)
{
    TZundel4ASCII csv;
    csv.SetExportType(TZundelASCIIType::etCSV);
    // Python's csv.reader splits at commas unless told otherwise, so the separator is fixed here.
    csv.CSVComma = u',';
    // newline='' keeps the CR LF inside the quoted field as it was written, and utf-8-sig drops a
    // byte order mark if there is one.
    EXPECT_EQ(Read(csv, "out.csv", "import csv\nshow(csv.reader(open('out.csv', encoding='utf-8-sig', newline='')))"),
              "'N'|'F'|'D'|'T'|'DAY'|'S'|'B'\n"
              "'9007199254740993'|'-12345.6789'|'1234.5'|'2024-02-29 13:05:07.25'|'1900-01-15'|'  lead  and  runs '|"
              "'true'\n"
              "'2'|'0.30000000000000004'|'null'|'null'|'1900-03-01'|'null'|'false'\n"
              "'null'|'1.5E300'|'0.001'|'1850-03-04 10:00:00'|'2008-01-01'|'a\\r\\nb\\tc \"q\" Жук 😀'|'null'");
    // The text "null" is quoted, and NULL is not.
    const std::string content = Content("out.csv");
    // csv.reader strips the quotes and returns 'null' for both, so only the raw file can show the
    // difference.
    EXPECT_NE(content.find(",null,null,1900-03-01,\"null\",false"), std::string::npos) << content;

    TZundel4SQL sql;
    sql.TableName = "T";
    // The database in memory starts empty, so the script has to create T before its rows go in.
    sql.CreateTable = true;
    // SQLite has no boolean type, so B comes back as 1 and 0. Its integers have 64 bits, so N
    // keeps its last digit.
    EXPECT_EQ(Read(sql, "out.sql",
                   "import sqlite3\nd = sqlite3.connect(':memory:')\n"
                   "d.executescript(open('out.sql', encoding='utf-8-sig', newline='').read())\n"
                   "show(d.execute('select * from T'))"),
              "9007199254740993|-12345.6789|1234.5|'2024-02-29 13:05:07.25'|'1900-01-15'|'  lead  and  runs '|1\n"
              "2|0.30000000000000004|None|None|'1900-03-01'|'null'|0\n"
              "None|1.5e+300|0.001|'1850-03-04 10:00:00'|'2008-01-01'|'a\\r\\nb\\tc \"q\" Жук 😀'|None");

    TZundel4XML xml;
    // r.get gives None for an attribute that is absent, which is how a NULL shows here. A parser
    // turns a bare line break in an attribute into a space, so \r\n comes back only if it was
    // written as character references.
    EXPECT_EQ(Read(xml, "out.xml",
                   "import xml.etree.ElementTree as x\n"
                   "show([[r.get(n) for n in 'N F D T DAY S B'.split()] for r in x.parse('out.xml').iter('ROW')])"),
              "'9007199254740993'|'-12345.6789'|'1234.5'|'2024-02-29T13:05:07.25'|'1900-01-15T00:00:00'|"
              "'  lead  and  runs '|'true'\n"
              "'2'|'0.30000000000000004'|None|None|'1900-03-01T00:00:00'|'null'|'false'\n"
              "None|'1.5E+300'|'0.001'|'1850-03-04T10:00:00'|'2008-01-01T00:00:00'|'a\\r\\nb\\tc \"q\" Жук 😀'|None");
}

TEST_F(ReadBack, TheWizardsFirstFormatsKeepEveryDigit)
{
    // Those of the user's locale, as the wizard starts with them.
    TZundelFormats wizard;
    // Fills the formats from a default TExportFormats. Read is not used in this test, because it
    // would put the fixture's Formats in their place.
    TExportFormats().ApplyTo(wizard);
    TZundel4ASCII csv;
    csv.SetExportType(TZundelASCIIType::etCSV);
    csv.Formats = wizard;
    csv.DataSet = &Rows;
    csv.FileName = Path("out.csv");
    csv.Execute();
    const std::string text = Content("out.csv");
    // The CSV follows the locale's decimal separator: where that is a comma, the number looked for
    // is -12345,6789. A search for the bare value also finds it inside quotes.
    for (const QString& value : {QString("9007199254740993"), "-12345" + QString(wizard.DecimalSeparator()) + "6789",
                                 QString("2024-02-29 13:05:07.25")})
        EXPECT_NE(text.find(value.toStdString()), std::string::npos) << value.toStdString() << '\n' << text;

    TZundel4SQL sql;
    sql.Formats = wizard;
    sql.DataSet = &Rows;
    sql.FileName = Path("out.sql");
    sql.Execute();
    // The point is spelled out here, unlike in the CSV: an SQL number must not follow the locale,
    // since a comma would split it into two values.
    EXPECT_NE(Content("out.sql").find("9007199254740993,-12345.6789,1234.5,"), std::string::npos) << Content("out.sql");
}

TEST_F(ReadBack, XmlWritesACLOBAsBase64OfItsText)
{
    TMemoryDataSet notes({{"C", ftOraClob}}, {{"a \"b\" <c>\r\nЖук 😀"}, {TValue()}});
    TZundel4XML xml;
    xml.DataSet = &notes;
    xml.Options.ExportXSDSchema = true;
    // xtAccess has to come last. Both rounds write clob.xml, and the xmllint check after the loop
    // needs the Access file and its schema.
    for (const auto layout : {TZundelXMLType::xtDatapacket2, TZundelXMLType::xtAccess}) {
        xml.Options.DocumentType = layout;
        xml.FileName = Path("clob.xml");
        xml.Execute();
        // One layout keeps C as an attribute of ROW, the other as an element of its own, and the
        // script gathers both. The NULL of the second row gives None in the first layout, where
        // the ROW is there without its attribute, but no entry at all in Access, where the element
        // is left out.
        EXPECT_EQ(
            Python("import base64, xml.etree.ElementTree as x\nr = x.parse('clob.xml')\n"
                   "decode = lambda t: base64.b64decode(t).decode() if t else None\n"
                   "print(repr([decode(e.get('C')) for e in r.iter('ROW')] + [decode(e.text) for e in r.iter('C')]))"),
            layout == TZundelXMLType::xtAccess ? "['a \"b\" <c>\\r\\nЖук 😀']" : "['a \"b\" <c>\\r\\nЖук 😀', None]");
    }
    // Access takes it as a memo, which holds more than the 255 characters of a text.
    EXPECT_EQ(
        Python("import subprocess\nr = subprocess.run(['xmllint', '--noout', '--schema', 'clob.xsd', 'clob.xml'], "
               "capture_output=True, text=True)\nprint(r.returncode, r.stderr.strip(), "
               "'od:jetType=\"memo\"' in open('clob.xsd').read())"),
        "0 clob.xml validates True");
}

TEST_F(ReadBack, AccessXmlMeetsItsOwnSchema)
{
    TZundel4XML xml;
    xml.Options.DocumentType = TZundelXMLType::xtAccess;
    xml.Options.ExportXSDSchema = true;
    // xmllint reports success on its error stream too, so the expected text is the exit code 0
    // followed by that message.
    EXPECT_EQ(Read(xml, "out.xml",
                   "import subprocess\nr = subprocess.run(['xmllint', '--noout', '--schema', 'out.xsd', 'out.xml'], "
                   "capture_output=True, text=True)\nprint(r.returncode, r.stderr)"),
              "0 out.xml validates");
    // Each column's type as Access reads it: a big integer is no currency.
    EXPECT_EQ(Python("import re\nprint(*re.findall(r'name=\"(\\w+)\"[^>]*od:sqlSType=\"(\\w+)\"', "
                     "open('out.xsd').read()))"),
              "('N', 'bigint') ('F', 'money') ('D', 'money') ('T', 'datetime') ('DAY', 'datetime') ('S', 'nvarchar') "
              "('B', 'bit')");
}

TEST_F(ReadBack, WorkbooksHoldTypedCellsAndEmptyOnesForNull)
{
    // Undoes the _xHHHH_ escapes of workbook strings: _x000D_ becomes chr(13), a carriage return.
    // Values that are not strings pass through unchanged. It uses re, which Prelude imports.
    const QString code = "code = lambda v: re.sub('_x([0-9A-F]{4})_', lambda m: chr(int(m[1], 16)), v) "
                         "if isinstance(v, str) else v\n";
    TZundel4Xlsx xlsx;
    // min_row=2 skips the titles. The moment in 1850 has no serial number in a workbook's
    // calendar, so it is expected as a text, while the other dates come back as real dates.
    EXPECT_EQ(Read(xlsx, "out.xlsx",
                   code
                       + "import openpyxl\n"
                         "show([map(code, r) for r in openpyxl.load_workbook('out.xlsx').active.iter_rows(min_row=2, "
                         "values_only=True)])"),
              "9007199254740993|-12345.6789|1234.5|datetime.datetime(2024, 2, 29, 13, 5, 7, 250000)|"
              "datetime.datetime(1900, 1, 15, 0, 0)|'  lead  and  runs '|True\n"
              "2|0.30000000000000004|None|None|datetime.datetime(1900, 3, 1, 0, 0)|'null'|False\n"
              "None|1.5e+300|0.001|'03/04/1850 10:00:00'|datetime.datetime(2008, 1, 1, 0, 0)|"
              "'a\\r\\nb\\tc \"q\" Жук 😀'|None");

    TZundel4XLS xls;
    // Cell types 0 and 6 are empty and blank, and 3 is a date, which needs the book's datemode to
    // be turned into a day. Numbers here are doubles, so N ends in 992 rather than 993; booleans
    // print as 1 and 0, and CR LF comes back as a single \n.
    EXPECT_EQ(Read(xls, "out.xls",
                   "import xlrd\nb = xlrd.open_workbook('out.xls')\ns = b.sheet_by_index(0)\n"
                   "v = lambda c: xlrd.xldate_as_datetime(c.value, b.datemode) if c.ctype == 3 else (None if c.ctype "
                   "in (0, 6) else c.value)\n"
                   "show([[v(c) for c in s.row(r)] for r in range(1, s.nrows)])"),
              "9007199254740992.0|-12345.6789|1234.5|datetime.datetime(2024, 2, 29, 13, 5, 7, 250000)|"
              "datetime.datetime(1900, 1, 15, 0, 0)|'  lead  and  runs '|1\n"
              "2.0|0.30000000000000004|None|None|datetime.datetime(1900, 3, 1, 0, 0)|'null'|0\n"
              "None|1.5e+300|0.001|'03/04/1850 10:00:00'|datetime.datetime(2008, 1, 1, 0, 0)|'a\\nb\\tc \"q\" Жук 😀'|"
              "None");

    TZundel4ODS ods;
    // Attribute keys are pairs of namespace and name, so k[1] is the bare name. A cell without a
    // value-type counts as NULL. The paragraphs of a text are joined with \n, so its CR LF reads
    // as one \n. Dates are ISO text, so 1850 needs no special case.
    EXPECT_EQ(Read(ods, "out.ods",
                   "from odf.opendocument import load\nfrom odf import table, teletype\n"
                   "def v(c):\n"
                   "    a = {k[1]: w for k, w in c.attributes.items()}\n"
                   "    t = a.get('value-type')\n"
                   "    return None if t is None else a['value'] if t == 'float' else a['date-value'] if t == 'date' "
                   "else a['boolean-value'] == 'true' if t == 'boolean' "
                   "else '\\n'.join(teletype.extractText(p) for p in c.childNodes)\n"
                   "rows = load('out.ods').spreadsheet.getElementsByType(table.TableRow)[1:]\n"
                   "show([[v(c) for c in r.getElementsByType(table.TableCell)] for r in rows])"),
              "'9007199254740993'|'-12345.6789'|'1234.5'|'2024-02-29T13:05:07.25'|'1900-01-15'|"
              "'  lead  and  runs '|True\n"
              "'2'|'0.30000000000000004'|None|None|'1900-03-01'|'null'|False\n"
              "None|'1.5E+300'|'0.001'|'1850-03-04T10:00:00'|'2008-01-01'|'a\\nb\\tc \"q\" Жук 😀'|None");
}

TEST_F(ReadBack, TablesOfDatabasesHoldTheirValues)
{
    TZundel4DBF dbf;
    // The reader takes the code page that the table's language driver names.
    TMemoryDataSet western({{"S", ftWideString, 10}}, {{"café ½"}});
    dbf.Encoding = ExportEncoding::Ansi;
    dbf.DataSet = &western;
    dbf.FileName = Path("ansi.dbf");
    dbf.Execute();
    EXPECT_EQ(Python("import dbfread\nprint([r['S'] for r in dbfread.DBF('ansi.dbf')])"), "['café ½']");
    // The same exporter goes on to the second file: Read replaces the data set and the name, so
    // only the encoding has to change. This time the reader is told the encoding.
    dbf.Encoding = ExportEncoding::Utf8;
    // A DBF date holds no time, so T comes back as a day. Character fields are padded with spaces,
    // so the trailing space of the first text cannot be told from the padding and is lost; the
    // leading ones stay.
    EXPECT_EQ(
        Read(dbf, "out.dbf", "import dbfread\nshow([r.values() for r in dbfread.DBF('out.dbf', encoding='utf-8')])"),
        "9007199254740993|-12345.6789|1234.5|datetime.date(2024, 2, 29)|datetime.date(1900, 1, 15)|"
        "'  lead  and  runs'|True\n"
        "2|0.30000000000000004|None|None|datetime.date(1900, 3, 1)|'null'|False\n"
        "None|1.5e+300|0.001|datetime.date(1850, 3, 4)|datetime.date(2008, 1, 1)|'a\\r\\nb\\tc \"q\" Жук 😀'|None");
}

TEST_F(ReadBack, AccessHoldsWhatItsTypesCan)
{
    // Its reader knows no emoji and no day before 1900.
    Rows.Last();
    // Changes the third row in place: field 3 is T and field 5 is S, counted from 0. The other
    // rows stay as the fixture made them.
    Rows.Edit();
    Rows.Field(3).SetValue(TTimestamp(QDate(2000, 3, 4), QTime(10, 0)));
    Rows.Field(5).SetValue("a\r\nb\tc \"q\" Жук");
    Rows.Post();
    TZundel4Access access;
    access.Formats = Formats;
    access.DataSet = &Rows;
    access.DatabaseName = Path("out.mdb");
    access.Execute();
    // -H leaves out the titles and -Q the quotes, so a NULL is just nothing between two bars. The
    // time format stops at whole seconds, so the quarter second does not show. A yes/no column of
    // Access has no NULL, so the last B reads 0.
    EXPECT_EQ(
        test::RunProgram("mdb-export", {"-H", "-Q", "-d", "|", "-T", "%F %T", Path("out.mdb"), "ExportResult"})
            .toStdString(),
        "9007199254740993|-12345.6789|1234.5000000000|2024-02-29 13:05:07|1900-01-15 00:00:00|  lead  and  runs |1\n"
        "2|0.3|||1900-03-01 00:00:00|null|0\n"
        "|1.5e+300|0.0010000000|2000-03-04 10:00:00|2008-01-01 00:00:00|a\r\nb\tc \"q\" Жук|0\n");
}

// Each format is converted into a directory of its own, since both results are called out.csv:
// out.dif becomes out_dif, and without its last four characters that leaves out. The profile is
// made in the working directory, so the run does not depend on the user's own.
TEST_F(ReadBack, AnotherSpreadsheetReadsDifAndSylkValueForValue)
{
    // As comma-separated UTF-8 with every text quoted, and numbers as they are held rather than as they are shown.
    const QString convert =
        "import subprocess, csv, os\n"
        "def convert(name):\n"
        "    subprocess.run(['soffice', '-env:UserInstallation=file://' + os.getcwd() + '/profile', '--headless',\n"
        "                    '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false,false,false',\n"
        "                    '--outdir', name + '.d', name], capture_output=True)\n"
        "    show(csv.reader(open(name + '.d/' + name.replace('.', '_')[:-4] + '.csv', encoding='utf-8', newline='')))\n";
    // It shows a number by its general format, which has 15 digits: the files hold them all. Both formats are in a
    // code page of one byte, and a text of DIF has one line.
    const std::string head = "'N'|'F'|'D'|'T'|'DAY'|'S'|'B'\n'9.00719925474099E+015'|'-12345.6789'|'1234.5'|"
                             "'2024-02-29 13:05:07.25'|'1900-01-15'|'  lead  and  runs '|";
    // The formats differ in two places. DIF gives booleans as 1 and 0 and turns the line break
    // into a space; SYLK gives true and false and keeps a break. In both, the three Cyrillic
    // letters become three question marks and the emoji one, and a NULL reads as an empty text.
    const std::pair<QString, std::string> cases[] = {
        {"out.dif", head
                        + "'1'\n'2'|'0.3'|''|''|'1900-03-01'|'null'|'0'\n''|'1.5E+300'|'0.001'|'1850-03-04 10:00:00'|"
                          "'2008-01-01'|'a b\\tc \"q\" ??? ?'|''"},
        {"out.slk", head
                        + "'true'\n'2'|'0.3'|''|''|'1900-03-01'|'null'|'false'\n''|'1.5E+300'|'0.001'|"
                          "'1850-03-04 10:00:00'|'2008-01-01'|'a\\nb\\tc \"q\" ??? ?'|''"},
    };
    for (const auto& [name, expected] : cases) {
        TZundel4ASCII exporter;
        const bool isDif = name.endsWith("dif");
        exporter.SetExportType(isDif ? TZundelASCIIType::etDIF : TZundelASCIIType::etSYLK);
        EXPECT_EQ(Read(exporter, name, convert + "convert('" + name + "')"), expected) << name.toStdString();
        // The spreadsheet shows only 0.3, so the full digits are looked for in the file itself: in
        // the value line of a DIF cell, or after the K of a SYLK one.
        EXPECT_NE(Content(name).find(isDif ? "0,0.30000000000000004\r\nV" : "K0.30000000000000004"), std::string::npos);
    }
}

// Its instances fit the Make member of Case below, for exporters that are tested with their
// default settings.
template <class T>
std::unique_ptr<TZundel4Text> Make()
{
    return std::make_unique<T>();
}

TEST_F(ReadBack, AFileWrittenOverALongerOneKeepsNothingOfIt)
{
    // Each writer with the files that it writes beside its own.
    struct Case {
        std::function<std::unique_ptr<TZundel4Text>()> Make;
        QString Name;
        // Has to name files that the exporter really writes in this setup: one that it leaves
        // alone would keep its old bytes and fail.
        QStringList Beside;
    };
    const auto ascii = [](TZundelASCIIType type) {
        // Captures type by value, because the inner function runs long after the outer call has
        // ended. The return type is spelled out so that the pointer converts to one of the base
        // class.
        return [type]() -> std::unique_ptr<TZundel4Text> {
            auto exporter = std::make_unique<TZundel4ASCII>();
            exporter->SetExportType(type);
            return exporter;
        };
    };
    const std::vector<Case> cases{
        {ascii(TZundelASCIIType::etCSV), "out.csv", {}},
        {ascii(TZundelASCIIType::etTXT), "out.txt", {}},
        {ascii(TZundelASCIIType::etDIF), "out.dif", {}},
        {ascii(TZundelASCIIType::etSYLK), "out.slk", {}},
        {Make<TZundel4SQL>, "out.sql", {}},
        {[]() -> std::unique_ptr<TZundel4Text> {
             auto xml = std::make_unique<TZundel4XML>();
             xml->Options.ExportXSDSchema = true;
             return xml;
         },
         "out.xml",
         {"out.xsd"}},
        {[]() -> std::unique_ptr<TZundel4Text> {
             auto html = std::make_unique<TZundel4HTML>();
             // Two records to a page split the three rows into out01.html and out02.html, with the
             // index in out.html.
             html->MaxRecords = 2;
             html->GenerateIndex = true;
             html->UsingCSS = TUsingCSS::usExternal;
             // The stylesheet's name is already taken by old bytes when the export runs, so it
             // must be allowed to replace a file.
             html->OverwriteCSSFile = true;
             return html;
         },
         "out.html",
         {"out01.html", "out02.html", "out01.css"}},
        {Make<TZundel4DBF>, "out.dbf", {"out.dbt"}},
        {Make<TZundel4RTF>, "out.rtf", {}},
        {Make<TZundel4PDF>, "out.pdf", {}},
        {Make<TZundel4LaTeX>, "out.tex", {}},
        {Make<TZundel4Xlsx>, "out.xlsx", {}},
        {Make<TZundel4XLS>, "out.xls", {}},
        {Make<TZundel4Docx>, "out.docx", {}},
        {Make<TZundel4ODS>, "out.ods", {}},
        {Make<TZundel4ODT>, "out.odt", {}},
    };
    // Three rows make the HTML export need a second page, and the large text column gives the DBF
    // a memo file, out.dbt.
    TMemoryDataSet data({{"ID", ftInteger}, {"NOTE", ftOraClob}}, {{1, "a"}, {2, "b"}, {3, "c"}});
    // 4 << 20 is 4194304 bytes, far more than three short rows need in any of these formats.
    const QByteArray old(4 << 20, 'Q');
    for (const auto& [make, name, beside] : cases) {
        const QStringList files = QStringList(beside) << name;
        for (const QString& each : files)
            test::WriteBytes(Path(each), old);
        const auto exporter = make();
        Run(*exporter, data, name);
        for (const QString& each : files) {
            const QByteArray content = ReadFileBytes(Path(each));
            // A writer that opened the file without cutting it off would leave the size at 4 MiB.
            // The search for 64 Q in a row also catches old bytes in a file that did get shorter.
            EXPECT_LT(content.size(), old.size()) << each.toStdString();
            EXPECT_FALSE(content.contains(QByteArray(64, 'Q'))) << each.toStdString();
        }
    }
}

} // namespace
} // namespace quillon
