// The pages of the environment options about the program as a whole.

#include "controls/icons.h"
#include "controls/tree/tree_list.h"
#include "options/environment/environment_dialog.h"
#include "shell/windows/child_window.h"

#include <QApplication>
#include <QPainter>
#include <QScopeGuard>

namespace quillon {
namespace {

// Applied when a size is stored: anything below this or above the editor's largest size becomes
// FallbackFontSize.
constexpr int SmallestFontSize = 6;
constexpr int FallbackFontSize = 8;
// Equals the last entry of the fixed size list in FontEditor, which counts on from here. Changing
// one without the other would leave a gap or repeat sizes.
constexpr int LargestSystemFontSize = 18;
constexpr int LargestGridFontSize = 24;

// Builds a small grid with invented rows, on which FontEditor shows the grid font. The values of a
// row follow the order of the column names, so a new column needs a value in both rows.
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

/// A child window as the chosen bar style shows it: a tool bar below the caption, a navigation bar on the left, or
/// both.
QPixmap BarStylePicture(TEnvBarType style, const QPalette& palette)
{
    constexpr int Width = 112, Height = 80, Caption = 10, Bar = 12, Pane = 30;
    // Each bar is left out only for the style that names the other one, so the remaining choice,
    // "Both", draws the two.
    const bool toolBar = style != TEnvBarType::qubtNav, navBar = style != TEnvBarType::qubtTool;
    QPixmap picture = ScaledPicture(QSize(Width, Height));
    QPainter painter(&picture);
    // One pixel short each way, because drawRect with a one-pixel pen draws its right and bottom
    // edges just outside the rectangle. The frame thus ends on column 111 and row 79, the last of
    // the picture.
    const QRect window(0, 0, Width - 1, Height - 1);
    painter.setPen(palette.color(QPalette::Mid));
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRect(window);
    // Moves the bottom edge from 78 to 78 + 10 - 79 = 9, so the caption fills rows 1 to 9 inside
    // the frame.
    painter.fillRect(window.adjusted(1, 1, 0, Caption - window.height()), palette.color(QPalette::Highlight));

    // The area still free, from row 11 down. Each bar below takes its strip and moves the edge of
    // this rectangle, so what is drawn next fits into the rest.
    QRect client = window.adjusted(1, Caption + 1, 0, 0);
    const QColor face = palette.color(QPalette::Button), mark = palette.color(QPalette::Dark);
    if (toolBar) {
        const QRect bar(client.topLeft(), QSize(client.width(), Bar));
        painter.fillRect(bar, face);
        // Five marks 7 wide with gaps of 4, starting at columns 5, 16, 27, 38 and 49.
        for (int button = 0; button < 5; ++button)
            painter.fillRect(bar.left() + 4 + button * 11, bar.top() + 3, 7, Bar - 6, mark);
        // QRect's bottom is the last row inside it, hence the 1: the bar covers rows 11 to 22 and
        // the client goes on at 23.
        client.setTop(bar.bottom() + 1);
    }
    // Follows the tool bar, so that with both bars the pane begins beneath it, at row 23 instead
    // of 11.
    if (navBar) {
        const QRect pane(client.topLeft(), QSize(Pane, client.height()));
        painter.fillRect(pane, face);
        painter.fillRect(pane.left() + 3, pane.top() + 3, Pane - 6, 6, palette.color(QPalette::Highlight));
        for (int item = 0; item < 4; ++item)
            painter.fillRect(pane.left() + 5, pane.top() + 14 + item * 9, Pane - 10, 4, mark);
        client.setLeft(pane.right() + 1);
    }
    painter.setPen(palette.color(QPalette::Midlight));
    // Lines standing for the window's contents, in whatever area is left: eight from row 17
    // without a tool bar, six from row 29 with one.
    for (int line = client.top() + 6; line < client.bottom() - 2; line += 8)
        painter.drawLine(client.left() + 6, line, client.right() - 6, line);
    return picture;
}

} // namespace

void TfmOraOptions::AddPreferencesPage()
{
    // Names the group inside Settings, not a copy. The reset handler keeps this reference after
    // the method has returned, which works because Settings lives as long as the dialog.
    auto& options = Settings.GetEnvPreferences();
    auto* restore = New.Check("chSaveDesktop", "Restore desktop on connection to database", options.SaveDesktop);
    auto* unlessOff = New.Check("chNotRestoreDesktop",
                                "Do not restore if 'Refresh objects on connection' database registration option is off",
                                options.NotRestoreDesktopIfNoRefresh);
    auto* resetBars = MakeControl<QPushButton>(this, "buResetToolbars", "Reset all toolbars and menus");
    // The option allows several instances while its box forbids them, hence Inverted: a ticked box
    // stands for false.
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
    // Acts on the click itself and doesn't go through Settings, so it doesn't wait for a commit.
    WhenClicked(resetBars, [resetBars] {
        const TBusyCursor busy;
        resetBars->setEnabled(false);
        // Enables the button again on every way out, also when ResetToolbars throws.
        const auto enable = qScopeGuard([resetBars] { resetBars->setEnabled(true); });
        ResetToolbars();
    });
}

void TfmOraOptions::AddConfirmationsPage()
{
    using enum TEnvTranConfirm;
    auto& options = Settings.GetConfirmations();
    // The two transaction boxes share one option, a set, and each adds or removes its own member
    // through MemberOf.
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
    // Edits the style for the next start and leaves MDIStyle alone, which CommitOptions compares
    // with it to tell whether a restart is due. The first caption stands for true.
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
    auto* barType =
        New.Radio("rgBarType", "Bar style for child forms", {"Toolbar", "Navigation bar", "Both"}, options.BarType);
    auto* imBarStyle = MakeControl<QLabel>(this, "imBarStyle");
    // Init alone would overwrite the style in use along with the choices. If the program runs with
    // floating windows and the default is MDI, a reset selects MDI for the next start while
    // MDIStyle still says floating, so the restart message appears.
    const auto reset = [&options] {
        const bool styleInUse = options.MDIStyle;
        options.Init();
        options.MDIStyle = styleInUse;
    };
    Lay(AddOptionsPage("tsWindows", "Windows", 3000, "window-duplicate", 11113, reset),
        Column{
            style,
            zoom,
            Row{Grow{barType}, imBarStyle},
            New.Check("chFloatingBars", "Enable floating toolbars", options.FloatingBars),
            restricted,
            Indented{Row{"Number", count}},
        });
    // Index 1 is the floating windows environment, the one style in which the zoom choice is open.
    EnableWhen(zoom, [style] { return style->ItemIndex() == 1; });
    EnableWhen(count, restricted);
    WhenChanged(barType, [barType, imBarStyle] {
        // The index is cast straight to TEnvBarType, so the captions must keep the order of the
        // enumeration. Without a choice it is -1, and the picture is cleared.
        const int chosen = barType->ItemIndex();
        imBarStyle->setPixmap(chosen < 0 ? QPixmap() : BarStylePicture(TEnvBarType(chosen), imBarStyle->palette()));
    });
}

void TfmOraOptions::AddFontsPage()
{
    auto& fonts = Settings.GetFonts();
    auto* sample = MakeControl<QLabel>(this, "paSampleText", "Sample Text 12345");
    sample->setAlignment(Qt::AlignCenter);
    sample->setFrameShape(QFrame::StyledPanel);
    sample->setMinimumHeight(60);
    // Both editors work alike; they differ in the options behind them, the largest size and the
    // widget that shows the sample.
    Lay(AddOptionsPage("tsFonts", "Fonts", 5000, "dialog-text-and-font", 11115, [&fonts] { fonts.Init(); }),
        Column{
            FontEditor("Sys", "System font", fonts.SysFontName, fonts.SysFontSize, LargestSystemFontSize, sample),
            FontEditor("Grid", "Grid font", fonts.GridFontName, fonts.GridFontSize, LargestGridFontSize,
                       MakeSampleGrid(this)),
        });
}

// Builds the family and size boxes for one font and binds them to the two options. The name goes
// into the control names, so "Sys" gives cbSysFontName and cbSysFontSize. The sample follows the
// boxes as they change, before anything is stored.
TLayoutItem TfmOraOptions::FontEditor(const QString& name, const QString& title, Option<QString>& family,
                                      Option<int>& size, int largest, QWidget* sample)
{
    QStringList sizes{"8", "10", "11", "12", "14", "16", "18"};
    // Adds nothing for the system font, whose limit is 18, and 19 to 24 for the grid font.
    for (int larger = LargestSystemFontSize + 1; larger <= largest; ++larger)
        sizes += QString::number(larger);
    auto* familyBox = New.EditCombo("cb" + name + "FontName", FontFamilies(), family);
    // The option is captured by reference because it belongs to Settings and outlasts this call;
    // the limit is a parameter and has to be copied.
    auto* sizeBox = New.EditCombo("cb" + name + "FontSize", sizes,
                                  {[&size] { return QString::number(*size); },
                                   [&size, largest](const QString& text) {
                                       // Text that is no number gives 0 and so ends at the
                                       // fallback: "abc" and "5" are both stored as 8.
                                       const int typed = text.toInt();
                                       size = typed < SmallestFontSize || typed > largest ? FallbackFontSize : typed;
                                   }});
    sizeBox->setMinimumContentsLength(3);
    familyBox->lineEdit()->setPlaceholderText(Tr("The desktop's font and size"));
    // An empty family stands for the desktop's font, size included, so there is no size to choose.
    EnableWhen(sizeBox, [familyBox] { return !familyBox->currentText().isEmpty(); });
    WhenChanged({familyBox, sizeBox}, [=] {
        bool isNumber = false;
        const int typed = sizeBox->currentText().toInt(&isNumber);
        // Corrects less than storing does, since the text may be half typed: 1 to 5 stay, because
        // "1" can be the start of "12". Over the limit, 30 turns into 18 for the system font,
        // while 0 turns into 8. Text that is no number, such as a box just emptied, changes
        // neither the box nor the sample.
        if (isNumber && (typed > largest || typed <= 0))
            sizeBox->setEditText(QString::number(typed > largest ? largest : FallbackFontSize));
        else if (isNumber)
            sample->setFont(familyBox->currentText().isEmpty() ? QApplication::font()
                                                               : QFont(familyBox->currentText(), typed));
    });
    return Group{title, Column{Row{title + " name", Grow{familyBox}, title + " size", sizeBox}, sample}};
}

} // namespace quillon
