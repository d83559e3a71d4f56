#pragma once

#include "exportlib/exporter.h"
#include "foundation/errors.h"

namespace quillon {

namespace jet {
class TDatabase;
class TTable;
} // namespace jet

enum class TAccessFileVersion { afvAccess2003, afvAccess2007 };

class EAccessCreateDataBase : public EError {
public:
    using EError::EError;
};

/// Adds the rows to a table of an Access database, which is new or was written by this export. It works on a copy, so
/// a run that fails adds nothing.
class TZundel4Access : public TZundel4 {
public:
    TZundel4Access();
    ~TZundel4Access() override;
    void Execute() override;

    QString DatabaseName;
    QString TableName = "ExportResult";
    bool AutoCreateDatabase = true;
    bool AutoCreateTable = true;
    bool AppendDateTimeToDatabaseName = false;
    bool DateTimeAsNvarchar = false;
    bool ShowFile = false;
    /// Printing, the newer file version and a password need Access itself, and are refused.
    bool PrintFile = false;
    TAccessFileVersion FileVersion = TAccessFileVersion::afvAccess2003;
    QString Password;

protected:
    void BeginExport() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    void ReleaseOutput() override;
    void PostExportAction() override;
    void ExchangeTemplate(TExportTemplate& stored) override;

private:
    QString m_lastDatabaseName;
    std::unique_ptr<jet::TDatabase> m_database;
    std::unique_ptr<jet::TTable> m_table;
    /// The table's column for each exported one.
    QList<qsizetype> m_targets;
};

} // namespace quillon
