/*
 * Judges scripts with a Node process that is started for the first script and then kept. Each
 * script goes to its input as one line of JSON and is answered by one line, an array of errors
 * that is empty for a valid script. One answer must be read before the next script is written, or
 * the two lose step.
 */
#include "metadata/support/grammar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

namespace quillon::test {
namespace {

constexpr int PatienceMs = 600'000;

class TParserProcess {
public:
    TParserProcess()
    {
        m_process.start("node", {SourcePath("tests/metadata/support/check_grammar.cjs"), BuildPath("npm")});
    }

    ~TParserProcess()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(PatienceMs);
    }

    QStringList ErrorsOf(const QString& script)
    {
        // Compact JSON escapes the script's own line breaks, so the added one marks the end of the
        // request.
        m_process.write(QJsonDocument(QJsonArray{script}).toJson(QJsonDocument::Compact) + '\n');
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(PatienceMs))
                return {"The parser gave no answer: " + m_process.errorString(), m_process.readAllStandardError()};
        }
        const QByteArray answer = m_process.readLine();
        const QJsonDocument errors = QJsonDocument::fromJson(answer);
        // An answer that is no array counts as an error, so garbled output does not pass a script.
        return errors.isArray() ? errors.toVariant().toStringList() : QStringList{answer};
    }

private:
    QProcess m_process;
};

/// Stops the parser after the last test, while Qt is still there.
class TParserEnvironment : public testing::Environment {
public:
    TParserProcess& Parser() { return m_parser ? *m_parser : m_parser.emplace(); }
    void TearDown() override { m_parser.reset(); }

private:
    std::optional<TParserProcess> m_parser;
};

// GoogleTest owns and deletes the environment.
auto* const ParserEnvironment = static_cast<TParserEnvironment*>(
    testing::AddGlobalTestEnvironment(std::make_unique<TParserEnvironment>().release()));

} // namespace

testing::AssertionResult IsValidOracleScript(QString script, const QList<TGrammarGap>& gaps)
{
    for (const TGrammarGap& gap : gaps)
        script.replace(QRegularExpression(gap.Pattern), gap.Replacement);
    // Checked after the gaps, so a script that consists of nothing else fails too.
    if (script.trimmed().isEmpty())
        return testing::AssertionFailure() << "The script is empty.";
    const QStringList errors = ParserEnvironment->Parser().ErrorsOf(script);
    if (errors.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << errors.join(u'\n').toStdString() << "\nin\n" << script.toStdString();
}

} // namespace quillon::test
