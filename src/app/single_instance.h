#pragma once

#include "platform/instance_channel.h"
#include "platform/named_lock.h"

#include <optional>

namespace quillon {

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

/// Claims the instance, into `instance`; false when this process is to end. When the place that the instances share
/// cannot be made, it says so and the process goes on as the first instance.
bool ClaimSingleInstance(std::optional<TSingleInstance>& instance, bool allowSeveral);

} // namespace quillon
