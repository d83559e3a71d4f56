/*
 * Runs one service from preparation to the after-run step and passes messages, progress and stop
 * requests through optional handlers. A handler that is not set is skipped, so a service also
 * works without a host.
 */
#include "compare/core_service.h"

#include "foundation/errors.h"

namespace quillon {

QString TCoreService::LocalizeText(const QString& identifier, const QString& defaultText) const
{
    return Localize ? Localize(identifier, defaultText) : defaultText;
}

void TCoreService::Log(const QString& text, int kind)
{
    if (OnMessage)
        OnMessage(*this, text, kind);
    if (OnMessage2)
        OnMessage2(*this, text, kind);
}

QString TCoreService::GetStartMessage()
{
    return LocalizeText("sOperationStarted", "Operation started!");
}

QString TCoreService::GetEndMessage()
{
    return LocalizeText("sEndOfOperation", "End of operation!");
}

void TCoreService::DoAfterRun()
{
    if (OnAfterRun)
        OnAfterRun(*this);
}

bool TCoreService::IsStopRequested()
{
    bool stop = false;
    if (OnCheckStop)
        OnCheckStop(*this, stop);
    return stop;
}

void TCoreService::DoPrepare()
{
    if (OnPrepare)
        OnPrepare(*this);
}

void TCoreService::DoProgress(int value)
{
    if (OnProgress)
        OnProgress(*this, value);
}

void TCoreService::Run()
{
    m_success = false;
    const QString failed = LocalizeText("sFailed", "Failed");
    if (!CanRun()) {
        Log(failed + ": " + LocalizeText("sCouldNotPrepare", "Could not prepare the service!"), ErrorMessage);
        return;
    }
    if (IsStopRequested())
        return;
    try {
        DoPrepare();
    } catch (const EError& error) {
        Log(MessageOf(error), ErrorMessage);
        return;
    }
    // Asked again because preparing may take long. A stop at either check ends the run with no
    // message and Success false.
    if (IsStopRequested())
        return;
    if (const QString start = GetStartMessage(); !start.isEmpty())
        Log(start, GetMessageKind());

    // Set before the work, so only a caught error turns it back to false.
    m_success = true;
    try {
        Execute();
    } catch (const EError& error) {
        m_success = false;
        Log(failed + ": " + MessageOf(error), ErrorMessage);
        if (RaiseErrors)
            throw;
    }
    // Reached after a failed run too, unless RaiseErrors has sent the error on; the after-run step
    // then runs as well.
    if (const QString end = GetEndMessage(); !end.isEmpty())
        Log(end, GetMessageKind());
    try {
        DoAfterRun();
    } catch (const EError& error) {
        Log(MessageOf(error), ErrorMessage);
        m_success = false;
    }
}

} // namespace quillon
