// A new view made from its draft, as the new-view dialog describes it, without a window.

#include "metadata/support/metadata_test.h"
#include "metadata/views/view_draft.h"

namespace quillon::test {
namespace {

// Adds nothing to TMetadataTest but a name that groups these tests; the Database and the
// Executed() list they use come from the base.
class NewViewDraft : public TMetadataTest {};

TEST_F(NewViewDraft, TheScriptHoldsTheColumnsTheQueryAndTheOptions)
{
    TOraViews& views = Database.Get<TOraViews>();
    // The schema is given with blanks around it, yet the script must begin with CREATE VIEW
    // SCOTT.V, so the draft's text is trimmed before the name is built.
    const TNewViewDraft plain{.Name = "V", .Schema = " SCOTT ", .Query = "SELECT EMPNO FROM SCOTT.EMP"};
    // The columns are one text: " NO, NAME " must become two entries, each on its own line.
    const TNewViewDraft chosen{.Name = "V",
                               .Schema = "SCOTT",
                               .Columns = " NO, NAME ",
                               .Query = "SELECT EMPNO, ENAME FROM SCOTT.EMP",
                               .Force = true,
                               .ReadOnly = true};
    const QString plainScript = NewViewScript(plain, views);
    const QString chosenScript = NewViewScript(chosen, views);
    EXPECT_EQ(ScriptLines(plainScript), (QStringList{"CREATE VIEW SCOTT.V", "AS", "SELECT EMPNO FROM SCOTT.EMP;"}));
    // NAME is a word of the server's, and so is quoted.
    EXPECT_EQ(ScriptLines(chosenScript), (QStringList{"CREATE FORCE VIEW SCOTT.V", "(", "NO,", "\"NAME\"", ")", "AS",
                                                      "SELECT EMPNO, ENAME FROM SCOTT.EMP", "WITH READ ONLY;"}));
    // Writing a script must leave the list as it was, so V cannot be found in it after two scripts
    // for V.
    EXPECT_FALSE(views.FindItem("V", "SCOTT"));
    for (const QString& script : {plainScript, chosenScript})
        EXPECT_TRUE(IsValidOracleScript(script)) << script.toStdString();
}

TEST_F(NewViewDraft, TheViewIsCreatedOnTheServerFromTheDraft)
{
    TOraViews& views = Database.Get<TOraViews>();
    TemporaryItem view(MakeNewView(
        {.Name = "V", .Schema = "SCOTT", .Query = "SELECT EMPNO FROM SCOTT.EMP", .WithCheckOption = true}, views));
    view->ApplyChanges();
    // An ASSERT, since Executed()[0] would read past the end of an empty list.
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_THAT(Executed()[0], Contains("CREATE VIEW SCOTT.V"));
    EXPECT_THAT(Executed()[0], Contains("WITH CHECK OPTION"));
}

} // namespace
} // namespace quillon::test
