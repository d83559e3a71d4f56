/*
 * Shows a tip of the day in a modal window and lets the user step through the tips. TTips holds
 * the tips, the current index and the callbacks, while its dialog displays them and reports clicks
 * back to it; a change of the tips or the index refreshes the open window. LoadTips() reads the
 * texts from the first tips file it finds. ShowTipOfTheDay() connects all this with the settings,
 * which are updated when the window closes.
 */
#include "options/tools/tips.h"

#include "controls/core/widget_tree.h"
#include "controls/kit.h"
#include "foundation/files.h"
#include "settings/app_settings.h"
#include "shell/dialogs/dialog.h"
#include "shell/global_data.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillon {
namespace {

constexpr int GlyphSize = 32;

// Falls back to the built-in text for a caption that the caller left empty.
QString Or(const QString& given, const char* builtIn)
{
    return given.isEmpty() ? QString(builtIn) : given;
}

} // namespace

QIcon GlyphOfStyle(TGlyphStyle style)
{
    // The order of the names follows the values of the style: value 2 gives question.svg. A value
    // beyond the five names gives an empty icon instead of reading past the array.
    static constexpr const char* pictures[] = {"bulb", "clown", "question", "arrow", "torch"};
    const auto index = static_cast<std::size_t>(style);
    return index < std::size(pictures) ? QIcon(QString(":/options/tips/%1.svg").arg(pictures[index])) : QIcon();
}

/// The window of the tips; it lives while it is shown.
class TTips::TTipDialog : public TfmDialog {
public:
    TTipDialog(TTips& tips, const TTipCaptions& captions) : m_tips(tips)
    {
        SetCaption(Or(captions.Caption, "Tip of the Day"));
        SetHelpContext(this, tips.HelpContext);
        SetDefaultSize(420, 270);
        Localizer.Exclude(this);
        PaintBox->setPixmap(tips.ShownGlyph().pixmap(GlyphSize));
        PaintBox->setFixedSize(GlyphSize, GlyphSize);
        Heading->setTextFormat(Qt::PlainText);
        Heading->setText(Or(captions.Heading, "Did you know..."));
        QFont bold = Heading->font();
        bold.setBold(true);
        Heading->setFont(bold);
        // Plain text keeps Qt from taking a tip that contains tags for rich text and hiding them.
        TipLabel->setTextFormat(Qt::PlainText);
        TipLabel->setAlignment(Qt::AlignTop);
        Bevel->setFrameShape(QFrame::StyledPanel);
        Bevel->setBackgroundRole(QPalette::Base);
        // A plain child widget does not fill its background by itself, so the role set above would
        // have no effect without this.
        Bevel->setAutoFillBackground(true);
        LineBevel->setFrameShape(QFrame::HLine);
        LineBevel->setFrameShadow(QFrame::Sunken);
        CheckBox->setText(Or(captions.CheckBoxCaption, "&Show Tips on Startup"));
        NextButton->setText(Or(captions.NextCaption, "&Next Tip"));
        CloseButton->setText(Or(captions.CloseCaption, "Close"));
        HelpButton->setText(Or(captions.HelpCaption, "Help"));
        for (QWidget* control :
             std::initializer_list<QWidget*>{Heading, TipLabel, CheckBox, NextButton, CloseButton, HelpButton})
            Localizer.Exclude(control);

        Lay(Bevel, Padded{Column{Row{PaintBox, Heading, Stretch{}}, Grow{TipLabel}}});
        Lay(this, Column{Grow{Bevel}, CheckBox, LineBevel, Row{Stretch{}, NextButton, CloseButton, HelpButton}});
        SetActiveControl(NextButton);
        // Called directly, because TTips learns of this window only after the constructor has
        // finished and could not refresh it yet.
        ShowTip();

        CheckBox->setChecked(tips.ShowOnStartup);
        WhenClicked(CheckBox, [this] { m_tips.ShowOnStartup = CheckBox->isChecked(); });
        WhenClicked(NextButton, [this] {
            // SetCurrentTip() wraps at the end and refreshes the label, so the callback below
            // already sees the new tip.
            m_tips.SetCurrentTip(m_tips.CurrentTip() + 1);
            if (m_tips.OnNextTip)
                m_tips.OnNextTip();
        });
        WhenClicked(HelpButton, [this] {
            if (m_tips.HelpContext > 0)
                ShowHelpOf(this);
        });
    }

