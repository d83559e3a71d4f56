/*
 * Checks how table rows are taken out of XML packets, Access exports, nodes chosen by XPath and
 * HTML pages, and how a parser that crashes or hangs is reported. A typical test writes a small
 * file with TempFile, sets up an importer and compares one string in which a bar parts the columns
 * and a blank parts the rows, so an empty value shows only as a bare bar. Where a value needs a
 * typed field, Prepare binds a TMemoryDataSet and Execute fills it. Many packet tests run twice,
 * reading whole and on the fly, and expect the same rows. Importers are often used again for the
 * next check, so a setting holds until it is set anew.
 */
#include "importlib/html/html_file.h"
#include "importlib/html/html_importer.h"
#include "importlib/isolated_parser.h"
#include "importlib/support/import_test.h"
#include "importlib/xml/xml_doc_importer.h"
#include "importlib/xml/xml_importer.h"

#include <QStringEncoder>

#include <csignal>
#include <sys/resource.h>

namespace quillon::test {
namespace {

/// The processor time of this process's children that have ended and been waited for.
double EndedChildrenProcessorSeconds()
{
    // RUSAGE_CHILDREN adds up all children waited for since this process began, those of earlier
    // tests too, so one reading says little by itself and a caller has to take the difference of
    // two.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // User and system time are summed, and the microseconds are brought to seconds: 1 s and
    // 500,000 microseconds make 1.5.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One test cuts this text off the front of a packet by its size, so it has to stay the very first
// thing that Packet writes.
const QByteArray Declaration = "<?xml version=\"1.0\" encoding='UTF-8'?>\n";

// The rows go in unchecked, so a test can pass broken markup, or close the row list and open a
// second one. Field a is named by attrname and field b by FieldName, so each packet made here uses
// both spellings.
QByteArray Packet(const QByteArray& rows)
{
    return Declaration
           + R"(<DATAPACKET><METADATA><FIELDS><FIELD attrname="a"/><FIELD FieldName="b"/></FIELDS></METADATA>)"
           + "<ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

// With no schema the attribute is left out altogether, not written empty, and the columns have to
// be found from the records alone.
QByteArray AccessExport(const QByteArray& records, const QByteArray& schema = {})
{
    return Declaration + R"(<dataroot xmlns:od="urn:schemas-microsoft-com:officedata")"
           + (schema.isEmpty() ? QByteArray() : " xsi:noNamespaceSchemaLocation=\"" + schema + '"') + '>' + records
           + "</dataroot>";
}

TEST(XmlImport, ReadsAPacketWholeOrOnTheFly)
{
    // The file starts with the UTF-8 byte order mark and holds four rows, one of them without
    // attributes. References are decoded once only: &amp;lt; must end as the four characters &lt;
    // and not as a bare less-than sign, while &#x32; is the digit 2.
    const QString file = TempFile(
        "a.xml", "\xEF\xBB\xBF"
                     + Packet(R"(<ROW a="0"/><ROW a="é &amp; b" b="&amp;lt;&#160;>"/><ROW /><ROW b="&#x32;"></ROW>)"));
    for (const bool onTheFly : {false, true}) {
        TFennick3XML importer;
        importer.WriteOnFly = onTheFly;
        importer.SkipFirstRows = 1;
        // The first row, a="0", is skipped. The row without attributes still counts as a row of
        // two empty values, and the blank before b in the map does not keep it from finding its
        // column.
        EXPECT_EQ(ImportTexts(importer, file, {"a", " b"}), "é & b|&lt; > | |2");
        // A whole read knows its count beforehand and includes the skipped row, hence 4 and not 3.
        // Read on the fly, the count stays 0.
        EXPECT_EQ(importer.TotalRecCount, onTheFly ? 0 : 4);
        EXPECT_EQ(ImportTexts(importer, TempFile("none.xml", Packet("")), {"a"}), "");
        // A row's tag is known in any letter case.
        EXPECT_EQ(ImportTexts(importer, TempFile("lower.xml", Packet(R"(<ROW a="0"/><row a="1"/>)")), {"a"}), "1");
    }
    // The progress counts to the limit of rows to import, where the file holds more.
    TFennick3XML limited;
    // The total is the smaller of the limit and the rows in the file: a limit of 2 gives 2, a
    // limit of 9 gives the 4 that are there.
    for (const auto& [limit, total] : {std::pair{2, 2}, {9, 4}}) {
        limited.ImportRecCount = limit;
        ImportTexts(limited, file, {"a"});
        EXPECT_EQ(limited.TotalRecCount, total) << limit;
    }
    TXMLFile preview;
    preview.FileName = file;
    // The field names come from the metadata, the second by way of FieldName, and no importer or
    // data set is needed to list them.
    preview.Load(true);
    EXPECT_EQ(preview.FieldNames(), QStringList({"a", "b"}));
}

TEST(XmlImport, FaultyFilesAreErrorsThatNameThem)
{
    using Case = std::pair<QByteArray, QString>;
    // A slash straight after the tag's name is refused, though one after a blank or an attribute
    // is accepted elsewhere in these tests. The cuts count from the end: </DATAPACKET> is 13
    // characters and </ROWDATA> 10, so chopping 13 leaves the packet open and chopping 23 leaves
    // the row list open too.
    for (const auto& [content, reason] : {
             Case{Packet("<ROW/>"), "Unexpected symbol / at position 4"},
             Case{Packet("<9ROW/>"), "Unexpected symbol 9"},
             Case{Packet("<ROW a=\"1\"/>").chopped(23), "ends before"},
             Case{Packet("<ROW a=\"1\"/>").chopped(13), "ends before"},
             Case{Declaration + "<other />", "neither"},
             Case{"plain text", "Unexpected symbol p at position 1"},
             Case{"<html>", "XML header failed"},
             Case{"<?xml encoding='x'?>", "Version attribute expected but $s found"},
             Case{"<?xml version x'1.0'?><DATAPACKET/>", "Unexpected symbol x"},
             Case{"<?xml version?><DATAPACKET/>", "Unexpected symbol"},
             Case{"<?xml version='1.0' encoding='UTF-8' encoding='x'?><DATAPACKET/>", "Attribute encoding duplicates"},
             Case{"<?xml version='1.0' lang='en'?><DATAPACKET/>", "Unexpected attriute name lang"},
         }) {
        // Both ways of reading have to refuse each file with the same reason, and the message has
        // to carry the file's path, which is how a user importing several files learns which one
        // is at fault.
        for (const bool onTheFly : {false, true}) {
            TFennick3XML importer;
            importer.WriteOnFly = onTheFly;
            const QString file = TempFile("bad.xml", content);
            EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, file, {"a"}); }),
                        testing::AllOf(Contains(file), Contains(reason)));
        }
    }
}

TEST(XmlImport, ReadsAnAccessExportWithOrWithoutItsSchema)
{
    // 82 bytes stand before the BM that starts a bitmap. They have to be dropped on import, so
    // only 42 4D 21, the bytes of "BM!", are expected in the field.
    const QByteArray picture = (QByteArray(82, 'x') + "BM!").toBase64();
    // Each record holds different elements, so what a record lacks has to be left empty and not
    // carried over from the one before. The reference inside the CDATA section is plain text and
    // stays undecoded.
    const QByteArray records =
        "<T><N>a &amp; b</N><D>2008-03-04T05:06:07</D></T><T><N><![CDATA[&lt;]]></N></T><T><P>" + picture + "</P></T>";
    const QByteArray schema =
        R"(<xsd:schema><xsd:element name="T"><xsd:element name="N" od:sqlSType="NVarChar"/>)"
        R"(<xsd:element name="D" od:sqlSType="datetime"/><xsd:element name="P" od:sqlSType="image"/></xsd:element></xsd:schema>)";
    // The schema lies both beside the exports and one folder above them. The first copy serves the
    // round that names t.xsd; the second makes sure that the last check fails because of where the
    // schema lies and not because there is none.
    TempFile("in/t.xsd", schema);
    TempFile("t.xsd", schema);
    TFennick3XML importer;
    importer.DocumentType = xtAccess;
    for (const QByteArray name : {"", "t.xsd"}) {
        TMemoryDataSet table({{"N"}, {"D", TFieldType::ftDateTime}, {"P", TFieldType::ftBlob}});
        Prepare(importer, TempFile("in/a.xml", AccessExport(records, name)), table, {"N", "D", "P"});
        importer.Execute();
        // RowsOf shows an empty moment as a dash, while an empty text or blob shows as nothing.
        EXPECT_EQ(RowsOf(table), "a & b|2008-03-04 05:06:07| &lt;|-| |-|424D21");
    }
    // A bitmap without the wrapper is taken whole, and the moment keeps its time whatever the formats read.
    const QByteArray bare = "BM" + QByteArray(90, 'y');
    TMemoryDataSet table({{"D", TFieldType::ftDateTime}, {"P", TFieldType::ftBlob}});
    Prepare(importer,
            TempFile("in/b.xml", AccessExport("<T><D>2008-03-04T05:06:07</D><P>" + bare.toBase64() + "</P></T>")),
            table, {"D", "P"});
    importer.Formats.ShortDateFormat = "yyyy-mm-dd";
    importer.Formats.DateSeparator = u'-';
    importer.Execute();
    EXPECT_EQ(RowsOf(table), "2008-03-04 05:06:07|" + bare.toHex().toUpper());
    // A schema outside the folder of the export is reported as not found, even though a file
    // stands at that place.
    const QString file = TempFile("in/a.xml", AccessExport(records, "../t.xsd"));
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, file, {"N"}); }), Contains("../t.xsd not found!"));
}

