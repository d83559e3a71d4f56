/*
 * Lets the user pick two databases, optionally tick schemas of each, and has a worker thread write
 * a script from their comparison. The database lists hold aliases, and a database is looked up by
 * its alias on each use. A new host refills its database list, a new database empties its schema
 * list, and aNextExecute prepares later pages as the user moves on. CreateWorkThread copies the
 * choices into the thread, and WorkFinished may open the script. Templates store and bring back
 * these choices.
 */
#include "compare/wizard/compare_wizard.h"

#include "compare/wizard/compare_thread.h"
#include "controls/core/widget_tree.h"
#include "controls/kit.h"
#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "metadata/security/user.h"
#include "server/database_lists.h"
#include "server/explorer_interface.h"
#include "server/explorer_routes.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace quillon {

const QStringList& DefaultOracleSchemas()
{
    // Built on the first call and shared afterwards. Each piece of the literal except the last has
    // to end in a comma, or two names would fuse into one. Lookups are case-sensitive, so new
    // names belong here in upper case like the others.
    static const QStringList value =
        QString(
            "ANONYMOUS,APEX_PUBLIC_USER,APPQOSSYS,APEX_030200,APEX_040200,AUDSYS,AURORA$ORB$UNAUTHENTICATE,AWR_STAGE,BI,CTXSYS,"
            "DBSNMP,DIP,DMSYS,DVF,DVSYS,EXFSYS,FLOWS_FILES,GSMADMIN_INTERNAL,GSMCATUSER,GSMUSER,HR,IX,LBACSYS,MDDATA,MDSYS,"
            "MGMT_VIEW,ODM,ODM_MTR,ODSMGR,OJVMSYS,OE,OLAPSYS,ORACLE_OCM,ORDDATA,ORDPLUGINS,ORDSYS,OUTLN,OWBSYS,OWBSYS_AUDIT,"
            "PERFSTAT,PM,SCOTT,PUBLIC,SH,SI_INFORMTN_SCHEMA,SPATIAL_CSW_ADMIN_USR,SPATIAL_WFS_ADMIN_USR,SYS,SYSBACKUP,SYSDG,"
            "SYSKM,SYSMAN,SYSTEM,TRACESVR,TSMSYS,WKPROXY,WKSYS,WMSYS,XDB,XS$NULL")
            .split(',');
    return value;
}

// Names the schemas that only one side has, or gives an empty string when both sides match, which
// the caller takes as nothing to ask. With source A, B and target B, C, the B drops out, A is
// listed for the source and C for the target. Both lists come by value, so the sorting and
// removing here leave the caller's lists alone.
QString SchemaMismatchWarning(QStringList source, QStringList target)
{
    if (source.isEmpty() && target.isEmpty())
        return {};
    source.sort();
    target.sort();
    // The pattern matches every name, so this is a separate full list. The loop below can remove
    // names from source without disturbing what it walks over.
    const QStringList both = QStringList(source).filter(QRegularExpression(".*"));
    for (const QString& name : both) {
        if (target.contains(name)) {
            source.removeAll(name);
            target.removeAll(name);
        }
    }
    QStringList parts;
    if (!source.isEmpty())
        parts += Tr("The following schemas are selected for source database, but not selected for target database: ")
                 + CrLf + source.join(CrLf);
    if (!target.isEmpty())
        parts += Tr("The following schemas are selected for target database, but not selected for source database: ")
                 + CrLf + target.join(CrLf);
    if (parts.isEmpty())
        return {};
    // The closing question is added only after at least one difference was found.
    parts += Tr("Please note that depending on script type, drop or create statements will be generated for all "
                "objects in these schemas. ")
             + CrLf + Tr("Continue?");
    return parts.join(CrLf);
}

// Builds the comma text that the thread later splits with FromCommaText. Each name is put in
// quotes and quotes inside it are doubled, so HR and A"B become "HR", "A""B". The quotes keep a
// name with a comma or space in one piece.
QString QuotedSchemaList(const QStringList& names)
{
    QStringList quoted;
    for (QString name : names)
        quoted += '"' + name.replace('"', "\"\"") + '"';
    return quoted.join(", ");
}

