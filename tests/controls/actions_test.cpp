/*
 * Drives keyboard shortcuts, action updates and error reporting through small sample windows.
 * Commands wired up by Record append a name to the one string Fired, and Press clears it, sends a
 * key and returns what was appended, so a test reads off which command ran. The sample windows
 * reuse keys on purpose, which makes the result depend on focus, visibility, enabled state and
 * modality. Tests of dialogs and messages queue their expected windows in a TDialogScript before
 * the call that opens them.
 */
#include "controls/kit.h"
#include "controls/support/window_testing.h"

#include "controls/editors/popup.h"
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

namespace quillon::test {
namespace {

// Handlers only append, so two commands answering one key would show as two names joined together.
QString Fired;

void Record(TControlHost& host, TAction* action, const QString& name)
{
    host.WhenExecuted(action, [name] { Fired += name; });
}

// An empty result means that no recorded command ran. Fired is read straight after the key, so the
// command has to run before ui.Press returns.
QString Press(TDriver& ui, const QString& key)
{
    Fired.clear();
    ui.Press(key);
    return Fired;
}

// Each action of a frame records the frame's name, so a result tells which frame answered and not
// which of its commands.
class TKeyFrame : public TLocalizedFrame {
public:
    TKeyFrame(const QString& name, QWidget* parent) : TLocalizedFrame(parent)
    {
        Lay(this, chInside);
        for (TAction* action : FrameActions->Actions())
            Record(*this, action, name);
    }
    CONTROL(QCheckBox, chInside);
    COMMAND(aRun, .Shortcut = "F9");
    COMMAND(aFind, .Shortcut = "F3");
    // With FocusOnly the key works only from inside the frame: the tests get nothing for Ctrl+N
    // from outside and "two" from frmTwo.chInside.
    COMMAND(aNew, .Shortcut = "Ctrl+N", .FocusOnly = true);
};

// F9 is bound three times in this window, by the form and by both frames, so that the order of the
// search becomes visible.
class TfmKeys : public TKeshBaseForm {
public:
    explicit TfmKeys(const QString& name = "form")
    {
        Lay(this, Column{edText, frmOne, frmTwo});
        Record(*this, aRun, name);
        Record(*this, aDrop, "drop");
        // The condition reads the field when it is evaluated, so a test only sets CanRun and
        // leaves the rest to the next update.
        EnableWhen(aRun, [this] { return CanRun; });
    }
    bool CanRun = true;
    CONTROL(QLineEdit, edText);
    CONTROL(TKeyFrame, frmOne, "one");
    CONTROL(TKeyFrame, frmTwo, "two");
    COMMAND(aRun, "Run", {}, "F9");
    COMMAND(aDrop, "Drop", {}, "Del");
};

class TfmMdiMain : public TKeshBaseForm {
public:
    TfmMdiMain()
    {
        Lay(this, Column{edFilter, Area});
        Record(*this, aGlobal, "main");
        // The children never mention this window; being registered as the main form is what lets
        // them reach F12.
        SetMainForm(this);
    }
    CONTROL(QLineEdit, edFilter);
    CONTROL(QMdiArea, Area);
    COMMAND(aGlobal, .Shortcut = "F12");
};

// Del gives nothing at first but "drop" once a check box has the focus, because a text field uses
// that key for editing.
TEST(Shortcuts, GoToTheFirstEnabledActionFromTheFocusOutwards)
{
    const auto form = CreateForm<TfmKeys>();
    TDriver ui(*form);
    EXPECT_EQ(Press(ui, "F9"), "form");
    EXPECT_EQ(Press(ui, "F3"), "one");
    EXPECT_EQ(Press(ui, "Ctrl+N"), "");
    EXPECT_EQ(Press(ui, "Del"), "");

    // A disabled command does not swallow its key: F9 passes from the form to frmOne, and to
    // frmTwo once frmOne is hidden.
    form->CanRun = false;
    EXPECT_EQ(Press(ui, "F9"), "one");
    form->frmOne->hide();
    EXPECT_EQ(Press(ui, "F9"), "two");

    form->CanRun = true;
    // From inside frmTwo the frame's own F9 comes before the form's, although the form's command
    // is enabled again.
    ui.Focus("frmTwo.chInside");
    EXPECT_EQ(Press(ui, "F9"), "two");
    EXPECT_EQ(Press(ui, "Ctrl+N"), "two");
    EXPECT_EQ(Press(ui, "Del"), "drop");

    form->aDrop->SecondaryShortCuts = {TextToShortCut("Ctrl+Shift+D")};
    EXPECT_EQ(Press(ui, "Ctrl+Shift+D"), "drop");
    form->BaseActions->ShortcutsEnabled = false;
    EXPECT_EQ(Press(ui, "Del"), "");
}

TEST(Shortcuts, ReachACommandThatAWindowBorrowsFromAnother)
{
    const auto form = CreateForm<TfmKeys>();
    TDriver ui(*form);
    QWidget lender;
    TActionList lent(&lender);
    TAction* borrowed = lent.Add("aLent", {.Shortcut = "F7"});
    QObject::connect(borrowed, &QAction::triggered, [] { Fired += "lent"; });
    EXPECT_EQ(Press(ui, "F7"), "");
    // Adding the action to the form is enough to make F7 work; its owner is a separate widget that
    // is never shown.
    form->addAction(borrowed);
    EXPECT_EQ(Press(ui, "F7"), "lent");
}

TEST(Shortcuts, ReachTheActiveChildAndTheMainWindowButNotPastAModalOne)
{
    const auto main = CreateForm<TfmMdiMain>();
    TDriver ui(*main);
    const auto first = CreateForm<TfmKeys>("first");
    const auto second = CreateForm<TfmKeys>("second");
    // The order matters: first is shown last, which makes it the active child for the F9 check
    // below.
    for (TfmKeys* child : {second.get(), first.get()}) {
        child->SetMdiArea(main->Area);
        child->Show();
    }
    EXPECT_EQ(Press(ui, "F9"), "first");
    second->Show();
    EXPECT_EQ(Press(ui, "F9"), "second");
    EXPECT_EQ(Press(ui, "F12"), "main");
    // The focus is in the main window's own field here, and F9 still goes to the active child.
    EXPECT_EQ(Press(ui.Focus("edFilter"), "F9"), "second");
    EXPECT_TRUE(ui.Press("Ctrl+W").IsOpen());

    // Taken out of the MDI area, the window still finds the main form's F12.
    first->SetMdiArea(nullptr);
    TDriver floating(*first);
    EXPECT_EQ(Press(floating, "F12"), "main");

    // A modal window keeps the keys to itself, also a standard one that the main window owns (a file dialog).
    TDialogScript dialogs;
    // Both expectations are queued beforehand because exec blocks until the script has closed the
    // dialog. They are listed in the order the dialogs open.
    dialogs
        .Expect<QDialog>([](TDriver& picker) {
            EXPECT_EQ(Press(picker.Focus("edName"), "F12"), "");
            EXPECT_EQ(Press(picker, "F9"), "");
            picker.Window().close();
        })
        .Expect<TfmKeys>([](TDriver& modal) {
            EXPECT_EQ(Press(modal, "F12"), "");
            modal.Press("Esc");
        });
    QDialog picker(main.get());
    (new QLineEdit(&picker))->setObjectName("edName");
    picker.exec();
    RunDialog<TfmKeys>();
}

TEST(Actions, AreUpdatedBeforeTheLoopBlocksAndBeforeAMenuOpens)
{
    const auto form = CreateForm<TfmKeys>();
    const TDriver ui(*form);
    QEventLoop loop;
    QObject::connect(form->aRun, &QAction::enabledChanged, &loop, &QEventLoop::quit);
    // The timer changes a plain field and signals nothing. Only enabledChanged ends the loop, so
    // without an update before it blocks the test would hang.
    QTimer::singleShot(0, &loop, [&] { form->CanRun = false; });
    loop.exec();
    EXPECT_FALSE(form->aRun->isEnabled());

    QMenu menu;
    menu.addAction(form->aRun);
    form->CanRun = true;
    // No event loop runs between the change of CanRun and the check, so opening the menu has to do
    // the update itself.
    menu.popup({});
    EXPECT_TRUE(form->aRun->isEnabled());
}

TEST(Actions, AWindowFreedByTheUpdateOfAnotherIsNotUpdatedAfterwards)
{
    const auto closer = CreateForm<TfmKeys>("closer");
    auto closed = CreateForm<TfmKeys>("closed");
    closer->show();
    closed->show();
    int closedUpdates = 0;
    // The condition is true whenever it is evaluated; its purpose is to count the evaluations.
    closed->EnableWhen(closed->aRun, [&] { return ++closedUpdates > 0; });
    closer->EnableWhen(closer->aRun, [&] {
        // release() empties the smart pointer first, so the form is not deleted a second time when
        // the test ends.
        delete closed.release();
        return true;
    });
    // Evaluations made while setting up do not count. From here a single one after the deletion
    // would make the number 1.
    closedUpdates = 0;
    UpdateAllActions();
    EXPECT_FALSE(closed);
    EXPECT_EQ(closedUpdates, 0);
    EXPECT_TRUE(closer->aRun->isEnabled());
}

TEST(Actions, SplitAHintIntoATipAndAStatusLine)
{
    // The part before the bar becomes the tip and the part after it the status line. An empty hint
    // falls back to the caption for the tip only.
    for (const auto& [hint, tip, status] : {std::tuple{"Bullets|Enter bullet mode", "Bullets", "Enter bullet mode"},
                                            {"Print", "Print", ""},
                                            {"", "Caption", ""}}) {
        const TAction action(nullptr, "aTest", {.Caption = "Caption", .Hint = hint});
        EXPECT_EQ(action.toolTip(), tip) << hint;
        EXPECT_EQ(action.statusTip(), status) << hint;
    }
}

TEST(Guard, ShowsErrorsDropsAbortsAndReportsAFailingUpdateOnce)
{
    const auto form = CreateForm<TfmKeys>();
    TDriver ui(*form);
    // The rollback exception has no message in the script: it ends the command silently, while the
    // error of aDrop is shown.
    form->WhenExecuted(form->aRun, [] { throw ETransactionRollback(); });
    form->WhenExecuted(form->aDrop, [] { throw std::runtime_error("no rights"); });
    TDialogScript dialogs;
    dialogs.ExpectMessage("no rights").ExpectMessage("unguarded").ExpectMessage("broken rule");
    ui.Click("aRun").Click("aDrop");

    struct TThrowing : QObject {
        bool event(QEvent*) override { throw EError("unguarded"); }
    } receiver;
    QEvent event(QEvent::User);
    // The exception leaves the receiver's event handler, not a command, and must still end up as a
    // message instead of passing through sendEvent.
    QCoreApplication::sendEvent(&receiver, &event);

    // The handler throws whenever it runs. Two rounds of Settle stand against one expected
    // message, so a repeated report would fail the test.
    form->BaseActions->OnUpdate.Subscribe([] { throw EError("broken rule"); });
    Settle();
    Settle();
}

class TfmGridKeys : public TKeshBaseForm {
public:
    TfmGridKeys()
    {
        Lay(this, grItems);
        grItems->setRowCount(1);
        grItems->setColumnCount(1);
        grItems->setItem(0, 0, new QTableWidgetItem("old"));
        Record(*this, aOpen, "open");
    }
    CONTROL(QTableWidget, grItems);
    COMMAND(aOpen, "Open", {}, "Enter");
};

TEST(Shortcuts, EitherEnterKeyEndsAnEditInAListBeforeItRunsACommand)
{
    for (const char* key : {"Return", "Enter", "Num+Enter"}) {
        const auto form = CreateForm<TfmGridKeys>();
        TDriver ui(*form);
        ui.Focus("grItems");
        form->grItems->setCurrentCell(0, 0);
        form->grItems->editItem(form->grItems->item(0, 0));
        // The cell editor is made by the table, so it is picked up as the widget that has the
        // focus.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << key;
        editor->setText("new");
        // The first press only commits "new" to the cell; the second, with no editor open, runs
        // the command.
        EXPECT_EQ(Press(ui, key), "") << key;
        EXPECT_EQ(form->grItems->item(0, 0)->text(), "new") << key;
        EXPECT_EQ(Press(ui, key), "open") << key;
    }
}

TEST(Shortcuts, StayInAPopupThatHasTheKeyboard)
{
    const auto form = CreateForm<TfmKeys>();
    TDriver ui(*form);
    auto* popup = new TPopup(form.get());
    auto* edit = new QLineEdit(popup);
    popup->ShowAt(*form->edText, {200, 40});
    edit->setFocus();
    // The keys are sent only once the popup is active, as before that they could still reach the
    // form.
    ASSERT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() == popup; }));
    EXPECT_EQ(Press(ui, "Del"), "");
    EXPECT_EQ(Press(ui, "F9"), "");
    popup->close();
    EXPECT_EQ(Press(ui.Focus("frmTwo.chInside"), "Del"), "drop");
}

