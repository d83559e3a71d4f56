#pragma once

#include "controls/tree/tree_list.h"
#include "shell/dialogs/dialog.h"
#include "shell/frames/title_panel.h"

namespace quillon {

/// Where the option search has found an option.
struct TFoundOption {
    QString ControlName{};
    int PageIndex = 0;
    /// The frame that holds the control; empty when it is the dialog's own.
    QString FrameName{};
    /// The page to turn to in the inner page control of that name.
    int SubPageIndex = -1;
    QString SubPageControlName{};
    /// The button or row inside the control; -1 for the control itself.
    int ItemIndex = -1;
};

/// The base of the options dialogs: a tree of categories at the left, built from the pages at the right.
///
/// Pages stand in the tree in the order of their tags. A last digit of 1 makes the following pages children of this
/// one, 0 keeps the level, and N of 2 or more closes N - 1 levels after this page. A page whose tab is hidden is left
/// out.
class TfmDialogTree : public TfmDialog {
public:
    explicit TfmDialogTree(QWidget* parent = nullptr);

    /// Adds a page to `pcPages` and answers it, for `Lay`.
    TTabSheet* AddCategory(TTabSheet* page, int tag, const TIconSource& icon = {});
    /// Run it after showing or hiding the tab of a page.
    virtual void BuildPageTree();
    virtual QString GetPageCaption(int index) const;
    void SelectPage(const TTabSheet* page);
    static TTabSheet* FindOwnerPage(const QWidget* control);

    /// These show the dialog modally and answer whether it was closed with OK.
    virtual bool Execute();
    bool ExecuteAtPage(int index);
    bool ExecuteFoundOption(const TFoundOption& option);

    virtual bool SupportsOptionSearch() const { return false; }
    /// Shows the option in the open dialog.
    virtual void GotoFoundOption(const TFoundOption& option);
    /// Turns to the option's page, and sets `FoundControl` and `FoundItemIndex`.
    void PrepareFoundOption(const TFoundOption& option);

    void LocalizerLanguageChanged() override;

    CONTROL(TTreeList, tlCategories);
    CONTROL(TTitlePanel, paCaption);
    CONTROL(TPageControl, pcPages);
    CONTROL(TTabSheet, tsFindOption, "Find Option");
    /// At the left of the buttons, for a dialog's own.
    CONTROL(QWidget, paButtons);
    CONTROL(TOkCancelFrame, frmOkCancel);

protected:
    void FormCreate() override;
    void FormShow() override;
    virtual int GetNodePageIndex(const TTreeNode& node) const;

private:
    TTreeNode* NodeOfPage(int index) const;
    void FocusPage(int index);
    void tlCategoriesFocusedNodeChanged(TTreeNode* node);
    void pcPagesPageChanging(TTabSheet* page);
    void PageChanged();

    QPointer<TLocalizedFrame> m_searchFrame;
};

} // namespace quillon
