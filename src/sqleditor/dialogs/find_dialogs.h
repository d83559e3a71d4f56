#pragma once

// The dialogs that say what to find or replace. They edit `FindOptions()` and `ReplaceOptions()`; a `TSearchingEngine`
// does the searching.

#include "controls/editors/choice_groups.h"
#include "controls/editors/combo_boxes.h"
#include "controls/panels/page_control.h"
#include "foundation/text_search.h"
#include "shell/forms/base_form.h"
#include "sqleditor/dialogs/history_box.h"

namespace quillon {

class TOraDatabase;

/// The controls and rules that both dialogs have.
class TSearchDialog : public TBaseForm {
public:
    QString GetFindText() const { return cbFind->currentText(); }
    void SetFindText(const QString& text) { cbFind->setEditText(text); }

protected:
    TSearchDialog(TSearchInfo& info, const QString& allCaption);

    virtual void LoadSearchOptions();
    /// Throws, and stores nothing, for a faulty regular expression.
    virtual void StoreSearchOptions(ModalResult result);
    /// Gives the option a check box.
    void AddOption(SearchOption option, QCheckBox* box) { m_options.append({option, box}); }
    TLayoutItem Buttons() const { return Row{Stretch{}, buNext, buAll, buCancel, buHelp}; }
    void FormCreate() override;
    void FormShow() override;

    TSearchInfo& Info;
    CONTROL(THistoryBox, cbFind, "FindText");
    CONTROL(QCheckBox, chCase, "&Case sensitive");
    CONTROL(QCheckBox, chWhole, "&Whole words only");
    CONTROL(QCheckBox, chReg, "&Regular expressions");
    CONTROL(QCheckBox, chDropMarkers, "Mark search result with stack &marker");
    CONTROL(TRadioGroup, rgDirection, "Direction", QStringList{"&Forward", "&Backward"});
    CONTROL(TRadioGroup, rgOrigin, "Origin", QStringList{"From c&ursor", "&Entire scope"});
    CONTROL(TRadioGroup, rgScope, "Scope", QStringList{"&Global", "&Selected text"});
    CONTROL(QPushButton, buNext, "OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buAll, with::Result(ModalResult::All));
    CONTROL(QPushButton, buCancel, "Cancel", with::Result(ModalResult::Cancel));
    CONTROL(QPushButton, buHelp, "&Help");

private:
    void ApplyRules();

    QList<std::pair<SearchOption, QCheckBox*>> m_options;
};

enum class FindDialogMode { Text, FindObject, Metadata };

class TfmFindText : public TSearchDialog {
public:
    explicit TfmFindText(FindDialogMode mode = FindDialogMode::Text);

    /// The database whose metadata is to be searched; null for a search in the text.
    TOraDatabase* MetadataDatabase() const;
    void UpdateCaption() override;

private:
    void LoadSearchOptions() override;
    void StoreSearchOptions(ModalResult result) override;
    void SetupHelpContext() override;
    void PageChanged();

    const FindDialogMode m_mode;
    CONTROL(TPageControl, pcPages);
    CONTROL(TTabSheet, tsSimpleText, "Find");
    CONTROL(TTabSheet, tsFindInMetadata, "Search in Metadata");
    /// Has the controls of both pages, and moves to the active one.
    CONTROL(QWidget, paSimple);
    CONTROL(QLabel, laText, "&Text to find");
    CONTROL(QLabel, laDatabase, "Database");
    CONTROL(TImageComboBox, icbDatabases);
};

class TfmReplaceText : public TSearchDialog {
public:
    TfmReplaceText();

    QString GetReplaceText() const { return cbReplace->currentText(); }
    void SetReplaceText(const QString& text) { cbReplace->setEditText(text); }

private:
    void LoadSearchOptions() override;
    void StoreSearchOptions(ModalResult result) override;
    void SetupHelpContext() override;

    CONTROL(THistoryBox, cbReplace, "ReplaceText");
    CONTROL(QCheckBox, chPrompt, "&Prompt on replace");
    CONTROL(QCheckBox, cbReplaceWithTempl, "Replace w&ith template");
};

// Each answers whether the caller is to search. A search in metadata that was asked for in the editor's or the
// explorer's dialog goes to its own window instead.
bool ShowEditorFindDialog();
/// The explorer's Find Object or, in metadata mode, the metadata search, whose database is in `FindOptions()` then.
bool ShowFindTextDialog(bool metadataMode);
bool ShowReplaceTextDialog(const QString& text, bool selectionOnly);

} // namespace quillon
