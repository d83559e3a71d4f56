/*
 * Drives the edit controls as a user would, with key clicks, mouse clicks and raised signals, and
 * compares the text shown, the value held and the signals sent. Many tests run a table of cases
 * through one control, so a case may start from the state its predecessor left. Popups are looked
 * up as children of the control they were opened from. File and colour dialogs are answered in
 * order by a TPickerScript, except in two tests that open the real file dialog and close it from a
 * timer.
 */
#include "controls/editors/button_edit.h"
#include "controls/editors/calculators.h"
#include "controls/editors/choice_groups.h"
#include "controls/editors/combo_boxes.h"
#include "controls/editors/date_edit.h"
#include "controls/editors/decimal_edit.h"
#include "controls/editors/hot_key_edit.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/tree_combo_box.h"

#include "controls/support/picker_script.h"
#include "support/testing.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "controls/editors/popup.h"
#include <QCheckBox>
#include <QScreen>
#include <functional>

namespace quillon {
namespace {

TEST(SpinEdit, KeepsAllSixtyFourBitsAndStaysInItsRange)
{
    TSpinEdit edit(10, TSpinEdit::Largest);
    // The first number is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would lose its last digit. Twenty nines exceed qint64 and give the maximum, and 3 gives the
    // minimum of 10. In "-1x25" the minus, useless in a range from 10, and the x are dropped,
    // which leaves 125.
    for (const auto& [typed, value] : {std::pair<const char*, qint64>{"9007199254740993", 9007199254740993},
                                       {"99999999999999999999", TSpinEdit::Largest},
                                       {"3", 10},
                                       {"-1x25", 125}}) {
        edit.selectAll();
        QTest::keyClicks(&edit, typed);
        EXPECT_EQ(edit.Value(), value) << typed;
        // While typing, the text may differ from the value: after "3" the value is already 10.
        // Return makes the text follow the value.
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(edit.text(), QString::number(value));
    }
    edit.SetValue(TSpinEdit::Largest - 1);
    // Adding 10 to Largest - 1 would overflow qint64, so the step has to stop at the bound before
    // the sum wraps round to a negative number.
    edit.stepBy(10);
    EXPECT_EQ(edit.Value(), TSpinEdit::Largest);

    // A number too large either way takes the bound on its side.
    constexpr qint64 Smallest = std::numeric_limits<qint64>::min();
    TSpinEdit signedEdit(Smallest, TSpinEdit::Largest);
    // The magnitude of the last number is one more than the largest positive qint64, so its digits
    // cannot be read first and negated afterwards.
    for (const auto& [typed, value] : {std::pair<const char*, qint64>{"-99999999999999999999", Smallest},
                                       {"99999999999999999999", TSpinEdit::Largest},
                                       {"-9223372036854775808", Smallest}}) {
        signedEdit.selectAll();
        QTest::keyClicks(&signedEdit, typed);
        EXPECT_EQ(signedEdit.Value(), value) << typed;
    }
    signedEdit.SetValue(Smallest + 1);
    signedEdit.stepBy(-10);
    EXPECT_EQ(signedEdit.Value(), Smallest);
}

TEST(SpinEdit, TakesAMinusSignOnlyWhenItsRangeHasNegativeNumbers)
{
    // The field is emptied first so that the minus arrives at the start of the text. With a
    // minimum of -10 it is kept and gives -5; with 0 or 1 it is ignored and the 5 alone counts.
    for (const auto& [minimum, value] : {std::pair<qint64, qint64>{-10, -5}, {0, 5}, {1, 5}}) {
        TSpinEdit edit(minimum, 10);
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, "-5");
        EXPECT_EQ(edit.Value(), value) << minimum;
    }
}

TEST(SpinEdit, StepsByItsIncrementAndGreysTheArrowThatWouldLeaveTheRange)
{
    // stepEnabled is protected in QAbstractSpinBox; the using declarations make it callable here
    // and take over the constructors.
    struct TShownSpinEdit : TSpinEdit {
        using TSpinEdit::stepEnabled;
        using TSpinEdit::TSpinEdit;
    } edit(10, 100);
    edit.Increment = 10;
    using enum QAbstractSpinBox::StepEnabledFlag;
    // A step that would pass the bound lands on it: 95 + 10 gives 100 and 15 - 10 gives 10. Page
    // Up makes ten steps, so 10 + 10 * 10 = 110 is cut to 100 as well. At a bound the arrow
    // pointing outwards is off and the other stays on.
    const struct {
        qint64 Start;
        Qt::Key Key;
        qint64 Value;
        QAbstractSpinBox::StepEnabled Arrows;
    } cases[] = {
        {50, Qt::Key_Up, 60, StepUpEnabled | StepDownEnabled},
        {50, Qt::Key_Down, 40, StepUpEnabled | StepDownEnabled},
        {95, Qt::Key_Up, 100, StepDownEnabled},
        {15, Qt::Key_Down, 10, StepUpEnabled},
        {10, Qt::Key_PageUp, 100, StepDownEnabled},
    };
    for (const auto& [start, key, value, arrows] : cases) {
        edit.SetValue(start);
        QTest::keyClick(&edit, key);
        EXPECT_EQ(edit.Value(), value) << start;
        EXPECT_EQ(edit.stepEnabled(), arrows) << start;
    }
    // Both arrows, also where the value could go either way.
    edit.SetValue(50);
    edit.setReadOnly(true);
    EXPECT_EQ(edit.stepEnabled(), QAbstractSpinBox::StepNone);
}

TEST(SpinButton, StepsTheNumberOfItsControlInItsRangeAndLeavesADisabledOneAlone)
{
    QComboBox box;
    box.setEditable(true);
    box.addItems({"DEFAULT", "UNLIMITED"});
    TSpinButton button;
    button.Attach(&box, 1, 10);
    // A word counts as the minimum, here 1, before the step: DEFAULT up by one gives 2, while
    // UNLIMITED down by one would give 0 and is held at 1. With the box disabled its text stays as
    // it was, even though stepBy is called directly.
    const struct {
        const char* Text;
        bool Enabled;
        int Steps;
        const char* Result;
    } cases[] = {
        {"5", true, 1, "6"},       {"5", true, -1, "4"},
        {"10", true, 1, "10"},     {"1", true, -1, "1"},
        {"DEFAULT", true, 1, "2"}, {"UNLIMITED", true, -1, "1"},
        {"5", false, 1, "5"},      {"DEFAULT", false, 1, "DEFAULT"},
    };
    for (const auto& [text, enabled, steps, result] : cases) {
        box.setEnabled(enabled);
        box.setCurrentText(text);
        button.stepBy(steps);
        EXPECT_EQ(box.currentText(), result) << text << (enabled ? "" : " disabled") << " by " << steps;
    }
}

TEST(DecimalEdit, StepsTwentyEightDigitsExactlyAndStaysInItsRange)
{
    const QString largest(28, '9');
    TDecimalEdit edit;
    edit.SetScale(0);
    edit.SetRange(1, *TDecimal::Parse(largest));
    edit.selectAll();
    // Without the x this is a 1 followed by 28 nines, above the maximum, so the value is held at
    // 28 nines. Stepping down must then change just the last digit to 8, which a double, with
    // about 16 significant digits, could not do.
    QTest::keyClicks(&edit, "1x" + largest);
    EXPECT_EQ(edit.Value().ToString(), largest);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), largest.chopped(1) + '8');
    // A step leaves the whole value selected, so what is typed next takes its place.
    QTest::keyClicks(&edit, "5");
    EXPECT_EQ(edit.text(), "5");
    EXPECT_EQ(edit.Value().ToString(), "5");
}

