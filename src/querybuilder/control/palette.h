#pragma once

// The look of the query builder: the colours of the diagram and the criteria panels, the frames of the boxes, the
// style of the criteria panels' buttons and the old-style layout of the control. The control hands one copy to every
// page, whose work area and panels paint with it. The defaults follow the desktop's palette where a system colour is
// meant, and so do the texts of the criteria panels, which are drawn on the desktop's button face; the boxes' lists
// and the selected caption keep their fixed colours.

#include "settings/query_builder_options.h"

#include <QColor>
#include <QPalette>

namespace quillon {

struct TQBPalette {
    QColor ActiveCondition;
    QColor ConditionText;
    QColor ConditionItemText;
    QColor ProcClient;
    QColor TableClient;
    QColor ItemText;
    QColor SelectedItemText;
    QColor ActiveCaption;
    QColor InactiveCaption;
    QColor ActiveCaptionText;
    QColor SubQuery;
    QColor InactiveCaptionText;
    QColor WorkSpace;
    QColor Field;
    QColor Operation;
    QColor Aggragate;
    QColor Predicate;
    QColor Group;

    /// The defaults over a desktop palette.
    static TQBPalette Defaults(const QPalette& desktop);
    bool operator==(const TQBPalette&) const = default;
};

enum TQBButtonStyle : quint8 { qbsUltraFlat, qbs3DLook, qbsFlat };

struct TQBStyle {
    /// The frames and caption buttons of the diagram's boxes.
    struct TObjectStyle {
        TQBBorderKind BorderKind = TQBBorderKind::qbkRaised;
        /// The frame is one flat line in place of its edge.
        bool Flat = true;
        /// Caption buttons rise only under the mouse.
        bool FlatButtons = true;
        bool operator==(const TObjectStyle&) const = default;
    };

    /// The number buttons of the criteria panels.
    TQBButtonStyle ButtonStyle = qbsUltraFlat;
    TObjectStyle ObjectStyle;
    /// qtsXPStyle draws a box's caption and frame as the desktop style draws a window's title bar and frame.
    TQBTableStyle TableStyle = TQBTableStyle::qtsXPStyle;
    /// The tree of pages and the tabs show only once there is more than one page.
    bool OldStyleLook = false;
    bool operator==(const TQBStyle&) const = default;
};

} // namespace quillon
