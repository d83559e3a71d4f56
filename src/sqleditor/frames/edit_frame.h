#pragma once

#include "sqleditor/completion/completion_item.h"
#include "sqleditor/frames/base_edit_frame.h"

class QDropEvent;
class QMimeData;

namespace quillon {

/// The explorer objects of a drag, from the explorer or any list whose nodes hold them; the first is the one under the
/// pointer.
QList<TExplorerObject> DraggedObjects(const QDropEvent& event);
/// The same from what a drag carries and the widget it started from.
QList<TExplorerObject> DraggedObjects(const QMimeData* data, const QObject* source);

/// The SQL editor that the windows embed. It adds what needs a database: completion, aliases, links and objects that
/// are dropped on it; and the full menu, printing and the misprint dictionary.
class TEditFrame : public TBaseEditFrame {
public:
    explicit TEditFrame(QWidget* parent = nullptr);

    /// In debug mode, for a link to a procedure: its name and place.
    Event<const QString&, TDocPos> OnObjectLink;
    /// With whether it was made of the selection.
    Event<const TExplorerObject&, bool> OnFavoriteQueryAdded;
    /// What the window adds to every general completion list.
    TCompletionItems ExtraNames;

    void SetDatabaseItem(TOraDatabase* database) override;
    bool CodeFeaturesDisabled() const { return m_codeFeaturesDisabled; }
    /// Without them there is no highlighting, completion or folding.
    void SetCodeFeaturesDisabled(bool disabled);
    void ApplyCodeFeatures();
    void ApplyEditorProperties() override;

    static bool CanInsertObject(const TExplorerObject& object);
    /// What a drop does at the caret.
    void InsertDroppedObjects(const QList<TExplorerObject>& objects);

protected:
    void BuildContextMenu() override;
    void UpdateMenuItems(int x) override;
    void BeforeLoadFile(const QString& fileName) override;
    std::optional<memo::Mark> CheckWord(const TSyntToken& token) override;
    bool IsCommandAllowed(EditorCommand command) const override;
    void RunOwnCommand(EditorCommand command) override;
    void Localize() override;

private:
    void UpdateBreakpointItems(bool atTop);
    void OpenLink(const QString& name, TDocPos position);
    void SaveAsFavoriteQuery();
    void InsertParameters();
    QString PrintTitle() const;

    CONTROL(QMenu, DebugMenu);
    /// Those of the statement at the caret, and where that stands.
    QSet<QString> m_aliases;
    std::pair<TDocPos, TDocPos> m_aliasRange;
    bool m_codeFeaturesDisabled = false;
    bool m_lexerOption = false;
};

} // namespace quillon
