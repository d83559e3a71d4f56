/*
 * Builds small sample windows, drives them through their members and checks what they then show,
 * first for dialogs with a page tree, then for plain dialogs, then for base forms. The sample
 * classes stand next to the tests that use them, and some serve several tests. A modal dialog or
 * message is answered by a TDialogScript, which has to be set up before the call that opens it.
 * ShellHooks and the settings from GetOraAppSettings outlive a single test, so a test that changes
 * them sets them back or to a neutral value before it ends.
 */
#include "controls/panels/dual_list.h"
#include "shell/dialogs/dialog_tree.h"
#include "shell/hooks.h"
#include "shell/support/shell_test.h"
#include "support/testing.h"

namespace quillon::test {
namespace {

// The sample dialog holds this frame twice, so it has two controls named chOption that only the
// name of their frame tells apart.
class TOptionFrame : public TLocalizedFrame {
public:
    using TLocalizedFrame::TLocalizedFrame;
    CONTROL(QCheckBox, chOption, "Option");
};

// Sample for the tree tests. Each page gets a tag, and the tags decide the place in the tree: 0,
// 10, 21 and 50 stand at the top, while 30 and 42 come under 21. Changing a tag or a caption here
// changes the outlines and page names that the tests below expect.
class TfmSampleOptions : public TfmDialogTree {
public:
    TfmSampleOptions()
    {
        SetCaption("Options");
        // The pages are added out of tag order, so the outline shows that the tags do the sorting.
        // The second 30 ("Twin") and the negative tag ("No") get a page but no node in the tree.
        // "&General" appears there as "General", without its accelerator mark.
        for (const auto& [tag, caption] : QList<std::pair<int, QString>>{{50, "Last"},
                                                                         {10, "&General"},
                                                                         {21, "Tools"},
                                                                         {30, "Editor"},
                                                                         {42, "Script"},
                                                                         {30, "Twin"},
                                                                         {-5, "No"},
                                                                         {0, "Start"}})
            AddCategory(pcPages->AddPage("ts" + caption, caption), tag, "configure");
        // The object name of a page is "ts" and its caption, as given in the loop above, so
        // "Editor" is found as "tsEditor". Editor is the page at index 3 and Script the one at
        // index 4, which the tests for found options rely on.
        Lay(pcPages->FindPage("tsEditor"), Column{chWrap, rgCase});
        Lay(pcPages->FindPage("tsScript"), Column{pcInner, frmFirst, frmSecond});
        pcInner->AddPage("tsInnerFirst", "First");
        pcInner->AddPage("tsInnerSecond", "Second");
    }

    // Saying yes here is not enough for a find page: as the first test shows, ShellHooks must also
    // offer a frame for it.
    bool SupportsOptionSearch() const override { return true; }
    // Writes the tree as a flat list, with one '>' for each level below the top: Tools at level 0
    // gives "Tools", and Editor at level 1 gives ">Editor".
    QStringList Outline() const
    {
        QStringList lines;
        for (const TTreeNode* node : tlCategories->AllNodes())
            lines += QString(node->Level(), '>') + node->Text();
        return lines;
    }

