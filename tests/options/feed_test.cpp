/*
 * Checks the feed from the HTTP fetch up to the window that shows it and the upgrade that it
 * offers. A small server in the test's own thread answers from a table of paths, and `Answer`
 * builds the multipart page that most tests serve. The plain tests call the fetch and the parsers
 * directly. The tests of the fixture start a feed check, wait for the window or for a changed
 * setting, and then drive the newest form by the names of its controls. Messages are scripted
 * before the click or call that raises them, and each test writes to a temporary folder of its
 * own.
 */
#include "controls/panels/status_bar.h"
#include "foundation/files.h"
#include "foundation/program_info.h"
#include "options/feed/feed_window.h"
#include "options/feed/http_get.h"
#include "options/feed/product_upgrader.h"
#include "options_test.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <optional>

namespace quillon::test {
namespace {

/// Answers the paths that it knows, and 404 for the others.
class TWebServer : public QTcpServer {
public:
    // The server listens as soon as it is built and handles its requests through signals, so it
    // answers only while an event loop runs in this thread.
    TWebServer()
    {
        // Without a port given, Qt picks a free one, which `Address` reads back.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, [this, client] {
                // The second word of the request is its path: "GET /feed HTTP/1.1" gives "/feed".
                // Each read counts as one whole request.
                const QByteArray path = client->readAll().split(' ').value(1);
                m_waiting += {client, path};
                if (!Holding)
                    Release();
            });
        });
    }

    QString Address() const { return Format("http://127.0.0.1:%d", int(serverPort())); }

    /// Whether a request waits for `Release`.
    bool HasWaiting() const { return !m_waiting.isEmpty(); }

    /// Answers the requests held so far.
    void Release()
    {
        // The list is emptied before the loop, so each request is answered once and a second call
        // finds only those that came later.
        for (const auto& [client, path] : std::exchange(m_waiting, {})) {
            // A file that begins with a status line is the whole answer.
            const QByteArray file = Files.value(path);
            // An empty file and an unknown path both give an empty value, so `contains` has to
            // tell them apart: the first is a 200 without a body, the second a 404.
            client->write(!Files.contains(path)      ? QByteArray("HTTP/1.0 404 Not Found\r\n\r\n")
                          : file.startsWith("HTTP/") ? file
                                                     : "HTTP/1.0 200 OK\r\n\r\n" + file);
            // No answer made here carries a length, so closing the connection is what ends the
            // body. Qt sends the bytes still waiting before it closes.
            client->disconnectFromHost();
        }
    }

    // The key is the path with its leading slash, as the request line has it.
    QHash<QByteArray, QByteArray> Files;
    /// Requests wait for `Release`, so that the test sees what the window shows meanwhile.
    bool Holding = false;

private:
    // The sockets are children of the server, as Qt makes them, and go with it.
    QList<std::pair<QTcpSocket*, QByteArray>> m_waiting;
};

// Builds a page of two parts, the text and the update records. The text decodes to "Café news":
// =C3=A9 is the é in UTF-8, and the "=" at a line's end joins "ne" and "ws". The delimiter lines
// have two dashes more than the boundary that the header names.
QByteArray Answer(const QByteArray& expiry, const QByteArray& records = {})
{
    return "X-Quillon-Content-Expire: " + expiry
           + "\r\nContent-Type: multipart/related; boundary=\"----=_B\"\r\n\r\n------=_B\r\nContent-Type: text/html\r\n"
             "Content-Transfer-Encoding: quoted-printable\r\n\r\n<p>Caf=C3=A9 ne=\r\nws</p>\r\n------=_B\r\n"
             "Content-Type: application/x-quillon-update\r\n\r\n"
           + records + "\r\n------=_B--\r\n";
}

// The version is fixed, so that the comparisons with offered versions do not depend on the build
// that runs the tests.
TProductInfo ProductIn(const QTemporaryDir& folder)
{
    TProductInfo product = TProductInfo::Current();
    product.Folder = folder.path();
    product.Version = "3.6.0.100";
    return product;
}

TEST(Feed, ACancelledFetchStopsAtOnceWithWhatItHasReceived)
{
    TWebServer server;
    server.Files["/slow"] = "late";
    // The request is held, so the cancellation comes after it was sent and before any byte of the
    // answer.
    server.Holding = true;
    // The server would answer only after a while; the fetch is cancelled as soon as it waits.
    QTimer::singleShot(5000, &server, [&] { server.Release(); });
    const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    const QByteArray body = HttpGet(server.Address() + "/slow", {.IsCancelled = [&] { return server.HasWaiting(); }});
    // A fetch that waited for the answer would take the 5000 ms of the timer and return "late", so
    // it would fail here and on the next line.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(body, "");
}