TEST(XmlImport, APacketsBlobIsTakenWholeThoughItHoldsWhatLooksLikeAnAccessWrapper)
{
    // Only an Access export puts a wrapper before its bitmaps.
    const QByteArray bytes = QByteArray(82, 'x') + "BM!";
    // All 85 bytes have to arrive, which makes 170 hex digits. The same bytes in an Access export
    // come out as 424D21 alone, so the cut depends on the kind of document and not on the content.
    for (const bool onTheFly : {false, true}) {
        TFennick3XML importer;
        importer.WriteOnFly = onTheFly;
        TMemoryDataSet table({{"P", TFieldType::ftBlob}});
        Prepare(importer, TempFile("blob.xml", Packet("<ROW a=\"" + bytes.toBase64() + "\"/>")), table, {"a"});
        importer.Execute();
        EXPECT_EQ(RowsOf(table), bytes.toHex().toUpper()) << onTheFly;
    }
}

TEST(XmlImport, AReferenceIsKnownInAnyLetterCase)
{
    TFennick3XML importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("case.xml", Packet(R"(<ROW a="x &AMP; y &Lt; z &QUOT;"/>)")), {"a"}),
              "x & y < z \"");
}

TEST(XmlImport, AnAccessExportsElementsOfAnyLetterCaseFindTheirFields)
{
    // The elements name their fields in the schema's letter case or in another one. A text between records is none.
    const QByteArray records = "<T><Name>Ada</Name><city>Oslo</city></T>stray<T><NAME>Bo</NAME><CITY>Rome</CITY></T>";
    TempFile("in/mixed.xsd", R"(<xsd:schema><xsd:element name="T"><xsd:element name="Name" od:sqlSType="NVarChar"/>)"
                             R"(<xsd:element name="city" od:sqlSType="NVarChar"/></xsd:element></xsd:schema>)");
    TFennick3XML importer;
    importer.DocumentType = xtAccess;
    // The map says Name and city in both rounds, so the second record, with NAME and CITY, can
    // only give Bo and Rome if letter case is ignored with and without a schema. Text between the
    // records must not become a row either.
    for (const QByteArray schema : {"", "mixed.xsd"}) {
        TMemoryDataSet table({{"N"}, {"C"}});
        Prepare(importer, TempFile("in/m.xml", AccessExport(records, schema)), table, {"Name", "city"});
        importer.Execute();
        EXPECT_EQ(RowsOf(table), "Ada|Oslo Bo|Rome") << schema.constData();
    }
}

