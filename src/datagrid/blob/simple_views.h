/*
 * Declares three views that differ in how Show presents the bytes. Of these, the text view alone
 * overrides Content to build bytes from its control; the picture and page views just display.
 */
#pragma once

// The text, picture and HTML views of a value.

#include "datagrid/blob/blob_view.h"
#include "sqleditor/frames/memo_frame.h"

#include <QScrollArea>

class QTextBrowser;

namespace quillon {

class TBlobTextView final : public TBlobView {
public:
    explicit TBlobTextView(QWidget* parent = nullptr);

    void SetReadOnly(bool readOnly) override { frmBlobMemo->SetReadOnly(readOnly); }
    TCommands Commands() const override;
    TFileType FileType(bool saving) const override;
    QByteArray FileContent(const QByteArray& bytes) const override;

private:
    void Show(const QByteArray& bytes) override { frmBlobMemo->LoadText(Decode(bytes)); }
    QByteArray Content() const override { return Encode(frmBlobMemo->GetText()); }

    CONTROL(TMemoEditFrame, frmBlobMemo);
};

class TBlobImageView final : public TBlobView {
public:
    explicit TBlobImageView(QWidget* parent = nullptr);

    TFileType FileType(bool saving) const override;

private:
    void Show(const QByteArray& bytes) override;

    // Set by Show, left empty when no format could be read, and returned by FileType when saving.
    TFileType m_shownType;

    CONTROL(QScrollArea, sbImage);
    CONTROL(QLabel, BlobImage);
    // Show writes the type in the first panel and the size in the second.
    CONTROL(TStatusBar, ImageStatusBar, QList<int>{120, 60, 0});
};

/// Follows no link and loads nothing that the page refers to.
class TBlobHtmlView final : public TBlobView {
public:
    explicit TBlobHtmlView(QWidget* parent = nullptr);

    TCommands Commands() const override { return {.Print = aPrintPreview}; }
    TFileType FileType(bool saving) const override;

private:
    void Show(const QByteArray& bytes) override;

    // Held by its base type, since the class that the constructor creates is local to the source
    // file.
    QTextBrowser* const BlobBrowser;
    COMMAND(aPrintPreview, "Print...");
};

} // namespace quillon
