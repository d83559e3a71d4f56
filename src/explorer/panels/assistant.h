#pragma once

#include "controls/panels/elided_label.h"
#include "explorer/panels/object_details.h"
#include "explorer/tree/nodes.h"
#include "shell/forms/base_form.h"

class QStackedLayout;

namespace quillon {

class TBaseDDLFrame;

/// The SQL Assistant: the children of a folder, or the parts, definition or comment of an object.
class TAssistantFrame : public TBaseFrame {
public:
    explicit TAssistantFrame(QWidget* parent = nullptr);

    /// The path of the node; one too long for the panel gives up its beginning.
    CONTROL(TElidedLabel, paObjects, Qt::ElideLeft);
    CONTROL(TTreeList, tlAssistant);
    /// The sub-menus in which the user chooses what is shown of each kind.
    QList<QMenu*> DetailMenus;
    std::function<void()> OnDetailsChanged;

    /// Empties the panel for null. False when there is a sign that the node's object no longer exists.
    bool ShowNode(TTreeNode* node);
    /// The definition, script or comment; empty while the list is shown.
    QString ShownText() const;
    bool ShowsList() const;
    /// The selected rows that stand for objects, scripts or favourite queries.
    QList<TExplorerObject> SelectedObjects() const;
    /// The menu that the path and the comment pop up.
    void SetTextMenu(QMenu* menu);

private:
    template <class Value>
    struct TChoice {
        const char* Name;
        const char* Caption;
        Value Chosen;
    };

    template <class Value>
    void AddDetailsMenu(const char* name, const char* caption, Option<Value>& option,
                        const std::vector<TChoice<Value>>& choices);
    bool ShowObject(const TTreeNode& node);
    /// A part, below its object, tells no more than its description, and that only when descriptions are chosen.
    bool ShowDetails(const TExplorerObject& object, TOraCollectionItemBase& item, bool isPart);
    void ShowChildren(TTreeNode& node);
    void ShowAssistantList(const QString& nameCaption, const QString& valueCaption, const QList<TDetailRow>& rows);
    void ShowAssistantComment(const QString& text);
    void ShowSql(const QString& text, TOraDatabase* database);
    void ShowScriptText(const TExplorerObject& script);

    /// The view of a comment, "mmComment", made when one is first shown: a text view built at the start would keep
    /// much of the library's text layout resident.
    QPlainTextEdit& CommentView();
    void PopUpTextMenu(QWidget& control);

    QStackedLayout* m_views;
    /// Made when they are first needed.
    TBaseDDLFrame* m_ddlFrame = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    QMenu* m_textMenu = nullptr;
};

} // namespace quillon
