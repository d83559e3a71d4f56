/*
 * Loads destination and source fields into a three-list mapping frame, presses its buttons by name
 * and checks the pairs made, the fields left over, the focus and the change event. A small struct
 * owns the form and points to the frame on it, so the pointers the tests take from it are good
 * only while that struct lives.
 */
#include "shell/frames/triple_list.h"

#include "controls/support/window_testing.h"

namespace quillon::test {
namespace {

/// A form of the three lists alone.
struct TListsForm {
    TListsForm() { Lay(Form.get(), Column{Lists}); }
    TListsForm(const QStringList& destinations, const QStringList& sources) : TListsForm()
    {
        Lists->SetDestinationFields(destinations);
        Lists->SetSourceFields(sources);
    }
    // Declared before Lists because members are initialised in declaration order and the frame is
    // created on Form.get(). Swapped, it would be handed a pointer that is not yet set.
    FormPtr<TKeshBaseForm> Form = CreateForm<TKeshBaseForm>();
    TfrTripleList* Lists = MakeControl<TfrTripleList>(Form.get(), "frmFields");
};

} // namespace

TEST(TripleList, MapsFieldsAndGivesThemBackInTheirOrder)
{
    const TListsForm shown;
    const auto& form = shown.Form;
    TfrTripleList* lists = shown.Lists;
    lists->SetDestinationFields({"A", "B", "C", "D", "E"});
    lists->SetSourceFields({"x", "y", "z"});
    TDriver ui(*form);

    ui.Click("buAutoFill").Click("buAdd");
    // Auto-fill pairs by position until the shorter list ends, giving A-x, B-y and C-z. The added
    // D-x shows that a source already used can serve another destination.
    EXPECT_EQ(lists->Mappings(), (QList<TfrTripleList::TMapping>{{"A", "x"}, {"B", "y"}, {"C", "z"}, {"D", "x"}}));
    lists->tlMap->SetFocusedNode(lists->tlMap->Node(1));
    ui.Click("buRemove");
    EXPECT_EQ(lists->tlDestination->Texts(), (QStringList{"B", "E"}));
    // Clearing puts the mapped fields after those that were left.
    ui.Click("buClear");
    EXPECT_EQ(lists->tlDestination->Texts(), (QStringList{"B", "E", "A", "C", "D"}));
    EXPECT_FALSE(ui.IsEnabled("buRemove"));
    // With nothing mapped there is nothing to clear.
    EXPECT_FALSE(ui.IsEnabled("buClear"));
    ui.Click("buAdd");
    EXPECT_TRUE(ui.IsEnabled("buClear"));
}

TEST(TripleList, AutoFillFocusesTheFirstPairAndTakingTheLastDestinationLeavesTheFocusInTheMap)
{
    const TListsForm shown;
    const auto& form = shown.Form;
    TfrTripleList* lists = shown.Lists;
    lists->SetDestinationFields({"A", "B", "C"});
    lists->SetSourceFields({"x", "y"});
    TDriver ui(*form);
    ui.Click("buAutoFill");
    EXPECT_EQ(lists->tlMap->FocusedNode(), lists->tlMap->Node(0));
    ui.Click("buAdd");
    ASSERT_EQ(lists->tlDestination->Count(), 0);
    EXPECT_EQ(form->focusWidget(), lists->tlMap);
}

TEST(TripleList, AFieldTakenBackIntoAnEmptyDestinationListIsFocusedThereForTheNextPair)
{
    const TListsForm shown({"A", "B"}, {"x", "y"});
    const auto& form = shown.Form;
    TfrTripleList* lists = shown.Lists;
    TDriver ui(*form);
    ui.Click("buAutoFill");
    ASSERT_EQ(lists->tlDestination->Count(), 0);
    lists->tlMap->SetFocusedNode(lists->tlMap->Node(0));
    ui.Click("buRemove");
    ASSERT_EQ(lists->tlDestination->Count(), 1);
    // Both fields were mapped, so the list had no node left to focus. Add works on the focused
    // field, and the one that comes back has to take the focus for it to be enabled.
    EXPECT_EQ(lists->tlDestination->FocusedNode(), lists->tlDestination->Node(0));
    EXPECT_TRUE(ui.IsEnabled("buAdd"));
}

TEST(TripleList, EachPairTakesTheNextSourceAndClearingRestoresTheLoadedOrder)
{
    const TListsForm shown;
    const auto& form = shown.Form;
    TfrTripleList* lists = shown.Lists;
    lists->SetDestinationFields({"A", "B", "C", "D"});
    lists->SetSourceFields({"x", "y", "z"});
    TDriver ui(*form);

    lists->tlDestination->SetFocusedNode(lists->tlDestination->Node(2));
    ui.Click("buAdd");
    lists->tlDestination->SetFocusedNode(lists->tlDestination->Node(0));
    ui.Click("buAdd");
    // Pairs stand in the order in which they were made, not in that of the destinations. The
    // source moves on by itself: C took x, A took y, and z is focused next.
    EXPECT_EQ(lists->Mappings(), (QList<TfrTripleList::TMapping>{{"C", "x"}, {"A", "y"}}));
    EXPECT_EQ(lists->tlSource->FocusedNode()->Text(), "z");
    // The fields mapped last to first go back in the order in which they were loaded.
    ui.Click("buClear");
    EXPECT_EQ(lists->tlDestination->Texts(), (QStringList{"B", "D", "A", "C"}));
    EXPECT_TRUE(lists->Mappings().isEmpty());
}

TEST(TripleList, EachButtonTellsItsOwnerOfTheChange)
{
    const TListsForm shown({"A", "B"}, {"x", "y"});
    const auto& form = shown.Form;
    TfrTripleList* lists = shown.Lists;
    TDriver ui(*form);
    QList<int> mapped;
    // The handler reads the mappings at the moment it is told, so the event has to come after the
    // change. One entry per click also shows that auto-fill announces its two pairs once.
    lists->OnChange.Subscribe([&] { mapped += int(lists->Mappings().size()); });
    for (const char* button : {"buAdd", "buRemove", "buAutoFill", "buClear"})
        ui.Click(button);
    EXPECT_EQ(mapped, (QList<int>{1, 0, 2, 0}));
}

} // namespace quillon::test
