#include "options/languages/languages_frame.h"

#include "options/languages/language_dialogs.h"
#include "shell/global_data.h"

#include <QFileInfo>

namespace quillon {

TLanguagesFrame::TLanguagesFrame(TAppLocalization& options, QWidget* parent)
    : TLocalizedFrame(parent), m_options(options)
{
    tlLanguages->SetColumns({{"tlcLanguageName", "Language Name", 170}, {"tlcLanguageFile", "Language File"}});
    tlLanguages->OnGetCellStyle = [this](const TTreeNode& node, int, TCellStyle& style) {
        if (node.Index() == 0) {
            style.Bold = true;
            style.Color = palette().color(QPalette::Disabled, QPalette::Text);
        }
    };
    Localizer.Exclude(cbLanguage);
    Lay(this, Column{
                  Grow{Group{"Available Languages",
                             Column{Grow{tlLanguages},
                                    Row{buAddLanguage, buEditLanguage, buDeleteLanguage, Stretch{}, buAddDefaults}}}},
                  Form{{"Choose program language", cbLanguage}, {"Default directory", edDefaultDir}},
                  chAutoScanLangs,
              });
    Bind(edDefaultDir, options.DefaultDir);
    Bind(chAutoScanLangs, options.AutoScanLangs);
    Bind(cbLanguage, {[&options] { return options.ActiveLanguage + 1; },
                      [&options](int index) { options.ActiveLanguage = index - 1; }});

    EnableWhen({buEditLanguage, buDeleteLanguage}, [this] { return FocusedLanguage() != nullptr; });
    WhenClicked(buAddLanguage, [this] { Add(); });
    WhenClicked(buEditLanguage, [this] { Edit(); });
    WhenClicked(buDeleteLanguage, [this] { Delete(); });
    WhenClicked(buAddDefaults, [this] { AddDefaults(); });
    When(tlLanguages, &TTreeList::NodeActivated, [this](TTreeNode*) { Edit(); });
}

void TLanguagesFrame::LoadOptions()
{
    Fill(m_options.Languages);
    Bindings.Load();
}

void TLanguagesFrame::SaveOptions()
{
    m_options.Languages.Clear();
    for (int row = 1; row < tlLanguages->Count(); ++row) {
        TAppLanguage& language = m_options.Languages.Add();
        language.Name = tlLanguages->Node(row)->Text(0);
        language.FileName = tlLanguages->Node(row)->Text(1);
    }
    Bindings.Store();
}

bool TLanguagesFrame::IsFolderAcceptable() const
{
    const QString folder = edDefaultDir->text();
    return folder.isEmpty() || folder == *m_options.DefaultDir || QFileInfo(folder).isDir();
}

QString TLanguagesFrame::MissingFolderMessage() const
{
    return FormatLocalizedText("sLangDirectoryNotExistsFmt", "The language directory '%s' doesn't exist.",
                               edDefaultDir->text());
}

void TLanguagesFrame::Fill(const Collection<TAppLanguage>& languages)
{
    tlLanguages->Clear();
    cbLanguage->clear();
    AddRow(dmGlobal().LangSource.OriginalName, GetLocalizedText("sNone", "(none)"));
    for (const TAppLanguage& language : languages)
        AddRow(language.Name, language.FileName);
}

void TLanguagesFrame::AddRow(const QString& name, const QString& fileName)
{
    tlLanguages->Add({name, fileName});
    cbLanguage->addItem(name);
}

TTreeNode* TLanguagesFrame::FocusedLanguage() const
{
    TTreeNode* node = tlLanguages->FocusedNode();
    return node && node->Index() > 0 ? node : nullptr;
}

void TLanguagesFrame::Add()
{
    TAppLanguage language;
    if (!AddLanguage(language, edDefaultDir->text()))
        return;
    if (const int row = cbLanguage->findText(language.Name, Qt::MatchFixedString); row > 0)
        tlLanguages->Node(row)->SetValue(1, *language.FileName);
    else
        AddRow(language.Name, language.FileName);
}

void TLanguagesFrame::Edit()
{
    TTreeNode* node = FocusedLanguage();
    if (!node)
        return;
    TAppLanguage language;
    language.Name = node->Text(0);
    language.FileName = node->Text(1);
    if (EditLanguage(language, edDefaultDir->text())) {
        node->SetValues({*language.Name, *language.FileName});
        cbLanguage->setItemText(node->Index(), language.Name);
    }
}

void TLanguagesFrame::Delete()
{
    TTreeNode* node = FocusedLanguage();
    if (cbLanguage->currentIndex() == node->Index())
        cbLanguage->setCurrentIndex(0);
    cbLanguage->removeItem(node->Index());
    node->Delete();
}

void TLanguagesFrame::AddDefaults()
{
    if (!IsFolderAcceptable())
        throw EError(MissingFolderMessage());
    TAppLocalization scanned;
    scanned.DefaultDir = edDefaultDir->text();
    scanned.ScanLanguages(true);
    const QString chosen = cbLanguage->currentText();
    Fill(scanned.Languages);
    cbLanguage->setCurrentIndex(std::max(0, cbLanguage->findText(chosen)));
}

} // namespace quillon
