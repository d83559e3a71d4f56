/*
 * Runs the mechanics that all wizards share: it lays out the pages, keeps the heading's comments
 * in step with them, and decides what the buttons stand for. The Next and Finish buttons look up
 * their action at the moment of use, so that one button can serve as Next on most pages and as Run
 * on the last. A change of page arrives in `pcWizardChange`, which brings help context, buttons
 * and heading into line. `FormCreate` subscribes to that change, so it has to run before the user
 * can move.
 */
#include "shell/wizards/wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"

#include <QKeyEvent>
#include <QPainter>

namespace quillon {
namespace {

constexpr int ImagePanelWidth = 120;
constexpr int ImageSize = 64;

// Copies the state once instead of binding the action, as the action behind a button changes; a
// change of page or action therefore has to lead to `UpdateButtons`.
void ShowAction(QPushButton& button, const TAction& action)
{
    button.setText(action.text());
    button.setEnabled(action.isEnabled());
}

} // namespace

TfmWizard::TfmWizard(QWidget* parent)
    : TfmDialog(parent), paWizardImage(MakeControl<TWizardImage>(this, "paWizardImage"))
{
    SetDefaultSize(720, 500);
    Lay(this, Flush{Column{
                  wipWizard,
                  Grow{Row{paWizardImage, Grow{pcWizard}}},
                  Rule{},
                  Padded{Row{buHelp, paButtons, Stretch{}, buBack, buNext, buFinish, buCancel}},
              }});
    pcWizard->SetTabsHidden(true);
    Lay(pcWizard->AddPage(tsBegin), Column{laWelcome, laWill});
    Lay(pcWizard->AddPage(tsFinish), Column{laReady});
    aBack->setEnabled(false);
    for (const QPushButton* button : {buBack, buNext, buFinish})
        Localizer.Exclude(button);

    WhenExecuted(aNext, [this] { aNextExecute(); });
    WhenExecuted(aBack, [this] { aBackExecute(); });
    WhenExecuted(aReady, [this] { aReadyExecute(); });
    WhenClicked(buNext, [this] { NextButtonAction()->Execute(); });
    WhenClicked(buFinish, [this] { RunAction()->Execute(); });
    WhenClicked(buHelp, [this] { ShowHelpOf(pcWizard->ActivePage()); });
    // Another action that an override of `RunAction` returns is not watched here; its changes show
    // at the next `BaseActionsUpdate` or change of page.
    for (const TAction* action : {aNext, aReady})
        When(action, &QAction::changed, [this] { UpdateButtons(); });
}

TTabSheet* TfmWizard::AddStep(TTabSheet* page, const QString& comment)
{
    const int index = tsFinish->PageIndex();
    QStringList comments = wipWizard->Comments();
    // Pads the list so that comment and page get the same index. With `tsBegin` and `tsFinish`
    // alone and no comments, the index is 1: the list grows to one empty entry, the comment
    // becomes entry 1, and `tsFinish` moves to page 2.
    comments.resize(std::max<qsizetype>(comments.size(), index));
    comments.insert(index, comment);
    wipWizard->SetComments(comments);
    return pcWizard->AddPage(page, index);
}

void TfmWizard::SetInfoComment(int index, const QString& text)
{
    QStringList comments = wipWizard->Comments();
    comments.resize(std::max<qsizetype>(comments.size(), index + 1));
    comments[index] = text;
    wipWizard->SetComments(comments);
}

void TfmWizard::FormCreate()
{
    paWizardImage->Image = GetImage();
    buFinish->setHidden(HideFinishButton());
    // The first page is set before the subscription and the handler is then called by hand, so
    // that buttons and heading are right before `InitWizard` runs.
    pcWizard->SetActivePageSilently(tsBegin);
    pcWizard->OnPageChanged.Subscribe([this] { pcWizardChange(); });
    pcWizardChange();
    InitWizard();
    TfmDialog::FormCreate();
    UpdateHelpContext();
}

void TfmWizard::FormShow()
{
    TfmDialog::FormShow();
    UpdateHelpContext();
}

QIcon TfmWizard::GetImage() const
{
    return ApplicationIcon();
}

int TfmWizard::GetNextVisiblePage() const
{
    const TTabSheet* next = pcWizard->FindNextPage(pcWizard->ActivePage());
    return next ? next->PageIndex() : pcWizard->PageCount() - 1;
}

int TfmWizard::GetPrevVisiblePage() const
{
    const TTabSheet* previous = pcWizard->FindNextPage(pcWizard->ActivePage(), false);
    return previous ? previous->PageIndex() : -1;
}

void TfmWizard::GoNext()
{
    pcWizard->SetActivePage(pcWizard->Page(GetNextVisiblePage()));
}

void TfmWizard::GoBack()
{
    pcWizard->SetActivePage(pcWizard->Page(GetPrevVisiblePage()));
}

void TfmWizard::pcWizardChange()
{
    UpdateHelpContext();
    UpdateButtons();
    wipWizard->SetPageIndex(pcWizard->ActivePageIndex());
}

void TfmWizard::UpdateHelpContext()
{
    if (const TTabSheet* page = pcWizard->ActivePage())
        SetHelpContext(this, HelpContextOf(page));
}

TAction* TfmWizard::NextButtonAction() const
{
    return HideFinishButton() && pcWizard->ActivePage() == tsFinish ? RunAction() : aNext;
}

void TfmWizard::UpdateButtons()
{
    ShowAction(*buNext, *NextButtonAction());
    ShowAction(*buFinish, *RunAction());
}

void TfmWizard::UpdateBackAction()
{
    aBack->setEnabled(CanGoBack());
}

void TfmWizard::BaseActionsUpdate()
{
    TfmDialog::BaseActionsUpdate();
    UpdateBackAction();
    UpdateButtons();
}

bool TfmWizard::FormKeyDown(QKeyEvent& event)
{
    if (TfmDialog::FormKeyDown(event))
        return true;
    const bool back = event.key() == Qt::Key_Backspace;
    const bool next = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Keypad Enter carries the keypad modifier, which is masked out; Ctrl must otherwise stand
    // alone, so Ctrl+Shift+Enter is not taken.
    if (!(back || next) || (event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    (back ? aBack : NextButtonAction())->Execute();
    return true;
}

TWizardImage::TWizardImage(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(ImagePanelWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TWizardImage::paintEvent(QPaintEvent*)
{
    QColor tint = palette().color(QPalette::Active, QPalette::Highlight);
    QLinearGradient gradient(0, 0, 0, height());
    tint.setAlphaF(0.06F);
    gradient.setColorAt(0, tint);
    tint.setAlphaF(0.4F);
    gradient.setColorAt(1, tint);

    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.fillRect(rect(), gradient);
    // (120 - 64) / 2 gives 28 pixels at the left and right, and the same distance is kept from the
    // top.
    const int margin = (width() - ImageSize) / 2;
    Image.paint(&painter, margin, margin, ImageSize, ImageSize);
}

} // namespace quillon
