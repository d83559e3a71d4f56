/*
 * Lays out the pages of a data frame above its status bar, with the toolbars on top, and sets the
 * starting state of its controls and commands.
 */
#include "datagrid/frame/frame_controls.h"

#include "controls/core/widget_tree.h"

namespace quillon {

TDataFrameControls::TDataFrameControls(QWidget* parent) : TBaseFrame(parent)
{
    Lay(this, Flush{Column{Grow{paClient}, stData}});
    Lay(paClient, Flush{Column{dcData, Grow{Pages}}});
    Lay(dcData, Flush{Row{DataBar, LimitBar, Stretch{}}});
    Lay(Pages->AddPage(tsGrid), Flush{dgData});
    Lay(Pages->AddPage(tsForm), Flush{paForm});
    Pages->AddPage(tsPrint);
    // The blob page is added with its tab hidden, so it stays out of sight until other code shows
    // the tab.
    Pages->AddPage(tsBlobView)->SetTabVisible(false);
    Pages->setTabPosition(QTabWidget::South);
    Pages->setDocumentMode(true);
    Pages->setFocusPolicy(Qt::NoFocus);
    // The form follows the width of the scroll area, so editors of full width grow with it.
    paForm->setWidgetResizable(true);
    paForm->setFrameShape(QFrame::NoFrame);
    stData->setSizeGripEnabled(false);
    aReopenData->setVisible(false);
    // The shortcuts of these work only while the frame has the focus; the others serve the whole window.
    for (TAction* action : {aExportData, aExportAsInsert, aImportData, aCopy, aPaste, aEditBlob, aCopyAll,
                            aCopySelected, aPasteRecs, aReopenData})
        action->FocusOnly = true;
}

void TDataFrameControls::SetupHelpContext()
{
    SetHelpContext(this, 7000);
    SetHelpContext(tsGrid, 7110);
    SetHelpContext(tsForm, 7120);
    SetHelpContext(tsPrint, 7130);
    SetHelpContext(tsBlobView, 7140);
}

} // namespace quillon
