/*
 * Turns a window into indented text and compares that with a recorded file. Describe walks the
 * visible child widgets and collects a line for each, with help from ShownText, Attributes and
 * AddItems; DescribeWindow joins the lines and replaces what differs from run to run, so that two
 * runs can be compared as plain strings. ExpectRecordedState either writes the record, once the
 * window has stopped changing, or compares with it and gives a window that is still filling time
 * to catch up.
 */
#include "controls/support/window_state.h"

#include "controls/support/driver.h"
#include "support/environment.h"
#include "support/testing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace quillon::test {
namespace {

// Enough to tell one list from another; the rest of a long list says nothing more of the window.
constexpr int MostItems = 40;
constexpr int MostLines = 40;

// Keeps a text on one line of the record, since the comparison reports by line. The backslash is
// replaced first, or those added for the line breaks and tabs would be doubled. A text with 39
// line breaks stays whole; with 40 it is cut to its first 40 lines and "..." is added.
QString Quoted(QString text)
{
    if (text.count(u'\n') >= MostLines)
        text = text.section(u'\n', 0, MostLines - 1) + "\n...";
    text.replace(u'\\', "\\\\").replace(u'\n', "\\n").replace(u'\r', "\\r").replace(u'\t', "\\t");
    return u'"' + text + u'"';
}

// Drops the namespace: "quillon::TPageControl" becomes "TPageControl".
QString ClassName(const QObject& object)
{
    return QString::fromLatin1(object.metaObject()->className()).section("::", -1);
}

/// Parts of Qt's own controls, which show nothing that their control does not say.
bool IsPartOfItsControl(const QWidget& widget)
{
    return qobject_cast<const QScrollBar*>(&widget) || qobject_cast<const QTabBar*>(&widget)
           || qobject_cast<const QHeaderView*>(&widget) || qobject_cast<const QSplitterHandle*>(&widget)
           || qobject_cast<const QMenu*>(&widget);
}

/// The caption or text that the control shows, from the first of the usual properties that it has.
QString ShownText(const QWidget& widget)
{
    // The first property that exists decides, even when it is empty; the later ones are then not
    // asked.
    for (const char* property : {"title", "currentText", "plainText", "text"}) {
        const QVariant value = widget.property(property);
        if (value.isValid())
            return value.toString();
    }
    // The editors of the program's own say what they hold by the property that a user edits.
    const QMetaProperty edited = widget.metaObject()->userProperty();
    if (edited.isValid() && edited.typeId() == QMetaType::QString)
        return edited.read(&widget).toString();
    return {};
}

void AddModelRows(const QAbstractItemModel& model, const QModelIndex& parent, const QAbstractItemView& view,
                  const QString& indent, int& shown, QStringList& lines)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        // The counter is shared with the rows of expanded branches. In a flat list of 45 rows, the
        // row at index 40 finds it at 40 and adds "... 5 more".
        if (shown++ == MostItems) {
            lines << indent + "... " + QString::number(model.rowCount(parent) - row) + " more";
            return;
        }
        QStringList cells;
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            QString cell = index.data(Qt::DisplayRole).toString();
            // The third mark, "[-]", stands for a partly checked item. A row can read "[x] Name |
            // 12".
            if (const QVariant check = index.data(Qt::CheckStateRole); check.isValid())
                cell.prepend(check.toInt() == Qt::Checked ? "[x] " : check.toInt() == Qt::Unchecked ? "[ ] " : "[-] ");
            cells << cell;
        }
        lines << indent + Quoted(cells.join(" | "));
        // A tree keeps the children and the expanded state of a row under its first column. A
        // collapsed branch is not entered, as its rows are not on view.
        const QModelIndex first = model.index(row, 0, parent);
        const auto* tree = qobject_cast<const QTreeView*>(&view);
        if (tree && tree->isExpanded(first))
            AddModelRows(model, first, view, indent + "  ", shown, lines);
    }
}

void AddItems(const QAbstractItemView& view, const QString& indent, QStringList& lines)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    // Headers that are all empty add no line. A model that does not name its columns may still
    // give one, since Qt's default header is the column's number.
    if (!headers.join("").isEmpty())
        lines << indent + "columns " + Quoted(headers.join(" | "));
    int shown = 0;
    AddModelRows(*model, view.rootIndex(), view, indent, shown, lines);
}

