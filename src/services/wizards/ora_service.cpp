/*
 * Small helpers shared by the maintenance services: a column-wise value table, a runner for
 * external programs, and the texts that open or fill generated scripts. They keep no state between
 * calls except the rows of a TBeList.
 */
#include "services/wizards/ora_service.h"

#include "foundation/format.h"
#include "foundation/program_info.h"
#include "server/server.h"

#include <QProcess>

namespace quillon {

// In a list of two columns, a row of three values stores the first two. A row of one value leaves
// column 1 shorter, so later values there no longer line up with column 0.
void TBeList::AddRow(std::initializer_list<QVariant> values)
{
    std::size_t column = 0;
    for (const QVariant& value : values) {
        if (column == m_fields.size())
            break;
        m_fields[column++].push_back(value);
    }
}

void TBeList::Clear()
{
    for (auto& field : m_fields)
        field.clear();
}

// A row outside the column gives an invalid QVariant, which also covers short columns. The column
// itself must exist, or at() throws.
QVariant TBeList::GetValue(int column, int row) const
{
    const auto& field = m_fields.at(column);
    return row >= 0 && row < int(field.size()) ? field[row] : QVariant();
}

bool RunCommandCaptureOutput(const QString& program, const QStringList& arguments, QString& output, int* exitCode,
                             const QByteArray& input)
{
    output.clear();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With the null device as its input, a program that asks a question reads end of file instead
    // of waiting for an answer.
    if (input.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        output = process.errorString();
        return false;
    }
    if (!input.isEmpty()) {
        process.write(input);
        // Closing the channel tells the program that its input is complete.
        process.closeWriteChannel();
    }
    // Read while it runs, so that a full pipe never holds the child.
    QByteArray collected;
    while (!process.waitForFinished(100))
        collected += process.readAll();
    collected += process.readAll();
    output = QString::fromLocal8Bit(collected);
    // A crashed program has no usable exit code, so -1 stands for it. The function still returns
    // true, because the program did start.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}

QString ScriptHeader(ScriptComment comment, const QString& group, const QString& database, const QString& version)
{
    const char* pattern = comment == ScriptComment::SqlPlus
                              ? "-- %s (%s) \r\n-- ---------------------------------------\r\n-- Database Group  : "
                                "%s\r\n-- Database        : %s\r\n-- Version:        : %s\r\n\r\n"
                              : "# %s (%s) \r\n# ---------------------------------------\r\n# Database Group  : "
                                "%s\r\n# Database        : %s\r\n# Version:        : %s\r\n\r\n";
    return Format(pattern, Server().GetProductTitle(), GetAppFileVersion(), group, database, version);
}

QString CopyCommand(CopyCommandKind kind, const QString& manual)
{
    switch (kind) {
    case CopyCommandKind::Unix:
        return "!cp";
    case CopyCommandKind::Windows:
        return "$ocopy";
    case CopyCommandKind::Manual:
        break;
    }
    return manual;
}

} // namespace quillon
