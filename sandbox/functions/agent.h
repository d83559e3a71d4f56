#pragma once

// SYS.AQ$_AGENT, an object type of the server, is a text of its parts here: a block may declare a variable of it,
// assign the constructor's result and pass it to DBMS_AQADM.

#include <string>

namespace quillon::sandbox {

inline constexpr char AgentSeparator = '\x1f';

struct TAgentParts {
    std::string Name;
    std::string Address;
    std::string Protocol;
};

std::string JoinAgent(const TAgentParts& parts);
TAgentParts SplitAgent(const std::string& text);

/// Whether a declared object type is the agent, which a variable holds as a text.
inline bool IsAgentType(const std::string& owner, const std::string& name)
{
    return name == "AQ$_AGENT" && (owner.empty() || owner == "SYS");
}

} // namespace quillon::sandbox
