/*
 * Puts the kit's lists, editors and panels in one window, checks that values bound to the editors
 * come back unchanged, and saves pictures of the pages, popups and icons. TfmWidgets lays out and
 * fills its controls while it is created. TSampleValues binds its fields to the editors of such a
 * form: Load shows the fields, Store writes the editors back into them. BindTo must therefore come
 * before either, and the values must live as long as the bindings are used.
 */
#include "controls/editors/button_edit.h"
#include "controls/editors/calculators.h"
#include "controls/editors/date_edit.h"
#include "controls/editors/decimal_edit.h"
#include "controls/editors/hot_key_edit.h"
#include "controls/editors/tree_combo_box.h"
#include "controls/kit.h"
#include "controls/panels/dual_list.h"
#include "controls/panels/nav_bar.h"
#include "controls/panels/nav_pane.h"
#include "controls/panels/splitter.h"
#include "controls/panels/wizard_info_panel.h"

#include "controls/support/window_testing.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>

namespace quillon {
namespace {

/// A window with each of the kit's lists, editors and panels.
class TfmWidgets : public TKeshBaseForm {
public:
    COMMAND(aCompile, "Compile", "run-build");
    COMMAND(aPrint, "Print", "document-print");
    CONTROL(TSplitter, spNavBar);
    CONTROL(TNavBar, nbNavBar);
    CONTROL(TImageComboBox, icbDatabases);
    CONTROL(TTreeComboBox, tlcObject);
    CONTROL(TPageControl, pcPages);

    CONTROL(TNavPane, npExplorer);
    CONTROL(TTreeList, tlExplorer);
    CONTROL(TTreeList, tlFiles);

    CONTROL(TSpinEdit, seSize, 1, TSpinEdit::Largest);
    CONTROL(TDecimalEdit, seLimit);
    CONTROL(QComboBox, cbExtent, QStringList{"DEFAULT"}, with::Editable);
    CONTROL(TSpinButton, sbExtent);
    CONTROL(TCalculatorButton, peExtent);
    CONTROL(TFileNameEdit, edFile, FileDialogKind::Save, "SQL Scripts (*.sql)|*.sql", "sql");
    CONTROL(TDirectoryEdit, edFolder);
    CONTROL(TFontEdit, edFont);
    CONTROL(TColorBox, cbColor);
    CONTROL(TDateEdit, edStart);
    CONTROL(THotKeyEdit, hkRun);
    CONTROL(TCheckComboBox, ccbEvents, QStringList{"JOB_STARTED", "JOB_SUCCEEDED", "JOB_FAILED"});
    CONTROL(TRadioGroup, rgDirection, "Direction", QStringList{"&Forward", "&Backward"});
    CONTROL(TCheckGroup, cgStyle, "Style", QStringList{"Bold", "Italic"});
    CONTROL(TCheckList, clDays, QStringList{"Monday", "Tuesday", "Wednesday"});

    CONTROL(TWizardInfoPanel, wipWizard, "Export Data");
    CONTROL(TExtraDualList, dlFields);

protected:
    void FormCreate() override
    {
        TKeshBaseForm::FormCreate();
        SetDefaultSize(980, 520);
        Lay(this, Flush{Panes{spNavBar, {nbNavBar, Padded{pcPages}}}});
        spNavBar->SetControl(nbNavBar, 200);
        Lay(pcPages->AddPage("tsLists", "Lists"), Row{Grow{npExplorer, 1}, Grow{tlFiles, 2}});
        Lay(pcPages->AddPage("tsEditors", "Editors"),
            Column{Form{{"Size", seSize, "Extent", Row{cbExtent, sbExtent, peExtent}},
                        {"File", edFile, "Folder", edFolder},
                        {"Font", edFont, "Colour", cbColor},
                        {"Start", edStart, "Hot key", hkRun},
                        {"Limit", seLimit, "Events", ccbEvents}},
                   Row{rgDirection, cgStyle}, clDays});
        Lay(pcPages->AddPage("tsWizard", "Wizard"), Column{wipWizard, dlFields});
        sbExtent->Attach(cbExtent);
        peExtent->Attach(cbExtent);
        wipWizard->SetComments({"Select the fields to export"});
        for (const char* field : {"EMPNO", "ENAME", "JOB", "HIREDATE"})
            dlFields->AddAvailableItem(field, ObjectKind::Field);
        FillNavBar();
        FillExplorer();
        FillFiles();
    }

private:
    void FillNavBar()
    {
        icbDatabases->Add("SCOTT on ORCL", ObjectKind::ConnectedDatabase);
        tlcObject->SetCurrentNode(
            tlcObject->Tree().Add({"SCOTT"}, ObjectKind::Schema)->Add({"EMP"}, ObjectKind::Table));
        nbNavBar->AddGroup("ngDatabase", "Database")->AddControl(icbDatabases);
        nbNavBar->AddGroup("ngObject", "Object")->AddControl(tlcObject);
        nbNavBar->AddGroup("ngGeneral", "General", {aCompile, aPrint});
        nbNavBar->AddGroup("ngTools", "Tools")->SetExpanded(false);
        aPrint->setEnabled(false);
    }

