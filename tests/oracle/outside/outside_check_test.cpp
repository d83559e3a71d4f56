// The access layer and the sandbox could agree on a wrong constant or layout. Here a driver that we did not write
// stands at the other end: what one side writes through the call interface, the other must read.

#include "foundation/format.h"
#include "oracle/query.h"
#include "oracle/support/outside_driver.h"
#include "support/testing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillon {
namespace {

// Ordering by ID puts row 1 first and row 2 second, which the tests rely on when they read by
// position. The star keeps the order of the table, so field i belongs to Columns[i] and ID comes
// last.
const QString SelectSamples = "SELECT * FROM samples ORDER BY id";

// One entry of columns.json: how to declare the column, and what both sides must report for it.
struct TSampleColumn {
    QString Name;
    QString Declared;
    /// The driver's name of the type.
    QString Type;
    // The value expected in row 1, as text; for a BLOB, its bytes in hexadecimal.
    QString Text;
};

QList<TSampleColumn> ReadColumns()
{
    QList<TSampleColumn> columns;
    const QByteArray json = test::ReadBytes(test::SourcePath("tests/oracle/outside/columns.json"));
    for (const QJsonValue column : QJsonDocument::fromJson(json).array()) {
        // "repeat" makes long values from short ones: "ab" with 3 becomes "ababab". Without it
        // toInt(1) leaves the text as it is.
        columns += {column["name"].toString(), column["declared"].toString(), column["type"].toString(),
                    column["text"].toString().repeated(column["repeat"].toInt(1))};
    }
    return columns;
}

/// Keeps a LOB that differs from filling the log.
testing::AssertionResult Holds(const TSampleColumn& column, const QString& text)
{
    if (text == column.Text)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << column.Name << " has " << text.size() << " characters: " << text.left(60);
}

/// SAMPLES has a column of every type, then ID, and the rows 1 and 2 full of NULLs.
class OutsideCheck : public testing::Test {
protected:
    OutsideCheck()
    {
        // Each declaration ends in a comma, so the ID column can follow directly: a single column
        // "A DATE" gives "(A DATE, id NUMBER(3) PRIMARY KEY)".
        QString declarations;
        for (const TSampleColumn& column : Columns)
            declarations += Format("%s %s, ", column.Name, column.Declared);
        Driver.Session().Execute(Format("CREATE TABLE samples (%sid NUMBER(3) PRIMARY KEY)", declarations));
        for (const int id : {1, 2})
            Driver.Session().Execute(Format("INSERT INTO samples (id) VALUES (%d)", id));
    }

    // Runs a statement that is expected to fail and returns its error. If it succeeds, code 0
    // comes back, so the caller's comparison fails with a readable message.
    EOracleError OurFailure(const QString& sql)
    {
        try {
            Driver.Session().Execute(sql);
        } catch (const EOracleError& error) {
            return error;
        }
        return {0, "no error"};
    }

