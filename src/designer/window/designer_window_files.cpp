/*
 * Creates, opens and saves diagrams and exports the current page as a picture. Unsaved work is
 * found by comparing the serialized model with m_savedSnapshot, so creating, loading and saving
 * renew that snapshot. OpenDiagram parses the file into a scratch model, has LeaveDiagram settle
 * the old diagram, and only then lets ReadDiagramFile fill the live one.
 */
#include "designer/window/designer_window.h"

#include "controls/core/busy_cursor.h"
#include "controls/editors/file_dialogs.h"
#include "designer/file/diagram_file.h"
#include "designer/window/diagram_picture.h"
#include "foundation/ask_to_save.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {
namespace {

const QString DiagramFilter = QStringLiteral("Quillon for Oracle diagrams|*.ord|All files|*.*");
const QString DiagramExtension = QStringLiteral("ord");

} // namespace

// Takes the lowest free number: with Diagram1.ord and Diagram3.ord in the folder it returns
// Diagram2.ord, without the folder path.
QString ProposeDiagramName(const QString& folder, const QString& extension)
{
    for (int n = 1;; ++n) {
        const QString name = QString("Diagram%1.%2").arg(n).arg(extension);
        if (!QFileInfo::exists(QDir(folder).filePath(name)))
            return name;
    }
}

QByteArray TfmVDBD::Snapshot() const
{
    return SaveDiagramToBytes(dm);
}

bool TfmVDBD::LeaveDiagram(const QString& newFileName)
{
    // The save callback still needs the old name, so m_fileName changes only after the question.
    // On false the caller must keep the current diagram.
    if (Snapshot() != m_savedSnapshot
        && !AskToSave(GetLocalizedText("sDiagramChanged", "The diagram has been changed.") + " "
                          + GetLocalizedText("sSaveChanges", "Save changes?"),
                      [this] { return SaveDiagram(); }))
        return false;
    m_fileName = newFileName;
    UpdateCaption();
    // Renewed even if the changes were discarded, so the same changes are not asked about twice.
    m_savedSnapshot = Snapshot();
    return true;
}

void TfmVDBD::NewDiagram()
{
    tlErrors->Clear();
    {
        const TUndoPause pause(&dm);
        dm.ClearPages();
        dm.SetCurrentPage(dm.CreatePage());
    }
    Main->SetZoom(100);
    ShowZoom();
    HideProgress();
    Navigator->viewport()->update();
    dm.TruncateUndo(0);
    m_savedSnapshot = Snapshot();
    // Comes last because dm.OnChange can set the flag during the steps above.
    SetModifiedFlag(false);
}

void TfmVDBD::OpenDiagram()
{
    TFileDialogOptions options{.Filter = DiagramFilter, .DefaultExtension = DiagramExtension};
    const std::optional<QString> fileName = PromptOpenFile(this, options);
    if (!fileName)
        return;
    // The file is read before the diagram is left, so a file that does not parse keeps the old name.
    const QByteArray data = [&] {
        QFile file(*fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EFileError(FormatLocalizedText("sCannotOpenFile", "Cannot open file \"%s\"", *fileName));
        return file.readAll();
    }();
    TvDBDModel probe;
    LoadDiagramFromBytes(probe, data);
    const QString previous = m_fileName;
    if (!LeaveDiagram(*fileName))
        return;
    try {
        ReadDiagramFile(*fileName);
    } catch (...) {
        m_fileName = previous;
        UpdateCaption();
        throw;
    }
}

void TfmVDBD::ReadDiagramFile(const QString& fileName)
{
    const TBusyCursor busy;
    tlErrors->Clear();
    spErrors->SetControlSize(0);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(FormatLocalizedText("sCannotOpenFile", "Cannot open file \"%s\"", fileName));
    const QByteArray data = file.readAll();
    // The progress range takes an int, so a size beyond INT_MAX is cut to it.
    ShowProgress(FormatLocalizedText("sLoadingFromFileDone", "Loading from file (done %s)...", "0%"),
                 int(std::min<qint64>(data.size(), INT_MAX)));
    // Stays empty if loading throws, so a half-loaded diagram does not pass for a saved one.
    m_savedSnapshot.clear();
    Host.BeginRefreshBatch();
    {
        // Declared before the undo pause and therefore run after the pause ends; it also runs when
        // loading throws, so the batch and the progress bar do not stay open.
        const auto end = qScopeGuard([this] {
            Host.EndRefreshBatch();
            HideProgress();
        });
        const TUndoPause pause(&dm);
        LoadDiagramFromBytes(dm, data);
    }
    m_fileName = fileName;
    UpdateCaption();
    // Taken once the batch has ended. Listed errors leave it empty, so LeaveDiagram asks about
    // saving even if nothing was edited.
    m_savedSnapshot = tlErrors->Count() > 0 ? QByteArray() : Snapshot();
    dm.TruncateUndo(0);
    RefreshObjectList();
    ShowZoom();
    SetModifiedFlag(false);
}

void TfmVDBD::WriteDiagramFile(const QString& fileName)
{
    // Writing comes first: if it throws, the name, snapshot and modified flag keep their state.
    SaveDiagramToFile(dm, fileName);
    m_fileName = fileName;
    UpdateCaption();
    m_savedSnapshot = Snapshot();
    SetModifiedFlag(false);
}

bool TfmVDBD::SaveDiagram()
{
    if (m_fileName.isEmpty())
        return SaveDiagramAs();
    WriteDiagramFile(m_fileName);
    return true;
}

bool TfmVDBD::SaveDiagramAs()
{
    TFileDialogOptions options{.Filter = DiagramFilter, .DefaultExtension = DiagramExtension};
    options.FileName = m_fileName.isEmpty() ? ProposeDiagramName(QDir::currentPath(), DiagramExtension) : m_fileName;
    const std::optional<QString> fileName = PromptSaveFile(this, options);
    if (!fileName)
        return false;
    WriteDiagramFile(*fileName);
    return true;
}

void TfmVDBD::SaveAsPicture()
{
    // The dialog's own overwrite prompt is off because PictureFileName derives the final name from
    // the choice and the filter; the existence check below tests that final name.
    TFileDialogOptions options{.Filter = PictureFilter, .DefaultExtension = "bmp", .OverwritePrompt = false};
    QStringList chosen = RunFileDialog(this, FileDialogKind::Save, options);
    if (chosen.isEmpty())
        return;
    const QString fileName = PictureFileName(chosen.front(), options.FilterIndex);
    if (QFileInfo::exists(fileName)
        && !ConfirmYesNo(FormatLocalizedText("sFileExists", "The file '%s' already exists.", fileName) + "\r\n"
                         + GetLocalizedText("sReplaceIt", "Do you want replace it?")))
        return;
    const TBusyCursor busy;
    SavePagePicture(dm.CurrentPage(), fileName, options.FilterIndex);
}

} // namespace quillon
