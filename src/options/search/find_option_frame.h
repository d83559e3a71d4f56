#pragma once

#include "controls/kit.h"
#include "options/search/option_index.h"

#include <QTimer>

namespace quillon {

/// The options of one dialog, and the way to show one of them.
struct TOptionSource {
    QString KindText;
    TOptionFinders Finders;
    std::function<void(const TFoundOption&)> Show;
};

/// Finds options by a part of their caption.
class TFindOptionFrame : public TLocalizedFrame {
public:
    explicit TFindOptionFrame(QWidget* parent = nullptr);

    std::vector<TOptionSource> Sources;

    void Search(const QString& text);

    COMMAND(aSearchOption, "Show Option", "go-jump");
    CONTROL(QLineEdit, edOption);
    CONTROL(TTreeList, tlOptions);
    CONTROL(QPushButton, buShowOption, with::Action(aSearchOption));

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TResult {
        const TOptionSource* Source;
        const TOptionFinder* Finder;
    };

    void ShowCurrentOption();

    QTimer m_timer;
};

/// The search over one dialog, for its own find page.
TLocalizedFrame* CreateFindOptionFrame(TfmDialogTree& dialog, QWidget* page);

/// The window that searches all options dialogs.
void ShowFindOptionWindow();

} // namespace quillon
