// The functions of DBMS_JAVA.

#include "sandbox/engine/function.h"

namespace quillon::sandbox {
namespace {

// LONGNAME hands its argument back unchanged. RESOLVER uses only its second argument: "SCOTT"
// gives "((* SCOTT)(* PUBLIC))".
const TFunction functions[] = {
    {"DBMS_JAVA.LONGNAME", "T:T", [](const TArguments& a) { return a.Values[0]; }},
    {"DBMS_JAVA.RESOLVER", "T:TTT",
     [](const TArguments& a) { return TValue("((* " + std::string(a.Text(1)) + ")(* PUBLIC))"); }},
};

} // namespace
} // namespace quillon::sandbox
