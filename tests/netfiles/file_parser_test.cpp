/*
 * Checks the tree of parameters that TOraFileParser keeps for a text. Several tests parse a short
 * source, change a parameter found below Root() and compare the whole of Text(), so that blanks,
 * line ends and comments around the edit count as much as the edit itself. Others build a tree
 * with no source, to see the layout that new parameters get, or feed in broken texts, to see the
 * line reported. The last test works on parameters that stand in no file and checks which names
 * and values they take.
 */
#include "netfiles/errors.h"
#include "netfiles/file_parser.h"
#include "support/testing.h"

namespace quillon {
namespace {

// The name has to exist below the parent, as the result is a reference; the expectation puts a
// missing name into the report.
TOraFileParameter& Child(TOraFileParameter& parent, const char* name)
{
    TOraFileParameter* child = parent.FindParameter(QString(name));
    EXPECT_NE(child, nullptr) << name;
    return *child;
}

const QString ThreeLines = "X =\r\n  (A = 1)\r\n  (B = 2)";

TEST(OraFile, EditsKeepTheSourceAroundThem)
{
    // A new child copies the line break and indent of its neighbours. Deleting B takes the break
    // and blanks before it along, while deleting A removes only "(A = 1)": the two blanks before A
    // and the break after it stay, which leaves a blank line.
    const std::pair<std::function<void(TOraFileParameter&)>, QString> cases[] = {
        {[](TOraFileParameter& x) { x.AddParameter("C").AddValue("3"); }, ThreeLines + "\r\n  (C = 3)"},
        {[](TOraFileParameter& x) { x.DeleteParameter(&Child(x, "B")); }, "X =\r\n  (A = 1)"},
        {[](TOraFileParameter& x) { x.DeleteParameter(&Child(x, "A")); }, "X =\r\n  \r\n  (B = 2)"},
        {[](TOraFileParameter& x) { x.SetValueOf("A", "5"); }, "X =\r\n  (A = 5)\r\n  (B = 2)"},
    };
    for (const auto& [edit, expected] : cases) {
        TOraFileParser file;
        ASSERT_TRUE(file.Parse(ThreeLines));
        edit(Child(file.Root(), "X"));
        EXPECT_EQ(file.Text(), expected);
    }
}

TEST(OraFile, ValueListsKeepTheirForm)
{
    // A new value follows the separator already in use, and a cleared list keeps its parentheses
    // even for one value. A bare value gets parentheses when a second one joins it. In the last
    // case x and y take over the blanks that stood around a and b.
    const std::tuple<QString, std::function<void(TOraFileParameter&)>, QString> cases[] = {
        {"L = (a, b)", [](TOraFileParameter& l) { l.AddValue("c"); }, "L = (a, b, c)"},
        {"L = (a,b)", [](TOraFileParameter& l) { l.ClearValues(), l.AddValue("a"); }, "L = (a)"},
        {"L = a", [](TOraFileParameter& l) { l.AddValue("b"); }, "L = (a, b)"},
        {"L = ( a , b )", [](TOraFileParameter& l) { l.ClearValues(), l.AddValue("x"), l.AddValue("y"); },
         "L = ( x , y )"},
    };
    for (const auto& [source, edit, expected] : cases) {
        TOraFileParser file;
        ASSERT_TRUE(file.Parse(source));
        edit(Child(file.Root(), "L"));
        EXPECT_EQ(file.Text(), expected) << source;
    }
}

TEST(OraFile, ChangingAValueKeepsItsBlanksAndTheComments)
{
    const QString source =
        "# head\r\n\r\nN =\r\n  (ADDRESS = (PORT=1521)\r\n   # between\r\n   (HOST = h))\r\n# mid\r\n"
        "M = 1";
    TOraFileParser file;
    ASSERT_TRUE(file.Parse(source));
    TOraFileParameter& address = Child(Child(file.Root(), "N"), "ADDRESS");
    address.SetValueOf("PORT", "1522");
    QString expected = source;
    // replace() changes expected itself, so the check at the end of the test starts from the text
    // with 1522.
    EXPECT_EQ(file.Text(), expected.replace("1521", "1522"));

    // A parameter left with nothing goes together with what stood before it.
    file.Root().SetValueOf("M", "");
    // An empty value removes M, and the cut falls before the line break that precedes "# mid", so
    // the comment and both breaks around it go too.
    EXPECT_EQ(file.Text(), expected.first(expected.indexOf("\r\n# mid")));
}

TEST(OraFile, FreshParametersTakeTheStandardLayout)
{
    TOraFileParser file;
    // AddParameter returns the new child, so the chain nests three levels, and each level is
    // indented by two more blanks.
    TOraFileParameter& address = file.Root().AddParameter("NET").AddParameter("DESCRIPTION").AddParameter("ADDRESS");
    for (const auto& [name, value] : {std::pair{"PROTOCOL", "tcp"}, {"HOST", "h"}, {"PORT", "1521"}})
        address.AddParameter(name).AddValue(value);
    EXPECT_EQ(file.Text(),
              "NET = \r\n  (DESCRIPTION = \r\n    (ADDRESS = \r\n      (PROTOCOL = tcp)\r\n      (HOST = h)\r\n"
              "      (PORT = 1521)\r\n    )\r\n  )\r\n");
    EXPECT_EQ(ParameterLine(address), "ADDRESS = (PROTOCOL = tcp) (HOST = h) (PORT = 1521)");
    // The line break with its two blanks shrinks to one blank, and the blank at the end goes.
    EXPECT_EQ(NormalizeSpaces("A =\r\n  (B = 1) "), "A = (B = 1)");
}

TEST(OraFile, ReadsWhatTheGrammarAllowsAndRefusesTheRest)
{
    TOraFileParser file;
    // The text closes four parentheses but opens three; the spare one at the end is accepted.
    ASSERT_TRUE(file.Parse("A = (B = 1)(C = (x, y)))"));
    const auto values = Child(Child(file.Root(), "A"), "C").Values();
    EXPECT_EQ(QStringList(values.begin(), values.end()), (QStringList{"x", "y"}));
    ASSERT_TRUE(file.Parse("p = \"c:\\x#y\" # note"));
    // Inside quotes # is part of the value, outside it starts a comment. The quotes stay in the
    // value, and p is found as P.
    EXPECT_EQ(file.Root().ValueOf("P"), "\"c:\\x#y\"");
    // A name that the grammar takes but no parameter may have is a fault of the text too, at its line.
    const std::pair<QString, qsizetype> broken[] = {
        {"A = 1 #\nB = 2", 2},
        {"A = (B = 1", 1},
        {QString("A = x") + QChar(0) + "y", 1},
        {"A B", 1},
        {"N,\v=\v", 1},
        {"A = 1\r\nB = (C = 1)\r\n  (5 sec = 2)", 3},
        // A comment's next line would be the value, and written back it would read as a comment again.
        {"A = # note\n#\n", 2},
        {"A = (B = # note\n  #x)", 2},
    };
    for (const auto& [text, line] : broken) {
        EXPECT_FALSE(file.Parse(text)) << text;
        EXPECT_EQ(file.ErrorLine(), line) << text;
        EXPECT_TRUE(file.Root().Parameters().empty()) << text;
    }
}

TEST(OraFile, GuardsOneKindOfContentAndItsNamesAndValues)
{
    // A parameter holds either values or child parameters. Whichever comes first shuts out the
    // other, with a different exception for each direction.
    TOraFileParameter parent("P");
    parent.AddValue("v");
    EXPECT_THAT([&] { parent.AddParameter("C"); },
                testing::ThrowsMessage<EOraFileAddParameter>(testing::StrEq("Value list is not empty")));
    TOraFileParameter other("Q");
    other.AddParameter("C");
    EXPECT_THAT([&] { other.AddValue("v"); },
                testing::ThrowsMessage<EOraFileAddValue>(testing::StrEq("Paramater list is not empty")));
    EXPECT_THAT([&] { other.SetName("A B"); },
                testing::ThrowsMessage<EOraFileParameterName>(testing::StrEq("Illegal parameter name")));
    // Several names for one descriptor each need a word.
    for (const auto& [name, valid] : {std::pair{"a, b", true},
                                      {"a,b ,c", true},
                                      {"a,", false},
                                      {", a", false},
                                      {"a,,b", false},
                                      {"a, #b", false},
                                      {"a, b c", false},
                                      {"", true}}) {
        bool taken = true;
        try {
            TOraFileParameter().SetName(name);
        } catch (const EOraFileParameterName&) {
            taken = false;
        }
        EXPECT_EQ(taken, valid) << name;
    }
    // No file can hold the character 0.
    EXPECT_THROW(TOraFileParameter().SetName(QString("a") + QChar(0) + "b"), EOraFileParameterName);
    // A new child takes its value as it is, as a list of values does; a value replaced is checked.
    other.SetValueOf("PORT", "x1");
    EXPECT_THAT([&] { other.SetValueOf("PORT", "x2"); },
                testing::ThrowsMessage<EOraFileParameterValue>(testing::StrEq("Illegal value")));

    // Rules go by the exact name; finding does not.
    TOraFileParameter lower("port");
    // The same rule refused "x2" for PORT above, but it does not apply to a name in lower case.
    EXPECT_TRUE(lower.IsValidValue("abc"));
    TOraFileParameter mask("DAEMON.TRACE_MASK");
    // The mask needs its parentheses and a single number inside them, or no value at all.
    for (const auto& [value, valid] : {std::pair{"", true}, {"(123)", true}, {"123", false}, {"(1 2)", false}})
        EXPECT_EQ(mask.IsValidValue(value), valid) << value;
}

} // namespace
} // namespace quillon
