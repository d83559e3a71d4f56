// The floating window style on a desktop with a window manager, which puts a frame with a title bar around every
// window. The offscreen platform of the other tests gives windows only a thin frame, so what stands above a window's
// own top goes unseen there.

#include "app/support/desktop.h"
#include "controls/support/window_testing.h"
#include "settings/app_settings.h"

#include <QDeadlineTimer>

namespace quillon {
namespace {

using namespace test;

/// The frames of the windows of one run, as the window manager shows them.
struct TLayout {
    QRect Strip, Explorer, Script;
};

std::string Text(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
}

class FloatingLayout : public testing::Test {
protected:
    FloatingLayout()
    {
        StoreQuietSettings(false);
        TOraAppSettings& settings = GetOraAppSettings();
        settings.Preferences.Environment.Windows.NewMDIStyle = false;
        EXPECT_TRUE(settings.Save()) << settings.LastError().toStdString();
    }

    ~FloatingLayout() override
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }

    void Start()
    {
        ASSERT_EQ(m_program.state(), QProcess::NotRunning);
        m_desktop.Start(m_program, BuildPath("bin/quillon"));
        m_strip = Await("^Quillon for Oracle");
        m_explorer = Await("^DB Explorer$");
        ASSERT_FALSE(m_strip.isEmpty() || m_explorer.isEmpty());
    }

    /// The id of the window, once it is on the screen.
    QString Await(const QString& title) const
    {
        QString window;
        const QDeadlineTimer patience(StepPatienceMs);
        (void)WaitFor(
            [&] { return !(window = m_desktop.FindWindow(title)).isEmpty() || !Alive() || patience.hasExpired(); });
        EXPECT_FALSE(window.isEmpty()) << title.toStdString() << "; " << m_desktop.State();
        return window;
    }

    /// Whether a step can still come about: the program and the window manager run. A step that has not come about
    /// after its patience will not, and the whole run must end before the test's time-out.
    static constexpr int StepPatienceMs = 60'000;
    bool Alive() const { return m_program.state() != QProcess::NotRunning && m_desktop.ManagerRuns(); }

    /// Waits until the frames satisfy the condition, and gives the last ones seen.
    TLayout AwaitLayout(const std::function<bool(const TLayout&)>& condition, const char* what)
    {
        TLayout layout;
        bool met = false;
        const QDeadlineTimer patience(StepPatienceMs);
        (void)WaitFor([&] {
            layout = {m_desktop.Frame(m_strip), m_desktop.Frame(m_explorer),
                      m_script.isEmpty() ? QRect() : m_desktop.Frame(m_script)};
            return (met = condition(layout)) || !Alive() || patience.hasExpired();
        });
        EXPECT_TRUE(met) << what << "; the work area " << Text(m_desktop.WorkArea()) << ", the strip "
                         << Text(layout.Strip) << ", the explorer " << Text(layout.Explorer) << ", the script "
                         << Text(layout.Script) << "; " << m_desktop.State();
        return layout;
    }

    void OpenScript()
    {
        m_desktop.Focus(m_strip);
        m_desktop.Xdotool({"key", "shift+F9"});
        m_script = Await("^SQL Script");
        ASSERT_FALSE(m_script.isEmpty());
    }

    void Quit()
    {
        // The window manager closes the window that has the focus.
        ASSERT_TRUE(WaitFor([&] {
            m_desktop.Focus(m_strip);
            m_desktop.Xdotool({"key", "alt+F4"});
            return m_program.waitForFinished(500) || !Alive();
        })) << m_desktop.State();
        ASSERT_EQ(m_program.state(), QProcess::NotRunning) << m_desktop.State();
        EXPECT_EQ(m_program.exitCode(), 0) << m_program.readAllStandardError().toStdString();
        m_script.clear();
    }

    const TDesktop m_desktop;
    QProcess m_program;
    QString m_strip, m_explorer, m_script;
};

TEST_F(FloatingLayout, PutsEveryTitleBarOnTheScreenTheExplorerBelowTheStripAndKeepsThePlaces)
{
    const QRect area = m_desktop.WorkArea();
    ASSERT_FALSE(area.isEmpty());
    ASSERT_NO_FATAL_FAILURE(Start());
    // The strip along the top of the work area, the explorer below it down to the bottom, as on a first start.
    AwaitLayout(
        [&](const TLayout& layout) {
            return layout.Strip.topLeft() == area.topLeft() && layout.Strip.width() == area.width() - 2
                   && area.contains(layout.Explorer) && layout.Explorer.left() == layout.Strip.left()
                   && layout.Explorer.top() == layout.Strip.bottom() + 2
                   && layout.Explorer.bottom() == area.bottom() - 1;
        },
        "The first layout");

    // A new window takes the room that the strip and the explorer leave.
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    AwaitLayout(
        [&](const TLayout& layout) {
            return area.contains(layout.Script) && !layout.Script.intersects(layout.Strip)
                   && !layout.Script.intersects(layout.Explorer) && layout.Script.right() == area.right()
                   && layout.Script.bottom() == area.bottom();
        },
        "A child window");

    // The user puts the windows elsewhere on the screen, and finds the strip and the explorer there at the next start.
    const TLayout first = AwaitLayout([](const TLayout&) { return true; }, "");
    m_desktop.Xdotool({"windowmove", m_explorer, "120", QString::number(first.Explorer.top())});
    m_desktop.Xdotool({"windowsize", m_script, "700", "500", "windowmove", m_script, "500", "200"});
    const TLayout moved = AwaitLayout(
        [&](const TLayout& layout) {
            return layout.Explorer.left() == 120 && layout.Script.topLeft() == QPoint(500, 200)
                   && area.contains(layout.Explorer) && area.contains(layout.Script);
        },
        "The windows moved");
    ASSERT_NO_FATAL_FAILURE(Quit());

    ASSERT_NO_FATAL_FAILURE(Start());
    AwaitLayout([&](const TLayout& layout) { return layout.Strip == moved.Strip && layout.Explorer == moved.Explorer; },
                "The restored strip and explorer");
    // A window without a database keeps no place of its own: it takes the room beside the explorer where that is now.
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    AwaitLayout(
        [&](const TLayout& layout) {
            return layout.Script.left() == layout.Explorer.right() + 1
                   && layout.Script.top() == layout.Strip.bottom() + 1
                   && layout.Script.bottomRight() == area.bottomRight();
        },
        "A child window beside the moved explorer");
    ASSERT_NO_FATAL_FAILURE(Quit());
}

} // namespace
} // namespace quillon
