/*
 * Edits an XML value as a tree. Show decodes the bytes, validates the text and either fills the
 * tree from the parsed nodes or shows the error in its place. Content turns the tree back into
 * nodes and encodes their text with the encoding and mark that Show remembered. InsertNodes and
 * NodesOf are the two directions between list and tree, and copying and pasting go through the
 * same pair. Commands that change the structure end in ContentChanged.
 */
#include "datagrid/blob/xml_view.h"

#include "controls/bars/bar_links.h"
#include "foundation/text_converter.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>

namespace quillon {
namespace {

using enum TXmlEditorFm::TreeColumn;

constexpr QChar ByteOrderMark = QChar::ByteOrderMark;

// Works on the caller's string, which must outlive the dialog. It is assigned when OK is clicked,
// provided that each attribute has a name.
class TfmXmlAttributes : public TfmDialog {
public:
    explicit TfmXmlAttributes(QString& text)
    {
        SetCaption("Item attributes");
        Lay(this, Column{Grow{Row{Grow{tlAttributes}, Column{btnAdd, btnRemove, Stretch{}}}}, frmOkCancel});
        tlAttributes->SetColumns(
            {{"colAttribute", "Attribute", 0, Cell::Text}, {"colAttributeValue", "Value", 0, Cell::Text}});
        for (const auto& [name, value] : SplitXmlAttributes(text))
            tlAttributes->Add({name, value});
        WhenClicked(btnAdd, [this] { tlAttributes->EditCell(tlAttributes->Add({QString(), QString()})); });
        WhenClicked(btnRemove, [this] { tlAttributes->DeleteSelection(); });
        WhenClicked(frmOkCancel->buOK, [this, &text] { text = JoinXmlAttributes(Attributes()); });
    }

private:
    TXmlAttributes Attributes()
    {
        // Stores what is still being typed in a cell, so that it is part of the result.
        tlAttributes->PostEditor();
        TXmlAttributes attributes;
        for (TTreeNode* node : tlAttributes->Nodes()) {
            // A blank name stops here: its cell is opened for editing, and the exception leaves
            // the caller's text as it was.
            if (node->Text().trimmed().isEmpty()) {
                tlAttributes->EditCell(node);
                throw EAbort();
            }
            attributes.emplace_back(node->Text().trimmed(), node->Text(1));
        }
        return attributes;
    }

    CONTROL(TTreeList, tlAttributes);
    CONTROL(QPushButton, btnAdd, "Add");
    CONTROL(QPushButton, btnRemove, "Remove");
    CONTROL(TOkCancelFrame, frmOkCancel);
};

bool IsVerbatim(const TTreeNode& node)
{
    // The top node is added without data, hence the test for null.
    const auto* read = node.DataAs<TXmlNode>();
    return read && read->Kind == XmlNodeKind::Verbatim;
}

// Nameless nodes, such as texts and comments, can't, and neither can instructions. The top node
// can, as its name is Root.
bool CanHaveChildren(const TTreeNode* node)
{
    return node && !node->Text().isEmpty() && !node->Value(InstructionColumn).toBool();
}

/// With all below it. The top node of the tree is no part of the document.
QList<TXmlNode> NodesOf(TTreeNode& top)
{
    QList<TXmlNode> nodes;
    // Levels are relative to the given node, which gets 0. The top node gets -1, so that its
    // children start at 0. A list taken from deep in the tree can thus be inserted anywhere.
    std::vector<std::pair<const TTreeNode*, int>> pending{{&top, top.Parent() ? 0 : -1}};
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        // Pushed from last to first, so that the first child is popped first and its whole branch
        // is finished before the next child.
        for (int child = node->Count() - 1; child >= 0; --child)
            pending.emplace_back(node->Child(child), level + 1);
        if (level < 0)
            continue;
        // No column tells that a node is verbatim, so this comes from the node's data; the
        // instruction flag is a cell of the tree.
        const XmlNodeKind kind = IsVerbatim(*node)                         ? XmlNodeKind::Verbatim
                                 : node->Value(InstructionColumn).toBool() ? XmlNodeKind::Instruction
                                                                           : XmlNodeKind::Element;
        // The old spelling goes along with the current cell text, and XmlNodesToText ignores it
        // once the two disagree. Nodes below the top one must carry a TXmlNode for this, as
        // InsertNodes gives them.
        nodes.append({level, kind, node->Text(), node->Text(AttributesColumn), node->Text(ValueColumn),
                      node->DataAs<TXmlNode>()->ValueSource});
    }
    return nodes;
}

} // namespace

