/*
 * Collects a table and a point to go back to, previews the rows at that point and hands the job to
 * a worker thread, or picks a dropped table from the recycle bin instead. SetDatabase and
 * aNextExecute lead to CheckFlashbackSupport, which sets m_level; that level decides which
 * operations and points are offered and must be set before LoadPoints reads anything. Widget
 * signals keep the pages in step: a new table, point or time drops the preview, and CanGoNext
 * judges each page from the widgets as they stand. m_previewQuery is filled only while a preview
 * has loaded, and PrepareService passes it on to the service. Templates store and restore the same
 * widget values.
 */
#include "services/flashback/flashback_wizard.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/core/names.h"
#include "metadata/core/row.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/schemas/schema.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "metadata/units/package.h"
#include "metadata/units/routine.h"
#include "oracle/data_set.h"
#include "oracle/query.h"
#include "server/database_lists.h"
#include "services/backup/script_words.h"
#include "shell/global_data.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace quillon {
namespace {

// The section that LoadTemplate and SaveTemplate share; templates already saved can only be read
// while it keeps this name.
const QString General = QStringLiteral("General");
// Used only to test whether the table exists. LoadPoints and DeletePoint spell the same name
// inside their SQL, so all three must change together.
const QString KeshRestorePointTable = QStringLiteral("KESH_QUILLON_RESTORE_POINT");

// The help topics of the window and its pages.
constexpr int WizardHelp = 9300, BeginHelp = 9301, BeforeDropHelp = 9302, SettingsHelp = 9303, PreviewHelp = 9304,
              FinishHelp = 9305;

// Making the item with the list as its parent appends it and gives the list ownership, so nothing
// here keeps or deletes the pointer; clearing the list frees it.
void AddRow(QTreeWidget& list, const QStringList& texts)
{
    new QTreeWidgetItem(&list, texts);
}

} // namespace

