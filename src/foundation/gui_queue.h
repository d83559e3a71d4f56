#pragma once

// The one ordered queue through which workers reach the GUI thread. Calls start in the order in which they were queued.
// The event loop serves the queue, and so does every wait in this file, so waiting for a worker cannot deadlock on it.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QObject;

namespace quillon {

using TGuiCall = std::function<void()>;

bool IsGuiThread();

/// A sender's end of the queue, usable from any thread. Closing or destroying it drops the calls that have not
/// started, so they may safely capture whatever lives as long as the channel does.
class TGuiChannel {
public:
    TGuiChannel();
    ~TGuiChannel();
    TGuiChannel(const TGuiChannel&) = delete;
    TGuiChannel& operator=(const TGuiChannel&) = delete;

    /// Queues a call and returns. What the call throws is shown to the user.
    void Post(TGuiCall call);

    /// For progress: replaces the waiting call of the same slot, and is served within a tenth of a second or before
    /// the next ordinary call. Cheap enough to be called for every row.
    void PostLatest(int slot, TGuiCall call);

    /// Runs a call on the GUI thread and hands back its result or exception. Throws EAbort when the channel is closed
    /// before the call starts. On the GUI thread itself the call runs at once.
    template <typename Call>
    auto Send(Call&& call)
    {
        using Result = std::decay_t<std::invoke_result_t<Call&>>;
        if constexpr (std::is_void_v<Result>) {
            SendCall([&] { call(); });
        } else {
            std::optional<Result> result;
            SendCall([&] { result.emplace(call()); });
            return std::move(*result);
        }
    }

    void Close();

private:
    void SendCall(TGuiCall call);

    friend class TGuiQueue;
    bool m_closed = false; // guarded by the queue's lock
};

/// The channel that is never closed.
TGuiChannel& CommonGuiChannel();

void PostToGui(TGuiCall call);
/// Drops the call when the receiver, which must be alive now, is gone by its turn.
void PostToGui(QObject* receiver, TGuiCall call);

template <typename Call>
auto SendToGui(Call&& call)
{
    return CommonGuiChannel().Send(std::forward<Call>(call));
}

/// On the GUI thread: runs the calls that are waiting now. False when there were none.
bool CheckSynchronize();

/// Waits until a condition holds, serving the queue (and nothing else: no input, no painting) when called on the GUI
/// thread. False when the time ran out.
bool WaitServingGuiQueue(const std::function<bool()>& condition,
                         std::optional<std::chrono::milliseconds> timeout = std::nullopt);

} // namespace quillon
