/*
 * Fills a dialog with one failed statement: its place in the file, the error text and the SQL, in
 * a read-only editor that gets the focus.
 */
#include "sqleditor/script/error_dialog.h"

#include "controls/kit.h"

namespace quillon {

TfmScriptErrorSQL::TfmScriptErrorSQL(const TScriptMessage& message, TOraDatabase* database)
{
    SetCaption("Error in SQL Statement");
    SetDefaultSize(620, 460);
    Lay(this, Column{Form{{laSQLPos, edSQLPos}, {laErrorMsg, mmErrorMsg}}, laSQL, Grow{frmSQL}, frmButtons});
    const qint64 position = message.Start + 1;
    // Start 254 shows as 255 (0x000000ff); from 2^32 on, sixteen hex digits are written instead of
    // eight.
    edSQLPos->setText(Format("%d (0x%.*x)", position, position >> 32 ? 16 : 8, position));
    mmErrorMsg->setPlainText(message.Text);
    mmErrorMsg->setMaximumHeight(fontMetrics().height() * 5);
    // Mouse events of a text edit arrive at its viewport, so the filter sits there.
    mmErrorMsg->viewport()->installEventFilter(this);
    frmSQL->SetDatabaseItem(database);
    frmSQL->smmEdit->SetWordWrap(false);
    frmSQL->SetEditorText(message.SQL);
    frmSQL->SetReadOnly(true);
    SetActiveControl(frmSQL->smmEdit);
}

bool TfmScriptErrorSQL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == mmErrorMsg->viewport())
        frmSQL->smmEdit->setFocus();
    return TfmDialog::eventFilter(watched, event);
}

} // namespace quillon