// Start values are set before the signals are connected, so no handler runs on a half-built
// window. That is why OperationChanged and PointChanged are called by hand at the end, once
// everything they touch exists.
TfmOraFlashbackWizard::TfmOraFlashbackWizard(QWidget* parent) : TfmOraProgressServiceWizard(parent)
{
    wipWizard->SetCaption("Flashback Wizard");
    laWelcome->setText(Tr("Welcome to the Flashback Wizard!"));
    laWill->setText(Tr("The wizard will flash back the table to an earlier SCN or timestamp using Oracle statements "
                       "and DBMS_FLASHBACK package."));
    SetInfoComment(0, Tr("Specify the source database and select the flashback operation "));
    rgFlashBackTarget->SetItemIndex(0);
    Lay(tsBegin, Column{laWelcome, laWill, Form{{laDatabases, cbDatabases}}, rgFlashBackTarget, Stretch{}});

    laTimestampToFlashback->setBuddy(deTimestampToFlashback);
    for (auto [label, spin] : {std::pair{laMDay, seMDay}, std::pair{laHour, seHour}, std::pair{laMin, seMin}})
        label->setBuddy(spin);
    edCurrentSCN->setReadOnly(true);
    edTimeBefore->setReadOnly(true);
    // Both combo boxes take typed text, so a name can be held before any list is loaded, for
    // instance one from a template read without a connection.
    cbSchema->setEditable(true);
    cbTableName->setEditable(true);
    rbScn->setChecked(true);
    tlScnData->setHeaderLabels({Tr("Name"), Tr("Time"), Tr("Scn")});
    tlScnData->setRootIsDecorated(false);
    // Without this policy Qt does not send customContextMenuRequested, and the Delete menu below
    // would not open.
    tlScnData->setContextMenuPolicy(Qt::CustomContextMenu);
    seMDay->setRange(0, 7);
    seHour->setRange(0, 24);
    seMin->setRange(0, 60);
    deTimestampToFlashback->setCalendarPopup(true);
    // Set before the signal is connected, so the present time shown at the start does not count as
    // a date chosen by the user: m_dateChosen stays as it was until the field changes.
    deTimestampToFlashback->setDateTime(QDateTime::currentDateTime());
    edTimeBefore->hide();
    auto* points = new QGroupBox(Tr(" Flashback using "));
    Lay(points, Column{Row{rbScn, rbRestorPoint, rbKeshRestorePoint, rbTimestamp, Stretch{}}, Grow{tlScnData},
                       Form{{laTimestampToFlashback, deTimestampToFlashback}},
                       Row{laTimeBefore, laMDay, seMDay, laHour, seHour, laMin, seMin, Grow{edTimeBefore}}});
    Lay(AddStep(tsAdditionalSettings, Tr("Specify flashback settings")),
        Column{Form{{Tr("Current SCN"), edCurrentSCN},
                    {Tr("&Schema"), cbSchema},
                    {Tr("Table name"), cbTableName},
                    {Tr("Flashback SCN"), edScnToFlashback}},
               Grow{points}});
    Lay(AddStep(tsBrowsingData, Tr("Preview the data in the selected flashback point")), Column{chEnableTrigger});

    tlRecycleBin->setHeaderLabels({Tr("Schema"), Tr("Table name")});
    tlRecycleBin->setRootIsDecorated(false);
    edRecycleBin->setReadOnly(true);
    Lay(AddStep(tsFlashbackBeforeDrop, Tr("Select the table for flashback to before drop state")),
        Column{Tr("Recycle bin:"), Grow{tlRecycleBin},
               Form{{Tr("Table"), edRecycleBin}, {Tr("Rename to"), edRenameTo}}});

    LayFinishPage(Tr("Click \"Run\" to flash back"), Tr("Click \"Run\" to run the specified operation"));

    const auto update = [this] { UpdateNextButton(); };
    connect(rgFlashBackTarget, &TRadioGroup::Changed, this, [this] { OperationChanged(); });
    connect(cbSchema, &QComboBox::currentTextChanged, this, [this] {
        FillTables();
        // Also a schema that has no list of tables, such as none at all, decides whether the page is complete.
        UpdateNextButton();
    });
    // A preview belongs to one table, so another name makes it stale.
    connect(cbTableName, &QComboBox::currentTextChanged, this, [this] {
        DropPreview();
        UpdateNextButton();
    });
    connect(edScnToFlashback, &QLineEdit::textChanged, this, update);
    connect(edRecycleBin, &QLineEdit::textChanged, this, update);
    for (QRadioButton* button : {rbScn, rbRestorPoint, rbKeshRestorePoint, rbTimestamp})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // Switching from one button to another sends toggled twice, once for the button that
            // goes off and once for the one that comes on; only the second reloads the points.
            if (checked)
                PointChanged();
        });
    // The item is null when the list loses its current row, as on clearing; the SCN already in the
    // field is then kept. Column 2 holds the SCN for all kinds of point.
    connect(tlScnData, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            edScnToFlashback->setText(item->text(2));
    });
    connect(tlScnData, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        QAction* remove = menu.addAction(Tr("Delete"));
        // Rows of SMON_SCN_TIME cannot be deleted from here, only the two kinds of restore point.
        remove->setEnabled(tlScnData->currentItem() && (rbRestorPoint->isChecked() || rbKeshRestorePoint->isChecked()));
        if (menu.exec(tlScnData->viewport()->mapToGlobal(at)) == remove)
            RunReportingErrors([this] { DeletePoint(); });
    });
    // The list shows the schema first, while QuoteQualifiedName takes the name first, hence column
    // 1 before column 0.
    connect(tlRecycleBin, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            edRecycleBin->setText(QuoteQualifiedName(item->text(1), item->text(0)));
    });
    // Any change of the relative parts rebuilds the expression: 1 day, 0 hours and 30 minutes give
    // SYSTIMESTAMP less an interval of 1 day and one of 30 minutes, with no part for the hours.
    for (QSpinBox* spin : {seMDay, seHour, seMin})
        connect(spin, &QSpinBox::valueChanged, this, [this] {
            edTimeBefore->setText(RelativeTimeExpression(seMDay->value(), seHour->value(), seMin->value()));
            edTimeBefore->setVisible(true);
            TimeChanged();
        });
    // A date and a relative time exclude each other. Picking a date zeroes the three parts, which
    // makes UsesBoundTime true, so the date is what reaches the server.
    connect(deTimestampToFlashback, &QDateTimeEdit::dateTimeChanged, this, [this] {
        m_dateChosen = true;
        edTimeBefore->hide();
        edTimeBefore->clear();
        for (QSpinBox* spin : {seMDay, seHour, seMin}) {
            // Unblocked, setting 0 would run the handler above, which would fill and show the
            // relative expression again and call TimeChanged for each box.
            const QSignalBlocker blocker(spin);
            spin->setValue(0);
        }
        TimeChanged();
    });
    SetHelpContext(this, WizardHelp);
    SetPageHelp({{tsBegin, BeginHelp},
                 {tsFlashbackBeforeDrop, BeforeDropHelp},
                 {tsAdditionalSettings, SettingsHelp},
                 {tsBrowsingData, PreviewHelp},
                 {tsFinish, FinishHelp}});
    // No database is set yet, so these calls only set which pages are visible and which fields are
    // enabled, and LoadPoints stops after clearing its list.
    OperationChanged();
    PointChanged();
}

