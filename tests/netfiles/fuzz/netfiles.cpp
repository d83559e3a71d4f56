// Whatever loads must be written back unchanged by the tree, and must load again after the typed models edited it.

#include "foundation/text.h"
#include "netfiles/errors.h"
#include "netfiles/pattern/common_parser.h"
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

void Exercise(const QString& text)
{
    ListNetServiceNames(text);

    TOraFileParser tree;
    Require(!tree.Parse(text) || text.trimmed().isEmpty() || tree.Text() == text);

    if (TSqlNetParser model; Loads(model, text)) {
        model.DisableOob.Set("ON");
        Require(Loads(model, model.Text()));
    }
    if (TTNSNamesParser model; Loads(model, text) && model.NetServiceCount() > 0) {
        model.NetService(0).AddDescription().Sdu.Set("1");
        model.NetService(0).MoveTo(model.NetServiceCount() - 1);
        Require(Loads(model, model.Text()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    try {
        Exercise(JoinLines(SplitLines(QString::fromLatin1(data, static_cast<qsizetype>(size)))).chopped(size % 2 * 2));
    } catch (const ETooLargeRecursion&) {
    } catch (const EOraFileAddParameter&) {
        // The edit met a value where the file should have had parameters.
    }
    return 0;
}