TEST(XmlImport, ElementNamesMayHoldDotsDashesAndDigits)
{
    const QByteArray records = "<Order.Line><Unit.Price>1.5</Unit.Price><Item-No2>A</Item-No2></Order.Line>"
                               "<Order.Line><Unit.Price>2</Unit.Price><Item-No2>B</Item-No2></Order.Line>";
    TFennick3XML importer;
    importer.DocumentType = xtAccess;
    TMemoryDataSet table({{"P"}, {"I"}});
    Prepare(importer, TempFile("in/names.xml", AccessExport(records)), table, {"Unit.Price", "Item-No2"});
    importer.Execute();
    EXPECT_EQ(RowsOf(table), "1.5|A 2|B");

    // The second row gives its attributes in the other order, so the values have to be found by
    // name and not by place. The parameter element, with a dot, a dash and a digit in its name,
    // has to be passed over without an error.
    const QByteArray packet =
        Declaration
        + R"(<DATAPACKET><METADATA><FIELDS><FIELD attrname="unit.price"/>)"
          R"(<FIELD attrname="item-no2"/></FIELDS><PARAMS><app.info-2 v="1"/></PARAMS></METADATA><ROWDATA>)"
          R"(<ROW unit.price="1.5" item-no2="A"/><ROW item-no2="B" unit.price="2"/>)"
          "</ROWDATA></DATAPACKET>";
    TFennick3XML packetImporter;
    TMemoryDataSet packetTable({{"P"}, {"I"}});
    Prepare(packetImporter, TempFile("names.xml", packet), packetTable, {"unit.price", "item-no2"});
    packetImporter.Execute();
    EXPECT_EQ(RowsOf(packetTable), "1.5|A 2|B");
}

