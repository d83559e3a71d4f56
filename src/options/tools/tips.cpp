#include "options/tools/tips.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "controls/kit.h"
#include "foundation/files.h"
#include "settings/app_settings.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "shell/global_data.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillon {
namespace {

class TTipDialog : public TfmDialog {
public:
    explicit TTipDialog(QStringList tips) : m_tips(std::move(tips))
    {
        SetCaption(GetLocalizedText("sTipsCaption", "Tip Of The Day"));
        SetHelpContext(this, 15);
        SetDefaultSize(420, 270);
        Glyph->setPixmap(Icon("help-hint").pixmap(32));
        Heading->setText("<b>" + GetLocalizedText("sDidYou", "Did you know...").toHtmlEscaped() + "</b>");
        TipLabel->setTextFormat(Qt::PlainText);
        TipLabel->setAlignment(Qt::AlignTop);
        Bevel->setFrameShape(QFrame::StyledPanel);
        Bevel->setBackgroundRole(QPalette::Base);
        Bevel->setAutoFillBackground(true);
        Lay(Bevel, Padded{Column{Row{Glyph, Heading, Stretch{}}, Grow{TipLabel}}});
        Lay(this, Column{Grow{Bevel}, CheckBox, Row{Stretch{}, NextButton, CloseButton, HelpButton}});
        SetActiveControl(NextButton);

        Bind(CheckBox, GetOraAppSettings().ShowTipsOnStartup);
        Bindings.Load();
        ShowTip(GetOraAppSettings().LastTip + 1);
        WhenClicked(NextButton, [this] { ShowTip(m_current + 1); });
        WhenClicked(HelpButton, [this] { ShowHelpOf(this); });
    }

private:
    void ShowTip(int index)
    {
        m_current = index >= 0 && index < m_tips.size() ? index : 0;
        TipLabel->setText(m_tips[m_current]);
    }

    void FormClose(CloseAction&) override
    {
        Bindings.Store();
        GetOraAppSettings().LastTip = m_current + 1;
    }

    const QStringList m_tips;
    int m_current = 0;

    CONTROL(QFrame, Bevel);
    CONTROL(QLabel, Glyph);
    CONTROL(QLabel, Heading);
    CONTROL(QLabel, TipLabel, with::WordWrap);
    CONTROL(QCheckBox, CheckBox, GetLocalizedText("sShowTipsOnStartup", "Show tips at startup"));
    CONTROL(QPushButton, NextButton, GetLocalizedText("sTipsNext", "Next"), with::Default);
    CONTROL(QPushButton, CloseButton, GetLocalizedText("sTipsClose", "Close"), with::Result(ModalResult::Cancel));
    CONTROL(QPushButton, HelpButton, GetLocalizedText("sTipsHelp", "Help"));
};

} // namespace

QStringList LoadTips()
{
    for (const QString& beside : {dmGlobal().LangSource.ActiveFileName(), QCoreApplication::applicationFilePath()}) {
        if (const QString file = ChangeFileExt(beside, ".tps"); !beside.isEmpty() && QFileInfo(file).isFile())
            return QString::fromUtf8(ReadFileBytes(file)).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    }
    return {};
}

void ShowTipOfTheDay(bool atStartUp)
{
    if (atStartUp && !GetOraAppSettings().ShowTipsOnStartup)
        return;
    if (const QStringList tips = LoadTips(); !tips.isEmpty())
        RunDialog<TTipDialog>(tips);
}

} // namespace quillon
