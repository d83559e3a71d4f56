/*
 * Edits a copy of one file clause in a modal form; the caller's data changes only after OK. The
 * constructor fills the controls, UpdateControls enables the growth boxes by the two check boxes,
 * Accept checks the input and Result builds the new clause. Result reads the folder and the growth
 * sizes by whether their controls are enabled, so a change to the enabling rules also changes what
 * is written.
 */
#include "editors/storage/data_file_dialog.h"

#include "controls/editors/calculators.h"
#include "metadata/database/database.h"
#include "server/prompts.h"

namespace quillon {
namespace {

constexpr int DataFileHelp = 5864;

/// The number of a size text; 1 for one that is not a number, as the spin boxes start.
qint64 SizeOf(const QString& text)
{
    // A text such as "10M" does not parse and gives 1; 0 and negative numbers give 1 too, the
    // lowest value of the boxes.
    bool valid = false;
    const qint64 bytes = text.trimmed().toLongLong(&valid);
    return valid && bytes >= 1 ? bytes : 1;
}

/// The clause's own text while the box shows what it was given, so that nothing is rounded or re-encoded.
QString Written(const TSpinEdit& box, const QString& original)
{
    // For "10M" the box shows 1, and as long as it does, "10M" is written back; at 2048 it writes
    // "2048". An empty original is never kept: the box's number is written instead.
    return box.Value() == SizeOf(original) && !original.isEmpty() ? original : QString::number(box.Value());
}

} // namespace

TfmDataFileEditor::TfmDataFileEditor(const TOraFileSpecification& file, const QString& folder, bool isNew)
    : m_file(file), m_isNew(isNew)
{
    SetCaption(isNew ? GetLocalizedText("sNewFile", "New File") : GetLocalizedText("sEditFile", "Edit File"));
    SetHelpContext(this, DataFileHelp);
    // The button's name matters: UpdateControls finds the buttons of the growth sizes by it.
    const auto calculator = [this](TSpinEdit* box, const char* name) {
        auto* button = MakeControl<TCalculatorButton>(this, name);
        button->Attach(box, CalculatorUnit::Bytes);
        box->SetThousandsSeparators(true);
        return Row{Grow{box}, button, "byte"};
    };
    Lay(gbAutoExtend, Form{{TLayoutItem(), chAutoExtend},
                           {"Next size", calculator(seNextSize, "peNextSize")},
                           {TLayoutItem(), chMaxSizeUnlimeted},
                           {"Maximum size", calculator(seMaxSize, "peMaxSize")}});
    Lay(this, Column{Form{{"File Name", edFileName},
                          {"Path", edDefaultPath},
                          {"File size", calculator(seFileSize, "peFileSize")},
                          {TLayoutItem(), chReuse}},
                     gbAutoExtend, Stretch{}, frmButtons});

    edDefaultPath->setText(folder);
    edDefaultPath->setEnabled(isNew);
    edFileName->setEnabled(isNew);
    chReuse->setVisible(isNew);
    chReuse->setEnabled(isNew);
    edFileName->setText(file.FileName);
    seFileSize->SetValue(SizeOf(file.Size));
    chReuse->setChecked(file.Reuse);
    chAutoExtend->setChecked(file.Extend == AutoExtend::On);
    seNextSize->SetValue(SizeOf(file.Next));
    // A new file starts as unlimited, whatever the clause passed in says.
    chMaxSizeUnlimeted->setChecked(isNew || file.Unlimited);
    seMaxSize->SetValue(SizeOf(file.MaxSize));
    // Sets the first state by hand, since the handler is connected only on the next line.
    UpdateControls();
    WhenChanged({chAutoExtend, chMaxSizeUnlimeted}, [this] { UpdateControls(); });
    // The button carries no result of its own, so the form ends with OK only when Accept sets it
    // after its checks.
    SetButtonResult(frmButtons->buOK, ModalResult::None);
    WhenClicked(frmButtons->buOK, [this] { Accept(); });
}

void TfmDataFileEditor::UpdateControls()
{
    const bool extends = chAutoExtend->isChecked();
    // A maximum has a meaning only for a file that grows and is not unlimited.
    const bool limited = extends && !chMaxSizeUnlimeted->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{seNextSize, LabelOf(seNextSize),
                                                            findChild<QWidget*>("peNextSize"), chMaxSizeUnlimeted})
        control->setEnabled(extends);
    for (QWidget* control :
         std::initializer_list<QWidget*>{seMaxSize, LabelOf(seMaxSize), findChild<QWidget*>("peMaxSize")})
        control->setEnabled(limited);
}

void TfmDataFileEditor::Accept()
{
    if (edFileName->text().trimmed().isEmpty()) {
        // The focus goes to the box first, so that the user is already there when the error is
        // raised.
        edFileName->setFocus();
        RaiseInvalidInputError(Tr("File Name"));
    }
    if (seFileSize->Value() <= 0) {
        seFileSize->setFocus();
        RaiseInvalidInputError(Tr("File size"));
    }
    SetModalResult(ModalResult::Ok);
}

TOraFileSpecification TfmDataFileEditor::Result() const
{
    TOraFileSpecification file = m_file;
    const QString name = edFileName->text().trimmed();
    // A new file's folder is written in front of its name as it stands, without a separator of our own.
    file.FileName = m_isNew && edDefaultPath->isEnabled() ? edDefaultPath->text() + name : name;
    file.Size = Written(*seFileSize, m_file.Size);
    file.Reuse = chReuse->isChecked();
    file.Extend = chAutoExtend->isChecked() ? AutoExtend::On : AutoExtend::Off;
    // A disabled box means that the file does not grow, so no next size is written.
    file.Next = seNextSize->isEnabled() ? Written(*seNextSize, m_file.Next) : QString();
    // The check box is disabled while auto extend is off; the clause then keeps the Unlimited it
    // came with.
    if (chMaxSizeUnlimeted->isEnabled())
        file.Unlimited = chMaxSizeUnlimeted->isChecked();
    file.MaxSize = seMaxSize->isEnabled() ? Written(*seMaxSize, m_file.MaxSize) : QString();
    // What the server has stays as it is when the form leaves it so.
    if (!m_isNew && file.Extend == m_file.Extend && file.Unlimited == m_file.Unlimited) {
        // Undoes the clearing above: a loaded clause with auto extend off and a Next of "8192"
        // keeps "8192" if both growth settings are unchanged.
        if (!seNextSize->isEnabled())
            file.Next = m_file.Next;
        if (!seMaxSize->isEnabled())
            file.MaxSize = m_file.MaxSize;
    }
    return file;
}

bool ShowDataFileDialog(TOraFileSpecification& file, TOraDatabase& database)
{
    // A clause added earlier but without a LoadedName still counts as new, so its name and Reuse
    // stay open to editing.
    const bool isNew = file.LoadedName.isEmpty();
    FormPtr<TfmDataFileEditor> dialog = CreateForm<TfmDataFileEditor>(file, database.GetDataFileFolder(), isNew);
    // An added file has its folder in its name already.
    dialog->edDefaultPath->setEnabled(false);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    file = dialog->Result();
    return true;
}

bool ShowNewDataFileDialog(TOraFileSpecifications::TList& files, TOraDatabase& database)
{
    // Starts from an empty clause, so the sizes show 1. The folder box stays enabled here, which
    // makes Result put the folder in front of the name.
    FormPtr<TfmDataFileEditor> dialog =
        CreateForm<TfmDataFileEditor>(TOraFileSpecification{}, database.GetDataFileFolder(), true);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    files += dialog->Result();
    return true;
}

} // namespace quillon