TEST(Feed, AFetchGivesTheBodyOfEverySuccessAndTheStatusOfAnythingElse)
{
    TWebServer server;
    // A row passes in one of two ways: the fetch returns the body and the row has no error, or it
    // throws and the message is the row's error.
    const struct {
        QByteArray Status;
        QString Error; // none for a success
    } cases[] = {
        {"200 OK", ""},
        {"203 Non-Authoritative Information", ""},
        {"299 Whatever", ""},
        {"300 Multiple Choices", "http: 300 Multiple Choices"},
        {"404 Not Found", "http: 404 Not Found"},
        {"500 Internal Server Error", "http: 500 Internal Server Error"},
    };
    for (const auto& [status, error] : cases) {
        // The text begins with a status line, so the server sends it as it stands, with the same
        // body for successes and failures.
        server.Files["/page"] = "HTTP/1.0 " + status + "\r\n\r\nbody";
        try {
            EXPECT_EQ(HttpGet(server.Address() + "/page", {}), "body") << status.toStdString();
            EXPECT_EQ(error, "") << status.toStdString();
        } catch (const TZHttpException& failure) {
            EXPECT_EQ(MessageOf(failure), error) << status.toStdString();
            // The first three characters of the status are its code: "404 Not Found" gives 404.
            EXPECT_EQ(failure.Code, status.left(3).toInt());
        }
    }
    // A scheme that is not HTTP fails with the same exception class, so a caller needs one
    // handler.
    EXPECT_THROW(HttpGet("ftp://127.0.0.1/page", {}), TZHttpException);

    // A server that cannot be reached is a failure too.
    const QString address = server.Address();
    // The address was taken before the close, because a closed server reports port 0.
    server.close();
    EXPECT_THROW(HttpGet(address + "/page", {}), TZHttpException);
}

TEST(Feed, AServerThatRefusesEveryLoginIsAskedThreeTimesInAll)
{
    TWebServer server;
    server.Files["/private"] = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"feed\"\r\n\r\n";
    TDialogScript dialogs;
    // Each login differs from the one before, as the same one is not sent twice.
    for (const char* password : {"first", "second", "third"})
        dialogs.ExpectInput("User name", "reader").ExpectInput("Password", password);
    // The fetch has to end in the 401 itself once the three scripted logins are refused. The check
    // of the script after the block shows that all of them were asked for.
    try {
        HttpGet(server.Address() + "/private", {});
        ADD_FAILURE() << "a refused login was taken for a success";
    } catch (const TZHttpException& failure) {
        EXPECT_EQ(failure.Code, 401);
    }
    EXPECT_TRUE(dialogs.IsDone());
}

TEST(Feed, ReadsExpiryAndOffers)
{
    // At noon of 2 March a page dated 3 March is still valid, while one dated 2 March has expired:
    // the day of expiry no longer counts.
    const QDateTime now(QDate(2030, 3, 2), QTime(12, 0));
    EXPECT_FALSE(IsFeedExpired(Answer("03/03/2030"), now));
    EXPECT_TRUE(IsFeedExpired(Answer("03/02/2030"), now));
    EXPECT_FALSE(IsFeedExpired(BuiltInFeedPage(), now));
    // A page without the expiry header counts as expired, but a date that cannot be read throws
    // instead.
    EXPECT_TRUE(IsFeedExpired("<html/>", now));
    EXPECT_THROW(IsFeedExpired(Answer("soon")), EConvertError);
    EXPECT_THROW(ReadUpdateRecords("<html/>"), EError);
    EXPECT_THROW(ReadUpdateRecords(Answer("", "a=Q|4.0|large|http://h/oraquillon_exe.zip|1")), EConvertError);

    // One result for each record, in their order; the "[Group]" line gives none. Only a and f are
    // offered: b is an older build, c has a higher version but another file, d lacks fields, and e
    // is the running version.
    QList<bool> offered;
    for (const TUpdateInfo& record : ReadUpdateRecords(
             Answer("", "[Group]\r\na=Q|4.0.0.1|12.5 MB|http://h/oraquillon_exe.zip|1\r\n"
                        "b=Q|3.6.0.99|1.0|http://h/oraquillon_exe.zip|1\r\nc=Q|9.0|1.0|http://h/other.zip|1\r\n"
                        "d=Q|http://h/oraquillon_exe.zip|1\r\ne=Q|3.6.0.100|1.0|http://h/oraquillon_exe.zip|1\r\n"
                        "f=Q|3.6.0.101|1.0|http://h/oraquillon_exe.zip|1")))
        offered += IsUpgradeFor(record, ProductIn({}));
    // The version that runs is no upgrade of itself; the next build is.
    EXPECT_EQ(offered, QList<bool>({true, false, false, false, false, true}));
    EXPECT_EQ(TProductInfo::Current().FeedURL, "");
}

