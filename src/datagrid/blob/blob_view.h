#pragma once

#include "controls/kit.h"
#include "controls/panels/status_bar.h"
#include "foundation/charsets.h"

namespace quillon {

/// How the bytes of a value are to be read as text.
struct TBlobEncoding {
    TCharsetType Charset = ctUndefined;
    /// The column holds text, so no declaration inside the value can say otherwise.
    bool Fixed = false;
};

/// One way of showing, and perhaps editing, the bytes of a value.
class TBlobView : public TLocalizedFrame {
public:
    /// Those that the view lacks are null.
    struct TCommands {
        QAction* Cut = nullptr;
        QAction* Copy = nullptr;
        QAction* Paste = nullptr;
        QAction* Undo = nullptr;
        QAction* Print = nullptr;
    };

    struct TFileType {
        /// Empty for all files.
        QString Filter{};
        QString Extension{};
    };

    using TLocalizedFrame::TLocalizedFrame;

    void Load(const QByteArray& bytes, TBlobEncoding encoding);
    /// The bytes, when they were edited since they were loaded or last taken.
    std::optional<QByteArray> TakeChanges();
    virtual void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    virtual TCommands Commands() const { return {}; }
    virtual TFileType FileType(bool /*saving*/) const { return {}; }
    /// What a file gets of the value.
    virtual QByteArray FileContent(const QByteArray& bytes) const { return bytes; }

    /// After each edit by the user.
    std::function<void()> OnContentChanged;

protected:
    virtual void Show(const QByteArray& bytes) = 0;
    virtual QByteArray Content() const { return {}; }
    /// Ends an edit in place.
    virtual void PostEditor() {}

    void ContentChanged();
    QString Decode(const QByteArray& bytes) const;
    QByteArray Encode(const QString& text) const;
    QString ModifiedText() const;
    QString ReadOnlyText() const;

    TBlobEncoding m_encoding;
    bool m_readOnly = false;

private:
    bool m_loading = false;
    bool m_changed = false;
    bool m_modified = false;
};

} // namespace quillon
