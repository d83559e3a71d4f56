/*
 * Lets the user pick the window style, the bar type and the language, and puts the answers into
 * the global settings. The constructor fills the controls from the settings and ties the OK button
 * to a handler that writes the choices back. AskFirstRunPreferences has to scan the languages
 * before it runs the dialog, because the list is filled once, and it saves and applies the result
 * afterwards.
 */
#include "app/first_run.h"

#include "controls/icons.h"
#include "foundation/program_info.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

#include <QPainter>

namespace quillon {

TfmEnvPrefs::TfmEnvPrefs()
{
    auto& environment = GetOraAppSettings().Preferences.Environment;
    SetCaption(FormatLocalizedText("sWelcomCapt", "Welcome to %s", ProductTitle));
    SetDefaultSize(420, 460);
    Lay(this, Column{
                  laCapt,
                  laHint,
                  rgEnvStyle,
                  Group{"Bar style for child forms", Row{Column{rbNavBar, rbToolBar, rbBothBars}, imWindow}},
                  Group{"Program language", Column{lbLangs}},
                  frmButtons,
              });
    QFont bold = laCapt->font();
    bold.setBold(true);
    laCapt->setFont(bold);
    laCapt->setText(FormatLocalizedText(
        "sWelcomToProg", "Welcome to Kesh %s - an excellent tool to administer your database!", ProductTitle));
    laCapt->setWordWrap(true);
    laHint->setWordWrap(true);

    lbLangs->addItem(GetLocalizedText("sDefault", "Default") + " - "
                     + GetLocalizedText("sNoLocalApplied", "no localization (English)"));
    for (const auto& language : environment.Localization.Languages)
        lbLangs->addItem(language.Name);
    // Row 0 is the default entry, so language n stands in row n + 1 and -1 means none. With three
    // languages, a stored 1 selects row 2, and a stored 7 is cut back to the last row, 3.
    lbLangs->setCurrentRow(std::clamp(environment.Localization.ActiveLanguage + 1, 0, lbLangs->count() - 1));
    rgEnvStyle->SetItemIndex(0);
    Bind({rbToolBar, rbNavBar, rbBothBars}, environment.Windows.BarType);
    Bindings.Load();
    imWindow->setAlignment(Qt::AlignCenter);
    for (QRadioButton* style : {rbToolBar, rbNavBar, rbBothBars})
        connect(style, &QRadioButton::toggled, this, &TfmEnvPrefs::DrawBarStyle);
    // The buttons were connected after their values were loaded, so the first picture has to be
    // drawn here.
    DrawBarStyle();

    WhenClicked(frmButtons->buOK, [this, &environment] {
        Bindings.Store();
        environment.Windows.MDIStyle = rgEnvStyle->ItemIndex() == 0;
        environment.Localization.ActiveLanguage = lbLangs->currentRow() - 1;
    });
}

void TfmEnvPrefs::DrawBarStyle()
{
    QPixmap picture = ScaledPicture(QSize(80, 60));
    picture.fill(palette().color(QPalette::Dark));
    QPainter painter(&picture);
    painter.fillRect(1, 8, 78, 51, palette().base());
    // The side bar starts at 8, or at 18 below a toolbar; its height is then 51 or 41, so it ends
    // at 59 either way.
    const int toolBarEnd = rbNavBar->isChecked() ? 8 : 18;
    if (!rbNavBar->isChecked()) {
        painter.fillRect(1, 8, 78, 10, palette().button());
        for (int x = 4; x < 44; x += 8)
            painter.fillRect(x, 10, 6, 6, palette().highlight());
    }
    if (!rbToolBar->isChecked()) {
        painter.fillRect(1, toolBarEnd, 24, 59 - toolBarEnd, palette().button());
        for (int y = toolBarEnd + 4; y < 54; y += 7)
            painter.fillRect(4, y, 18, 3, palette().highlight());
    }
    // The painter has to let go of the picture before the label takes it.
    painter.end();
    imWindow->setPixmap(picture);
}

void AskFirstRunPreferences()
{
    TOraAppSettings& settings = GetOraAppSettings();
    auto& environment = settings.Preferences.Environment;
    environment.Localization.ScanLanguages(true);
    settings.Ver3BeenRun = RunDialog<TfmEnvPrefs>();
    environment.Windows.NewMDIStyle = environment.Windows.MDIStyle;
    settings.SaveOrReport();
    dmGlobal().ApplyLanguage();
}

} // namespace quillon
