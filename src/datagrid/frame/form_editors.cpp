/*
 * Two form editors that keep NULL apart from ordinary values. The number editor passes its exact
 * text through and leaves arithmetic to the Step callback: stepBy hands over the current text and
 * shows what comes back, and textChanged of the inner line edit is passed on as TextChanged, for
 * typing and stepping alike. The check box decides at each click whether the third state can be
 * reached.
 */
#include "datagrid/frame/form_editors.h"

#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

namespace quillon {

TNumberSpinEdit::TNumberSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TNumberSpinEdit::TextChanged);
}

QString TNumberSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TNumberSpinEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

// The text margins keep the digits clear of the label. Only resizeEvent places the label, so call
// this before the widget gets its size.
void TNumberSpinEdit::SetSymbol(const QString& symbol, bool after)
{
    setButtonSymbols(NoButtons);
    if (!m_symbol)
        m_symbol = new QLabel(this);
    m_symbol->setText(symbol);
    m_symbol->setTextFormat(Qt::PlainText);
    m_symbol->setEnabled(false);
    m_symbolAfter = after;
    const int room = fontMetrics().horizontalAdvance(symbol) + fontMetrics().averageCharWidth();
    lineEdit()->setTextMargins(after ? 0 : room, 0, after ? room : 0, 0);
}

void TNumberSpinEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractSpinBox::resizeEvent(event);
    if (!m_symbol)
        return;
    const QRect text = lineEdit()->geometry();
    const int width = fontMetrics().horizontalAdvance(m_symbol->text());
    const int gap = fontMetrics().averageCharWidth() / 2;
    m_symbol->setGeometry(m_symbolAfter ? text.right() - width - gap : text.left() + gap, text.top(), width,
                          text.height());
}

void TNumberSpinEdit::stepBy(int steps)
{
    // Keys can ask for steps too, so the check is needed even where no buttons show.
    if (isReadOnly() || !Step)
        return;
    const QString stepped = Step(Text(), steps);
    if (stepped != Text()) {
        lineEdit()->setText(stepped);
        lineEdit()->selectAll();
    }
}

QAbstractSpinBox::StepEnabled TNumberSpinEdit::stepEnabled() const
{
    // Without buttons there are no steps either, so a field with a symbol is only typed into.
    return isReadOnly() || !Step || buttonSymbols() == NoButtons ? StepNone : StepUpEnabled | StepDownEnabled;
}

void TNumberSpinEdit::wheelEvent(QWheelEvent* event)
{
    // A wheel that passes over the form scrolls it and changes no value.
    if (hasFocus())
        QAbstractSpinBox::wheelEvent(event);
    else
        event->ignore();
}

TFieldCheckBox::TFieldCheckBox(const QString& caption) : QCheckBox(caption)
{
    setTristate(true);
}

void TFieldCheckBox::nextCheckState()
{
    // QCheckBox has no read-only mode; the form sets this dynamic property, and a click then
    // changes nothing.
    if (property("readOnly").toBool())
        return;
    if (MayBeNull)
        QCheckBox::nextCheckState();
    else
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace quillon