    void FillExplorer()
    {
        npExplorer->AddGroup(tlExplorer, "Databases", KindIcon(ObjectKind::Database));
        npExplorer->AddGroup(new TTreeList, "Windows List", Icon("window"));
        TTreeNode* host = tlExplorer->Add({"localhost"}, ObjectKind::ConnectedHost);
        TTreeNode* database = host->Add({"ORCL"}, ObjectKind::ConnectedDatabase);
        // Each kind becomes a folder under ORCL with one EMP in it. The order of this list counts:
        // the next lines reach the package as child 2 and the trigger as child 3.
        for (const ObjectKind kind : {ObjectKind::Table, ObjectKind::View, ObjectKind::Package, ObjectKind::Trigger})
            database->Add({GetKindCaption(kind)}, ObjectKindTreeImageIndex(kind))->Add({"EMP"}, kind);
        database->Child(2)->Child(0)->SetImage(KindIcon(ObjectKind::Package, IconOverlay::Invalid));
        database->Child(3)->Child(0)->SetImage(KindIcon(ObjectKind::Trigger, IconOverlay::Disabled));
        host->Add({"TEST"}, ObjectKind::DisconnectedDatabase);
        // Both fields are set on each call, so a node that matches neither condition gets plain
        // text and no suffix. ORCL is bold, while TEST is not, as its kind is
        // DisconnectedDatabase.
        tlExplorer->OnGetCellStyle = [](const TTreeNode& node, int, TCellStyle& style) {
            style.Bold = node.Kind() == ObjectKind::ConnectedDatabase;
            style.Suffix = node.Level() == 2 ? Format("(%d)", node.Count()) : QString();
        };
        tlExplorer->ExpandBranch();
    }

    void FillFiles()
    {
        // The columns are reached by their index from here on: 0 name, 1 autoextend, 2 next, 3
        // maximum. A new column before the last one would move the button that column 3 stands
        // for.
        tlFiles->SetColumns({{"tlcName", "Name", 0, Cell::Text},
                             {"tlcExtend", "Autoextend", 80, Cell::Check, {}, "Growth"},
                             {"tlcNext", "Next", 80, Cell::Integer, {}, "Growth"},
                             {"tlcMaximum", "Max Size", 120, Cell::Button}});
        tlFiles->Column(3).OnButtonClick = [this](TTreeNode& node) {
            ShowCalculator(*tlFiles, CalculatorUnit::Seconds, node.Text(3), [](const QString&) {});
        };
        tlFiles->SetGridLines(true);
        tlFiles->Add({"users01.dbf", true, 1048576, "UNLIMITED"}, ObjectKind::Tablespace);
        // The focused row is the one whose calculator the gallery opens: 93784 seconds are 1 day,
        // 2 hours, 3 minutes and 4 seconds, so no part of the time is zero.
        tlFiles->SetFocusedNode(tlFiles->Add({"users02.dbf", false, 0, "93784"}, ObjectKind::Tablespace), 3);
    }
};

struct TSampleValues {
    // Above 4,294,967,295, so a step through 32 bits would bring back 705,032,704 and fail the
    // comparison.
    qint64 Size = 5'000'000'000;
    // Has 28 significant digits, more than a double can hold, so a detour through floating point
    // would show.
    TDecimal Limit = *TDecimal::Parse(u"1234567890123456789012345.678");
    QString File = "/data/extract.sql";
    TColor Color = clWindowText;
    QDateTime Start{QDate(2024, 2, 29), QTime(7, 5), Qt::UTC};
    TShortCut Key = TextToShortCut("Ctrl+F9");
    // One bit for each item, the lowest for the first: 0b101 checks items 0 and 2, JOB_STARTED and
    // JOB_FAILED.
    int Events = 0b101;
    bool Backward = true;
    int Style = 0b10;
    int Days = 0b011;
    // Stands in the reverse of the order in which the form offers these two, and QStringList
    // compares in order, so the sequence has to survive as well.
    QStringList Fields{"JOB", "ENAME"};

