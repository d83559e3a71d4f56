/*
 * Shows file dialogs with an added choice of the character set, and keeps what was chosen in the
 * dialog object for the next showing. Execute does the work for both dialogs; they supply the
 * kind, their list of sets and, for saving, a further check box. The caller reads the charset
 * choice from the object after Execute has returned a file.
 */
#include "sqleditor/files/file_dialogs.h"

#include "foundation/localized_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace quillon {
namespace {

// These are stored, so they are not translated.
constexpr char AutodetectEntry[] = "- Autodetect character set -";
// GetCharsetMode recognises both entries by comparing the whole text, so the list and the
// comparison must use the same constants.
constexpr char ManualEntry[] = "- Select character set manually -";

} // namespace

QStringList TCustomDlg::CharsetList() const
{
    return QStringList{GetCharsetDisplayName(ctUnicode)} + FillCharsetNames(false);
}

std::optional<QString> TCustomDlg::Execute(QWidget* parent)
{
    QWidget extra;
    auto* form = new QFormLayout(&extra);
    form->setContentsMargins({});
    auto* charsets = new QComboBox;
    charsets->setObjectName("cbCharset");
    charsets->addItems(CharsetList());
    // A name that isn't in the list, such as an empty one, leaves the first entry selected:
    // detection when opening, ctUnicode when saving.
    charsets->setCurrentText(CharsetName);
    form->addRow(Tr("C&haracter set:"), charsets);
    AddControls(*form);

    // A copy, because Extra points to a local widget; stored in the member, the pointer would
    // outlive it.
    TFileDialogOptions options = Options;
    options.Extra = &extra;
    const QStringList files = RunFileDialog(parent, Kind(), options);
    if (files.isEmpty())
        return std::nullopt;
    // Reached only with a chosen file, so cancelling leaves the former filter and set in place.
    Options.FilterIndex = options.FilterIndex;
    CharsetName = charsets->currentText();
    return files.first();
}

TCodePageOpenDlg::TCodePageOpenDlg()
{
    Options = {.Title = Tr("Open SQL File"),
               .Filter = Tr("SQL Files (*.sql, *zsql)|*.sql;*.zsql|Text Files (*.txt)|*.txt|All Files (*.*)|*.*"),
               .DefaultExtension = "sql"};
}

QStringList TCodePageOpenDlg::CharsetList() const
{
    return QStringList{AutodetectEntry, ManualEntry} + TCustomDlg::CharsetList();
}

void TCodePageOpenDlg::ProposeDetection()
{
    CharsetName = AutodetectEntry;
}

TCodePageOpenDlg::CharsetMode TCodePageOpenDlg::GetCharsetMode() const
{
    if (CharsetName == ManualEntry)
        return CharsetMode::Manual;
    return CharsetName == AutodetectEntry ? CharsetMode::Autodetect : CharsetMode::Named;
}

TCodePageSaveDlg::TCodePageSaveDlg()
{
    Options = {.Filter = Tr("SQL scripts (*.sql)|*.sql|Compressed SQL (*.zsql)|*.zsql|Text files (*.txt)|*.txt|"
                            "All files (*.*)|*.*"),
               .DefaultExtension = "sql"};
}

void TCodePageSaveDlg::AddControls(QFormLayout& form)
{
    auto* noMark = new QCheckBox(Tr("Don't add 'Byte-order mark' to Unicode files"));
    noMark->setObjectName("chDontAddBOM");
    noMark->setChecked(DontAddBOM);
    // The member follows the box directly, so Execute needs no knowledge of this control.
    QObject::connect(noMark, &QCheckBox::toggled, [this](bool checked) { DontAddBOM = checked; });
    form.addRow(QString(), noMark);
}

} // namespace quillon
