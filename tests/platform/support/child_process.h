#pragma once

#include <QtGlobal>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon::test {

/// A copy of this process that runs a function, to stand for another instance. Make it before opening what it uses.
class TChildProcess {
public:
    explicit TChildProcess(const std::function<void()>& work) : m_id(::fork())
    {
        if (m_id != 0)
            return;
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ~TChildProcess() { Kill(); }
    Q_DISABLE_COPY_MOVE(TChildProcess)

    /// Called by the function: the child stands still from here on.
    static void Freeze() { ::raise(SIGSTOP); }

    /// These wait for the child to freeze or to end.
    bool Froze() { return WIFSTOPPED(Wait()); }
    bool Succeeded() { return Wait() == 0; }

    void Kill()
    {
        if (m_id > 0 && ::kill(m_id, SIGKILL) == 0)
            ::waitpid(m_id, nullptr, 0);
        m_id = 0;
    }

private:
    int Wait()
    {
        int status = -1;
        if (m_id > 0 && ::waitpid(m_id, &status, WUNTRACED) == m_id && !WIFSTOPPED(status))
            m_id = 0;
        return status;
    }

    pid_t m_id;
};

} // namespace quillon::test
