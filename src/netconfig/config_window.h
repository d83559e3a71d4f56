#pragma once

#include "controls/editors/combo_boxes.h"
#include "netconfig/address_list_frame.h"
#include "netfiles/net_file.h"
#include "shell/dialogs/button_frames.h"
#include "shell/windows/nav_bar_window.h"

namespace quillon {

/// The base of the editors of tnsnames.ora and sqlnet.ora. It shows one file of an Oracle home in two ways, as a model
/// on the subclass's pages and as text, and keeps the two in step. A text that does not parse is neither saved nor
/// thrown away.
class TfmConfigFileView : public TfmBaseChildWithNavBar {
public:
    /// Loads the file of that home, or of the default one. Throws when it cannot be read, and keeps what it showed.
    void SetObjectName(const QString& homeName) override;
    CollectionKind GetObjectKind() const override { return CollectionKind::ConfigFile; }
    bool GetModifiedState() const override { return m_modified; }
    QIcon GetImage() const override;
    void UpdateCaption() override;
    void ReloadFormSettings() override;
    void SaveWindowState() override;

protected:
    /// A modal editor is a dialog with OK and Cancel, and stores no layout.
    TfmConfigFileView(bool modal, const QString& title, const QString& fileTitle);

    /// Replaces the model. When it throws, the model is empty.
    virtual void ParseText(const QString& text) = 0;
    virtual QString ModelToText() = 0;
    virtual void ShowModel() = 0;
    /// Takes up what is still being typed; throws when the model refuses it.
    virtual void PostEditors();

    void ModelChanged();
    /// Makes the item commands work on the list while its control is the last of the lists to have had the focus.
    void AddItemList(TTreeList* control, IItemList* list, const QString& caption);
    void ConnectAddressFrame(TAddressListFrame* frame, const QString& caption);
    /// Replaces the content without touching the file.
    void ReplaceText(const QString& text);

    void FormCreate() override;
    bool FormCloseQuery() override;
    void ObjectActionsUpdate() override;
    bool CanRestoreSettings() const override { return !ModalMode; }
    bool CanBeMdiChild() const override { return !ModalMode; }
    bool UsesNavBar() const override { return !ModalMode && TfmBaseChildWithNavBar::UsesNavBar(); }

    const bool ModalMode;
    COMMAND(aDefaultValues, " Set Default Values", "edit-clear-all");
    CONTROL(TPageControl, Pages);
    CONTROL(TTabSheet, tsConstructor, "&Constructor");
    CONTROL(TTabSheet, tsBody, "&File Contents");

private:
    struct TItemList {
        TTreeList* Control;
        IItemList* List;
        QString Caption;
    };

    void AddBars();
    void ConnectItemActions();
    void ChooseHome(const QString& name);
    /// Null on a page that does not show it.
    const TItemList* FocusedList() const;
    void UpdateObjectNavGroup();

    void SetModified(bool modified);
    QString MemoText() const;
    void SetMemoText(const QString& text);
    QString CurrentText();
    /// Shows the model, which is empty after an error. A text of nothing but comments is no error.
    void ParseAndShow(const QString& text);
    /// Shows a text from the disk; one with a fault, on the text page.
    void ShowLoadedText(const QString& text);
    void PagesPageChanging(const TTabSheet* page);
    void SyncPages();

    bool Save();
    ModalResult AskToSave();
    bool ConfirmLeaving();
    void Refresh();
    void LoadFromFile();
    void SaveToFile();
    void TestAddress(const TOraSectionNode& section) const;

    COMMAND(aLoad, "Load from File", "document-open");
    COMMAND(aCompile, "Save", "document-save", "Ctrl+F9");
    COMMAND(aTNSPing, "Test Address", "network-connect");
    COMMAND(aRefreshObject, "Refresh", "view-refresh", "F5", "Refresh Object (F5)");
    COMMAND(aSaveToFile, "Save to File...", "document-save-as");
    COMMAND(aCopyToClipboard, "Copy to Clipboard", "edit-copy");
    COMMAND(aAppend, "Append", "list-add");
    COMMAND(aInsert, "Insert", "edit-table-insert-row-above");
    COMMAND(aDelete, "Delete", "list-remove");
    COMMAND(aUp, "Move Up", "go-up");
    COMMAND(aDown, "Move Down", "go-down");
    CONTROL(TImageComboBox, cbHome);
    CONTROL(TImageComboBox, bbHomeList, with::Hint("Connect Using"));
    CONTROL(TNavGroup, ngObject);
    CONTROL(QMenu, pmNetServices);
    CONTROL(QPlainTextEdit, mmBody);
    CONTROL(QWidget, paModalPanel);
    CONTROL(TOkCancelFrame, frmOkCancel);

    const QString m_title;
    const QString m_fileTitle;
    TOraNetFile m_file{{}};
    std::vector<TItemList> m_lists;
    size_t m_focusedList = 0;
    bool m_modified = false;
    /// The memo holds what the model has not taken up.
    bool m_textIsNewer = false;
    bool m_syncing = false;
};

/// Opens an editor, which `create` makes, or brings the open one of that kind and home to the front. A failure is
/// shown, followed by the client checker. False after that, and when a modal editor is cancelled.
bool OpenConfigFileWindow(CollectionKind kind, const QString& homeName, bool modal,
                          const std::function<FormPtr<TfmConfigFileView>()>& create);

} // namespace quillon
