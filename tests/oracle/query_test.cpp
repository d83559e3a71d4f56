#include "oracle/any_server.h"
#include "oracle/data_set.h"
#include "oracle/monitor.h"
#include "oracle/oci/buffer.h"
#include "oracle/oci/number.h"
#include "oracle/server_output.h"

#include <QScopeGuard>

namespace quillon {
namespace {

using test::ThrowsOra;

class Query : public test::TAnyServerTest {
protected:
    /// Makes a table of columns of these types, in their order, and checks what each of its described fields is.
    template <typename T, size_t N>
    void ExpectDescribedAs(const std::pair<QString, T> (&columns)[N], T (*typeOf)(const TFieldDef&))
    {
        QStringList definitions;
        for (const auto& [sqlType, type] : columns)
            definitions += "C" + QString::number(definitions.size()) + u' ' + sqlType;
        CreateTable(definitions.join(", "));
        TOracleQuery select(session, Sql("SELECT * FROM <T>"));
        select.Execute();
        for (int i = 0; const auto& [sqlType, type] : columns)
            EXPECT_EQ(typeOf(select.Fields()[i++]), type) << sqlType;
    }
};

TEST(OracleNumber, HasTheBytesThatTheServerDumps)
{
    const std::pair<QString, QList<quint8>> cases[] = {
        {"0", {128}},
        {"1", {193, 2}},
        {"-1", {62, 100, 102}},
        {"0.01", {192, 2}},
        {"123.456", {194, 2, 24, 46, 61}},
        {"-123.456", {61, 100, 78, 56, 41, 102}},
        {"1E+125", {255, 11}},
        {"1E-130", {128, 2}},
    };
    for (const auto& [text, dump] : cases) {
        std::array<quint8, oci::NumberSize> bytes{};
        oci::EncodeNumber(*TDecimal::Parse(text), bytes.data());
        EXPECT_EQ(QList<quint8>(&bytes[1], &bytes[1] + bytes[0]), dump) << text;
        EXPECT_EQ(oci::DecodeNumber(bytes.data()).ToString(), text);
    }
}

TEST(OracleForms, NumbersAndDatesKeptInTheClientsFormReadAsTheClientGaveThem)
{
    // Kept in a store as the client holds them, they read as the value that its element decodes to, exactly.
    const TValueDecoder number = oci::TBuffer::FormDecoder(oci::type::VarNumber);
    const TValueDecoder date = oci::TBuffer::FormDecoder(oci::type::DateStruct);
    ASSERT_TRUE(number && date);
    EXPECT_FALSE(oci::TBuffer::FormDecoder(oci::type::Text));
    EXPECT_FALSE(oci::TBuffer::FormDecoder(oci::type::Double));

    std::vector<std::pair<QByteArray, TValue>> numbers;
    for (const char* text :
         {"0", "-1", "12345678901234567890123456789012345678", "-12345678901234567890123456789012345678",
          "1234567890123456789012345678901234567891", "-0.00000000000000000000000000000000000001", "1E-130",
          "-1.5E-129", "9.999999999999999999999999999999999999E+125", "9223372036854775808", "-9223372036854775809",
          "-123.456"}) {
        std::array<quint8, oci::NumberSize> bytes{};
        oci::EncodeNumber(*TDecimal::Parse(QString::fromLatin1(text)), bytes.data());
        const TValue value = oci::DecodeNumber(bytes.data());
        EXPECT_EQ(value.ToString(), TDecimal::Parse(QString::fromLatin1(text))->ToString()) << text;
        numbers.push_back({QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes[0] + 1), value});
    }
    // Oracle's infinities.
    numbers.push_back({QByteArray("\x01\x00", 2), -HUGE_VAL});
    numbers.push_back({QByteArray("\x02\xFF\x65", 3), HUGE_VAL});