TEST(DecimalEdit, GreysTheArrowThatWouldLeaveTheRange)
{
    struct TShownDecimalEdit : TDecimalEdit {
        using TDecimalEdit::stepEnabled;
    } edit;
    using enum QAbstractSpinBox::StepEnabledFlag;
    EXPECT_EQ(edit.stepEnabled(), StepUpEnabled | StepDownEnabled) << "without a range";
    edit.SetRange(*TDecimal::Parse(u"-1.5"), 2);
    // The arrows depend on whether the value stands at a bound, not on whether a whole step still
    // fits: at 1.99 the upper bound of 2 is a hundredth away and both arrows stay on.
    const struct {
        const char* Value;
        QAbstractSpinBox::StepEnabled Arrows;
    } cases[] = {
        {"0", StepUpEnabled | StepDownEnabled},     {"2", StepDownEnabled},
        {"1.99", StepUpEnabled | StepDownEnabled},  {"-1.5", StepUpEnabled},
        {"-1.49", StepUpEnabled | StepDownEnabled},
    };
    for (const auto& [value, arrows] : cases) {
        edit.SetValue(*TDecimal::Parse(QString(value)));
        EXPECT_EQ(edit.stepEnabled(), arrows) << value;
    }
    edit.setReadOnly(true);
    EXPECT_EQ(edit.stepEnabled(), QAbstractSpinBox::StepNone);
}

TEST(Calculator, SplitsAValueAndSumsItUpAgain)
{
    // One amount: the unit it is counted in, the text the calculator opens with, the number fields
    // it shows from the largest part to the smallest, and the text that OK hands back.
    struct TCase {
        CalculatorUnit Unit;
        const char* Text;
        const char* Fields;
        const char* Result;
    };
    // 1073741825 bytes are 1024^3 + 1, so the gigabyte and byte fields show 1; 1049600 is 1024^2 +
    // 1024. In kilobytes 1049601 splits into 1024^2 + 1024 + 1. 123456 hundredths are 1234.56
    // seconds, or 20 minutes, 34 seconds and 56 hundredths. 1501 minutes are 1440 + 60 + 1, and a
    // third of a day is 8 hours. The word "default" comes back as 0, while UNLIMITED comes back as
    // itself.
    for (const TCase& each : {TCase{CalculatorUnit::Bytes, "1073741825", "1 0 0 1", "1073741825"},
                              {CalculatorUnit::Bytes, "1049600", "0 1 1 0", "1049600"},
                              {CalculatorUnit::Bytes, "default", "0 0 0 0", "0"},
                              {CalculatorUnit::Bytes, "0", "0 0 0 0", "0"},
                              {CalculatorUnit::Days, "0", "0 0 0 0 0", "0"},
                              {CalculatorUnit::Kilobytes, "1049601", "1 1 1", "1049601"},
                              {CalculatorUnit::Seconds, "UNLIMITED", "0 0 0 0", "UNLIMITED"},
                              {CalculatorUnit::Hundredths, "123456", "0 0 20 34 56", "123456"},
                              {CalculatorUnit::Minutes, "1501", "1 1 1 0 0", "1501"},
                              {CalculatorUnit::Days, "0.333333333333333", "0 8 0 0 0", "0.333333333333333"},
                              {CalculatorUnit::Days, "0.5", "0 12 0 0 0", "0.5"}}) {
        // The calculator becomes a child of its anchor. A new anchor for each case keeps
        // findChildren from meeting the fields of an earlier one.
        QWidget anchor;
        QString result;
        // ShowCalculator returns as soon as the popup is open; the result arrives through the
        // callback when OK is clicked. The callback writes to a local by reference, so that local
        // has to outlive the click.
        ASSERT_TRUE(ShowCalculator(anchor, each.Unit, each.Text, [&](const QString& text) { result = text; }));
        QStringList fields;
        for (const TSpinEdit* edit : anchor.findChildren<TSpinEdit*>())
            fields.append(edit->text());
        EXPECT_EQ(fields.join(' '), each.Fields);
        anchor.findChild<QAbstractButton*>("buBOk")->click();
        EXPECT_EQ(result, each.Result);
    }
}

TEST(Calculator, StaysClosedOverWhatIsNotAnAmount)
{
    QWidget anchor;
    // A unit suffix, a negative number, a fraction of a byte, a word that floating point parsers
    // accept, and the largest qint64 are refused by the return value. The callback can be empty
    // because nothing opens that could call it.
    for (const char* text : {"10M", "-1", "1.5", "nan", "9223372036854775807"})
        EXPECT_FALSE(ShowCalculator(anchor, CalculatorUnit::Bytes, text, {})) << text;
}

