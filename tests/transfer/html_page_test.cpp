/*
 * Drives the page of HTML export options through its controls and checks what arrives in the
 * writer it edits. Each test sets up the writer, hosts the page on it, then clicks, types or
 * picks, and compares the writer's fields or the state of other controls. Two tests go further and
 * export the People data to see the settings in the finished page. Settings made directly on the
 * writer come before the page is built, because LoadControls fills the boxes at that moment.
 */
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "controls/support/picker_script.h"
#include "exportlib/support/export_test.h"
#include "foundation/ini_file.h"
#include "support/testing.h"
#include "transfer/export/pages/html_page.h"

#include <QApplication>
#include <QTest>

namespace quillon {
namespace {

using namespace test;

// Hosts the page in a window of its own for the length of a test. The page keeps working on the
// writer it is given and on UseMultiFile, so the writer must outlive this object.
struct THostedHTMLPage {
    explicit THostedHTMLPage(TZundel4HTML& writer)
        : Frame(CreateFrame<TExportHTMLPage>(writer, TBoundValue(UseMultiFile), &Window))
    {
        Lay(&Window, Flush{Frame});
        Frame->LoadControls();
    }

    void ClickOn(const QString& name)
    {
        QWidget& control = Ui.Find(name);
        // Panels and labels are no buttons, so they get a real left click at their centre.
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.rect().center());
    }