QString Attributes(const QWidget& widget)
{
    QStringList attributes;
    // Qt disables all that lies inside a disabled widget, so the word is written only where the
    // disabling begins: a disabled group box with ten controls says it once.
    if (!widget.isEnabled() && (!widget.parentWidget() || widget.parentWidget()->isEnabled()))
        attributes << "disabled";
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget); button && button->isCheckable())
        attributes << (button->isChecked() ? "checked" : "unchecked");
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget); group && group->isCheckable())
        attributes << (group->isChecked() ? "checked" : "unchecked");
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && label->wordWrap())
        attributes << "wraps";
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        if (edit->isReadOnly())
            attributes << "read-only";
        // 32767 is the limit a QLineEdit has by default, so only a limit set on purpose is
        // written.
        if (edit->maxLength() != 32767)
            attributes << "at most " + QString::number(edit->maxLength());
        if (edit->echoMode() != QLineEdit::Normal)
            attributes << "hidden text";
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) {
        if (spin->isReadOnly())
            attributes << "read-only";
        // Read by name because the base class has no range, while QSpinBox and QDoubleSpinBox each
        // have one of their own type. A spin box without these properties gets no range; others
        // read like "0..100".
        const QVariant least = widget.property("minimum"), most = widget.property("maximum");
        if (least.isValid() && most.isValid())
            attributes << least.toString() + ".." + most.toString();
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget); text && text->isReadOnly())
        attributes << "read-only";
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget); text && text->isReadOnly())
        attributes << "read-only";
    return attributes.isEmpty() ? QString() : " (" + attributes.join(", ") + u')';
}

// The widget's own line is built first but added last, because whether it is kept depends on what
// was collected below it.
void Describe(const QWidget& widget, const QString& indent, QStringList& lines)
{
    // Qt gives such names to its own helpers, such as the viewport of a scroll area. They get no
    // line, and what they hold is written at their own level.
    const bool internal = widget.objectName().startsWith("qt_");
    QString line;
    if (!internal) {
        line = indent + ClassName(widget);
        if (!widget.objectName().isEmpty())
            line += u' ' + widget.objectName();
        if (const QString text = ShownText(widget); !text.isEmpty())
            line += u' ' + Quoted(text);
        line += Attributes(widget);
    }
    const QString inner = internal ? indent : indent + "  ";
    QStringList below;
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        QStringList items;
        for (int i = 0; i < combo->count() && i < MostItems; ++i)
            items << combo->itemText(i);
        if (combo->count() > MostItems)
            items << "...";
        below << inner + "choices " + Quoted(items.join(" | "));
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) {
        AddItems(*view, inner, below);
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) {
            // Hidden tabs are left out and the current one is starred, as in "*General | Fonts".
            if (tabs->isTabVisible(i))
                captions << (i == tabs->currentIndex() ? "*" : "") + tabs->tabText(i);
        }
        below << inner + "tabs " + Quoted(captions.join(" | "));
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(&widget)) {
        QStringList menus;
        for (const QAction* action : bar->actions()) {
            if (action->isVisible())
                menus << action->text();
        }
        below << inner + "menus " + Quoted(menus.join(" | "));
    }
    // The line edit of a combo box or spin box, and the viewport of a list, say no more than their control.
    const bool whole = qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
                       || qobject_cast<const QAbstractItemView*>(&widget);
    if (!whole) {
        for (const QObject* child : widget.children()) {
            const auto* control = qobject_cast<const QWidget*>(child);
            // Controls on a page that is not turned to are not visible and so are missing here,
            // which is why each page needs a record of its own. Child windows, such as dialogs,
            // are not part of this window's text.
            if (control && !control->isWindow() && control->isVisible() && !IsPartOfItsControl(*control))
                Describe(*control, inner, below);
        }
    }
    // An unnamed container with nothing to show is only the frame of what it holds.
    const bool bare = !internal && widget.objectName().isEmpty() && line == indent + ClassName(widget);
    // The lines below were indented for a parent line that is now dropped, so each moves two
    // spaces to the left. The comparison above includes the attributes: a disabled container keeps
    // its line, as its children do not repeat the word. An empty container and the window itself
    // keep theirs too.
    if (bare && !below.isEmpty() && !widget.isWindow()) {
        for (QString& child : below)
            child.remove(0, 2);
        lines << below;
        return;
    }
    if (!internal)
        lines << line;
    lines << below;
}

// The test program's name without its last part after an underscore: "controls_tests" gives
// "controls". This names the folder of both the records and the current texts.
QString TestFolder()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().section('_', 0, -2);
}

/// The first lines where the two differ, with a few around them.
QString FirstDifference(const QStringList& expected, const QStringList& actual)
{
    int first = 0;
    while (first < expected.size() && first < actual.size() && expected[first] == actual[first])
        ++first;
    QString text = "first difference at line " + QString::number(first + 1) + ":\n";
    const int from = std::max(0, first - 2);
    for (int i = from; i < from + 8 && i < expected.size(); ++i)
        text += "  recorded: " + expected[i] + u'\n';
    for (int i = from; i < from + 8 && i < actual.size(); ++i)
        text += "  now:      " + actual[i] + u'\n';
    return text;
}

