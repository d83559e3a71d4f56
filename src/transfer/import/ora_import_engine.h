#pragma once

// The import engine of Oracle. In universal mode it is its base; in the two statement modes it writes every row itself
// as one INSERT, UPDATE or DELETE with the values as literals, on the connection of its database. Runs on the import
// worker, on that worker's own session.

#include "dataset/field_def.h"
#include "dataset/value.h"
#include "transfer/import/import_engine.h"

namespace quillon {

class TOracleQuery;

/// The texts of one row's statement.
struct TImportStatementParts {
    QString Columns;
    QString Values;
    QString Assignments;
    QString Condition;
    /// Values too long for a literal, bound by name (":V1" ...) in Values, Assignments and Condition.
    QList<std::pair<QString, TValue>> Binds;
};

class TOraImportEngine : public TImportEngine {
public:
    TOraImportEngine();
    ~TOraImportEngine() override;

    /// The destination's qualified name, quoted where the database's rules ask for it.
    QString GetDestinationName() const;
    /// Each dot-separated part in double quotes, unless it already is.
    static QString QuoteColumnName(const QString& name);
    /// Throws for a column that the destination lacks; see DoImportRowComplete.
    TImportStatementParts BuildStatementParts(const TFennickRow& row);
    QString BuildInsertStatement(const QString& columns, const QString& values) const;
    /// The value by a format pattern of this system, in single quotes.
    static QString DateTimeLiteralText(const QString& format, const QDateTime& value);

    /// A literal may have this many characters; a longer value is bound.
    static constexpr int MaxLiteralLength = 4000;

protected:
    void DoBeforeImport() override;
    void DoImportRowComplete(TFennick3& reader, TFennickRow& row) override;
    void DoNeedCommit(TFennick3& reader) override;

private:
    /// What a run looks up once for a column of the row.
    struct TColumnPlan {
        QString Name;
        QString QuotedName;
        TFieldType DataType = TFieldType::ftUnknown;
        FieldFamily Family = FieldFamily::Other;
        bool IsKey = false;
    };

    void PlanColumns(const TFennickRow& row);
    /// Appends the value as an SQL literal, or as a bind variable that it adds to the parts.
    void AppendLiteral(QString& out, const TColumnPlan& column, const QString& value, TImportStatementParts& parts);
    qint64 Run(const QString& statement, const TImportStatementParts& parts);
    qint64 RunInsert(const QString& statement, const TImportStatementParts& parts);
    /// Plans the columns when the row's differ from the last ones, and makes the head of the INSERT statements.
    void PrepareStatements(const TFennickRow& row);
    /// The INSERT statement of a row; the values that are bound go to the parts.
    QString BuildRowInsert(const TFennickRow& row, TImportStatementParts& parts);
    /// Appends the row's values, separated by commas, and hands each literal with its column to the caller.
    void AppendValues(QString& out, const TFennickRow& row, TImportStatementParts& parts,
                      const std::function<void(const TColumnPlan&, QStringView)>& eachLiteral = {});

    std::unique_ptr<TOracleQuery> m_query;
    QList<TColumnPlan> m_plan;
    QString m_destinationName;
    /// The columns of the statements, and the longest list of values so far.
    QString m_columnsText;
    /// "INSERT INTO name (columns) VALUES (", to which each row adds its values.
    QString m_insertHead;
    qsizetype m_valuesSize = 0;
    /// Every key column is among the row's columns.
    bool m_keysComplete = false;
};

} // namespace quillon
