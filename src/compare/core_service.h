#pragma once

#include <QString>

#include <functional>

namespace quillon {

/// The base of the long-running database services (backup, restore, statistics, flashback): one run is prepare, start
/// message, work, end message and after-run step, and every failure becomes a message of kind 3. It knows no window;
/// its handlers forward to one. Lives on the worker thread of its wizard.
class TCoreService {
public:
    static constexpr int ErrorMessage = 3;

    TCoreService() = default;
    TCoreService(const TCoreService&) = delete;
    TCoreService& operator=(const TCoreService&) = delete;
    virtual ~TCoreService() = default;

    /// One run; afterwards Success tells the outcome.
    void Run();

    QString LocalizeText(const QString& identifier, const QString& defaultText) const;
    void Log(const QString& text, int kind);

    std::function<void(TCoreService&)> OnAfterRun;
    std::function<void(TCoreService&)> OnPrepare;
    std::function<void(TCoreService&, const QString& text, int kind)> OnMessage;
    std::function<void(TCoreService&, const QString& text, int kind)> OnMessage2;
    /// When set, a failure of the work is raised again to the caller of Run() after it was logged.
    bool RaiseErrors = false;
    std::function<void(TCoreService&, int count)> OnSetMaximum;
    /// The host's localizer; without it the English texts are used.
    std::function<QString(const QString& identifier, const QString& defaultText)> Localize;
    std::function<void(TCoreService&, bool& stop)> OnCheckStop;
    std::function<void(TCoreService&, int value)> OnProgress;

    bool GetSuccess() const { return m_success; }
    /// A setting that the services read; what its values mean is up to each service.
    int GetMode() const { return m_mode; }
    virtual void SetMode(int value) { m_mode = value; }

protected:
    virtual bool CanRun() { return true; }
    virtual QString GetStartMessage();
    virtual QString GetEndMessage();
    virtual void DoAfterRun();
    virtual bool IsStopRequested();
    virtual void DoPrepare();
    virtual void DoProgress(int value);
    /// The service's work.
    virtual void Execute() = 0;
    virtual int GetMessageKind() const { return 1; }

private:
    bool m_success = false;
    int m_mode = 0;
};

} // namespace quillon