    // Years before Christ, the ends of a day, and a leap day of the Julian calendar that the day before stands for.
    const std::pair<oci::TDate, TTimestamp> dates[] = {
        {{-4712, 1, 1, 0, 0, 0}, TTimestamp(QDate(-4712, 1, 1))},
        {{-44, 3, 15, 23, 59, 59}, TTimestamp(QDate(-44, 3, 15), QTime(23, 59, 59))},
        {{-1, 12, 31, 23, 59, 59}, TTimestamp(QDate(-1, 12, 31), QTime(23, 59, 59))},
        {{1500, 2, 29, 12, 0, 0}, TTimestamp(QDate(1500, 2, 28), QTime(12, 0))},
        {{9999, 12, 31, 23, 59, 59}, TTimestamp(QDate(9999, 12, 31), QTime(23, 59, 59))},
        {{2024, 2, 29, 0, 0, 1}, TTimestamp(QDate(2024, 2, 29), QTime(0, 0, 1))},
    };
    for (const bool unpacked : {false, true}) {
        TRowStore store(unpacked);
        store.SetDecoders({number, date});
        for (size_t i = 0; i < numbers.size(); ++i) {
            const auto& [moment, expected] = dates[i % std::size(dates)];
            const QByteArray dateForm(reinterpret_cast<const char*>(&moment), oci::DateFieldsSize);
            const std::vector<std::optional<QByteArrayView>> forms = {numbers[i].first, dateForm};
            const TRowId id = store.Add(TRow(2), forms);
            EXPECT_EQ(store.Row(id, 2), (TRow{numbers[i].second, expected})) << i << " " << unpacked;
        }
    }
}

TEST(Variables, AreFoundOutsideLiteralsCommentsAndDdl)
{
    EXPECT_EQ(FindVariables(u"select :a, ':no', q'[':no]', \":no\", :A, :\"b c\" -- :no\n/* :no */ from t where x=:1"),
              (QStringList{":A", ":\"b c\"", ":1"}));
    EXPECT_EQ(FindVariables(u"begin x := :y; end;"), QStringList{":Y"});
    // A name goes on through digits, underscores, dollar and number signs.
    EXPECT_EQ(FindVariables(u"select :a$b, :c#1, :d_2 from dual"), (QStringList{":A$B", ":C#1", ":D_2"}));
    EXPECT_EQ(FindVariables(u"/* c */ create trigger t begin :new.a := 1; end;"), QStringList());
    // A quoted literal ends at the partner of its opening bracket, or at the same character, with a quote after it.
    for (const QString literal :
         {"q'[it's :no]'", "q'(it's :no)'", "q'{it's :no}'", "q'<it's :no>'", "Q'!it's :no!'", "nq'#it's :no#'"})
        EXPECT_EQ(FindVariables("select " + literal + ", :v from dual"), QStringList{":V"}) << literal;
}

TEST_F(Query, EveryTypeComesBackAsItWentIn)
{
    using enum OracleType;
    const QString text = "Grüße, Привет, 你好 😀";
    const std::tuple<QString, OracleType, TValue> columns[] = {
        {"NUMBER", Float, *TDecimal::Parse(u"-1234567890123456789012345678.9012345678")},
        {"NUMBER(9)", Integer, 42},
        {"BINARY_DOUBLE", BinaryDouble, 0.1},
        {"BINARY_FLOAT", BinaryFloat, 0.5},
        {"VARCHAR2(100)", String, text},
        {"NVARCHAR2(50)", String, text},
        {"CHAR(3)", Char, "ab "},
        {"DATE", Date, *TTimestamp::Parse(u"1899-12-29 23:59:58")},
        {"TIMESTAMP(9)", Timestamp, *TTimestamp::Parse(u"2024-03-31 02:30:00.123456789")},
        {"TIMESTAMP WITH TIME ZONE", TimestampTZ, *TTimestamp::Parse(u"2024-02-29 13:05:00.5 -03:30")},
        // East of Greenwich by less than an hour.
        {"TIMESTAMP WITH TIME ZONE", TimestampTZ, *TTimestamp::Parse(u"2024-02-29 13:05:00 +00:30")},
        {"RAW(4)", Raw, QByteArray("\0\xFF", 2)},
        {"CLOB", Clob, text.repeated(20'000)},
        {"BLOB", Blob, QByteArray("\0\1\2", 3).repeated(100'000)},
        {"LONG", Long, text.repeated(3000)},
    };
    QStringList definitions;
    QStringList variables;
    TOracleQuery insert(session);
    for (const auto& [sqlType, type, value] : columns) {
        variables += ":C" + QString::number(definitions.size());
        definitions += variables.back().sliced(1) + u' ' + sqlType;
        insert.Bind(variables.back(), type, value);
    }
    CreateTable(definitions.join(", "));
    insert.SetSQL(Sql("INSERT INTO <T> VALUES (" + variables.join(", ") + ")"));
    EXPECT_EQ(insert.Execute().RowsProcessed(), 1);
    session.Execute(Sql("INSERT INTO <T> (C1) VALUES (43)"));

    TOracleQuery select(session, Sql("SELECT * FROM <T> ORDER BY C1"));
    select.Execute();
    for (int i = 0; const auto& [sqlType, type, value] : columns) {
        EXPECT_EQ(select.FieldText(i), select.Field(i).ToString()) << sqlType;
        EXPECT_TRUE(select.Field(i++).Loaded() == value) << sqlType;
    }
    // Only a plain text comes as its bytes too, and they are those of its value.
    for (int i = 0; const auto& [sqlType, type, value] : columns) {
        const auto bytes = select.FieldUtf8(i);
        EXPECT_EQ(bytes.has_value(), type == String || type == Char) << sqlType;
        if (bytes)
            EXPECT_EQ(*bytes, select.Field(i).ToString().toUtf8()) << sqlType;
        ++i;
    }
    select.Next();
    for (int i = 0; i < select.FieldCount(); ++i) {
        EXPECT_EQ(select.FieldIsNull(i), i != 1) << i;
        EXPECT_EQ(select.FieldText(i), select.Field(i).ToString()) << i;
        EXPECT_EQ(select.FieldText(i).isNull(), i != 1) << i;
        EXPECT_FALSE(select.FieldUtf8(i)) << i;
    }
    EXPECT_EQ(select.Fields()[1].DataType, TFieldType::ftInteger);
    EXPECT_TRUE(select.Fields()[5].National);
    EXPECT_EQ(select.Fields()[5].Size, 50);
    EXPECT_EQ(select.Fields()[3].DataType, TFieldType::ftFloat);
}

TEST_F(Query, IntervalsComeBackAsTheTextOfTheServer)
{
    TOracleQuery select(session,
                        "SELECT INTERVAL '1-2' YEAR TO MONTH, INTERVAL '3 04:05:06.5' DAY TO SECOND FROM DUAL");
    select.Execute();
    EXPECT_EQ(select.FieldText(0), "+01-02");
    EXPECT_EQ(select.FieldText(1), "+03 04:05:06.500000");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(select.Fields()[i].DataType, TFieldType::ftOraInterval) << i;
}

TEST_F(Query, AVariableMarkedNationalGoesInAsNationalText)
{
    TOracleQuery select(session, "SELECT :n n, :s s FROM dual");
    select.Bind("n", OracleType::String, QString("Ж"));
    select.Variables.Find("n")->National = true;
    select.Bind("s", OracleType::String, QString("Ж"));
    select.Execute();
    EXPECT_EQ(std::pair(select.Fields()[0].National, select.Fields()[1].National), std::pair(true, false));
    EXPECT_EQ(select.Fields()[0].DataType, TFieldType::ftWideString);
    EXPECT_EQ(select.Field(0), TValue("Ж"));
}

TEST_F(Query, ATextColumnIsAsLongAsTheCharactersItHolds)
{
    CreateTable("one VARCHAR2(1 CHAR), few VARCHAR2(3 CHAR), letter CHAR(1 CHAR), national NVARCHAR2(1)");
    TOracleQuery select(session, Sql("SELECT * FROM <T>"));
    select.Execute();
    QList<int> sizes;
    for (const TFieldDef& field : select.Fields())
        sizes << field.Size;
    EXPECT_EQ(sizes, (QList<int>{1, 3, 1, 1}));
}

TEST_F(Query, ATextLobIsCountedInUtf16UnitsAndReadWhole)
{
    // The first pieces of a read of so many characters would end within a pair.
    const QString emoji = "😀";
    const QString texts[] = {"a" + emoji.repeated(140'000), emoji.repeated(140'000) + "é", "é" + emoji + "b", "x"};
    CreateTable("n NUMBER, c CLOB, nc NCLOB");
    TOracleQuery insert(session, Sql("INSERT INTO <T> VALUES (:n, :c, :nc)"));
    for (int n = 0; const QString& text : texts)
        insert.Bind("n", n++).Bind("c", OracleType::Clob, text).Bind("nc", OracleType::NClob, text).Execute();

    TOracleQuery select(session, Sql("SELECT c, nc FROM <T> ORDER BY n"));
    select.Execute();
    for (const QString& text : texts) {
        for (int column = 0; column < 2; ++column) {
            const TValue value = select.Field(column);
            ASSERT_TRUE(value.GetIf<TLargeObjectPtr>());
            EXPECT_EQ((*value.GetIf<TLargeObjectPtr>())->Size(), text.size()) << column;
            EXPECT_TRUE(value.ToString() == text) << column << ": " << value.ToString().left(8).toStdString();
        }
        select.Next();
    }
}

TEST_F(Query, ALargeObjectOfManyPiecesIsReadWhole)
{
    // Longer than a piece of a read, with two-byte characters across the bound of a piece.
    QByteArray bytes(2 * 1024 * 1024 + 3, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    const QString text = "a" + QString(700'000, u'Ж') + "z";
    CreateTable("b BLOB, c CLOB");
    TOracleQuery(session, Sql("INSERT INTO <T> VALUES (:b, :c)"))
        .Bind("b", OracleType::Blob, bytes)
        .Bind("c", OracleType::Clob, text)
        .Execute();
    TOracleQuery select(session, Sql("SELECT b, c FROM <T>"));
    select.Execute();
    EXPECT_TRUE(select.Field(0).ToBytes() == bytes);
    EXPECT_TRUE(select.Field(1).ToString() == text);
}

TEST_F(Query, AnEmptyFileNameGoesInAsNull)
{
    CreateTable("f BFILE");
    TOracleQuery(session, Sql("INSERT INTO <T> VALUES (:f)")).Bind("f", OracleType::BFile, QString("")).Execute();
    EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T> WHERE f IS NULL")), TValue(1));
}

TEST_F(Query, AnEmptyLobGoesInAsEmptyAndNotAsNull)
{
    CreateTable("c CLOB, nc NCLOB, b BLOB");
    TOracleQuery insert(session, Sql("INSERT INTO <T> VALUES (:c, :nc, :b)"));
    insert.Bind("c", OracleType::Clob, QString("")).Bind("nc", OracleType::NClob, QString(""));
    insert.Bind("b", OracleType::Blob, QByteArray("")).Execute();
    insert.Bind("c", OracleType::Clob, {}).Bind("nc", OracleType::NClob, {}).Bind("b", OracleType::Blob, {}).Execute();
    for (const QString column : {"c", "nc", "b"}) {
        EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T> WHERE " + column + " IS NULL")), TValue(1))
            << column;
        EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T> WHERE DBMS_LOB.GETLENGTH(" + column + ") = 0")),
                  TValue(1))
            << column;
    }
}

TEST_F(Query, ColumnsOfXmlAndObjectTypesShowBesideTheOthers)
{
    const QString type = table + "_T";
    const QString objects = table + "_X";
    const QString owner = session.SelectValue("SELECT USER FROM dual").ToString();
    session.Execute("CREATE TYPE " + type + " AS OBJECT (street VARCHAR2(30))");
    session.Execute("CREATE TABLE " + objects + " (n NUMBER, doc XMLTYPE, place " + type + ", name VARCHAR2(10))");
    const auto drop = qScopeGuard([&] {
        session.Execute("DROP TABLE " + objects);
        session.Execute("DROP TYPE " + type);
    });
    session.Execute("INSERT INTO " + objects + " VALUES (1, XMLTYPE('<a>1</a>'), " + type + "('Main'), 'one')");
    session.Execute("INSERT INTO " + objects + " VALUES (2, NULL, NULL, 'two')");

    TOracleQuery select(session, "SELECT * FROM " + objects + " ORDER BY n");
    select.Execute();
    EXPECT_EQ(select.Fields()[1].DataType, TFieldType::ftMemo);
    EXPECT_EQ(select.Fields()[2].DataType, TFieldType::ftADT);
    for (const QStringList& row :
         {QStringList{"1", "<a>1</a>", '(' + owner + '.' + type + ')', "one"}, QStringList{"2", "", "", "two"}}) {
        ASSERT_FALSE(select.Eof());
        QStringList values;
        for (int column = 0; column < row.size(); ++column)
            values += select.Field(column).ToString().trimmed();
        EXPECT_EQ(values, row);
        EXPECT_EQ(select.FieldIsNull(2), row[2].isEmpty());
        select.Next();
    }

    // So the grid opens such a table.
    TOracleDataSet rows(&session, "SELECT t.*, ROWID FROM " + objects + " t ORDER BY n");
    rows.Open();
    EXPECT_EQ(rows.FieldByName("DOC").AsString().trimmed(), "<a>1</a>");
    EXPECT_EQ(rows.FieldByName("NAME").AsString(), "one");
}

TEST_F(Query, ARefAndANestedCursorAreFetchedBesideTheOthers)
{
    const QString type = table + "_R";
    session.Execute("CREATE TYPE " + type + " AS OBJECT (n NUMBER)");
    session.Execute("CREATE TABLE " + type + "S OF " + type);
    const auto drop = qScopeGuard([&] {
        session.Execute("DROP TABLE " + type + "S");
        session.Execute("DROP TYPE " + type);
    });
    session.Execute("INSERT INTO " + type + "S VALUES (" + type + "(7))");
    TOracleQuery select(session,
                        "SELECT REF(o), REFTOHEX(REF(o)), CURSOR(SELECT 1 FROM dual), o.n FROM " + type + "S o");
    select.Execute();
    ASSERT_FALSE(select.Eof());
    EXPECT_EQ(select.Field(0).ToString(), select.Field(1).ToString());
    EXPECT_EQ(select.FieldText(0), select.Field(1).ToString());
    EXPECT_EQ(select.Field(2).ToString(), "(CURSOR)");
    EXPECT_EQ(select.Field(3), TValue(7));
}

TEST_F(Query, FetchesEveryRowWhateverTheBatch)
{
    TOracleQuery query(session, "SELECT LEVEL n FROM dual CONNECT BY LEVEL <= :last");
    query.ReadBuffer = 10;
    for (const int last : {1, 10, 25}) {
        int expected = 0;
        for (query.Bind("last", last).Execute(); !query.Eof(); query.Next())
            EXPECT_EQ(query.Field("n").ToInteger(), ++expected);
        EXPECT_EQ(expected, last);
    }
}

TEST_F(Query, FetchingAheadGivesTheRowsAndErrorsOfFetchingInTurn)
{
    // Row 23 divides by zero, in the third batch.
    const QString sql =
        "SELECT LEVEL n, DECODE(MOD(LEVEL, 3), 0, NULL, 'row ' || LEVEL) t, DATE '2020-01-01' + LEVEL d, "
        "1 / (:broken - LEVEL) q FROM dual CONNECT BY LEVEL <= :last";
    // The rows as texts, and the error's code; the session runs a statement of its own after each batch when asked.
    const auto read = [&](int last, bool ahead, bool interleaved) {
        TOracleQuery query(session, sql);
        query.ReadBuffer = 10;
        QStringList rows;
        try {
            query.Bind("broken", last >= 23 ? 23 : 0).Bind("last", last).Execute();
            query.SetFetchAhead(ahead);
            for (; !query.Eof(); query.Next()) {
                rows += query.Field(0).ToString() + u'|' + query.Field(1).ToString() + u'|' + query.Field(2).ToString();
                if (interleaved && rows.size() % 10 == 5) {
                    query.SetFetchAhead(false);
                    session.Execute("SELECT 1 FROM dual");
                    query.SetFetchAhead(true);
                }
            }
        } catch (const EOracleError& error) {
            rows += QString::number(error.ErrorCode);
        }
        return rows;
    };
    for (const int last : {1, 10, 20, 25, 40}) {
        const QStringList inTurn = read(last, false, false);
        EXPECT_EQ(inTurn.size(), last < 23 ? last : 21) << last;
        EXPECT_EQ(read(last, true, false), inTurn) << last;
        EXPECT_EQ(read(last, true, true), inTurn) << last;
    }
}

TEST_F(Query, FetchingAheadReadsEveryColumnThatTheClientStreamsWhole)
{
    const QString text = QString(5000, u'Ж') + "z";
    for (const char* column : {"LONG", "LONG RAW", "CLOB", "BLOB"}) {
        if (QByteArrayView(column) != "LONG")
            session.Execute(Sql("DROP TABLE <T>"));
        CreateTable(QString("n NUMBER, v ") + column);
        const bool bytes = QByteArrayView(column).contains("RAW") || QByteArrayView(column) == "BLOB";
        const TValue value = bytes ? TValue(text.toUtf8()) : TValue(text);
        const OracleType type = QByteArrayView(column) == "LONG"       ? OracleType::Long
                                : QByteArrayView(column) == "LONG RAW" ? OracleType::LongRaw
                                : QByteArrayView(column) == "CLOB"     ? OracleType::Clob
                                                                       : OracleType::Blob;
        TOracleQuery insert(session, Sql("INSERT INTO <T> VALUES (:n, :v)"));
        for (int n = 1; n <= 25; ++n)
            insert.Bind("n", n).Bind("v", type, value).Execute();
        TOracleQuery select(session, Sql("SELECT n, v FROM <T> ORDER BY n"));
        select.ReadBuffer = 10;
        select.SetFetchAhead(true);
        select.Execute();
        int rows = 0;
        for (; !select.Eof(); select.Next()) {
            ++rows;
            EXPECT_EQ(select.Field(0).ToInteger(), rows) << column;
            EXPECT_TRUE(select.Field(1).Loaded() == value) << column << " " << rows;
        }
        EXPECT_EQ(rows, 25) << column;
    }
}

TEST_F(Query, ARunAgainForgetsTheBatchFetchedAhead)
{
    TOracleQuery query(session, "SELECT LEVEL + :from FROM dual CONNECT BY LEVEL <= 30");
    query.ReadBuffer = 10;
    query.Bind("from", 0).Execute();
    query.SetFetchAhead(true);
    query.Bind("from", 100).Execute();
    QList<qint64> numbers;
    for (; !query.Eof(); query.Next())
        numbers += query.Field(0).ToInteger();
    ASSERT_EQ(numbers.size(), 30);
    EXPECT_EQ(numbers.front(), 101);
    EXPECT_EQ(numbers.back(), 130);
}

TEST_F(Query, NumbersComeBackWithEveryDigit)
{
    // Whole and with a fraction, zeros at either end, both signs, the ends of 64 bits, whole pairs of zeros, and as
    // many digits as fit.
    const QString numbers[] = {"0",
                               "7",
                               "-7",
                               "100",
                               "-1000",
                               "99",
                               "-101",
                               "1200000000000000000",
                               "-1200000000000000000",
                               "9223372036854775807",
                               "-9223372036854775808",
                               "0.5",
                               "-0.05",
                               "12.5",
                               "1234567890.0123456789",
                               "-0.000123",
                               "-99.99",
                               "0.00000000000000000000000000000000000001",
                               "123456789012345678901234567890123456789",
                               "12345678901234567890123456789012345678",
                               "-0.1234567890123456789012345678901234567891",
                               "1E+125"};
    CreateTable("id NUMBER, n NUMBER");
    TOracleQuery insert(session, Sql("INSERT INTO <T> VALUES (:id, :n)"));
    for (int id = 0; const QString& number : numbers)
        insert.Bind("id", id++).Bind("n", OracleType::Float, *TDecimal::Parse(number)).Execute();
    TOracleQuery select(session, Sql("SELECT n FROM <T> ORDER BY id"));
    select.Execute();
    for (const QString& number : numbers) {
        ASSERT_FALSE(select.Eof());
        EXPECT_EQ(select.Field(0), TValue(*TDecimal::Parse(number))) << number.toStdString();
        select.Next();
    }
}

TEST_F(Query, ARowidIsDescribedAsWideAsItsText)
{
    TOracleQuery select(session, "SELECT ROWID FROM dept");
    select.Execute();
    EXPECT_EQ(select.Fields()[0].Size, 18);
    EXPECT_EQ(select.Field(0).ToString().size(), 18);
}

TEST_F(Query, DescribingRunsNothing)
{
    CreateTable("a NUMBER(7,2) NOT NULL");
    TOracleQuery query(session, Sql("DROP TABLE <T>"));
    query.Describe();
    query.SetSQL(Sql("SELECT * FROM <T>"));
    query.Describe();
    ASSERT_EQ(query.FieldCount(), 1);
    const TFieldDef& field = query.Fields().front();
    EXPECT_EQ(std::tie(field.FieldName, field.Precision, field.Scale, field.Required), std::tuple("A", 7, 2, true));
}

TEST_F(Query, AnErrorSaysWhere)
{
    try {
        session.Execute("SELECT 1,\n  nothing FROM dual");
        FAIL();
    } catch (const EOracleError& error) {
        EXPECT_THAT(error.Message(), test::Contains("ORA-00904"));
        EXPECT_EQ(std::pair(error.ErrorLine, error.ErrorPosition), std::pair(2, 3));
    }
}

TEST_F(Query, AFailingBlockSaysWhere)
{
    // One that does not compile names its first fault, one that raises the statement that raised; the offset of the
    // fault, of 16 bits, no longer reaches the fault of the last.
    const std::tuple<QString, int, int, int> cases[] = {
        {"DECLARE\n  n NUMBER;\nBEGIN\n  n := 1;\n  quillon_nothing := n;\nEND;", 6550, 5, 3},
        {"BEGIN\n  NULL;\n  RAISE_APPLICATION_ERROR(-20001, 'Stop');\nEND;", 20001, 3, 1},
        {"DECLARE\n  n NUMBER;\nBEGIN\n  SELECT 1 INTO n FROM dual WHERE 1 = 0;\nEND;", 1403, 4, 1},
        {"DECLARE\n  n NUMBER := 1 / 0;\nBEGIN\n  NULL;\nEND;", 1476, 2, 1},
        {"BEGIN\n  NULL; -- " + QString(70'000, u'x') + "\n  NULL; quillon_nothing;\nEND;", 6550, 3, 9},
        // The block that ran another names its own line last.
        {"BEGIN\n  NULL;\n  EXECUTE IMMEDIATE 'BEGIN RAISE_APPLICATION_ERROR(-20002, ''Inner''); END;';\nEND;", 20002,
         3, 1},
    };
    for (const auto& [block, code, line, column] : cases) {
        try {
            session.Execute(block);
            ADD_FAILURE() << block.left(80);
        } catch (const EOracleError& error) {
            EXPECT_EQ(error.ErrorCode, code) << error.Message();
            EXPECT_EQ(std::pair(error.ErrorLine, error.ErrorPosition), std::pair(line, column)) << error.Message();
        }
    }
}

TEST_F(Query, AUnitWithErrorsIsCreatedWithAWarningAndItsErrors)
{
    const QString name = table + "_P";
    TOracleQuery create(session, "CREATE PROCEDURE " + name + " AS\nBEGIN\n  quillon_nothing := 1;\nEND;");
    create.Execute();
    const auto drop = qScopeGuard([&] { session.Execute("DROP PROCEDURE " + name); });
    ASSERT_TRUE(create.Warning());
    EXPECT_EQ(create.Warning()->ErrorCode, ora::CompiledWithErrors);
    TOracleQuery errors(session, "SELECT line, position, text FROM user_errors WHERE name = :name ORDER BY sequence");
    errors.Bind("name", name).Execute();
    ASSERT_FALSE(errors.Eof());
    EXPECT_EQ(errors.Field(0), TValue(3));
    EXPECT_EQ(errors.Field(1), TValue(3));
    EXPECT_THAT(errors.Field(2).ToString(), test::Contains("PLS-00201"));
}

TEST_F(Query, AWarningBelongsToTheRunThatGaveIt)
{
    const QString name = table + "_P";
    TOracleQuery query(session, "CREATE PROCEDURE " + name + " AS\nBEGIN\n  quillon_nothing := 1;\nEND;");
    query.Execute();
    const auto drop = qScopeGuard([&] { session.Execute("DROP PROCEDURE " + name); });
    ASSERT_TRUE(query.Warning());
    query.SetSQL("SELECT * FROM quillon_no_such_table");
    EXPECT_THAT([&] { query.Execute(); }, ThrowsOra(942));
    EXPECT_FALSE(query.Warning());
}

TEST_F(Query, TheLastRowIsKnownFromAShortBatch)
{
    // The server tells that no row follows when a batch comes back short of what was asked.
    for (const int batch : {2, 10}) {
        TOracleQuery query(session, "SELECT LEVEL FROM dual CONNECT BY LEVEL <= 3");
        query.ReadBuffer = batch;
        QList<bool> last;
        for (query.Execute(); !query.Eof(); query.Next())
            last += query.IsLastRow();
        EXPECT_EQ(last, (QList<bool>{false, false, true})) << batch;
    }
}

TEST_F(Query, LockingRowsBeginsATransaction)
{
    CreateTable("id NUMBER");
    session.Execute(Sql("INSERT INTO <T> VALUES (1)"));
    session.Commit();
    EXPECT_FALSE(session.InTransaction());
    TOracleQuery(session, Sql("SELECT * FROM <T> FOR UPDATE")).Execute();
    EXPECT_TRUE(session.InTransaction());
    session.Rollback();
    EXPECT_FALSE(session.InTransaction());
}

TEST_F(Query, ReturnAndReturningBothGiveTheChangedRows)
{
    CreateTable("id NUMBER");
    session.Execute(Sql("INSERT INTO <T> VALUES (1)"));
    session.Execute(Sql("INSERT INTO <T> VALUES (2)"));
    for (const QString keyword : {"RETURNING", "RETURN", "return"}) {
        TOracleQuery query(session, Sql("UPDATE <T> SET id = id + 10 " + keyword + " id INTO :id"));
        query.Variables.Declare("id", OracleType::Integer);
        query.Execute();
        EXPECT_EQ(query.Variables.Find("id")->Table.size(), 2) << keyword;
    }
}

TEST_F(Query, AnEmptyTextOrRawGoesInAsNull)
{
    CreateTable("s VARCHAR2(10), n NVARCHAR2(10), c CHAR(2), r RAW(10)");
    TOracleQuery insert(session, Sql("INSERT INTO <T> VALUES (:s, :n, :c, :r)"));
    insert.Bind("s", QString("")).Bind("n", OracleType::String, QString("")).Bind("c", OracleType::Char, QString(""));
    insert.Bind("r", OracleType::Raw, QByteArray("")).Execute();
    for (const QString column : {"s", "n", "c", "r"})
        EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T> WHERE " + column + " IS NULL")), TValue(1))
            << column;
}

TEST_F(Query, ANumberIsAsWideAsItsPrecisionAndANationalTextIsWide)
{
    using enum TFieldType;
    const std::pair<QString, TFieldType> columns[] = {
        {"NUMBER(9)", ftInteger},      {"NUMBER(10)", ftLargeint},     {"NUMBER(18)", ftLargeint},
        {"NUMBER(19)", ftFMTBcd},      {"NUMBER(9,2)", ftFMTBcd},      {"NUMBER", ftFMTBcd},
        {"VARCHAR2(5)", ftString},     {"NVARCHAR2(5)", ftWideString}, {"CHAR(2)", ftFixedChar},
        {"NCHAR(2)", ftFixedWideChar},
    };
    ExpectDescribedAs<TFieldType>(columns, [](const TFieldDef& field) { return field.DataType; });
}

TEST_F(Query, EachDescribedColumnIsBoundAsItsOwnType)
{
    using enum OracleType;
    const std::pair<QString, OracleType> columns[] = {
        {"NUMBER(9)", Integer},
        {"NUMBER", Float},
        {"VARCHAR2(5)", String},
        {"NVARCHAR2(5)", String},
        {"CHAR(2)", Char},
        {"DATE", Date},
        {"TIMESTAMP(6)", Timestamp},
        {"RAW(4)", Raw},
        {"CLOB", Clob},
        {"NCLOB", NClob},
        {"BLOB", Blob},
        {"BINARY_DOUBLE", BinaryDouble},
        {"TIMESTAMP WITH TIME ZONE", TimestampTZ},
    };
    ExpectDescribedAs<OracleType>(columns, [](const TFieldDef& field) { return OracleTypeOf(field); });
}

TEST(Variables, AFieldThatNoServerDescribedIsBoundByItsKind)
{
    // As the fields of a master that is no query of the server.
    using enum TFieldType;
    const std::pair<TFieldType, OracleType> cases[] = {
        {ftTimeStamp, OracleType::Timestamp}, {ftDateTime, OracleType::Date}, {ftInteger, OracleType::Integer},
        {ftBoolean, OracleType::Integer},     {ftFMTBcd, OracleType::Float},  {ftFloat, OracleType::Float},
        {ftBytes, OracleType::Raw},           {ftBlob, OracleType::Blob},     {ftMemo, OracleType::Clob},
        {ftWideString, OracleType::String},
    };
    for (const auto& [type, bound] : cases) {
        TFieldDef field;
        field.DataType = type;
        EXPECT_EQ(OracleTypeOf(field), bound) << int(type);
    }
}

TEST_F(Query, ABlockGivesValuesOutputAndCursorsBack)
{
    EnableServerOutput(session);
    TOracleQuery block(session, "BEGIN :n := :n + 1; :s := :s || '!'; DBMS_OUTPUT.PUT_LINE('Ж'); "
                                "OPEN :c FOR SELECT 7 x FROM dual; END;");
    block.Bind("n", 1).Bind("s", "a").Bind("c", OracleType::Cursor, {}).Execute();
    EXPECT_EQ(block.Variables.Get("n"), TValue(2));
    EXPECT_EQ(block.Variables.Get("s"), TValue("a!"));
    EXPECT_EQ(block.TakeCursor("c")->Field("X"), TValue(7));
    EXPECT_EQ(ReadServerOutputLines(session), QStringList{"Ж"});
}

TEST_F(Query, ACursorAndAResultFetchAsManyRowsAtATimeAsTheirQuery)
{
    TOracleQuery block(session, "DECLARE r SYS_REFCURSOR; BEGIN "
                                "OPEN :c FOR SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 30; "
                                "OPEN r FOR SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 30; "
                                "DBMS_SQL.RETURN_RESULT(r); END;");
    block.ReadBuffer = 7;
    block.Bind("c", OracleType::Cursor, {}).Execute();
    for (const std::unique_ptr<TOracleQuery>& rows :
         {block.TakeCursor("c"), std::move(block.TakeImplicitResults().at(0))}) {
        EXPECT_EQ(rows->ReadBuffer, 7);
        EXPECT_EQ(rows->RowsProcessed(), 7);
        int count = 0;
        for (; !rows->Eof(); rows->Next())
            ++count;
        EXPECT_EQ(count, 30);
        EXPECT_EQ(rows->RowsProcessed(), 30);
    }
}

TEST_F(Query, ACursorAndAResultShowTimestampsAsTheirQueryDoes)
{
    session.LogOff();
    session.TimestampAsString = true;
    session.TimestampFormat = "DD.MM.YYYY HH24:MI";
    session.LogOn();
    TOracleQuery block(session, "DECLARE r SYS_REFCURSOR; BEGIN "
                                "OPEN :c FOR SELECT TIMESTAMP '2024-05-06 07:08:09' t FROM dual; "
                                "OPEN r FOR SELECT TIMESTAMP '2024-05-06 07:08:09' t FROM dual; "
                                "DBMS_SQL.RETURN_RESULT(r); END;");
    block.TimestampsAsText = true;
    block.Bind("c", OracleType::Cursor, {}).Execute();
    EXPECT_EQ(block.TakeCursor("c")->Field(0), TValue("06.05.2024 07:08"));
    EXPECT_EQ(block.TakeImplicitResults().at(0)->Field(0), TValue("06.05.2024 07:08"));
}

TEST_F(Query, ASyntaxErrorAtTheStartIsPlacedThere)
{
    try {
        session.Execute("nonsense");
        FAIL();
    } catch (const EOracleError& error) {
        EXPECT_EQ(error.ErrorCode, 900);
        EXPECT_EQ(std::pair(error.ErrorLine, error.ErrorPosition), std::pair(1, 1));
    }
}

TEST_F(Query, AValueOfNoRowIsNullAndAVariableIsDeletedByTheNameItWasBoundBy)
{
    EXPECT_TRUE(session.SelectValue("SELECT 'x' FROM dual WHERE 1 = 0").IsNull());
    TOracleQuery query(session, "SELECT :dept FROM dual");
    query.Bind("dept", 10).Bind("\"Mixed\"", 1);
    query.Variables.Delete("dept");
    query.Variables.Delete("Mixed");
    EXPECT_EQ(query.Variables.Count(), 1);
    EXPECT_THAT([&] { query.Execute(); }, ThrowsOra(1008));
}

TEST_F(Query, AFieldThatTheQueryLacksIsAnError)
{
    TOracleQuery query(session, "SELECT 1 a, 'x' b FROM dual");
    query.Execute();
    for (const int index : {-1, 2, 100}) {
        EXPECT_THROW(query.Field(index), EError) << index;
        EXPECT_THROW(query.FieldIsNull(index), EError) << index;
        EXPECT_THROW(query.FieldUtf8(index), EError) << index;
    }
    EXPECT_THROW(query.Field("C"), EError);
    EXPECT_EQ(query.Field(1), TValue("x"));
}

TEST_F(Query, ABlockGivesBackTextsAsLongAsPlSqlHolds)
{
    // Declared without a size, a variable of a block has room for the longest text of PL/SQL.
    TOracleQuery block(session, "BEGIN :s := RPAD('x', :n, 'y'); END;");
    for (const int length : {1, 4000, 4001, 32'512}) {
        block.Variables.Declare("s", OracleType::String);
        block.Bind("n", length).Execute();
        EXPECT_EQ(block.Variables.Get("s").ToString(), "x" + QString(length - 1, u'y')) << length;
    }
}

TEST_F(Query, ReturningGivesEveryChangedRowWhole)
{
    CreateTable("id NUMBER, note VARCHAR2(4000), body CLOB");
    session.Execute(Sql("INSERT INTO <T> VALUES (1, 'a', NULL)"));
    session.Execute(Sql("INSERT INTO <T> VALUES (2, NULL, 'b')"));
    TOracleQuery query(session,
                       Sql("UPDATE <T> SET note = note || RPAD('Ж', 1500, 'Ж'), body = body || RPAD('x', "
                           "4000, 'y') || RPAD('z', 4000, 'z') RETURNING id, note, body INTO :id, :note, :body"));
    query.Variables.Declare("id", OracleType::Integer);
    query.Variables.Declare("note", OracleType::String);
    query.Variables.Declare("body", OracleType::Clob);
    query.Execute();
    EXPECT_EQ(query.RowsProcessed(), 2);
    const TOracleVariable* const id = query.Variables.Find("id");
    const TOracleVariable* const note = query.Variables.Find("note");
    const TOracleVariable* const body = query.Variables.Find("body");
    ASSERT_EQ(id->Table.size(), 2);
    ASSERT_EQ(note->Table.size(), 2);
    ASSERT_EQ(body->Table.size(), 2);
    const int first = id->Table[0].ToInteger() == 1 ? 0 : 1;
    EXPECT_EQ(id->Table[1 - first].ToInteger(), 2);
    EXPECT_EQ(note->Table[first].ToString(), "a" + QString(1500, u'Ж'));
    EXPECT_EQ(note->Table[1 - first].ToString(), QString(1500, u'Ж'));
    const QString added = "x" + QString(3999, u'y') + QString(4000, u'z');
    EXPECT_EQ(body->Table[first].ToString(), added);
    EXPECT_EQ(body->Table[1 - first].ToString(), "b" + added);
    EXPECT_EQ(id->Value, id->Table[0]);

    // A statement that changes nothing returns nothing.
    query.SetSQL(Sql("DELETE FROM <T> WHERE id < 0 RETURNING id INTO :id"));
    query.Variables.Declare("id", OracleType::Integer);
    query.Execute();
    EXPECT_TRUE(query.Variables.Find("id")->Table.isEmpty());
    EXPECT_TRUE(query.Variables.Get("id").IsNull());
}

TEST_F(Query, ReturningGivesBytesNullsAndOnlyTheValuesOfItsOwnRun)
{
    CreateTable("id NUMBER, r RAW(10), s VARCHAR2(4000 CHAR)");
    // Longer than the first piece that the client is given.
    const QString text = "one" + QString(3000, u'Ж');
    session.Execute(Sql("INSERT INTO <T> VALUES (1, HEXTORAW('00FF10'), 'one' || RPAD('Ж', 3000, 'Ж'))"));
    session.Execute(Sql("INSERT INTO <T> VALUES (2, NULL, NULL)"));
    TOracleQuery query(session, Sql("UPDATE <T> SET id = id WHERE id = :id RETURNING r, s INTO :r, :s"));
    query.Variables.Declare("r", OracleType::Raw);
    query.Variables.Declare("s", OracleType::String);
    // A statement run again gives what that run changed, and nothing of the run before.
    for (int run = 0; run < 2; ++run) {
        query.Bind("id", 1).Execute();
        EXPECT_EQ(query.Variables.Get("r"), TValue(QByteArray("\x00\xFF\x10", 3))) << run;
        EXPECT_TRUE(query.Variables.Get("s").ToString() == text) << run;
    }
    query.Bind("id", 2).Execute();
    EXPECT_TRUE(query.Variables.Get("r").IsNull());
    EXPECT_TRUE(query.Variables.Get("s").IsNull());
}

TEST_F(Query, ServerOutputKeepsLinesAsLongAsTheServerAllows)
{
    EnableServerOutput(session);
    const QString longest = QString(16'383, u'Ж') + u'x';
    ASSERT_EQ(longest.toUtf8().size(), 32'767);
    TOracleQuery block(session, "BEGIN DBMS_OUTPUT.PUT_LINE(:a); DBMS_OUTPUT.PUT_LINE(:b); END;");
    block.Bind("a", longest).Bind("b", "short").Execute();
    EXPECT_EQ(ReadServerOutputLines(session), QStringList({longest, "short"}));
}

TEST_F(Query, ServerOutputIsReadUpToTheMostAskedAndEnablingDropsWhatWasThere)
{
    EnableServerOutput(session);
    session.Execute("BEGIN DBMS_OUTPUT.PUT_LINE('old'); END;");
    EnableServerOutput(session);
    session.Execute("BEGIN FOR i IN 1 .. 250 LOOP DBMS_OUTPUT.PUT_LINE(i); END LOOP; END;");
    const QStringList first = ReadServerOutputLines(session, 150);
    ASSERT_EQ(first.size(), 150);
    EXPECT_EQ(first.front(), "1");
    EXPECT_EQ(first.back(), "150");
    const QStringList rest = ReadServerOutputLines(session);
    ASSERT_EQ(rest.size(), 100);
    EXPECT_EQ(rest.front(), "151");
    EXPECT_EQ(rest.back(), "250");
    EXPECT_EQ(ReadServerOutputLines(session), QStringList());
}

/// A reader asks with one statement time after time: each read gives only what came since the last, and it goes on
/// after the session has logged on again.
TEST_F(Query, AServerOutputReaderGivesOnlyTheLinesSinceItsLastRead)
{
    EnableServerOutput(session);
    TServerOutputReader reader(session);
    session.Execute("BEGIN FOR i IN 1 .. 120 LOOP DBMS_OUTPUT.PUT_LINE(i); END LOOP; END;");
    const QStringList first = reader.Read();
    ASSERT_EQ(first.size(), 120);
    EXPECT_EQ(first.back(), "120");
    EXPECT_EQ(reader.Read(), QStringList());
    session.Execute("BEGIN DBMS_OUTPUT.PUT_LINE('a'); DBMS_OUTPUT.PUT_LINE('b'); END;");
    EXPECT_EQ(reader.Read(5), QStringList({"a", "b"}));
    session.LogOff();
    session.LogOn();
    EnableServerOutput(session);
    session.Execute("BEGIN DBMS_OUTPUT.PUT_LINE('again'); END;");
    EXPECT_EQ(reader.Read(), QStringList{"again"});
}

TEST_F(Query, ABlockReturnsItsResultsToTheClient)
{
    const QString block = "DECLARE a SYS_REFCURSOR; b SYS_REFCURSOR; BEGIN "
                          "OPEN a FOR SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 3; DBMS_SQL.RETURN_RESULT(a); "
                          "OPEN b FOR SELECT 'x' s FROM dual; DBMS_SQL.RETURN_RESULT(b); END;";
    TOracleQuery query(session, block);
    query.Execute();
    std::vector<std::unique_ptr<TOracleQuery>> results = query.TakeImplicitResults();
    ASSERT_EQ(results.size(), 2);
    QStringList numbers;
    for (; !results[0]->Eof(); results[0]->Next())
        numbers += results[0]->Field("N").ToString();
    EXPECT_EQ(numbers, QStringList({"1", "2", "3"}));
    EXPECT_EQ(results[1]->Field("S"), TValue("x"));
    EXPECT_TRUE(query.TakeImplicitResults().empty());

    // A grid shows the first.
    TOracleDataSet rows(&session, block);
    rows.Open();
    EXPECT_EQ(test::ColumnText(rows, "N"), "1,2,3");
}

TEST_F(Query, ALocalTimestampIsShownInTheSessionsZone)
{
    CreateTable("t TIMESTAMP WITH LOCAL TIME ZONE");
    session.Execute("ALTER SESSION SET TIME_ZONE = '+00:00'");
    session.Execute(Sql("INSERT INTO <T> VALUES (TIMESTAMP '2024-01-01 12:00:00')"));
    session.Execute("ALTER SESSION SET TIME_ZONE = '+02:30'");
    EXPECT_EQ(session.SelectValue(Sql("SELECT t FROM <T>")).ToTimestamp().ToString(), "2024-01-01 14:30:00");
    EXPECT_EQ(session.SelectValue(Sql("SELECT TO_CHAR(t, 'HH24:MI') FROM <T>")), TValue("14:30"));

    // A value that goes in is one of the session's zone.
    TOracleQuery insert(session, Sql("INSERT INTO <T> VALUES (:t)"));
    insert.Bind("t", OracleType::TimestampLTZ, TTimestamp(QDate(2024, 1, 1), QTime(10, 0))).Execute();
    session.Execute("ALTER SESSION SET TIME_ZONE = '-01:00'");
    TOracleQuery times(session, Sql("SELECT TO_CHAR(t, 'HH24:MI') FROM <T> ORDER BY t"));
    QStringList shown;
    for (times.Execute(); !times.Eof(); times.Next())
        shown += times.Field(0).ToString();
    EXPECT_EQ(shown, QStringList({"06:30", "11:00"}));
}

TEST_F(Query, LoggingOffCommitsUnlessAskedNotTo)
{
    CreateTable("a NUMBER");
    for (const bool rollBack : {true, false}) {
        TOracleSession other;
        other.AssignLogon(session);
        other.RollbackOnDisconnect = rollBack;
        other.LogOn();
        EXPECT_FALSE(other.InTransaction());
        other.Execute(Sql("INSERT INTO <T> VALUES (1)"));
        EXPECT_TRUE(other.InTransaction());
        EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T>")), TValue(0));
    }
    EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T>")), TValue(1));
}

TEST_F(Query, ACopyOfALogonKeepsItsSessionRulesAndASavepointOrTheServerOutputCommitsNothing)
{
    CreateTable("a NUMBER");
    session.AutoCommit = true;
    session.RollbackOnDisconnect = true;
    session.OptimizerGoal = TOptimizerGoalOption::ogAllRows;
    session.SQLTrace = TSQLTraceOption::stTrue;
    session.StatementCache = session.TimestampAsString = true;
    session.StatementCacheSize = 7;
    session.CallTimeoutMs = 900;
    session.PingAfterIdle = std::chrono::seconds(5);
    session.TimestampFormat = "DD.MM.YYYY HH24:MI:SS.FF3";
    session.TimestampTZFormat = "DD.MM.YYYY HH24:MI:SS.FF3 TZH:TZM";
    TOracleSession copy;
    copy.AssignLogon(session);
    // How it reads values and waits for the server too.
    EXPECT_TRUE(copy.StatementCache && copy.TimestampAsString);
    EXPECT_EQ(copy.StatementCacheSize, 7);
    EXPECT_EQ(copy.CallTimeoutMs, 900);
    EXPECT_EQ(copy.PingAfterIdle, std::chrono::seconds(5));
    QStringList heard;
    SetOracleMonitor([&](const TMonitorCall& call) {
        if (call.SQL.startsWith("ALTER SESSION"))
            heard << call.SQL;
    });
    copy.LogOn();
    SetOracleMonitor({});
    EXPECT_EQ(heard, (QStringList{"ALTER SESSION SET OPTIMIZER_MODE = ALL_ROWS", "ALTER SESSION SET SQL_TRACE = TRUE",
                                  "ALTER SESSION SET NLS_TIMESTAMP_FORMAT = 'DD.MM.YYYY HH24:MI:SS.FF3'",
                                  "ALTER SESSION SET NLS_TIMESTAMP_TZ_FORMAT = 'DD.MM.YYYY HH24:MI:SS.FF3 TZH:TZM'"}));

    // An edit held back from the autocommit stays uncommitted past a savepoint, and logging off rolls it back.
    TOracleQuery insert(copy, Sql("INSERT INTO <T> VALUES (1)"));
    insert.AllowAutoCommit = false;
    insert.Execute();
    copy.Savepoint("before_second");
    EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T>")), TValue(0));
    // Nor do the calls that turn on and read the server's output.
    EnableServerOutput(copy);
    ReadServerOutputLines(copy);
    EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T>")), TValue(0));
    copy.LogOff();
    EXPECT_EQ(session.SelectValue(Sql("SELECT COUNT(*) FROM <T>")), TValue(0));
}

TEST_F(Query, AValueSetWithoutATypeKeepsItsFractionsAndANullKeepsTheDeclaredType)
{
    CreateTable("t TIMESTAMP(9), tz TIMESTAMP(3) WITH TIME ZONE, d DATE");
    const TValue values[] = {*TTimestamp::Parse(u"2024-03-31 02:30:00.123456789"),
                             *TTimestamp::Parse(u"2024-02-29 13:05:00.5 -03:30"),
                             *TTimestamp::Parse(u"1999-12-31 23:59:59")};
    TOracleQuery insert(session, Sql("INSERT INTO <T> VALUES (:t, :tz, :d)"));
    for (int i = 0; const char* name : {"t", "tz", "d"})
        insert.Variables.Set(name, values[i++]);
    insert.Execute();
    TOracleQuery select(session, Sql("SELECT * FROM <T>"));
    select.Execute();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(select.Field(i).Loaded() == values[i]) << i << ": " << select.Field(i).ToString();

    TOracleQuery block(session, "BEGIN :d := DATE '2024-05-06'; :s := RPAD('x', 300, 'x'); END;");
    block.Variables.Declare("d", OracleType::Date);
    block.Variables.Declare("s", OracleType::String).BufferSize = 400;
    block.Variables.Set("d", TValue());
    block.Variables.Set("s", TValue());
    block.Execute();
    EXPECT_TRUE(block.Variables.Get("d") == *TTimestamp::Parse(u"2024-05-06 00:00:00"));
    EXPECT_EQ(block.Variables.Get("s").ToString().size(), 300);
}

TEST_F(Query, ALobAndAQueryOutliveTheirLogon)
{
    CreateTable("a CLOB");
    session.Execute(Sql("INSERT INTO <T> VALUES ('text')"));
    TOracleQuery query(session, Sql("SELECT a FROM <T>"));
    const TValue lob = query.Execute().Field(0);
    session.LogOff();
    EXPECT_THAT([&] { lob.ToString(); }, ThrowsOra(ora::NotConnected));
    session.LogOn();
    EXPECT_EQ(query.Execute().Field(0).ToString(), "text");
}

} // namespace
} // namespace quillon