TEST(Calculator, SplitsBytesAndKeepsASessionDataUnitInKilobytes)
{
    QWidget anchor;
    // 9000 is 8 * 1024 + 808 in both units. What differs is the room given to the fields: a
    // session data unit stops at 32 kilobytes and has its megabytes disabled, while plain bytes
    // allow 1023 kilobytes before the next field takes over.
    const std::tuple<CalculatorUnit, std::vector<int>, bool, int> cases[] = {
        {CalculatorUnit::Bytes, {0, 0, 8, 808}, true, 1023},
        {CalculatorUnit::SessionDataUnit, {0, 0, 8, 808}, false, 32},
    };
    for (const auto& [unit, values, largeOnes, mostKilobytes] : cases) {
        ASSERT_TRUE(ShowCalculator(anchor, unit, "9000", {}));
        // The anchor serves both cases, so the calculator is taken from the active popup and not
        // by a search below the anchor. Closing it at the end of the loop makes way for the next
        // one.
        auto* popup = QApplication::activePopupWidget();
        ASSERT_TRUE(popup);
        std::vector<int> shown;
        for (const char* name : {"seGigabytes", "seMegabytes", "seKilobytes", "seBytes"})
            shown.push_back(popup->findChild<TSpinEdit*>(name)->Value());
        EXPECT_EQ(shown, values);
        EXPECT_EQ(popup->findChild<TSpinEdit*>("seMegabytes")->isEnabled(), largeOnes);
        EXPECT_EQ(popup->findChild<TSpinEdit*>("seKilobytes")->Maximum(), mostKilobytes);
        EXPECT_EQ(popup->findChild<QLabel*>("laBValue")->text(), "9000");
        popup->close();
    }
}

