#include "app/about_box.h"

#include "controls/kit.h"
#include "foundation/messages.h"
#include "foundation/program_info.h"
#include "server/app_consts.h"

namespace quillon {
namespace {

/// The version numbers from which a build is named as such.
constexpr unsigned NamedBuilds = 100;

class TfmAbout : public TBaseForm {
public:
    TfmAbout()
    {
        const TBaseManagerConsts& product = GetAppConsts().Program;
        SetCaption(FormatLocalizedText("sAboutCapt", "About %s", ProductTitle));
        Lay(this, Column{Row{imAbout, Column{laTitle, laVersion, laDevelopers, laTranslator,
                                             Form{{laProHome, laProHomeVal}, {laHome, laHomeVal}}, Stretch{}}},
                         Row{Stretch{}, buOK}});
        ShowProduct(*imAbout, *laTitle);
        laVersion->setText(AboutVersionText(ProductTitle, GetProgramVersion()));
        laDevelopers->setText(GetLocalizedText("sDevelopers", "Developers") + ": " + product.Developers);
        laDevelopers->setHidden(product.Developers.isEmpty());
        // Nobody outside the maker has translated this product.
        const QString translator;
        laTranslator->setText(FormatLocalizedText("sTranslatedByFmt", "Translated by: %s", translator));
        laTranslator->setHidden(translator.isEmpty());
        laProHome->setText(GetLocalizedText("sProductHomePage", "Product Home Page:"));
        laHome->setText(GetLocalizedText("sCompanyHomePage", "Company Home Page:"));
        buOK->setText(GetLocalizedText("sOKButton", "&OK"));
        for (auto [label, address] :
             {std::pair{laProHomeVal, product.HomePageURL}, std::pair{laHomeVal, product.CompanyHomePageURL}}) {
            label->setText(Format("<a href='%s'>%s</a>", address.toHtmlEscaped(), address.toHtmlEscaped()));
            label->setTextInteractionFlags(Qt::TextBrowserInteraction);
            When(label, &QLabel::linkActivated, [address] { OpenOnDesktop(address); });
        }
    }

private:
    CONTROL(QLabel, imAbout);
    CONTROL(QLabel, laTitle);
    CONTROL(QLabel, laVersion);
    CONTROL(QLabel, laDevelopers);
    CONTROL(QLabel, laTranslator);
    CONTROL(QLabel, laProHome);
    CONTROL(QLabel, laProHomeVal);
    CONTROL(QLabel, laHome);
    CONTROL(QLabel, laHomeVal);
    CONTROL(QPushButton, buOK, "&OK", with::Result(ModalResult::Ok), with::Default);
};

} // namespace

void ShowProduct(QLabel& logo, QLabel& title)
{
    constexpr int LogoSize = 96;
    logo.setPixmap(ApplicationIcon().pixmap(LogoSize));
    QFont font = title.font();
    font.setPointSizeF(font.pointSizeF() * 2);
    title.setFont(font);
    title.setText(ProductTitle);
}

TProgramVersion TProgramVersion::Parse(const QString& text)
{
    TProgramVersion version;
    const QStringList parts = text.split(u'.');
    unsigned* const numbers[] = {&version.Major, &version.Minor, &version.Release, &version.Build};
    for (qsizetype index = 0; index < std::ssize(numbers); ++index)
        *numbers[index] = parts.value(index).toUInt();
    version.FileVersion = Format("%u.%u.%u.%u", version.Major, version.Minor, version.Release, version.Build);
    return version;
}

TProgramVersion GetProgramVersion()
{
    return TProgramVersion::Parse(GetAppFileVersion());
}

QString VersionNumberText(const TProgramVersion& version)
{
    if (version.Build >= NamedBuilds)
        return Format("%u.%u.%u", version.Major, version.Minor, version.Release);
    return version.FileVersion;
}

QString AboutVersionText(const QString& title, const TProgramVersion& version)
{
    if (version.Build >= NamedBuilds)
        return Format("%s %s (%s %d)", title, VersionNumberText(version), GetLocalizedText("sBuild", "build"),
                      version.Build);
    return Format("%s (%s)", title, version.FileVersion);
}

FormPtr<TKeshBaseForm> CreateAboutBox()
{
    return CreateForm<TfmAbout>();
}

bool ShowAboutBox()
{
    return CreateAboutBox()->ShowModal() == ModalResult::Ok;
}

} // namespace quillon
