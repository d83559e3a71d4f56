#pragma once

#include "sqleditor/completion/completion_item.h"

#include <QFrame>

class QListView;

namespace quillon {

class TCompletionModel;
class TEditorColorCollection;

/// The list below the caret. It never takes the focus: the editor's keys are handed to it.
class TAutoCompletePopup : public QFrame {
public:
    explicit TAutoCompletePopup(QWidget* editor);

    std::function<void()> OnChosen;

    void SetItems(TCompletionItems items, const TEditorColorCollection& styles);
    /// Leaves the items whose names start with the text, in any case; false when there are none.
    bool Filter(const QString& start);
    /// As they are shown.
    QStringList Texts() const;
    std::optional<TCompletionItem> Current() const;
    /// False for a key that does not move in the list.
    bool MoveByKey(int key);
    /// Below the area, which is on the screen, or above it where there is no room.
    void ShowAt(const QRect& word, QSize size);

private:
    QListView* m_view;
    TCompletionModel* m_model;
};

} // namespace quillon