    CONTROL(QCheckBox, chWrap, "Wrap long lines");
    CONTROL(TRadioGroup, rgCase, "Key words", QStringList{"As typed", "Upper case"});
    CONTROL(TPageControl, pcInner);
    CONTROL(TOptionFrame, frmFirst);
    CONTROL(TOptionFrame, frmSecond);
};

TEST(TreeDialog, NestsPagesByTagAndKeepsItsPageWhenTheLanguageChanges)
{
    // Without a search to put on it, there is no find page.
    EXPECT_EQ(CreateForm<TfmSampleOptions>()->Outline(),
              (QStringList{"Start", "General", "Tools", ">Editor", ">Script", "Last"}));

    // The hook has to be in place while the form is made, because that is when the find page is
    // added. It can be cleared directly afterwards: the page stays in the outline, and this test
    // does not enter it.
    ShellHooks().CreateOptionSearchFrame = [](TfmDialogTree&, QWidget* page) {
        return CreateFrame<TLocalizedFrame>(page);
    };
    const auto dialog = CreateForm<TfmSampleOptions>();
    ShellHooks() = {};
    EXPECT_EQ(dialog->Outline(),
              (QStringList{"Start", "General", "Tools", ">Editor", ">Script", "Last", "Find Option"}));
    EXPECT_EQ(dialog->paCaption->Title(), "Start");
    EXPECT_TRUE(dialog->tlCategories->IsExpanded(dialog->tlCategories->Root().FindChild("Tools")));

    // Script is neither the first page nor a top node, so a language change that fell back to the
    // start of the tree would show in the checks below.
    dialog->SelectPage(dialog->pcPages->FindPage("tsScript"));
    // The tree takes the captions that the new language gives the pages.
    dialog->pcPages->FindPage("tsTools")->SetCaption("Werkzeuge");
    dialog->LocalizerLanguageChanged();
    EXPECT_EQ(dialog->Outline(),
              (QStringList{"Start", "General", "Werkzeuge", ">Editor", ">Script", "Last", "Find Option"}));
    EXPECT_EQ(dialog->tlCategories->FocusedNode()->Text(), "Script");
    EXPECT_EQ(dialog->pcPages->ActivePage()->Caption(), "Script");

    // A page turned to by other means takes the tree, its caption and its help along.
    TTabSheet* editor = dialog->pcPages->FindPage("tsEditor");
    // The context is set on the page and not on the dialog. The dialog must answer with 731 once
    // the page is active.
    SetHelpContext(editor, 731);
    dialog->pcPages->SetActivePage(editor);
    EXPECT_EQ(dialog->tlCategories->FocusedNode()->Text(), "Editor");
    EXPECT_EQ(dialog->paCaption->Title(), "Editor");
    EXPECT_EQ(HelpContextOf(dialog.get()), 731);
    TTabSheet* last = dialog->pcPages->FindPage("tsLast");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // The icon is set before the page is selected, since the caption panel is checked for it
    // straight after the switch.
    last->setIcon(QIcon(red));
    dialog->SelectPage(last);
    const auto* picture = dialog->paCaption->findChild<QLabel*>();
    // An assertion that stops the test, because the next line reads through the pointer.
    ASSERT_TRUE(picture && !picture->pixmap().isNull());
    const QImage shown = picture->pixmap().toImage();
    // Comparing one pixel in the middle keeps the check independent of the size at which the panel
    // draws the icon.
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::red));
}

TEST(TreeDialog, LeavesBothPasswordBoxesOutOfTheTranslation)
{
    const auto dialog = CreateForm<TfmSampleOptions>();
    // The loop below calls this handler directly, so the test has to stop here when none is set.
    ASSERT_TRUE(dialog->Localizer.OnPropertyLocalizing);
    for (const auto& [name, translated] : std::initializer_list<std::pair<const char*, bool>>{
             {"edPassword", false}, {"edSSHPassword", false}, {"edLogin", true}, {"chWrap", true}}) {
        // A bare QObject with nothing but a name is enough, so the answer hangs on the object name
        // and not on the type of control. False keeps the property out of the translation.
        QObject control;
        control.setObjectName(name);
        EXPECT_EQ(dialog->Localizer.OnPropertyLocalizing(control, "text"), translated) << name;
    }
}

