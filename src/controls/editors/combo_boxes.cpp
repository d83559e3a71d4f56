#include "controls/editors/combo_boxes.h"

#include "controls/editors/file_dialogs.h"
#include "controls/icons.h"
#include "foundation/localized_text.h"

#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

namespace quillon {
namespace {

constexpr int UsualCharacters = 12;
constexpr int DropDownRows = 16;

constexpr std::pair<const char*, QRgb> NamedColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000}, {"Green", 0x008000},   {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},    {"Lime", 0x00FF00},    {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Aqua", 0x00FFFF},   {"Fuchsia", 0xFF00FF}, {"White", 0xFFFFFF},
};

QIcon Swatch(const QColor& color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::gray, 2));
    painter.setBrush(color.isValid() ? QBrush(color) : QBrush());
    painter.drawRect(3, 3, 26, 26);
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

} // namespace

TImageComboBox::TImageComboBox(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(UsualCharacters);
    setMaxVisibleItems(DropDownRows);
    setInsertPolicy(NoInsert);
    static_cast<QListView*>(view())->setUniformItemSizes(true);
}

void TImageComboBox::Add(const QString& text, ObjectKind kind, const QVariant& data)
{
    addItem(KindIcon(kind), text, data);
}

bool TImageComboBox::SelectText(const QString& text)
{
    setCurrentIndex(findText(text));
    return currentIndex() >= 0;
}

bool TImageComboBox::SelectData(const QVariant& data)
{
    setCurrentIndex(findData(data));
    return currentIndex() >= 0;
}

void TImageComboBox::Sort()
{
    constexpr int SortKeyRole = Qt::UserRole + 1000;
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items)
        return;
    {
        const QSignalBlocker blocker(items);
        for (int row = 0; row < count(); ++row)
            setItemData(row, itemText(row).toCaseFolded(), SortKeyRole);
    }
    items->setSortRole(SortKeyRole);
    items->sort(0);
}

void TImageComboBox::showPopup()
{
    emit PopupOpening();
    QComboBox::showPopup();
}

void TImageComboBox::hidePopup()
{
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen)
        emit PopupClosed();
}

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    for (const auto& [name, rgb] : NamedColors)
        addItem(Swatch(QColor(rgb)), Tr(name), QColor(rgb));
    addItem(Swatch({}), Tr("Custom..."));
    setMaxVisibleItems(count());
    connect(this, &QComboBox::activated, this, [this](int row) {
        SetValue(row == CustomRow() ? PromptColor(this, m_value).value_or(m_value) : itemData(row).value<QColor>());
    });
}

void TColorBox::SetValue(const QColor& color)
{
    const bool changed = std::exchange(m_value, color) != color;
    const int row = findData(color);
    setItemIcon(CustomRow(), Swatch(row < 0 ? color : QColor()));
    setCurrentIndex(row < 0 ? CustomRow() : row);
    if (changed)
        emit ValueChanged(color);
}

} // namespace quillon
