/*
 * Lets the user choose which rows a link between two tables keeps and how its fields are compared.
 * EditLinkProperties reads the link into a TQBLinkProperties, the dialog edits its own copy of
 * that, and Apply writes the copy to the diagram after OK, so Cancel leaves the link as it was.
 * Clicks on the boxes pass through SetLeftOuter and SetRightOuter, which may clear the opposite
 * side, and Show then brings the boxes in line.
 */
#include "querybuilder/control/link_properties.h"

#include "controls/forms/layout.h"
#include "foundation/localized_text.h"
#include "querybuilder/model/scanner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace quillon {

namespace {

QString FormatTableCaption(const TQBTable& table)
{
    // Table "Orders" with alias "o" gives "Orders (o)"; without an alias, or with one equal to the
    // table name, it gives "Orders".
    const QString reference = table.GetAliasOrName();
    if (reference.isEmpty() || reference == table.TableName)
        return table.TableName;
    return table.TableName + QStringLiteral(" (") + reference + u')';
}

// The comparisons that the dialect joins two fields by, each once: a spelling that the dialect reads as another of them
// ("<>" where "!=" is written) is left out.
QStringList LinkConditions(const TQBSelectParser& parser)
{
    QStringList items = parser.Scanner->JoinOperators.Items();
    items.removeIf([&](const QString& item) {
        for (int i = 0; i < parser.Operators.Count(); ++i) {
            const TQBOperator& op = parser.Operators.Items(i);
            // The main spelling has to be in the list itself, or dropping the synonym would leave
            // the comparison with no entry.
            if (op.Synonyms.contains(item.trimmed()) && items.contains(op.Name))
                return true;
        }
        return false;
    });
    return items;
}

// The item that stands for a link's comparison as the text gave it ("LIKE" for " LIKE ", "<>" for "!="); the
// comparison itself when the dialect offers nothing like it.
QString OfferedCondition(const TQBSelectParser& parser, const QStringList& items, const QString& condition)
{
    QString wanted = condition.trimmed();
    for (int i = 0; i < parser.Operators.Count(); ++i) {
        const TQBOperator& op = parser.Operators.Items(i);
        if (op.Synonyms.contains(wanted, Qt::CaseInsensitive) && items.contains(op.Name))
            wanted = op.Name;
    }
    // The item is returned in the list's own spelling, not the link's, so that the combo box can
    // find it: " like " is trimmed to "like" and comes back as "LIKE".
    for (const QString& item : items) {
        if (item.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    }
    return condition;
}

} // namespace

// Both tables of the link must be set, as they are dereferenced here. Condition is worked out from
// ConditionItems, which is ready by then because the class declares it earlier; members are
// initialized in that order. A full join starts with both sides on.
TQBLinkProperties::TQBLinkProperties(const TQBDiagram& diagram, const TQBLink& link)
    : Caption(Tr("join tables: ") + FormatTableCaption(*link.SourceTable) + u' ' + Tr("and") + u' '
              + FormatTableCaption(*link.TargetTable)),
      LeftField(link.SourceField),
      RightField(link.TargetField),
      LeftOuterCaption(Tr("Include all from") + u' ' + link.SourceTable->TableName),
      RightOuterCaption(Tr("Include all from") + u' ' + link.TargetTable->TableName),
      ConditionItems(LinkConditions(diagram.Parser())),
      Condition(OfferedCondition(diagram.Parser(), ConditionItems, link.Condition)),
      LeftOuter(link.JoinKind == qjkLeft || link.JoinKind == qjkFull),
      RightOuter(link.JoinKind == qjkRight || link.JoinKind == qjkFull),
      AllowFullJoin(diagram.Parser().SupportsFullJoin())
{
    // A comparison that the list lacks is shown as it stands, so that OK keeps it.
    if (!ConditionItems.contains(Condition))
        ConditionItems.append(Condition);
    // Taken after Condition is settled, as the mark by which Apply tells whether the user chose
    // another comparison.
    m_shownCondition = Condition;
}

void TQBLinkProperties::SetLeftOuter(bool on)
{
    // Switching a side on can clear the other; switching it off does not touch it. Without full
    // joins, turning left on while right is on leaves left alone, so JoinKind goes from qjkRight
    // to qjkLeft.
    LeftOuter = on;
    if (on && !AllowFullJoin)
        RightOuter = false;
}

void TQBLinkProperties::SetRightOuter(bool on)
{
    RightOuter = on;
    if (on && !AllowFullJoin)
        LeftOuter = false;
}

TQBJoinKind TQBLinkProperties::JoinKind() const
{
    // Both sides have to be tested first, since the line below would take a full join for a left
    // one.
    if (LeftOuter && RightOuter)
        return qjkFull;
    return LeftOuter ? qjkLeft : RightOuter ? qjkRight : qjkInner;
}

void TQBLinkProperties::Apply(TQBDiagram& diagram, TQBLink& link) const
{
    // The comparison as the text gave it stays unless another was chosen.
    if (Condition != m_shownCondition)
        diagram.SetLinkCondition(link, Condition.trimmed().isEmpty() ? QStringLiteral("=") : Condition);
    // Set even when the comparison was left alone. The test above compares with the shown item and
    // not with the link's text: " LIKE " shown as "LIKE" would otherwise count as a change.
    diagram.SetLinkJoinKind(link, JoinKind());
}

TQBLinkPropertiesDialog::TQBLinkPropertiesDialog(const TQBLinkProperties& properties, QWidget* parent)
    : QDialog(parent),
      chLeftOuter(new QCheckBox(this)),
      chRightOuter(new QCheckBox(this)),
      cbConditions(new QComboBox(this)),
      m_properties(properties)
{
    setWindowTitle(Tr("Link properties"));
    auto* laCaption = new QLabel(m_properties.Caption, this);
    laCaption->setObjectName("laCaption");
    laCaption->setAlignment(Qt::AlignCenter);
    QFont bold = laCaption->font();
    bold.setBold(true);
    laCaption->setFont(bold);
    auto* laLeftField = new QLabel(m_properties.LeftField, this);
    laLeftField->setObjectName("laLeftField");
    laLeftField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* laRightField = new QLabel(m_properties.RightField, this);
    laRightField->setObjectName("laRightField");
    cbConditions->setObjectName("cbConditions");
    cbConditions->addItems(m_properties.ConditionItems);
    // This picks an entry of the list, which is sure to be there because TQBLinkProperties appends
    // a comparison that the dialect does not offer.
    cbConditions->setCurrentText(m_properties.Condition);
    cbConditions->setEditable(false);
    chLeftOuter->setObjectName("chLeftOuter");
    chRightOuter->setObjectName("chRightOuter");
    chLeftOuter->setText(m_properties.LeftOuterCaption);
    chRightOuter->setText(m_properties.RightOuterCaption);
    auto* buOK = new QPushButton(Tr("OK"), this);
    buOK->setObjectName("buOK");
    buOK->setDefault(true);
    auto* buCancel = new QPushButton(Tr("Cancel"), this);
    buCancel->setObjectName("buCancel");
    // Everything stands about the middle: the comparison with a field on either side, the two boxes left and right
    // of it, and the buttons 40 pixels apart.
    Lay(this, Column{
                  laCaption,
                  Row{Grow(laLeftField), cbConditions, Grow(laRightField)},
                  Row{Grow(Row{Stretch{}, chLeftOuter}), Gap(8), Grow(Row{chRightOuter, Stretch{}})},
                  Row{Grow(Row{Stretch{}, buOK}), Gap(40), Grow(Row{buCancel, Stretch{}})},
              });
    connect(buOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted for the user's clicks and not for setChecked, so Show can set both boxes
    // without coming back into these handlers.
    connect(chLeftOuter, &QCheckBox::clicked, this, [this](bool on) {
        m_properties.SetLeftOuter(on);
        Show();
    });
    connect(chRightOuter, &QCheckBox::clicked, this, [this](bool on) {
        m_properties.SetRightOuter(on);
        Show();
    });
    // Connected after the list is filled: adding the first items selects one of them, and that
    // signal would overwrite the link's comparison before it could be selected.
    connect(cbConditions, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_properties.Condition = text; });
    Show();
    // The dialog grows only in width, and never below what shows the caption, the fields and the boxes whole.
    const auto width = [](const QWidget* widget, const QString& text) {
        return widget->fontMetrics().horizontalAdvance(text);
    };
    const int boxes = std::max(width(chLeftOuter, chLeftOuter->text()), width(chRightOuter, chRightOuter->text())) + 25;
    // The wider of two facing texts counts twice, so either half has room for it. Box texts of 150
    // and 180 pixels make boxes 205 and ask for 2 * 205 + 28 = 438, which wins over the floor of
    // 360.
    const int least =
        std::max({width(laCaption, laCaption->text()) + 22,
                  2 * std::max(width(laLeftField, laLeftField->text()), width(laRightField, laRightField->text()))
                      + cbConditions->sizeHint().width() + 22,
                  2 * boxes + 28, 360});
    setMinimumWidth(std::max(least, minimumSizeHint().width()));
    setFixedHeight(sizeHint().height());
    resize(minimumWidth(), height());
}

void TQBLinkPropertiesDialog::Show()
{
    // The model is the source here: after a click that cleared the other side, this unticks that
    // side's box.
    chLeftOuter->setChecked(m_properties.LeftOuter);
    chRightOuter->setChecked(m_properties.RightOuter);
}

bool EditLinkProperties(TQBDiagram& diagram, TQBLink& link, QWidget* parent)
{
    TQBLinkPropertiesDialog dialog(TQBLinkProperties(diagram, link), parent);
    // exec runs until the dialog is closed, so the diagram and the link have to outlive it. The
    // dialog's copy is read afterwards, while the dialog object still exists.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Properties().Apply(diagram, link);
    return true;
}

} // namespace quillon
