/*
 * Checks which language file an index picks and how the engine's messages change once such a file
 * is loaded. The second test writes a German file into a temporary folder, then reads messages
 * both through a parse that fails and straight through EngineTr. The loaded language outlives a
 * call and is shared by all that ask for messages, so the test ends by going back to the built-in
 * texts.
 */
#include "foundation/ini_file.h"
#include "reportengine/engine_language.h"
#include "reportengine/expression.h"
#include "support/testing.h"

#include <QScopeGuard>
#include <QTemporaryDir>

namespace quillon {
namespace {

TEST(EngineLanguage, TakesTheFileOfTheLanguagesIndex)
{
    struct Case {
        int Index;
        const char* File;
    };
    for (const auto& [index, file] :
         {Case{-1, "English.frc"}, Case{0, "brazil.frc"}, Case{1, "chinese.frc"}, Case{2, "chinese.frc"},
          Case{3, "Danish.frc"}, Case{4, "Dutch.frc"}, Case{5, "English.frc"}, Case{6, "French.frc"},
          Case{7, "German.frc"}, Case{8, "Hungarian.frc"}, Case{9, "Italian.frc"}, Case{10, "English.frc"},
          Case{11, "English.frc"}, Case{12, "Romanian.frc"}, Case{13, "Romanian.frc"}, Case{14, "Russian.frc"},
          Case{15, "Spanish.frc"}, Case{16, "Turkish.frc"}, Case{17, "English.frc"}})
        EXPECT_EQ(EngineLanguageFileName(index), file) << index;
}

TEST(EngineLanguage, TheEnginesMessagesComeFromTheFileLoadedAndElseAreTheProgramsOwn)
{
    const QTemporaryDir folder;
    const QString german = folder.filePath("German.frc");
    const QString faulty = "The expression \"%s\" is faulty at position %d: %s";
    TIniFile file = TIniFile::Fresh(german);
    // The key is made from the English text, so a message finds its translation through the
    // program's own wording. The marks stand in the same order as in the English: text, number,
    // text.
    file.WriteString(MessageStringsSection, IdentifierOfText(faulty), "Der Ausdruck \"%s\" ist bei %d fehlerhaft: %s");
    file.WriteString(MessageStringsSection, IdentifierOfText("Division by zero"), "Division durch %d");
    file.WriteString(MessageStringsSection, IdentifierOfText("Unknown variable %s"), "Unbekannte Variable %d %d");
    file.WriteString(MessageStringsSection, IdentifierOfText("Unknown data set %s"), "");
    file.UpdateFile();
    const auto messageOf = [](const QString& expression) {
        try {
            TExpression::Parse(expression);
        } catch (const EReportError& error) {
            return error.Message();
        }
        return QString();
    };
    // Taken before any file is loaded, to compare with the texts after the failed load at the end.
    const QString english = messageOf("1 +");
    ASSERT_TRUE(english.startsWith("The expression \"1 +\" is faulty at position")) << english.toStdString();

    // Set up before the load, so that an ASSERT that leaves the test early still restores the
    // built-in texts for the tests that follow.
    const auto builtIn = qScopeGuard([] { LoadEngineLanguage({}); });
    ASSERT_TRUE(LoadEngineLanguage(german));
    EXPECT_EQ(EngineLanguageFile(), german);
    EXPECT_TRUE(messageOf("1 +").startsWith("Der Ausdruck \"1 +\" ist bei ")) << messageOf("1 +").toStdString();
    // Asked for without arguments, the translation comes back as it stands, its mark included.
    EXPECT_EQ(EngineTr("Division by zero"), "Division durch %d");
    EXPECT_EQ(EngineTr("Unknown function %s", "F"), "Unknown function F") << "what the file lacks stays as it is";
    EXPECT_EQ(EngineTr("Unknown variable %s", "V"), "Unknown variable V") << "marks that do not fit the arguments";
    EXPECT_EQ(EngineTr("Unknown data set %s", "D"), "Unknown data set D") << "what the file leaves empty";

    // A file that is not there leaves the engine with the program's texts.
    EXPECT_FALSE(LoadEngineLanguage(folder.filePath("Turkish.frc")));
    EXPECT_TRUE(EngineLanguageFile().isEmpty());
    EXPECT_EQ(messageOf("1 +"), english);
}

} // namespace
} // namespace quillon
