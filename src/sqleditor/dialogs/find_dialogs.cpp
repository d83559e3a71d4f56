/*
 * Lets the user say what to find or replace and keeps the answers in the shared search options.
 * TSearchDialog loads the options into its controls in FormCreate and stores them again when OK or
 * the "all" button is clicked; the derived dialogs extend both steps. Whatever a dialog is to
 * start with must therefore be in the options before it is created. The functions at the end run
 * the dialogs and tell the caller whether it should search.
 */
#include "sqleditor/dialogs/find_dialogs.h"

#include "metadata/database/database.h"
#include "server/database_lists.h"
#include "server/server.h"
#include "settings/editor/editor_properties.h"
#include "shell/dialogs/button_frames.h"
#include "shell/global_data.h"
#include "sqleditor/editor_globals.h"

#include <QLayout>

namespace quillon {
namespace {

enum { FindHelp = 16, ReplaceHelp = 17, MetadataSearchHelp = 919010 };

SearchOrigin ConfiguredOrigin()
{
    return GlobalEditorProperties().General.AdditionalOptions->Contains(TAddEditorOption::queoFindTextAtCursor)
               ? SearchOrigin::FromCursor
               : SearchOrigin::EntireScope;
}

// False after Cancel, and also when a search from the text dialog has been handed to the metadata
// window. In Metadata mode the caller does the search itself.
bool RunFindDialog(FindDialogMode mode)
{
    FindOptions().Origin = ConfiguredOrigin();
    FormPtr<TfmFindText> dialog = CreateForm<TfmFindText>(mode);
    if (dialog->ShowModal() == ModalResult::Cancel)
        return false;
    // Read while the dialog still exists; the dialog is then destroyed before the other window
    // opens.
    TOraDatabase* database = dialog->MetadataDatabase();
    dialog.reset();
    if (!database || mode == FindDialogMode::Metadata)
        return true;
    // Reached only from the metadata page in Text mode, which is offered only when this route is
    // set.
    routes::OpenMetadataSearch(*database);
    return false;
}

} // namespace

TSearchDialog::TSearchDialog(TSearchInfo& info, const QString& allCaption) : Info(info)
{
    buAll->setText(allCaption);
    // The order is also the order of loading and storing. Derived constructors append their own
    // boxes.
    AddOption(SearchOption::CaseSensitive, chCase);
    AddOption(SearchOption::WholeWords, chWhole);
    AddOption(SearchOption::RegularExpression, chReg);
    AddOption(SearchOption::DropMarkers, chDropMarkers);
    WhenChanged({chReg, rgScope}, [this] { ApplyRules(); });
    EnableWhen({buNext, buAll}, [this] { return !GetFindText().isEmpty(); });
    WhenClicked(buNext, [this] { StoreSearchOptions(ModalResult::Ok); });
    WhenClicked(buAll, [this] { StoreSearchOptions(ModalResult::All); });
    WhenClicked(buHelp, [this] { ShowHelpOf(this); });
}

void TSearchDialog::FormCreate()
{
    TBaseForm::FormCreate();
    // Not done in the constructor, where a virtual call would not reach the derived class and its
    // boxes would not be registered yet.
    LoadSearchOptions();
    ApplyRules();
}

void TSearchDialog::FormShow()
{
    SetActiveControl(cbFind);
    // The old text is selected, so that typing replaces it.
    cbFind->lineEdit()->selectAll();
}

// Keeps the choices consistent. Whole words exclude a regular expression, and a replacement
// template needs one, so checking chReg unticks and disables chWhole and enables the template box.
// A search in the selection covers its entire scope.
void TSearchDialog::ApplyRules()
{
    for (const auto& [option, box] : m_options) {
        const bool needsExpression = option == SearchOption::ReplaceWithTemplate;
        if (needsExpression || option == SearchOption::WholeWords) {
            const bool allowed = chReg->isChecked() == needsExpression;
            box->setEnabled(allowed);
            box->setChecked(allowed && box->isChecked());
        }
    }
    const bool inSelection = rgScope->ItemIndex() == int(SearchScope::SelectedText);
    rgOrigin->setEnabled(!inSelection);
    if (inSelection)
        rgOrigin->SetItemIndex(int(SearchOrigin::EntireScope));
}

void TSearchDialog::LoadSearchOptions()
{
    SetFindText(Info.FindText);
    // Set ahead of the loop because a change of this box runs ApplyRules, which can untick the
    // boxes that depend on it. The loop then gives those their stored state.
    chReg->setChecked(Info.Options.testFlag(SearchOption::RegularExpression));
    for (const auto& [option, box] : m_options)
        box->setChecked(Info.Options.testFlag(option));
    rgDirection->SetItemIndex(Info.Backward ? 1 : 0);
    rgOrigin->SetItemIndex(int(Info.Origin));
    rgScope->SetItemIndex(int(Info.Scope));
    // Stays None unless a button stores a result, so a cancelled dialog leaves no old answer
    // behind.
    Info.Result = ModalResult::None;
}

void TSearchDialog::StoreSearchOptions(ModalResult result)
{
    // Compiled only to check it, so this has to stay ahead of the first assignment to Info.
    if (chReg->isChecked())
        CompileRegularExpression(GetFindText(), Qt::CaseSensitive);
    Info.FindText = GetFindText();
    // Changes only the flags that have a box here and leaves the others as they were.
    for (const auto& [option, box] : m_options)
        Info.Options.setFlag(option, box->isChecked());
    Info.Backward = rgDirection->ItemIndex() == 1;
    Info.Origin = SearchOrigin(rgOrigin->ItemIndex());
    Info.Scope = SearchScope(rgScope->ItemIndex());
    Info.Result = result;
    cbFind->Remember();
}

TfmFindText::TfmFindText(FindDialogMode mode) : TSearchDialog(FindOptions(), "Show &All"), m_mode(mode)
{
    SetCaption("Find Text");
    laText->setBuddy(cbFind);
    if (mode == FindDialogMode::Metadata)
        laText->setText("&Text to search");
    Lay(paSimple, Padded{Column{Form{{laText, cbFind}, {laDatabase, icbDatabases}},
                                Row{Group{"Options", Column{chCase, chWhole, chReg}}, rgDirection},
                                Row{rgScope, rgOrigin}, chDropMarkers, Stretch{}}});
    Lay(pcPages->AddPage(tsSimpleText), Flush{Column{paSimple}});
    Lay(pcPages->AddPage(tsFindInMetadata), Flush{Column{}});
    Lay(this, Column{Grow{pcPages}, Buttons()});
    // The tabs are of use only where the user can choose between text and metadata.
    pcPages->SetTabsHidden(mode != FindDialogMode::Text || !routes::OpenMetadataSearch);
    pcPages->OnPageChanged.Subscribe(this, [this] { PageChanged(); });
}

// In Text mode the caption from the constructor stays.
void TfmFindText::UpdateCaption()
{
    if (m_mode != FindDialogMode::Text) {
        SetCaption(m_mode == FindDialogMode::Metadata ? GetLocalizedText("sSearchMetadata", "Search in Metadata")
                                                      : GetLocalizedText("sFindObject", "Find Object"));
    }
}

void TfmFindText::SetupHelpContext()
{
    SetHelpContext(this, m_mode == FindDialogMode::Metadata ? MetadataSearchHelp : FindHelp);
}

// Brings the shared panel to the active page and shows the controls that apply there. Scope,
// markers and "Show All" belong to a search in text alone; the origin also applies to Find Object.
void TfmFindText::PageChanged()
{
    const bool inMetadata = pcPages->ActivePage() == tsFindInMetadata;
    // Adding the panel to this layout takes it out of the other page.
    pcPages->ActivePage()->layout()->addWidget(paSimple);
    for (QWidget* control : QList<QWidget*>{laDatabase, icbDatabases})
        control->setVisible(inMetadata);
    for (QWidget* control : QList<QWidget*>{rgScope, chDropMarkers, buAll})
        control->setVisible(!inMetadata && m_mode == FindDialogMode::Text);
    rgOrigin->setVisible(!inMetadata);
    cbFind->setFocus();
}

void TfmFindText::LoadSearchOptions()
{
    TSearchDialog::LoadSearchOptions();
    FillDatabaseImageCombo(*icbDatabases);
    const QList<TOraDatabase*> databases = Server().Databases();
    const auto last =
        std::ranges::find_if(databases, [this](TOraDatabase* each) { return *each->Alias == Info.Database; });
    // Prefers the database of the last metadata search, found by its alias, and falls back to the
    // active one.
    SelectComboDatabase(*icbDatabases, last == databases.end() ? dmGlobal().GetActiveDatabase() : *last);
    // A stored database name means that the last search was made on the metadata page, so the
    // dialog opens there again.
    const bool wasInMetadata = m_mode == FindDialogMode::Text && !Info.Database.isEmpty() && routes::OpenMetadataSearch;
    pcPages->SetActivePageSilently(wasInMetadata || m_mode == FindDialogMode::Metadata ? tsFindInMetadata
                                                                                       : tsSimpleText);
    // The page was set silently, so its controls have to be arranged by an explicit call.
    PageChanged();
}

TOraDatabase* TfmFindText::MetadataDatabase() const
{
    return pcPages->ActivePage() == tsFindInMetadata ? ComboDatabase(*icbDatabases) : nullptr;
}

void TfmFindText::StoreSearchOptions(ModalResult result)
{
    // Checked before the base class stores anything, so the options are unchanged when the user is
    // sent back to choose.
    if (pcPages->ActivePage() == tsFindInMetadata && !MetadataDatabase()) {
        ShowInformationBox(GetLocalizedText("sPleaseSelectADatabase", "Please select a database"));
        throw EAbort();
    }
    TSearchDialog::StoreSearchOptions(result);
    // Empty after a search in text, which makes the next dialog open on the text page.
    Info.Database = MetadataDatabase() ? *MetadataDatabase()->Alias : QString();
}

TfmReplaceText::TfmReplaceText() : TSearchDialog(ReplaceOptions(), "Replace &All")
{
    SetCaption("Replace Text");
    // These two boxes join the common ones, so the base class loads, stores and restricts them as
    // well.
    AddOption(SearchOption::PromptOnReplace, chPrompt);
    AddOption(SearchOption::ReplaceWithTemplate, cbReplaceWithTempl);
    Lay(this, Column{Form{{"&Text to find", cbFind}, {"Text to rep&lace", cbReplace}},
                     Row{Group{"Options", Column{chCase, chWhole, chReg, chPrompt, cbReplaceWithTempl}}, rgDirection},
                     Row{rgScope, rgOrigin}, chDropMarkers, Stretch{}, Buttons()});
}

void TfmReplaceText::SetupHelpContext()
{
    SetHelpContext(this, ReplaceHelp);
}

void TfmReplaceText::LoadSearchOptions()
{
    TSearchDialog::LoadSearchOptions();
    SetReplaceText(Info.ReplaceText);
}

void TfmReplaceText::StoreSearchOptions(ModalResult result)
{
    // Goes first: if it throws for a faulty expression, the replacement text is not stored either.
    TSearchDialog::StoreSearchOptions(result);
    Info.ReplaceText = GetReplaceText();
    cbReplace->Remember();
}

bool ShowEditorFindDialog()
{
    return RunFindDialog(FindDialogMode::Text);
}

bool ShowFindTextDialog(bool metadataMode)
{
    return RunFindDialog(metadataMode ? FindDialogMode::Metadata : FindDialogMode::FindObject);
}

bool ShowReplaceTextDialog(const QString& text, bool selectionOnly)
{
    // Set before the form is created, which loads them. With SelectedText, ApplyRules then
    // overrides the configured origin with the entire scope.
    ReplaceOptions().Scope = selectionOnly ? SearchScope::SelectedText : SearchScope::Global;
    ReplaceOptions().Origin = ConfiguredOrigin();
    const FormPtr<TfmReplaceText> dialog = CreateForm<TfmReplaceText>();
    // Has to follow the creation, where loading fills the box with the text of the last search.
    dialog->SetFindText(text);
    return dialog->ShowModal() != ModalResult::Cancel;
}

} // namespace quillon
