#pragma once

#include <QPointer>

namespace quillon {

class TBaseDataFrame;
class TBlobFrame;
class TfmDataPrnPrvw;
class TFormView;
class TTabSheet;

/// Fills the form, print and BLOB pages of a frame when they are visited, and stores their edits when they are left.
class TFramePages {
public:
    explicit TFramePages(TBaseDataFrame& frame);

    /// After data was opened or closed, or a level deleted.
    void Update();
    /// The form is built anew with the current options.
    void ApplyOptions();

private:
    void PageChanging(TTabSheet* page, bool& allow);
    void ShowFormPage();
    void ShowBlobPage();
    void ShowPrintPage();

    TBaseDataFrame& m_frame;
    QPointer<TFormView> m_form;
    QPointer<TBlobFrame> m_blobFrame;
    QPointer<TfmDataPrnPrvw> m_printPreview;
};

} // namespace quillon
