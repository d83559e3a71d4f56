/*
 * Keeps a note's text in its caption and lets it be changed in a plain-text editor laid over that
 * caption. Construction takes the body and shadow out of the child list and prepares a hidden
 * editor. A double click fills, places and shows the editor, and CommitEdit takes the text back
 * when the focus leaves or the note is selected. SetNoteText and RestoreState both end in
 * RealignParts, which fits caption and sizing frame to the text or to the size asked for.
 */
#include "designer/model/comment.h"

#include "designer/engine/design_window.h"
#include "foundation/localized_text.h"

#include <QPlainTextEdit>

namespace quillon {

namespace {

/// Commits the note's edit when its editor loses the focus.
class TFocusOut : public QObject {
public:
    TFocusOut(QObject* parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && m_handler)
            m_handler();
        // False lets the editor go on to handle the focus event itself.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

QString TvDBDComment::DefaultText()
{
    return GetLocalizedText("sDefaultComment", "Comment\r\nDouble click to edit");
}

TvDBDComment::~TvDBDComment() = default;

void TvDBDComment::Construct()
{
    TUndoPause pause(Model());
    TvDBDCustomItemsList::Construct();
    SetName(GUID());
    m_caption->SetPenStyle(psDot);
    m_caption->SetAutoSize(false);
    m_caption->SetText(DefaultText());
    m_caption->SetIcon(Options().Icon(icComment));
    m_caption->SetPenWidth(1);
    m_caption->SetCenterIcon(false);
    m_caption->SetWordWrap(true);
    m_caption->SetTopMargin(4);
    std::erase(m_children, m_body);
    std::erase(m_children, m_shadow);
    m_body->SetVisible(false);
    m_body->SetRect({0, 0, 0, 0});
    m_shadow->SetVisible(false);
    // Made without a parent. DblClick moves it onto a viewport, which deletes it if the viewport
    // goes first, hence the QPointer and the null tests.
    m_editor = new QPlainTextEdit;
    m_editor->setObjectName("meComment");
    m_editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_editor->setTabChangesFocus(true);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->hide();
    // The filter is a child of the editor and is deleted with it, so the captured note is not
    // called once Destroy has deleted the editor.
    m_editor->installEventFilter(new TFocusOut(m_editor, [this] { CommitEdit(); }));
    SynchroniseLook();
}

void TvDBDComment::Destroy()
{
    delete m_editor.data();
    // The body and shadow left the children at construction; they go with the note.
    m_children.push_back(m_body);
    m_children.push_back(m_shadow);
    TvDBDCustomItemsList::Destroy();
}

void TvDBDComment::SynchroniseLook()
{
    const TvDBDObjectAttr& style = GetStyle();
    // The hook is set aside while the style goes in, so that these setters do not call it.
    auto hook = std::move(m_caption->ChangeHook);
    m_caption->ChangeHook = nullptr;
    m_caption->ApplyStyle(style);
    m_caption->SetNormalBrushColor(style.BackgroundColor());
    m_caption->SetNormalFontColor(style.Font().Color);
    m_caption->ChangeHook = std::move(hook);
    m_caption->SetPenWidth(1);
    if (m_editor) {
        QPalette palette = m_editor->palette();
        palette.setColor(QPalette::Base, m_caption->BrushColor().ToQColor());
        palette.setColor(QPalette::Text, m_caption->FontColor().ToQColor());
        m_editor->setPalette(palette);
        m_editor->setFont(m_caption->ScaledFont(100));
    }
}

void TvDBDComment::SetNoteText(const QString& text)
{
    m_caption->SetText(text.isEmpty() ? DefaultText() : text);
    RealignParts();
}

QString TvDBDComment::GetHint()
{
    return GetLocalizedText("sComment", "Comment") + ":\r" + NoteText();
}

void TvDBDComment::ApplyAppearance(bool restyleRows)
{
    m_caption->SetIcon(Options().ShowEntIcons() ? Options().Icon(icComment) : QPixmap());
    m_caption->SetPenWidth(1);
    TvDBDCustomItemsList::ApplyAppearance(restyleRows);
    if (m_body) {
        m_body->SetVisible(false);
        m_shadow->SetVisible(false);
    }
    SynchroniseLook();
}

void TvDBDComment::RealignParts()
{
    // Calls that come back here while the parts are being set return at once.
    if (m_inLayout)
        return;
    TvDBDCustomItemsList::RealignParts();
    m_inLayout = true;
    BeginUpdate();
    const int b = m_sizeFrame->BorderWidth();
    const QSize text = MeasureNote();
    const QSize icon = m_caption->GetIconSize();
    // The natural size: a text of 200 by 30 with an icon 16 wide, border 1 and top margin 4 gives
    // 200 + 16 + 2 + 6 = 224 wide, and 30 + 4 + 2 + 4 = 40 high, raised to 50.
    int width = std::max(text.width() + icon.width() + 2 * m_caption->BorderWidth() + 6, 150);
    int height = std::max(text.height() + m_caption->TopMargin() + 2 * m_caption->BorderWidth() + 4, 50);
    if (m_sizeRect.Right != 0) {
        // The size asked for is at least 150 by 50; the caption inside the sizing frame is kept at that below.
        m_sizeRect.Right = std::max(m_sizeRect.Right, m_sizeRect.Left + 150);
        m_sizeRect.Bottom = std::max(m_sizeRect.Bottom, m_sizeRect.Top + 50);
        // With a frame border of 4, a size of 300 by 100 gives a caption of 296 by 96 and a frame
        // of 300 by 100 again. At the least width of 150 the caption stays 150 and the frame
        // becomes 154.
        width = std::max(m_sizeRect.Width() - b, 150);
        height = std::max(m_sizeRect.Height() - b, 50);
    }
    m_caption->SetRect({0, 0, width, height});
    m_caption->SetIconRect(
        icon.isEmpty() ? TRectL{}
                       : TRectL{2, m_caption->TopMargin(), 2 + icon.width(), m_caption->TopMargin() + icon.height()});
    const int textLeft = icon.isEmpty() ? 2 : icon.width() + 6;
    m_caption->SetTextRect({textLeft, m_caption->TopMargin(), width - 3, height - 2});
    m_sizeFrame->SetRect({0, 0, width + b, height + b});
    ChangedGeometry();
    EndUpdate();
    m_inLayout = false;
    Model()->DoChange();
}

QSize TvDBDComment::MeasureNote()
{
    QSize size = m_caption->MeasureText();
    return size;
}

void TvDBDComment::SetSelected(bool value)
{
    TvDBDCustomItemsList::SetSelected(value);
    // Selecting the note ends an edit in progress; DblClick only deselects, so it does not pass
    // through here.
    if (value && m_editor && m_editor->isVisible() && m_editor->hasFocus())
        CommitEdit();
    auto hook = std::move(m_sizeFrame->ChangeHook);
    m_sizeFrame->SetVisible(m_selected);
    m_sizeFrame->ChangeHook = std::move(hook);
}

void TvDBDComment::SaveState(TvDBDUndoRecord& record)
{
    TvDBDCustomItemsList::SaveState(record);
    // The whole text, however long.
    record.Text = m_caption->Text();
}

void TvDBDComment::RestoreState(const TvDBDUndoRecord& record)
{
    TvDBDCustomItemsList::RestoreState(record);
    m_caption->SetText(record.Text.isEmpty() ? DefaultText() : record.Text);
    RealignParts();
}

void TvDBDComment::DblClick(TvDBDesignWindow* window, Qt::MouseButton, quint8, QPoint, QPoint, TShiftState)
{
    if (!m_editor)
        return;
    SetSelected(false);
    m_page->ClearSelection();
    const TRectL r = m_caption->GetRect();
    const int iconRight = m_caption->IconRectL().Right;
    const int t = m_caption->TopMargin(), w = m_caption->BorderWidth();
    TRectL edit{r.Left + iconRight, r.Top + t - 2, 0, 0};
    // The icon's width cancels out on the right: with left 10, width 150, border 1 and an icon
    // ending at 18, the editor runs from 28 to 161, and 161 is also 10 + 150 + 2 - 1.
    edit.Right = edit.Left + m_caption->Width() + 2 * w - iconRight - 1;
    edit.Bottom = edit.Top + m_caption->Height() + 2 * w - t;
    m_editor->setParent(window->viewport());
    // CRLF is replaced before a lone CR, otherwise each pair would become two line breaks.
    m_editor->setPlainText(QString(NoteText()).replace("\r\n", "\n").replace('\r', '\n'));
    int zoom = 100;
    if (TvDBDPageViewPort* main = m_page->MainViewPort()) {
        edit = main->Scaling.ToDeviceRect(edit);
        zoom = main->Scaling.Zoom;
    } else if (window->ViewPort()) {
        edit = window->ViewPort()->Scaling.ToDeviceRect(edit);
        zoom = window->Zoom();
    }
    m_editor->setFont(m_caption->ScaledFont(zoom));
    m_editor->setGeometry(edit.ToQRect());
    m_editor->show();
    m_editor->setFocus();
}

void TvDBDComment::CommitEdit()
{
    // Hiding the focused editor below can send a focus-out that calls this method again; that call
    // ends here.
    if (!m_editor || !m_editor->isVisible())
        return;
    QString text = m_editor->toPlainText();
    // Back to the CRLF of the default text, so that an untouched CRLF note compares equal and is
    // not reported as changed.
    text.replace('\n', "\r\n");
    m_editor->hide();
    if (text != NoteText()) {
        // Called while the caption still holds the old text.
        CallChangeHook();
        SetNoteText(text);
    }
    RealignParts();
}

} // namespace quillon
