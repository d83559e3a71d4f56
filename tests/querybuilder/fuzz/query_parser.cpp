// Reads any text as a query, in both dialects. What is read must be written, and what is written must read again to
// the same text.

#include "querybuilder/oracle/oracle_dialect.h"

using namespace quillon;

namespace {

void Require(bool condition, const char* claim, const QString& text)
{
    if (!condition) {
        QString shown;
        for (const QChar c : text)
            shown +=
                c.isPrint() || c == u'\n' ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        qFatal("Not true: %s\n%s", claim, qPrintable(shown));
    }
}

void ReadAndWrite(const QString& sql, const TQBQueryTree::TParserFactory& factory)
{
    QString written;
    try {
        TQBQueryTree tree(factory);
        tree.SetSQL(sql);
        written = tree.GetSQL();
    } catch (const EQBParserError& error) {
        Require(error.Line >= 0 && error.Position >= 0, "an error has a place", sql);
        return;
    } catch (const EError&) {
        return; // a join tree that no order can write
    }
    if (written.isEmpty())
        return;
    try {
        TQBQueryTree again(factory);
        again.SetSQL(written);
        Require(again.GetSQL() == written, "the text written reads back to itself", written);
    } catch (const EQBParserError& error) {
        Require(false, qPrintable(QStringLiteral("the text written reads: ") + error.Message()), written);
    } catch (const EError&) {
        Require(false, "the text written can be written again", written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadAndWrite(sql, {});
    ReadAndWrite(sql, OracleParserFactory());
    ReadAndWrite(sql, OracleParserFactory(qbooUseAnsiJoin));
    return 0;
}