TXmlEditorFm::TXmlEditorFm(QWidget* parent) : TBlobView(parent)
{
    Lay(this, Flush{Column{Grow{tlXmlStructure}, Grow{edErrors}, StatusBar}});
    // Must be in the order of TreeColumn, whose values index the columns.
    tlXmlStructure->SetColumns({{"colParamName", "Name", 0, Cell::Text},
                                {"colId", "Unique", 70, Cell::Check},
                                {"colAttributes", "Attributes", 0, Cell::Button},
                                {"colValue", "Value", 0, Cell::Text}});
    tlXmlStructure->SetGridLines(true);
    tlXmlStructure->Column(AttributesColumn).OnButtonClick = [this](TTreeNode& node) { EditAttributes(node); };
    // The top node is locked. On the other nodes the value can be edited, the name unless the node
    // is verbatim, and the remaining columns once the node has a name.
    tlXmlStructure->OnEditing = [](const TTreeNode& node, int column) {
        return node.Parent()
               && (column == ValueColumn || (column == NameColumn ? !IsVerbatim(node) : !node.Text().isEmpty()));
    };
    When(tlXmlStructure, &TTreeList::Edited, [this] { ContentChanged(); });

    tlXmlStructure->setDragEnabled(true);
    tlXmlStructure->setAcceptDrops(true);
    tlXmlStructure->OnDragOver = [this](const QDropEvent& event, TTreeNode* target) { return CanDrop(event, target); };
    // The dragged node is taken to be the focused one. With Shift it is copied in front of the
    // target's children, otherwise it is moved.
    tlXmlStructure->OnDrop = [this](const QDropEvent& event, TTreeNode* target) {
        if (event.modifiers() & Qt::ShiftModifier)
            InsertNodes(*target, NodesOf(*tlXmlStructure->FocusedNode()));
        else
            tlXmlStructure->FocusedNode()->MoveTo(target);
        ContentChanged();
    };
    ConnectCommands();
}

void TXmlEditorFm::ConnectCommands()
{
    LinksOf(pmXml).Add({aAddNode, aRemoveNode, aCopySource, NewGroup, aCutNode, aCopyNode, aPasteNode});
    tlXmlStructure->SetPopupMenu(pmXml);
    const auto focusedNodes = [this] {
        PostEditor();
        return NodesOf(*tlXmlStructure->FocusedNode());
    };
    // The new node has no name and so counts as a text until one is typed.
    WhenExecuted(aAddNode, [this] { InsertAtFocus({TXmlNode()}); });
    WhenExecuted(aPasteNode, [this] { InsertAtFocus(m_clipboard); });
    // Nodes are kept inside the view; aCopySource is what fills the system clipboard.
    WhenExecuted(aCopyNode, [=, this] { m_clipboard = focusedNodes(); });
    WhenExecuted(aCopySource, [=] { QGuiApplication::clipboard()->setText(XmlNodesToText(focusedNodes())); });
    WhenExecuted(aCutNode, [=, this] {
        m_clipboard = focusedNodes();
        DeleteFocusedNode();
    });
    WhenExecuted(aRemoveNode, [this] {
        if (ConfirmYesNo(Tr("Delete selected node?")))
            DeleteFocusedNode();
    });
}

void TXmlEditorFm::FrameActionsUpdate()
{
    // The tree is hidden when the value is not well-formed; with no node, the node commands are
    // all turned off.
    const TTreeNode* node = tlXmlStructure->isHidden() ? nullptr : tlXmlStructure->FocusedNode();
    // The top node allows its source to be copied, which gives the whole document, while copying,
    // cutting and removing need a node with a parent. Some lines read the state of an action set
    // above them, so their order matters.
    aCopySource->setEnabled(node);
    aCopyNode->setEnabled(node && node->Parent());
    aCutNode->setEnabled(!m_readOnly && aCopyNode->isEnabled());
    aRemoveNode->setEnabled(aCutNode->isEnabled());
    aAddNode->setEnabled(!m_readOnly && CanHaveChildren(node));
    aPasteNode->setEnabled(aAddNode->isEnabled() && !m_clipboard.isEmpty());
    StatusBar->SetPanelText(1, ModifiedText());
    StatusBar->SetPanelText(2, ReadOnlyText());
}

