/*
 * Fills the form, BLOB and print pages from the focused level once they are visited. A page change
 * first passes PageChanging, which can refuse it, and then Update, which also serves changes of
 * data and levels. The Show methods each test the active page themselves, so Update can call them
 * all. The form is dropped when its page is left or it no longer fits, while the BLOB frame and
 * the preview are made once and kept.
 */
#include "datagrid/frame/pages.h"

#include "datagrid/blob/blob_frame.h"
#include "datagrid/frame/base_data_frame.h"
#include "datagrid/frame/form_view.h"
#include "datagrid/print/print_preview.h"

namespace quillon {
namespace {

bool HasBlobFields(const TGridLevel* level)
{
    return level && std::ranges::any_of(level->Columns(), [](const auto& column) { return IsBlobField(column.Field); });
}

} // namespace

TFramePages::TFramePages(TBaseDataFrame& frame) : m_frame(frame)
{
    frame.Pages->OnPageChanging.Subscribe(&frame, [this](TTabSheet* page, bool& allow) { PageChanging(page, allow); });
    frame.Pages->OnPageChanged.Subscribe(&frame, [this] {
        Update();
        if (m_form)
            m_form->setFocus();
    });
}

void TFramePages::PageChanging(TTabSheet* page, bool& allow)
{
    m_frame.dgData->PostEditor();
    if (page == m_frame.tsBlobView && !HasBlobFields(m_frame.GetFocusedLevel())) {
        ShowPlainMessage(GetLocalizedText("sLevelHasNoBlobs", "The current level has no BLOB fields"));
        allow = false;
    }
}

void TFramePages::Update()
{
    if (m_frame.IsDestroying())
        return;
    // The tab stays as long as some level has BLOB fields, even if the focused one has none;
    // PageChanging refuses the visit then.
    const bool blobs = std::ranges::any_of(m_frame.dgData->Levels(), HasBlobFields);
    if (!blobs && m_frame.Pages->ActivePage() == m_frame.tsBlobView)
        m_frame.Pages->SetActivePageSilently(m_frame.tsGrid);
    m_frame.tsBlobView->SetTabVisible(blobs);
    ShowFormPage();
    ShowBlobPage();
    ShowPrintPage();
}

void TFramePages::ApplyOptions()
{
    if (!m_form)
        return;
    // The form is built anew, so a record being edited is posted or given up first; without a change of its wrapping
    // it keeps its editors, and the typed text stays.
    if (m_frame.HasPendingChanges()) {
        if (!m_form->WrapsOtherwise())
            return;
        const ModalResult answer = AskYesNoCancel(GetLocalizedText(
            "sConfirmPostRecord", "To apply option changes you have to post data in the editing record.\r\nDo you "
                                  "want to post the record? Click 'No' to discard changes."));
        // No discards the edit and goes on to the rebuilding; Cancel or a post that fails leaves
        // the old form with its edit.
        if (answer == ModalResult::No)
            m_frame.CancelChanges();
        else if (answer != ModalResult::Yes || !m_frame.ConfirmPostChanges(false))
            return;
    }
    // Deleting the form clears the QPointer, which lets ShowFormPage make a new one, or none while
    // another page is active.
    delete m_form;
    ShowFormPage();
}

void TFramePages::ShowFormPage()
{
    TGridLevel* level = m_frame.Pages->ActivePage() == m_frame.tsForm ? m_frame.dgData->FocusedLevel() : nullptr;
    if (m_form && (!level || !m_form->Fits(*level))) {
        // One of its editors may be giving the command.
        m_frame.paForm->takeWidget()->deleteLater();
        // takeWidget leaves the form without a parent, so it gets one until the event loop deletes
        // it. The pointer is cleared by hand because the form still exists, and the next block
        // must be free to build another.
        m_form->setParent(m_frame.Unplaced());
        m_form.clear();
    }
    if (!m_form && level && level->Data()) {
        m_form = new TFormView(m_frame, *level);
        m_frame.paForm->setWidget(m_form);
    }
}

void TFramePages::ShowBlobPage()
{
    TGridLevel* level = m_frame.Pages->ActivePage() == m_frame.tsBlobView ? m_frame.dgData->FocusedLevel() : nullptr;
    if (level && !m_blobFrame) {
        m_blobFrame = MakeControl<TBlobFrame>(&m_frame, "BlobFrame");
        Lay(m_frame.tsBlobView, Flush{m_blobFrame.get()});
    }
    // When the page is left the level is null, which detaches the frame from its data.
    if (m_blobFrame && m_blobFrame->Level() != level)
        m_blobFrame->SetLevel(level);
}

void TFramePages::ShowPrintPage()
{
    if (m_frame.Pages->ActivePage() != m_frame.tsPrint)
        return;
    if (!m_printPreview) {
        m_printPreview = MakeControl<TfmDataPrnPrvw>(&m_frame, "PrintPreview", m_frame.dgData);
        Lay(m_frame.tsPrint, Flush{m_printPreview.get()});
    }
    m_printPreview->Preview->setFocus();
    m_printPreview->Rebuild();
}

} // namespace quillon