TEST(Calculator, ButtonWritesIntoItsTargetOnlyOnOk)
{
    QComboBox target;
    target.setEditable(true);
    target.addItem("DEFAULT");
    // Escape has to come first: it must leave DEFAULT in place, and after Return the target holds
    // 2048, the 2 kilobytes in bytes.
    for (const auto& [key, text] : {std::pair{Qt::Key_Escape, "DEFAULT"}, {Qt::Key_Return, "2048"}}) {
        TCalculatorButton button;
        button.Attach(&target);
        button.click();
        auto* kilobytes = button.findChild<TSpinEdit*>("seKilobytes");
        kilobytes->SetValue(2);
        QTest::keyClick(kilobytes, key);
        EXPECT_EQ(target.currentText(), text);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    target.setEnabled(false);
    TCalculatorButton button;
    button.Attach(&target);
    button.click();
    // With its target disabled the button opens no calculator, so there is no number field below
    // it.
    EXPECT_FALSE(button.findChild<TSpinEdit*>());
}

TEST(TreeComboBox, FillsOnOpeningAndSharesItsChoiceWithAMirror)
{
    TTreeComboBox box;
    TTreeComboBox mirror;
    mirror.Mirror(&box);
    // The tree is filled at the moment of opening, and opening through the mirror has to raise the
    // signal of the box that owns the tree.
    QObject::connect(&box, &TTreeComboBox::PopupOpening, [&] { box.Tree().Add({"HR"})->Add({"JOBS"}); });
    QStringList chosen;
    QObject::connect(&box, &TTreeComboBox::NodeChosen, [&](TTreeNode* node) { chosen.append(node->Text()); });

    mirror.showPopup();
    box.Tree().SetFocusedNode(box.Tree().Node(0));
    // Return on HR, a branch, expands it, Down moves to JOBS, and Return on that leaf chooses it.
    // So one name is reported, and both boxes show it although the keys went to one shared tree.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(&box.Tree(), key);
    EXPECT_EQ(chosen, QStringList{"JOBS"});
    EXPECT_EQ(mirror.currentText(), "JOBS");
    EXPECT_FALSE(box.Tree().isVisible());

    // A choice outlives the deletion of other nodes, not that of its parent.
    box.Tree().Add({"SCOTT"})->Add({"EMP"});
    box.Tree().Node(1)->Delete();
    EXPECT_EQ(box.CurrentNode()->Text(), "JOBS");
    // Deleting HR takes its child JOBS with it, so the current node has to become null and not
    // point to a node that is gone.
    box.Tree().Node(0)->Delete();
    EXPECT_EQ(box.CurrentNode(), nullptr);
}

TEST(TreeComboBox, OpensAtItsChoiceAndEnterOnABranchOpensOrClosesIt)
{
    TTreeComboBox box;
    TTreeNode* hr = box.Tree().Add({"HR"});
    TTreeNode* jobs = hr->Add({"JOBS"});
    box.Tree().Add({"SCOTT"});
    box.SetCurrentNode(jobs);
    box.showPopup();
    EXPECT_EQ(box.Tree().FocusedNode(), jobs);
    box.Tree().SetFocusedNode(hr);
    // The state is checked before the key is sent. HR starts open because the popup opened at JOBS
    // below it; the first Return closes it, the second opens it, and the third closes it again.
    // The choice stays JOBS throughout.
    for (const bool expanded : {true, false, true}) {
        EXPECT_EQ(box.Tree().IsExpanded(hr), expanded);
        QTest::keyClick(&box.Tree(), Qt::Key_Return);
    }
    EXPECT_EQ(box.CurrentNode(), jobs);
    // Enter on the keypad chooses a leaf as Return does.
    TTreeNode* scott = box.Tree().Node(1);
    box.Tree().SetFocusedNode(scott);
    QTest::keyClick(&box.Tree(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(box.CurrentNode(), scott);
    box.hidePopup();
}

TEST(CheckComboBox, ShowsWhatIsTicked)
{
    TCheckComboBox box({"A", "B", "C"});
    EXPECT_EQ(box.currentText(), "(none)");
    // Bit n stands for item n, so 0b100 ticks C. The click on the first row adds bit 0, which
    // gives 0b101 and the text in the order of the items, not of the ticking.
    box.SetMask(0b100);
    box.showPopup();
    TCheckList& list = box.List();
    // An item view handles the mouse in its viewport, and visualRect gives coordinates of that
    // viewport, so the click is sent there and not to the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.IndexOf(list.Node(0))).center());
    EXPECT_EQ(box.currentText(), "A, C");
    EXPECT_EQ(box.Mask(), 0b101);
}

TEST(CheckList, AnnouncesEachChangeOfWhatIsTickedAndOnlyThat)
{
    TCheckList list({"A", "B", "C"});
    int changes = 0;
    QObject::connect(&list, &TCheckList::Changed, [&] { ++changes; });
    // The steps run on one list and build on each other. Going from A to B changes two boxes but
    // counts as one change; setting B again, or clearing an empty list, counts as none.
    const struct {
        std::function<void()> Change;
        const char* Ticked;
        int Changes;
    } steps[] = {
        {[&] { list.SetCheckedItems({"A"}); }, "A", 1}, {[&] { list.SetCheckedItems({"B"}); }, "B", 2},
        {[&] { list.SetCheckedItems({"B"}); }, "B", 2}, {[&] { list.SetMask(0b101); }, "A C", 3},
        {[&] { list.SetMask(0b110); }, "B C", 4},       {[&] { list.SetAllChecked(true); }, "A B C", 5},
        {[&] { list.SetAllChecked(false); }, "", 6},    {[&] { list.SetAllChecked(false); }, "", 6},
    };
    for (const auto& [change, ticked, expected] : steps) {
        change();
        EXPECT_EQ(list.CheckedItems().join(' '), ticked);
        EXPECT_EQ(changes, expected) << ticked;
    }
}

TEST(ImageComboBox, SortsWithoutRegardToCaseAndKeepsItsSelection)
{
    TImageComboBox box;
    for (const char* text : {"b", "C", "a"})
        box.Add(text, ObjectKind::Table);
    // The first item added to a combo box becomes current, here "b". Sorting moves it from index 0
    // to 1, so the selection has to follow the item and not the index. A sort by character code
    // would put the capital C first.
    box.Sort();
    EXPECT_EQ(box.itemText(0) + box.itemText(1) + box.itemText(2), "abC");
    EXPECT_EQ(box.currentText(), "b");
    // Each item can be chosen by its text, the first as well; a missing one chooses none.
    for (const char* text : {"a", "C", "b"}) {
        EXPECT_TRUE(box.SelectText(text)) << text;
        EXPECT_EQ(box.currentText(), text);
    }
    EXPECT_FALSE(box.SelectText("d"));
    // A failed search clears the earlier choice of "b" instead of leaving it in place.
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST(ImageComboBox, ShowsItsPlaceholderOnlyWhileNothingIsChosen)
{
    // Renders a fresh box with or without a placeholder. Equal images mean that the placeholder
    // leaves no trace, and index -1 takes back the choice that adding the first item made.
    const auto picture = [](bool placeholder, int index) {
        TImageComboBox box;
        box.resize(160, 24);
        box.Add("first", ObjectKind::Table);
        box.Add("second", ObjectKind::Table);
        if (placeholder)
            box.setPlaceholderText("Pick one");
        box.setCurrentIndex(index);
        return box.grab().toImage();
    };
    for (const int index : {0, 1})
        EXPECT_EQ(picture(true, index), picture(false, index)) << index;
    EXPECT_NE(picture(true, -1), picture(false, -1));
}

TEST(ImageComboBox, CutsALongTextShortAndShowsItWholeAsItsTip)
{
    const QString text = "SANDBOX on Sandbox [SANDBOX] and a good deal more";
    TImageComboBox box;
    box.Add(text, ObjectKind::Database);
    // Half the width of the text forces it to be cut. Measuring with the font of the box keeps the
    // test independent of the font installed.
    box.resize(box.fontMetrics().horizontalAdvance(text) / 2, box.sizeHint().height());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.ShownText().endsWith(u'…')) << box.ShownText().toStdString();
    // Without its last character, the ellipsis, the shown text must be the beginning of the whole
    // one.
    EXPECT_TRUE(text.startsWith(box.ShownText().chopped(1)));

    // Sending the event by hand avoids hovering and waiting for the tip delay. The event lives on
    // the stack, which sendEvent allows and postEvent would not.
    QHelpEvent tip(QEvent::ToolTip, {2, 2}, box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &tip);
    EXPECT_EQ(QToolTip::text(), text);
    QToolTip::hideText();
    // A tip of its own goes before the whole text.
    box.setToolTip("Chosen database");
    QApplication::sendEvent(&box, &tip);
    EXPECT_EQ(QToolTip::text(), "Chosen database");
    QToolTip::hideText();
    box.setToolTip({});

    box.resize(2 * box.fontMetrics().horizontalAdvance(text), box.sizeHint().height());
    EXPECT_EQ(box.ShownText(), text);

    // Only a list that was open tells that it has closed.
    int closed = 0;
    QObject::connect(&box, &TImageComboBox::PopupClosed, [&] { ++closed; });
    box.hidePopup();
    EXPECT_EQ(closed, 0);
    box.showPopup();
    box.hidePopup();
    EXPECT_EQ(closed, 1);
}

TEST(RadioGroup, KeepsItsChoiceWhenItsCaptionsChange)
{
    TRadioGroup group("Direction", {"Forward", "Backward"});
    EXPECT_EQ(group.ItemIndex(), 0);
    group.Button(1)->click();
    // The index is what survives: Backward was chosen at 1, and after the change the second
    // caption, Zurück, is chosen.
    group.SetItems({"Vor", "Zurück"});
    EXPECT_EQ(group.ItemIndex(), 1);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    // Fewer captions leave fewer choices.
    group.SetItems({"Both"});
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(group.Items(), QStringList{"Both"});
}

TEST(ChoiceGroups, TellOnceOfEachChoiceAndOfEachBoxTickedOrCleared)
{
    TRadioGroup radios("Direction", {"Forward", "Backward"});
    TCheckGroup checks("Style", {"Bold", "Italic"});
    int radioChanges = 0;
    int checkChanges = 0;
    QObject::connect(&radios, &TRadioGroup::Changed, [&] { ++radioChanges; });
    QObject::connect(&checks, &TCheckGroup::Changed, [&] { ++checkChanges; });
    // Choosing Backward switches one radio button on and the other off, yet it must be told as a
    // single change. Ticking a check box and clearing it again are two changes and end with an
    // empty mask.
    radios.Button(1)->click();
    EXPECT_EQ(radioChanges, 1);
    checks.Button(0)->click();
    checks.Button(0)->click();
    EXPECT_EQ(checkChanges, 2);
    EXPECT_EQ(checks.Mask(), 0);

    // A mask ticks the boxes of its bits, the first one too, and tells once.
    TCheckGroup three("Style", {"Bold", "Italic", "Underline"});
    int maskChanges = 0;
    QObject::connect(&three, &TCheckGroup::Changed, [&] { ++maskChanges; });
    // The group starts empty and each mask differs from the one before, so four changes are told.
    // From 0b101 to 0b010 all three boxes flip in one change. The extra SetMask(0) after the loop
    // changes nothing and adds none.
    for (const qint64 mask : {0b101, 0b010, 0b111, 0}) {
        three.SetMask(mask);
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(three.Button(index)->isChecked(), (mask >> index & 1) != 0) << mask << " box " << index;
        EXPECT_EQ(three.Mask(), mask);
    }
    three.SetMask(0);
    EXPECT_EQ(maskChanges, 4);
}

TEST(RadioGroup, FillsItsColumnsFromTopToBottomAndLeavesTheLastShort)
{
    struct TCase {
        int Items;
        int Columns;
        QList<int> ColumnOf;
    };
    // The number of rows is the items divided by the columns, rounded up, and an item's column is
    // its index divided by the rows. Five items in two columns need three rows, split 3 and 2;
    // seven in three columns also need three rows, split 3, 3 and 1.
    for (const auto& [items, columns, columnOf] : {TCase{5, 2, {0, 0, 0, 1, 1}},
                                                   {4, 2, {0, 0, 1, 1}},
                                                   {3, 3, {0, 1, 2}},
                                                   {2, 1, {0, 0}},
                                                   {7, 3, {0, 0, 0, 1, 1, 1, 2}}}) {
        QStringList captions;
        for (int item = 0; item < items; ++item)
            captions += QString("Item %1").arg(item);
        TRadioGroup group("Choice", captions);
        group.SetColumns(columns);
        // The cast is unchecked, so this holds while the group lays out its buttons in a
        // QGridLayout. getItemPosition then tells the cell of each button.
        auto& grid = *static_cast<QGridLayout*>(group.layout());
        QList<int> shown;
        for (int item = 0; item < items; ++item) {
            int row = 0, column = 0, rows = 0, spanned = 0;
            grid.getItemPosition(grid.indexOf(group.Button(item)), &row, &column, &rows, &spanned);
            shown += column;
        }
        EXPECT_EQ(shown, columnOf) << items << " in " << columns;
    }
}

TEST(ColorBox, KeepsItsColourWhenTheDialogIsCancelled)
{
    test::TPickerScript pickers;
    // The answers are used in order: the first dialog is cancelled, the second returns a colour.
    pickers.Cancel().AnswerColor(QColor(1, 2, 3));
    TColorBox box;
    box.SetValue(clRed);
    // End moves to the last row, the custom one, which opens the colour dialog. After the
    // cancelled dialog the box must be back at Red, not stay on the custom row.
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(box.currentText(), "Red");
    QTest::keyClick(&box, Qt::Key_End);
    // The red part sits in the lowest byte and the blue part above the green: 1 + (2 << 8) + (3 <<
    // 16) is 0x030201.
    EXPECT_EQ(box.Value().Value, 0x030201u);
}

TEST(ColorBox, ShowsAnUnlistedColourOnlyInTheCustomRow)
{
    TColorBox box;
    // Reads the middle pixel of the icon in the last row, which is the custom one. A transparent
    // pixel means that the row shows no colour.
    const auto customSwatch = [&] { return box.itemIcon(box.count() - 1).pixmap(32, 32).toImage().pixelColor(16, 16); };
    box.SetValue(TColor::FromRgb(1, 2, 3));
    EXPECT_EQ(box.currentIndex(), box.count() - 1);
    EXPECT_EQ(customSwatch(), QColor(1, 2, 3));
    box.SetValue(clRed);
    EXPECT_EQ(box.currentText(), "Red");
    // Choosing a listed colour also has to empty the custom row, or it would go on showing the
    // colour set before.
    EXPECT_EQ(customSwatch().alpha(), 0);
}

TEST(ImageComboBox, SelectsATextOnlyInItsOwnCase)
{
    TImageComboBox box;
    for (const char* text : {"Emp", "emp"})
        box.Add(text, ObjectKind::Table);
    // A search that ignored case would stop at "Emp", index 0. "EMP" equals neither item, so it
    // clears the choice.
    EXPECT_TRUE(box.SelectText("emp"));
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_FALSE(box.SelectText("EMP"));
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST(HotKeyEdit, HoldsTheLastChordAndIsClearedByBackspace)
{
    THotKeyEdit edit;
    QTest::keyClick(&edit, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_F9, Qt::ShiftModifier);
    // Control alone makes no chord, and Pause and Caps Lock are not taken either, so Shift+F9 from
    // the line above remains the value.
    QTest::keyClick(&edit, Qt::Key_Control);
    QTest::keyClick(&edit, Qt::Key_Pause);
    QTest::keyClick(&edit, Qt::Key_CapsLock);
    EXPECT_EQ(edit.Value(), TShortCut{0x2078});
    EXPECT_EQ(edit.text(), "Shift+F9");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Value(), TShortCut::None);
}

TEST(DateEdit, ReadsWhatIsTypedAndMayBeEmpty)
{
    TDateEdit edit;
    EXPECT_FALSE(edit.Value().isValid());
    // Replaces the whole text, commits it with Return and gives back what the edit then shows. The
    // edit is shared, so each call starts from the value the last one left.
    const auto type = [&](const QString& text) {
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
        return edit.text();
    };
    EXPECT_EQ(type("1601-2-3"), "1601-02-03 00:00:00");
    EXPECT_EQ(type("2024-02-29 7:05"), "2024-02-29 07:05:00");
    EXPECT_EQ(edit.Value().time(), QTime(7, 5));
    // 2023 is no leap year, so this day does not exist and the previous value comes back. An empty
    // text, in contrast, is accepted and leaves an invalid date as the value.
    EXPECT_EQ(type("2023-02-29"), "2024-02-29 07:05:00");
    EXPECT_EQ(type(""), "");
    EXPECT_FALSE(edit.Value().isValid());
}

TEST(DateEdit, ADayPickedInTheCalendarKeepsTheTime)
{
    TDateEdit edit;
    edit.SetValue(QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9), Qt::UTC));
    emit edit.ButtonClicked();
    auto* calendar = edit.findChild<QCalendarWidget*>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 2, 29));
    // The calendar hands over a day without a time, so the edit has to join it to the 07:05:09 it
    // already holds.
    emit calendar->clicked(QDate(2024, 3, 1));
    EXPECT_EQ(edit.text(), "2024-03-01 07:05:09");

    // Deletes what is waiting in deleteLater at once. Otherwise the closed popup could still be a
    // child of the edit, and the search for buToday below could find the old button.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(edit.findChild<QCalendarWidget*>());

    emit edit.ButtonClicked();
    auto* today = edit.findChild<QPushButton*>("buToday");
    ASSERT_TRUE(today);
    // Taken before the click, so the check still holds if midnight passes in between.
    const QDate dayBefore = QDate::currentDate();
    today->click();
    EXPECT_EQ(edit.Value().time(), QTime(7, 5, 9));
    EXPECT_TRUE(edit.Value().date() >= dayBefore && edit.Value().date() <= QDate::currentDate()) << edit.text();
}