TfmOraFlashbackWizard::~TfmOraFlashbackWizard() = default;

// Handlers call this after changing anything that CanGoNext reads, since that method keeps no
// state of its own.
void TfmOraFlashbackWizard::UpdateNextButton()
{
    UpdateBackAction();
    UpdateButtons();
}

QString TfmOraFlashbackWizard::GetWizardCaption() const
{
    return GetLocalizedText("sServFlashbackWizard", "Flashback Wizard");
}

QIcon TfmOraFlashbackWizard::GetImage() const
{
    return Icon("view-history");
}

// May be called again with the same database, for example by aNextExecute once it has connected.
// The lists are then kept and only the support check runs again. With null it only offers the
// databases to choose from.
void TfmOraFlashbackWizard::SetDatabase(TOraDatabase* database)
{
    // Compared before m_database is overwritten; afterwards the two would be equal each time.
    const bool changed = database != m_database.Get();
    m_database = database;
    OfferDatabases(*cbDatabases, database);
    if (!database)
        return;
    SetWizardDatabase(database);
    if (changed)
        DatabaseChanged();
    // Without a connection the check waits for the first page's Next, which connects.
    if (!database->IsConnected())
        return;
    CheckFlashbackSupport();
    // The recycle bin needs level 3. Below that the choice is locked on index 1, the flashback to
    // an SCN or time.
    rgFlashBackTarget->setEnabled(m_level == 3);
    if (m_level != 3)
        rgFlashBackTarget->SetItemIndex(1);
}

// Sets m_level, enables the matching buttons and reads the current SCN. Needs a connected
// database, and throws EError when the SCN cannot be read, so callers must be ready for that.
void TfmOraFlashbackWizard::CheckFlashbackSupport()
{
    TOraDatabase& database = *m_database;
    const int version = database.ServerVersion;
    // Names are refreshed before the search, because FindLoadedItem looks only among what is
    // already loaded.
    const auto has = [](TOraCollectionBase& collection, const QString& name, const QString& owner) {
        return collection.EnsureNamesRefreshed().FindLoadedItem(name, owner) != nullptr;
    };
    // Later releases get the full level without a look at the dictionary; only up to Oracle10gR2
    // do the package, the table and the two functions decide.
    if (version > Oracle10gR2) {
        m_level = 3;
    } else {
        auto& functions = database.Get<TOraFunctions>();
        m_level = quillon::FlashbackLevel(version, has(database.Get<TOraPackages>(), "DBMS_FLASHBACK", "SYS"),
                                          has(database.Get<TOraTables>(), "SMON_SCN_TIME", "SYS"),
                                          has(functions, "SCN_TO_TIMESTAMP", "SYS")
                                              && has(functions, "TIMESTAMP_TO_SCN", "SYS"));
    }
    UpdateNextButton();
    if (m_level == 0) {
        ShowErrorBox(GetLocalizedText("sServFlashbackVersError",
                                      "Unfortunally flashback operation is not supported by your server version"));
        return;
    }
    rbScn->setEnabled(true);
    rbTimestamp->setEnabled(true);
    rbRestorPoint->setEnabled(m_level == 3);
    // This kind of point rests on an ordinary table, so it depends on the current user owning that
    // table and not on the level.
    rbKeshRestorePoint->setEnabled(
        has(database.Get<TOraTables>(), KeshRestorePointTable, database.GetCurrentUserName()));
    // A disabled button must not stay checked, or CheckedPoint would return a point that the
    // server does not offer. Checking rbScn also runs PointChanged, which reloads the list.
    for (QRadioButton* button : {rbRestorPoint, rbKeshRestorePoint})
        if (button->isChecked() && !button->isEnabled())
            rbScn->setChecked(true);
    try {
        m_currentScn = database.QueryText("select dbms_flashback.get_system_change_number cscn from dual");
    } catch (const EOracleError&) {
        // Lack of rights is suggested only for a normal connection; with another connect option
        // the shorter message is given.
        throw EError(database.ConnectAs.Get() != TConnectAsOption::caNormal
                         ? GetLocalizedText("sServFlashbackAvailError", "Flashback is not available on this database.")
                         : GetLocalizedText("sServFlashbackPermAvailError",
                                            "Flashback is not available on this database. Probably you don't have "
                                            "sufficient permissions. Please, contact your administrator."));
    }
}

