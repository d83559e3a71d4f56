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

TShellHandler CurrentHandler()
{
    const std::lock_guard lock(HandlerMutex);
    return Handler;
}

bool TryStart(const QString& program, const QStringList& arguments)
{
    try {
        StartProcess({program, arguments});
        return true;
    } catch (const EProcessError&) {
        return false;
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

bool ShellOpen(const QString& file, const QString& parameters)
{
    if (const auto handler = CurrentHandler())
        return handler(ShellVerb::Open, file);
    if (!parameters.isEmpty())
        return TryStart(file, QProcess::splitCommand(parameters));
    // An absolute path cannot be taken for an option.
    if (const QFileInfo info(file); info.exists())
        return TryStart("xdg-open", {info.absoluteFilePath()});
    return IsAddress(file) && TryStart("xdg-open", {file});
}

bool ShellPrint(const QString& file)
{
    if (const auto handler = CurrentHandler())
        return handler(ShellVerb::Print, file);
    const QFileInfo info(file);
    if (!info.isFile())
        return false;
    return IsOfficeDocument(info) ? TryStart("soffice", {"-p", info.absoluteFilePath()})
                                  : TryStart("lp", {info.absoluteFilePath()});
}

void SetShellHandler(TShellHandler handler)
{
    const std::lock_guard lock(HandlerMutex);
    Handler = std::move(handler);
}

} // namespace quillon
