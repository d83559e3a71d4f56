#include "options/editor/editor_dialog.h"
#include "options/environment/environment_dialog.h"
#include "options/search/option_index.h"
#include "options_test.h"

namespace quillon::test {
namespace {

class TfrSampleTools : public TLocalizedFrame {
public:
    explicit TfrSampleTools(QWidget* parent = nullptr) : TLocalizedFrame(parent) { Lay(this, Column{buApply}); }

    CONTROL(QPushButton, buApply, "Apply to &All");
};

/// Pages inside a page, a frame with its own button, and captions that lead nowhere.
class TfmNestedOptions : public TfmDialogTree {
public:
    TfmNestedOptions()
    {
        TTabSheet* general = AddCategory(pcPages->AddPage("tsGeneral", "&General"), 10);
        TTabSheet* tools = AddCategory(pcPages->AddPage("tsTools", "Tools"), 20);
        Lay(general, Column{buReset, Form{{"&Width", seWidth}}, Grow{pcInner}, laNote});
        Lay(pcInner->AddPage("tsFirst", "First"), Column{chFirst});
        TTabSheet* second = pcInner->AddPage("tsSecond", "Sec&ond");
        Lay(second, Column{Grow{pcInnermost}});
        Lay(pcInnermost->AddPage("tsDeep", "Deep"), Column{chDeep});
        Lay(tools, Column{frmTools});
    }

    CONTROL(QPushButton, buReset, "Reset all");
    CONTROL(QLabel, laNote, "Note: these apply to new windows");
    CONTROL(TSpinEdit, seWidth, 1, 99);
    CONTROL(TPageControl, pcInner);
    CONTROL(QCheckBox, chFirst, "First check");
    CONTROL(TPageControl, pcInnermost);
    CONTROL(QCheckBox, chDeep, "Deep check");
    CONTROL(TfrSampleTools, frmTools);
};

TEST_F(TOptionsTest, TheIndexTellsEachCaptionsPagesInnermostFirstAndLeavesOutWhatLeadsNowhere)
{
    QStringList index;
    for (const TOptionFinder& finder : IndexDialog(*CreateForm<TfmNestedOptions>())) {
        const TFoundOption& at = finder.Place;
        index += Format("%s|%s|%s|%d|%s|%d:%s", finder.Caption, finder.Category, at.ControlName, at.PageIndex,
                        at.FrameName, at.SubPageIndex, at.SubPageControlName);
    }
    // A plain push button and a label attached to nothing are not options; a frame's buttons are.
    index.sort();
    EXPECT_EQ(index, QStringList({"Apply to All|Tools|buApply|1|frmTools|-1:",
                                  "Deep check|Deep, Second, General|chDeep|0||0:pcInnermost",
                                  "First check|First, General|chFirst|0||0:pcInner", "Width|General|seWidth|0||-1:"}));
}

TEST_F(TOptionsTest, TheIndexTellsWhichPartOfAListOrGroupACaptionNames)
{
    QStringList found;
    for (const TOptionFinder& finder : IndexDialog(*CreateForm<TfmOraEditorOptions>())) {
        if (finder.Place.ControlName == "dlMisprints" || finder.Place.ControlName == "rgActivity")
            found += Format("%s|%s|%d", finder.Place.ControlName, finder.Caption, finder.Place.ItemIndex);
    }
    found.sort();
    EXPECT_EQ(found,
              QStringList({"dlMisprints|Check|0", "dlMisprints|Ignore|1", "rgActivity|Autocorrection|1",
                           "rgActivity|Highlighting|0", "rgActivity|None|2", "rgActivity|Spell checker mode|-1"}));
}

TEST_F(TOptionsTest, TheSearchFindsAFramesButtonsButNoCaptionWithoutAControl)
{
    RunCommand("aFindOption");
    TDriver ui(*AllForms().last());
    auto& results = ui.Find<TTreeList>("tlOptions");
    struct Case {
        QString Typed;
        QStringList Found;
    };
    for (const auto& [typed, found] : {
             Case{"apply to all", {"Apply to All|Environment option|Visual Database Designer|Style & Color"}},
             Case{"add defaults", {"Add Defaults|Environment option|Localization|Available Languages"}},
             Case{"reset all toolbars", {}}, // a plain button of a page
             Case{"sample text 12345", {}},  // labels attached to no control
             Case{"influence the way", {}},
             Case{"msec", {"Delay (msec)|Editor option|Code Completion|Automatic features"}},
             Case{"  msec ", {"Delay (msec)|Editor option|Code Completion|Automatic features"}}, // blanks around
             Case{"   ", {}},                                                                    // nothing to look for
         }) {
        ui.Type("edOption", typed).Press("Return");
        QStringList rows;
        for (const TTreeNode* node : results.AllNodes())
            rows += node->Text(0) + '|' + node->Text(1) + '|' + node->Text(2) + '|' + node->Text(3);
        EXPECT_EQ(rows, found) << qPrintable(typed);
    }

    // The columns share the list's width: a third for the caption, a third of the rest for each other.
    for (const QSize size : {QSize(700, 400), QSize(1100, 500)}) {
        ui.Window().resize(size);
        Settle();
        const int room = results.width() - 10;
        EXPECT_NEAR(results.columnWidth(0), room / 3.0, 1) << size.width();
        for (int column = 1; column < 4; ++column)
            EXPECT_NEAR(results.columnWidth(column), (room - results.columnWidth(0)) / 3.0, 1) << size.width();
    }

    ui.Type("edOption", "apply to all").Press("Return");
    Dialogs.Expect<TfmOraOptions>([](TDriver& options) {
        EXPECT_EQ(options.Find<TPageControl>("pcPages").ActivePage()->Caption(), "Visual Database Designer");
        EXPECT_EQ(static_cast<TfmDialog&>(options.Window()).FoundControl, &options.Find("buApplyToAll"));
        options.Click("buCancel");
    });
    ui.Press("Return");
    EXPECT_TRUE(Dialogs.IsDone());
}

} // namespace
} // namespace quillon::test
