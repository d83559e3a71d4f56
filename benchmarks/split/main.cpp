// Splits a script file of 100 MB, against the time that gzip -1 takes on it.

#include "foundation/format.h"
#include "sqltext/script/ora_parser.h"
#include "support/figures.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>

using namespace quillon;

namespace {

constexpr qint64 ScriptBytes = 100'000'000;
constexpr int InsertsPerTable = 50;

/// Writes what an extract of a schema looks like, and answers the number of statements.
qint64 WriteScript(QFile& file)
{
    // A fixed seed gives the same script on every run, so the figures stay comparable.
    QRandomGenerator random(1);
    qint64 statements = 0;
    // The size is checked before each table, so the file ends with a whole one, at or slightly
    // past ScriptBytes. Each table adds its CREATE TABLE, its trigger and 50 INSERTs, which makes
    // 52 statements; the comment line and the slash after the trigger are not counted.
    for (int table = 0; file.pos() < ScriptBytes; ++table, statements += InsertsPerTable + 2) {
        // Semicolons also stand inside comments, the trigger's body and string literals, and the
        // first line has a lone quote: a splitter that cut at every semicolon would get the count
        // wrong.
        QString text =
            Format("-- Table %d; it's generated\r\n"
                   "CREATE TABLE app.t%0:d (\r\n  id NUMBER(10),\r\n  name VARCHAR2(80),\r\n  total NUMBER);\r\n"
                   "CREATE OR REPLACE TRIGGER app.g%0:d BEFORE INSERT ON app.t%0:d FOR EACH ROW\r\nBEGIN\r\n"
                   "  /* halve; round */\r\n  :new.total := ROUND(:new.total / 2);\r\nEND;\r\n/\r\n",
                   table);
        for (int row = 0; row < InsertsPerTable; ++row) {
            text += Format("INSERT INTO app.t%d (id, name, total)\r\nVALUES (%d, 'Müller; %x', %d.%d);\r\n", table, row,
                           random.generate(), random.bounded(100000), random.bounded(100));
        }
        file.write(text.toUtf8());
    }
    // gzip reads the file by its name in a process of its own, so nothing may stay in this one's
    // buffer.
    file.flush();
    return statements;
}

void SplitStreamed(QFile& file, qint64 expected)
{
    qint64 found = 0;
    TOraParser parser;
    parser.KeepStatements = false;
    parser.OnStatement = [&found](const TStatementPtr&, bool&) { ++found; };
    parser.Parse(TScriptSource::FromStream(file, TCharsetType::ctUtf8));
    if (found != expected)
        qFatal("Found %lld statements of %lld", found, expected);
}

void Compress(const QString& path)
{
    QProcess gzip;
    // The output is thrown away, so that writing it to disk does not count for gzip, while -c
    // leaves the script in place for the next round.
    gzip.setStandardOutputFile(QProcess::nullDevice());
    gzip.start("gzip", {"-1", "-c", path});
    if (!gzip.waitForFinished(-1) || gzip.exitCode() != 0)
        qFatal("gzip failed");
}

} // namespace

int main()
{
    const test::TPrivateHome home;
    QTemporaryFile file;
    if (!file.open())
        qFatal("No temporary file");
    const qint64 statements = WriteScript(file);

    const auto split = [&] { SplitStreamed(file, statements); };
    bench::Report("split: memory of a streamed split, against the script's size", bench::PeakMegabytes(split),
                  ScriptBytes / 1e6, "MB", 0.05);
    bench::Report("split: 100 MB script, against gzip -1", bench::Timed(split),
                  bench::Timed([&] { Compress(file.fileName()); }), "s", 1.0);
    return bench::ExitCode();
}