TEST(ClearButton, ShowsWhileThereIsTextAndClearsItAsAnEdit)
{
    QLineEdit edit;
    AddClearButton(edit);
    auto* clear = edit.findChild<QAction*>("aClear");
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->isVisible());
    edit.setText("EMP");
    EXPECT_TRUE(clear->isVisible());
    QStringList edits;
    // QLineEdit sends textEdited for edits by the user but not for setText. Clearing has to count
    // as an edit, so that listeners to this signal learn of it, once and with the empty text.
    QObject::connect(&edit, &QLineEdit::textEdited, [&](const QString& text) { edits << text; });
    clear->trigger();
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edits, QStringList{""});
    EXPECT_FALSE(clear->isVisible());

    edit.setText("DEPT");
    edit.setReadOnly(true);
    // The action is triggered directly, without regard to whether it can be seen, so it has to
    // respect the read-only state itself.
    clear->trigger();
    EXPECT_EQ(edit.text(), "DEPT");
}

// Descriptions and patterns take turns between the bars, and a semicolon parts two patterns. For
// Qt the patterns go in brackets after the description unless they are there already, and *.*
// becomes *, which also matches names without a dot.
constexpr char Filter[] = "Scripts (*.sql)|*.sql|Packed|*.zsql;*.zsq|All files (*.*)|*.*";

