/*
 * Reads and writes test files and runs outside programs; a failure is a non-fatal expectation, so
 * the caller goes on with whatever was read.
 */
#include "support/testing.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace quillon::test {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path << ": " << file.errorString();
    return file.readAll();
}

QString WriteBytes(const QString& path, const QByteArray& content)
{
    QFileInfo(path).dir().mkpath(".");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << path;
    return path;
}

QString RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    constexpr int TimeoutMs = 240'000;
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Ends the program's input; one that reads standard input to its end would otherwise wait
    // until the timeout.
    process.closeWriteChannel();
    const bool succeeded =
        process.waitForFinished(TimeoutMs) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(succeeded) << program << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& fileName)
{
    return RunProgram("pdftotext", {"-layout", fileName, "-"});
}

QStringList PdfPages(const QString& fileName)
{
    QStringList pages = PdfText(fileName).split(u'\f');
    // The form feed after the last page leaves an empty piece behind it: "a\fb\f" splits into "a",
    // "b" and "", and two pages remain.
    pages.removeLast();
    return pages;
}

int PdfPageCount(const QString& fileName)
{
    for (const QString& line : RunProgram("pdfinfo", {fileName}).split(u'\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

} // namespace quillon::test
