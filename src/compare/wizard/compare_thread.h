#pragma once

#include "foundation/charsets.h"
#include "shell/wizards/threaded_wizard.h"

namespace quillon {

/// Writes a compare script: the byte-order mark of the set, then every entry followed by CR LF. "Database default"
/// (ctUndefined) is UTF-16, as is ctUnicode. The folder is made when it is missing. A write that fails, the last one
/// too, throws EFileError and leaves the old file as it was.
void WriteCompareScript(const QString& fileName, TCharsetType charset, const QStringList& script);

/// The worker of the compare wizard: compares its own copies of both databases and writes the script to a file.
/// Made on the GUI thread, run on its own.
class TOraCompDatabasesThread : public TWizardThread {
public:
    using TWizardThread::TWizardThread;

    /// The copy of the second database; the first is `Database`.
    std::unique_ptr<TOraDatabase> TargetDatabase;
    int Direction = 1;
    QString FileName;
    TCharsetType CharsetType = ctUndefined;
    bool CompareServerTypes = true;
    bool ShowStorageParameters = true;
    bool DropObjectsWithData = false;
    /// Comma texts of schema names; empty means no restriction.
    QString SourceSchemas;
    QString TargetSchemas;

private:
    void Execute() override;
    void Step();
};

} // namespace quillon