TEST(XmlImport, APacketsCLOBIsReadFromItsBase64WithEveryCharacter)
{
    // Lines of 76, which the attribute's reader may have joined with a blank.
    const QString texts[] = {QString("Größe ").repeated(20), "line\none",
                             QString("bell\x07\x1b"
                                     "end"),
                             "QUJD"};
    // The last of the texts, QUJD, is itself Base64 for ABC. It has to come back as QUJD, which
    // shows that the decoding is done exactly once.
    QByteArray rows;
    for (const QString& text : texts)
        rows += "<ROW a=\"" + text.toUtf8().toBase64() + "\"/>";
    // The first text is 20 times 8 bytes in UTF-8, so its Base64 has 216 characters and a line
    // break after 76 falls well inside it. The wrapped row has to give the same text as the
    // unwrapped one.
    const QByteArray wrapped = texts[0].toUtf8().toBase64().insert(76, "\r\n");
    rows += "<ROW a=\"" + wrapped + "\"/>";
    for (const bool onTheFly : {false, true}) {
        TFennick3XML importer;
        importer.WriteOnFly = onTheFly;
        TMemoryDataSet table({{"C", TFieldType::ftOraClob}});
        Prepare(importer, TempFile("clob.xml", Packet(rows)), table, {"a"});
        importer.Execute();
        // The values are compared one by one, since these texts hold blanks and line breaks of
        // their own and would be hard to tell apart in a joined string.
        QStringList read;
        for (int row = 0; row < table.RecordCount(); ++row)
            read << table.ValueAt(row, 0).ToString();
        EXPECT_EQ(read, QStringList({texts[0], texts[1], texts[2], texts[3], texts[0]}));
    }
}

