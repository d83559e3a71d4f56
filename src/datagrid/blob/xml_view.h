/*
 * Declares the tree editor for XML values. The tree holds the document between Show and Content;
 * beside it the class keeps what the tree does not show: the encoding, the byte-order mark and the
 * copied nodes.
 */
#pragma once

#include "controls/tree/tree_list.h"
#include "datagrid/blob/blob_view.h"
#include "datagrid/blob/xml_decoder.h"

#include <QMenu>

namespace quillon {

/// An XML value as a tree that can be edited. A value that is not well-formed shows its error instead.
class TXmlEditorFm final : public TBlobView {
public:
    // The order must match SetColumns in the constructor and the list of cells in InsertNodes.
    enum TreeColumn { NameColumn, InstructionColumn, AttributesColumn, ValueColumn };

    explicit TXmlEditorFm(QWidget* parent = nullptr);

    void SetReadOnly(bool readOnly) override;
    TCommands Commands() const override { return {aCutNode, aCopyNode, aPasteNode}; }
    TFileType FileType(bool saving) const override;
    QByteArray FileContent(const QByteArray& bytes) const override;

private:
    void Show(const QByteArray& bytes) override;
    QByteArray Content() const override;
    void PostEditor() override { tlXmlStructure->PostEditor(); }
    void FrameActionsUpdate() override;

    void ConnectCommands();
    /// As the first children of the parent.
    void InsertNodes(TTreeNode& parent, const QList<TXmlNode>& nodes);
    void InsertAtFocus(const QList<TXmlNode>& nodes);
    void DeleteFocusedNode();
    void EditAttributes(TTreeNode& node);
    bool CanDrop(const QDropEvent& event, const TTreeNode* target) const;

    // Set by Show and used by Content, so that a value is written in the encoding it was read in.
    QByteArray m_encodingName;
    bool m_hasMark = false;
    // Show leaves this alone, so nodes copied from one value can be pasted into the next one
    // shown.
    QList<TXmlNode> m_clipboard;

    CONTROL(TTreeList, tlXmlStructure);
    // Takes the place of the tree when the value has an error.
    CONTROL(QPlainTextEdit, edErrors, with::ReadOnly, with::Hidden);
    CONTROL(TStatusBar, StatusBar, QList<int>{80, 100, 0});
    CONTROL(QMenu, pmXml);
    COMMAND(aAddNode, "Add Node", "list-add");
    COMMAND(aRemoveNode, "Remove Node", "list-remove");
    COMMAND(aCopySource, "Copy Node Source to Clipboard");
    COMMAND(aCutNode, "Cut Node", "edit-cut");
    COMMAND(aCopyNode, "Copy Node", "edit-copy");
    COMMAND(aPasteNode, "Paste Node", "edit-paste");
};

} // namespace quillon