void TfmOraFlashbackWizard::DatabaseChanged()
{
    // Nothing of the database before may be used for this one; what a template chose stays chosen.
    DropPreview();
    // The texts are saved first because clearing an editable combo box also empties its text.
    const QString schema = cbSchema->currentText(), table = cbTableName->currentText();
    cbSchema->clear();
    cbTableName->clear();
    tlScnData->clear();
    tlRecycleBin->clear();
    edRecycleBin->clear();
    m_currentScn.clear();
    // Level 0 keeps LoadPoints and TimeChanged from querying the new database until
    // CheckFlashbackSupport has judged it.
    m_level = 0;
    FillSchemas();
    // The schema goes back before the table, since a changed schema refills the table list.
    cbSchema->setCurrentText(schema);
    cbTableName->setCurrentText(table);
}

// Fills the list once and then returns at once while it has entries; DatabaseChanged empties it to
// force a new reading. The text in the box is kept, also when it is not among the names.
void TfmOraFlashbackWizard::FillSchemas()
{
    if (!m_database || !m_database->IsConnected() || cbSchema->count() > 0)
        return;
    const QString current = cbSchema->currentText();
    // The first item added to an empty combo box becomes current and would start FillTables for a
    // schema nobody chose. With the signals blocked, FillTables is called by hand below, after the
    // text is back.
    const QSignalBlocker blocker(cbSchema);
    for (const QString& name : m_database->Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList())
        cbSchema->addItem(KindIcon(ObjectKind::Schema), name);
    cbSchema->setCurrentText(current);
    FillTables();
}

void TfmOraFlashbackWizard::FillTables()
{
    const QString owner = cbSchema->currentText();
    if (!m_database || !m_database->IsConnected() || owner.isEmpty())
        return;
    const QString current = cbTableName->currentText();
    {
        // The blocker lives only in this inner block, so the clearing and adding do not run the
        // table handler; its two steps follow once, after the block. The typed table name survives
        // a change of schema.
        const QSignalBlocker blocker(cbTableName);
        cbTableName->clear();
        for (const QString& name : m_database->Get<TOraTables>().EnsureNamesRefreshed().GetNameList(owner))
            cbTableName->addItem(KindIcon(ObjectKind::Table), name);
        cbTableName->setCurrentText(current);
    }
    DropPreview();
    UpdateNextButton();
}

// Shows the pages of one path and hides those of the other: the recycle bin page, or the settings
// and the preview.
void TfmOraFlashbackWizard::OperationChanged()
{
    const bool beforeDrop = IsBeforeDrop();
    tsFlashbackBeforeDrop->SetTabVisible(beforeDrop);
    tsAdditionalSettings->SetTabVisible(!beforeDrop);
    tsBrowsingData->SetTabVisible(!beforeDrop);
    UpdateNextButton();
}

// Falls back to Scn when none of the other three buttons is checked.
FlashbackPoint TfmOraFlashbackWizard::CheckedPoint() const
{
    return rbTimestamp->isChecked()          ? FlashbackPoint::Timestamp
           : rbKeshRestorePoint->isChecked() ? FlashbackPoint::KeshRestorePoint
           : rbRestorPoint->isChecked()      ? FlashbackPoint::RestorePoint
                                             : FlashbackPoint::Scn;
}

// Checking a button that was off sends toggled and so runs PointChanged; one that is already
// checked sends nothing.
void TfmOraFlashbackWizard::SetCheckedPoint(FlashbackPoint point)
{
    switch (point) {
    case FlashbackPoint::Scn:
        return rbScn->setChecked(true);
    case FlashbackPoint::RestorePoint:
        return rbRestorPoint->setChecked(true);
    case FlashbackPoint::KeshRestorePoint:
        return rbKeshRestorePoint->setChecked(true);
    case FlashbackPoint::Timestamp:
        return rbTimestamp->setChecked(true);
    }
}

// Runs on each change of the kind of point. A timestamp uses the date and relative fields, the
// other kinds use the list, so one group is disabled while the other works.
void TfmOraFlashbackWizard::PointChanged()
{
    const bool timestamp = rbTimestamp->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*>{laTimestampToFlashback, deTimestampToFlashback, laTimeBefore,
                                                           laMDay, seMDay, laHour, seHour, laMin, seMin, edTimeBefore})
        widget->setEnabled(timestamp);
    tlScnData->setEnabled(!timestamp);
    DropPreview();
    RunReportingErrors([this] { LoadPoints(); });
    UpdateNextButton();
}

