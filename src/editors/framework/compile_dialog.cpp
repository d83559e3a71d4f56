/*
 * Shows the script of a metadata change in an editor, runs it on demand and stays open until it
 * succeeds or the user cancels. ShowCompileDialog is the entry: with the window switched off it
 * runs the script first and shows the dialog only after a failure. ExecuteSQL takes the text from
 * the editor, and a failure passes through SetErrorText and MarkError.
 */
#include "editors/framework/compile_dialog.h"

#include "foundation/text.h"
#include "oracle/script.h"
#include "settings/app_settings.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillon {
namespace {

constexpr int HelpContext = 20150;
constexpr int ErrorPanelHeight = 120;
constexpr QSize DefaultSize(680, 520);
constexpr int LeastWidth = 463;

Option<bool>& ShowCompileWindow()
{
    return GetOraAppSettings().GetConfirmations().ShowCompileWindow;
}

} // namespace

// Keeps a reference to the script, which must outlive the dialog.
TfmCompile::TfmCompile(TOraDatabase& database, TOracleScript& script, const QString& text) : m_script(script)
{
    SetCaption("Changing Metadata");
    SetHelpContext(this, HelpContext);
    Lay(paTop, Flush{Column{frmSqlCapt, Grow{frmSql}}});
    Lay(paError, Flush{Column{frmErrorCapt, mmError}});
    Lay(this,
        Column{Grow{Panes{spl1, {Grow{paTop}, paError}}}, chDontShow, Row{buCopy, Stretch{}, buRepeat, buRollback}});
    spl1->SetControl(paError, ErrorPanelHeight);
    spl1->SetHotZone(false);
    frmSqlCapt->SetAlignment(Qt::AlignLeft);
    frmErrorCapt->SetAlignment(Qt::AlignLeft);
    // Mouse events of a scrolling text box arrive at its viewport, not at the box itself.
    mmError->viewport()->installEventFilter(this);
    setMinimumWidth(LeastWidth);
    resize(DefaultSize);

    frmSql->SetDatabaseItem(&database);
    frmSql->SetEditorText(text);
    SetErrorText({});
    chDontShow->setChecked(!ShowCompileWindow());
    buRepeat->setFocus();

    // Connected after the box got its first state, so opening the dialog does not write the
    // setting.
    WhenChanged(chDontShow, [this] { ShowCompileWindow() = !chDontShow->isChecked(); });
    WhenClicked(buCopy, [this] { buCopyClick(); });
    WhenClicked(buRepeat, [this] {
        if (ExecuteSQL())
            SetModalResult(ModalResult::Ok);
    });
    WhenExecuted(aClose, [this] { SetModalResult(ModalResult::Cancel); });
}

bool TfmCompile::ExecuteSQL()
{
    m_script.Text = GetSQLText();
    m_errorPosition.reset();
    try {
        const TBusyCursor busy(true);
        m_script.Execute();
    } catch (const std::exception& error) {
        SetErrorText(MessageOf(error));
        MarkError(error);
        return false;
    }
    return true;
}

void TfmCompile::SetErrorText(const QString& text)
{
    m_errorText = text.trimmed();
    mmError->setPlainText(m_errorText);
    paError->setVisible(!m_errorText.isEmpty());
}

void TfmCompile::MarkError(const std::exception& error)
{
    TSQLUniMemo& memo = *frmSql->smmEdit;
    const TDocPos start = memo.PosOfOffset(m_script.CurrentCommand().Offset);
    m_errorPosition = QPoint(memo.ColumnOf(start), memo.LineOf(start));

    QPoint place = *m_errorPosition;
    if (const auto* refusal = dynamic_cast<const EOracleError*>(&error); refusal && refusal->ErrorLine > 0) {
        const int indent = refusal->ErrorLine == 1 ? place.x() : 0;
        place = {indent + std::max(refusal->ErrorPosition - 1, 0), place.y() + refusal->ErrorLine - 1};
    }
    memo.MarkErrorLine(place.y(), place.x());
    memo.setFocus();
}

bool TfmCompile::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == mmError->viewport() && m_errorPosition)
        frmSql->smmEdit->MarkErrorLine(m_errorPosition->y(), m_errorPosition->x());
    return TfmDialog::eventFilter(watched, event);
}

void TfmCompile::buCopyClick() const
{
    QString text = GetLocalizedText("sLog_Sql", "--------------- SQL ---------------") + CrLf + CrLf + GetSQLText();
    if (!m_errorText.isEmpty())
        text += CrLf.repeated(3) + GetLocalizedText("sLog_ErrMsg", "---------- ERROR MESSAGE ----------") + CrLf + CrLf
                + m_errorText;
    QGuiApplication::clipboard()->setText(text);
}

void ShowCompileDialog(TOraDatabase& database, TOracleScript& script, const QString& text)
{
    const auto dialog = CreateForm<TfmCompile>(database, script, text);
    // A failed run has already filled the error panel, so the dialog opens with the reason in
    // view.
    if (!ShowCompileWindow() && dialog->ExecuteSQL())
        return;
    if (dialog->ShowModal() != ModalResult::Ok)
        throw ETransactionRollback();
}

} // namespace quillon
