#include "controls/editors/property_grid.h"
#include "controls/support/window_testing.h"

#include <QComboBox>

namespace quillon::test {
namespace {

TEST(PropertyGrid, TellsOfEachEditAndShowsTheValueThatHoldsWhenOneIsRefused)
{
    TPropertyGrid grid;
    QStringList told;
    grid.OnChanged = [&](const QString& name, const QString& value) {
        if (value.isEmpty())
            throw EError(name + " cannot be empty");
        told << name + "=" + value;
    };
    grid.SetProperties({{"Name", "Memo1"}, {"Bold", "False", {"True", "False"}}});
    EXPECT_TRUE(told.isEmpty()) << "listing is no edit";
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable) << "names stay";

    grid.SetValue("Name", "Title");
    grid.SetValue("Bold", "True");
    EXPECT_EQ(told, (QStringList{"Name=Title", "Bold=True"}));
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Name cannot be empty");
        grid.SetValue("Name", "");
    }
    EXPECT_EQ(grid.Value("Name"), "Title");
    EXPECT_EQ(grid.Value("Missing"), "");
}

TEST(PropertyGrid, OffersTheChoicesOfAPropertyInAList)
{
    TPropertyGrid grid;
    grid.SetProperties({{"Text", "abc"}, {"Align", "Center", {"Left", "Center", "Right"}}});
    TDriver ui(grid);
    grid.setCurrentCell(1, 1);
    grid.editItem(grid.item(1, 1));
    Settle();
    auto* list = grid.findChild<QComboBox*>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), "Center");
}

} // namespace
} // namespace quillon::test
