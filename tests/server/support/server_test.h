#pragma once

#include "metadata/support/metadata_test.h"
#include "server/server.h"

namespace quillon::test {

/// The sandbox's registration, with the alias "Sandbox", in the repository of the process.
class TServerTest : public TMetadataTest {
protected:
    TServerTest()
    {
        Database.Alias = "Sandbox";
        Server().AttachRepository(Repository);
    }

    /// Names an object of SCOTT.
    TExplorerObject Object(ObjectKind kind, const QString& name) { return {&Database, kind, name, "SCOTT"}; }
};

} // namespace quillon::test
