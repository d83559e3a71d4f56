// The editor's way between the file, the model and the memo.

#include "netconfig/config_window.h"

#include "controls/editors/file_dialogs.h"
#include "foundation/messages.h"
#include "netconfig/client_checker.h"
#include "netfiles/errors.h"
#include "oracle/homes.h"
#include "settings/app_settings.h"

#include <QDate>
#include <QDir>
#include <QScopedValueRollback>

namespace quillon {
namespace {

const QString ConfigFilesFilter = QStringLiteral("Oracle Configuration Files (*.ora)|*.ora|");
const QString AllFilesFilter = QStringLiteral("All Files (*.*)|*.*");

/// The entry of the home selector that a name stands for.
QString HomeEntryOf(const QString& name)
{
    if (OracleHomeNames().contains(name, Qt::CaseInsensitive) || TnsAdminFolder().isEmpty())
        return FindOracleHome(name).Name;
    return TnsAdminHomeName;
}

bool ConfirmOverwrite()
{
    return ConfirmYesNo(
        GetLocalizedText("sOverwriteChangedFile", "File has been already changed by another process. Overwrite?"));
}

} // namespace

// Loading

void TfmConfigFileView::SetObjectName(const QString& homeName)
{
    const QString entry = HomeEntryOf(homeName);
    if (entry.isEmpty())
        throw EError(Tr("No Oracle home was found, and TNS_ADMIN is not set."));
    // A file that is missing is made by the first save, but a missing folder means a broken client.
    const QDir folder(FindOracleHome(entry).NetworkFolder());
    if (!folder.exists())
        throw EError(Tr("Cannot open %s.ora: there is no folder \"%s\".", m_fileTitle, folder.path()));
    TOraNetFile file(folder.filePath(m_fileTitle + ".ora"));
    const QString text = file.Load();

    m_file = file;
    TfmBaseChildWithNavBar::SetObjectName(entry);
    {
        const QScopedValueRollback syncing(m_syncing, true);
        cbHome->SelectText(entry);
        bbHomeList->SelectText(entry);
    }
    ShowLoadedText(text);
}

void TfmConfigFileView::ChooseHome(const QString& name)
{
    if (m_syncing)
        return;
    {
        // The choice shows only once its file is loaded.
        const QScopedValueRollback syncing(m_syncing, true);
        cbHome->SelectText(GetObjectName());
        bbHomeList->SelectText(GetObjectName());
    }
    if (ConfirmLeaving())
        SetObjectName(name);
}

void TfmConfigFileView::ParseAndShow(const QString& text)
{
    const QScopedValueRollback syncing(m_syncing, true);
    try {
        ParseText(text);
    } catch (const EOraEmptyFile&) {
    } catch (const EOraFileFormat& error) {
        ShowModel();
        throw EOraFileFormat(error.MessageWithLine());
    } catch (const EOraFileException& error) {
        ShowModel();
        throw EOraFileException(error.MessageWithLine());
    }
    ShowModel();
    m_textIsNewer = false;
}

void TfmConfigFileView::ShowLoadedText(const QString& text)
{
    SetMemoText(text);
    SetModified(false);
    m_textIsNewer = true;
    try {
        ParseAndShow(text);
    } catch (const EOraFileException& error) {
        Pages->SetActivePageSilently(tsBody);
        ShowErrorBox(error.Message());
    }
}

void TfmConfigFileView::ReplaceText(const QString& text)
{
    ParseAndShow(text);
    SetMemoText(text);
    SetModified(true);
}

void TfmConfigFileView::LoadFromFile()
{
    const auto path = PromptOpenFile(this, {.Title = Tr("Load from File"),
                                            .Filter = ConfigFilesFilter + "Text Files (*.txt)|*.txt|" + AllFilesFilter,
                                            .DefaultExtension = "ora",
                                            .InitialDir = QFileInfo(m_file.FileName()).path()});
    if (!path)
        return;
    const QString text = TOraNetFile(*path).Load();
    const QString former = CurrentText();
    try {
        ReplaceText(text);
    } catch (const EOraFileException& error) {
        if (!m_textIsNewer)
            ParseAndShow(former);
        // A value that the model refuses is no fault of the file's format, and its message names the parameter.
        if (!dynamic_cast<const EOraFileFormat*>(&error))
            return ShowErrorBox(error.Message());
        ShowErrorBox(FormatLocalizedText("sUsupportedFileFormat",
                                         "File \"%s\" has an incompatible format. Unable to load this file.",
                                         QFileInfo(*path).fileName()),
                     error.Message());
    }
}

void TfmConfigFileView::Refresh()
{
    const ModalResult answer = !m_modified                                         ? ModalResult::No
                               : GetOraAppSettings().GetConfirmations().SaveObject ? AskToSave()
                                                                                   : ModalResult::Yes;
    if (answer == ModalResult::Yes)
        Save();
    else if (answer == ModalResult::No)
        ShowLoadedText(m_file.Load());
}

// The two views

void TfmConfigFileView::ModelChanged()
{
    if (!m_syncing)
        SetModified(true);
}

void TfmConfigFileView::SetModified(bool modified)
{
    m_modified = modified;
    UpdateModifiedState();
}

QString TfmConfigFileView::MemoText() const
{
    // The plain text of the memo would turn no-break spaces into blanks.
    QString text = mmBody->document()->toRawText();
    return text.replace(QChar::LineSeparator, "\r\n").replace(QChar::ParagraphSeparator, "\r\n");
}

void TfmConfigFileView::SetMemoText(const QString& text)
{
    const QScopedValueRollback syncing(m_syncing, true);
    if (text != MemoText())
        mmBody->setPlainText(text);
}

QString TfmConfigFileView::CurrentText()
{
    return m_textIsNewer ? MemoText() : ModelToText();
}

void TfmConfigFileView::PagesPageChanging(const TTabSheet* page)
{
    PostEditors();
    if (m_textIsNewer && page != tsBody && (m_modified || !m_file.IsChangedOnDisk()))
        ParseAndShow(MemoText());
}

void TfmConfigFileView::SyncPages()
{
    if (!m_modified && m_file.IsChangedOnDisk())
        ShowLoadedText(m_file.Load());
    else if (Pages->ActivePage() == tsBody)
        SetMemoText(CurrentText());
}

// Saving

bool TfmConfigFileView::Save()
{
    return RunReportingErrors([this] {
        PostEditors();
        if (m_textIsNewer)
            ParseAndShow(MemoText());
        if (!m_file.Save(ModelToText(), ConfirmOverwrite))
            throw EAbort();
        SetModified(false);
    });
}

void TfmConfigFileView::SaveToFile()
{
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).replace(u'/', u'-');
    const auto path = PromptSaveFile(
        this, {.Filter = ConfigFilesFilter + AllFilesFilter,
               .DefaultExtension = "ora",
               .FileName = Format("%s_%s_%s.ora", GetObjectName().replace(u'.', u'_'), m_fileTitle, today),
               .InitialDir = QFileInfo(m_file.FileName()).path()});
    if (!path)
        return;
    if (QFileInfo(*path) == QFileInfo(m_file.FileName()))
        Save();
    else
        m_file.SaveCopy(*path, CurrentText());
}

