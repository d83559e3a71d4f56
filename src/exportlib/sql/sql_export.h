#pragma once

#include "exportlib/file_exporter.h"
#include "exportlib/sql/sql_dialects.h"

namespace quillon {

/// Writes a script of INSERT statements.
class TZundel4SQL : public TZundel4FormatTextSQL {
public:
    /// Sets the formats that suit a script: "null", no grouping and a point. Numbers keep all their digits.
    void Loaded();

    TZundelScriptType CustomScriptType = TZundelScriptType::qstAnsi;
    QString TableName;
    bool CreateTable = false;
    /// One statement for all rows.
    bool MultipleInsert = false;
    int CommitRecCount = 0;
    bool CommitAfterScript = false;
    /// These two count for qstAnsi only, whose NULL is the NULLString of the formats.
    QString CommitStatement = "COMMIT WORK;";
    QChar StatementTerm = u';';
    bool IdentityInsert = false;
    int IBDialect = 3;
    std::function<void(QString& ddl)> OnGetTableDefinition;

protected:
    void BeginExport() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    QString GetExportColText(const TZundelCol& cell) const override;
    void ExchangeTemplate(TExportTemplate& stored) override;

private:
    QString Terminator() const;
    QString CommitText() const;
    QString NumberLiteral(const TZundelCol& cell) const;
    void WriteStatement(const QString& statement) { Writer().WriteLines({statement, QString()}); }
    void WriteTableDefinition();
    void WriteTransactionStart();
    void WriteIdentitySwitch(const char* state);
    void WriteRowOfMultipleInsert(const QString& values);

    TScriptDialect m_dialect;
    QString m_table;
    QString m_columnList;
    bool m_insertIsOpen = false;
};

} // namespace quillon
