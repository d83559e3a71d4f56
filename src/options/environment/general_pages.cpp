// The pages of the environment options about the program as a whole.

#include "controls/tree/tree_list.h"
#include "options/environment/environment_dialog.h"
#include "shell/windows/child_window.h"

#include <QApplication>

namespace quillon {
namespace {

constexpr int SmallestFontSize = 6;
constexpr int FallbackFontSize = 8;
constexpr int LargestSystemFontSize = 18;
constexpr int LargestGridFontSize = 24;

TTreeList* MakeSampleGrid(TControlHost* host)
{
    auto* grid = MakeControl<TTreeList>(host, "SampleGrid");
    std::vector<TColumnSpec> columns;
    for (const char* name : {"ID", "FIRST_NAME", "LAST_NAME", "GENDER", "IS_ACTIVE", "SALARY", "BIRTH_DAY"})
        columns.push_back({{}, name});
    grid->SetColumns(columns);
    grid->SetGridLines(true);
    grid->Add({1, "Ada", "Marsh", "F", "Y", 5200, "1984-03-17"});
    grid->Add({2, "Tom", "Okafor", "M", "N", 4750, "1979-11-02"});
    return grid;
}

} // namespace

void TfmOraOptions::AddPreferencesPage()
{
    auto& options = Settings.GetEnvPreferences();
    auto* restore = New.Check("chSaveDesktop", "Restore desktop on connection to database", options.SaveDesktop);
    auto* unlessOff = New.Check("chNotRestoreDesktop",
                                "Do not restore if 'Refresh objects on connection' database registration option is off",
                                options.NotRestoreDesktopIfNoRefresh);
    auto* resetBars = MakeControl<QPushButton>(this, "buResetToolbars", "Reset all toolbars and menus");
    Lay(AddOptionsPage("tsPreferences", "Preferences", 1000, "configure", 11111, [&options] { options.Init(); }),
        Column{
            New.Check("chShowSplash", "Show splash screen at startup", options.ShowSplash),
            restore,
            Indented{unlessOff},
            New.Check("chSingleInstance", "Disable multiple instances", Inverted(options.MultiInstances)),
            New.Check("chShowDesktopPanel", "Show desktop panel (for MDI environment only)", options.ShowDesktopPanel),
            Gap{},
            Row{resetBars},
        });
    EnableWhen(unlessOff, restore);
    WhenClicked(resetBars, [] {
        const TBusyCursor busy;
        ResetToolbars();
    });
}

void TfmOraOptions::AddConfirmationsPage()
{
    using enum TEnvTranConfirm;
    auto& options = Settings.GetConfirmations();
    Lay(AddOptionsPage("tsConfirmations", "Confirmations", 2000, "question", 11112, [&options] { options.Init(); }),
        Column{
            New.Check("chSaveObject", "Confirm saving the object (or document) upon closing the editor",
                      options.SaveObject),
            New.Check("chDropObject", "Confirm &dropping of object", options.DropObject),
            New.Check("chAppExit", "Confirm e&xit from Quillon", options.AppExit),
            New.Check("chConfirmCommit", "Confirm transaction commit",
                      MemberOf(options.TranConfirmations, etcTranCommit)),
            New.Check("chConfirmRollback", "Confirm transaction rollback",
                      MemberOf(options.TranConfirmations, etcTranRollback)),
            New.Check("chDeletingRecords", "Confirm deleting records", options.DeletingRecords),
            New.Check("chAddToDictionary", "Confirm addition into spell checking dictionary", options.AddToDictionary),
            New.Check("chRemoveMisprint", "Confirm transformation of misprint into substitution",
                      options.RemoveMisprint),
            New.Check("chShowCompileWindow", "Confirm metadata changing (Changing Metadata window)",
                      options.ShowCompileWindow),
        });
}

void TfmOraOptions::AddWindowsPage()
{
    auto& options = Settings.GetWindowsOptions();
    auto* style = New.Radio("rgEnvironmentStyle", "Environment style",
                            {"MDI environment (windows inside the main window)", "Floating windows environment"},
                            FirstIsTrue(options.NewMDIStyle));
    auto* zoom = New.Radio("rgZoomOptions", "Zoom options",
                           {"Full screen", "Restricted by Main Form", "Restricted by Main Form and DB Explorer",
                            "Justified by Main Form and DB Explorer"},
                           options.ZoomOptions);
    auto* restricted =
        New.Check("chEditorsRestricted", "Number of open editors is restricted", options.EditorsRestricted);
    auto* count = New.Spin("seEditorsCount", 1, 1000, options.EditorsCount);
    const auto reset = [&options] {
        const bool styleInUse = options.MDIStyle;
        options.Init();
        options.MDIStyle = styleInUse;
    };
    Lay(AddOptionsPage("tsWindows", "Windows", 3000, "window-duplicate", 11113, reset),
        Column{
            style,
            zoom,
            New.Radio("rgBarType", "Bar style for child forms", {"Toolbar", "Navigation bar", "Both"}, options.BarType),
            New.Check("chFloatingBars", "Enable floating toolbars", options.FloatingBars),
            restricted,
            Indented{Row{"Number", count}},
        });
    EnableWhen(zoom, [style] { return style->ItemIndex() == 1; });
    EnableWhen(count, restricted);
}

void TfmOraOptions::AddFontsPage()
{
    auto& fonts = Settings.GetFonts();
    auto* sample = MakeControl<QLabel>(this, "paSampleText", "Sample Text 12345");
    sample->setAlignment(Qt::AlignCenter);
    sample->setFrameShape(QFrame::StyledPanel);
    sample->setMinimumHeight(60);
    Lay(AddOptionsPage("tsFonts", "Fonts", 5000, "dialog-text-and-font", 11115, [&fonts] { fonts.Init(); }),
        Column{
            FontEditor("Sys", "System font", fonts.SysFontName, fonts.SysFontSize, LargestSystemFontSize, sample),
            FontEditor("Grid", "Grid font", fonts.GridFontName, fonts.GridFontSize, LargestGridFontSize,
                       MakeSampleGrid(this)),
        });
}

TLayoutItem TfmOraOptions::FontEditor(const QString& name, const QString& title, Option<QString>& family,
                                      Option<int>& size, int largest, QWidget* sample)
{
    QStringList sizes{"8", "10", "11", "12", "14", "16", "18"};
    for (int larger = LargestSystemFontSize + 1; larger <= largest; ++larger)
        sizes += QString::number(larger);
    auto* familyBox = New.EditCombo("cb" + name + "FontName", FontFamilies(), family);
    auto* sizeBox = New.EditCombo("cb" + name + "FontSize", sizes,
                                  {[&size] { return QString::number(*size); },
                                   [&size, largest](const QString& text) {
                                       const int typed = text.toInt();
                                       size = typed < SmallestFontSize || typed > largest ? FallbackFontSize : typed;
                                   }});
    sizeBox->setMinimumContentsLength(3);
    familyBox->lineEdit()->setPlaceholderText(Tr("The desktop's font and size"));
    EnableWhen(sizeBox, [familyBox] { return !familyBox->currentText().isEmpty(); });
    WhenChanged({familyBox, sizeBox}, [=] {
        bool isNumber = false;
        const int typed = sizeBox->currentText().toInt(&isNumber);
        if (isNumber && (typed > largest || typed <= 0))
            sizeBox->setEditText(QString::number(typed > largest ? largest : FallbackFontSize));
        else if (isNumber)
            sample->setFont(familyBox->currentText().isEmpty() ? QApplication::font()
                                                               : QFont(familyBox->currentText(), typed));
    });
    return Group{title, Column{Row{title + " name", Grow{familyBox}, title + " size", sizeBox}, sample}};
}

} // namespace quillon