// Leaves the list empty without a connection, at level 0 or for a timestamp. Errors of the query
// go to the caller.
void TfmOraFlashbackWizard::LoadPoints()
{
    tlScnData->clear();
    if (!m_database || !m_database->IsConnected() || m_level == 0 || rbTimestamp->isChecked())
        return;
    const FlashbackPoint point = CheckedPoint();
    // SCN rows have no name, so the first column is hidden for them. They still get an empty text
    // there, which keeps the SCN in column 2.
    tlScnData->setColumnHidden(0, point == FlashbackPoint::Scn);
    const QString sql = point == FlashbackPoint::Scn
                            ? "select TIME_DP, SCN_BAS from  SMON_SCN_TIME order by SCN_BAS DESC"
                        : point == FlashbackPoint::RestorePoint ? "select * from v$restore_point"
                                                                : "select * from KESH_QUILLON_RESTORE_POINT";
    m_database->ForEachRow(sql, [&](const TOraRow& row) {
        if (point == FlashbackPoint::Scn)
            AddRow(*tlScnData, {QString(), row["TIME_DP"], row["SCN_BAS"]});
        else
            AddRow(*tlScnData, {row["NAME"], row["TIME"], row["SCN"]});
    });
    tlScnData->header()->resizeSections(QHeaderView::ResizeToContents);
}

// The row leaves the list only after the statement has succeeded; if the server refuses, the
// exception passes the delete and the point stays visible.
void TfmOraFlashbackWizard::DeletePoint()
{
    QTreeWidgetItem* item = tlScnData->currentItem();
    if (!item || !m_database)
        return;
    if (rbRestorPoint->isChecked()) {
        m_database->ExecSQL(Format("DROP RESTORE POINT %s", ScriptIdentifier(item->text(0))));
    } else if (rbKeshRestorePoint->isChecked()) {
        // The SCN is put into the statement as text, so it must first be shown to consist of
        // digits.
        CheckScn(item->text(2));
        m_database->ExecSQL(Format("DELETE FROM KESH_QUILLON_RESTORE_POINT WHERE SCN=%s", item->text(2)));
    } else {
        return;
    }
    delete item;
    // Oracle commits DROP RESTORE POINT by itself, being DDL; the DELETE from the table needs this
    // commit to last.
    m_database->GetSession().Commit();
}

// Asks the server which SCN belongs to the chosen time and puts it in the SCN field. Below level 2
// there is no TIMESTAMP_TO_SCN to ask, so only the preview is dropped.
void TfmOraFlashbackWizard::TimeChanged()
{
    DropPreview();
    UpdateNextButton();
    if (!m_database || !m_database->IsConnected() || m_level < 2)
        return;
    const TFlashbackChoice choice = Choice();
    try {
        std::unique_ptr<TOracleQuery> query = m_database->CreateQuery();
        if (choice.UsesBoundTime()) {
            query->SetSQL("select TIMESTAMP_TO_SCN(:VarTime) TS from dual");
            query->Bind("VarTime", OracleType::Timestamp, choice.Time);
        } else {
            query->SetSQL(Format("select TIMESTAMP_TO_SCN(%s) TS from dual",
                                 RelativeTimeExpression(choice.Days, choice.Hours, choice.Minutes)));
        }
        query->Execute();
        if (!query->Eof())
            edScnToFlashback->setText(query->Field("TS").ToString());
    } catch (const EError&) {
        // A time that the server cannot map leaves the SCN as it was.
    }
}

// Takes a snapshot of all fields, whichever point is checked; the reader must go by Point to know
// which of them count.
TFlashbackChoice TfmOraFlashbackWizard::Choice() const
{
    TFlashbackChoice choice;
    choice.Point = CheckedPoint();
    choice.Scn = edScnToFlashback->text().trimmed();
    choice.Time = deTimestampToFlashback->dateTime();
    choice.Days = seMDay->value();
    choice.Hours = seHour->value();
    choice.Minutes = seMin->value();
    return choice;
}

QString TfmOraFlashbackWizard::ChosenTable() const
{
    return QuoteQualifiedName(cbTableName->currentText(), cbSchema->currentText());
}

