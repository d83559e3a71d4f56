#include "controls/core/control_value.h"
#include "controls/forms/window_frame.h"
#include "controls/sample_dialog.h"
#include "controls/support/window_testing.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest-spi.h>

namespace quillon::test {
namespace {

using testing::ElementsAre;

class TLoggingFrame : public TLocalizedFrame {
public:
    TLoggingFrame(QStringList& log, QWidget* parent) : TLocalizedFrame(parent), m_log(log) {}

private:
    void FrameCreate() override { m_log << "frame create"; }
    void FrameDestroy() override { m_log << "frame destroy"; }

    QStringList& m_log;
};

class TfmLogging : public TKeshBaseForm {
public:
    explicit TfmLogging(QStringList& log) : Log(log)
    {
        Lay(this, Column{edFirst, frmInner});
        When(edFirst, &QLineEdit::editingFinished, [this] { Log << "left"; });
    }

    QStringList& Log;
    bool MayClose = true;
    CONTROL(QLineEdit, edFirst);
    CONTROL(TLoggingFrame, frmInner, Log);

private:
    void FormCreate() override { Log << "create"; }
    void FormActivate() override { Log << "activate"; }
    bool FormCloseQuery() override { return MayClose; }
    void FormDestroy() override { Log << "destroy"; }
};

TEST(SampleDialog, StoresItsValuesOnOkAndKeepsThemOnAnError)
{
    TSequenceValues values{.Name = "S1"};
    TDialogScript dialogs;
    dialogs.Expect<TfmSampleSequence>([](TDriver& ui) {
        ui.Type("edName", "EMP_SEQ").Set("seIncrement", 0).Click("chCache").Set("rgOrder", "As requested");
        EXPECT_FALSE(ui.IsEnabled("seCacheSize"));
        ui.Click("buOK");
        EXPECT_TRUE(ui.IsOpen());
        ui.Set("seIncrement", -5).Press("Return");
    });
    dialogs.ExpectMessage("The increment cannot be zero.");

    EXPECT_TRUE(RunDialog<TfmSampleSequence>(values));
    EXPECT_EQ(values.Name, "EMP_SEQ");
    EXPECT_EQ(values.Increment, -5);
    EXPECT_TRUE(values.NoCache);
    EXPECT_EQ(values.Order, 1);
}

TEST(SampleDialog, IsCancelledByEscapeAndByCtrlWButNotAcceptedByEnterWhileOkIsDisabled)
{
    for (const char* key : {"Esc", "Ctrl+W"}) {
        TSequenceValues values{.Name = "S1"};
        TDialogScript dialogs;
        dialogs.Expect<TfmSampleSequence>([key](TDriver& ui) {
            EXPECT_TRUE(ui.Type("edName", "").Press("Return").IsOpen());
            EXPECT_EQ(ui.Press("F5").Text("edName"), "S1");
            ui.Type("edName", "other").Press(key);
        });
        EXPECT_FALSE(RunDialog<TfmSampleSequence>(values)) << key;
        EXPECT_EQ(values.Name, "S1");
    }
}

TEST(SampleDialog, EnterClicksTheFocusedButtonAndTheDefaultOneOtherwise)
{
    for (const auto& [focused, accepted] : {std::pair{"buCancel", false}, {"buOK", true}, {"edName", true}}) {
        TSequenceValues values{.Name = "S1"};
        TDialogScript dialogs;
        dialogs.Expect<TfmSampleSequence>(
            [focused](TDriver& ui) { ui.Type("edName", "S2").Focus(focused).Press("Return"); });
        EXPECT_EQ(RunDialog<TfmSampleSequence>(values), accepted) << focused;
        EXPECT_EQ(values.Name, accepted ? "S2" : "S1") << focused;
    }
}

TEST(Form, RunsItsStepsInOrderAndNoHandlerAfterThem)
{
    QStringList log;
    const QPointer<TfmLogging> form = OpenForm<TfmLogging>(log);
    TDriver ui(*form);
    ui.Type("edFirst", "x");
    EXPECT_EQ(form->GetFormIdent(), "fmLogging");

    form->MayClose = false;
    EXPECT_FALSE(form->Close());
    EXPECT_TRUE(ui.IsOpen());
    form->MayClose = true;
    EXPECT_TRUE(form->Close());
    Settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_THAT(log, ElementsAre("frame create", "create", "activate", "destroy", "frame destroy"));
}

TEST(Form, MovesBetweenAnMdiAreaAndTheDesktop)
{
    QMdiArea area;
    const TDriver shown(area);
    QStringList log;
    FormPtr<TfmLogging> form = CreateForm<TfmLogging>(log);
    form->SetMdiArea(&area);
    form->Show();
    Settle();
    EXPECT_EQ(area.activeSubWindow(), form->Shell());
    EXPECT_EQ(log.last(), "activate");

    form->SetMdiArea(nullptr);
    EXPECT_TRUE(form->isWindow() && form->isVisible());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    form->SetMdiArea(&area);
    form->MayClose = false;
    area.closeAllSubWindows();
    EXPECT_TRUE(form->isVisible());
    form->MayClose = true;
    form->DefaultCloseAction = CloseAction::Free;
    area.closeAllSubWindows();
    Settle();
    EXPECT_FALSE(form);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(log.count("destroy"), 1);
}

TEST(Form, LeavesTheNextMdiChildMaximizedWhenAMaximizedOneGoes)
{
    QMdiArea area;
    const TDriver shown(area);
    QStringList log;
    FormPtr<TfmLogging> first = CreateForm<TfmLogging>(log);
    first->SetMdiArea(&area);
    first->Show();
    for (const auto leave : std::initializer_list<void (*)(TfmLogging&)>{[](TfmLogging& form) { form.Release(); },
                                                                         [](TfmLogging& form) {
                                                                             form.DefaultCloseAction =
                                                                                 CloseAction::Free;
                                                                             form.Close();
                                                                         },
                                                                         [](TfmLogging& form) { form.Destroy(); }}) {
        FormPtr<TfmLogging> second = CreateForm<TfmLogging>(log);
        second->SetMdiArea(&area);
        second->Show();
        second->Shell()->showMaximized();
        Settle();
        ASSERT_EQ(area.activeSubWindow(), second->Shell());
        leave(*second);
        Settle();
        EXPECT_FALSE(second);
        EXPECT_EQ(area.activeSubWindow(), first->Shell());
        EXPECT_TRUE(first->Shell()->isMaximized());
        first->Shell()->showNormal();
    }
}

TEST(Form, CanBeShownModallyAgainAndEndedFromItsShowStep)
{
    class TfmImpatient : public TKeshBaseForm {
        void FormShow() override { SetModalResult(ModalResult::Yes); }
    };
    const auto form = CreateForm<TfmImpatient>();
    EXPECT_EQ(form->ShowModal(), ModalResult::Yes);
    EXPECT_EQ(form->ShowModal(), ModalResult::Yes);
    EXPECT_FALSE(form->isVisible());
}

TEST(Form, HoldsEightStatesAndNoneBeyondThem)
{
    const auto form = CreateForm<TKeshBaseForm>();
    form->IncludeState(3);
    form->IncludeState(7);
    EXPECT_TRUE(form->HasState(3));
    EXPECT_TRUE(form->HasState(7));
    EXPECT_FALSE(form->HasState(2));
    form->ExcludeState(3);
    EXPECT_FALSE(form->HasState(3));
    EXPECT_FALSE(form->HasState(8));
    EXPECT_FALSE(form->HasState(-1));
}

TEST(Form, ItsShowStepRunsOncePerShowing)
{
    class TfmCounting : public TKeshBaseForm {
    public:
        int Shown = 0;

    protected:
        void FormShow() override { ++Shown; }
    };
    const auto form = CreateForm<TfmCounting>();
    form->show();
    form->resize(300, 200);
    form->setWindowTitle("Counting");
    QApplication::processEvents();
    EXPECT_EQ(form->Shown, 1);
    form->hide();
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->Shown, 2);
}

TEST(Form, TabFollowsTheLayoutAndLabelsFollowTheirControls)
{
    class TfmOrder : public TKeshBaseForm {
    public:
        TfmOrder() { Lay(this, Form{{"One", edOne}, {"Two", Row{cbTwo, seThree}}, {"Four", edFour}}); }
        CONTROL(QLineEdit, edFour);
        CONTROL(QLineEdit, edNeverPlaced);
        CONTROL(TSpinEdit, seThree);
        CONTROL(QComboBox, cbTwo, with::Editable);
        CONTROL(QLineEdit, edOne);
    };
    const auto form = CreateForm<TfmOrder>();
    TDriver ui(*form);
    QStringList order;
    for (int i = 0; i < 5; ++i, ui.Press("Tab"))
        order << ui.FocusedName();
    EXPECT_THAT(order, ElementsAre("edOne", "cbTwo", "seThree", "edFour", "edOne"));
    EXPECT_FALSE(ui.IsShown("edNeverPlaced"));

    form->edOne->hide();
    form->edFour->setEnabled(false);
    EXPECT_FALSE(ui.IsShown("labelOne"));
    EXPECT_FALSE(LabelOf(form->edFour)->isEnabled());
    form->edOne->show();
    EXPECT_TRUE(ui.IsShown("labelOne"));
}

TEST(Form, AControlHiddenBeforeItIsLaidOutHidesItsLabelToo)
{
    class TfmHidden : public TKeshBaseForm {
    public:
        TfmHidden()
        {
            edOne->hide();
            Lay(this, Form{{"One", edOne}, {"Two", edTwo}});
        }
        CONTROL(QLineEdit, edTwo);
        CONTROL(QLineEdit, edOne);
    };
    const auto form = CreateForm<TfmHidden>();
    form->show();
    EXPECT_FALSE(LabelOf(form->edOne)->isVisible());
    EXPECT_TRUE(LabelOf(form->edTwo)->isVisible());
    form->edOne->show();
    EXPECT_TRUE(LabelOf(form->edOne)->isVisible());
}

TEST(Binding, TheValueOfALabelOfTabsAndOfAProgressBar)
{
    QLabel label("Rows: 5");
    QTabWidget tabs;
    tabs.addTab(new QWidget, "A");
    tabs.addTab(new QWidget, "B");
    QProgressBar bar;
    bar.setValue(40);
    EXPECT_EQ(ControlValue(&label), QVariant("Rows: 5"));
    SetControlValue(&tabs, 1);
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(ControlValue(&tabs), QVariant(1));
    EXPECT_EQ(ControlValue(&bar), QVariant(40));
}

TEST(Form, AMinimumSizeOfItsOwnNeverSqueezesWhatItHolds)
{
    class TfmTall : public TKeshBaseForm {
    public:
        explicit TfmTall(QSize least)
        {
            Lay(this, Column{edFirst, Group{"Choice", Column{rbOne, rbTwo, rbThree}}, edLast});
            setMinimumSize(least);
        }
        CONTROL(QLineEdit, edFirst);
        CONTROL(QRadioButton, rbOne, "One");
        CONTROL(QRadioButton, rbTwo, "Two");
        CONTROL(QRadioButton, rbThree, "Three");
        CONTROL(QLineEdit, edLast);
    };
    const auto small = CreateForm<TfmTall>(QSize(50, 20));
    const QSize needed = small->layout()->totalMinimumSize();
    small->resize(50, 20);
    const TDriver shown(*small);
    EXPECT_EQ(small->minimumSize(), needed);
    EXPECT_GE(small->height(), needed.height());

    // A larger minimum stays as it is.
    const QSize large = needed + QSize(100, 100);
    const auto roomy = CreateForm<TfmTall>(large);
    const TDriver shownToo(*roomy);
    EXPECT_EQ(roomy->minimumSize(), large);
}

TEST(Form, ANoteWrapsItsTextToTheWidthOfItsForm)
{
    class TfmNote : public TKeshBaseForm {
    public:
        TfmNote()
        {
            Lay(this,
                Column{edName, Note{"A reverse index stores the bytes of each key in reverse order, which spreads "
                                    "rising keys over all blocks but rules out range scans."}});
        }
        CONTROL(QLineEdit, edName);
    };
    const auto form = CreateForm<TfmNote>();
    form->resize(240, 200);
    const TDriver shown(*form);
    const auto* note = form->findChild<QLabel*>();
    ASSERT_TRUE(note);
    EXPECT_EQ(form->width(), 240);
    EXPECT_LE(note->geometry().right(), form->width());
    EXPECT_GE(note->height(), 3 * note->fontMetrics().height());
}

TEST(Form, EnablesAllButTheExceptions)
{
    TSequenceValues values;
    const auto form = CreateForm<TfmSampleSequence>(values);
    const TDriver ui(*form);
    EnableControlsExcept(form.get(), false, {&ui.Find("chCache")});
    EXPECT_TRUE(ui.Find("chCache").isEnabled());
    EXPECT_FALSE(ui.Find("edName").isEnabled());
    EXPECT_FALSE(ui.Find("seCacheSize").isEnabled());
    EnableControlsExcept(form.get(), true);
    EXPECT_TRUE(ui.Find("edName").isEnabled());
}

TEST(Form, ABoxFollowsItsCheckBoxOnlyWhileThatCanBeUsed)
{
    TSequenceValues values;
    const auto form = CreateForm<TfmSampleSequence>(values);
    const TDriver ui(*form);
    auto& cache = static_cast<QCheckBox&>(ui.Find("chCache"));
    // The check box ticked, the check box enabled, and whether the size box may be used.
    const std::tuple<bool, bool, bool> cases[]{
        {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& [ticked, usable, sizeEnabled] : cases) {
        cache.setChecked(ticked);
        cache.setEnabled(usable);
        form->Actions()->Update();
        EXPECT_EQ(ui.Find("seCacheSize").isEnabled(), sizeEnabled) << ticked << " " << usable;
    }
}

TEST(Binding, ConvertsBetweenControlsAndValues)
{
    enum class Mode { A, B, C };
    class TfmBound : public TKeshBaseForm {
    public:
        CONTROL(QComboBox, cbMode, QStringList{"a", "b", "c"});
        CONTROL(QComboBox, cbText, QStringList{"x", "y"});
        CONTROL(QComboBox, cbSize, QStringList{"8", "10"}, with::Editable);
        CONTROL(QRadioButton, rbYes);
        CONTROL(QRadioButton, rbNo);
        CONTROL(QCheckBox, chMember);
        CONTROL(QPlainTextEdit, meLines);
    };
    const auto form = CreateForm<TfmBound>();
    auto mode = Mode(7);
    QString text = "not listed";
    int size = 12;
    bool flag = false;
    EnumSet<Mode> modes{Mode::A, Mode::C};
    QStringList lines{"one", "two"};
    form->Bind(form->cbMode, mode);
    form->Bind(form->cbText, text);
    form->Bind(form->cbSize, size);
    form->Bind({form->rbYes, form->rbNo}, OneOf(flag, {true, false}));
    form->Bind(form->chMember, MemberOf(modes, Mode::C));
    form->Bind(form->meLines, lines);

    form->Bindings.Load();
    EXPECT_EQ(form->cbMode->currentText(), "a");
    EXPECT_EQ(form->cbSize->currentText(), "12");
    EXPECT_TRUE(form->rbNo->isChecked() && form->chMember->isChecked());

    form->cbMode->setCurrentIndex(2);
    form->cbSize->setEditText("large");
    form->rbYes->click();
    form->chMember->click();
    form->meLines->appendPlainText("three");
    form->Bindings.Store();
    EXPECT_EQ(mode, Mode::C);
    EXPECT_EQ(text, "not listed");
    EXPECT_EQ(size, 12);
    EXPECT_TRUE(flag);
    EXPECT_EQ(modes, EnumSet{Mode::A});
    EXPECT_THAT(lines, ElementsAre("one", "two", "three"));
}

TEST(Binding, GivesTheLinesOfAMemoAndNoneForAnEmptyOne)
{
    class TfmBound : public TKeshBaseForm {
    public:
        CONTROL(QPlainTextEdit, meLines);
    };
    const auto form = CreateForm<TfmBound>();
    QStringList lines{"stale"};
    form->Bind(form->meLines, lines);
    for (const auto& [typed, expected] : {std::pair<const char*, QStringList>{"", {}},
                                          {"one", {"one"}},
                                          {"a\n\nb", {"a", "", "b"}},
                                          {"end\n", {"end", ""}}}) {
        form->meLines->setPlainText(typed);
        form->Bindings.Store();
        EXPECT_EQ(lines, expected) << typed;
        form->Bindings.Load();
        EXPECT_EQ(form->meLines->toPlainText(), typed);
    }
}

TEST(Binding, AChoiceHoldingAValueThatIsNotListedShowsTheFirstItem)
{
    enum class Mode { A, B, C };
    class TfmBound : public TKeshBaseForm {
    public:
        CONTROL(QComboBox, cbMode, QStringList{"b", "c"});
    };
    const auto form = CreateForm<TfmBound>();
    for (const auto& [value, shown] : {std::pair{Mode::A, "b"}, {Mode::C, "c"}, {Mode::B, "b"}, {Mode(7), "b"}}) {
        Mode mode = value;
        form->Bindings.Clear();
        form->Bind(form->cbMode, OneOf(mode, {Mode::B, Mode::C}));
        form->cbMode->setCurrentIndex(1);
        form->Bindings.Load();
        EXPECT_EQ(form->cbMode->currentText(), shown) << int(value);
    }
}

TEST(PageControl, AsksBeforeAChangeButNotWhenTheActivePageGoes)
{
    TPageControl pages;
    TTabSheet* first = pages.AddPage("tsFirst", "First");
    TTabSheet* second = pages.AddPage("tsSecond", "Second");
    TTabSheet* third = pages.AddPage("tsThird", "Third");
    int changes = 0;
    pages.OnPageChanging.Subscribe([&](TTabSheet* page, bool& allow) { allow = page == third; });
    pages.OnPageChanged.Subscribe([&] { ++changes; });
    const auto expectActive = [&](TTabSheet* page, int expectedChanges) {
        EXPECT_EQ(pages.ActivePage(), page);
        EXPECT_EQ(pages.currentWidget(), page);
        EXPECT_EQ(pages.tabBar()->currentIndex(), page->PageIndex());
        EXPECT_EQ(changes, expectedChanges);
    };

    pages.tabBar()->setCurrentIndex(1);
    expectActive(first, 0);
    pages.tabBar()->setCurrentIndex(2);
    expectActive(third, 1);
    // The page already shown is no change and succeeds; no page is no page to show.
    EXPECT_TRUE(pages.SetActivePage(third));
    EXPECT_EQ(pages.FindPage("tsSecond"), second);
    EXPECT_EQ(pages.FindPage("tsNone"), nullptr);
    EXPECT_FALSE(pages.SetActivePage(nullptr));
    expectActive(third, 1);
    second->SetTabVisible(false);
    third->SetTabVisible(false);
    expectActive(first, 2);
    pages.SetActivePageSilently(second);
    expectActive(second, 2);
    third->SetTabVisible(true);
    pages.AddPage(third, 0);
    pages.SetActivePageSilently(first);
    delete first;
    expectActive(third, 3);
}

TEST(BusyCursor, NestsAndGivesWayToAQuestion)
{
    EndBusyCursor();
    {
        const TBusyCursor outer;
        {
            // The latest work decides the cursor, and the one before comes back when it ends.
            const TBusyCursor inner(true);
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        TDialogScript dialogs;
        dialogs.ExpectMessage("Go on?", [](TDriver& ui) {
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            ui.Press("Return");
        });
        EXPECT_TRUE(ConfirmYesNo("Go on?"));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DialogScript, FailsOnAWindowThatIsUnexpectedLeftOpenOrMissing)
{
    EXPECT_NONFATAL_FAILURE(ShowErrorBox("Surprise"), "Surprise");
    EXPECT_NONFATAL_FAILURE(TDialogScript().ExpectMessage("Never"), "Never");
    EXPECT_NONFATAL_FAILURE(
        {
            TDialogScript dialogs;
            dialogs.ExpectMessage("Ignored", [](TDriver&) {});
            ShowErrorBox("Ignored");
        },
        "open");
}

TEST(GalleryForms, SampleDialog)
{
    TSequenceValues values{.Name = "EMP_SEQ"};
    SavePages(*CreateForm<TfmSampleSequence>(values), "controls-sample-dialog");
}

TEST(GalleryForms, Layouts)
{
    class TfmLayouts : public TKeshBaseForm {
    public:
        TfmLayouts()
        {
            SetDefaultSize(620, 440);
            Lay(this, Column{pcMain, Row{buHelp, Stretch{}, buClose}});
            Lay(pcMain->AddPage(tsGeneral),
                Column{Form{{"&Name", edName, "Sc&hema", cbSchema}, {"Table", cbTable}, {"Degree", seDegree}},
                       Row{Group{" Uniqueness ", Column{rbUnique, rbNonUnique}},
                           Group{"Options", Column{chLogging, chReverse, Row{"Compress", seCompress, "columns"}}}},
                       Rule{},
                       Note{"A reverse index stores the bytes of each key in reverse order, which spreads rising keys "
                            "over all blocks but rules out range scans."}});
            Lay(pcMain->AddPage(tsNotes), Form{{"Title", edTitle}, {"Comment", meComment}});
        }
        CONTROL(TPageControl, pcMain);
        CONTROL(TTabSheet, tsGeneral, "&General", with::Image("db-index"));
        CONTROL(TTabSheet, tsNotes, "Notes");
        CONTROL(QLineEdit, edName, "EMP_NAME_IX");
        CONTROL(QComboBox, cbSchema, QStringList{"HR", "SCOTT"});
        CONTROL(QComboBox, cbTable, QStringList{"EMPLOYEES"});
        CONTROL(TSpinEdit, seDegree, 1, 64, with::Value(4));
        CONTROL(TSpinEdit, seCompress, 0, 32, with::Disabled);
        CONTROL(QRadioButton, rbUnique, "Unique", with::Checked);
        CONTROL(QRadioButton, rbNonUnique, "Non-Unique");
        CONTROL(QCheckBox, chLogging, "Logging", with::Checked);
        CONTROL(QCheckBox, chReverse, "Reverse");
        CONTROL(QLineEdit, edTitle);
        CONTROL(QPlainTextEdit, meComment, "Speeds up the search by name.");
        COMMAND(aHelp, "Help", "help-contents");
        CONTROL(QPushButton, buHelp, with::Action(aHelp));
        CONTROL(QPushButton, buClose, "Close");
    };
    SavePages(*CreateForm<TfmLayouts>(), "controls-layouts");
}

TEST(Form, ItsDesignSizeGrowsWithALargerFontAndNeverShrinks)
{
    class TfmSized : public TKeshBaseForm {
    public:
        TfmSized() { SetDefaultSize(400, 300); }
    };
    const auto form = CreateForm<TfmSized>();
    for (const auto& [points, size] :
         {std::pair{9.0, QSize(400, 300)}, {6.0, QSize(400, 300)}, {18.0, QSize(800, 600)}}) {
        QFont font = form->font();
        font.setPointSizeF(points);
        form->setFont(font);
        EXPECT_EQ(form->sizeHint(), size) << points;
    }
}

TEST(WindowFrame, ARectangleIsMovedIntoItsRoomAndMadeSmallerWhereItDoesNotFit)
{
    const QRect room(100, 50, 800, 600);
    for (const auto& [rect, fitted] : {std::pair{QRect(120, 60, 200, 100), QRect(120, 60, 200, 100)},
                                       {QRect(700, 550, 200, 100), QRect(700, 550, 200, 100)},
                                       {QRect(701, 551, 200, 100), QRect(700, 550, 200, 100)},
                                       {QRect(0, 0, 200, 100), QRect(100, 50, 200, 100)},
                                       {QRect(300, 200, 900, 100), QRect(100, 200, 800, 100)},
                                       {QRect(300, 20, 100, 700), QRect(300, 50, 100, 600)}})
        EXPECT_EQ(FitInside(rect, room), fitted)
            << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

TEST(WindowFrame, WorkForAWindowNotYetShownWaitsUntilItIsOnScreen)
{
    QWidget window;
    window.resize(200, 100);
    bool ran = false;
    WhenOnScreen(window, [&] { ran = true; });
    Settle();
    EXPECT_FALSE(ran);
    window.show();
    EXPECT_TRUE(WaitFor([&] { return ran; }));
}

TEST(WindowFrame, WorkFollowsEachMoveAndResizeWhileItsContextLives)
{
    QWidget window;
    window.setGeometry(100, 100, 200, 100);
    window.show();
    Settle();
    int runs = 0;
    auto context = std::make_unique<QObject>();
    WhenMovedOrResized(window, *context, [&] { ++runs; });
    window.resize(300, 150);
    Settle();
    EXPECT_EQ(runs, 1);
    window.move(150, 120);
    Settle();
    EXPECT_EQ(runs, 2);
    context.reset();
    window.resize(200, 100);
    Settle();
    EXPECT_EQ(runs, 2);
}

TEST(BusyCursor, ShowsTheWaitForTheServerAndComesBackForWorkStartedDuringAQuestion)
{
    EndBusyCursor();
    {
        const TBusyCursor sql(true);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    BeginBusyCursor();
    {
        const TBusyCursorPause question;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The work that was waiting ends, and other work starts, while the question is open.
        EndBusyCursor();
        const TBusyCursor refresh;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Form, TabPassesOverADisabledControlAndHelpComesFromTheNearestContext)
{
    class TfmStops : public TKeshBaseForm {
    public:
        TfmStops()
        {
            SetHelpContext(this, 4242);
            Lay(this, Column{edFirst, Group{"Storage", Column{edSecond, edThird}}});
            edFirst->setEnabled(false);
            SetHelpContext(edThird, 77);
        }
        CONTROL(QLineEdit, edFirst);
        CONTROL(QLineEdit, edSecond);
        CONTROL(QLineEdit, edThird);
    };
    const auto form = CreateForm<TfmStops>();
    TDriver ui(*form);
    QStringList order;
    for (int i = 0; i < 3; ++i, ui.Press("Tab"))
        order << ui.FocusedName();
    EXPECT_THAT(order, ElementsAre("edSecond", "edThird", "edSecond"));
    EXPECT_EQ(HelpContextOf(form->edSecond), 4242);
    EXPECT_EQ(HelpContextOf(form->edThird), 77);
}

TEST(Frame, SetsUpItsOwnHelpContextWhenItIsMade)
{
    class TfrHelped : public TLocalizedFrame {
    public:
        using TLocalizedFrame::TLocalizedFrame;
        void SetupHelpContext() override { SetHelpContext(this, 99); }
        CONTROL(QLineEdit, edInside);
    };
    class TfmHelped : public TKeshBaseForm {
    public:
        TfmHelped()
        {
            SetHelpContext(this, 4242);
            Lay(this, Column{edOutside, frHelped});
        }
        CONTROL(QLineEdit, edOutside);
        CONTROL(TfrHelped, frHelped);
    };
    const auto form = CreateForm<TfmHelped>();
    EXPECT_EQ(HelpContextOf(form->frHelped->edInside), 99);
    EXPECT_EQ(HelpContextOf(form->edOutside), 4242);
}

} // namespace
} // namespace quillon::test
