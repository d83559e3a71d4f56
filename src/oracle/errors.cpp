/*
 * Sorts the server's errors into those that end a session and the rest, so that a probe can turn a
 * refusal into false and still let a lost connection through.
 */
#include "oracle/errors.h"

#include <algorithm>

namespace quillon {

bool EOracleError::IsConnectionLost() const
{
    static constexpr int codes[] = {22,    28,    31,    45,    378,   602,   603,   609,  1012, 1033,
                                    1041,  1043,  1089,  1092,  2396,  3113,  3114,  3122, 3135, 12153,
                                    12537, 12547, 12570, 12571, 12583, 27146, 28511, 56600};
    return std::find(std::begin(codes), std::end(codes), ErrorCode) != std::end(codes);
}

bool ProbeServer(const std::function<bool()>& ask)
{
    try {
        return ask();
    } catch (const EOracleError& error) {
        // ORA-00942, for one, is not in the list and becomes false.
        if (error.IsConnectionLost())
            throw;
        return false;
    }
}

} // namespace quillon