TEST(Feed, ThePageIsItsFirstHtmlPartAndTheOtherPartsAreKeptByTheirLocation)
{
    // The image comes first, so the page has to be found by its type and not by its place. The
    // second HTML part is kept as a resource under its location.
    const QByteArray answer = "Content-Type: multipart/related; boundary=\"B\"\r\n\r\n"
                              "--B\r\nContent-Type: image/png\r\nContent-Location: logo.png\r\n\r\nPNG\r\n"
                              "--B\r\nContent-Type: text/html\r\n\r\n<p>News</p>\r\n"
                              "--B\r\nContent-Type: text/html\r\nContent-Location: more.html\r\n\r\n<p>More</p>\r\n"
                              "--B--\r\n";
    const TFeedPage page = SplitFeedPage(answer);
    EXPECT_EQ(page.Html.trimmed(), "<p>News</p>");
    // The keys are sorted, so that the check does not depend on the order in which the container
    // gives them.
    QStringList locations = page.Resources.keys();
    locations.sort();
    EXPECT_EQ(locations, (QStringList{"logo.png", "more.html"}));
    EXPECT_EQ(page.Resources.value("logo.png").trimmed(), "PNG");

    // Here the boundary has no quotes, and the logo has a location but no type. Its base64 text
    // has to be decoded before it is kept.
    const TFeedPage encoded = SplitFeedPage("Content-Type: multipart/related; boundary=B\r\n\r\n"
                                            "--B\r\nContent-Type: text/html\r\n\r\n<p>News</p>\r\n"
                                            "--B\r\nContent-Location: logo.png\r\nContent-Transfer-Encoding: base64\r\n"
                                            "\r\nUE5HIQ==\r\n--B--\r\n");
    EXPECT_EQ(encoded.Resources.value("logo.png"), "PNG!");
    // A page of one part has no boundary.
    EXPECT_EQ(SplitFeedPage("Content-Type: text/html\r\n\r\n<p>Alone</p>").Html.trimmed(), "<p>Alone</p>");
}

TEST(Feed, AHeaderLineOfTheUpdatePartIsNoOffer)
{
    // Both header lines hold a complete record after their colon, so a reader that only looked for
    // "=" and "|" would take three offers instead of one. The second name is in lower case, as
    // header names have no fixed case.
    const QList<TUpdateInfo> records =
        ReadUpdateRecords(Answer("", "Content-Description: a=Q|4.0.0.2|1 MB|http://h/oraquillon_exe.zip|1\r\n"
                                     "content-id: c=Q|4.0.0.3|1 MB|http://h/oraquillon_exe.zip|1\r\n"
                                     "b=Q|4.0.0.1|125.5 MB|http://h/oraquillon_exe.zip|1"));
    // Stops the test here when the list is empty, as the next lines read its first record.
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].URL, "http://h/oraquillon_exe.zip");
    EXPECT_EQ(records[0].Version, "4.0.0.1");
    // The fraction is dropped, not rounded: 125.5 gives 125.
    EXPECT_EQ(records[0].Megabytes, 125);
}

