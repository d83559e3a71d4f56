/*
 * Checks how the texts of open windows follow a change of language and come back, on small forms
 * whose controls carry known texts. A test installs a hook that answers a text request with a
 * string built from the key, mostly together with its section, has the windows localized, and
 * compares what the controls then show. The hook is shared by all forms, and replacing it changes
 * nothing on screen until a localizing call follows. The expected strings therefore spell out the
 * section and key under which each text is looked up.
 */
#include "controls/kit.h"
#include "controls/support/window_testing.h"
#include <QCalendarWidget>
#include <QToolButton>

namespace quillon::test {
namespace {

class TNameFrame : public TLocalizedFrame {
public:
    // The caption "&Name" becomes a label beside the edit, which the tests find as labelName.
    explicit TNameFrame(QWidget* parent) : TLocalizedFrame(parent) { Lay(this, Form{{"&Name", edName}}); }
    CONTROL(QLineEdit, edName, "typed");
};

class TfmTranslated : public TKeshBaseForm {
public:
    TfmTranslated()
    {
        SetCaption("Table");
        Lay(this, Column{pcMain, laStatus, chSecret});
        Lay(pcMain->AddPage(tsGeneral), Column{frmName, cbOrder, rgKind});
        Localizer.Exclude(chSecret);
        // Counts reported changes, so that a test can tell a translation of the items from a
        // choice by the user.
        WhenChanged({cbOrder, rgKind}, [this] { ++Edits; });
    }

    int Edits = 0;
    CONTROL(TPageControl, pcMain);
    CONTROL(TTabSheet, tsGeneral, "General");
    CONTROL(TNameFrame, frmName);
    CONTROL(QComboBox, cbOrder, QStringList{"Up", "Down"});
    CONTROL(TRadioGroup, rgKind, "Kind", QStringList{"Heap", "Index"});
    CONTROL(QLabel, laStatus, "Ready");
    CONTROL(QCheckBox, chSecret, "Secret");
    COMMAND(aPrint, "Print");

private:
    // Replaces the designed "Ready" at run time; a language change must then leave "3 rows"
    // standing.
    void FormCreate() override { laStatus->setText("3 rows"); }
};

class Localizer : public testing::Test {
protected:
    // Runs after a failed test too, so no hook reaches the next one.
    ~Localizer() override { SetLocalizedTextHook({}); }

    /// A language in which each text is its own section and key.
    static void ShowKeys()
    {
        SetLocalizedTextHook(
            [](const QString& key, const QString&, const QString& section) { return section + ':' + key; });
        LocalizeAllForms();
    }
};

TEST_F(Localizer, TranslatesDesignedTextsByClassAndNameAndBringsThemBack)
{
    const auto form = CreateForm<TfmTranslated>();
    const TDriver ui(*form);
    // Each entry is key=text with items numbered from 0, so "Down" is cbOrder.Items.1.
    EXPECT_THAT(form->Localizer.DefaultTexts(), testing::IsSupersetOf({"Caption=Table", "cbOrder.Items.1=Down"}));

    ShowKeys();
    EXPECT_EQ(form->Caption(), "fmTranslated:Caption");
    EXPECT_EQ(form->pcMain->tabText(0), "fmTranslated:tsGeneral.Caption");
    EXPECT_EQ(form->rgKind->Items().last(), "fmTranslated:rgKind.Items.1");
    EXPECT_EQ(form->aPrint->toolTip(), "fmTranslated:aPrint.Hint");
    EXPECT_EQ(ui.Text("cbOrder"), "fmTranslated:cbOrder.Items.0");
    // A frame's texts are looked up under its own class name, not under the section of the form
    // that holds it.
    EXPECT_EQ(ui.Text("labelName"), "TNameFrame:labelName.Caption");
    EXPECT_EQ(ui.Text("edName"), "typed");
    EXPECT_EQ(ui.Text("laStatus"), "3 rows");
    EXPECT_EQ(ui.Text("chSecret"), "Secret");
    // A form created while the hook is set comes up translated, with no further LocalizeAllForms.
    EXPECT_EQ(CreateForm<TfmTranslated>()->aPrint->text(), "fmTranslated:aPrint.Caption");

    SetLocalizedTextHook({});
    LocalizeAllForms();
    EXPECT_EQ(form->Caption(), "Table");
    EXPECT_EQ(ui.Text("labelName"), "&Name");
    EXPECT_EQ(ui.Text("cbOrder"), "Up");
    EXPECT_EQ(form->Edits, 0);
    form->cbOrder->setCurrentIndex(1);
    // Shows that the handler is still connected, so the zero above means that translating both
    // ways reported no change.
    EXPECT_EQ(form->Edits, 1);
}

TEST_F(Localizer, AWindowMayKeepSomeOfItsPropertiesOutOfTheLanguage)
{
    const auto form = CreateForm<TfmTranslated>();
    // Only the window's own caption has the bare key "Caption"; a control's key starts with its
    // name, as in aPrint.Hint, and passes.
    form->Localizer.OnPropertyLocalizing = [](const QObject&, const QString& key) { return key != "Caption"; };
    ShowKeys();
    EXPECT_EQ(form->Caption(), "Table");
    EXPECT_EQ(form->aPrint->toolTip(), "fmTranslated:aPrint.Hint");
}

/// A control that is made after a window was translated is translated at the next language, also where it takes the
/// place in memory of a control that was deleted, which the localizer had seen.
TEST_F(Localizer, TranslatesAControlMadeInThePlaceOfADeletedOne)
{
    QWidget window;
    TQFormLocalizer localizer(window);
    SetLocalizedTextHook(
        [](const QString& key, const QString&, const QString& section) { return section + ':' + key; });
    auto* first = new QLabel("First", &window);
    first->setObjectName("laFirst");
    localizer.Localize("fmWindow");
    EXPECT_EQ(first->text(), "fmWindow:laFirst.Caption");
    // Kept only to compare addresses; it is never dereferenced after the delete.
    const void* place = first;
    delete first;
    // Whether the allocator reuses the address is not certain, so two rounds are made and a
    // failure message says which case it was.
    for (const char* name : {"laSecond", "laThird"}) {
        auto* next = new QLabel("Next", &window);
        next->setObjectName(name);
        localizer.Localize("fmWindow");
        EXPECT_EQ(next->text(), "fmWindow:" + QString(name) + ".Caption")
            << (place == next ? "in the place of the deleted one" : "elsewhere");
        place = next;
        delete next;
    }
}

/// A label that takes its text from the language each time the language changes, as a grid's hints do.
class THintLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            setText(GetLocalizedText("sHint", "Drag here"));
        QLabel::changeEvent(event);
    }
};