TEST(TreeDialog, AFoundOptionTurnsToItsPageAndSubPageOrLeavesAPageBeyondTheDialog)
{
    const auto dialog = CreateForm<TfmSampleOptions>();
    // Preparing turns the page and records the control and the item, all without showing the
    // dialog. ExecuteFoundOption and GotoFoundOption, tested further down, are the calls that
    // bring the user to the option.
    dialog->PrepareFoundOption({.ControlName = "rgCase", .PageIndex = 3, .ItemIndex = 1});
    EXPECT_EQ(dialog->pcPages->ActivePage()->objectName(), "tsEditor");
    EXPECT_EQ(dialog->FoundControl, dialog->rgCase);
    EXPECT_EQ(dialog->FoundItemIndex, 1);

    // No page has index 99, so the dialog stays on Editor, where the call before left it. The
    // control is looked up by name all the same.
    dialog->PrepareFoundOption({.ControlName = "chWrap", .PageIndex = 99});
    EXPECT_EQ(dialog->pcPages->ActivePage()->objectName(), "tsEditor");
    EXPECT_EQ(dialog->FoundControl, dialog->chWrap);

    // One past the last page has no node of its own and turns to the first.
    dialog->PrepareFoundOption({.ControlName = "chWrap", .PageIndex = dialog->pcPages->PageCount()});
    EXPECT_EQ(dialog->pcPages->ActivePage()->objectName(), "tsStart");

    // Both frames on the Script page have a chOption. FrameName picks the one in frmSecond, where
    // a search by control name alone could not tell them apart.
    dialog->PrepareFoundOption({.ControlName = "chOption", .PageIndex = 4, .FrameName = "frmSecond"});
    EXPECT_EQ(dialog->pcPages->ActivePage()->objectName(), "tsScript");
    EXPECT_EQ(dialog->FoundControl, dialog->frmSecond->chOption);

    // Two levels of pages: PageIndex 4 turns to Script, then SubPageIndex 1, counted from zero,
    // turns the page control named by SubPageControlName to its second page. Here that page
    // control is itself the control looked for.
    dialog->PrepareFoundOption(
        {.ControlName = "pcInner", .PageIndex = 4, .SubPageIndex = 1, .SubPageControlName = "pcInner"});
    EXPECT_EQ(dialog->pcInner->ActivePage()->objectName(), "tsInnerSecond");
    EXPECT_EQ(dialog->FoundControl, dialog->pcInner);
}

TEST(TreeDialog, GetsANewSearchEachTimeItsFindPageIsEntered)
{
    // QPointer becomes null when its frame is destroyed, which lets the loop see that an old
    // search has gone without touching freed memory.
    QList<QPointer<TLocalizedFrame>> searches;
    // Unlike in the first test, the hook stays set during the visits, because it is called again
    // each time the find page is entered.
    ShellHooks().CreateOptionSearchFrame = [&](TfmDialogTree&, QWidget* page) {
        searches += CreateFrame<TLocalizedFrame>(page);
        return searches.last();
    };
    const auto dialog = CreateForm<TfmSampleOptions>();
    for (int visit = 1; visit <= 2; ++visit) {
        dialog->SelectPage(dialog->tsFindOption);
        // One frame for each visit: the list has 1 entry after the first and 2 after the second.
        // On the second visit the first entry must turn null, and the test waits for that since
        // the frame may be destroyed later, from the event loop.
        EXPECT_EQ(searches.size(), visit);
        // The search of the last visit goes.
        EXPECT_TRUE(WaitFor([&] { return !searches.first() || visit == 1; }));
        // Enter presses the default button of a dialog. OK gives that role up while the find page
        // is open and has it back as soon as another page is selected.
        EXPECT_FALSE(dialog->frmOkCancel->buOK->isDefault());
        dialog->SelectPage(dialog->pcPages->Page(0));
        EXPECT_TRUE(dialog->frmOkCancel->buOK->isDefault());
    }
    // The hook holds a reference to the local list, so it must not stay behind when the test
    // returns.
    ShellHooks() = {};
}

TEST(GalleryTreeDialog, PointsAtAFoundOptionOrSaysThatItIsNotOffered)
{
    const auto dialog = CreateForm<TfmSampleOptions>();
    TDialogScript dialogs;
    // The handler runs while ExecuteFoundOption, at the end of the test, keeps the dialog open. It
    // reaches that dialog through the captured pointer and ends it with OK, which makes the call
    // return true.
    dialogs.Expect<TfmSampleOptions>([&](TDriver& ui) {
        // The flashing is done by a child widget of this name that exists only as long as the
        // animation lasts, so looking for it tells whether an option is being pointed at.
        const auto isFlashing = [&] { return dialog->findChild<QWidget*>("FindAnimation") != nullptr; };
        ASSERT_TRUE(WaitFor(isFlashing));
        EXPECT_EQ(ui.FocusedName(), "chWrap");
        SavePicture(*dialog, "shell-tree-dialog");
        // The first animation must have ended by itself before the second half, or the check after
        // the message could see it and take it for a new one.
        ASSERT_TRUE(WaitFor([&] { return !isFlashing(); }));

        TDialogScript messages;
        messages.ExpectMessage("The option is not supported on this server/database version.");
        // rgCase stands on the Editor page. With the tab hidden it cannot be reached, so the user
        // gets a message and nothing flashes.
        dialog->pcPages->FindPage("tsEditor")->SetTabVisible(false);
        dialog->ShowFoundControl(dialog->rgCase);
        EXPECT_FALSE(isFlashing());
        ui.Click("buOK");
    });
    EXPECT_TRUE(dialog->ExecuteFoundOption({.ControlName = "chWrap", .PageIndex = 3}));
}

