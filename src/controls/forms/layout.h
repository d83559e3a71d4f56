#pragma once

// Layouts that read like their picture:
//
//   Lay(page, Column{
//       Form{{"&Name", edName}, {"Sc&hema", cbSchema}},
//       Row{Group{"Uniqueness", Column{rbUnique, rbNonUnique}}, Group{"Options", Column{chLogging, chReverse}}},
//   });
//
// Controls gather at the top unless one of them grows, as lists and memos do; buttons, labels and spin boxes keep their
// width. A text is a label, which belongs to the control after it: it gives it the focus, and is hidden and disabled
// with it. The Tab key follows the order of the layout.

#include <QString>

#include <initializer_list>
#include <vector>

class QLabel;
class QLayout;
class QSplitter;
class QWidget;

namespace quillon {

/// A control, a label's text or one of the arrangements below. Each is made for one use in `Lay`.
struct TLayoutItem {
    enum class Margins { Usual, None, Always };

    /// Nothing: an empty cell.
    TLayoutItem() = default;
    TLayoutItem(QWidget* widget);
    TLayoutItem(const QString& label);
    TLayoutItem(const char* label) : TLayoutItem(QString(label)) {}

    QWidget* Widget = nullptr;
    QLayout* Layout = nullptr;
    /// The control that a label before the item belongs to.
    QWidget* FirstControl = nullptr;
    int Space = 0;
    int Share = 0;
    bool IsTextLabel = false;
    /// It gains nothing from more width.
    bool Compact = true;
    Margins Margin = Margins::Usual;
};

struct Row : TLayoutItem {
    Row(std::initializer_list<TLayoutItem> items) : Row(std::vector(items)) {}
    explicit Row(const std::vector<TLayoutItem>& items);
};

struct Column : TLayoutItem {
    Column(std::initializer_list<TLayoutItem> items) : Column(std::vector(items)) {}
    explicit Column(const std::vector<TLayoutItem>& items);
};

/// Rows whose cells are aligned in columns: a label and its control, or several such pairs. The last cell of a short
/// row takes the rest of it.
struct Form : TLayoutItem {
    using Cells = std::vector<TLayoutItem>;

    Form(std::initializer_list<Cells> rows) : Form(std::vector(rows)) {}
    explicit Form(const std::vector<Cells>& rows);
};

/// A group box with a title, or a named group box or panel, around its content.
struct Group : TLayoutItem {
    Group(const QString& title, const TLayoutItem& content);
    Group(QWidget* box, const TLayoutItem& content);
};

/// The items as the panes of a splitter.
struct Panes : TLayoutItem {
    Panes(QSplitter* splitter, std::initializer_list<TLayoutItem> panes);
};

/// The item takes the room that is left in its row or column, in proportion to its share.
struct Grow : TLayoutItem {
    explicit Grow(const TLayoutItem& item, int share = 1);
};

/// Empty room that takes what is left.
struct Stretch : TLayoutItem {
    Stretch();
};

struct Gap : TLayoutItem {
    explicit Gap(int pixels = 8);
};

/// Below a check box or radio button, in line with its text.
struct Indented : TLayoutItem {
    explicit Indented(const TLayoutItem& item);
};

/// With scroll bars where the room is too small.
struct Scrolled : TLayoutItem {
    explicit Scrolled(const TLayoutItem& item);
};

/// Up to the edges of the container, and without room between the items: for bars, lists and editors.
struct Flush : TLayoutItem {
    explicit Flush(const TLayoutItem& item);
};

/// With the usual margins, in a place that has none.
struct Padded : TLayoutItem {
    explicit Padded(const TLayoutItem& item);
};

/// A paragraph of explanation, wrapped to the width.
struct Note : TLayoutItem {
    explicit Note(const QString& text);
};

/// A horizontal line.
struct Rule : TLayoutItem {
    Rule();
};

/// Fills a container. Windows, pages and group boxes get margins; frames and plain panels do not. A further call adds
/// below what is there, as when a subclass extends a page.
void Lay(QWidget* container, const TLayoutItem& content);

/// The label that a text of a layout became for this control; null when it has none.
QLabel* LabelOf(const QWidget* control);

} // namespace quillon
