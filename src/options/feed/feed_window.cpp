/*
 * Shows the feed in a child window and decides when to fetch it. The window owns an updater whose
 * events drive the browser, the status bar and the progress bar, while its buttons start and
 * cancel that updater. StartFeedCheck finds or creates the window and starts its updater;
 * StartFeedPolling calls it from a timer when the network appears and a poll is due. A new window
 * stays hidden until its first page arrives in Navigate.
 */
#include "options/feed/feed_window.h"

#include "controls/icons.h"
#include "controls/kit.h"
#include "controls/panels/status_bar.h"
#include "foundation/date_pattern.h"
#include "foundation/messages.h"
#include "options/feed/http_get.h"
#include "options/feed/updater.h"
#include "options/modules/network/network_kit.h"
#include "settings/app_settings.h"
#include "shell/frames/waiting_frame.h"
#include "shell/windows/child_window.h"
#include "shell/windows/windows_manager.h"

#include <QProgressBar>
#include <QTextBrowser>
#include <QTimer>
#include <limits>

namespace quillon {
namespace {

// Milliseconds. This pace lasts until the network is first seen; from then on NetCheckTime
// applies.
constexpr int FirstNetCheckTime = 3000;
constexpr int NetCheckTime = 30000;

/// Shows a page with the pictures that came with it. It reads no file and contacts nobody.
class TFeedBrowser : public QTextBrowser {
public:
    // With links not opened by the browser itself, a click only raises anchorClicked, which the
    // window passes to Follow.
    explicit TFeedBrowser(QWidget* parent) : QTextBrowser(parent) { setOpenLinks(false); }

    void ShowPage(const TFeedPage& page)
    {
        // Set before the browser is told to load, since loadResource reads m_page. Later pages
        // keep the same address and reload it, which adds no entry to the history.
        m_page = page;
        if (source().isEmpty())
            setSource(QUrl(PageName), QTextDocument::HtmlResource);
        else
            reload();
    }

    void Follow(const QUrl& link)
    {
        // Only web and mail links go to the desktop; a link with another scheme, such as file, is
        // not handed over.
        if (link.scheme() == "http" || link.scheme() == "https" || link.scheme() == "mailto")
            OpenOnDesktop(link.toString());
        else if (link.hasFragment() && link.path().isEmpty())
            setSource(link, QTextDocument::HtmlResource);
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        // Whatever its name, an HTML request gets the current page, so Back does not bring an
        // earlier answer back. Other resources are sought by full name, then by file name:
        // "pics/logo.gif" is also found as "logo.gif".
        if (type == QTextDocument::HtmlResource)
            return m_page.Html;
        // Never a null value, for which the document would look on the disk.
        return m_page.Resources.value(name.toString(), m_page.Resources.value(name.fileName(), ""));
    }

private:
    static constexpr char PageName[] = "feed:page";

    TFeedPage m_page;
};

class TfmKeshDirect : public TfmBaseChild {
public:
    explicit TfmKeshDirect(const TProductInfo& product) : Updater(product)
    {
        SetDefaultSize(561, 474);
        Lay(paTop, Padded{Row{sbuBack, sbuNext, sbuUpdate, Stretch{}, chAutoPoll, edPollInterval}});
        Lay(this, Flush{Column{paTop, Grow{wbExplorer}, StatusBar}});
        // Panel 0 carries the status text, panel 1 the progress bar.
        StatusBar->SetPanelControl(1, pbProgress);
        pbProgress->hide();
        TBaseInfoDirect& options = GetOraAppSettings().GetInfoDirectOptions();
        Bind(chAutoPoll, options.AutoPoll);
        Bind(edPollInterval, options.PollInterval);
        // Loaded before WhenChanged is set up, so that filling the controls does not store them
        // again.
        Bindings.Load();

        WhenChanged({chAutoPoll, edPollInterval}, [this] { Bindings.Store(); });
        WhenClicked(sbuBack, [this] { wbExplorer->backward(); });
        WhenClicked(sbuNext, [this] { wbExplorer->forward(); });
        WhenClicked(sbuUpdate, [this] { Updater.Start(); });
        When(wbExplorer, &QTextBrowser::anchorClicked, [this](const QUrl& link) { wbExplorer->Follow(link); });
        EnableWhen(sbuBack, [this] { return wbExplorer->isBackwardAvailable(); });
        EnableWhen(sbuNext, [this] { return wbExplorer->isForwardAvailable(); });
        EnableWhen(edPollInterval, chAutoPoll);
        // While the waiting frame is up the user cannot press Update, so a running fetch is not
        // replaced by another from here.
        EnableWhen(paTop, [this] { return !m_waiting->Shown(); });

        // Cancelling still ends in a page: the updater shows the stored or built-in one, and
        // Navigate then hides the frame.
        m_waiting->OnCancel = [this] { Updater.Cancel(); };
        m_waiting->ShowWaiting(GetLocalizedText("sPleaseWait", "Please wait..."));
        Updater.OnStatus.Subscribe([this](const QString& text) { StatusBar->SetPanelText(0, text); });
        Updater.OnProgress.Subscribe([this](qint64 received, qint64 length) { ShowProgress(received, length); });
        Updater.OnNavigate.Subscribe([this](const TFeedPage& page) { Navigate(page); });
        Updater.OnDone.Subscribe([this](bool terminate) { UpgradeDone(terminate); });
    }