TEST(TreeDialog, OpensAtThePageAskedFor)
{
    const auto dialog = CreateForm<TfmSampleOptions>();
    TDialogScript dialogs;
    dialogs.Expect<TfmSampleOptions>([&](TDriver& ui) {
        EXPECT_EQ(dialog->pcPages->ActivePage()->objectName(), "tsScript");
        EXPECT_EQ(dialog->tlCategories->FocusedNode()->Text(), "Script");
        ui.Click("buCancel");
    });
    // The tag of Script is 42, but the call takes its page index, 4. The result is false because
    // the script closes the dialog with Cancel.
    EXPECT_FALSE(dialog->ExecuteAtPage(4));
}

TEST(TreeDialog, AnOptionFoundWhileTheDialogIsOpenIsPointedAt)
{
    const auto dialog = CreateForm<TfmSampleOptions>();
    dialog->show();
    // The dialog is open but not modal, so this call returns at once and needs no script, unlike
    // ExecuteFoundOption.
    dialog->GotoFoundOption({.ControlName = "chWrap", .PageIndex = 3});
    EXPECT_EQ(dialog->pcPages->ActivePage()->objectName(), "tsEditor");
    EXPECT_TRUE(WaitFor([&] { return dialog->findChild<QWidget*>("FindAnimation") != nullptr; }));
}

TEST(TreeDialog, AFoundOptionThatTheDialogHidesIsNotOffered)
{
    const auto dialog = CreateForm<TfmSampleOptions>();
    // Here the control itself is hidden while its page is left alone. The outcome is the same
    // message as for a hidden page.
    dialog->chWrap->hide();
    TDialogScript messages;
    messages.ExpectMessage("The option is not supported on this server/database version.");
    dialog->ShowFoundControl(dialog->chWrap);
}

// The flag is a template argument, which gives two separate form classes that differ in nothing
// but their placement section. An empty section means that no position is kept.
template <bool HasSection>
class TfmPlaced : public TfmDialog {
    QString GetPlacementSection() const override { return HasSection ? "Placed" : ""; }
};

TEST(Dialog, KeepsItsPositionOnlyUnderASection)
{
    const QRect place(30, 40, 300, 200);
    // Each form here is a temporary that is destroyed at the end of its statement. The position
    // therefore has to be stored by the time the form goes, and read again when the next form of
    // that class is made.
    CreateForm<TfmPlaced<true>>()->setGeometry(place);
    CreateForm<TfmPlaced<false>>()->setGeometry(place);
    EXPECT_EQ(CreateForm<TfmPlaced<true>>()->geometry(), place);
    EXPECT_NE(CreateForm<TfmPlaced<false>>()->geometry(), place);
}

// A plain dialog with a pair of lists, used for found options and for the question about unsaved
// changes. The using line makes the inherited AskToSaveChanges callable from the tests.
class TfmListsDialog : public TfmDialog {
public:
    TfmListsDialog() { Lay(this, Column{dlObjects}); }
    using TfmDialog::AskToSaveChanges;

    CONTROL(TExtraDualList, dlObjects);
};

TEST(Dialog, AFoundPairOfListsPointsAtTheSideThatTheSearchNamed)
{
    const auto dialog = CreateForm<TfmListsDialog>();
    dialog->show();
    // For a pair of lists the item index names a side and not a row: 0 is the list of available
    // items, 1 the list of selected ones.
    for (const auto& [index, side] :
         {std::pair{0, &dialog->dlObjects->Available()}, {1, &dialog->dlObjects->Selected()}}) {
        dialog->FoundItemIndex = index;
        dialog->ShowFoundControl(dialog->dlObjects);
        // focusWidget gives the child that has the focus within this window, or gets it once the
        // window is activated, so the check does not need the test window to be in front.
        EXPECT_EQ(dialog->focusWidget(), side) << index;
    }
}