TEST(XmlImport, ReadsEveryWayThatAPacketMayBeWritten)
{
    // The blank between the attribute's name and its equals sign is allowed XML and has to be read
    // like any other attribute.
    const QString row = R"(<ROW a ="é" b="2"/>)";
    const QByteArray packet = Packet(row.toUtf8());
    // The same rows in the encodings that a file may come in, told by its first bytes.
    const auto encoded = [&](QStringConverter::Encoding encoding) {
        // The encoder writes no byte order mark by itself, so the cases below put one in front
        // where they want it. The declaration inside still says UTF-8, so for UTF-16 and UTF-32
        // the first bytes have to outweigh it.
        return QByteArray(QStringEncoder(encoding)(QString::fromUtf8(packet)));
    };
    struct Case {
        const char* Name;
        QByteArray Content;
        TQICharsetType Encoding;
        QString Rows;
    };
    // The UTF-32 mark is built with an explicit length because it holds zero bytes, at which a
    // plain literal would end. In the chosen set, windows-1251, the bytes C6 and E6 are the large
    // and the small Ж. Two of the packets have no metadata, so their columns are known from the
    // attributes of the rows.
    for (const auto& [name, content, encoding, rows] : {
             Case{"UTF-8", packet, ctWinDefined, "é|2"},
             Case{"UTF-16 without a mark", encoded(QStringConverter::Utf16LE), ctWinDefined, "é|2"},
             Case{"UTF-16 big-endian", "\xFE\xFF" + encoded(QStringConverter::Utf16BE), ctWinDefined, "é|2"},
             Case{"UTF-32", QByteArray("\xFF\xFE\0\0", 4) + encoded(QStringConverter::Utf32LE), ctWinDefined, "é|2"},
             // Nothing in a file without a declaration of its set says what it is but the reader's setting.
             Case{"the chosen set",
                  "<?xml version=\"1.0\"?><DATAPACKET><ROWDATA><ROW a=\"\xC6\" b=\"\xE6\"/>"
                  "</ROWDATA></DATAPACKET>",
                  ctCp1251, "Ж|ж"},
             Case{"the last of two row lists", Packet("<ROW a=\"1\"/></ROWDATA><ROWDATA><ROW a=\"2\" b=\"3\"/>"),
                  ctWinDefined, "2|3"},
             Case{"names in another case",
                  "<?xml version=\"1.0\"?><datapacket Version=\"2.0\"><rowdata><row a=\"x\" b=\"y\"/></rowdata>"
                  "</datapacket>",
                  ctWinDefined, "x|y"},
         }) {
        for (const bool onTheFly : {false, true}) {
            // That the last row list wins is expected of the whole read only, where the entire
            // packet is known before the first row is handed out.
            if (onTheFly && QByteArrayView(name).startsWith("the last"))
                continue;
            TFennick3XML importer;
            importer.WriteOnFly = onTheFly;
            importer.Encoding = encoding;
            EXPECT_EQ(ImportTexts(importer, TempFile("enc.xml", content), {"a", "b"}), rows) << name << onTheFly;
        }
    }
}

TEST(XmlDocImport, MakesATableOfTheSelectedNodes)
{
    const QString file = TempFile(
        "a.xml", "<?xml version='1.0' encoding='windows-1251'?><r xmlns='urn:x'><item id='1' name='\xC6'/>"
                 "<item id='2'> t <a>x</a></item><item name='c'><a datatype='Binary.Base64'>aGk=</a></item></r>");
    TFennick3XMLDoc importer;
    importer.XPath = "//item";
    // The first row is a header, with node name and text before the attributes in the order they
    // are first met. A name in the expression finds elements in a default namespace, and an
    // attribute that a node lacks leaves its column empty.
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2", "3", "4"}),
              "Node name|Text|id|name item||1|Ж item|t x|2| item|aGk=||c");
    importer.DataLocation = tlSubNodes;
    // With sub-nodes as the source, the columns after the first two are named after the children.
    // A text keeps its outer blanks here, and the child marked Binary.Base64 is decoded from aGk=
    // to hi, where the attribute mode above shows it as it stands.
    EXPECT_EQ(ImportTexts(importer, file, {"3", "4"}), "#text|a |  t |x |hi");
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, TempFile("bad.xml", "<a>"), {"1"}); }), Contains("bad.xml"));
    importer.XPath = "//[";
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, file, {"1"}); }), Contains("//["));

    // An expression may select attributes, each a row of its name and value; a section of character data under a node
    // is a column of its own.
    importer.XPath = "//item/@id";
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2"}), "Node name|Text id|1 id|2");
    // The importer still takes its columns from the sub-nodes, so column 3 is the section itself.
    importer.XPath = "/r/i";
    EXPECT_EQ(ImportTexts(importer, TempFile("cdata.xml", "<r><i><![CDATA[a<b]]></i></r>"), {"1", "3"}),
              "Node name|#cdata-section i|a<b");
}

