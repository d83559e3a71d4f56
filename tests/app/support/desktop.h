#pragma once

#include <QProcess>
#include <QRect>

#include <string>

namespace quillon::test {

/// A display of its own with a window manager, on which the real program can run.
class TDesktop {
public:
    TDesktop();
    ~TDesktop();

    /// That of the programs on the display.
    const QProcessEnvironment& Environment() const { return m_environment; }
    /// Starts a program on the display; the caller keeps the process.
    void Start(QProcess& process, const QString& program, const QStringList& arguments = {}) const;
    /// The output of a program that runs on the display to its end; empty when it fails.
    QString Output(const QString& program, const QStringList& arguments) const;
    /// The output of xdotool; empty when it fails.
    QString Xdotool(const QStringList& arguments) const { return Output("xdotool", arguments); }
    /// The id of the visible window whose title matches, or nothing.
    QString FindWindow(const QString& titlePattern) const;
    /// The bounds of a window with the frame that the window manager puts around it; null when it is not mapped.
    QRect Frame(const QString& window) const;
    /// The part of the screen that windows may take.
    QRect WorkArea() const;
    /// Gives the window the focus as the user's click would, and returns once the keys typed go to it.
    void Focus(const QString& window) const;
    /// Whether the window manager still runs; without it no window gets the focus.
    bool ManagerRuns() const { return m_manager.state() == QProcess::Running; }
    /// What a failed step should tell: whether the window manager still runs, and which window has the focus.
    std::string State() const;

private:
    QProcess m_server;
    QProcess m_manager;
    QProcessEnvironment m_environment;
};

/// Stores settings with which the program starts without a question and without its splash.
void StoreQuietSettings(bool severalInstances);

} // namespace quillon::test