TEST(Dialog, AFoundItemOfACheckGroupOrACheckListIsTheOneFocused)
{
    class TfmChoices : public TfmDialog {
    public:
        TfmChoices() { Lay(this, Column{cgParts, clItems}); }
        CONTROL(TCheckGroup, cgParts, "Parts", QStringList{"Head", "Body", "Foot"});
        CONTROL(TCheckList, clItems, QStringList{"One", "Two", "Three"});
    };
    const auto dialog = CreateForm<TfmChoices>();
    dialog->show();
    // Indexes count from zero, so 1 is "Body" and, further down, 2 is "Foot" in the group and
    // "Three" in the list.
    dialog->FoundItemIndex = 1;
    dialog->ShowFoundControl(dialog->cgParts);
    EXPECT_EQ(dialog->focusWidget(), dialog->cgParts->Button(1));
    // The last item is found as well as any other.
    dialog->FoundItemIndex = 2;
    dialog->ShowFoundControl(dialog->cgParts);
    EXPECT_EQ(dialog->focusWidget(), dialog->cgParts->Button(2));
    // FoundItemIndex is still 2, since showing a control does not reset it. In the list a node
    // takes the focus, where the group has a button for each item.
    dialog->ShowFoundControl(dialog->clItems);
    EXPECT_EQ(dialog->clItems->FocusedNode(), dialog->clItems->Node(2));
}

TEST(Dialog, AFoundRadioButtonIsPointedAtButNeitherFocusedNorTicked)
{
    class TfmRadios : public TfmDialog {
    public:
        TfmRadios() { Lay(this, Column{rbFirst, rbSecond, chOther}); }
        CONTROL(QRadioButton, rbFirst, "First");
        CONTROL(QRadioButton, rbSecond, "Second");
        CONTROL(QCheckBox, chOther, "Other");
    };
    const auto dialog = CreateForm<TfmRadios>();
    dialog->show();
    // Radio buttons with the same parent exclude each other, so ticking rbSecond would also untick
    // rbFirst. The focus starts on chOther, where any move to rbSecond would be noticed.
    dialog->rbFirst->setChecked(true);
    dialog->chOther->setFocus();
    dialog->ShowFoundControl(dialog->rbSecond);
    EXPECT_TRUE(dialog->rbFirst->isChecked());
    EXPECT_FALSE(dialog->rbSecond->isChecked());
    EXPECT_EQ(dialog->focusWidget(), dialog->chOther);
}

TEST(Dialog, ClosesAfterTheQuestionOnlyWhenTheChangesAreSavedOrLetGo)
{
    // One row for each way the question can end: the answer given, what the save function returns,
    // whether the dialog may close, and whether its modal result is Ok.
    struct TCase {
        ModalResult Answer;
        bool Saves;
        bool Closes;
        bool Accepted;
    };
    // Yes with a save that fails keeps the dialog open. No closes it without Ok, and Cancel keeps
    // it open. In the last two rows the save function would succeed if it were called, but it must
    // not be.
    for (const auto& [answer, saves, closes, accepted] : {TCase{ModalResult::Yes, true, true, true},
                                                          {ModalResult::Yes, false, false, false},
                                                          {ModalResult::No, true, true, false},
                                                          {ModalResult::Cancel, true, false, false}}) {
        const auto dialog = CreateForm<TfmListsDialog>();
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", answer);
        int tries = 0;
        // The comma first counts the call and then returns the planned result, so tries shows that
        // saving is attempted once after Yes and not at all after the other answers.
        EXPECT_EQ(dialog->AskToSaveChanges([&] { return ++tries, saves; }), closes) << int(answer) << saves;
        EXPECT_EQ(dialog->GetModalResult() == ModalResult::Ok, accepted) << int(answer) << saves;
        EXPECT_EQ(tries, answer == ModalResult::Yes ? 1 : 0) << int(answer);
    }
}

