// The sandbox runs inside the program, so no statement that a user types into it may crash it.

#include "sandbox/engine/cursor.h"
#include "sandbox/engine/home.h"
#include "sandbox/engine/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillon::sandbox;
    constexpr int MostRows = 100;
    const std::string script(reinterpret_cast<const char*>(data), size);
    // These may rightly take as long as they like.
    if (MatchesPattern(script, "SLEEP") || MatchesPattern(script, "LOOP"))
        return 0;

    const auto session = TSession::LogOn(MakeSampleDatabase("FUZZ"), "scott", "tiger", TSession::Role::Normal);
    const TLock lock(*session);
    session->Database.Store.IsInterrupted = [] { return true; };
    for (const std::string& statement : SplitScript(script)) {
        try {
            const auto cursor = session->Run(statement).Cursor;
            TRow row;
            for (int count = 0; cursor && count < MostRows && cursor->Next(row); ++count) {
            }
        } catch (const EServerError&) {
        }
    }
    return 0;
}