ModalResult TfmConfigFileView::AskToSave()
{
    const QString question = Format("%s \"%s.ora\" %s. %s", GetLocalizedText("sObject", "Object"), m_fileTitle,
                                    GetLocalizedText("sHasBeenChanged", "has been changed"),
                                    GetLocalizedText("sSaveChanges", "Save changes?"));
    return AskToSaveChanges(question);
}

bool TfmConfigFileView::ConfirmLeaving()
{
    if (CloseRequested || !m_modified || !GetOraAppSettings().GetConfirmations().SaveObject)
        return true;
    const ModalResult answer = AskToSave();
    return answer == ModalResult::No || (answer == ModalResult::Yes && Save());
}

bool TfmConfigFileView::FormCloseQuery()
{
    TfmConfigFileView::PostEditors();
    if (ModalMode && GetModalResult() == ModalResult::Ok)
        return !m_modified || Save();
    return ConfirmLeaving();
}

bool OpenConfigFileWindow(CollectionKind kind, const QString& homeName, bool modal,
                          const std::function<FormPtr<TfmConfigFileView>()>& create)
{
    for (TKeshBaseForm* form : modal ? QList<TKeshBaseForm*>() : AllForms()) {
        auto* open = dynamic_cast<TfmConfigFileView*>(form);
        if (open && open->GetObjectKind() == kind && open->GetObjectName() == HomeEntryOf(homeName)) {
            open->Show();
            return true;
        }
    }
    FormPtr<TfmConfigFileView> window = create();
    try {
        window->SetObjectName(homeName);
    } catch (const EError& error) {
        window.reset();
        ShowErrorBox(error.Message());
        ShowClientCheckerDialog();
        return false;
    }
    if (modal)
        return window->ShowModal() == ModalResult::Ok;
    window.release()->Show();
    return true;
}

} // namespace quillon