TEST(FileDialogs, ANameWithoutExtensionGetsThatOfTheChosenFilter)
{
    EXPECT_EQ(ToNameFilters(Filter), QStringList({"Scripts (*.sql)", "Packed (*.zsql *.zsq)", "All files (*)"}));
    test::TPickerScript pickers;
    // Filters are counted from 1. With the second, "c" gets the first of its patterns, .zsql, and
    // the dot in the folder a.b does not pass for an extension. The third matches every file and
    // names no extension, so the default sql is used. A name with an extension is kept, and
    // cancelling leaves the text as it was.
    pickers.AnswerFile("/a.b/c", 2).AnswerFile("/c", 3).AnswerFile("/c.txt").Cancel();
    TFileNameEdit edit(FileDialogKind::Save, Filter, "sql");
    for (const char* expected : {"/a.b/c.zsql", "/c.sql", "/c.txt", "/c.txt"}) {
        QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(edit.text(), expected);
    }
}

TEST(FileDialogs, TheRealDialogStartsInTheFolderAndGivesExtraControlsBack)
{
    const QString folder = QFileInfo(test::WriteBytes(test::TempPath("scripts/old.sql"), "")).path();
    QWidget extra;
    // PromptSaveFile does not return before its dialog closes, so the timer is set beforehand and
    // fires in the event loop of the dialog. It finds that dialog as the window the extra widget
    // was put into.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(extra.isVisible());
        static_cast<QDialog*>(extra.window())->accept();
    });
    const auto path = PromptSaveFile(
        nullptr,
        {.Filter = Filter, .DefaultExtension = "sql", .FileName = "new", .InitialDir = folder, .Extra = &extra});
    EXPECT_EQ(path, folder + "/new.sql");
    // The extra widget lives on the stack of this test. If it were still a child of the dialog,
    // the dialog would delete it on its own destruction.
    EXPECT_EQ(extra.parent(), nullptr);
}

TEST(FileDialogs, AFolderStillToBeMadeStartsTheRealDialogInTheNearestThatExists)
{
    const QString folder = QFileInfo(test::WriteBytes(test::TempPath("data/kept.txt"), "")).path();
    // Neither Imports nor Sample is created, so the search has to climb two levels to reach the
    // folder that holds kept.txt.
    const QString missing = folder + "/Imports/Sample/";
    for (const auto kind : {FileDialogKind::Open, FileDialogKind::Save, FileDialogKind::Folder}) {
        QString shown;
        // Set before RunFileDialog, which blocks until the dialog closes. Rejecting the dialog
        // ends it and makes the call return an empty result.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->directory().absolutePath();
            dialog->reject();
        });
        TFileDialogOptions options{.FileName = kind == FileDialogKind::Save ? "new.sql" : "", .InitialDir = missing};
        EXPECT_TRUE(RunFileDialog(nullptr, kind, options).isEmpty());
        EXPECT_EQ(shown, folder) << int(kind);
    }
}

TEST(DecimalEdit, TakesWhatIsTypedWithItsSignScaleAndRange)
{
    struct TCase {
        const char* Typed;
        const char* Value;
    };
    TDecimalEdit edit;
    edit.SetScale(2);
    edit.SetRange(-100, 100);
    // Return is not pressed, so these are the values held while typing: 1.239 is already rounded
    // to two places, 250 and -250 are held at the bounds, and the x after the 7 is ignored.
    for (const auto& [typed, value] :
         {TCase{"-12.5", "-12.5"}, {"1.239", "1.24"}, {"250", "100"}, {"-250", "-100"}, {"7x", "7"}}) {
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, typed);
        EXPECT_EQ(edit.Value().ToString(), value) << typed;
    }
}