TEST(Actions, OfAHiddenFrameAreUpdatedOnlyWhenShownElsewhere)
{
    const auto form = CreateForm<TfmKeys>();
    const TDriver ui(*form);
    bool canRun = true;
    for (TKeyFrame* frame : {form->frmOne, form->frmTwo}) {
        // Both frames get the same rule and are hidden, so UpdatedWhileHidden is the only
        // difference. When canRun turns false, frmOne follows and frmTwo keeps its earlier enabled
        // state.
        frame->EnableWhen(frame->aRun, [&] { return canRun; });
        frame->hide();
    }
    // As the explorer's commands in the main menu while the explorer is hidden.
    form->frmOne->FrameActions->UpdatedWhileHidden = true;
    canRun = false;
    Settle();
    EXPECT_FALSE(form->frmOne->aRun->isEnabled());
    EXPECT_TRUE(form->frmTwo->aRun->isEnabled());
    canRun = true;
    Settle();
    EXPECT_TRUE(form->frmOne->aRun->isEnabled());
}

TEST(Actions, ACheckableCommandIsTickedOnEachRun)
{
    QWidget owner;
    TActionList list(&owner);
    TAction* wrap = list.Add("aWordWrap", {.Caption = "Word Wrap", .Checkable = true});
    TAction* run = list.Add("aRun", {.Caption = "Run"});
    EXPECT_TRUE(wrap->isCheckable());
    EXPECT_FALSE(run->isCheckable());
    for (const bool checked : {true, false}) {
        // The tick starts off, so the first run sets it and the second clears it.
        wrap->Execute();
        EXPECT_EQ(wrap->isChecked(), checked);
    }
}

} // namespace
} // namespace quillon::test
