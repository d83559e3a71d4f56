// Any bytes as a diagram file, loaded into a model whose host knows the showcase schema: loading answers a diagram or
// an error, and a diagram that was loaded is written and read again.

#include "../diagram_host.h"
#include "designer/file/diagram_file.h"
#include "foundation/errors.h"

#include <QApplication>
#include <QPlainTextEdit>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    (void)offscreen;

    test::TDiagramHost host;
    host.AddShowcase();
    host.Model.StoredStyleTypes = 0x3FFF;
    host.Model.OnError = [](int, const QString&) {};
    try {
        LoadDiagramFromBytes(host.Model, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const EError&) {
    }
    const QByteArray written = SaveDiagramToBytes(host.Model);
    test::TDiagramHost again;
    again.AddShowcase();
    again.Model.StoredStyleTypes = 0x3FFF;
    again.Model.OnError = [](int, const QString&) {};
    // What the program wrote, it reads.
    LoadDiagramFromBytes(again.Model, written);
    return 0;
}