bool TXmlEditorFm::CanDrop(const QDropEvent& event, const TTreeNode* target) const
{
    const TTreeNode* dragged = tlXmlStructure->FocusedNode();
    // A node can't be dropped on itself or into its own branch.
    return !m_readOnly && TTreeList::SourceOf(event) == tlXmlStructure && dragged && CanHaveChildren(target)
           && target != dragged && !target->IsBelow(dragged);
}

void TXmlEditorFm::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    tlXmlStructure->SetReadOnly(readOnly);
}

TBlobView::TFileType TXmlEditorFm::FileType(bool) const
{
    return {GetLocalizedText("sXMLFiles", "XML files") + " (*.xml)|*.xml", "xml"};
}

QByteArray TXmlEditorFm::FileContent(const QByteArray& bytes) const
{
    return m_encoding.Fixed ? Decode(bytes).toUtf8() : bytes;
}

void TXmlEditorFm::Show(const QByteArray& bytes)
{
    // A fixed encoding overrules what the value says of itself.
    m_encodingName = m_encoding.Fixed ? GetCharsetEncodingName(m_encoding.Charset) : DetectXmlEncoding(bytes);
    QString text = TTextConverter::ForName(m_encodingName).value().Decode(bytes);
    // The mark is taken off before validation and parsing, and Content puts it back. Used as a
    // count, the flag removes one character or none.
    m_hasMark = text.startsWith(ByteOrderMark);
    text.remove(0, m_hasMark);
    const QString error = ValidateXmlText(text);
    edErrors->setPlainText(error);
    edErrors->setVisible(!error.isEmpty());
    tlXmlStructure->setVisible(error.isEmpty());
    tlXmlStructure->Clear();
    // The top node is added even when there is an error, so that Node(0) exists.
    InsertNodes(*tlXmlStructure->Add({"Root"}), error.isEmpty() ? ParseXmlNodes(text) : QList<TXmlNode>());
    tlXmlStructure->SetFocusedNode(tlXmlStructure->Node(0));
}

QByteArray TXmlEditorFm::Content() const
{
    const QString text = XmlNodesToText(NodesOf(*tlXmlStructure->Node(0)));
    return EncodeXmlText(m_hasMark ? ByteOrderMark + text : text, m_encodingName);
}

void TXmlEditorFm::InsertNodes(TTreeNode& parent, const QList<TXmlNode>& nodes)
{
    {
        const TUpdateLock lock(*tlXmlStructure);
        std::vector<TTreeNode*> parents{&parent};
        int inserted = 0;
        for (const TXmlNode& node : nodes) {
            // The entry at index n is the parent for nodes of level n, so cutting to level + 1
            // entries leaves the right parent last. Levels may fall by any amount but must rise by
            // one at a time: a bigger jump would leave a null parent.
            parents.resize(node.Level + 1);
            // Nodes of level 0 take places 0, 1, 2 in front of the children already there; deeper
            // ones follow their siblings.
            const int place = node.Level == 0 ? inserted++ : parents.back()->Count();
            parents.push_back(parents.back()->Insert(
                place, {node.Name, node.Kind == XmlNodeKind::Instruction, node.Attributes, node.Value},
                ObjectKind::None, node));
        }
    }
    tlXmlStructure->ExpandBranch(&parent);
}

void TXmlEditorFm::InsertAtFocus(const QList<TXmlNode>& nodes)
{
    PostEditor();
    TTreeNode& parent = *tlXmlStructure->FocusedNode();
    InsertNodes(parent, nodes);
    // The first inserted node gets the focus, so the list must not be empty; aPasteNode is
    // disabled while the clipboard is.
    tlXmlStructure->SetFocusedNode(parent.Child(0));
    ContentChanged();
}

void TXmlEditorFm::DeleteFocusedNode()
{
    tlXmlStructure->FocusedNode()->Delete();
    ContentChanged();
}

void TXmlEditorFm::EditAttributes(TTreeNode& node)
{
    if (QString text = node.Text(AttributesColumn); RunDialog<TfmXmlAttributes>(text))
        tlXmlStructure->PostValue(node, AttributesColumn, text);
}

} // namespace quillon