// Walks the database's loaded collections, so it belongs on the GUI thread. The cast holds because
// the collection asked for is that of triggers.
QStringList TfmOraFlashbackWizard::EnabledTriggers() const
{
    QStringList names;
    if (!m_database)
        return names;
    if (TOraCollectionBase* triggers = m_database->GetTableOrViewItems(ChosenTable(), CollectionKind::Triggers, true))
        for (TOraCollectionItemBase& item : *triggers)
            if (static_cast<TOraTriggerBase&>(item).Enabled.Get())
                names << item.GetQualifiedName();
    return names;
}

// Can be called at any time, also without a preview. Emptying m_previewQuery also closes the way
// on from the preview page, and the member is set to null before the frame is released.
void TfmOraFlashbackWizard::DropPreview()
{
    m_previewQuery.clear();
    if (m_preview)
        std::exchange(m_preview, nullptr)->Release();
}

void TfmOraFlashbackWizard::OpenPreview()
{
    const TFlashbackChoice choice = Choice();
    // Built before the old preview is dropped, so an SCN that fails the check throws and leaves
    // everything as it was.
    const QString query = FlashbackPreviewQuery(ChosenTable(), choice);
    DropPreview();
    m_preview = CreateFrame<TOraDataFrame>(tsBrowsingData);
    m_preview->setObjectName("frmPreview");
    // Index 0 puts the grid above the trigger check box, and stretch 1 gives it the free height.
    // The cast relies on the page having been laid out as a column.
    static_cast<QVBoxLayout*>(tsBrowsingData->layout())->insertWidget(0, m_preview, 1);
    m_preview->SetDatabase(m_database);
    SetDataFrameQuery(*m_preview, query);
    TOracleVariables& variables = m_preview->qData().Variables;
    variables.Clear();
    // The query names :VarTime only for a timestamp chosen by date; other choices have nothing to
    // bind.
    if (choice.UsesBoundTime()) {
        variables.Declare("VarTime", OracleType::Timestamp);
        variables.Set("VarTime", choice.Time);
    }
    // The rows at once, while the page waits for them.
    const bool async = m_database->AsyncQueryExecution;
    m_database->AsyncQueryExecution = false;
    // The setting belongs to the database, not to this frame, so it must be put back on every way
    // out, exceptions included.
    const auto restore = qScopeGuard([&] { m_database->AsyncQueryExecution = async; });
    try {
        m_preview->RefreshData();
    } catch (...) {
        // Removes the frame whose rows failed to load. The exception then goes on to aNextExecute,
        // which does not reach GoNext, so the settings page stays.
        DropPreview();
        throw;
    }
    // Set only after the rows have loaded, so a non-empty query means that a preview is really
    // there.
    m_previewQuery = query;
    // Only the rows: no form, no printing, no menu.
    for (TTabSheet* page : {m_preview->tsForm, m_preview->tsPrint})
        page->SetTabVisible(false);
    m_preview->Pages->SetTabsHidden(true);
    m_preview->aBestFit->trigger();
}

bool TfmOraFlashbackWizard::CanGoNext() const
{
    if (!TfmOraProgressServiceWizard::CanGoNext())
        return false;
    const TTabSheet* page = pcWizard->ActivePage();
    // Level 0 blocks the page only for a connected database; before that the level is simply not
    // known, and Next must stay usable because it makes the connection.
    if (page == tsBegin)
        return m_level != 0 || !m_database || !m_database->IsConnected();
    if (page == tsAdditionalSettings) {
        if (cbSchema->currentText().trimmed().isEmpty() || cbTableName->currentText().trimmed().isEmpty())
            return false;
        // The date field always shows some time, so it counts only once it was changed, or when a
        // relative expression is there in its place.
        if (rbTimestamp->isChecked())
            return !edTimeBefore->text().isEmpty() || m_dateChosen;
        return !edScnToFlashback->text().trimmed().isEmpty();
    }
    if (page == tsBrowsingData)
        return !m_previewQuery.isEmpty();
    if (page == tsFlashbackBeforeDrop)
        return !edRecycleBin->text().isEmpty();
    return true;
}