    void ShowTip()
    {
        const int index = m_tips.CurrentTip();
        // An index outside the list shows an empty text; SetTips() with an empty list leaves such
        // an index, -1.
        TipLabel->setText(index >= 0 && index < m_tips.Tips().size() ? m_tips.Tips()[index] : QString());
    }

private:
    void FormClose(CloseAction&) override
    {
        if (m_tips.OnCloseDialog)
            m_tips.OnCloseDialog();
    }

    TTips& m_tips;

    CONTROL(QFrame, Bevel);
    CONTROL(QLabel, PaintBox);
    CONTROL(QLabel, Heading);
    CONTROL(QLabel, TipLabel, with::WordWrap);
    CONTROL(QCheckBox, CheckBox);
    CONTROL(QFrame, LineBevel);
    CONTROL(QPushButton, NextButton, with::Default);
    CONTROL(QPushButton, CloseButton, with::Result(ModalResult::Cancel));
    CONTROL(QPushButton, HelpButton);
};

void TTips::SetCurrentTip(int index)
{
    if (index == m_current)
        return;
    // Going past the end starts over: with five tips, index 5 becomes 0. The limit is the size of
    // the current list, so the tips have to be set before the index.
    m_current = index >= m_tips.size() ? 0 : index;
    if (m_window)
        m_window->ShowTip();
}

void TTips::SetTips(const QStringList& tips)
{
    m_tips = tips;
    // A shorter list pulls the index back to its last tip: index 7 with three new tips becomes 2,
    // and an empty list gives -1.
    if (m_current >= m_tips.size())
        m_current = m_tips.size() - 1;
    if (m_window)
        m_window->ShowTip();
}

void TTips::SetGlyph(const QIcon& glyph)
{
    m_glyph = glyph;
    // A picture of the caller's own replaces any built-in style chosen before.
    GlyphStyle = TGlyphStyle::gsCustom;
}

void TTips::Execute(const TTipCaptions& captions)
{
    // A second call while the window is open brings it to the front and ignores the new captions.
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    const auto window = CreateForm<TTipDialog>(*this, captions);
    // Set before the window is shown, since ShowModal() returns only after it has closed and the
    // Next button needs the pointer meanwhile. For the same reason OnShowDialog is called first.
    m_window = window.get();
    if (OnShowDialog)
        OnShowDialog(*window);
    window->ShowModal();
}

QStringList LoadTips()
{
    // Beside the language file, beside the program in a build, or in the data folder of an installed program.
    const QString program = QCoreApplication::applicationFilePath();
    // For a program at /usr/bin/quillon this leads to /usr/bin/../share/quillon/quillon, whose
    // extension is then replaced by .tps.
    const QString installed =
        QCoreApplication::applicationDirPath() + "/../share/quillon/" + QFileInfo(program).fileName();
    for (const QString& beside : {dmGlobal().LangSource.ActiveFileName(), program, installed}) {
        // The first existing file wins, and the later places are not merged into it. One line is
        // one tip; carriage returns are removed so that files with Windows line ends work, and
        // blank lines do not become empty tips.
        if (const QString file = ChangeFileExt(beside, ".tps"); !beside.isEmpty() && QFileInfo(file).isFile())
            return QString::fromUtf8(ReadFileBytes(file)).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    }
    return {};
}

void ShowTipOfTheDay(bool atStartUp)
{
    const QStringList tips = LoadTips();
    // Without tips no window appears, and the settings stay untouched.
    if (tips.isEmpty())
        return;
    TOraAppSettings& settings = GetOraAppSettings();
    TTips shown;
    shown.HelpContext = 15;
    shown.SetTips(tips);
    shown.ShowOnStartup = settings.ShowTipsOnStartup;
    shown.SetCurrentTip(settings.LastTip + 1);
    shown.OnShowDialog = [](QWidget& window) {
        if (auto* form = dynamic_cast<TBaseForm*>(&window))
            form->ApplyAppearance(nullptr);
    };
    // Capturing the local object by reference works because Execute() does not return before the
    // window has closed.
    shown.OnCloseDialog = [&settings, &shown] {
        settings.ShowTipsOnStartup = shown.ShowOnStartup;
        settings.LastTip = shown.CurrentTip() + 1;
    };
    // The setting matters at startup alone; when the user asks for the tips, the window opens
    // regardless.
    if (!atStartUp || shown.ShowOnStartup)
        shown.Execute({GetLocalizedText("sTipsCaption", "Tip Of The Day"),
                       GetLocalizedText("sShowTipsOnStartup", "Show tips at startup"),
                       GetLocalizedText("sDidYou", "Did you know..."), GetLocalizedText("sTipsHelp", "Help"),
                       GetLocalizedText("sTipsClose", "Close"), GetLocalizedText("sTipsNext", "Next")});
}

} // namespace quillon