TEST(DecimalEdit, ShowsItsValueRoundedToItsScaleAndInsideItsRange)
{
    // Makes an action that sets the given value. It keeps just the pointer, which is enough for
    // string literals, as they last as long as the program.
    const auto set = [](const char* value) {
        return [value](TDecimalEdit& edit) { edit.SetValue(*TDecimal::Parse(QString(value))); };
    };
    struct TCase {
        const char* Name;
        std::function<void(TDecimalEdit&)> Act;
        const char* Shown;
    };
    const TCase cases[] = {
        {"more places than its scale", set("1.239"), "1.24"},
        {"above its range", set("250"), "100"},
        {"below its range", set("-250.5"), "-100"},
        {"at the end of its range", set("100"), "100"},
        {"Page Up near the top",
         [](TDecimalEdit& edit) {
             edit.SetValue(95);
             QTest::keyClick(&edit, Qt::Key_PageUp);
         },
         "100"},
        {"Page Down near the bottom",
         [](TDecimalEdit& edit) {
             edit.SetValue(-95);
             QTest::keyClick(&edit, Qt::Key_PageDown);
         },
         "-100"},
        {"a range narrowed below it",
         [](TDecimalEdit& edit) {
             edit.SetValue(50);
             edit.SetRange(0, 10);
         },
         "10"},
        {"fewer places",
         [](TDecimalEdit& edit) {
             // Lowering the scale changes the value itself, not just its display: 1.26 becomes 1.3
             // in both.
             edit.SetValue(*TDecimal::Parse(u"1.26"));
             edit.SetScale(1);
         },
         "1.3"},
        {"typed with more places, then Enter",
         [](TDecimalEdit& edit) {
             edit.selectAll();
             QTest::keyClicks(&edit, "1.239");
             QTest::keyClick(&edit, Qt::Key_Return);
         },
         "1.24"},
    };
    // A new edit for each case, with two places and a range from -100 to 100 unless the action
    // changes them. Text and value are compared with the same string, so rounding in the display
    // alone would fail.
    for (const auto& [name, act, shown] : cases) {
        TDecimalEdit edit;
        edit.SetScale(2);
        edit.SetRange(-100, 100);
        act(edit);
        EXPECT_EQ(edit.text(), shown) << name;
        EXPECT_EQ(edit.Value().ToString(), shown) << name;
    }

    TDecimalEdit edit;
    edit.setLocale(QLocale(QLocale::German));
    edit.SetScale(1);
    // 2.25 lies exactly between 2.2 and 2.3 and must go up; rounding halves to the even digit
    // would give 2,2.
    edit.SetValue(*TDecimal::Parse(u"2.25"));
    EXPECT_EQ(edit.text(), "2,3") << "with a comma for the point";
}

TEST(ColorBox, ShowsEachListedColourByItsNameFromTheFirstToTheLastAndAnyOtherAsCustom)
{
    TColorBox box;
    // Black stands at both ends of the list, so the box is also seen returning from the custom row
    // to a listed colour. The value has to survive where the text says no more than "Custom...".
    for (const auto& [color, shown] : {std::pair{clBlack, "Black"},
                                       {clRed, "Red"},
                                       {clNone, "None"},
                                       {TColor::FromQColor(QColor(1, 2, 3)), "Custom..."},
                                       {clBlack, "Black"}}) {
        box.SetValue(color);
        EXPECT_EQ(box.currentText(), shown) << shown;
        EXPECT_EQ(box.Value(), color) << shown;
    }
}

TEST(DateEdit, NowGivesTheSecondsAndAReadOnlyEditOpensNoCalendar)
{
    TDateEdit edit;
    emit edit.ButtonClicked();
    auto* now = edit.findChild<QPushButton*>("buNow");
    ASSERT_TRUE(now);
    const QDateTime before = QDateTime::currentDateTime();
    now->click();
    const QDateTime after = QDateTime::currentDateTime();
    // Built from the date and time alone, so the comparison with the local clock does not depend
    // on the time zone the value carries.
    const QDateTime wall(edit.Value().date(), edit.Value().time());
    // The edit holds whole seconds. If the button is pressed at 10:00:00.700 it shows 10:00:00,
    // which lies before the moment noted, so the lower limit drops its milliseconds.
    EXPECT_LE(QDateTime(before.date(), QTime(before.time().hour(), before.time().minute(), before.time().second())),
              wall)
        << edit.text();
    EXPECT_LE(wall, after) << edit.text();
    // The first popup has to be gone, or its calendar would be found by the last check, which
    // expects none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    emit edit.ButtonClicked();
    EXPECT_FALSE(edit.findChild<QCalendarWidget*>());
}

TEST(HotKeyEdit, TakesTheKeysOfTheDialogWithControlOrAltButNotWhileReadOnly)
{
    THotKeyEdit edit;
    int changes = 0;
    QObject::connect(&edit, &THotKeyEdit::ValueChanged, [&] { ++changes; });
    // Without a modifier these keys belong to the dialog: Enter confirms, Tab moves on and Escape
    // closes. With Alt or Ctrl they are recorded as chords.
    for (const auto& [key, modifiers, text] : {std::tuple{Qt::Key_Return, Qt::AltModifier, "Alt+Enter"},
                                               {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
                                               {Qt::Key_Escape, Qt::AltModifier, "Alt+Esc"}}) {
        QTest::keyClick(&edit, key, modifiers);
        EXPECT_EQ(edit.text(), text);
    }
    // With Ctrl, Backspace is a chord and does not clear the edit. Pressing it twice sets the same
    // value again, so the pair adds one change to the three above.
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "Ctrl+BkSp");
    EXPECT_EQ(changes, 4);
    // Escape closes the dialog.
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), "Ctrl+BkSp");
    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_F5);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "Ctrl+BkSp");
}

TEST(SpinEdit, ReadsTypedThousandsSeparatorsAndTakesARangeThatEndsBeforeItBegins)
{
    TSpinEdit edit(0, 1000000);
    edit.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    edit.SetThousandsSeparators(true);
    edit.SetValue(1234);
    EXPECT_EQ(edit.text(), "1,234");
    // End puts the cursor behind "1,234", so the 5 makes "1,2345". The separator no longer stands
    // at a thousand, but the text still has to be read as 12345.
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, "5");
    EXPECT_EQ(edit.Value(), 12345);
    edit.SetValue(1048576);
    EXPECT_EQ(edit.text(), "1,000,000");

    // As the pages of an empty report: from 1 to 0.
    edit.SetRange(1, 0);
    // The maximum is raised to the minimum, so the range holds the single number 1 and the old
    // value is pulled into it.
    EXPECT_EQ(edit.Maximum(), 1);
    EXPECT_EQ(edit.Value(), 1);
}