TEST_F(TOptionsTest, TheFeedKeepsItsPageOnAnErrorAndRefusesAnUnsignedPackage)
{
    const QTemporaryDir folder;
    TWebServer server;
    TProductInfo product = ProductIn(folder);
    product.FeedURL = server.Address() + "/feed";
    server.Files["/feed"] = Answer("01/01/2999");
    StartFeedCheck(product);
    ASSERT_TRUE(WaitFor([] { return AllForms().last()->isVisible(); }));
    EXPECT_GT(*Settings.GetInfoDirectOptions().LastUpdate, 0);

    TDriver ui(*AllForms().last());
    EXPECT_EQ(ui.Find<QProgressBar>("pbProgress").maximum(), 5'000'000); // the server sends no length
    // With no files left, the next check gets a 404. The status bar has to tell it while the
    // browser keeps the page of the first fetch.
    server.Files.clear();
    ui.Click("sbuUpdate");
    ASSERT_TRUE(WaitFor([&] { return ui.Find<TStatusBar>("StatusBar").PanelText(0) == "http: 404 Not Found"; }));
    EXPECT_EQ(ui.Find<QTextBrowser>("wbExplorer").toPlainText().trimmed(), "Café news");

    // The signature is served under the package's path with ".sig" added. It has the 64 bytes of
    // an Ed25519 signature, so it is refused for its contents and not for its length.
    server.Files = {{"/feed", Answer("", "a=Q|4.0|1.0|" + server.Address().toUtf8() + "/oraquillon_exe.zip|1")},
                    {"/oraquillon_exe.zip", "package"},
                    {"/oraquillon_exe.zip.sig", QByteArray(64, 'x')}};
    // Yes to the first message starts the download; the second one tells that the signature was
    // refused.
    Dialogs.ExpectMessage("New 4.0 version", ModalResult::Yes).ExpectMessage("signature");
    ui.Click("sbuUpdate");
    ASSERT_TRUE(WaitFor([&] { return Dialogs.IsDone(); }));
    EXPECT_FALSE(QFile::exists(folder.filePath("Upgrade.zip")));
}

TEST_F(TOptionsTest, TheFeedShowsAndKeepsOnlyAValidAnswerAndStampsOnlyAFetch)
{
    // The filler makes this page longer than the new one that replaces it in the last case. A
    // store that was overwritten without being cut would keep a tail of it.
    const QByteArray stored = Answer("01/01/2999", "[Group]\r\nfiller=" + QByteArray(200, 'x'));
    const QByteArray expired = Answer("01/01/2001");
    QByteArray fresh = Answer("01/01/2999");
    // Another text lets the checks tell the fetched page from the stored one.
    fresh.replace("Caf=C3=A9 ne=\r\nws", "Fresh");
    // The built-in page goes through a text document, so that its plain text can be compared with
    // that of the browser.
    QTextDocument builtIn;
    builtIn.setHtml(SplitFeedPage(BuiltInFeedPage()).Html);
    const QString builtInText = builtIn.toPlainText().trimmed();
    ASSERT_FALSE(builtInText.isEmpty());

    struct Case {
        const char* Name;
        QByteArray Stored;
        std::optional<QByteArray> Served; // none: the server answers 404
        QString ShownAtOnce;              // empty: nothing before the fetch ends
        QString ShownAfter;
        QByteArray StoredAfter;
    };
    // Each row pairs a store, valid or expired, with what the server does. No `Served` value is an
    // error; an empty array is a success with an empty body, which must not replace the stored
    // page.
    for (const Case& c : {
             Case{"a valid store, an error", stored, {}, "Café news", "Café news", stored},
             Case{"an expired store, an error", expired, {}, "", builtInText, expired},
             Case{"a valid store, an empty answer", stored, QByteArray(), "Café news", "Café news", stored},
             Case{"an expired store, a shorter new answer", QByteArray(stored).replace("2999", "2001"), fresh, "",
                  "Fresh", fresh},
         }) {
        SCOPED_TRACE(c.Name);
        const QTemporaryDir folder;
        TWebServer server;
        server.Holding = true;
        if (c.Served)
            server.Files["/feed"] = *c.Served;
        TProductInfo product = ProductIn(folder);
        product.FeedURL = server.Address() + "/feed";
        const QString store = folder.filePath(product.StoreFileName);
        WriteFileSafely(store, c.Stored);
        // 5 stands for an old stamp, so that both a new stamp and its absence can be seen.
        Settings.GetInfoDirectOptions().LastUpdate = 5;

        StartFeedCheck(product);
        // The request is held now, so whatever the browser shows can only come from the store.
        ASSERT_TRUE(WaitFor([&] { return server.HasWaiting(); }));
        TDriver ui(*AllForms().last());
        const auto& browser = ui.Find<QTextBrowser>("wbExplorer");
        EXPECT_EQ(browser.toPlainText().trimmed(), c.ShownAtOnce);

        server.Release();
        // The end of a fetch shows in different places: a success changes the stamp, while an
        // error leaves it alone and is told in the status bar.
        if (c.Served) {
            ASSERT_TRUE(WaitFor([] { return *GetOraAppSettings().GetInfoDirectOptions().LastUpdate != 5; }));
        } else {
            ASSERT_TRUE(
                WaitFor([&] { return ui.Find<TStatusBar>("StatusBar").PanelText(0) == "http: 404 Not Found"; }));
            Settle(); // the answer is handled after the error is told
        }
        EXPECT_EQ(browser.toPlainText().trimmed(), c.ShownAfter);
        EXPECT_EQ(ReadFileBytes(store), c.StoredAfter);
        // The day is stamped by a fetch that got an answer, even an empty one, and not by an error.
        EXPECT_EQ(*Settings.GetInfoDirectOptions().LastUpdate > 5, c.Served.has_value());
        // The window goes before the server and the folder of this round do, and the next round
        // finds its own window as the last form.
        DestroyAllForms();
    }
}

