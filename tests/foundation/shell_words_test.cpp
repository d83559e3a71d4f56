/*
 * Checks the quoting of values for two kinds of script. For a POSIX shell the quoted text is
 * handed to the real /bin/sh, and what the shell makes of it must equal the value; for batch files
 * the expected words are written out. QuoteShellWord gives a whole word, EscapeInDoubleQuotes only
 * what goes between quotes that the caller supplies.
 */
#include "foundation/errors.h"
#include "foundation/shell_words.h"
#include "support/testing.h"

#include <QProcess>

namespace quillon {
namespace {

/// What /bin/sh makes of a line that prints each of its words between brackets.
QString ShellWords(const QString& line, const QMap<QString, QString>& variables = {})
{
    // printf repeats its format for each argument, so a value that falls apart into two words
    // shows up as "[two][words]" instead of "[two words]".
    QProcess shell;
    // The variables are added to the system's environment, not put in its place, so that the shell
    // still has its PATH.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables.asKeyValueRange())
        environment.insert(name, value);
    shell.setProcessEnvironment(environment);
    shell.start("/bin/sh", {"-c", "printf '[%s]' " + line});
    shell.waitForFinished();
    return QString::fromUtf8(shell.readAllStandardOutput());
}

// Each value holds something that a shell could split, expand or take as an operator, or is plain
// or empty for comparison.
const QString Values[] = {"plain",   "two words", "",  "it's", "\"quoted\"", "a\\b", "`id`",      "$(id)", "$HOME",
                          "a;b|c&d", "*",         "~", "#x",   "x=y",        "é ü",  "tab\there", "!",     "%PATH%"};

TEST(ShellWords, EachValueIsOneWordOfTheShellAsItStands)
{
    for (const QString& value : Values) {
        EXPECT_EQ(ShellWords(QuoteShellWord(value, ScriptShell::Posix)), '[' + value + ']') << value.toStdString();
        EXPECT_EQ(ShellWords('"' + EscapeInDoubleQuotes(value, ScriptShell::Posix) + '"'), '[' + value + ']')
            << value.toStdString();
    }
    const QMap<QString, QString> variables{{"QUILLON_BASE", "/u01/app"}};
    // With the last argument true a variable is expanded, yet the blank after it does not split
    // the word.
    EXPECT_EQ(ShellWords(QuoteShellWord("$QUILLON_BASE/x y", ScriptShell::Posix, true), variables), "[/u01/app/x y]");
    EXPECT_EQ(ShellWords(QuoteShellWord("${QUILLON_BASE}'s", ScriptShell::Posix, true), variables), "[/u01/app's]");
    // A sign that starts no name stays a sign.
    EXPECT_EQ(ShellWords(QuoteShellWord("$1 and $", ScriptShell::Posix, true)), "[$1 and $]");
}

TEST(ShellWords, BatchFileWordsDoubleTheirPercentsAndRefuseQuotes)
{
    const std::pair<QString, QString> cases[] = {
        {"plain", "plain"},
        {"C:\\app\\bin", "C:\\app\\bin"},
        {"two words", "\"two words\""},
        {"", "\"\""},
        {"50%", "\"50%%\""},
        {"a&b", "\"a&b\""},
        {"it's", "it's"},
        {"x^y", "\"x^y\""},
    };
    for (const auto& [value, word] : cases)
        EXPECT_EQ(QuoteShellWord(value, ScriptShell::Cmd), word) << value.toStdString();
    // With the last argument true a %NAME% pair keeps its single percents, while a lone percent,
    // as in "5%", is still doubled.
    EXPECT_EQ(QuoteShellWord("%ORACLE_HOME%\\bin", ScriptShell::Cmd, true), "%ORACLE_HOME%\\bin");
    EXPECT_EQ(QuoteShellWord("%ORACLE_HOME%\\my bin", ScriptShell::Cmd, true), "\"%ORACLE_HOME%\\my bin\"");
    EXPECT_EQ(EscapeInDoubleQuotes("%ORACLE_HOME% 5%", ScriptShell::Cmd, true), "%ORACLE_HOME% 5%%");
    EXPECT_THROW(QuoteShellWord("say \"hi\"", ScriptShell::Cmd), EError);
}

TEST(ShellWords, ALineBreakOfEitherKindIsRefused)
{
    // A carriage return alone counts as a line break too; a tab, tried below, does not.
    for (const QString value : {"a\nb", "a\rb", "a\r\n", "\n"}) {
        for (const ScriptShell shell : {ScriptShell::Posix, ScriptShell::Cmd}) {
            EXPECT_THROW(QuoteShellWord(value, shell), EError);
            EXPECT_THROW(EscapeInDoubleQuotes(value, shell), EError);
        }
        EXPECT_THROW(RefuseLineBreaks(value, "The value"), EError);
    }
    EXPECT_NO_THROW(RefuseLineBreaks("one line\t", "The value"));
}

} // namespace
} // namespace quillon
