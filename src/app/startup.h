#pragma once

#include "platform/instance_channel.h"
#include "platform/named_lock.h"

namespace quillon {

/// The program from its start to its end. Answers the exit code.
int ProgramMain(int argc, char** argv);

/// Makes this process known to later starts of the program, and finds an earlier one.
class TSingleInstance {
public:
    TSingleInstance();

    /// False when another instance runs and only one is allowed; that one has then been asked to come forward.
    bool Claim(bool allowSeveral);

private:
    TNamedSemaphore m_instances;
    TInstanceChannel m_channel;
};

/// After the main window has closed, the program starts anew.
void RequestRestart();

} // namespace quillon
