/*
 * Shows the DDL of one object in a read-only SQL editor. The free function makes the frame on
 * first use, puts it on a panel and asks it to read the object from the server; if that throws an
 * EError, the message takes the place of the source.
 */
#include "sqleditor/frames/ddl_frame.h"

#include "server/server.h"

#include <QVBoxLayout>

namespace quillon {
namespace {

/// The lines that a script has before the object's source.
constexpr int HeaderLines = 2;

} // namespace

TBaseDDLFrame::TBaseDDLFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Flush{frmEdit});
    setFocusProxy(frmEdit);
    frmEdit->SetReadOnly(true);
}

void TBaseDDLFrame::ShowObjectDDL(const TExplorerObject& object, bool refresh)
{
    if (object.Kind == ObjectKind::None)
        return;
    ClearDDLText();
    frmEdit->ApplyCodeFeatures();
    SetDDLText(Server().GetObjectDDL(object, refresh));
    SetDatabase(object.Database());
    if (object.Extras().MarkLine >= 1 && object.Extras().MarkColumn >= 1)
        frmEdit->smmEdit->MarkErrorLine(object.Extras().MarkLine + HeaderLines, object.Extras().MarkColumn);
}

void TBaseDDLFrame::SetOnStop(std::function<void()> handler)
{
    // Taking the old handler off first keeps at most one for each frame; an empty handler just
    // removes it.
    frmEdit->OnStop.Unsubscribe(this);
    if (handler)
        frmEdit->OnStop.Subscribe(this, std::move(handler));
}

void TBaseDDLFrame::ShowWaiting(const QString& text)
{
    frmEdit->frmWaiting->ShowWaiting(text);
}

void TBaseDDLFrame::ShowPlainMessage(const QString& text)
{
    frmEdit->frmWaiting->ShowPlainMessage(text);
}

void TBaseDDLFrame::HideWaiting()
{
    frmEdit->frmWaiting->HideWaiting();
}

void TBaseDDLFrame::SetCancelEnabled(bool enabled)
{
    frmEdit->frmWaiting->SetCancelEnabled(enabled);
}

void ShowDDLInPanel(TBaseDDLFrame*& frame, QWidget& panel, bool wordWrap, bool refresh, const TExplorerObject& object)
{
    if (!frame)
        frame = CreateFrame<TDDLFrame>(&panel);
    if (!panel.layout())
        (new QVBoxLayout(&panel))->setContentsMargins({});
    if (panel.layout()->indexOf(frame) < 0)
        panel.layout()->addWidget(frame);
    frame->show();
    TSQLUniMemo& memo = *frame->frmEdit->smmEdit;
    memo.SetWordWrap(wordWrap && memo.WordWrap());
    try {
        frame->ShowObjectDDL(object, refresh);
    } catch (const EError& error) {
        // The message is not SQL, so the analyzer goes. The next ShowObjectDDL puts it back
        // through ApplyCodeFeatures, unless the editor's code features are disabled.
        memo.SetAnalyzer(nullptr);
        frame->SetDDLText(FormatLocalizedText("sRefreshObjectErrorFmt", "Can't refresh %s '%s'.\r\n%s",
                                              GetKindSingularCaption(object.Kind).toLower(), object.GetFullName(),
                                              QString(error.what())));
    }
}

} // namespace quillon