TEST(ButtonEdits, OfferNoClearingWhileReadOnlyAndShowTheWholeFont)
{
    QLineEdit edit;
    AddClearButton(edit);
    edit.setReadOnly(true);
    edit.setText("DEPT");
    // The edit does hold text, so here the read-only state alone keeps the clear action hidden.
    EXPECT_FALSE(edit.findChild<QAction*>("aClear")->isVisible());

    TFontEdit font;
    QFont chosen("Monospace", 11);
    chosen.setBold(true);
    chosen.setItalic(true);
    font.SetValue(chosen);
    // The style names come last, Bold before Italic, and a style that is switched off leaves its
    // name out.
    EXPECT_TRUE(font.text().endsWith(", Bold, Italic")) << font.text();
    chosen.setBold(false);
    font.SetValue(chosen);
    EXPECT_TRUE(font.text().endsWith(", Italic") && !font.text().contains("Bold")) << font.text();
}

TEST(Calculator, TickedUnlimitedLocksTheFieldsAndUntickedCountsThemAgain)
{
    QWidget anchor;
    QString result;
    ASSERT_TRUE(ShowCalculator(anchor, CalculatorUnit::Kilobytes, "2048", [&](const QString& text) { result = text; }));
    auto* unlimited = anchor.findChild<QCheckBox*>("chUnlimited");
    auto* megabytes = anchor.findChild<TSpinEdit*>("seMegabytes");
    ASSERT_TRUE(unlimited && megabytes);
    unlimited->setChecked(true);
    EXPECT_FALSE(megabytes->isEnabled());
    unlimited->setChecked(false);
    EXPECT_TRUE(megabytes->isEnabled());
    // The 2048 kilobytes opened as 2 megabytes. With 3 in that field OK gives 3 * 1024 = 3072, so
    // the fields count again once the box is unticked and UNLIMITED is not returned.
    megabytes->SetValue(3);
    anchor.findChild<QAbstractButton*>("buBOk")->click();
    EXPECT_EQ(result, "3072");
}

TEST(TreeComboBox, OpensOnEitherArrowAndTellsOfAChoiceOnlyWhenItChanges)
{
    TTreeComboBox box;
    TTreeNode* emp = box.Tree().Add({"EMP"});
    TTreeNode* dept = box.Tree().Add({"DEPT"});
    QStringList chosen;
    QObject::connect(&box, &TTreeComboBox::NodeChosen, [&](TTreeNode* node) { chosen.append(node->Text()); });
    box.show();
    // In a plain combo box these keys move the selection without opening the list; here both have
    // to open the tree.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(&box, key);
        EXPECT_TRUE(box.Tree().isVisible()) << key;
        box.hidePopup();
    }
    // Choosing EMP a second time is no change, so three choices give two reports.
    for (TTreeNode* node : {emp, emp, dept}) {
        box.showPopup();
        box.Tree().SetFocusedNode(node);
        QTest::keyClick(&box.Tree(), Qt::Key_Return);
    }
    EXPECT_EQ(chosen, QStringList({"EMP", "DEPT"}));
    EXPECT_EQ(box.currentText(), "DEPT");
}

TEST(Popup, OpensAboveAControlAtTheFootOfTheScreenAndStaysOnIt)
{
    QWidget anchor;
    const QRect screen = anchor.screen()->availableGeometry();
    // The anchor leaves about 60 pixels to the right and less than 30 below, too little for a
    // popup of 200 by 150. It has to open above the anchor and move left to stay on the screen.
    anchor.setGeometry(screen.right() - 60, screen.bottom() - 30, 50, 20);
    anchor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&anchor));
    TPopup popup(&anchor);
    popup.ShowAt(anchor, {200, 150});
    const QRect placed = popup.geometry();
    EXPECT_EQ(placed.size(), QSize(200, 150));
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << ',' << placed.y();
    EXPECT_LE(placed.bottom(), anchor.geometry().top());
    popup.hide();

    anchor.move(screen.left() + 10, screen.top() + 10);
    popup.ShowAt(anchor, {200, 150});
    // With enough room the popup hangs directly below the anchor, left edges in line.
    EXPECT_EQ(popup.geometry().topLeft(), anchor.mapToGlobal(QPoint(0, anchor.height())));
}

TEST(SpinEdit, WaitsForADigitAfterAMinusAndShowsWhatItHoldsWhenLeft)
{
    TSpinEdit edit(-10, 10);
    edit.SetValue(5);
    QList<qint64> told;
    QObject::connect(&edit, &TSpinEdit::ValueChanged, [&](qint64 value) { told.append(value); });
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    // A minus alone is no number yet, so the 5 stays and nothing is told. The 3 then makes -3, and
    // the 0 makes -30, which is held at -10. Return rewrites the text without telling of a further
    // change.
    QTest::keyClicks(&edit, "-");
    EXPECT_EQ(edit.Value(), 5);
    QTest::keyClicks(&edit, "30");
    EXPECT_EQ(edit.Value(), -10);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "-10");
    EXPECT_EQ(told, QList<qint64>({-3, -10}));
}

TEST(FileNameEdit, BrowsesFromTheTypedFileAndNotWhileReadOnly)
{
    test::TPickerScript pickers;
    // One answer is enough, because the second Alt+Down comes when the edit is read-only and must
    // not open a dialog.
    pickers.AnswerFile("/scripts/new.sql");
    TFileNameEdit edit(FileDialogKind::Open, Filter, "sql");
    edit.setText("/scripts/old.sql");
    QStringList chosen;
    QObject::connect(&edit, &TFileNameEdit::FileChosen, [&](const QString& file) { chosen.append(file); });
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    // The typed path is handed to the dialog, so browsing starts from it.
    EXPECT_EQ(pickers.LastOptions.FileName, "/scripts/old.sql");
    EXPECT_EQ(edit.text(), "/scripts/new.sql");
    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(chosen, QStringList({"/scripts/new.sql"}));
}

} // namespace
} // namespace quillon
