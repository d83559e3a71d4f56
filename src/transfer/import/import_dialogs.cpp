#include "transfer/import/import_dialogs.h"

#include "foundation/spreadsheet.h"
#include "importlib/xls/map_parser.h"

#include <QApplication>
#include <QScreen>

namespace quillon {
namespace {

constexpr int RangeEditHelp = 8231;
/// The columns of a sheet of the binary format, "A" to "IV".
constexpr int MaxColumn = 256;
constexpr QSize LoadingSize{288, 103};
constexpr int LoadingTextMargin = 8;

using Shape = TMapRange::Shape;
using Way = TMapRange::Way;

QStringList ColumnNames()
{
    QStringList names;
    for (int column = 1; column <= MaxColumn; ++column)
        names << ColumnNumberToLetters(column);
    return names;
}

/// Selects the item of that text, or none.
void SelectText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}

QString ColumnText(int column)
{
    return column > 0 ? ColumnNumberToLetters(column) : QString();
}

/// Runs a parser of the import library; on a fault the focus goes to the control that holds the text.
template <class Parse>
auto ParseIn(QWidget* control, Parse parse)
{
    try {
        return parse();
    } catch (const EError&) {
        if (control)
            control->setFocus();
        throw;
    }
}

Way WayOf(int from, int to)
{
    return from < to ? Way::Ascending : from > to ? Way::Descending : Way::None;
}

} // namespace

TfmImportReplacement::TfmImportReplacement()
{
    SetCaption(GetLocalizedText("sAddReplacement", "Add Replacement"));
    SetDefaultSize(360, 140);
    Lay(this, Column{Form{{"Text to find", edTextToFind}, {"Replace with", edReplaceWith}}, chIgnoreCase, Stretch{},
                     Row{Stretch{}, bOK, bCancel}});
    EnableWhen(bOK, [this] { return !edTextToFind->text().isEmpty(); });
    SetActiveControl(edTextToFind);
}

bool EditReplacement(QString& textToFind, QString& replaceWith, bool& ignoreCase)
{
    const FormPtr<TfmImportReplacement> dialog = CreateForm<TfmImportReplacement>();
    if (!textToFind.isEmpty())
        dialog->SetCaption(GetLocalizedText("sEditReplacement", "Edit Replacement"));
    dialog->edTextToFind->setText(textToFind);
    dialog->edReplaceWith->setText(replaceWith);
    dialog->chIgnoreCase->setChecked(ignoreCase);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    textToFind = dialog->edTextToFind->text();
    replaceWith = dialog->edReplaceWith->text();
    ignoreCase = dialog->chIgnoreCase->isChecked();
    return true;
}

TfmImportXLSRangeEdit::TfmImportXLSRangeEdit(const QStringList& sheetNames)
{
    SetCaption("Range");
    SetHelpContext(this, RangeEditHelp);
    Lay(this, Column{
                  Group{" Range Type ", Form{{cbRangeType, laColRowCell, Row{cbCol, edRow, edCell}}}},
                  Row{Group{" Start ", Column{rbStartData, Row{rbStartColRow, edStartRow, cbStartCol}}},
                      Group{" Finish ", Column{rbFinishData, Row{rbFinishColRow, edFinishRow, cbFinishCol}}}},
                  rgDirection,
                  Group{" Sheet ", Column{rbDefaultSheet, rbCustomSheet,
                                          Indented{Group{paCustomSheet, Form{{rbSheetNumber, edSheetNumber},
                                                                             {rbSheetName, edSheetName}}}}}},
                  Stretch{},
                  Row{Stretch{}, bOk, bCancel},
              });
    for (int number = 1; number <= sheetNames.size(); ++number)
        edSheetNumber->addItem(QString::number(number));
    edSheetName->addItems(sheetNames);
    const QStringList columns = ColumnNames();
    for (QComboBox* box : {cbCol, cbStartCol, cbFinishCol})
        box->addItems(columns);
    rbStartData->setChecked(true);
    rbFinishData->setChecked(true);
    rbDefaultSheet->setChecked(true);
    rbSheetNumber->setChecked(true);

    for (QRadioButton* button : {rbStartData, rbStartColRow, rbFinishData, rbFinishColRow, rbDefaultSheet,
                                 rbCustomSheet, rbSheetNumber, rbSheetName})
        When(button, &QRadioButton::toggled, [this] { UpdateControls(); });
    WhenChanged(cbRangeType, [this] { UpdateControls(); });
    WhenChanged(rgDirection, [this] { UpdateControls(); });
    WhenClicked(bOk, [this] { Accept(); });
    UpdateControls();
}