TEST_F(Localizer, ATextOutsideTheNamedControlsOfAWindowFollowsTheLanguage)
{
    QWidget window;
    // Neither the label nor its parent has an object name, so the text can change only through the
    // LanguageChange event.
    auto* hint = new THintLabel("Drag here", new QWidget(&window));
    window.show();
    SetLocalizedTextHook([](const QString& key, const QString&, const QString&) { return "[" + key + "]"; });
    LocalizeAllForms();
    EXPECT_EQ(hint->text(), "[sHint]");
    SetLocalizedTextHook({});
    LocalizeAllForms();
    EXPECT_EQ(hint->text(), "Drag here");
}

class TfmCalendar : public TKeshBaseForm {
public:
    TfmCalendar()
    {
        SetCaption("Dates");
        Lay(this, Column{caDay, laEmpty, cbHistory, tbPrint});
        cbHistory->addItems({"SCOTT", "HR"});
        // The button shows the action's text, so it is translated through aPrint and must list no
        // text under tbPrint.
        tbPrint->setDefaultAction(aPrint);
    }
    CONTROL(QCalendarWidget, caDay);
    CONTROL(QComboBox, cbHistory, with::Editable);
    CONTROL(QToolButton, tbPrint);
    COMMAND(aPrint, "Print");
    CONTROL(QLabel, laEmpty);
};

TEST_F(Localizer, LeavesThePartsOfQtsControlsAndEmptyTextsAlone)
{
    const auto form = CreateForm<TfmCalendar>();
    const TDriver ui(*form);
    const QStringList texts = form->Localizer.DefaultTexts();
    EXPECT_TRUE(texts.contains("Caption=Dates"));
    for (const QString& line : texts)
        EXPECT_FALSE(line.startsWith("qt_") || line.startsWith("tbPrint.") || line.endsWith('=')) << line.toStdString();
    // Texts of the calendar's inner buttons before the language changes, compared with those
    // afterwards.
    const QStringList months = [&] {
        QStringList texts;
        for (const QToolButton* button : form->caDay->findChildren<QToolButton*>())
            texts.append(button->text());
        return texts;
    }();
    ShowKeys();
    EXPECT_EQ(form->Caption(), "fmCalendar:Caption");
    EXPECT_EQ(ui.Text("laEmpty"), "");
    // What was typed before, and a button that shows its command.
    EXPECT_EQ(form->cbHistory->itemText(0), "SCOTT");
    EXPECT_EQ(form->tbPrint->text(), "fmCalendar:aPrint.Caption");
    QStringList after;
    for (const QToolButton* button : form->caDay->findChildren<QToolButton*>())
        after.append(button->text());
    EXPECT_EQ(after, months);
}

} // namespace
} // namespace quillon::test
