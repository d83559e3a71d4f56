// Whatever loads must be written back unchanged by the tree, and must load again after the typed models edited it.

#include "netfiles/errors.h"
#include "netfiles/sqlnet.h"
#include "netfiles/tnsnames.h"

#include <cstdlib>

using namespace quillon;

namespace {

template <class Model>
bool Loads(Model& model, const QString& text)
{
    try {
        model.LoadFromText(text);
        return true;
    } catch (const EError&) {
        return false;
    }
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    const QString text = QString::fromLatin1(data, static_cast<qsizetype>(size));
    ListNetServiceNames(text);

    if (TSqlNetParser model; Loads(model, text)) {
        Require(model.Text() == text);
        model.DisableOob.Set("ON");
        Require(Loads(model, model.Text()));
    }
    if (TTNSNamesParser model; Loads(model, text) && model.NetServiceCount() > 0) {
        model.NetService(0).AddDescription().Sdu.Set("1");
        model.NetService(0).MoveTo(model.NetServiceCount() - 1);
        Require(Loads(model, model.Text()));
    }
    return 0;
}