TEST(XmlDocImport, PassesOverTheTextsAndCommentsThatTheExpressionSelects)
{
    const QString file = TempFile("mixed.xml", "<r>lead<!--note--><i a='1'>x<!--c--></i>tail<i a='2'/></r>");
    TFennick3XMLDoc importer;
    // The expression selects five nodes: two texts, a comment and two elements. Only the elements
    // become rows, and the comment inside the first one adds nothing to its text.
    importer.XPath = "/r/node()";
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2", "3"}), "Node name|Text|a i|x|1 i||2");
    // The header is the first row that may be skipped, and the rows to import are those after the skipped ones.
    importer.SkipFirstRows = 1;
    EXPECT_EQ(ImportTexts(importer, file, {"1", "3"}), "i|1 i|2");
    EXPECT_EQ(importer.TotalRecCount, 2);
}

TEST(HtmlImport, ReadsTablesAsWritten)
{
    TFennick3HTML importer;
    // Tables are counted from 1, in the order in which their tags open, so a nested table comes
    // after the one that holds it.
    importer.TableNumber = 1;
    importer.SkipFirstRows = 1;
    EXPECT_EQ(ImportTexts(importer, DataFile("office.html"), {"1", "2"}), "1|Ada 2|Борис & <co> 3|Zoë");

    const QString file =
        TempFile("a.html", "<meta charset=windows-1251><table><tr><td colspan=2> a\n <b>b</b><br>c<td>"
                           "<table><tfoot><tr><td>\xC2\xA0x<tbody><tr><td>\xC2\xE0\xF1\xFF<td>2</table>"
                           "<script>document.write('<tr><td>no')</script></table>");
    importer.SkipFirstRows = 0;
    // The cell that spans two columns still takes only one, so the next cell is column 2. The
    // inner table becomes text of that cell in written order, its foot before its body, and the
    // row that the script would write is no row.
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2"}), "a b\r\nc|x\r\nВася 2");
    importer.TableNumber = 2;
    // Read as a table of its own, the same inner table gives its body first and its foot last.
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2"}), "Вася|2 x|");

    // A cell whose style keeps its white space keeps its blanks.
    importer.TableNumber = 1;
    EXPECT_EQ(ImportTexts(importer,
                          TempFile("b.html", "<table><tr><td style=\"white-space: pre-wrap\">  two  blanks </td>"
                                             "<td>  two  blanks </td></table>"),
                          {"1", "2"}),
              "  two  blanks |two blanks");
}

TEST(HtmlImport, ReadsHeaderCellsAndSectionsInOrderAndLatin1AsABrowserDoes)
{
    TFennick3HTML importer;
    importer.TableNumber = 1;
    struct Case {
        QByteArray Page;
        QString Rows;
    };
    // Whatever the order in the page, the head comes first, then the body, then the foot. Header
    // cells take their column among the data cells, as in the second page, where 1 is a th and Ada
    // a td.
    for (const auto& [page, rows] : {
             Case{"<table><tr><th>id<th>name<tr><td>1<td>Ada</table>", "id|name 1|Ada"},
             Case{"<table><tr><th>1<td>Ada<th>x</table>", "1|Ada"},
             Case{"<table><tfoot><tr><td>f<td>f</tfoot><tbody><tr><td>b<td>b</tbody>"
                  "<thead><tr><th>h<th>h</thead></table>",
                  "h|h b|b f|f"},
             Case{"<table><tr><td>a<br>b<td>c</table>", "a\r\nb|c"},
             // A page that calls itself Latin-1 is read as a browser shows it, in the Windows page that extends it.
             Case{"<meta charset=iso-8859-1><table><tr><td>\x80 5<td>caf\xE9</table>", "€ 5|café"},
         })
        EXPECT_EQ(ImportTexts(importer, TempFile("h.html", page), {"1", "2"}), rows) << page.constData();
}

