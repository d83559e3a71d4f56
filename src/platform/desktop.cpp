/*
 * Opens and prints files by starting the desktop's programs, unless an installed handler takes the
 * call. ShellOpen and ShellPrint ask for the handler first, then choose a program and pass it to
 * TryStart. The report goes along: Told calls it at once where the outcome is known, and otherwise
 * the thread that watches the program calls it at the exit.
 */
#include "platform/desktop.h"

#include "platform/processes.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <mutex>

namespace quillon {
namespace {

std::mutex HandlerMutex;
TShellHandler Handler;

bool Told(const TShellReport& report, bool done)
{
    if (report)
        report(done);
    return done;
}

TShellHandler CurrentHandler()
{
    // The handler is copied out, so it runs without the lock and may itself call SetShellHandler.
    const std::lock_guard lock(HandlerMutex);
    return Handler;
}

/// An opener that ends with an error, as `xdg-open` does that finds no program for the file, did not open it.
bool TryStart(const QString& program, const QStringList& arguments, const TShellReport& report)
{
    try {
        // Only a report needs the exit code, so without one no watching thread is made.
        if (report)
            StartWatchedProcess({program, arguments}, [report](int exitCode) { report(exitCode == 0); });
        else
            StartProcess({program, arguments});
        return true;
    } catch (const EProcessError&) {
        return Told(report, false);
    }
}

bool IsAddress(const QString& text)
{
    static const QStringList schemes{"http", "https", "ftp", "mailto"};
    return schemes.contains(QUrl(text).scheme());
}

bool IsOfficeDocument(const QFileInfo& file)
{
    static const QStringList suffixes{"xls", "xlsx", "doc",  "docx", "ods", "odt",
                                      "rtf", "htm",  "html", "dif",  "slk", "dbf"};
    return suffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

} // namespace

bool ShellOpen(const QString& file, const QString& parameters, TShellReport report)
{
    if (const auto handler = CurrentHandler())
        return Told(report, handler(ShellVerb::Open, file));
    // TryStart gets an empty report, since Told already reports the start and a second call at the
    // exit would break the rule of one.
    if (!parameters.isEmpty())
        return Told(report, TryStart(file, QProcess::splitCommand(parameters), {}));
    // An absolute path cannot be taken for an option.
    if (const QFileInfo info(file); info.exists())
        return TryStart("xdg-open", {info.absoluteFilePath()}, report);
    // Tested after the file, so an existing file whose name looks like an address opens as a file.
    if (IsAddress(file))
        return TryStart("xdg-open", {file}, report);
    return Told(report, false);
}

bool ShellPrint(const QString& file, TShellReport report)
{
    if (const auto handler = CurrentHandler())
        return Told(report, handler(ShellVerb::Print, file));
    const QFileInfo info(file);
    // Unlike ShellOpen, this refuses a folder.
    if (!info.isFile())
        return Told(report, false);
    return IsOfficeDocument(info) ? TryStart("soffice", {"-p", info.absoluteFilePath()}, report)
                                  : TryStart("lp", {info.absoluteFilePath()}, report);
}

void SetShellHandler(TShellHandler handler)
{
    const std::lock_guard lock(HandlerMutex);
    Handler = std::move(handler);
}

} // namespace quillon
