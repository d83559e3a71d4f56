#pragma once

#include "compare/core_service.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace quillon {

class TOraDatabase;

/// What the Oracle maintenance services share: the database that a run works on. The worker thread of the wizard
/// hands it over before the run; the service lives on that worker.
class TOraBaseService : public TCoreService {
public:
    /// Not owned. Each service does its SQL work on it.
    TOraDatabase* Database = nullptr;
    void SetDatabase(TOraDatabase* database) { Database = database; }
    /// One step for the start message and one for the end message.
    virtual int GetStepCount() const { return 2; }
};

/// A table of variant values kept by column; the number of columns is fixed when it is made.
class TBeList {
public:
    explicit TBeList(int columnCount) : m_fields(std::max(columnCount, 0)) {}

    /// Value i goes to column i; surplus values are ignored, and missing ones leave their columns short.
    void AddRow(std::initializer_list<QVariant> values);
    void Clear();
    /// The number of values of the first column.
    int GetRowCount() const { return m_fields.empty() ? 0 : int(m_fields.front().size()); }
    const std::vector<QVariant>& GetField(int index) const { return m_fields.at(index); }
    QVariant GetValue(int column, int row) const;

private:
    std::vector<std::vector<QVariant>> m_fields;
};

/// Runs a program with an argument list, and gives its standard output and error merged. False, with the reason as
/// the output, when it cannot start. The exit code is given too, for the callers that judge it. The input, when there
/// is one, is the program's standard input: what must not show on a command line, such as a password, goes there.
bool RunCommandCaptureOutput(const QString& program, const QStringList& arguments, QString& output,
                             int* exitCode = nullptr, const QByteArray& input = {});

enum class ScriptComment { SqlPlus, Rman };
/// The heading of a generated script.
QString ScriptHeader(ScriptComment comment, const QString& group, const QString& database, const QString& version);

enum class CopyCommandKind { Unix, Windows, Manual };
/// The copy command of a user-managed script; the manual one is the text the user typed.
QString CopyCommand(CopyCommandKind kind, const QString& manual);

} // namespace quillon