    // Members are initialised in the order of declaration, and the constructor body needs both of
    // them ready.
    const QList<TSampleColumn> Columns = ReadColumns();
    test::TOutsideDriver Driver;
};

TEST_F(OutsideCheck, BothDescribeEveryTypeAlike)
{
    const QJsonArray theirs = Driver.Run("describe", SelectSamples).toArray();
    TOracleQuery query(Driver.Session(), SelectSamples);
    query.Describe();
    // The extra one is ID. Both sizes are asserted because the loop uses one index for all three
    // lists.
    ASSERT_EQ(theirs.size(), Columns.size() + 1);
    ASSERT_EQ(query.FieldCount(), theirs.size());
    for (int i = 0; i < query.FieldCount(); ++i) {
        const TFieldDef& ours = query.Fields()[i];
        SCOPED_TRACE(ours.FieldName.toStdString());
        const QString type = theirs[i]["dbType"].toString();
        EXPECT_EQ(type, i < Columns.size() ? Columns[i].Type : "NUMBER");
        EXPECT_EQ(ours.FieldName, theirs[i]["name"].toString());
        EXPECT_EQ(ours.Required, !theirs[i]["nullable"].toBool());
        // Two letters are needed: NCHAR, NCLOB and NVARCHAR are national types, while NUMBER also
        // starts with N and is not.
        EXPECT_EQ(ours.National, type.startsWith("NC") || type.startsWith("NV"));
        // A NUMBER for which our side reports no precision has nothing to compare here.
        if (type == "NUMBER" && ours.Precision > 0) {
            EXPECT_EQ(ours.Precision, theirs[i]["precision"].toInt());
            EXPECT_EQ(ours.Scale, theirs[i]["scale"].toInt());
        }
    }
    // The loop shows only that the two sides agree. This pins the driver's figures for one column:
    // 9 digits, 2 of them after the point.
    const QJsonValue money = theirs[query.FieldIndex("MONEY")];
    EXPECT_EQ(money["precision"].toInt(), 9);
    EXPECT_EQ(money["scale"].toInt(), 2);
}

TEST_F(OutsideCheck, WeReadWhatTheDriverBinds)
{
    Driver.Run("write");
    TOracleQuery query(Driver.Session(), SelectSamples);
    query.Execute();
    // Execute already stands on the first row, so row 1 is read before any Next; the Next below
    // moves to row 2, which must still be all NULL.
    for (const TSampleColumn& column : Columns)
        EXPECT_TRUE(Holds(column, query.Field(column.Name).Loaded().ToString()));
    query.Next();
    ASSERT_FALSE(query.Eof());
    for (const TSampleColumn& column : Columns)
        EXPECT_TRUE(query.Field(column.Name).IsNull()) << column.Name;
}

TEST_F(OutsideCheck, TheDriverReadsWhatWeBind)
{
    {
        // Only described, never executed: it supplies the field definitions by which each text is
        // converted and bound.
        TOracleQuery shape(Driver.Session(), SelectSamples);
        shape.Describe();
        for (const TSampleColumn& column : Columns) {
            const TFieldDef& field = shape.Fields()[shape.FieldIndex(column.Name)];
            const bool isBlob = field.Family() == FieldFamily::Blob;
            // The text of a BLOB is hexadecimal, so "00FF" must become two bytes rather than four
            // characters. Other types are converted by the field itself.
            const TValue value = isBlob ? QByteArray::fromHex(column.Text.toLatin1()) : field.Convert(column.Text);
            // A column name cannot be a bind variable, so it goes into the statement, and only the
            // value is bound.
            TOracleQuery update(Driver.Session(), Format("UPDATE samples SET %s = :v WHERE id = 1", column.Name));
            update.Bind("v", OracleTypeOf(field), value).Execute();
        }
    }
    const QJsonValue rows = Driver.Run("read", SelectSamples);
    // The driver's result is indexed by row, then column: rows[0] is ID 1, just updated, and
    // rows[1] is ID 2, which no update touched.
    for (int i = 0; i < Columns.size(); ++i) {
        EXPECT_TRUE(Holds(Columns[i], rows[0][i].toString()));
        EXPECT_TRUE(rows[1][i].isNull()) << Columns[i].Name;
    }
}

TEST_F(OutsideCheck, OnlyWhatTheDriverCommitsStays)
{
    const QJsonValue seen = Driver.Run("transactions");
    EXPECT_EQ(seen["inserted"].toInt(), 1);
    // The default of -1 keeps a missing answer from passing for a count of 0.
    EXPECT_EQ(seen["seenBeforeCommit"].toInt(-1), 0);
    EXPECT_EQ(seen["seenAfterCommit"].toInt(), 1);

    QList<qint64> ids;
    TOracleQuery query(Driver.Session(), "SELECT id FROM samples ORDER BY id");
    for (query.Execute(); !query.Eof(); query.Next())
        ids += query.Field(0).ToInteger();
    // Rows 1 and 2 come from the fixture, 10 and 12 from the driver. ElementsAre compares the
    // whole list in order, so a row that was rolled back yet stayed would fail here.
    EXPECT_THAT(ids, testing::ElementsAre(1, 2, 10, 12));
}

TEST_F(OutsideCheck, VariablesComeOutForBoth)
{
    const QJsonValue theirs = Driver.Run("variables");
    EXPECT_EQ(theirs["twice"].toInt(), 42);
    EXPECT_EQ(theirs["word"].toString(), "ÉTÉ");
    EXPECT_EQ(theirs["returned"].toInt(), 9);
    EXPECT_EQ(theirs["cursor"].toArray(), (QJsonArray{1, 2}));

    TOracleQuery query(Driver.Session(), "BEGIN :twice := :n * 2; :word := UPPER(:word); END;");
    // An output has no value to take a type from, so "twice" is bound with its type and an empty
    // value. "word" goes in and comes out through the same variable.
    query.Bind("n", 21).Bind("twice", OracleType::Integer, {}).Bind("word", "été").Execute();
    EXPECT_EQ(query.Variables.Get("twice").ToInteger(), 42);
    EXPECT_EQ(query.Variables.Get("word").ToString(), "ÉTÉ");

    // RETURNING sees the row after the update: small is 7 and ID is 2, which gives 9.
    query.SetSQL("UPDATE samples SET small = 7 WHERE id = 2 RETURNING small + id INTO :s");
    query.Bind("s", OracleType::Integer, {}).Execute();
    EXPECT_EQ(query.Variables.Get("s").ToInteger(), 9);

    query.SetSQL("BEGIN OPEN :c FOR SELECT id FROM samples ORDER BY id DESC; END;");
    query.Bind("c", OracleType::Cursor, {}).Execute();
    // The cursor taken out already stands on its first row, which is ID 2 because of the
    // descending order.
    EXPECT_EQ(query.TakeCursor("c")->Field("ID").ToInteger(), 2);
}

TEST_F(OutsideCheck, AZoneOffsetMeansTheSameToBoth)
{
    Driver.Session().Execute("CREATE TABLE moments (at TIMESTAMP WITH TIME ZONE)");
    TOracleQuery(Driver.Session(), "INSERT INTO moments VALUES (:at)")
        .Bind("at", OracleType::TimestampTZ, *TTimestamp::Parse(u"2024-03-01 22:15:30.5 -03:30"))
        .Execute();
    // The driver's text is in UTC: 22:15:30.5 plus 3:30 passes midnight and gives 01:45:30.5 on
    // the next day.
    EXPECT_EQ(Driver.Run("read", "SELECT * FROM moments")[0][0].toString(), "2024-03-02 01:45:30.500");
    // Our side keeps the offset itself, in minutes, with the sign covering both parts: -(3 * 60 +
    // 30) = -210.
    EXPECT_EQ(Driver.Session().SelectValue("SELECT * FROM moments").ToTimestamp().OffsetMinutes, -210);
}

TEST_F(OutsideCheck, TheDriverGetsServerOutputInATable)
{
    EXPECT_EQ(Driver.Run("output").toArray(), (QJsonArray{"één", "two"}));
}

TEST_F(OutsideCheck, BothGetTheSameErrors)
{
    struct Case {
        QString Sql;
        int Code;
        int Offset;
    };
    // The offsets count from 0: "SELECT * FROM " has 14 characters, so "nowhere" starts at 14. The
    // last statement fails because the fixture has already inserted ID 1, and such an error points
    // at no place in the text.
    for (const auto& [sql, code, offset] :
         {Case{"SELECT * FROM nowhere", 942, 14}, Case{"SELECT nonsense FROM samples", 904, 7},
          Case{"INSERT INTO samples (id) VALUES (1)", 1, 0}}) {
        SCOPED_TRACE(sql.toStdString());
        const QJsonValue theirs = Driver.Run("fail", sql);
        const EOracleError ours = OurFailure(sql);
        EXPECT_EQ(theirs["code"].toInt(), code);
        EXPECT_EQ(ours.ErrorCode, code);
        EXPECT_EQ(MessageOf(ours), theirs["message"].toString());
        EXPECT_EQ(theirs["offset"].toInt(), offset);
        // ErrorPosition counts from 1 and uses 0 for no position, so the driver's 14 is our 15,
        // while its 0 stays 0.
        EXPECT_EQ(ours.ErrorPosition, offset > 0 ? offset + 1 : 0);
    }
    EXPECT_EQ(Driver.Run("wrongPassword")["code"].toInt(), 1017);
}

TEST_F(OutsideCheck, TheDriverBreaksACall)
{
    // The call that the driver interrupts must end with the same code that our layer names
    // Cancelled.
    EXPECT_EQ(Driver.Run("interrupt")["code"].toInt(), ora::Cancelled);
}

} // namespace
} // namespace quillon
