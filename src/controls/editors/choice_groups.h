#pragma once

#include "controls/tree/tree_list.h"

#include <QGroupBox>

class QAbstractButton;
class QButtonGroup;

namespace quillon {

/// A group box with one button for each of its items, in columns that are filled from the top.
class TButtonGroupBox : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)

public:
    QStringList Items() const;
    /// Buttons that exist already only get their new caption.
    void SetItems(const QStringList& items);
    void SetColumns(int columns);
    int Count() const;
    QAbstractButton* Button(int index) const;

signals:
    /// A button was ticked or cleared, by the user or by the program.
    void Changed();

protected:
    TButtonGroupBox(const QString& title, bool exclusive, QWidget* parent);
    QButtonGroup& Group() const { return *m_group; }

private:
    void Arrange();

    QButtonGroup* m_group;
    int m_columns = 1;
};

/// One choice out of several; the first is chosen at the start.
class TRadioGroup : public TButtonGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex NOTIFY Changed USER true)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    /// -1 when none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);
};

/// Several check boxes.
class TCheckGroup : public TButtonGroupBox {
    Q_OBJECT
    Q_PROPERTY(qlonglong Mask READ Mask WRITE SetMask NOTIFY Changed USER true)

public:
    explicit TCheckGroup(QWidget* parent = nullptr);
    TCheckGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    /// Bit i tells whether item i is ticked.
    qint64 Mask() const;
    void SetMask(qint64 mask);
};

/// A list of texts with check boxes.
class TCheckList : public TTreeList {
    Q_OBJECT
    Q_PROPERTY(qlonglong Mask READ Mask WRITE SetMask NOTIFY Changed USER true)

public:
    explicit TCheckList(QWidget* parent = nullptr);
    explicit TCheckList(const QStringList& items, QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    QStringList CheckedItems() const;
    void SetCheckedItems(const QStringList& items);
    void SetAllChecked(bool checked);
    /// Bit i tells whether item i is ticked; for the first 63 items.
    qint64 Mask() const;
    void SetMask(qint64 mask);

signals:
    /// The ticks were changed, by the user or through one of the setters above.
    void Changed();

private:
    void CheckWhere(const TTreeNode::Predicate& checked);
};

} // namespace quillon