    // The order of these members matters: Frame is created with UseMultiFile and Window, and Ui
    // with Window, so both must already exist. On the way out Window goes before the flag its page
    // is bound to.
    bool UseMultiFile = false;
    QWidget Window;
    TExportHTMLPage* Frame;
    TDriver Ui{Window};
};

class HTMLPage : public TExportTest {
protected:
    TZundel4HTML writer;
};

TEST_F(HTMLPage, APickedColourMakesTheSchemeCustomAndKeepsTheRest)
{
    THostedHTMLPage page(writer);
    page.Ui.Set("cbTemplate", "Olive");
    // A copy, not a reference, so the colours of the scheme can still be compared after the picks
    // have changed the writer.
    const TTableOptions olive = writer.TableOptions;
    ASSERT_EQ(writer.HTMLTemplate(), THTMLTemplate::htOlive);

    TPickerScript pickers;
    // The answer is queued before the click, since the click itself asks for the colour.
    pickers.AnswerColor(QColor(0x123456));
    page.ClickOn("paHTMLHeadersRowBgColor_2");
    EXPECT_EQ(page.Ui.Text("cbTemplate"), "Custom");
    EXPECT_EQ(writer.TableOptions.HeadersRowBgColor, TColor::FromRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(writer.TableOptions.TableBgColor, olive.TableBgColor);
    EXPECT_EQ(writer.TableOptions.OddRowBgColor, olive.OddRowBgColor);

    // Rows 1 and 3 of the sample show the table's colour, rows 2 and 4 that of the odd rows.
    for (const auto& [panel, colour] : {std::pair{"paHTMLTableBgColor_4", QColor(0x111111)},
                                        {"paHTMLOddRowBgColor_1", QColor(0x222222)},
                                        {"paHTMLHeadersRowBgColor_3", QColor(0x333333)}}) {
        pickers.AnswerColor(colour);
        page.ClickOn(panel);
    }
    EXPECT_EQ(writer.TableOptions.TableBgColor, TColor::FromRgb(0x11, 0x11, 0x11));
    EXPECT_EQ(writer.TableOptions.OddRowBgColor, TColor::FromRgb(0x22, 0x22, 0x22));
    EXPECT_EQ(writer.TableOptions.HeadersRowBgColor, TColor::FromRgb(0x33, 0x33, 0x33));

    // All the font labels stand for one colour. Label 1 sets blue, label 12 then replaces it with
    // green, and label 5, which was not clicked, has to show green too.
    for (const auto& [label, colour] :
         {std::pair{"laHTMLTableFontColor_1", QColor(0x0000FF)}, {"laHTMLTableFontColor_12", QColor(0x00FF00)}}) {
        pickers.AnswerColor(colour);
        page.ClickOn(label);
    }
    EXPECT_EQ(writer.TableOptions.TableFontColor, TColor::FromRgb(0, 0xFF, 0));
    EXPECT_EQ(page.Ui.Find<QLabel>("laHTMLTableFontColor_5").palette().color(QPalette::WindowText), QColor(0x00FF00));
}

TEST_F(HTMLPage, HoveringAPanelRaisesItsGroupOnlyAndLeavingLowersItAgain)
{
    THostedHTMLPage page(writer);
    const auto shadows = [&page](const char* group, int count) {
        QList<QFrame::Shadow> each;
        for (int index = 1; index <= count; ++index)
            each += page.Ui.Find<QFrame>(QString("%1_%2").arg(group).arg(index)).frameShadow();
        return each;
    };
    // The groups differ in size: six panels each for table and odd rows, three for the headers,
    // hence the shortened list below.
    const QList<QFrame::Shadow> raised(6, QFrame::Raised), sunken(6, QFrame::Sunken);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    // The events are sent straight to panel 5, so the test does not depend on where the real
    // pointer is.
    QApplication::sendEvent(&page.Ui.Find("paHTMLOddRowBgColor_5"), &enter);
    EXPECT_EQ(shadows("paHTMLOddRowBgColor", 6), raised);
    EXPECT_EQ(shadows("paHTMLTableBgColor", 6), sunken);
    EXPECT_EQ(shadows("paHTMLHeadersRowBgColor", 3), sunken.mid(0, 3));
    QApplication::sendEvent(&page.Ui.Find("paHTMLOddRowBgColor_5"), &leave);
    EXPECT_EQ(shadows("paHTMLOddRowBgColor", 6), sunken);
}

TEST_F(HTMLPage, ACancelledColourKeepsTheColourAndTheScheme)
{
    THostedHTMLPage page(writer);
    page.Ui.Set("cbTemplate", "Olive");
    const TColor olive = writer.TableOptions.HeadersRowBgColor;
    TPickerScript pickers;
    pickers.Cancel();
    page.ClickOn("paHTMLHeadersRowBgColor_2");
    EXPECT_EQ(writer.TableOptions.HeadersRowBgColor, olive);
    // The name is checked beside the colour, because a page that turned to Custom before it had
    // the answer would keep the colour and still be wrong.
    EXPECT_EQ(page.Ui.Text("cbTemplate"), "Olive");
}

TEST_F(HTMLPage, EachSchemeOfTheListCanBeChosen)
{
    THostedHTMLPage page(writer);
    auto& schemes = page.Ui.Find<QComboBox>("cbTemplate");
    // The positions of the list are used as values of THTMLTemplate, so the list must follow the
    // order of the enum and end with htSimple. A scheme added to only one of them breaks this
    // count or the comparison below.
    ASSERT_EQ(schemes.count(), int(THTMLTemplate::htSimple) + 1);
    for (int index = schemes.count() - 1; index > 0; --index) {
        page.Ui.Set("cbTemplate", schemes.itemText(index));
        EXPECT_EQ(writer.HTMLTemplate(), THTMLTemplate(index)) << schemes.itemText(index).toStdString();
    }
}

TEST_F(HTMLPage, ColourFilesKeepWhatTheyDoNotName)
{
    THostedHTMLPage page(writer);
    TPickerScript pickers;
    pickers.AnswerFile(Path("mine.htf"));
    page.Ui.Click("buSaveHTMLTemplate");
    EXPECT_EQ(pickers.LastOptions.FileName, "custom.htf");
    EXPECT_TRUE(TIniFile(Path("mine.htf")).SectionExists("Table options"));
    // The next save proposes the file saved last.
    pickers.AnswerFile(Path("mine.htf"));
    page.Ui.Click("buSaveHTMLTemplate");
    EXPECT_EQ(pickers.LastOptions.FileName, Path("mine.htf"));

    TIniFile partial(Path("partial.htf"));
    // TColor holds red in its lowest byte, so 0x0000FF is clRed here, while the same number in a
    // QColor is blue.
    partial.WriteInteger("HTML options", "Background-color", 0x0000FF);
    // The page is given only a path, so the entry has to be in the file before LoadColorTemplate
    // reads it.
    partial.UpdateFile();
    page.Ui.Set("cbTemplate", "Gray");
    // The file names a background but no table colour, so this value has to survive the loading.
    const TColor gray = writer.TableOptions.TableBgColor;
    page.Frame->LoadColorTemplate(Path("partial.htf"));
    EXPECT_EQ(writer.HTMLOptions.BackgroundColor, clRed);
    EXPECT_EQ(writer.TableOptions.TableBgColor, gray);
    EXPECT_EQ(page.Ui.Text("cbTemplate"), "Custom");
}

TEST_F(HTMLPage, NavigationLinksNeedSeveralFilesAndAPlace)
{
    writer.OverwriteCSSFile = true;
    writer.UsingCSS = TUsingCSS::usExternal;
    THostedHTMLPage page(writer);
    EXPECT_TRUE(page.Ui.IsChecked("chHTMLOverwriteCSSFile"));
    page.Ui.OpenPage("tsHTMLMultiFile");
    Settle();
    EXPECT_FALSE(page.Ui.IsEnabled("edHTMLFirstLinkTitle"));
    page.Ui.Click("chHTMLUseMultiFile");
    Settle();
    EXPECT_TRUE(page.UseMultiFile);
    EXPECT_TRUE(page.Ui.IsEnabled("edHTMLFirstLinkTitle"));
    // Several files and a place are enough for the first link, but the title of the index link
    // also depends on the index being generated.
    EXPECT_FALSE(page.Ui.IsEnabled("edHTMLIndexLinkTitle"));
    // Both places start out ticked, so these two clicks clear them and leave the links nowhere to
    // go.
    page.Ui.Click("chHTMLOnTop").Click("chHTMLOnBottom");
    Settle();
    for (const char* name : {"edHTMLIndexLinkTitle", "edHTMLFirstLinkTitle", "edHTMLPriorLinkTitle",
                             "edHTMLNextLinkTitle", "edHTMLLastLinkTitle"})
        EXPECT_FALSE(page.Ui.IsEnabled(name)) << name;
    EXPECT_FALSE(writer.Navigation.OnTop);
}

TEST_F(HTMLPage, TheIndexBoxesWaitForTheIndexToBeGenerated)
{
    writer.GenerateIndex = false;
    THostedHTMLPage page(writer);
    // Clicking the top place clears it; the bottom one stays ticked, and one place is enough to
    // keep the link titles enabled.
    page.Ui.OpenPage("tsHTMLMultiFile").Click("chHTMLUseMultiFile").Click("chHTMLOnTop");
    Settle();
    ASSERT_TRUE(page.Ui.IsEnabled("edHTMLFirstLinkTitle"));
    // The first pass needs no click, as the box was loaded as false, and so checks the state after
    // loading. The other two switch the index on and off again.
    for (const bool generated : {false, true, false}) {
        SCOPED_TRACE(generated);
        if (page.Ui.IsChecked("chHTMLGenerateIndex") != generated)
            page.Ui.Click("chHTMLGenerateIndex");
        Settle();
        EXPECT_EQ(writer.GenerateIndex, generated);
        for (const char* name : {"edHTMLIndexLinkTemplate", "edHTMLIndexLinkTitle"})
            EXPECT_EQ(page.Ui.IsEnabled(name), generated) << name;
    }
    // One file has no index, whatever its box says.
    page.Ui.Click("chHTMLGenerateIndex").Click("chHTMLUseMultiFile");
    Settle();
    EXPECT_TRUE(page.Ui.IsChecked("chHTMLGenerateIndex"));
    EXPECT_FALSE(page.Ui.IsEnabled("edHTMLIndexLinkTemplate"));
}

TEST_F(HTMLPage, TitleAndAttributesReachThePage)
{
    THostedHTMLPage page(writer);
    page.Ui.OpenPage("tsHTMLBasic").Type("edHTMLTitle", "Staff");
    page.Ui.OpenPage("tsHTMLAdvanced").Set("edHTMLBorder", 3).Type("edHTMLTableAttributes", "width=\"50%\"");
    // Empty lines of the body's attributes are no attributes.
    page.Ui.Find<QPlainTextEdit>("mmHTMLBodyAttributes").setPlainText("dir=ltr\n\nlang=en\n");
    EXPECT_EQ(writer.HTMLOptions.AdvancedAttributes, QStringList({"dir=ltr", "lang=en"}));
    // A single attribute lets the whole BODY tag be compared below.
    page.Ui.Find<QPlainTextEdit>("mmHTMLBodyAttributes").setPlainText("dir=ltr");
    const std::string file = Run(writer, People, "out.html");
    EXPECT_NE(file.find("<Title>Staff</Title>"), std::string::npos);
    EXPECT_NE(file.find("<BODY dir=ltr>"), std::string::npos);
    // Border comes from the box set above, padding and spacing are values the test leaves alone,
    // and the typed attributes follow them unchanged.
    EXPECT_NE(file.find("<Table Border=\"3\" Cellpadding=\"4\" Cellspacing=\"1\" width=\"50%\">"), std::string::npos)
        << file;
}

TEST_F(HTMLPage, TheChosenDefaultFontIsTheFontOfThePage)
{
    THostedHTMLPage page(writer);
    QComboBox& fonts = page.Ui.Find<QComboBox>("cbHTMLDefaultFont");
    ASSERT_GT(fonts.count(), 1);
    // Takes an entry other than the current one, which is why two fonts are needed; choosing the
    // current font again could pass without the page passing anything on.
    const QString other = fonts.itemText(fonts.currentText() == fonts.itemText(0) ? 1 : 0);
    page.Ui.OpenPage("tsHTMLAdvanced").Set("cbHTMLDefaultFont", other);
    const std::string file = Run(writer, People, "out.html");
    EXPECT_NE(file.find(Format("font-family: %s;", other).toStdString()), std::string::npos) << file;
}

TEST_F(HTMLPage, EachTextBoxReachesTheWriterAsItIsTyped)
{
    // External CSS and a generated index are set first because the loop insists that each box is
    // enabled before it types.
    writer.UsingCSS = TUsingCSS::usExternal;
    writer.GenerateIndex = true;
    THostedHTMLPage page(writer);
    page.Ui.OpenPage("tsHTMLMultiFile").Click("chHTMLUseMultiFile");
    Settle();
    TZundelHTMLNavigation& links = writer.Navigation;
    // Each row names a box, the tab it is on and the writer's own string. The pointers lead into
    // the live writer, so reading one after typing shows what the page has stored.
    for (const auto& [name, tab, value] : {
             std::tuple<const char*, const char*, QString*>{"edHTMLIndexLinkTemplate", "tsHTMLMultiFile",
                                                            &links.IndexLinkTemplate},
             {"edHTMLIndexLinkTitle", "tsHTMLMultiFile", &links.IndexLinkTitle},
             {"edHTMLFirstLinkTitle", "tsHTMLMultiFile", &links.FirstLinkTitle},
             {"edHTMLPriorLinkTitle", "tsHTMLMultiFile", &links.PriorLinkTitle},
             {"edHTMLNextLinkTitle", "tsHTMLMultiFile", &links.NextLinkTitle},
             {"edHTMLLastLinkTitle", "tsHTMLMultiFile", &links.LastLinkTitle},
             {"edHTMLTitle", "tsHTMLBasic", &writer.Title},
             {"edHTMLCSSFileName", "tsHTMLBasic", &writer.CSSFileName},
             {"edHTMLBackground", "tsHTMLAdvanced", &writer.HTMLOptions.BackgroundFileName},
             {"edHTMLTableBackground", "tsHTMLAdvanced", &writer.TableOptions.BackgroundFileName},
             {"edHTMLTableAttributes", "tsHTMLAdvanced", &writer.TableOptions.AdvancedAttributes},
         }) {
        SCOPED_TRACE(name);
        page.Ui.OpenPage(tab);
        Settle();
        ASSERT_TRUE(page.Ui.IsEnabled(name));
        page.Ui.Find<QLineEdit>(name).clear();
        // The box's name is part of the text, so a box connected to another box's field cannot
        // pass.
        page.Ui.Type(name, QString("typed in %1").arg(name));
        EXPECT_EQ(*value, QString("typed in %1").arg(name));
    }
}

// Compares no values: it lays the page out on an untouched writer and hands the window to
// SavePages. The writer and the flag are declared before the window so that they outlive the page
// bound to them.
TEST(GalleryExportPages, HTMLPage)
{
    TZundel4HTML writer;
    bool multi = false;
    QWidget window;
    auto* page = CreateFrame<TExportHTMLPage>(writer, TBoundValue(multi), &window);
    Lay(&window, Flush{page});
    page->LoadControls();
    SavePages(window, "transfer-export-html");
}

} // namespace
} // namespace quillon
