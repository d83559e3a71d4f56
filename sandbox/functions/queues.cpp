// The agent of Advanced Queuing, which the sandbox carries as a text of its three parts.

#include "sandbox/engine/function.h"
#include "sandbox/functions/agent.h"

namespace quillon::sandbox {
namespace {

using A = const TArguments&;

TValue Agent(A a)
{
    return JoinAgent({std::string(a.Text(0)), std::string(a.Text(1)), std::string(a.Text(2))});
}

// Both spellings of the name share one handler, which joins its three arguments into a single
// text.
const TFunction functions[] = {
    {"AQ$_AGENT", "T:ttn", Agent, TFunction::AcceptsNull},
    {"SYS.AQ$_AGENT", "T:ttn", Agent, TFunction::AcceptsNull},
};

} // namespace

std::string JoinAgent(const TAgentParts& parts)
{
    // Both separators are written even when parts are empty, so that SplitAgent can tell which
    // part is which.
    return parts.Name + AgentSeparator + parts.Address + AgentSeparator + parts.Protocol;
}

TAgentParts SplitAgent(const std::string& text)
{
    TAgentParts parts;
    // Only the first two separators divide the text; later ones stay in Protocol. Parts without a
    // separator before them stay empty.
    const std::size_t first = text.find(AgentSeparator);
    parts.Name = text.substr(0, first);
    if (first == std::string::npos)
        return parts;
    const std::size_t second = text.find(AgentSeparator, first + 1);
    // With separators at 1 and 4, the address starts at 2 and has 4 - 1 - 1 = 2 characters.
    parts.Address = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos)
        parts.Protocol = text.substr(second + 1);
    return parts;
}

} // namespace quillon::sandbox
