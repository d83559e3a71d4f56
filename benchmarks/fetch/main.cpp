// Reads a million rows of ten columns through a one-way data set, against the oracledb driver on the same sandbox.

#include "oracle/data_set.h"
#include "oracle/support/outside_driver.h"
#include "support/figures.h"

#include <QCoreApplication>

using namespace quillon;

namespace {

constexpr int AllRows = 1'000'000;
constexpr int FewRows = 100'000;
constexpr int BatchRows = 1000;

const QString SelectAll = "SELECT * FROM orders";

void FillTable(TOracleSession& session)
{
    session.Execute("CREATE TABLE thousand AS SELECT LEVEL - 1 AS n FROM dual CONNECT BY LEVEL <= 1000");
    session.Execute("CREATE TABLE orders (id NUMBER(9), customer NUMBER(9), quantity NUMBER(4), price NUMBER(9,2), "
                    "total NUMBER, placed DATE, status VARCHAR2(10), city VARCHAR2(30), product VARCHAR2(40), "
                    "remark VARCHAR2(200))");
    session.Execute("INSERT INTO orders SELECT a.n * 1000 + b.n, b.n * 7, a.n, b.n + 0.25, a.n * 100 + 0.5, "
                    "DATE '2020-01-01' + a.n, 'SHIPPED', 'Zürich ' || a.n, 'Article number ' || b.n, "
                    "DECODE(MOD(b.n, 3), 0, NULL, 'Leave it with the neighbour') FROM thousand a, thousand b");
    session.Commit();
}

/// Takes every value of so many rows, as the driver does.
void Read(TOracleSession& session, int wanted)
{
    TOracleDataSet orders(&session, SelectAll);
    orders.Unidirectional = true;
    orders.ReadBuffer = BatchRows;
    int rows = 0;
    qint64 values = 0;
    for (orders.Open(); rows < wanted && !orders.Eof(); orders.Next(), ++rows) {
        for (int i = 0; i < orders.FieldCount(); ++i)
            values += !orders.Field(i).Value().IsNull();
    }
    if (rows != wanted || values < rows * 9LL)
        qFatal("Read %d rows of %d, with %lld values", rows, wanted, values);
}

/// The seconds that the driver itself counts, without the start of its program.
double DriverSeconds(test::TOutsideDriver& driver)
{
    const QJsonValue timing = driver.Run("timeFetch", SelectAll);
    if (timing["rows"].toInt() != AllRows)
        qFatal("The driver read %d rows", timing["rows"].toInt());
    return timing["seconds"].toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    const QCoreApplication application(argc, argv);
    test::TOutsideDriver driver;
    FillTable(driver.Session());

    // The driver's turn logs our side off, so each of ours logs on again, outside what it measures.
    // A rise can be zero, which gives no ratio; with this base the limit allows 2 MB for 900,000 more rows.
    constexpr double BaseMegabytes = 10;
    const auto peak = [&](int rows) -> bench::TMeasure {
        return [&, rows] {
            TOracleSession& session = driver.Session();
            return BaseMegabytes + bench::PeakMegabytes([&] { Read(session, rows); });
        };
    };
    bench::Report(
        "fetch: a million rows of ten columns, against the oracledb driver",
        [&] {
            TOracleSession& session = driver.Session();
            return bench::Seconds([&] { Read(session, AllRows); });
        },
        [&] { return DriverSeconds(driver); }, "s", 0.3);
    bench::Report("fetch: 10 MB plus the rise in memory over a million rows, against a tenth of them", peak(AllRows),
                  peak(FewRows), "MB", 1.2, 3);
    return bench::ExitCode();
}
