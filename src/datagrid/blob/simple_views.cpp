/*
 * Shows a stored value as text, as a picture or as a rendered page, and tells how each is saved to
 * a file. Bytes reach a view through Show, which puts them into a control; the text view can also
 * turn its text back into bytes. The picture view finds the format by trial, and the result
 * decides the file type offered for saving afterwards. The page view uses a closed browser, so
 * that showing a value fetches nothing.
 */
#include "datagrid/blob/simple_views.h"

#include "foundation/text.h"

#include <QBuffer>
#include <QImageReader>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBrowser>

namespace quillon {
namespace {

// Format is both the name given to the image reader and the file extension; Patterns follows the
// localized caption to make a file filter.
struct TImageKind {
    const char* Format;
    const char* TypeName;
    const char* Identifier;
    const char* Caption;
    const char* Patterns;
};

constexpr TImageKind ImageKinds[] = {
    {"bmp", "Bitmap", "sBitmaps", "Bitmaps", " (*.bmp)|*.bmp"},
    {"gif", "GIFImage", "sGIFImages", "GIF images", " (*.gif)|*.gif"},
    {"jpeg", "JPEGImage", "sJPEGImages", "JPEG images", " (*.jpg, *.jpeg)|*.jpg;*.jpeg"},
    {"ico", "Icon", "sIcons", "Icons", " (*.ico)|*.ico"},
};

class TClosedBrowser final : public QTextBrowser {
public:
    TClosedBrowser() { setOpenLinks(false); }

    /// An empty answer would make the document look for the file itself.
    QVariant loadResource(int type, const QUrl&) override
    {
        // A picture is answered with one transparent pixel and anything else, such as a style
        // sheet, with a single space.
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return type == QTextDocument::ImageResource ? QVariant(nothing) : QVariant(QString(" "));
    }
};

// Rules text out rather than in: an XML declaration or MIME at the start, or a control character
// among the first 100 characters, gives false, so ordinary plain text passes too. Tab, line feed,
// carriage return and NUL are tolerated.
bool LooksLikeHtml(const QString& text)
{
    constexpr qsizetype Examined = 100;
    const QString start = text.left(Examined);
    const auto isControl = [](QChar c) {
        return c.unicode() < 32 && !c.isNull() && !QStringView(u"\t\n\r").contains(c);
    };
    return !TrimLeft(start).startsWith("<?XML ", Qt::CaseInsensitive)
           && !TrimLeft(start).startsWith("MIME", Qt::CaseInsensitive)
           && std::none_of(start.begin(), start.end(), isControl);
}

} // namespace

TBlobTextView::TBlobTextView(QWidget* parent) : TBlobView(parent)
{
    Lay(this, Flush{frmBlobMemo});
    frmBlobMemo->OnContentChanged.Subscribe(this, [this] { ContentChanged(); });
}

TBlobView::TCommands TBlobTextView::Commands() const
{
    return {frmBlobMemo->sqlCut, frmBlobMemo->sqlCopy, frmBlobMemo->sqlPaste, frmBlobMemo->sqlUndo,
            frmBlobMemo->sqlPrint};
}

TBlobView::TFileType TBlobTextView::FileType(bool) const
{
    return {GetLocalizedText("sTextFiles", "Text files") + " (*.txt)|*.txt", "txt"};
}

QByteArray TBlobTextView::FileContent(const QByteArray& bytes) const
{
    // Without a charset the mark is empty, and as any array starts with an empty one, the bytes
    // are returned unchanged. The same test keeps a mark from being written twice.
    const QByteArray mark = m_encoding.Charset == ctUndefined ? QByteArray() : CharsetPreamble(m_encoding.Charset);
    return bytes.startsWith(mark) ? bytes : mark + bytes;
}

TBlobImageView::TBlobImageView(QWidget* parent) : TBlobView(parent)
{
    Lay(this, Flush{Column{Grow{sbImage}, ImageStatusBar}});
    sbImage->setWidget(BlobImage);
    sbImage->setAlignment(Qt::AlignCenter);
}

TBlobView::TFileType TBlobImageView::FileType(bool saving) const
{
    if (saving)
        return m_shownType;
    return {GetLocalizedText("sImages", "Images")
            + " (*.bmp, *.wmf, *.emf, *.ico, *.jpg, *.jpeg, *.gif, *.png, *.pcx, *.tif, *.tiff)|"
              "*.bmp;*.wmf;*.emf;*.ico;*.jpg;*.jpeg;*.gif;*.png;*.pcx;*.tif;*.tiff"};
}

void TBlobImageView::Show(const QByteArray& bytes)
{
    QImage image;
    QString type = GetLocalizedText("sUnknown", "Unknown");
    // Cleared first, so that a value of no known format does not keep the type of the one shown
    // before.
    m_shownType = {};
    for (const TImageKind& kind : ImageKinds) {
        // A failed try may have read part of the data, so each format gets a fresh buffer. Without
        // auto-detection the reader tests just the named format.
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, kind.Format);
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead() && reader.read(&image)) {
            type = kind.TypeName;
            m_shownType = {GetLocalizedText(kind.Identifier, kind.Caption) + kind.Patterns, kind.Format};
            break;
        }
    }
    BlobImage->setPixmap(QPixmap::fromImage(image));
    BlobImage->resize(image.size());
    ImageStatusBar->SetPanelText(0, bytes.isEmpty() ? GetLocalizedText("sEmpty", "(empty)")
                                                    : FormatLocalizedText("sImageType", "Type: %s", type));
    // Rounds up: 1 byte and 1024 bytes both give 1 K, 1025 bytes give 2 K, and an empty value
    // gives 0 K.
    ImageStatusBar->SetPanelText(1, FormatLocalizedText("sSize", "Size: %d K", (bytes.size() + 1023) / 1024));
}

TBlobHtmlView::TBlobHtmlView(QWidget* parent) : TBlobView(parent), BlobBrowser(new TClosedBrowser)
{
    BlobBrowser->setObjectName("BlobBrowser");
    Lay(this, Flush{BlobBrowser});
    WhenExecuted(aPrintPreview, [this] {
        QPrintPreviewDialog preview(this);
        // The preview may ask for painting several times before exec returns, for instance after a
        // change of page layout.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* printer) { BlobBrowser->print(printer); });
        preview.exec();
    });
}

TBlobView::TFileType TBlobHtmlView::FileType(bool) const
{
    return {GetLocalizedText("sHTMLFiles", "HTML files") + " (*.html, *.htm)|*.html;*.htm", "html"};
}

void TBlobHtmlView::Show(const QByteArray& bytes)
{
    const QString text = Decode(bytes);
    LooksLikeHtml(text) ? BlobBrowser->setHtml(text) : BlobBrowser->setPlainText(text);
}

} // namespace quillon
