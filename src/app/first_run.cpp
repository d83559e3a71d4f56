#include "app/first_run.h"

#include "foundation/program_info.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

namespace quillon {

TfmEnvPrefs::TfmEnvPrefs()
{
    auto& environment = GetOraAppSettings().Preferences.Environment;
    SetCaption(Tr("Welcome to %s", ProductTitle));
    SetDefaultSize(420, 400);
    Lay(this, Column{
                  laCapt,
                  laHint,
                  rgEnvStyle,
                  Group{"Bar style for child forms", Row{rbNavBar, rbToolBar, rbBothBars}},
                  Group{"Program language", Column{lbLangs}},
                  frmButtons,
              });
    QFont bold = laCapt->font();
    bold.setBold(true);
    laCapt->setFont(bold);
    laCapt->setText(Caption());
    laHint->setWordWrap(true);

    lbLangs->addItem(GetLocalizedText("sDefault", "Default") + " - "
                     + GetLocalizedText("sNoLocalApplied", "no localization (English)"));
    for (const auto& language : environment.Localization.Languages)
        lbLangs->addItem(language.Name);
    lbLangs->setCurrentRow(std::clamp(environment.Localization.ActiveLanguage + 1, 0, lbLangs->count() - 1));
    rgEnvStyle->SetItemIndex(0);
    Bind({rbToolBar, rbNavBar, rbBothBars}, environment.Windows.BarType);
    Bindings.Load();

    WhenClicked(frmButtons->buOK, [this, &environment] {
        Bindings.Store();
        environment.Windows.MDIStyle = rgEnvStyle->ItemIndex() == 0;
        environment.Localization.ActiveLanguage = lbLangs->currentRow() - 1;
    });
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