// Does the work of leaving a page before GoNext; an exception or an early return keeps the user on
// that page.
void TfmOraFlashbackWizard::aNextExecute()
{
    const TTabSheet* page = pcWizard->ActivePage();
    if (page == tsBegin) {
        // Skipped when the connected database is still the one named in the box; SetDatabase has
        // then already run the check.
        if (!m_database || m_database->Alias.Get() != cbDatabases->currentText() || !m_database->IsConnected()) {
            TOraDatabase* chosen = ComboDatabase(*cbDatabases);
            if (!chosen)
                return;
            // Read before Connect, since afterwards it could not be told who opened the
            // connection. FormClose disconnects only what the wizard connected.
            m_connectedHere = !chosen->IsConnected();
            if (!RunReportingErrors([chosen] { chosen->Connect(); }) || !chosen->IsConnected()) {
                m_connectedHere = false;
                return;
            }
            SetDatabase(chosen);
            if (m_level == 0)
                return;
        }
        edCurrentSCN->setText(m_currentScn);
        FillSchemas();
        OperationChanged();
        // The points could not be read while there was no connection, so they are loaded now that
        // the level is known.
        LoadPoints();
    } else if (page == tsAdditionalSettings) {
        OpenPreview();
    }
    GoNext();
    // Asked after the move, because the operation decides which page follows the first one.
    if (pcWizard->ActivePage() == tsFlashbackBeforeDrop)
        LoadRecycleBin();
    UpdateNextButton();
}

void TfmOraFlashbackWizard::aBackExecute()
{
    const TTabSheet* page = pcWizard->ActivePage();
    // A database that the wizard connected stays connected once the user has gone back.
    if (page == tsAdditionalSettings || page == tsFlashbackBeforeDrop)
        m_connectedHere = false;
    GoBack();
}

void TfmOraFlashbackWizard::pcWizardChange()
{
    TfmOraProgressServiceWizard::pcWizardChange();
    UpdateNextButton();
}

void TfmOraFlashbackWizard::LoadRecycleBin()
{
    tlRecycleBin->clear();
    if (!m_database || !m_database->IsConnected())
        return;
    // A table dropped several times has several entries under one original name; DISTINCT shows
    // SCOTT.EMP, dropped twice, as one row. By that name Oracle brings back the table dropped
    // last.
    m_database->ForEachRow(
        "SELECT DISTINCT OWNER, ORIGINAL_NAME FROM DBA_RECYCLEBIN WHERE TYPE = 'TABLE' ORDER BY OWNER, ORIGINAL_NAME",
        [&](const TOraRow& row) {
            AddRow(*tlRecycleBin, {row["OWNER"], row["ORIGINAL_NAME"]});
        });
}

void TfmOraFlashbackWizard::FormClose(CloseAction& action)
{
    TfmOraProgressServiceWizard::FormClose(action);
    // Overrides what the base class chose, so that a modal window is hidden and not destroyed
    // under the caller that is still waiting for it.
    if (IsShownModally())
        action = CloseAction::Hide;
    // The preview goes first because its grid reads through the connection being closed. While a
    // run is working the connection is left alone.
    if (m_connectedHere && m_database && !IsWorking()) {
        DropPreview();
        DisconnectOwnDatabase();
    }
}

TThreadPtr<TWizardThread> TfmOraFlashbackWizard::CreateWorkThread()
{
    return MakeServiceThread<TOraFlashbackService>(*this, m_database, ProgressFrame,
                                                   [this](TOraFlashbackService& service) { PrepareService(service); });
}

// Copies everything the service needs out of the widgets, so that the worker need not touch them.
// Building the statements here also checks the names and the SCN; a bad value throws before the
// run starts.
void TfmOraFlashbackWizard::PrepareService(TOraFlashbackService& flashback) const
{
    flashback.ServerVersion = m_database ? m_database->ServerVersion.Get() : 0;
    flashback.BeforeDrop = IsBeforeDrop();
    flashback.RenameTo = edRenameTo->text().trimmed();
    flashback.EnableTriggers = chEnableTrigger->isChecked();
    if (flashback.BeforeDrop) {
        flashback.TableName = edRecycleBin->text();
        // Checked here, so that a wrong name fails the run before anything is sent.
        BeforeDropStatement(flashback.TableName, flashback.RenameTo);
        return;
    }
    const TFlashbackChoice choice = Choice();
    flashback.TableName = ChosenTable();
    // Uses the very query the user previewed, or builds one when no preview is open.
    flashback.AsOfQuery =
        m_previewQuery.isEmpty() ? FlashbackPreviewQuery(flashback.TableName, choice) : m_previewQuery;
    flashback.FlashbackStatement = FlashbackTableStatement(flashback.TableName, choice);
    // Otherwise FlashbackTime stays invalid, which tells the service that there is no :VarTime to
    // bind.
    if (choice.UsesBoundTime())
        flashback.FlashbackTime = choice.Time;
    // The list serves only the delete-and-insert way of older servers, and only when the triggers
    // are not to stay enabled; in other cases it stays empty.
    if (!flashback.EnableTriggers && flashback.ServerVersion <= Oracle10g)
        flashback.Triggers = EnabledTriggers();
}