// A frame whose actions all count as focus shortcuts, so EnableFrameShortcuts decides whether
// their keys work.
class TFocusFrame : public TBaseFrame {
public:
    using TBaseFrame::TBaseFrame;
    COMMAND(aShared, "Shared", {}, "F11");

private:
    bool IsFocusShortcutAction(const TAction&) const override { return true; }
};

class TfmShortcuts : public TBaseForm {
public:
    TfmShortcuts() { Lay(this, Column{frmInner}); }
    // Throws so that LoadAndApplySettings fails halfway, which lets a test see what state the form
    // is left in.
    void ApplyOptions() override { throw EError("Spoilt"); }

    COMMAND(aOwn, "Own", {}, "F12");
    CONTROL(TFocusFrame, frmInner);
};

TEST(BaseForm, GivesTheUsersShortcutsToItsFramesWhetherOrNotTheyHaveTheFocus)
{
    const auto form = CreateForm<TfmShortcuts>();
    TAction* shared = form->frmInner->aShared;
    // Stored shortcuts find their action by object name. Taking the first name listed for entry 0
    // ties this action to the setting changed in the next line.
    shared->setObjectName(TGlobalShortcuts::GetShortcutInfo(0).ActionNames.first());
    GetOraAppSettings().Preferences.GlobalShortCuts.GetItem(0)->ShortCut = KeySequenceToShortCut(QKeySequence("F7"));

    form->frmInner->EnableFrameShortcuts(false);
    form->ApplyGlobalShortcuts();
    // The user's F7 is applied while the frame is switched off: the action shows no shortcut, yet
    // F7 is remembered and appears once the frame is switched on, in place of the F11 it was
    // declared with.
    EXPECT_EQ(shared->ShortCut(), TShortCut::None);
    form->frmInner->EnableFrameShortcuts(true);
    EXPECT_EQ(shared->shortcut(), QKeySequence("F7"));
    EXPECT_EQ(form->aOwn->shortcut(), QKeySequence("F12"));

    EXPECT_THROW(form->LoadAndApplySettings(), EError);
    // The flag has to be cleared on the way out of a failed load too, or the form would go on
    // looking as if it were still applying its settings.
    EXPECT_FALSE(form->HasState(TBaseForm::ApplyingSettings));

    // A stored shortcut of none takes the action's own away.
    shared->setObjectName("aNoOtherAction");
    form->aOwn->setObjectName(TGlobalShortcuts::GetShortcutInfo(0).ActionNames.first());
    GetOraAppSettings().Preferences.GlobalShortCuts.GetItem(0)->ShortCut = TShortCut::None;
    form->ApplyGlobalShortcuts();
    EXPECT_EQ(form->aOwn->ShortCut(), TShortCut::None);
    // The name of this action no longer matches the stored entry, so applying None to aOwn leaves
    // it with the F7 it was given before.
    EXPECT_EQ(shared->shortcut(), QKeySequence("F7"));
}

// Counts how often options and window mode are applied. SpoiltReload makes the reload fail, which
// comes before the options in LoadAndApplySettings.
class TfmModes : public TBaseForm {
public:
    void ReloadFormSettings() override
    {
        if (SpoiltReload)
            throw EError("Spoilt");
    }
    void ApplyOptions() override { ++OptionsApplied; }
    void ApplyWindowMode() override { ++ModesApplied; }

    bool SpoiltReload = false;
    int OptionsApplied = 0;
    int ModesApplied = 0;
};

// Adds the managed window interface to the same counters. The overrides return empty values, as
// the test needs nothing but the fact that the form is a managed window.
class TfmManagedModes : public TfmModes, public IManagedWindow {
public:
    TOraDatabase* GetManagerDatabase() const override { return nullptr; }
    void SetManagerDatabase(TOraDatabase*) override {}
    QIcon GetImage() const override { return {}; }
    CollectionKind GetObjectKind() const override { return CollectionKind::None; }
    QString GetWindowListCaption() const override { return "Modes"; }
    void CloseDeferred() override {}
    void AdjustWindowSize() override {}
};