    CollectionKind GetObjectKind() const override { return CollectionKind::KeshDirect; }
    QIcon GetImage() const override { return Icon("globe"); }
    void UpdateCaption() override { SetCaption(Tr("Quillon Direct")); }

    // Public, because StartFeedCheck starts it from outside.
    TKeshDirectUpdater Updater;

private:
    void Navigate(const TFeedPage& page)
    {
        wbExplorer->ShowPage(page);
        m_waiting->HideWaiting();
        pbProgress->hide();
        // Shown only after the page is set, so the window does not appear empty.
        if (!isVisible())
            Show();
    }

    void ShowProgress(qint64 received, qint64 length)
    {
        constexpr qint64 LeastGuess = 5'000'000;
        constexpr qint64 Headroom = 50'000;
        // Without a length the total is a guess that stays ahead of the data: 1,000,000 bytes
        // received give 5,000,000, and 6,000,000 give 6,050,000, so the bar never looks full.
        const qint64 total = length > 0 ? length : std::max(LeastGuess, received + Headroom);
        // In bytes, or in kilobytes where a bar cannot count that far.
        const int shift = total > std::numeric_limits<int>::max() ? 10 : 0;
        // Range and value share the shift, which keeps their ratio: 3,000,000,000 bytes become
        // 2,929,687. The minimum holds the bar at its end if more arrives than was announced.
        pbProgress->setRange(0, int(total >> shift));
        pbProgress->setValue(int(std::min(received, total) >> shift));
        pbProgress->show();
        pbProgress->repaint();
    }

    void UpgradeDone(bool terminate)
    {
        pbProgress->hide();
        // Terminate is true once the upgrader has been started, and the program then has to close.
        if (auto* main = dynamic_cast<TBaseForm*>(MainForm()); main && terminate)
            main->PostClose();
    }

    CONTROL(QWidget, paTop);
    CONTROL(QToolButton, sbuBack, with::Image("go-previous"), with::Hint("Back"));
    CONTROL(QToolButton, sbuNext, with::Image("go-next"), with::Hint("Next"));
    CONTROL(QPushButton, sbuUpdate, "Update");
    CONTROL(QCheckBox, chAutoPoll, "Automatically poll network in interval (in days)");
    CONTROL(TSpinEdit, edPollInterval, 1, 30);
    CONTROL(TFeedBrowser, wbExplorer);
    CONTROL(TStatusBar, StatusBar, QList<int>{0, 140});
    CONTROL(QProgressBar, pbProgress);
    // Its initialiser uses wbExplorer, so it has to be declared after it.
    TWaitingFrame* const m_waiting = CreateFrame<TWaitingFrame>(true, wbExplorer);
};

bool IsOnline()
{
    return NetworkKit().IsOnline();
}

bool IsPollDue()
{
    const TBaseInfoDirect& options = GetOraAppSettings().GetInfoDirectOptions();
    // With an interval of 7 and a last update on day 100, a poll is due from day 107. A failed
    // fetch leaves LastUpdate alone, so the poll stays due.
    return options.AutoPoll && ToDayNumber(QDateTime::currentDateTime()) - options.LastUpdate >= options.PollInterval;
}

} // namespace

void StartFeedCheck(const TProductInfo& product)
{
    auto* window = FindFormOfClass<TfmKeshDirect>();
    if (!window) // it shows itself with its first page, and frees itself
        window = CreateForm<TfmKeshDirect>(product).release();
    window->Updater.Start();
}

void StartFeedPolling(QWidget& mainWindow)
{
    const TProductInfo product = TProductInfo::Current();
    if (product.FeedURL.isEmpty())
        return;
    // Owned by the main window, so the timer ends with it and the captured reference does not
    // outlive its target.
    auto* detector = new QTimer(&mainWindow);
    // Shared, because the handler captures by copy and has to remember the state from one tick to
    // the next.
    const auto wasOnline = std::make_shared<bool>(false);
    detector->callOnTimeout(Guarded([=, &mainWindow] {
        bool online = false;
        try {
            online = IsOnline();
        } catch (const EError&) {
            detector->stop(); // told once
            throw;
        }
        // Stores the new state and goes on only when the network has just come up: for the ticks
        // off, on, on, off, on it passes at the second and the fifth.
        if (std::exchange(*wasOnline, online) || !online)
            return;
        detector->setInterval(NetCheckTime);
        if (mainWindow.isVisible() && IsPollDue())
            StartFeedCheck(product);
    }));
    detector->start(FirstNetCheckTime);
}

} // namespace quillon