// The order matters, because setting one widget can change others through the handlers: lists are
// filled before their texts are set, the schema before the table, the date before the relative
// parts.
void TfmOraFlashbackWizard::LoadTemplate(const QString& fileName)
{
    const TIniFile ini = OpenTemplate(fileName);
    rgFlashBackTarget->SetItemIndex(ini.ReadInteger(General, "FlashbackOperation", 1));
    if (IsBeforeDrop())
        RunReportingErrors([this] { LoadRecycleBin(); });
    FillSchemas();
    edCurrentSCN->setText(ini.ReadString(General, "CurrentScn"));
    cbSchema->setCurrentText(ini.ReadString(General, "Schema"));
    cbTableName->setCurrentText(ini.ReadString(General, "TableName"));
    edScnToFlashback->setText(ini.ReadString(General, "FlashbackSCN"));
    // Stands before the three parts because a changed date sets them to 0. A missing or unreadable
    // value gives 0 and leaves the date alone.
    if (const double moment = ini.ReadString(General, "TimestampToFlashback").toDouble(); moment != 0) {
        // Days since 30 December 1899, as the file has them.
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest millisecond: 2.25
        // becomes 194400000 ms, two days and six hours after the base.
        deTimestampToFlashback->setDateTime(base.addMSecs(qint64(moment * 86400000.0 + 0.5)));
    }
    // The expression is made from the three values, whatever text the file holds for it.
    seMDay->setValue(ini.ReadInteger(General, "MDay", 0));
    seHour->setValue(ini.ReadInteger(General, "Hour", 0));
    seMin->setValue(ini.ReadInteger(General, "Min", 0));
    edRecycleBin->setText(ini.ReadString(General, "RecycleBin"));
    edRenameTo->setText(ini.ReadString(General, "RenameTo"));
    chEnableTrigger->setChecked(ini.ReadBool(General, "EnableTriggers", false));
    // The range is checked before the cast because FlashbackPoint has only the values 1 to 4. The
    // default 0 leaves the checked button as it is.
    if (const int target = ini.ReadInteger(General, "ScnTarget", 0); target >= 1 && target <= 4)
        SetCheckedPoint(FlashbackPoint(target));
    OperationChanged();
}

void TfmOraFlashbackWizard::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplate(fileName);
    ini.WriteInteger(General, "FlashbackOperation", rgFlashBackTarget->ItemIndex());
    ini.WriteString(General, "CurrentScn", edCurrentSCN->text());
    ini.WriteString(General, "Schema", cbSchema->currentText());
    ini.WriteString(General, "TableName", cbTableName->currentText());
    ini.WriteInteger(General, "ScnTarget", int(CheckedPoint()));
    ini.WriteString(General, "FlashbackSCN", edScnToFlashback->text());
    // Written but not read back: LoadTemplate makes the expression again from MDay, Hour and Min.
    ini.WriteString(General, "TimeBefore", edTimeBefore->text());
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    // Days with a fraction, counted from the same base as in LoadTemplate. Seventeen significant
    // digits are enough to read back the identical double, so the time does not drift from saving
    // to loading.
    ini.WriteString(General, "TimestampToFlashback",
                    QString::number(double(base.msecsTo(deTimestampToFlashback->dateTime())) / 86400000.0, 'g', 17));
    ini.WriteInteger(General, "MDay", seMDay->value());
    ini.WriteInteger(General, "Hour", seHour->value());
    ini.WriteInteger(General, "Min", seMin->value());
    ini.WriteString(General, "RecycleBin", edRecycleBin->text());
    ini.WriteString(General, "RenameTo", edRenameTo->text());
    ini.WriteBool(General, "EnableTriggers", chEnableTrigger->isChecked());
    ini.UpdateFile();
}

void ShowFlashbackWizard(TOraDatabase* database)
{
    auto* wizard = OpenForm<TfmOraFlashbackWizard>();
    // Without a database given, the active one is taken. SetDatabase can throw when flashback is
    // not available; the error is shown and the window stays open for another choice.
    RunReportingErrors([&] { wizard->SetDatabase(database ? database : dmGlobal().GetActiveDatabase()); });
}

} // namespace quillon