// Lays out the pages and sets the defaults first, then connects the signals, and fills the lists
// last. FillHosts has to come after the connections, because the handlers it sets off do part of
// the work, such as the captions and the storage option.
TfmOraGorvane::TfmOraGorvane(QWidget* parent) : TfmThreadedWizard(parent)
{
    wipWizard->SetCaption("Gorvane Wizard");
    laWelcome->setText(Tr("Welcome to the Gorvane Wizard!") + CrLf
                       + Tr("This wizard allows you to compare databases and create a script to deploy changes from "
                            "one database into another one."));
    laWill->setText(Tr("This wizard will guide you through the process of specifying the source/target databases, "
                       "and selecting the type of synchronization script."));
    SetInfoComment(0, Tr("Select the source database"));
    rbCompareDb->setChecked(true);
    for (QCheckBox* check : {chIgnoreDatabaseObjects, chIgnorePublic, chShowStorageParameters})
        check->setChecked(true);
    Lay(tsBegin, Column{laWelcome, laWill, Form{{laSourceHost, cbSourceHost}, {laSourceDB, cbSourceDB}},
                        Column{rbCompareDb, rbCompareSchemas},
                        Column{chIgnoreDatabaseObjects, chIgnorePublic, chShowStorageParameters}, Stretch{}});
    Lay(AddStep(tsSourceSchemas, Tr("Check schemas to compare")), Column{laSourceDatabaseName, Grow{tlSourceSchemas}});
    Lay(AddStep(tsTargetDatabase, Tr("Specify the target database")),
        Column{laTargetText, Form{{laRegHosts, cbRegHosts}, {laTargetDatabase, cbTargetDatabase}}, Stretch{}});
    Lay(AddStep(tsTargetSchemas, Tr("Check schemas to compare")), Column{laTargetDatabaseName, Grow{tlTargetSchemas}});
    raTargetToSource->setChecked(true);
    Lay(AddStep(tsScript, Tr("Select the type of synchronization script")),
        Column{laGenerate, raSourceToTarget, raTargetToSource, laScriptType, chDropObjectsWithData, laInfo, Stretch{}});
    Lay(AddStep(tsFile, Tr("Select additional options for destination script")),
        Column{laFile, DestinationFrame, Stretch{}});
    SetInfoComment(tsFinish->PageIndex(), Tr("Click \"Run\" to compare databases"));
    // The page's own comment says what to do.
    laReady->hide();
    Lay(tsFinish, Column{Grow{ProgressFrame}});
    // Both schema pages start hidden; leaving the first page shows them if separate schemas are to
    // be compared.
    tsSourceSchemas->SetTabVisible(false);
    tsTargetSchemas->SetTabVisible(false);
    SetHelpContext(this, 921000);
    for (const auto& [page, topic] : {std::pair{tsBegin, 921010},
                                      {tsSourceSchemas, 921020},
                                      {tsTargetDatabase, 921030},
                                      {tsTargetSchemas, 921040},
                                      {tsScript, 921050},
                                      {tsFile, 921060},
                                      {tsFinish, 921070}})
        SetHelpContext(page, topic);
    dlgLoadTemplate =
        dlgSaveTemplate = {.Filter = Tr("Templates (*.cmt)|*.cmt|All Files (*.*)|*.*"), .DefaultExtension = "cmt"};

    // Both lists share the same three actions, which work on whichever list is on the current
    // page. Each changed tick refreshes the buttons, since Next depends on having at least one.
    for (QListWidget* list : {tlSourceSchemas, tlTargetSchemas}) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addActions({aSelectAll, aDeselectAll, aInvertSelections});
        connect(list, &QListWidget::itemChanged, this, [this] { UpdateButtons(); });
    }
    WhenExecuted(aSelectAll, [this] { ForEachSchema([](QListWidgetItem& item) { item.setCheckState(Qt::Checked); }); });
    WhenExecuted(aDeselectAll,
                 [this] { ForEachSchema([](QListWidgetItem& item) { item.setCheckState(Qt::Unchecked); }); });
    WhenExecuted(aInvertSelections, [this] {
        ForEachSchema([](QListWidgetItem& item) {
            item.setCheckState(item.checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
    });
    connect(cbSourceHost, &QComboBox::currentTextChanged, this,
            [this](const QString& host) { FillDatabases(*cbSourceDB, host, nullptr); });
    connect(cbSourceDB, &QComboBox::currentIndexChanged, this, [this] {
        // The schemas belong to the previous database. An empty list is also the sign for
        // aNextExecute to read them again.
        tlSourceSchemas->clear();
        TOraDatabase* source = SourceDatabase();
        // Follows the setting of the chosen database, and is ticked when there is none.
        chShowStorageParameters->setChecked(!source || source->ShowStorageParameters);
        // Calls the base version on purpose. The override in this class refills the source list,
        // which signals this handler again, so calling it here would never end.
        TfmNonModalWizard::SetWizardDatabase(source);
        laSourceDB->setText(Tr("Source database"));
        UpdateCaptionText();
    });
    // The source is left out of the target list, so a database is not offered for comparison with
    // itself.
    connect(cbRegHosts, &QComboBox::currentTextChanged, this,
            [this](const QString& host) { FillDatabases(*cbTargetDatabase, host, SourceDatabase()); });
    connect(cbTargetDatabase, &QComboBox::currentIndexChanged, this, [this] {
        tlTargetSchemas->clear();
        laTargetDatabase->setText(Tr("Target database"));
        UpdateCaptionText();
    });
    // CreateWorkThread takes no account of these two options when separate schemas are compared,
    // so they are greyed out in that mode.
    connect(rbCompareSchemas, &QRadioButton::toggled, this, [this](bool schemas) {
        chIgnoreDatabaseObjects->setEnabled(!schemas);
        chIgnorePublic->setEnabled(!schemas);
    });
    for (QRadioButton* direction : {raSourceToTarget, raTargetToSource})
        connect(direction, &QRadioButton::toggled, this, [this] { UpdateScriptPage(); });
    FillHosts();
    UpdateScriptPage();
}

// With source A and target B the caption ends in " - [A] - [B]". Without a source its brackets
// stay empty; without a target the second pair is left out.
QString TfmOraGorvane::GetWizardCaption() const
{
    QString caption = Tr("Gorvane Wizard");
    const TOraDatabase* source = SourceDatabase();
    caption += " - [" + (source ? source->Alias.Get() : QString()) + "]";
    if (const TOraDatabase* target = TargetDatabase())
        caption += " - [" + target->Alias.Get() + "]";
    return caption;
}

QIcon TfmOraGorvane::GetImage() const
{
    return Icon("view-split-left-right");
}

void TfmOraGorvane::UpdateCaptionText()
{
    UpdateCaption();
    UpdateButtons();
}

// Selects the given database as the source. With null the present choice stays and only the base
// class and the target list are brought up to date.
void TfmOraGorvane::SetWizardDatabase(TOraDatabase* database)
{
    if (database) {
        const QString host = GetDatabaseHostCaption(*database);
        cbSourceHost->setCurrentText(host);
        // Filled directly as well, because setting a host that is already chosen sends no signal.
        FillDatabases(*cbSourceDB, host, nullptr);
        cbSourceDB->setCurrentIndex(cbSourceDB->findData(database->Alias.Get()));
    }
    // Passes on what is really selected, which is none if the alias was not found in the list.
    TfmNonModalWizard::SetWizardDatabase(SourceDatabase());
    // The source may have changed, and with it the entry that the target list leaves out.
    FillDatabases(*cbTargetDatabase, cbRegHosts->currentText(), SourceDatabase());
}

void TfmOraGorvane::FillHosts()
{
    // The groups by their captions, so that one host reached directly and through a tunnel is two groups.
    const QStringList hosts = FillHostList();
    const TOraDatabase* active = dmGlobal().GetActiveDatabase();
    for (QComboBox* combo : {cbSourceHost, cbRegHosts}) {
        // Without the blocker, clearing and refilling the hosts would set off the database
        // handlers on half-filled lists.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(hosts);
        // A host that is not found gives -1, which becomes the first entry.
        combo->setCurrentIndex(active ? std::max<int>(0, int(hosts.indexOf(GetDatabaseHostCaption(*active)))) : 0);
    }
    // The hosts were set silently, so the databases are filled by hand. The source goes first
    // because the target list depends on it.
    FillDatabases(*cbSourceDB, cbSourceHost->currentText(), nullptr);
    if (active)
        cbSourceDB->setCurrentIndex(std::max(0, cbSourceDB->findData(active->Alias.Get())));
    FillDatabases(*cbTargetDatabase, cbRegHosts->currentText(), SourceDatabase());
}

// Lists the databases of one host, without leaveOut, and keeps the previous choice if its alias is
// still there. A refill also counts as a new selection: the handler of the combo runs and empties
// the matching schema list, even when the same database stays chosen.
void TfmOraGorvane::FillDatabases(QComboBox& combo, const QString& host, TOraDatabase* leaveOut)
{
    const QString chosen = combo.currentData().toString();
    {
        const QSignalBlocker blocker(&combo);
        combo.clear();
        for (const TOraDatabase* database : FillDatabaseList()) {
            if (database != leaveOut && SameText(GetDatabaseHostCaption(*database), host))
                combo.addItem(database->Alias, database->Alias.Get());
        }
        // If the old alias is gone, findData gives -1 and the first entry is taken. An empty list
        // has no current entry, so DatabaseOf then gives null.
        combo.setCurrentIndex(std::max(0, combo.findData(chosen)));
    }
    // Sent by hand exactly once after the rebuild. The index may be the same as before and yet
    // stand for another database, in which case the combo itself would have nothing to report.
    emit combo.currentIndexChanged(combo.currentIndex());
}

TOraDatabase* TfmOraGorvane::DatabaseOf(const QComboBox& combo)
{
    // Only while it is registered: an entry whose database was unregistered meanwhile counts as none.
    const QString alias = combo.currentData().toString();
    return alias.isEmpty() ? nullptr : dmGlobal().GetDatabases().FindByAlias(alias);
}

TOraDatabase* TfmOraGorvane::SourceDatabase() const
{
    return DatabaseOf(*cbSourceDB);
}

TOraDatabase* TfmOraGorvane::TargetDatabase() const
{
    return DatabaseOf(*cbTargetDatabase);
}

// The default file name, the information text and the database offered with the finished script
// all take their answer from here, so they agree with each other. Null means that the combo in
// question has no registered database.
TOraDatabase* TfmOraGorvane::ChangedDatabase() const
{
    return raSourceToTarget->isChecked() ? SourceDatabase() : TargetDatabase();
}

// Reads the user names of the database into the list, connecting just for this if needed. Any
// earlier ticks are lost. A failed connection throws before the list is touched.
void TfmOraGorvane::FillSchemas(QListWidget& list, TOraDatabase& database)
{
    const bool connected = database.IsConnected();
    if (!connected)
        database.ConnectOrThrow();
    // Set up after the connection succeeded, so it undoes only a connection made here, and does so
    // even when reading the names throws.
    const auto disconnect = qScopeGuard([&] {
        if (!connected)
            database.Disconnect();
    });
    // A database without a restriction gives an empty list, so nothing is ticked and the user has
    // to choose before going on.
    const QStringList restricted = database.SchemasRestricted ? database.SchemasRestrictionList.Get() : QStringList();
    list.clear();
    for (const QString& name : database.Get<TOraUsers>().GetNameList()) {
        // The list passed as parent takes in the item and owns it, so nothing has to be added or
        // deleted by hand.
        auto* item = new QListWidgetItem(name, &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(restricted.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TfmOraGorvane::TickedSchemas(const QListWidget& list) const
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->checkState() == Qt::Checked)
            names += list.item(row)->text();
    }
    return names;
}

QStringList TfmOraGorvane::AllSchemas(const QListWidget& list) const
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names += list.item(row)->text();
    return names;
}

// Rebuilds the list from names and ticks those that are also in ticked. With names A, B and ticked
// B, C only B is ticked, and C is ignored. Callers may pass names read from this same list,
// because AllSchemas returns a copy that outlives the clearing.
void TfmOraGorvane::SetSchemas(QListWidget& list, const QStringList& names, const QStringList& ticked)
{
    list.clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

// Null on pages other than the two schema pages.
QListWidget* TfmOraGorvane::ShownSchemaList() const
{
    TTabSheet* page = pcWizard->ActivePage();
    return page == tsSourceSchemas ? tlSourceSchemas : page == tsTargetSchemas ? tlTargetSchemas : nullptr;
}

// Runs the change on each item of the list on the current page. On other pages nothing is changed
// and only the buttons are refreshed.
void TfmOraGorvane::ForEachSchema(const std::function<void(QListWidgetItem&)>& change)
{
    if (QListWidget* list = ShownSchemaList()) {
        for (int row = 0; row < list->count(); ++row)
            change(*list->item(row));
    }
    UpdateButtons();
}

// Decides for the current page whether its input is complete. The schema pages are answered before
// the base class is asked and need at least one tick; on the other pages a refusal by the base
// class is final.
bool TfmOraGorvane::CanGoNext() const
{
    TTabSheet* page = pcWizard->ActivePage();
    if (page == tsSourceSchemas || page == tsTargetSchemas)
        return !TickedSchemas(*ShownSchemaList()).isEmpty();
    if (!TfmThreadedWizard::CanGoNext())
        return false;
    if (page == tsBegin)
        return SourceDatabase() != nullptr;
    if (page == tsTargetDatabase)
        return TargetDatabase() != nullptr;
    // A script meant for the editor needs no name, since CreateWorkThread makes a temporary file
    // for it.
    if (page == tsFile)
        return DestinationFrame->IsLoadToScriptEditor() || !DestinationFrame->GetFileName().isEmpty();
    // The script page needs no further input. Pages not handled above, such as the last one, have
    // no next step.
    return page == tsScript;
}

// Returns true when the wizard may go on, either because there is nothing to ask or because the
// user agreed. Both databases must be set, as they are used unchecked.
bool TfmOraGorvane::AskDefaultSchemas()
{
    TOraDatabase* source = SourceDatabase();
    TOraDatabase* target = TargetDatabase();
    // A restriction on only one of the two is enough to ask, whatever the names are.
    bool due = bool(source->SchemasRestricted) != bool(target->SchemasRestricted);
    for (TOraDatabase* database : {source, target}) {
        // Only databases that are already connected are searched, so this check never opens a
        // connection. Once a reason is found, the second database is skipped.
        if (due || !database->IsConnected())
            continue;
        for (const QString& name : database->Get<TOraUsers>().GetNameList())
            due = due || DefaultOracleSchemas().contains(name);
    }
    return !due
           || ConfirmYesNo(Tr("There are the default Oracle schemas among the selected ones. Executing of the result "
                              "script can be insecure. Continue?"));
}

// Prepares the coming pages from the page being left, then lets the base class move on. A return
// before that call keeps the user on the page, which is how a declined question stops the step.
void TfmOraGorvane::aNextExecute()
{
    TTabSheet* page = pcWizard->ActivePage();
    const bool schemas = rbCompareSchemas->isChecked();
    if (page == tsBegin) {
        tsSourceSchemas->SetTabVisible(schemas);
        tsTargetSchemas->SetTabVisible(schemas);
        TfmNonModalWizard::SetWizardDatabase(SourceDatabase());
        // The source may differ from the last time, so the target list is built again without it.
        // This also empties the target schemas, which are then read afresh when the target page is
        // left.
        FillDatabases(*cbTargetDatabase, cbRegHosts->currentText(), SourceDatabase());
        // Filled only when empty, so ticks survive going back and forth as long as the source list
        // is not refilled or another source chosen.
        if (schemas && tlSourceSchemas->count() == 0) {
            FillSchemas(*tlSourceSchemas, *SourceDatabase());
            laSourceDatabaseName->setText(FormatLocalizedText("sSourceSchemas", "Schemas of the source database %s",
                                                              SourceDatabase()->Alias.Get()));
        }
    } else if (page == tsTargetDatabase) {
        if (schemas) {
            if (tlTargetSchemas->count() == 0) {
                FillSchemas(*tlTargetSchemas, *TargetDatabase());
                laTargetDatabaseName->setText(FormatLocalizedText("sTargetSchemas", "Schemas of the target database %s",
                                                                  TargetDatabase()->Alias.Get()));
            }
            // The target takes over the source's ticks.
            SetSchemas(*tlTargetSchemas, AllSchemas(*tlTargetSchemas), TickedSchemas(*tlSourceSchemas));
        } else if (!AskDefaultSchemas()) {
            return;
        }
    } else if (page == tsTargetSchemas) {
        const QString warning = SchemaMismatchWarning(TickedSchemas(*tlSourceSchemas), TickedSchemas(*tlTargetSchemas));
        if (!warning.isEmpty() && !ConfirmYesNo(warning))
            return;
    } else if (page == tsScript) {
        TOraDatabase* changed = ChangedDatabase();
        // The metadata folder of the database that the script changes, else the program's, else the current one.
        QString folder = changed ? *changed->MetaDir : QString();
        if (folder.isEmpty())
            folder = *GetOraAppSettings().MetaDir;
        // A configured folder that does not exist on disk is passed over as well.
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::currentPath();
        DestinationFrame->SetInitialDir(folder);
        // An alias ORCL gives ORCL.sql in that folder. The name is set each time this page is left
        // with Next, so it follows a change of direction.
        if (changed)
            DestinationFrame->SetFileName(QDir(folder).filePath(changed->Alias.Get() + ".sql"));
    }
    TfmThreadedWizard::aNextExecute();
    // The page is already the new one here. Its text names both databases, which may have changed
    // since it was last shown.
    if (pcWizard->ActivePage() == tsScript)
        UpdateScriptPage();
}

// Writes the texts of the script page from the present choices. The information text is emptied
// while either database is missing; past that check ChangedDatabase cannot be null, as it is one
// of the two.
void TfmOraGorvane::UpdateScriptPage()
{
    const QString database = Tr("Database").toLower();
    raTargetToSource->setText(FormatLocalizedText("sTargetIntoSource", "Target %s into source %s", database, database));
    raSourceToTarget->setText(FormatLocalizedText("sSourceIntoTarget", "Source %s into target %s", database, database));
    TOraDatabase* source = SourceDatabase();
    TOraDatabase* target = TargetDatabase();
    if (!source || !target) {
        laInfo->clear();
        return;
    }
    laInfo->setText(Tr("Source database") + " " + source->Alias.Get() + CrLf + Tr("Target database") + " "
                    + target->Alias.Get() + CrLf
                    + FormatLocalizedText("sScriptExecutedOn", "Script is executed on database: %s",
                                          ChangedDatabase()->Alias.Get()));
}

// Checks both databases again at the moment of the run, because one may have been unregistered
// after its page was passed. The user is then taken back to the page and field concerned.
// CreateWorkThread relies on these checks when it uses the target.
void TfmOraGorvane::aReadyExecute()
{
    if (!SourceDatabase()) {
        pcWizard->SetActivePage(tsBegin);
        cbSourceDB->setFocus();
        return;
    }
    if (!TargetDatabase()) {
        pcWizard->SetActivePage(tsTargetDatabase);
        cbTargetDatabase->setFocus();
        return;
    }
    TfmThreadedWizard::aReadyExecute();
}

// Reads the choices from the pages into the thread before it starts, so later changes on the pages
// do not affect the run. Gives null if either database copy could not be made.
TThreadPtr<TWizardThread> TfmOraGorvane::CreateWorkThread()
{
    auto thread = std::make_unique<TOraCompDatabasesThread>(*this, ProgressFrame);
    thread->PrepareDatabase(SourceDatabase());
    if (!thread->Database)
        return nullptr;
    thread->TargetDatabase = CopyDatabaseForWorker(*TargetDatabase());
    if (!thread->TargetDatabase)
        return nullptr;
    thread->Direction = raSourceToTarget->isChecked() ? 1 : 0;
    // Kept for WorkFinished, which has to go by the choice this run was started with.
    m_toEditor = DestinationFrame->IsLoadToScriptEditor();
    thread->FileName = m_toEditor ? MakeTempFileName("gvn", ".sql") : DestinationFrame->GetFileName();
    thread->CharsetType = DestinationFrame->CharsetType();
    // These types are compared only for whole databases, and only when the user has not chosen to
    // ignore them.
    thread->CompareServerTypes = !chIgnoreDatabaseObjects->isChecked() && !rbCompareSchemas->isChecked();
    thread->ShowStorageParameters = chShowStorageParameters->isChecked();
    thread->DropObjectsWithData = chDropObjectsWithData->isChecked();
    // There are three cases. Separate schemas pass on the ticked names; otherwise, with PUBLIC
    // ignored, every other user is listed; and if neither applies, both texts stay empty and
    // Execute sets no restriction.
    if (rbCompareSchemas->isChecked()) {
        thread->SourceSchemas = QuotedSchemaList(TickedSchemas(*tlSourceSchemas));
        thread->TargetSchemas = QuotedSchemaList(TickedSchemas(*tlTargetSchemas));
    } else if (chIgnorePublic->isChecked()) {
        for (auto [database, schemas] : {std::pair{SourceDatabase(), &thread->SourceSchemas},
                                         std::pair{TargetDatabase(), &thread->TargetSchemas}}) {
            // As in FillSchemas, a database that was not connected before is connected only for
            // reading its users.
            const bool connected = database->IsConnected();
            if (!connected)
                database->ConnectOrThrow();
            QStringList users = database->Get<TOraUsers>().GetNameList();
            users.removeAll("PUBLIC");
            // Execute replaces the restriction list of the copy with this text, so the database's
            // own restriction has to be worked in here or it would be lost. With users HR, PUBLIC,
            // SCOTT and a restriction to HR, PUBLIC, the result is HR.
            if (database->SchemasRestricted) {
                const QStringList restricted = database->SchemasRestrictionList;
                users.removeIf([&](const QString& name) { return !restricted.contains(name); });
            }
            *schemas = users.join(",");
            if (!connected)
                database->Disconnect();
        }
    }
    return thread;
}

// Opens the script in the editor if the run was started for that and ended without errors. The
// base class does its part in every case.
void TfmOraGorvane::WorkFinished()
{
    // The cast holds because CreateWorkThread of this class makes no other kind of thread.
    auto* thread = static_cast<TOraCompDatabasesThread*>(WorkThread.get());
    // A run that was stopped has written only a part of its script, which is not offered as the script to run.
    if (m_toEditor && !HadErrors && !WasStopped() && thread) {
        TOraDatabase* changed = ChangedDatabase();
        // Declining the connection does not hold back the script; it is opened either way.
        if (changed && !changed->IsConnected()
            && ConfirmYesNo(FormatLocalizedText(
                "sDBNotActive", "The database '%s' is not active. Do you wish to connect to this database right now?",
                changed->Alias.Get())))
            Explorer().ConnectDatabase(*changed);
        // The route may be unset, and then nothing is opened. The character set goes along so that
        // the editor can read the file the way it was written.
        if (routes::explorer::OpenScript)
            routes::explorer::OpenScript(thread->FileName, changed, {.Charset = thread->CharsetType});
    }
    TfmThreadedWizard::WorkFinished();
}

// Saves the full schema lists next to the ticked ones, so that loading can rebuild both lists
// without connecting. Keys and meanings have to stay in step with LoadTemplate.
void TfmOraGorvane::SaveTemplate(const QString& fileName)
{
    TIniFile ini = NewTemplateFile(fileName);
    const QString general = "General";
    ini.WriteString(general, "SourceDatabase", cbSourceDB->currentText());
    ini.WriteString(general, "TargetHost", cbRegHosts->currentText());
    ini.WriteString(general, "SourceHost", cbSourceHost->currentText());
    ini.WriteString(general, "TargetDatabase", cbTargetDatabase->currentText());
    ini.WriteBool(general, "SourceToTarget", raSourceToTarget->isChecked());
    ini.WriteBool(general, "IgnoreDatabaseObjects", chIgnoreDatabaseObjects->isChecked());
    ini.WriteBool(general, "IgnorePublic", chIgnorePublic->isChecked());
    ini.WriteBool(general, "ShowStorageParameters", chShowStorageParameters->isChecked());
    // 0 stands for the editor and 1 for a file. LoadTemplate reads the number as a flag and
    // reverses it.
    ini.WriteInteger(general, "ScriptOptions", DestinationFrame->IsLoadToScriptEditor() ? 0 : 1);
    ini.WriteString(general, "FileName", DestinationFrame->GetFileName());
    ini.WriteString(general, "FileCharset", DestinationFrame->CharsetString());
    ini.WriteString(general, "SourceSchemas", AllSchemas(*tlSourceSchemas).join(","));
    ini.WriteString(general, "SourceSelectedSchemas", TickedSchemas(*tlSourceSchemas).join(","));
    ini.WriteString(general, "TargetSchemas", AllSchemas(*tlTargetSchemas).join(","));
    ini.WriteString(general, "TargetSelectedSchemas", TickedSchemas(*tlTargetSchemas).join(","));
    ini.WriteBool(general, "CompareSeparateSchemas", rbCompareSchemas->isChecked());
    ini.UpdateFile();
}

// The order matters. Each host goes before its database, because a new host refills the database
// list, and the source goes before the target, whose list leaves it out. The schemas come after
// all four, since selecting a database empties its schema list.
void TfmOraGorvane::LoadTemplate(const QString& fileName)
{
    if (!QFile::exists(fileName))
        throw EFileError(
            FormatLocalizedText("sCouldNotFindTemplate", "Could not find the template file %s!", fileName));
    const TIniFile ini(fileName);
    const QString general = "General";
    const auto select = [](QComboBox& combo, const QString& text) {
        // A host or database that is no longer listed leaves the current selection as it is.
        if (const int index = combo.findText(text); index >= 0)
            combo.setCurrentIndex(index);
    };
    select(*cbSourceHost, ini.ReadString(general, "SourceHost"));
    select(*cbSourceDB, ini.ReadString(general, "SourceDatabase"));
    select(*cbRegHosts, ini.ReadString(general, "TargetHost"));
    // The target list leaves out the source, which the template may have changed: the database that was the source
    // until now is a target to choose again.
    FillDatabases(*cbTargetDatabase, cbRegHosts->currentText(), SourceDatabase());
    select(*cbTargetDatabase, ini.ReadString(general, "TargetDatabase"));
    (ini.ReadBool(general, "SourceToTarget", true) ? raSourceToTarget : raTargetToSource)->setChecked(true);
    chIgnoreDatabaseObjects->setChecked(ini.ReadBool(general, "IgnoreDatabaseObjects", true));
    chIgnorePublic->setChecked(ini.ReadBool(general, "IgnorePublic", true));
    chShowStorageParameters->setChecked(ini.ReadBool(general, "ShowStorageParameters", true));
    // A template without this key leaves the destination as it is now.
    if (ini.ValueExists(general, "ScriptOptions"))
        DestinationFrame->SetLoadToScriptEditor(!ini.ReadBool(general, "ScriptOptions"));
    DestinationFrame->SetFileName(ini.ReadString(general, "FileName", DestinationFrame->GetFileName()));
    DestinationFrame->SetCharsetString(ini.ReadString(general, "FileCharset", "Database default"));
    // Skipping empty parts makes an empty value give no names at all; otherwise it would give one
    // schema with an empty name.
    const auto names = [&](const char* key) { return ini.ReadString(general, key).split(',', Qt::SkipEmptyParts); };
    SetSchemas(*tlSourceSchemas, names("SourceSchemas"), names("SourceSelectedSchemas"));
    SetSchemas(*tlTargetSchemas, names("TargetSchemas"), names("TargetSelectedSchemas"));
    (ini.ReadBool(general, "CompareSeparateSchemas", true) ? rbCompareSchemas : rbCompareDb)->setChecked(true);
    UpdateCaptionText();
}

// Null stands for the active database. If there is none either, the wizard keeps the selection its
// constructor made.
void OpenCompareWizard(TOraDatabase* database)
{
    auto* wizard = OpenForm<TfmOraGorvane>();
    wizard->SetWizardDatabase(database ? database : dmGlobal().GetActiveDatabase());
}

} // namespace quillon
