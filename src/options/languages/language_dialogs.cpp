#include "options/languages/language_dialogs.h"

#include "controls/core/widget_tree.h"
#include "controls/editors/button_edit.h"
#include "controls/kit.h"
#include "controls/tree/tree_list.h"
#include "settings/app_settings.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "shell/global_data.h"

namespace quillon {
namespace {

class TfmSelectLanguage : public TfmDialog {
public:
    explicit TfmSelectLanguage(TAppLocalization& options)
    {
        SetCaption("Select Language");
        SetHelpContext(this, 11220);
        Lay(this, Column{Grow{lbLanguages}, frmOkCancel});
        lbLanguages->Add({GetLocalizedText("sDefault", "Default") + " - "
                          + GetLocalizedText("sNoLocalApplied", "no localization (English)")});
        for (const TAppLanguage& language : options.Languages)
            lbLanguages->Add({*language.Name});
        TTreeNode* active = lbLanguages->Node(options.ActiveLanguage + 1);
        lbLanguages->SetFocusedNode(active ? active : lbLanguages->Node(0));

        EnableWhen(frmOkCancel->buOK, [this] { return lbLanguages->FocusedNode() != nullptr; });
        When(lbLanguages, &TTreeList::NodeActivated, [this](TTreeNode*) { frmOkCancel->buOK->click(); });
        WhenClicked(frmOkCancel->buOK,
                    [this, &options] { options.ActiveLanguage = lbLanguages->FocusedNode()->Index() - 1; });
    }

private:
    CONTROL(TTreeList, lbLanguages);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

class TfmAddLang : public TfmDialog {
public:
    TfmAddLang(const QString& caption, TAppLanguage& language, const QString& folder)
    {
        SetCaption(caption);
        Localizer.Exclude(this);
        SetHelpContext(this, 19);
        SetDefaultSize(460, 0);
        Lay(this, Column{Form{{"Language Name", edName}, {"Language File", edFile}}, Stretch{}, frmOkCancel});
        edFile->Dialog.Title = Tr("Browse");
        edFile->Dialog.InitialDir = folder;
        Bind(edName, language.Name);
        Bind(edFile, language.FileName);
        Bindings.Load();

        EnableWhen(frmOkCancel->buOK,
                   [this] { return !edName->text().trimmed().isEmpty() && !edFile->text().trimmed().isEmpty(); });
        When(edFile, &QLineEdit::editingFinished, [this] { ProposeName(); });
        When(edFile, &TFileNameEdit::FileChosen, [this](const QString&) { ProposeName(); });
        WhenClicked(frmOkCancel->buOK, [this] { Bindings.Store(); });
    }

private:
    void ProposeName()
    {
        if (edName->text().trimmed().isEmpty())
            edName->setText(ReadLanguageName(edFile->text().trimmed()));
    }

    CONTROL(QLineEdit, edName);
    CONTROL(TFileNameEdit, edFile, FileDialogKind::Open, "Language files|*.lng|All files (*.*)|*.*", "lng");
    CONTROL(TOkCancelFrame, frmOkCancel);
};

} // namespace

bool SelectLanguage()
{
    if (!RunDialog<TfmSelectLanguage>(GetOraAppSettings().GetLocalization()))
        return false;
    GetOraAppSettings().LangSelected = true;
    dmGlobal().ApplyLanguage();
    return true;
}

bool AddLanguage(TAppLanguage& language, const QString& folder)
{
    language.Init();
    return RunDialog<TfmAddLang>(GetLocalizedText("sAddLanguage", "Add Language"), language, folder);
}

bool EditLanguage(TAppLanguage& language, const QString& folder)
{
    return RunDialog<TfmAddLang>(FormatLocalizedText("sEditLanguage", "Edit '%s' Language", *language.Name), language,
                                 folder);
}

} // namespace quillon
