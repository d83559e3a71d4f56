#pragma once

#include "controls/editors/file_dialogs.h"
#include "foundation/charsets.h"

class QFormLayout;

namespace quillon {

/// A file dialog with a choice of the character set. It keeps its choices from one showing to the next.
class TCustomDlg {
public:
    virtual ~TCustomDlg() = default;

    TFileDialogOptions Options;
    QString CharsetName;

    /// The file; nothing when the user cancels.
    std::optional<QString> Execute(QWidget* parent);
    /// ctUndefined for the entries that are no character sets.
    TCharsetType Charset() const { return FindCharsetByDisplayName(CharsetName); }

protected:
    virtual FileDialogKind Kind() const = 0;
    virtual QStringList CharsetList() const;
    virtual void AddControls(QFormLayout& /*form*/) {}
};

class TCodePageOpenDlg : public TCustomDlg {
public:
    enum class CharsetMode { Named = 0, Autodetect = 1, Manual = 2 };

    TCodePageOpenDlg();

    CharsetMode GetCharsetMode() const;
    /// Proposes to detect the set of the file.
    void ProposeDetection();

private:
    FileDialogKind Kind() const override { return FileDialogKind::Open; }
    QStringList CharsetList() const override;
};

class TCodePageSaveDlg : public TCustomDlg {
public:
    TCodePageSaveDlg();

    bool DontAddBOM = false;

private:
    FileDialogKind Kind() const override { return FileDialogKind::Save; }
    void AddControls(QFormLayout& form) override;
};

} // namespace quillon