/// The folders of this run, today's date, the time of day and how long a statement took, in their place.
QString WithoutWhatEachRunChanges(QString text)
{
    const QString privateRoot = QFileInfo(QDir::homePath()).path();
    // The build folder goes before the source folder: where it lies inside that one, the other
    // order would leave no build path to find. The private folder must be replaced before the
    // patterns below are applied, as the first of them looks for "<private>".
    text.replace(BuildPath({}), "<build>").replace(SourcePath({}), "<source>").replace(privateRoot, "<private>");
    // Covers the six random characters at the end of a temporary folder's name:
    // "<private>/tmp/run-a1B2c3" becomes "<private>/tmp/run-XXXXXX".
    static const QRegularExpression madeFolder(R"((<private>/tmp/[^/"| ]+-)[A-Za-z0-9]{6}\b)");
    static const QRegularExpression time(R"(\b\d{1,2}:\d\d(:\d\d(:\d{3})?)?\b)");
    static const QRegularExpression duration(R"(\b\d+ ms\b)");
    static const QRegularExpression year(R"(© \d{4}\b)");
    text.replace(madeFolder, "\\1XXXXXX").replace(time, "<time>").replace(duration, "# ms").replace(year, "© <year>");
    const QDate today = QDate::currentDate();
    // The days on both sides count as today, because a window filled just before midnight may be
    // described just after it.
    for (const QDate day : {today.addDays(-1), today, today.addDays(1)}) {
        for (const char* format : {"yyyy-MM-dd", "MM/dd/yyyy", "dd/MM/yyyy", "dd.MM.yyyy", "M/d/yy", "d MMM yyyy"})
            text.replace(day.toString(format), "<today>");
    }
    // A number taken from the clock, such as the sandbox's system change number: milliseconds since 1970.
    static const QRegularExpression milliseconds(R"(\b\d{13}\b)");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    constexpr qint64 TwoDays = 2 * 24 * 3600 * 1000LL;
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch match = milliseconds.match(text, from);
        if (!match.hasMatch())
            break;
        from = match.capturedEnd();
        // Only a number within two days of the present is taken for a clock value; other numbers
        // of 13 digits stay in the text and are compared.
        if (std::abs(match.captured().toLongLong() - now) < TwoDays) {
            text.replace(match.capturedStart(), match.capturedLength(), "<clock>");
            // "<clock>" has 7 characters where the number had 13, so going on from the old end
            // would skip six characters of what follows.
            from = match.capturedStart() + 7;
        }
    }
    return text;
}

/// What a window fills in the background may come after its picture was taken; a window that shows other than its
/// record for longer than this does so for good.
bool CameToShow(const QWidget& window, const QString& expected)
{
    const QDeadlineTimer deadline(std::chrono::seconds(15));
    QTimer wakeUp;
    // The wait below blocks until an event arrives. Without this timer an idle window would send
    // none, and the deadline would never be looked at.
    wakeUp.start(50);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Settle();
        if (DescribeWindow(window) == expected)
            return true;
    }
    return false;
}

/// What the window shows once what it fills in the background has come: the same for a second.
QString SettledState(const QWidget& window)
{
    QString shown = DescribeWindow(window);
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    // Each change starts the second anew, and the 30 seconds bound the whole, so a window that
    // never rests is returned as last seen.
    for (QDeadlineTimer still(std::chrono::seconds(1)); !still.hasExpired() && !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        Settle();
        if (QString now = DescribeWindow(window); now != shown) {
            shown = std::move(now);
            still.setRemainingTime(std::chrono::seconds(1));
        }
    }
    return shown;
}

} // namespace

QString DescribeWindow(const QWidget& window)
{
    QStringList lines;
    Describe(window, {}, lines);
    // The replacements run on the joined text, after quoting. The last line break is part of what
    // is compared, so a record must end with one.
    return WithoutWhatEachRunChanges(lines.join(u'\n')) + u'\n';
}

void ExpectRecordedState(const QWidget& window, const QString& name)
{
    const QString folder = TestFolder();
    const QString shown = DescribeWindow(window);
    const QString now = BuildPath("windows/" + folder + '/' + name + ".txt");
    QDir().mkpath(QFileInfo(now).path());
    // Written before any comparison, so that the text is there for a diff however the check ends.
    if (QFile file(now); file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(shown.toUtf8());
    const QString recorded = SourcePath("tests/" + folder + "/windows/" + name + ".txt");
    if (qEnvironmentVariableIsSet("QUILLON_RECORD_WINDOWS")) {
        // A record taken too early would hold a half-filled window, which later runs might pass
        // through only briefly or never show. Hence the wait for a quiet second here, while the
        // comparison below can stop at the first match.
        const QString settled = SettledState(window);
        QDir().mkpath(QFileInfo(recorded).path());
        QFile file(recorded);
        // A failed ASSERT leaves only this function; the caller goes on and still takes its
        // picture.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << recorded;
        ASSERT_EQ(file.write(settled.toUtf8()), settled.toUtf8().size()) << recorded;
        return;
    }
    QFile file(recorded);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "No record of what " << name << " shows; `./check windows " << folder << "` makes it";
    const QString expected = QString::fromUtf8(file.readAll());
    // The text taken at the start is tried first, so a window that already matches costs no
    // waiting. Only a mismatch goes on to serve events, for up to about 15 seconds.
    if (expected == shown || CameToShow(window, expected))
        return;
    ADD_FAILURE() << name << " shows other than its record (" << recorded << " against " << now << "); "
                  << FirstDifference(expected.split(u'\n'), shown.split(u'\n'));
}

} // namespace quillon::test