TEST_F(TOptionsTest, OnlyThePackageThatWasSignedIsKept)
{
    // The second test vector of RFC 8032.
    const QTemporaryDir folder;
    TProductInfo product = ProductIn(folder);
    // This is the public key of the vector. Its message is the single byte 0x72, the letter "r",
    // so the signature fits the package "r" and no other.
    product.SigningKey = QByteArray::fromHex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
    const QByteArray signature =
        QByteArray::fromHex("92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
                            "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");
    // Both calls return false, so the messages and the file tell them apart: "s" fails on its
    // signature and leaves nothing, while "r" is kept and stops only at the missing program.
    Dialogs.ExpectMessage("signature").ExpectMessage("no the 'Upgrade.exe' file");
    EXPECT_FALSE(RunUpgrade("s", signature, product));
    EXPECT_FALSE(QFile::exists(folder.filePath("Upgrade.zip")));
    EXPECT_FALSE(RunUpgrade("r", signature, product));
    EXPECT_TRUE(QFile::exists(folder.filePath("Upgrade.zip")));

    // A download folder that cannot be made gives way to the program's.
    const QString besideProgram = GetApplicationDir() + "Upgrade.zip";
    // The guard is set before the call that writes the file, so the program's folder is cleaned
    // however the test ends.
    const auto remove = qScopeGuard([&] { QFile::remove(besideProgram); });
    // `Upgrade.zip` is a file by now, so no folder can be made below it.
    product.Folder = folder.filePath("Upgrade.zip/Kesh");
    Dialogs.ExpectMessage("no the 'Upgrade.exe' file");
    EXPECT_FALSE(RunUpgrade("r", signature, product));
    EXPECT_EQ(ReadFileBytes(besideProgram), "r");
}

TEST_F(TOptionsTest, TheFeedOffersItsPollIntervalOnlyWhilePollingIsTicked)
{
    const QTemporaryDir folder;
    TWebServer server;
    server.Files["/feed"] = Answer("01/01/2999");
    TProductInfo product = ProductIn(folder);
    product.FeedURL = server.Address() + "/feed";
    TBaseInfoDirect& options = Settings.GetInfoDirectOptions();
    options.AutoPoll = true;
    options.LastUpdate = 5;
    StartFeedCheck(product);
    // The changed stamp tells that the fetch got its answer; only then are the window's controls
    // looked at.
    ASSERT_TRUE(WaitFor([] { return *GetOraAppSettings().GetInfoDirectOptions().LastUpdate != 5; }));
    Settle();
    TDriver ui(*AllForms().last());
    ASSERT_TRUE(ui.IsEnabled("chAutoPoll"));
    EXPECT_TRUE(ui.IsChecked("chAutoPoll"));
    EXPECT_TRUE(ui.IsEnabled("edPollInterval"));
    // The click alone has to change the setting, as the window is not closed or confirmed in
    // between.
    ui.Click("chAutoPoll");
    EXPECT_FALSE(*GetOraAppSettings().GetInfoDirectOptions().AutoPoll);
    EXPECT_FALSE(ui.IsEnabled("edPollInterval"));
    ui.Click("chAutoPoll");
    EXPECT_TRUE(*GetOraAppSettings().GetInfoDirectOptions().AutoPoll);
    EXPECT_TRUE(ui.IsEnabled("edPollInterval"));
}

} // namespace
} // namespace quillon::test