TMapRange::Shape TfmImportXLSRangeEdit::ChosenShape() const
{
    switch (cbRangeType->currentIndex()) {
    case 1:
        return Shape::Row;
    case 2:
        return Shape::Cell;
    default:
        return Shape::Column;
    }
}

void TfmImportXLSRangeEdit::LoadRange(const TMapRange& range)
{
    m_range = range;
    const Shape shape = m_range.RangeType();
    cbRangeType->setCurrentIndex(shape == Shape::Row ? 1 : shape == Shape::Cell ? 2 : 0);
    const auto loadEnds = [&](int from, int to, auto show) {
        (from == 0 ? rbStartData : rbStartColRow)->setChecked(true);
        (to == 0 ? rbFinishData : rbFinishColRow)->setChecked(true);
        show(from, to);
        if (from == 0 || to == 0)
            rgDirection->SetItemIndex(m_range.Direction == Way::Descending ? 1 : 0);
    };
    if (shape == Shape::Row) {
        edRow->SetValue(m_range.Row1);
        loadEnds(m_range.Col1, m_range.Col2, [&](int from, int to) {
            SelectText(cbStartCol, ColumnText(from));
            SelectText(cbFinishCol, ColumnText(to));
        });
    } else if (shape == Shape::Cell) {
        edCell->setText(ColumnText(m_range.Col1) + QString::number(m_range.Row1));
    } else {
        SelectText(cbCol, ColumnText(m_range.Col1));
        loadEnds(m_range.Row1, m_range.Row2, [&](int from, int to) {
            edStartRow->SetValue(std::max(from, 1));
            edFinishRow->SetValue(std::max(to, 1));
        });
    }
    if (m_range.SheetKind == TMapRange::SheetBy::Default) {
        rbDefaultSheet->setChecked(true);
    } else {
        rbCustomSheet->setChecked(true);
        const bool byNumber = m_range.SheetKind == TMapRange::SheetBy::Number;
        (byNumber ? rbSheetNumber : rbSheetName)->setChecked(true);
        if (byNumber)
            SelectText(edSheetNumber, QString::number(m_range.SheetNumber));
        else
            SelectText(edSheetName, m_range.SheetName);
    }
    UpdateControls();
}

void TfmImportXLSRangeEdit::UpdateControls()
{
    const Shape shape = ChosenShape();
    const bool isColumn = shape == Shape::Column;
    const bool isRow = shape == Shape::Row;
    const bool isCell = shape == Shape::Cell;
    laColRowCell->setText(cbRangeType->currentText());
    if (isColumn || isRow) {
        rbStartColRow->setText(isColumn ? "Start Row" : "Start Col");
        rbFinishColRow->setText(isColumn ? "Finish Row" : "Finish Col");
        rgDirection->SetItems(isColumn ? QStringList{"Down", "Up"} : QStringList{"Right", "Left"});
    }
    edRow->setVisible(isRow);
    edStartRow->setVisible(!isRow);
    edFinishRow->setVisible(!isRow);
    cbCol->setVisible(isColumn);
    cbStartCol->setVisible(!isColumn);
    cbFinishCol->setVisible(!isColumn);
    edCell->setVisible(isCell);

    const bool hasEnds = !isCell;
    for (QWidget* control : {static_cast<QWidget*>(rbStartData), static_cast<QWidget*>(rbStartColRow),
                             static_cast<QWidget*>(rbFinishData), static_cast<QWidget*>(rbFinishColRow),
                             static_cast<QWidget*>(rbDefaultSheet), static_cast<QWidget*>(rbCustomSheet)})
        control->setEnabled(hasEnds);
    edStartRow->setEnabled(hasEnds && rbStartColRow->isChecked());
    cbStartCol->setEnabled(hasEnds && rbStartColRow->isChecked());
    edFinishRow->setEnabled(hasEnds && rbFinishColRow->isChecked());
    cbFinishCol->setEnabled(hasEnds && rbFinishColRow->isChecked());
    rgDirection->setEnabled(hasEnds && (rbStartData->isChecked() || rbFinishData->isChecked()));
    const bool custom = hasEnds && rbCustomSheet->isChecked();
    rbSheetNumber->setEnabled(custom);
    rbSheetName->setEnabled(custom);
    edSheetNumber->setEnabled(custom && rbSheetNumber->isChecked());
    edSheetName->setEnabled(custom && rbSheetName->isChecked());
}

