/*
 * Fetches a web address through the network module and turns a failed answer into TZHttpException.
 * HttpGet checks the scheme, then hands the module its limits, the caller's watch functions and
 * AskLogin for servers that want a login. The exception's code is the HTTP status or the network
 * error.
 */
#include "options/feed/http_get.h"

#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "options/modules/network/network_kit.h"
#include "platform/program_module.h"

#include <QUrl>

namespace quillon {
namespace {

constexpr int MostLogins = 3;
// A redirect that still comes back as an answer, such as 302, is therefore an error.
constexpr int HighestSuccess = 299;
constexpr int SilenceLimit = 60'000;

bool AskLogin(const QString& host, QString& user, QString& password)
{
    const QString caption = Tr("Login to %s", host);
    // Only dismissing this query refuses the login; after it the result is true, whatever the
    // password box returns.
    if (!InputQueryText(caption, Tr("User name"), user))
        return false;
    password = InputBoxText(caption, Tr("Password"), {}, true);
    return true;
}

} // namespace

network::INetworkKit& NetworkKit()
{
    return ProgramModuleAs<network::INetworkKit>("network");
}

QByteArray HttpGet(const QString& url, const THttpWatch& watch)
{
    const QUrl address(url);
    if (address.scheme() != "http" && address.scheme() != "https")
        throw TZHttpException(Tr("'%s' is not a web address", url), network::ProtocolUnknownError);

    const network::THttpAnswer answer = NetworkKit().Get({.Url = url,
                                                          .UserAgent = "Kesh",
                                                          .SilenceLimit = SilenceLimit,
                                                          .IsCancelled = watch.IsCancelled,
                                                          .OnProgress = watch.OnProgress,
                                                          .AskLogin = AskLogin,
                                                          .MostLogins = MostLogins});
    // The status is tested first, so an answer with both a bad status and an error is reported as,
    // for example, "404 Not Found".
    if (answer.Status > HighestSuccess)
        throw TZHttpException(Format("%d %s", answer.Status, answer.Reason), answer.Status);
    if (answer.Error != 0)
        throw TZHttpException(answer.ErrorText, answer.Error);
    return answer.Body;
}

} // namespace quillon
