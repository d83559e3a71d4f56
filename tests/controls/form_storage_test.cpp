#include "controls/forms/form_storage.h"
#include "controls/kit.h"
#include "controls/support/dialog_script.h"
#include "controls/support/window_testing.h"
#include "controls/tree/tree_list.h"

#include <QMdiArea>
#include <QScreen>

namespace quillon::test {
namespace {

class TfmStored : public TKeshBaseForm {
public:
    explicit TfmStored(const QString& section, int version = 2) : FormStorage(*this, version)
    {
        Lay(this, chDetails);
        FormStorage.Key = "\\Forms";
        FormStorage.Section = section;
        FormStorage.DeclareValue("MessageHeight", 120);
        FormStorage.AddStoredProperty(chDetails, "checked");
    }

    TFormStorage FormStorage;
    CONTROL(QCheckBox, chDetails);
};

void Store(const QString& section, const QRect& place)
{
    const auto form = CreateForm<TfmStored>(section);
    form->setGeometry(place);
    form->chDetails->setChecked(true);
    form->FormStorage.SetStoredValue("MessageHeight", 75);
    form->FormStorage.SaveFormPlacement();
}

TEST(FormStorage, RestoresPlaceAndValuesOfItsSectionAndVersionOnly)
{
    const QRect place(40, 50, 300, 200);
    Store("Editor", place);

    const auto form = CreateForm<TfmStored>("Editor");
    EXPECT_TRUE(form->FormStorage.RestoreFormPlacement());
    EXPECT_EQ(form->geometry(), place);
    EXPECT_EQ(form->FormStorage.StoredValue("MessageHeight"), QVariant(75));
    EXPECT_TRUE(form->chDetails->isChecked());

    form->FormStorage.Section = "Other";
    EXPECT_FALSE(form->FormStorage.RestoreFormPlacement());
    EXPECT_EQ(form->FormStorage.StoredValue("MessageHeight"), QVariant(120));

    const auto newer = CreateForm<TfmStored>("Editor", 3);
    EXPECT_FALSE(newer->FormStorage.RestoreFormPlacement());
    EXPECT_FALSE(newer->chDetails->isChecked());
}

TEST(FormStorage, WithoutAKeyAValueIsNeitherWrittenNorReadAndItsDefaultCounts)
{
    Store("Editor", {40, 50, 300, 200});
    const auto form = CreateForm<TfmStored>("Editor");
    form->FormStorage.WriteString("Filter", "EMP%");
    form->FormStorage.Key.clear();
    form->FormStorage.WriteString("Filter", "DEPT%");
    EXPECT_EQ(form->FormStorage.ReadString("Filter", "none"), "none");
    EXPECT_EQ(form->FormStorage.ReadInteger("MessageHeight", 7), 7);
    EXPECT_EQ(TRegistryKey("\\").SubKeyNames(), QStringList{"Forms"});
    form->FormStorage.Key = "\\Forms";
    EXPECT_EQ(form->FormStorage.ReadString("Filter", "none"), "EMP%");
}

TEST(FormStorage, RestoresTheOtherPropertiesWhenAControlIsGone)
{
    Store("Editor", {40, 50, 300, 200});
    const auto form = CreateForm<TfmStored>("Editor");
    {
        QCheckBox gone;
        form->FormStorage.AddStoredProperty(&gone, "checked", "Gone");
        form->FormStorage.AddStoredProperty(form->chDetails, "checked");
    }
    form->FormStorage.RestoreFormPlacement();
    EXPECT_TRUE(form->chDetails->isChecked());
}

TEST(FormStorage, AWindowReopensMaximizedOnlyWhenItWasClosedMaximizedAndKeepsItsNormalPlace)
{
    const QRect place(60, 70, 320, 220);
    const struct {
        const char* Closed;
        void (QWidget::*Leave)();
        bool Maximized;
    } cases[] = {
        {"normal", nullptr, false},
        {"maximized", &QWidget::showMaximized, true},
        {"minimized", &QWidget::showMinimized, false},
    };
    for (const auto& [closed, leave, maximized] : cases) {
        {
            const auto form = CreateForm<TfmStored>(closed);
            form->setGeometry(place);
            form->Show();
            if (leave)
                (form->Shell()->*leave)();
            Settle();
            form->FormStorage.SaveFormPlacement();
        }
        const auto again = CreateForm<TfmStored>(closed);
        again->FormStorage.RestoreFormPlacement();
        again->Show();
        Settle();
        EXPECT_EQ(again->isMaximized(), maximized) << closed;
        again->Shell()->showNormal();
        Settle();
        EXPECT_EQ(again->geometry(), place) << closed;
    }
}

TEST(FormStorage, KeepsAListsWidthsInColumnOrderUnderTheNameItIsGiven)
{
    class TfmWithList : public TKeshBaseForm {
    public:
        TfmWithList() : FormStorage(*this, 1)
        {
            Lay(this, tlFields);
            tlFields->SetColumns({{"Name", "Name", 90}, {"Type", "Type", 70}});
            FormStorage.Key = "\\Forms";
            FormStorage.Section = "Table";
            FormStorage.AddStoredProperty(tlFields, "ColumnWidthList", "FieldsColWidth");
        }
        TFormStorage FormStorage;
        CONTROL(TTreeList, tlFields);
    };
    {
        const auto form = CreateForm<TfmWithList>();
        form->tlFields->SetColumnWidthList("150,x");
        EXPECT_EQ(form->tlFields->ColumnWidthList().section(',', 0, 0), "150");
        // A width of none, below none or beyond any screen is a damaged value.
        const QString before = form->tlFields->ColumnWidthList();
        form->tlFields->SetColumnWidthList("0,-3");
        EXPECT_EQ(form->tlFields->ColumnWidthList(), before);
        form->tlFields->SetColumnWidthList("150,99999");
        EXPECT_EQ(form->tlFields->ColumnWidthList().section(',', 1, 1), "10000");
        form->FormStorage.SaveFormPlacement();
    }
    EXPECT_EQ(TRegistryKey("\\Forms\\Table").ReadString("FieldsColWidth").section(',', 0, 0), "150");
    const auto again = CreateForm<TfmWithList>();
    again->FormStorage.RestoreFormPlacement();
    EXPECT_EQ(again->tlFields->columnWidth(0), 150);
}

TEST(FormStorage, KeepsTheWindowOnAScreenAndIgnoresDamagedValues)
{
    Store("Far", QRect(9000, -700, 300, 200));
    const auto form = CreateForm<TfmStored>("Far");
    form->FormStorage.WriteString("MessageHeight", "high");
    form->FormStorage.RestoreFormPlacement();
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->geometry()));
    EXPECT_EQ(form->size(), QSize(300, 200));
    EXPECT_EQ(form->FormStorage.StoredValue("MessageHeight"), QVariant(120));
}