TEST(HtmlImport, APageOfNestedTagsEndsAtTheParsersAllowance)
{
    // Some ten seconds of the parser's time in this size; the allowance that grows with the size would give it 12.
    QByteArray nested = "<table><tr><td>";
    for (int i = 0; i < 80'000; ++i)
        nested += "<div>";
    THTMLFile page;
    // This limit has to win over the allowance that grows with the size, or the page would be
    // parsed to its end and count as loaded.
    page.LongestParseSeconds = 1;
    page.SetFileName(TempFile("nested.html", nested));
    const double before = EndedChildrenProcessorSeconds();
    page.Load();
    // Load does not throw for a page it had to give up; the caller learns it from Loaded, and the
    // same object can then be given another file.
    EXPECT_FALSE(page.Loaded());
    // The parser's own processor time, which the machine's other work does not stretch as it does the wall clock's.
    EXPECT_LT(EndedChildrenProcessorSeconds() - before, 3);

    page.SetFileName(TempFile("sound.html", "<table><tr><td>a<td>b</table>"));
    page.Load();
    ASSERT_TRUE(page.Loaded());
    EXPECT_EQ(page.Tables.value(0).Rows.value(0).Cells, QStringList({"a", "b"}));
}

TEST(IsolatedParser, ACrashOrAnEndlessLoopIsAnError)
{
    using TSend = TIsolatedParser::TSend;
    // The signal would end the whole test run if the function ran in this process; run in a child,
    // it reaches the caller as an exception from Next.
    const auto crash = [](const TSend&) { raise(SIGSEGV); };
    // Each pass reads the flag again, so the optimiser keeps the loop, and only the time limit ends it.
    const auto loop = [](const TSend&) {
        volatile bool spins = true;
        while (spins) {
        }
    };
    EXPECT_THROW(TIsolatedParser(crash, 60).Next(), EDamagedSource);
    EXPECT_THROW(TIsolatedParser(loop, 1).Next(), EDamagedSource);

    // One that is left before its end does not keep its owner waiting.
    TIsolatedParser endless(
        [](const TSend& send) {
            for (qint64 number = 7;; ++number)
                send({number});
        },
        60);
    // The first value sent is 7 and not 0, so a default value could not pass for it. The parser is
    // then destroyed while its child is still sending.
    EXPECT_EQ(endless.Next(), QVariantList{7});
}

TEST(XmlImport, ADeclarationThatSaysTheFileStandsAloneIsRead)
{
    // The packet's own declaration is cut off, since a second one after the first would not be
    // valid XML. The one put in its place names no encoding.
    const QByteArray content =
        "<?xml version='1.0' standalone='yes'?>" + Packet("<ROW a=\"1\"/>").mid(Declaration.size());
    TFennick3XML importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("alone.xml", content), {"a"}), "1");
}

TEST(XmlImport, AnElementClosedBeforeItsChildIsAnErrorThatNamesTheClosingTag)
{
    TFennick3XML importer;
    // FIELDS is still open when METADATA closes, so the message has to name the closing tag that
    // met no partner.
    const QString file = TempFile("bad.xml", Declaration
                                                 + "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\"/></METADATA>"
                                                   "<ROWDATA></ROWDATA></DATAPACKET>");
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, file, {"a"}); }),
                Contains("/METADATA - corresponding tag not found"));
}

TEST(XmlDocImport, TheSubNodesOfANodeNameItsTextsAndComments)
{
    const QString file = TempFile("mixed.xml", "<r><i a='1'>x<!--c--></i></r>");
    TFennick3XMLDoc importer;
    importer.XPath = "/r/i";
    importer.DataLocation = tlSubNodes;
    // Here the comment has a column of its own beside the text, whereas a node's Text column
    // leaves comments out.
    EXPECT_EQ(ImportTexts(importer, file, {"3", "4"}), "#text|#comment x|c");
}

} // namespace
} // namespace quillon::test
