#pragma once

#include "foundation/event.h"

#include <QTabBar>

namespace quillon {

/// The strip of query tabs under the editor. Tabs can be dragged, and a double click beside them asks for a new one.
class TQueryTabBar : public QTabBar {
public:
    explicit TQueryTabBar(QWidget* parent = nullptr);

    Event<> OnNewTab;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace quillon