TEST(FormStorage, PlacesAWindowThatBecomesAnMdiChildAfterwards)
{
    const QRect place(40, 50, 300, 200);
    Store("Child", place);
    QMdiArea area;
    area.resize(800, 600);
    const TDriver shown(area);
    const auto form = CreateForm<TfmStored>("Child");
    form->FormStorage.RestoreFormPlacement();
    form->SetMdiArea(&area);
    form->Show();
    Settle();
    EXPECT_EQ(form->Shell()->geometry(), place);
}

TEST(FormStorage, AModalWindowShownAgainLandsWhereItWas)
{
    // The desktop takes the position of a window that becomes a dialog as that of its frame, so each use of a
    // restored dialog would put it lower by the height of its title bar.
    Store("Again", QRect(200, 150, 300, 200));
    for (int use = 0; use < 3; ++use) {
        const auto form = CreateForm<TfmStored>("Again");
        form->FormStorage.RestoreFormPlacement();
        TDialogScript script;
        script.Expect<TfmStored>([&](TDriver& ui) {
            ASSERT_TRUE(WaitFor([&] { return form->windowHandle() && form->windowHandle()->isExposed(); }));
            Settle();
            EXPECT_EQ(form->geometry(), QRect(200, 150, 300, 200)) << use;
            ui.Window().close();
        });
        form->ShowModal();
        form->FormStorage.SaveFormPlacement();
    }
}

} // namespace
} // namespace quillon::test