TEST(BaseForm, AManagedWindowTakesItsWindowModeAgainAlsoWhenItsSettingsFailToLoad)
{
    const auto managed = CreateForm<TfmManagedModes>();
    EXPECT_EQ(managed->ModesApplied, 0); // a managed window takes it in its own set-up
    managed->LoadAndApplySettings();
    EXPECT_EQ(managed->OptionsApplied, 1);
    EXPECT_EQ(managed->ModesApplied, 1);
    managed->SpoiltReload = true;
    EXPECT_THROW(managed->LoadAndApplySettings(), EError);
    EXPECT_EQ(managed->OptionsApplied, 1);
    // The failed reload left the options at 1, but the window mode went from 1 to 2: it is applied
    // even when loading throws.
    EXPECT_EQ(managed->ModesApplied, 2);
    EXPECT_FALSE(managed->HasState(TBaseForm::ApplyingSettings));

    // Any other window takes it once, when it is made.
    const auto plain = CreateForm<TfmModes>();
    // A virtual call from the base constructor could not reach the override in TfmModes, so the
    // window mode is applied after construction, before CreateForm returns.
    EXPECT_EQ(plain->ModesApplied, 1);
    plain->LoadAndApplySettings();
    EXPECT_EQ(plain->ModesApplied, 1);
    EXPECT_EQ(plain->OptionsApplied, 1);
}

TEST(BaseForm, AFrameMadeAfterItsFormTakesTheUsersShortcutsAsWell)
{
    const auto form = CreateForm<TfmShortcuts>();
    GetOraAppSettings().Preferences.GlobalShortCuts.GetItem(0)->ShortCut = KeySequenceToShortCut(QKeySequence("F7"));
    // The frame's action is named after the stored shortcut's before the frame is made.
    struct TNamedFrame : TFocusFrame {
        explicit TNamedFrame(QWidget* parent) : TFocusFrame(parent)
        {
            // The base constructor has made aShared by now. The shortcut must be looked up after
            // this constructor ends, or the new name would come too late. Nothing in the test
            // calls ApplyGlobalShortcuts.
            aShared->setObjectName(TGlobalShortcuts::GetShortcutInfo(0).ActionNames.first());
        }
    };
    const TNamedFrame* later = MakeControl<TNamedFrame>(form.get(), "frmLater");
    EXPECT_EQ(later->aShared->shortcut(), QKeySequence("F7"));
    GetOraAppSettings().Preferences.GlobalShortCuts.GetItem(0)->ShortCut = TShortCut::None;
}

class TfmGlobalCommand : public TBaseForm {
public:
    COMMAND(aOwn, "Own", {}, "F12");
};

TEST(BaseForm, OpenWindowsTakeTheShortcutsOfChangedOptions)
{
    const auto form = CreateForm<TfmGlobalCommand>();
    form->aOwn->setObjectName(TGlobalShortcuts::GetShortcutInfo(0).ActionNames.first());
    auto& stored = GetOraAppSettings().Preferences.GlobalShortCuts.GetItem(0)->ShortCut;
    // A copy of the value, since stored is a reference into the settings and is overwritten in the
    // next line.
    const TShortCut before = *stored;
    stored = KeySequenceToShortCut(QKeySequence("Ctrl+F9"));
    ApplyOptionsToAllForms();
    EXPECT_EQ(form->aOwn->shortcut(), QKeySequence("Ctrl+F9"));
    stored = before;
}

TEST(BaseForm, AFormWithoutAHelpTopicOfItsOwnOpensTheGeneralOne)
{
    EXPECT_EQ(HelpContextOf(CreateForm<TfmShortcuts>().get()), 1000);
}

TEST(BaseForm, OffersToLocalizeItOnlyWhenALanguageIsChosen)
{
    const auto form = CreateForm<TfmShortcuts>();
    TAppLocalization& localization = GetOraAppSettings().GetLocalization();
    // -1 stands for no language chosen, while 0 is already a valid language. Update makes the
    // action work out its enabled state again.
    for (const int language : {-1, 0}) {
        localization.ActiveLanguage = language;
        form->BaseActions->Update();
        EXPECT_EQ(form->aLocalize->isEnabled(), language >= 0);
    }
    localization.ActiveLanguage = -1;
}

} // namespace
} // namespace quillon::test
