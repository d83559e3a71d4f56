// Reads and writes again a query of 2,000 select items, 200 tables and 1,000 conditions, against one a tenth of its
// size (the time must grow with the size, not faster), and against 50 ms.

#include "querybuilder/oracle/oracle_dialect.h"
#include "support/figures.h"

using namespace quillon;

namespace {

constexpr int Runs = 5;

/// Tables joined in a chain, columns of all of them with expressions and calls among them, and conditions in AND and
/// OR groups.
QString Query(int items, int tables, int conditions)
{
    QStringList columns;
    for (int i = 0; i < items; ++i) {
        const int table = i % tables;
        switch (i % 4) {
        case 0:
            columns += QStringLiteral("a%1.col%2").arg(table).arg(i);
            break;
        case 1:
            columns += QStringLiteral("a%1.col%2 AS name%2").arg(table).arg(i);
            break;
        case 2:
            columns += QStringLiteral("nvl(a%1.col%2, 0) + %2 total%2").arg(table).arg(i);
            break;
        default:
            columns += QStringLiteral("upper(a%1.col%2)").arg(table).arg(i);
        }
    }
    QString from = QStringLiteral("scott.t0 a0");
    for (int t = 1; t < tables; ++t)
        from += QStringLiteral("\n  %1 JOIN scott.t%2 a%2 ON a%3.id = a%2.parent_id")
                    .arg(t % 3 == 0 ? QStringLiteral("LEFT") : QStringLiteral("INNER"))
                    .arg(t)
                    .arg(t - 1);
    QStringList where;
    for (int c = 0; c < conditions; c += 2) {
        const int table = c % tables;
        where += QStringLiteral("(a%1.col%2 = %2 OR a%1.name LIKE 'x%2%')").arg(table).arg(c);
    }
    return QStringLiteral("SELECT ") + columns.join(u",\n  ") + QStringLiteral("\nFROM ") + from
           + QStringLiteral("\nWHERE ") + where.join(QStringLiteral("\n  AND ")) + QStringLiteral("\nORDER BY 1");
}

void ReadAndWrite(const QString& sql)
{
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    tree.SetSQL(sql);
    if (tree.GetSQL().size() < sql.size() / 2)
        qFatal("The query was not written whole");
}

} // namespace

int main()
{
    const test::TPrivateHome home;
    const QString large = Query(2000, 200, 1000);
    const QString small = Query(200, 20, 100);
    const double ours = bench::Seconds([&] { ReadAndWrite(large); }, Runs);
    bench::Report("query builder: reading and writing 2,000 items, 200 tables, 1,000 conditions, against a tenth",
                  ours * 1000, bench::Seconds([&] { ReadAndWrite(small); }, Runs) * 1000, "ms", 12.0);
    bench::Report("query builder: reading and writing 2,000 items, 200 tables, 1,000 conditions, against 50 ms",
                  ours * 1000, 50, "ms", 1.0);
    return bench::ExitCode();
}
