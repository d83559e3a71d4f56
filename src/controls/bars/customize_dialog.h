/*
 * Declares the dialog that edits a manager's toolbars in place, with its controls and the helpers
 * through which the edits pass.
 */
#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/kit.h"

#include <QListWidget>

namespace quillon {

/// Lets the user show and hide the toolbars of a window and choose their buttons. Each change takes effect at once.
class TfmCustomizeBars : public TKeshBaseForm {
public:
    explicit TfmCustomizeBars(TBarManager& manager);

private:
    // Needs at least one customizable bar and a selected entry in cbBar; the index is not checked.
    TBar& CurrentBar() const { return *m_bars[cbBar->currentIndex()]; }
    void ShowBar();
    // `row` is the current button's row, or -1 when none is selected.
    void Change(const std::function<int(TNamedLinks& links, int row)>& edit);
    void AddCommand();
    void RemoveCommand();
    void Move(int step);
    void BaseActionsUpdate() override;

    TBarManager& m_manager;
    // In the order of the entries in cbBar, whose index is used to look up the bar.
    QList<TBar*> m_bars;

    CONTROL(QComboBox, cbBar);
    CONTROL(QCheckBox, chVisible, "&Visible");
    CONTROL(QListWidget, lbCommands);
    CONTROL(QListWidget, lbButtons);
    CONTROL(QPushButton, buAdd, "&Add", with::Image("go-next"));
    CONTROL(QPushButton, buRemove, "&Remove", with::Image("go-previous"));
    CONTROL(QPushButton, buUp, "Move &Up", with::Image("go-up"));
    CONTROL(QPushButton, buDown, "Move &Down", with::Image("go-down"));
    CONTROL(QCheckBox, chBeginGroup, "Begin a &group");
    CONTROL(QPushButton, buReset, "Re&set Toolbar");
    CONTROL(QPushButton, buClose, "Close", with::Result(ModalResult::Cancel), with::Default);
};

} // namespace quillon
