/*
 * Builds a report definition from chosen bands, queries, style and page, or loads one from a file,
 * and stores it among the reports of a database. The widgets show and collect, while the band
 * list, the queries and the report itself live in m_builder; after a change to the bands,
 * ShowBands refills both lists from it. Execute resets the builder and shows the form,
 * aNextExecute guards the first page and runs the import, and aReadyExecute hands the page options
 * to the builder and sets the Ok result. FormCloseQuery does the storing, so a name that is
 * refused keeps the wizard open with everything typed. RunCreateReportWizard wraps this for
 * callers and refreshes the explorer.
 */
#include "reports/wizard/create_report_wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/editors/file_dialogs.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "oracle/data_set.h"
#include "oracle/errors.h"
#include "querybuilder/windows/modal_builder.h"
#include "reportengine/definition_file.h"
#include "reports/viewer/report_view.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "shell/global_data.h"
#include "shell/names.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QPainter>

namespace quillon {

namespace {

// Shared by the two places that find a name taken: CheckName, for a file that exists, and
// FormCloseQuery, for a unique constraint of the repository.
const QString sAskRenameReport =
    QStringLiteral("A report with name '%s' already exists. Please rename the report being now created.");

} // namespace

// The builder gets functions instead of values, so the database component is made when the builder
// asks for it, from the database chosen by then. The defaults below are set before most handlers
// are connected; the states that depend on them are therefore set by explicit calls further down.
TfmOraCreateReport::TfmOraCreateReport()
    : m_builder([this] { return DatabaseComponent(); }, [] { return Server().NextReportQueryName(); })
{
    // Held as a function so that EditBand does not depend on the modal query builder itself. A
    // false result means that the band keeps its query.
    EditQuerySQL = [](TOraDatabase& database, QString& sql) { return ExecuteModalSQLBuilder(database, sql); };
    wipWizard->SetCaption(Tr("Create Report Wizard"));
    setWindowTitle(Tr("Create Report Wizard"));
    laWelcome->setText(Tr("Welcome to the Create Report Wizard!") + "\n"
                       + Tr("This wizard allows you to create a report on the data of a database.") + "\n"
                       + Tr("The wizard will lead you through the bands of the report, their queries, its style and "
                            "its page."));
    laWill->hide();
    // Two choices side by side on the page, each one a group of its own.
    for (const auto& [first, second] : {std::pair{rbNewReport, rbImportReport}, std::pair{rbSaveDB, rbSaveFile}}) {
        // An explicit group makes each pair exclusive by itself, whatever parent the layouts below
        // give to the buttons.
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
    }
    SetInfoComment(0, Tr("Choose your report options"));
    rbNewReport->setChecked(true);
    rbSaveDB->setChecked(true);
    Lay(rgCreateType, Column{rbNewReport, rbImportReport});
    Lay(tsBegin, Column{laWelcome, Form{{laDatabase, icbDatabases}}, rgCreateType, rbSaveDB, rbSaveFile,
                        Form{{laReportName, edReportName}}, Stretch{}});

    auto* bandButtons = new QWidget(tsBands);
    std::vector<TLayoutItem> buttons{Stretch{}};
    aEdit->setToolTip(Tr("Edit band"));
    for (TAction* action : {aMoveToReport, aMoveAllToReport, aMoveToAvailable, aMoveAllToAvailable, aEdit}) {
        auto* button = new QToolButton(bandButtons);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // setDefaultAction takes over the tool tip of the action, so the button's own text has to
        // be set after it.
        if (action == aEdit)
            button->setToolTip(Tr("Edit band in Query Builder"));
        buttons.push_back(button);
    }
    buttons.push_back(Stretch{});
    Lay(bandButtons, Column(buttons));
    tlReports->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tlBands->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Each list's pop-up menu holds the commands that act on it.
    tlBands->setContextMenuPolicy(Qt::ActionsContextMenu);
    tlBands->addActions({aMoveToReport, aMoveAllToReport});
    tlReports->setContextMenuPolicy(Qt::ActionsContextMenu);
    tlReports->addActions({aMoveToAvailable, aMoveAllToAvailable, aEdit});
    Lay(AddStep(tsBands, Tr("Select the bands which you need for your report")),
        Row{Grow{Column{laAvailable, Grow{tlBands}}}, bandButtons, Grow{Column{laReportBands, Grow{tlReports}}}});

    auto* styles = new QWidget(tsReportDesign);
    std::vector<TLayoutItem> styleButtons;
    // An action group is exclusive by default, which keeps one style checked at a time.
    auto* group = new QActionGroup(this);
    for (TAction* action : {aSimple, aVertLines, aHorLines, aGrid, aFrame, aStrip}) {
        action->setCheckable(true);
        group->addAction(action);
        auto* button = new QToolButton(styles);
        button->setDefaultAction(action);
        button->setMinimumWidth(160);
        styleButtons.push_back(button);
    }
    styleButtons.push_back(Stretch{});
    Lay(styles, Column(styleButtons));
    // This marks the button only. The handlers that pass a style to the builder are attached
    // further down.
    aSimple->setChecked(true);
    Lay(AddStep(tsReportDesign, Tr("Select the report style")), Column{styles});

    // Each item carries its paper's code as data. ShowPaperSize and aReadyExecute read the code
    // and not the row, so the order of the papers is free to change.
    for (const TWizardPaper& paper : WizardPapers())
        cbSize->addItem(paper.Caption, paper.Code);
    cbSize->setCurrentIndex(cbSize->findData(9));
    rbPortrait->setChecked(true);
    // Starting text only: Execute calls ShowPageOptions, which puts the margins of the builder's
    // report here.
    for (QLineEdit* margin : {edLeft, edTop, edRight, edBottom})
        margin->setText("10");
    SetInfoComment(tsFinish->PageIndex(), Tr("Choose the page of the report"));
    // Zero has to stay within the range: EditBand sets it after a new query, and a spin box would
    // otherwise raise it to its minimum.
    seNumber->setRange(0, 20);
    edGap->setText("0");
    chStretch->setChecked(true);
    Lay(pcOptions->AddPage(tsPaper), Column{Form{{laSize, cbSize}, {laWidth, edWidth}, {laHeight, edHeight}},
                                            Row{imOrientation, Column{rbPortrait, rbLandscape}, Stretch{}}, Stretch{}});
    Lay(pcOptions->AddPage(tsMargins),
        Column{Form{{laLeft, edLeft}, {laTop, edTop}, {laRight, edRight}, {laBottom, edBottom}}, chStretch, Stretch{}});
    Lay(pcOptions->AddPage(tsOptions),
        Column{chPrint, chPass, chNumbering, Group{"Columns", Form{{laNumber, seNumber}, {laGap, edGap}}}, Stretch{}});
    Lay(tsFinish, Column{laReady, Grow{pcOptions}, chOpenReport});
    laReady->setText(Tr("Click \"Run\" to create the report."));
    SetHelpContext(this, 9171);
    for (const auto& [page, topic] : {std::pair{tsBegin, 9172},
                                      {tsBands, 9173},
                                      {tsReportDesign, 9174},
                                      {tsFinish, 9175},
                                      {tsPaper, 9175},
                                      {tsMargins, 9176},
                                      {tsOptions, 9177}})
        SetHelpContext(page, topic);
    chOpenReport->setChecked(true);

    WhenExecuted(aMoveToReport, [this] { MoveToReport(false); });
    WhenExecuted(aMoveAllToReport, [this] { MoveToReport(true); });
    WhenExecuted(aMoveToAvailable, [this] { MoveToAvailable(false); });
    WhenExecuted(aMoveAllToAvailable, [this] { MoveToAvailable(true); });
    WhenExecuted(aEdit, [this] { EditBand(); });
    connect(tlBands, &QListWidget::itemDoubleClicked, this, [this] { MoveToReport(false); });
    // A double click here edits the band, unlike in the other list, where it moves the band.
    // EditBand returns at once for a band that cannot be edited.
    connect(tlReports, &QListWidget::itemDoubleClicked, this, [this] { EditBand(); });
    // The names of the last two actions do not match their styles: aFrame applies VerticalStrip
    // and aStrip applies HorizontalStrip. Go by this table when changing a style.
    const std::pair<TAction*, TReportStyle> styleActions[]{
        {aSimple, TReportStyle::Simple},       {aVertLines, TReportStyle::Vertical},
        {aHorLines, TReportStyle::Horizontal}, {aGrid, TReportStyle::Grid},
        {aFrame, TReportStyle::VerticalStrip}, {aStrip, TReportStyle::HorizontalStrip}};
    for (const auto& [action, style] : styleActions)
        WhenExecuted(action, [this, style] { ChooseStyle(style); });
    // An import brings its own bands and style, so both pages disappear. The style page returns
    // only if the report already has a band; ShowBands applies the same condition, and the two
    // must stay alike.
    connect(rbImportReport, &QRadioButton::toggled, this, [this](bool import) {
        tsBands->SetTabVisible(!import);
        tsReportDesign->SetTabVisible(!import && !m_builder.ReportList().empty());
        UpdateButtons();
    });
    // One connection serves both directions: choosing rbSaveDB unchecks rbSaveFile through their
    // group, which also emits toggled.
    connect(rbSaveFile, &QRadioButton::toggled, this, [this] { SaveOptionChanged(); });
    connect(cbSize, &QComboBox::currentIndexChanged, this, [this] { ShowPaperSize(); });
    connect(rbLandscape, &QRadioButton::toggled, this, [this] { ShowOrientation(); });
    ShowOrientation();
    // Page numbering is offered only with two passes. Clearing the tick as well as disabling the
    // box matters, because aReadyExecute reads the tick and not whether the box is enabled.
    connect(chPass, &QCheckBox::toggled, this, [this](bool twoPass) {
        if (!twoPass)
            chNumbering->setChecked(false);
        chNumbering->setEnabled(twoPass);
    });
    chNumbering->setEnabled(false);
    connect(chStretch, &QCheckBox::toggled, this, [this](bool stretched) {
        for (QWidget* box :
             std::initializer_list<QWidget*>{edLeft, edTop, edRight, edBottom, laLeft, laTop, laRight, laBottom})
            box->setEnabled(!stretched);
    });
    // chStretch was checked before its handler was connected, so the margin boxes are disabled
    // here by hand.
    for (QWidget* box :
         std::initializer_list<QWidget*>{edLeft, edTop, edRight, edBottom, laLeft, laTop, laRight, laBottom})
        box->setEnabled(false);
    ShowPaperSize();
    connect(icbDatabases, &QComboBox::currentIndexChanged, this,
            [this] { m_database = static_cast<TOraDatabase*>(icbDatabases->currentData().value<void*>()); });
    FillDatabases();
    ShowBands();
}

void TfmOraCreateReport::ShowPaperSize()
{
    // A paper of a known size shows it; the custom size is typed, starting from the size shown last.
    const int code = cbSize->currentData().toInt();
    const bool custom = code == CustomPaperCode;
    for (QWidget* box : std::initializer_list<QWidget*>{edWidth, edHeight, laWidth, laHeight})
        box->setEnabled(custom);
    const auto& papers = WizardPapers();
    // The custom code and a code that is not in the table both leave the boxes as they are.
    if (const auto paper = std::ranges::find(papers, code, &TWizardPaper::Code); !custom && paper != papers.end()) {
        edWidth->setText(QString::number(paper->Width));
        edHeight->setText(QString::number(paper->Height));
    }
}

// Draws the small sheet beside the orientation buttons. With a font height of 15 the short side is
// 33 and the long side about 46.7. The picture is a square of the long side, so the label keeps
// its size when the orientation changes.
void TfmOraCreateReport::ShowOrientation()
{
    // A sheet of A4 with lines of text, as tall as two lines of the labels.
    const double across = fontMetrics().height() * 2.2, down = across * 297 / 210;
    const QSizeF sheet = rbLandscape->isChecked() ? QSizeF(down, across) : QSizeF(across, down);
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, while the painting below uses logical ones. At a ratio
    // of 2, a long side of 46.7 gives 93 + 2 = 95 pixels; the two extra leave room for the
    // outline.
    QPixmap picture((QSizeF(down, down) * ratio).toSize() + QSize(2, 2));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the sheet in the square. The added half puts the one-pixel outline on pixel centres,
    // which keeps its edges sharp at a ratio of 1.
    const QRectF page(QPointF((down - sheet.width()) / 2 + 0.5, (down - sheet.height()) / 2 + 0.5), sheet);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    painter.setPen(QPen(palette().color(QPalette::Midlight), 1.5));
    for (double y = page.top() + page.height() / 8; y < page.bottom() - page.height() / 8; y += page.height() / 8)
        painter.drawLine(QPointF(page.left() + page.width() / 6, y), QPointF(page.right() - page.width() / 6, y));
    // The painter has to let go of the pixmap before the label takes it.
    painter.end();
    imOrientation->setPixmap(picture);
}

// Copies margins and columns from the builder's report into the boxes. The report must have a page
// of the Report kind; callers run this right after m_builder.Reset.
void TfmOraCreateReport::ShowPageOptions()
{
    const TReportPage& page = *m_builder.Report.FirstPage(TReportPageKind::Report);
    // Four significant digits, without trailing zeros: 10.0 shows as 10 and 12.3456 as 12.35.
    const auto shown = [](double millimetres) { return QString::number(millimetres, 'g', 4); };
    edLeft->setText(shown(page.LeftMargin));
    edTop->setText(shown(page.TopMargin));
    edRight->setText(shown(page.RightMargin));
    edBottom->setText(shown(page.BottomMargin));
    const auto [columns, gap] = m_builder.DataColumns();
    seNumber->setValue(columns);
    edGap->setText(shown(gap));
}

// Offers connected databases only. An item holds the address of the registered database and not a
// copy, so an item is usable only while that registration exists.
void TfmOraCreateReport::FillDatabases()
{
    // Clearing the list and adding the first item both change the current index, and the handler
    // would overwrite m_database each time. Execute reads the choice itself once the right row is
    // set.
    const QSignalBlocker quiet(icbDatabases);
    icbDatabases->clear();
    for (TOraDatabase& database : dmGlobal().GetDatabases())
        if (database.IsConnected())
            icbDatabases->addItem(database.Alias, QVariant::fromValue<void*>(&database));
}

// Prepares the form for one report and returns true once it has been stored. The builder is reset
// before ShowPageOptions and ShowBands, since both read from it.
bool TfmOraCreateReport::Execute(TOraDatabase* database, const QString& name, ReportType type)
{
    FillDatabases();
    const int index = icbDatabases->findData(QVariant::fromValue<void*>(database));
    // A database that is null or not connected is not in the list and gives -1, which falls back
    // to the first row.
    icbDatabases->setCurrentIndex(index < 0 ? 0 : index);
    // Read here because the signal may not come: after filling, row 0 is already current, and
    // setting it again emits nothing. With no connected database the data is empty and the pointer
    // null.
    m_database = static_cast<TOraDatabase*>(icbDatabases->currentData().value<void*>());
    if (!m_database)
        throw EError(Tr("Connect to a database first."));
    {
        // Without the blocker, SaveOptionChanged would work on the name left in the box, before
        // the requested name is put there.
        const QSignalBlocker quiet(rbSaveFile);
        (type == ReportType::Repository ? rbSaveDB : rbSaveFile)->setChecked(true);
    }
    // If no unique name can be given, the requested one is shown as it is, and the checks at
    // closing decide.
    edReportName->setText(MakeUniqueReportName(name, *m_database, ChosenType(), false).value_or(name));
    m_builder.Reset();
    ShowPageOptions();
    ShowBands();
    return ShowModal() == ModalResult::Ok;
}

// Called by the builder through the function given in the constructor. It describes the connection
// by name, login, home and mode, without a password, and asks the server for the next component
// name on each call.
TReportDatabase TfmOraCreateReport::DatabaseComponent() const
{
    if (!m_database)
        throw EError(Tr("Choose a database first."));
    return {.Name = Server().NextReportDatabaseName(),
            .DatabaseName = m_database->Name,
            .Login = m_database->Login,
            .OracleHome = m_database->DatabaseOracleHome,
            .ConnectAs = EnumName(*m_database->ConnectAs)};
}

// Refills both lists from the builder, which is the only record of where a band stands. Pass the
// list that bands were taken from and the row of the first one to move its selection on; without
// them both lists keep their selection.
void TfmOraCreateReport::ShowBands(QListWidget* movedFrom, int movedRow)
{
    const auto fill = [&](QListWidget& list, const std::vector<int>& codes, bool report) {
        // The list that bands left selects the one that took the place of the last moved, or its last one.
        const bool left = &list == movedFrom;
        // The selection is remembered as text because clear() deletes the items. The list that
        // bands left remembers nothing, as its selected bands are the ones that went.
        const QStringList selected = [&] {
            QStringList texts;
            if (!left)
                for (const QListWidgetItem* item : list.selectedItems())
                    texts << item->text();
            return texts;
        }();
        const QSignalBlocker quiet(&list);
        list.clear();
        for (const int code : codes) {
            const TWizardBand& band = *FindWizardBand(code);
            // Report bands show underscores for spaces, so a caption of two words reads
            // differently in the two lists. Code that needs the band must use the code stored in
            // the item, not its text.
            auto* item = new QListWidgetItem(report ? QString(band.Caption).replace(' ', '_') : band.Caption, &list);
            item->setData(Qt::UserRole, code);
            // A band that cannot be added now stays visible but greyed out. It cannot be selected,
            // so SelectedCodes does not pass it to the builder.
            if (!report && !m_builder.IsAvailable(code))
                item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            // These three codes carry a mark that tells whether their query has been given yet.
            if (report && (code == 5 || code == 8 || code == 11))
                item->setIcon(Icon(m_builder.HasQuery(code) ? "dialog-ok-apply" : "dialog-question"));
            item->setSelected(selected.contains(item->text()));
            // The first selected item becomes the current one. The Current flag alone leaves the
            // selection as it is; the plain call would reduce several selected rows to this one.
            if (item->isSelected() && !list.currentItem())
                list.setCurrentItem(item, QItemSelectionModel::Current);
        }
        if (left && list.count() > 0) {
            // Example: of six rows, moving rows 2 and 3 gives movedRow 2, where the band from row
            // 4 now stands. Moving only the last gives 5, but five rows remain, so row 4 is taken.
            QListWidgetItem* item = list.item(std::min(movedRow, list.count() - 1));
            if (item->flags() & Qt::ItemIsSelectable) {
                list.setCurrentItem(item);
                list.setFocus();
            }
        }
        // Reached without a selection when nothing was remembered or the row above is greyed out.
        // The first selectable row is taken then; an empty or fully greyed list stays without one.
        if (list.selectedItems().isEmpty()) {
            for (int row = 0; row < list.count(); ++row)
                if (list.item(row)->flags() & Qt::ItemIsSelectable) {
                    list.setCurrentRow(row);
                    break;
                }
        }
    };
    fill(*tlBands, m_builder.AvailableList(), false);
    fill(*tlReports, m_builder.ReportList(), true);
    tsReportDesign->SetTabVisible(!rbImportReport->isChecked() && !m_builder.ReportList().empty());
    UpdateButtons();
}

// Looks at the rows as they are shown, so it has to run before ShowBands refills the list. If none
// of the codes is found it returns the row count, which ShowBands limits to the last row.
int TfmOraCreateReport::FirstRowOf(QListWidget& list, const std::vector<int>& codes)
{
    for (int row = 0; row < list.count(); ++row)
        if (std::ranges::find(codes, list.item(row)->data(Qt::UserRole).toInt()) != codes.end())
            return row;
    return list.count();
}

// Gives the codes from top to bottom, whatever the order in which the rows were clicked.
std::vector<int> TfmOraCreateReport::SelectedCodes(QListWidget& list) const
{
    std::vector<int> codes;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            codes.push_back(list.item(row)->data(Qt::UserRole).toInt());
    return codes;
}

// The builder decides what is really added. What moved is therefore found by comparing its list
// before and after: from {5} to {5, 8}, the moved band is 8.
void TfmOraCreateReport::MoveToReport(bool all)
{
    const std::vector<int> before = m_builder.ReportList();
    if (all)
        m_builder.AddAll();
    else
        m_builder.Add(SelectedCodes(*tlBands));
    std::vector<int> moved;
    for (const int code : m_builder.ReportList())
        if (std::ranges::find(before, code) == before.end())
            moved.push_back(code);
    ShowBands(tlBands, FirstRowOf(*tlBands, moved));
}

// Removes bands together with those that depend on them, after a question if others would be lost.
// Answering No changes nothing, and ImportReport relies on that to notice a refusal.
void TfmOraCreateReport::MoveToAvailable(bool all)
{
    const std::vector<int> codes = all ? m_builder.ReportList() : SelectedCodes(*tlReports);
    if (codes.empty())
        return;
    if (m_builder.RemovalClearsOthers(codes)
        && !ConfirmYesNo(GetLocalizedText("sBandsWillBeRemoved",
                                          "The band you selected to remove has dependent bands.\r\nIf you remove one, "
                                          "all of dependent bands will be removed\r\nand their datasets will be "
                                          "cleared. Continue anyway?")))
        return;
    // Both the shown rows and the dependants must be read before Remove, which changes the
    // builder's list. The dependants count because the topmost row to go may be one of them.
    const int row = FirstRowOf(*tlReports, m_builder.WithDependants(codes));
    m_builder.Remove(codes);
    ShowBands(tlReports, row);
}

// Edits what the current band is built on: a condition for the group header, a query for other
// bands. Cancelling either dialog returns before the builder is touched.
void TfmOraCreateReport::EditBand()
{
    const QListWidgetItem* item = tlReports->currentItem();
    if (!item || !m_database)
        return;
    const int code = item->data(Qt::UserRole).toInt();
    if (!m_builder.CanEdit(code))
        return;
    // A group header takes the condition that starts its groups; the master query is sorted by its field.
    if (code == 13) {
        QString condition = m_builder.GroupCondition();
        // The prompt names the fields that a condition may use, as it must name them.
        const QStringList fields = m_builder.GroupConditionFields();
        const QString prompt = fields.isEmpty()
                                   ? Tr("Group condition")
                                   : Tr("Group condition on one of the fields:") + "\n" + fields.join("\n");
        if (!InputQueryText(Tr("Group header"), prompt, condition))
            return;
        // A condition that the builder does not accept is reported and the dialog is not opened
        // again; the user has to edit the band anew.
        if (!m_builder.SetGroupCondition(condition))
            ShowErrorBox(GetLocalizedText("sBadCondition", "Erroneous group condition!"));
        ShowBands();
        return;
    }
    // Holds the band's present query on the way in and the edited one on the way out.
    QString sql = m_builder.QuerySQL(code);
    if (!EditQuerySQL(*m_database, sql))
        return;
    // Confirming an empty text is how a query is removed. Spaces and line breaks alone count as
    // empty.
    if (sql.trimmed().isEmpty()) {
        if (m_builder.ClearingClearsOthers(code)
            && !ConfirmYesNo(GetLocalizedText("sDatasetsWillBeCleared",
                                              "The dataset you selected to clear has dependent datasets. If you clear "
                                              "one,\r\nall of dependent datasets will be cleared. Continue anyway?")))
            return;
        m_builder.ClearQuery(code);
    } else {
        // The band's fields now fill the print area; columns are chosen again on the last page.
        m_builder.SetQuery(code, sql, QueryFields(sql));
        seNumber->setValue(0);
    }
    ShowBands();
}

// Finds the column names by opening the query on the chosen database's session, so a slow query is
// felt here. An error is shown and not passed on; EditBand then still stores the text, so it can
// be corrected later.
QStringList TfmOraCreateReport::QueryFields(const QString& sql) const
{
    // A query that does not run yet gives no fields, and its band no columns.
    QStringList fields;
    try {
        TOracleDataSet query(&m_database->GetSession(), sql);
        // Every variable gets an empty value, since only the columns matter here and not the rows.
        for (const QString& variable : FindVariables(sql))
            query.Variables.Set(variable, TValue());
        query.Open();
        for (int field = 0; field < query.FieldCount(); ++field)
            fields << query.Field(field).FieldName;
    } catch (const EError& error) {
        ShowErrorBox(Tr("The query gives no fields."), error.Message());
    }
    return fields;
}

void TfmOraCreateReport::ChooseStyle(TReportStyle style)
{
    m_builder.ApplyStyle(style);
}

// Runs on a change of the save option in either direction, as a name that is free in one place may
// be taken in the other. If no name comes back, the text stays.
void TfmOraCreateReport::SaveOptionChanged()
{
    if (!m_database)
        return;
    if (const auto name = MakeUniqueReportName(edReportName->text(), *m_database, ChosenType(), true))
        edReportName->setText(*name);
}

// Returns true only if a definition was loaded; on false aNextExecute stays on the first page.
// Cancelling the file dialog changes nothing.
bool TfmOraCreateReport::ImportReport()
{
    const auto fileName = PromptOpenFile(this, {.Title = Tr("Select report for import"),
                                                .Filter = "Reports (*.fr3)|*.fr3|All Files (*.*)|*.*",
                                                .InitialDir = m_database ? QString(m_database->ReportDir) : QString()});
    if (!fileName)
        return false;
    // An import replaces the bands gathered so far, so they are removed by the usual path with its
    // question. Bands that are still there afterwards mean that the user said No.
    if (!m_builder.ReportList().empty()) {
        MoveToAvailable(true);
        if (!m_builder.ReportList().empty())
            return false;
    }
    try {
        m_builder.Reset();
        m_builder.Report = TReportDefinitionFile::Load(*fileName);
        // Tells aReadyExecute to skip Finish, so the page options of the wizard do not replace
        // those of the loaded report.
        m_imported = true;
    } catch (const EError& error) {
        m_builder.Reset();
        ShowErrorBox(FormatLocalizedText("sErrLoadReport", "Unable to load report from file '%s'.", *fileName),
                     error.Message());
        return false;
    }
    return true;
}

// Checks what the later pages rely on before it lets the base class turn the page. Returning or
// throwing earlier keeps the current page.
void TfmOraCreateReport::aNextExecute()
{
    // The finish page opens on its paper.
    if (pcWizard->ActivePage() == tsReportDesign)
        pcOptions->SetActivePage(tsPaper);
    if (pcWizard->ActivePage() == tsBegin) {
        if (!m_database)
            throw EError(Tr("Choose a database first."));
        TOraReports& reports = m_database->Get<TOraReports>();
        // Only a repository report needs the table. Refusing to create it does not stop the
        // wizard: the report goes to a file instead, and the change of the option makes the name
        // unique there.
        if (ChosenType() == ReportType::Repository && !reports.HasRepositoryTable()) {
            if (ConfirmYesNo(FormatLocalizedText(
                    "sThereIsNoReportsTable",
                    "There is no report repository in database '%s'.\r\nWould you like to create one?",
                    *m_database->Name))) {
                reports.CreateRepositoryTable();
                // Remembered apart from the result, because the table exists even if the wizard is
                // cancelled later.
                m_repositoryCreated = true;
            } else {
                rbSaveFile->setChecked(true);
            }
        }
        if (rbImportReport->isChecked()) {
            if (!ImportReport())
                return;
        } else if (m_imported) {
            // The user went back and chose a new report after an import. The loaded definition is
            // dropped, and the boxes and lists are filled from the fresh one.
            m_imported = false;
            m_builder.Reset();
            ShowPageOptions();
            ShowBands();
        }
    }
    TfmWizard::aNextExecute();
}

void TfmOraCreateReport::pcWizardChange()
{
    TfmWizard::pcWizardChange();
    UpdateButtons();
}

void TfmOraCreateReport::BaseActionsUpdate()
{
    // The base class goes first, so that the states set below are the ones that stand.
    TfmWizard::BaseActionsUpdate();
    const bool onBands = pcWizard->ActivePage() == tsBands;
    // On the bands page Next waits for at least one band in the report; on the other pages it is
    // enabled.
    aNext->setEnabled(!onBands || !m_builder.ReportList().empty());
    aMoveToReport->setEnabled(!SelectedCodes(*tlBands).empty());
    aMoveAllToReport->setEnabled(tlBands->count() > 0);
    aMoveToAvailable->setEnabled(!SelectedCodes(*tlReports).empty());
    aMoveAllToAvailable->setEnabled(tlReports->count() > 0);
    const QListWidgetItem* current = tlReports->currentItem();
    const int code = current ? current->data(Qt::UserRole).toInt() : -1;
    // The test for a current item comes first, so the -1 above does not reach CanEdit.
    aEdit->setEnabled(current && m_builder.CanEdit(code));
}

// May run more than once for the same report: if FormCloseQuery refuses the name, the wizard stays
// open and the user comes back here. The sizes, margins and gap go to the builder as typed.
void TfmOraCreateReport::aReadyExecute()
{
    if (!m_imported)
        m_builder.Finish({.PaperCode = cbSize->currentData().toInt(),
                          .Width = edWidth->text(),
                          .Height = edHeight->text(),
                          .Landscape = rbLandscape->isChecked(),
                          .PrintOnPreviousPage = chPrint->isChecked(),
                          .Left = edLeft->text(),
                          .Top = edTop->text(),
                          .Right = edRight->text(),
                          .Bottom = edBottom->text(),
                          .Columns = seNumber->value(),
                          .Gap = edGap->text(),
                          .TwoPass = chPass->isChecked(),
                          .PageNumbering = chNumbering->isChecked()});
    SetModalResult(ModalResult::Ok);
}

// Checks what can be known before storing. A repository name is only tested for being empty, and a
// duplicate shows up when the insert fails. For a file, "sales" passes if no such report exists,
// while "../sales" is refused for its slash.
bool TfmOraCreateReport::CheckName()
{
    const QString name = edReportName->text().trimmed();
    // Sends the user back to the name on the first page, and returns false so that a check can end
    // with it.
    const auto refuse = [this](const QString& text) {
        ShowErrorBox(text);
        pcWizard->SetActivePage(tsBegin);
        edReportName->setFocus();
        return false;
    };
    if (name.isEmpty())
        return refuse(Tr("Give the report a name."));
    if (ChosenType() != ReportType::File)
        return true;
    // A file name of the report folder: no folder of its own, nothing that leaves the folder.
    if (name.contains(u'/') || name.contains(u'\\') || name == "." || name == ".." || name.contains(QChar(0)))
        return refuse(Tr("\"%s\" cannot be the name of a report file.", name));
    if (QFileInfo::exists(ReportFilePath(m_database->ReportDir, name, ReportType::File)))
        return refuse(FormatLocalizedText("sAskRenameReport", sAskRenameReport, name));
    return true;
}

// Stores the report when the form closes with Ok; any other result closes without storing.
// Returning false keeps the form open for another name.
bool TfmOraCreateReport::FormCloseQuery()
{
    if (GetModalResult() != ModalResult::Ok)
        return true;
    if (!CheckName())
        return false;
    TOraReports& reports = m_database->Get<TOraReports>();
    TOraReport& item = reports.AddNewItem(edReportName->text().trimmed());
    item.Type = ChosenType();
    // The name has to be in the report before Write, because the content is made from the report
    // as it is at that moment.
    m_builder.Report.Name = item.GetName();
    item.Content = TReportDefinitionFile::Write(m_builder.Report);
    // A report that could not be stored leaves no item behind.
    const auto forget = [&] {
        // The item is found by its address, from the end of the collection, where a newly added
        // one is likely to be.
        for (int index = reports.Count() - 1; index >= 0; --index)
            if (&reports.GetItem(index) == &item)
                return reports.DeleteItem(index);
    };
    try {
        item.ApplyChanges();
    } catch (const EOracleError& error) {
        // Nothing below reads item, which has left the collection; the message takes the name from
        // the edit box.
        forget();
        // Oracle error 1 is a violated unique constraint. The constraint's name is tested too, so
        // that a violation of another one is passed on and not reported as a name already taken.
        if (error.ErrorCode == 1 && error.Message().contains("QUILLON_REPORTS_UN")) {
            ShowErrorBox(FormatLocalizedText("sAskRenameReport", sAskRenameReport, edReportName->text()));
            pcWizard->SetActivePage(tsBegin);
            edReportName->setFocus();
            return false;
        }
        throw;
    } catch (...) {
        forget();
        throw;
    }
    return true;
}

// Returns true if a report was stored. Everything after Execute uses the wizard's database and not
// the argument, because the user may have picked another one on the first page.
bool RunCreateReportWizard(TOraDatabase* database, bool open)
{
    auto wizard = CreateForm<TfmOraCreateReport>();
    const bool stored = wizard->Execute(database, "newreport", ReportType::Repository);
    // Done before the result is looked at: a repository table created on the way is there even
    // after a cancel.
    if (wizard->RepositoryCreated())
        Explorer().RefreshObjectKind(CollectionKind::Tables, *wizard->Database());
    if (!stored)
        return false;
    Explorer().RefreshObjectKind(CollectionKind::Reports, *wizard->Database());
    // Opening takes both the caller's wish and the user's tick on the last page.
    if (open && wizard->OpenAfterwards())
        OpenReportView(wizard->ReportName(), wizard->ChosenType(), *wizard->Database());
    return true;
}

} // namespace quillon