void TfmImportXLSRangeEdit::Accept()
{
    TMapRange range = m_range;
    const auto setWay = [&](int from, int to) {
        range.Direction = from > 0 && to > 0              ? WayOf(from, to)
                          : rgDirection->ItemIndex() == 1 ? Way::Descending
                                                          : Way::Ascending;
    };
    switch (ChosenShape()) {
    case Shape::Column: {
        range.Col1 = range.Col2 = ParseIn(cbCol, [&] { return ParseCol(cbCol->currentText()); });
        range.Row1 = rbStartColRow->isChecked() ? ParseRow(edStartRow->text()) : 0;
        range.Row2 = rbFinishColRow->isChecked() ? ParseRow(edFinishRow->text()) : 0;
        setWay(range.Row1, range.Row2);
        break;
    }
    case Shape::Row: {
        range.Row1 = range.Row2 = ParseIn(edRow, [&] { return ParseRow(edRow->text()); });
        range.Col1 = rbStartColRow->isChecked() ? ParseCol(cbStartCol->currentText()) : 0;
        range.Col2 = rbFinishColRow->isChecked() ? ParseCol(cbFinishCol->currentText()) : 0;
        setWay(range.Col1, range.Col2);
        break;
    }
    default: {
        const QPoint cell = ParseIn(edCell, [&] { return ParseCell(edCell->text()); });
        range.Col1 = range.Col2 = cell.x();
        range.Row1 = range.Row2 = cell.y();
        range.Direction = Way::None;
        break;
    }
    }

    if (rbDefaultSheet->isChecked()) {
        range.SheetKind = TMapRange::SheetBy::Default;
        range.SheetNumber = 0;
        range.SheetName.clear();
    } else if (rbSheetNumber->isChecked()) {
        range.SheetKind = TMapRange::SheetBy::Number;
        range.SheetNumber = ParseSheetNumber(edSheetNumber->currentText());
        range.SheetName.clear();
    } else {
        range.SheetKind = TMapRange::SheetBy::Name;
        range.SheetName = ParseSheetName(edSheetName->currentText());
        range.SheetNumber = 0;
    }
    m_range = range;
    SetModalResult(ModalResult::Ok);
}

bool EditXLSRange(TMapRange& range, const QStringList& sheetNames)
{
    const FormPtr<TfmImportXLSRangeEdit> dialog = CreateForm<TfmImportXLSRangeEdit>(sheetNames);
    dialog->LoadRange(range);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    range = dialog->Range();
    return true;
}

TfmFennick3Loading::TfmFennick3Loading(QWidget* owner) : TKeshBaseForm(owner)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    Lay(this, Column{laLoading_01, Animate1, pbLoadingInfo});
    QFont bold = laLoading_01->font();
    bold.setBold(true);
    laLoading_01->setFont(bold);
    laLoading_01->setAlignment(Qt::AlignCenter);
    pbLoadingInfo->setAlignment(Qt::AlignCenter);
    Animate1->setRange(0, 0);
    Animate1->setTextVisible(false);
    setFixedSize(LoadingSize);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TfmFennick3Loading::ShownFileName() const
{
    return pbLoadingInfo->fontMetrics().elidedText(FileName, Qt::ElideMiddle,
                                                   std::max(width() - 2 * LoadingTextMargin, 0) - LoadingTextMargin);
}

FormPtr<TfmFennick3Loading> ShowLoadingForm(QWidget* owner, const QString& fileName)
{
    FormPtr<TfmFennick3Loading> form = CreateForm<TfmFennick3Loading>(owner);
    form->FileName = fileName;
    form->pbLoadingInfo->setText(form->ShownFileName());
    form->Show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return form;
}

} // namespace quillon
