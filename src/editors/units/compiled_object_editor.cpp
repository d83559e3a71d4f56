#include "editors/units/compiled_object_editor.h"

#include "metadata/core/row.h"
#include "metadata/core/sql_format.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int ErrorPanelHeight = 80;
constexpr int ErrorPanelMargin = 40;
constexpr int MessageColumns = 60;
constexpr int DarkestLightWindow = 128;

QString AboutUnit(const QString& sql, const TOraCollectionItemBase& item)
{
    return item.DictionarySQL(sql, item.NameSpace(), item.GetName(), item.GetObjectType());
}

void ReadStatus(TOraCollectionItemBase& item)
{
    item.IsValid = item.GetDatabase().QueryText(AboutUnit("select status from %s_objects where owner = '%s' and "
                                                          "object_name = '%s' and object_type = '%s'",
                                                          item))
                   != u"INVALID";
}

} // namespace

TCompileResult GetCompileError(TOraCollectionItemBase& item, bool recompile)
{
    ReadStatus(item);
    const bool ofSystem = item.NameSpace() == u"SYS" && item.GetObjectType().startsWith("PACKAGE");
    if (recompile && !item.IsValid && !ofSystem) {
        // A login that may not compile the unit may still read its errors.
        IgnoringErrors([&] { item.Compile(); });
        ReadStatus(item);
    }

    TCompileResult first;
    const auto isWarning = [](const QString& text) { return text.startsWith("PLW-"); };
    item.GetDatabase().ForEachRow(
        AboutUnit("select line, position, text from %s_errors where owner = '%s' and name = '%s' and type = '%s' "
                  "order by sequence",
                  item),
        [&](const TOraRow& row) {
            if (first.Text.isEmpty() || (isWarning(first.Text) && !isWarning(row["TEXT"])))
                first = {row["TEXT"].trimmed(), int(row.Integer("LINE")), int(row.Integer("POSITION"))};
        });
    return first;
}

TfmDBCompileObject::TfmDBCompileObject(QWidget* parent) : TfmDBObject(parent) {}

TLayoutItem TfmDBCompileObject::WithErrorPanel(QWidget* control)
{
    const Panes panes{spBottom, {Grow{control}, meErrors}};
    spBottom->SetControl(meErrors, ErrorPanelHeight);
    spBottom->SetOpen(false);
    return Grow{panes};
}

bool TfmDBCompileObject::CompileObject()
{
    const QScopedValueRollback compiled(m_justCompiled, true);
    return TfmDBObject::CompileObject();
}

void TfmDBCompileObject::ShowMessageText(const QString& text, bool isError)
{
    QPalette colors = palette();
    if (isError)
        colors.setColor(QPalette::Text,
                        colors.color(QPalette::Base).lightness() < DarkestLightWindow ? "lightcoral" : "maroon");
    meErrors->setPalette(colors);
    meErrors->setPlainText(text);
    spBottom->SetOpen(!text.isEmpty());
}

void TfmDBCompileObject::ShowCompileError(TOraCollectionItemBase& item, TSQLUniMemo* source)
{
    TCompileResult error;
    try {
        error = GetCompileError(item, !m_justCompiled);
    } catch (const EError& failure) {
        error.Text = MessageOf(failure);
    }
    const bool placed = error.Position > 0;
    ShowMessageText(placed ? error.Text + Format(" (Line: %3d   Col: %3d)", error.Line, error.Position) : error.Text);
    if (!source)
        return;
    source->ClearErrorLine();
    if (placed) {
        // Room for the whole message, above the text of the unit.
        const QFontMetrics metrics(meErrors->font());
        const int width = std::max(meErrors->viewport()->width(), metrics.averageCharWidth() * MessageColumns);
        spBottom->SetControlSize(
            metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, meErrors->toPlainText()).height()
            + ErrorPanelMargin);
        if (m_justCompiled)
            Pages->SetActivePage(tsObject);
        source->MarkErrorLine(error.Line - 1, error.Position - 1);
        source->setFocus();
    }
}

} // namespace quillon
