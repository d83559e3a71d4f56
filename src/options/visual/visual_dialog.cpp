/*
 * The dialog edits its own copy of the appearance options, m_options, and one working scheme,
 * m_shown, to which the controls are bound. Choosing a scheme copies it into m_shown and loads the
 * controls from it. Changing a control stores the values back into m_shown, redraws the samples
 * and leaves the combo box without a choice, which marks the custom state. SaveOptions writes
 * m_shown into the copy, and CommitOptions hands the copy to the application settings and lets the
 * open forms apply it.
 */
#include "options/visual/visual_dialog.h"

#include "controls/core/widget_tree.h"
#include "foundation/messages.h"
#include "settings/app_settings.h"
#include "shell/forms/appearance.h"

#include <QBoxLayout>

namespace quillon {

TfmVisualOpts::TfmVisualOpts() : m_options(GetOraAppSettings().GetAppearanceOptions())
{
    SetCaption("Visual Options");
    SetHelpContext(this, 11130);
    SetDefaultSize(760, 560);
    AddPages();
    Localizer.Exclude(cbScheme);
    auto* schemes = MakeControl<QWidget>(this, "paScheme");
    Lay(schemes, Row{"Scheme name", Grow{cbScheme}, buSaveAs, buDeleteScheme});
    // AddPages has to run first, since it is what leaves a layout to insert into; index 0 puts the
    // scheme row above the pages.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, schemes);

    WhenChanged(cbScheme, [this] { SchemeChosen(); });
    WhenClicked(buSaveAs, [this] {
        // A custom scheme is offered a new name, a user's scheme its own one, so accepting the
        // proposal overwrites it without a further question.
        if (const QString name = SaveShownScheme(m_custom ? ProposeName() : cbScheme->currentText()); !name.isEmpty())
            FillSchemes(name);
    });
    WhenClicked(buDeleteScheme, [this] { DeleteScheme(); });
    EnableWhen(buSaveAs, [this] { return m_custom || IsUserSchemeChosen(); });
    EnableWhen(buDeleteScheme, [this] { return IsUserSchemeChosen(); });
}

int TfmVisualOpts::IndexOfScheme(const QString& name) const
{
    return m_options.Schemes.FindIndex([&](const TAppearanceScheme& scheme) { return *scheme.SchemeName == name; });
}

bool TfmVisualOpts::IsUserSchemeChosen() const
{
    return cbScheme->currentIndex() >= TAppearanceOptions::BuiltInSchemeCount;
}

void TfmVisualOpts::FillSchemes(const QString& chosen)
{
    // Clearing and refilling would otherwise signal a change and run SchemeChosen halfway through.
    const QSignalBlocker noChoice(cbScheme);
    cbScheme->clear();
    for (const TAppearanceScheme& scheme : m_options.Schemes) {
        if (!scheme.SchemeName->isEmpty())
            cbScheme->addItem(scheme.SchemeName);
    }
    // The unnamed scheme is never listed, so an empty name gives index -1 here and switches to the
    // custom state.
    cbScheme->setCurrentIndex(cbScheme->findText(chosen));
    m_custom = cbScheme->currentIndex() < 0;
}

void TfmVisualOpts::ShowScheme(int index)
{
    // An index without a scheme, such as the negative one of a failed search, falls back to scheme
    // 0.
    m_shown.Assign(m_options.Schemes[m_options.Schemes.GetItem(index) ? index : 0]);
    FillSchemes(m_shown.SchemeName);
    MakeShownValues();
    Bindings.Load();
    UpdateSamples();
}

void TfmVisualOpts::UpdateSamples()
{
    for (const QWidget* sample : m_samples) {
        for (QWidget* control : sample->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            ApplyAppearanceOptions(control, &m_shown);
    }
}

void TfmVisualOpts::ControlChanged()
{
    // Loading sets the controls one by one, and each reports a change; without this test, merely
    // showing a scheme would turn it into the custom one.
    if (Bindings.IsLoading() || IsLocalizing())
        return;
    Bindings.Store();
    UpdateSamples();
    FillSchemes({});
}

void TfmVisualOpts::SchemeChosen()
{
    const QString chosen = cbScheme->currentText();
    if (m_custom) {
        if (ConfirmYesNo(GetLocalizedText("sDoYouWantSaveScheme", "Do you wish to save current scheme?")))
            SaveShownScheme(ProposeName());
        m_options.Schemes.Delete(IndexOfScheme({}));
    }
    // The name is looked up only now, because saving may have added a scheme and the deletion may
    // have shifted the indexes.
    ShowScheme(IndexOfScheme(chosen));
}

// Tries 1, 2, 3 and so on until a name is free: with "New Scheme 1" and "New Scheme 3" present it
// gives "New Scheme 2".
QString TfmVisualOpts::ProposeName() const
{
    for (int number = 1;; ++number) {
        if (const QString name = FormatLocalizedText("sNewScheme", "New Scheme %d", number); IndexOfScheme(name) < 0)
            return name;
    }
}

QString TfmVisualOpts::SaveShownScheme(const QString& proposal)
{
    QString name = proposal;
    if (!InputQueryText(GetLocalizedText("sSaveVisualScheme", "Save visual scheme"),
                        GetLocalizedText("sSchemeName", "Scheme name"), name)
        || name.trimmed().isEmpty())
        return {};
    const int index = IndexOfScheme(name);
    if (index >= 0 && index < TAppearanceOptions::BuiltInSchemeCount) {
        ShowErrorBox(Tr("The built-in scheme '%s' cannot be overwritten.", name));
        return {};
    }
    // Keeping the proposed name counts as consent to overwrite; only a different name that is
    // already taken raises the question.
    if (index >= 0 && name != proposal
        && !ConfirmYesNo(FormatLocalizedText("sSchemeAlreadyExists", "Scheme '%s' already exists. Overwrite?", name)))
        return {};
    m_shown.SchemeName = name;
    (index >= 0 ? m_options.Schemes[index] : m_options.Schemes.Add()).Assign(m_shown);
    m_options.Schemes.Delete(IndexOfScheme({}));
    return name;
}

void TfmVisualOpts::DeleteScheme()
{
    const QString name = cbScheme->currentText();
    if (!ConfirmYesNo(
            FormatLocalizedText("sDoYouWantDeleteScheme", "Do you really want to delete current scheme '%s'?", name)))
        return;
    m_options.Schemes.Delete(IndexOfScheme(name));
    ShowScheme(0);
}

void TfmVisualOpts::LoadOptions()
{
    ShowScheme(m_options.ActiveScheme);
}

void TfmVisualOpts::SaveOptions()
{
    Bindings.Store();
    m_shown.SchemeName = cbScheme->currentText();
    // Only the custom state can get here without a match, its name being empty. The search that
    // follows needs the added scheme to start unnamed.
    if (IndexOfScheme(m_shown.SchemeName) < 0)
        m_options.Schemes.Add();
    m_options.ActiveScheme = IndexOfScheme(m_shown.SchemeName);
    m_options.Schemes[m_options.ActiveScheme].Assign(m_shown);
    m_options.ShowRecentlyFirst = m_shown.BarOptions.ShowRecentlyFirst;
    m_options.ShowFullMenus = m_shown.BarOptions.ShowFullMenus;
}

void TfmVisualOpts::CommitOptions()
{
    GetOraAppSettings().GetAppearanceOptions().Assign(m_options);
    for (TKeshBaseForm* window : AllForms()) {
        if (auto* form = dynamic_cast<TBaseForm*>(window))
            form->ApplyAppearance(nullptr);
    }
}

void TfmVisualOpts::ResetAllCategories()
{
    if (ConfirmReset(GetLocalizedText("sResetVisualOptions",
                                      "All visual options will be set to default values. Proceed anyway?"))) {
        m_options.Init();
        LoadOptions();
    }
}

bool TfmVisualOpts::CanResetCurrentCategory() const
{
    return TfmOptionsDialog::CanResetCurrentCategory() && IsUserSchemeChosen();
}

QString TfmVisualOpts::ResetCategoryQuestion() const
{
    return FormatLocalizedText(
        "sResetVisualCategory",
        "Options in '%s' category of visual scheme '%s' will be set to default values. Proceed anyway?",
        CurrentCategoryCaption(), cbScheme->currentText());
}

} // namespace quillon