    // Compares each field. A field added here also needs its binding below and a different value
    // in the test's second object, or the comparison can't notice that it never travelled.
    bool operator==(const TSampleValues&) const = default;

    void BindTo(TfmWidgets& form)
    {
        // One form may be bound twice in turn, as the first test does; without this the earlier
        // object's bindings would stay in place beside the new ones.
        form.Bindings.Clear();
        form.Bind(form.seSize, Size);
        form.Bind(form.seLimit, Limit);
        form.Bind(form.edFile, File);
        form.Bind(form.cbColor, Color);
        form.Bind(form.edStart, Start);
        form.Bind(form.hkRun, Key);
        form.Bind(form.ccbEvents, Events);
        form.Bind(form.rgDirection, Backward);
        form.Bind(form.cgStyle, Style);
        form.Bind(form.clDays, Days);
        form.Bind(form.dlFields, Fields);
    }
};

TEST(Widgets, CarryBoundValuesThereAndBack)
{
    const auto form = CreateForm<TfmWidgets>();
    TSampleValues loaded;
    loaded.BindTo(*form);
    form->Bindings.Load();
    EXPECT_EQ(form->hkRun->text(), "Ctrl+F9");
    EXPECT_EQ(form->ccbEvents->currentText(), "JOB_STARTED, JOB_FAILED");

    // Each value differs from the sample, so an editor whose Store does nothing is caught. The
    // values go by the order of the fields in the struct.
    TSampleValues stored{0, {}, {}, clRed, {}, {}, 0, false, 0, 0, {}};
    stored.BindTo(*form);
    form->Bindings.Store();
    EXPECT_TRUE(stored == loaded);
}

TEST(GalleryWidgets, ListsEditorsAndPanels)
{
    const auto form = CreateForm<TfmWidgets>();
    TSampleValues values;
    values.BindTo(*form);
    form->Bindings.Load();
    test::SavePages(*form, "controls-widgets");

    const std::pair<const char*, std::function<void()>> popups[] = {
        {"controls-byte-calculator", [&] { form->peExtent->click(); }},
        {"controls-time-calculator", [&] { form->tlFiles->Column(3).OnButtonClick(*form->tlFiles->FocusedNode()); }},
        {"controls-tree-combo", [&] { form->tlcObject->showPopup(); }},
        {"controls-check-combo", [&] { form->ccbEvents->showPopup(); }}};
    for (const auto& [name, open] : popups) {
        open();
        // Closing may delete the popup, and a QPointer then turns null instead of dangling. Each
        // popup is closed before the next is opened, so one that fails to open isn't mistaken for
        // the one before.
        const QPointer<QWidget> popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << name;
        test::SavePicture(*popup, name);
        popup->close();
    }
}

TEST(GalleryWidgets, Icons)
{
    QListWidget sheet;
    sheet.setViewMode(QListView::IconMode);
    sheet.setIconSize({32, 32});
    sheet.setGridSize({110, 70});
    sheet.setWordWrap(true);
    // Each file becomes an item named by the part of its name before the first dot. The sheet owns
    // the items and deletes them with itself.
    for (const QFileInfo& file : QDir(":/controls/icons").entryInfoList())
        new QListWidgetItem(Icon(file.baseName()), file.baseName(), &sheet);
    sheet.resize(1340, 600);
    test::SavePicture(sheet, "controls-icons");
}

} // namespace
} // namespace quillon
