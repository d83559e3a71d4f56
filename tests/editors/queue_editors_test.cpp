/*
 * Drives the queue and queue table editors through their controls and checks the PL/SQL that
 * reaches a sandbox server. A test creates or opens an object through a TDriver, sets controls by
 * name, clicks aCompile and reads the executed statements back as one string. Dialogs are scripted
 * in a TDialogScript before the click that opens them. Server rows and the journal last through a
 * test, so a later step can build on an earlier object, but its text checks need ClearJournal
 * first.
 */
#include "controls/core/widget_tree.h"
#include "controls/forms/layout.h"
#include "editors/dependencies/dependency_frame.h"
#include "editors/framework/compile_dialog.h"
#include "editors/queues/queue_editors.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"

namespace quillon::test {
namespace {

class QueueEditors : public TEditorTest {
protected:
    // A reference cast throws std::bad_cast when the window is of another class, so a wrong window
    // stops the test here instead of being read as a queue editor.
    static TfmQueueView& Queue(const TDriver& ui) { return dynamic_cast<TfmQueueView&>(ui.Window()); }
    static TfmQueueTableView& Table(const TDriver& ui) { return dynamic_cast<TfmQueueTableView&>(ui.Window()); }
    // Joins what was executed since the journal was last cleared, so indexOf can compare the order
    // of calls and count can tally them across statements.
    QString Sent() const { return Executed().join("\n"); }
};

// Three stages share one server: the table, the queue on it, then a subscriber of the reopened
// queue. Each stage needs the object left by the one before, so they cannot be reordered or split
// without creating that object again.
TEST_F(QueueEditors, AQueueTableAndAQueueOnItAreCreatedAndTakeASubscriber)
{
    TDriver table = New(ObjectKind::QueueTable, "HR");
    EXPECT_EQ(table.Text("edName"), "QUEUE_TABLE1");
    EXPECT_EQ(HelpContextOf(&Table(table)), 5750);
    EXPECT_NE(LabelOf(Table(table).cbSchema)->text(), "Owner");
    EXPECT_FALSE(Table(table).tsStatistics->TabVisible());
    // The object type boxes wait for rbObjectType. A new table starts with the raw payload, hence
    // the 'RAW' looked for in its script.
    EXPECT_FALSE(table.IsEnabled("cbOTSchema"));
    // Oracle takes subscribers only on queues of a multiple-consumer table, so this tick is what
    // lets the last stage add S1.
    table.Set("chMultipleConsumers", true).Click("aCompile");
    const QString created = Sent();
    // The test chose neither payload nor compatibility: 'RAW' and '8.0.3' are what the window
    // sends when they are left alone.
    for (const char* part : {"SYS.DBMS_AQADM.CREATE_QUEUE_TABLE", "'HR.QUEUE_TABLE1'", "'RAW'", "'8.0.3'"})
        EXPECT_TRUE(created.contains(part)) << part << "\n" << created;
    // The argument is left out altogether, not sent as FALSE.
    EXPECT_FALSE(created.contains("SECURE")) << created;
    // Once created, the table's structure is fixed, so the same window locks these boxes without
    // being reopened.
    EXPECT_FALSE(table.IsEnabled("chMultipleConsumers"));
    EXPECT_FALSE(table.IsEnabled("rbRaw"));
    // Saved, the window shows an existing queue table, but the page hidden for a new one stays hidden.
    EXPECT_FALSE(Table(table).tsStatistics->TabVisible());

    // The table's own script also names 'HR.QUEUE_TABLE1'. Without this clearing, the check that
    // the queue is put on that table would pass on the old text.
    Sandbox.ClearJournal();
    TDriver ui = New(ObjectKind::Queue, "HR");
    auto& queue = Queue(ui);
    EXPECT_EQ(ui.Text("edName"), "QUEUE1");
    EXPECT_EQ(ui.Text("cbQueueTableName"), "QUEUE_TABLE1");
    // A new queue starts with dequeuing alone. The one ticked box is locked, so the user cannot
    // close both sides.
    EXPECT_FALSE(queue.chEnqueueEnabled->isChecked());
    EXPECT_TRUE(queue.chDequeueEnabled->isChecked());
    EXPECT_FALSE(ui.IsEnabled("chDequeueEnabled"));
    ui.Click("aCompile");
    const QString queued = Sent();
    // The parenthesis keeps CREATE_QUEUE( from matching CREATE_QUEUE_TABLE. Absent text gives -1,
    // so create needs its own lower bound, while a missing START_QUEUE fails by itself because
    // create < -1 is false.
    const qsizetype create = queued.indexOf("CREATE_QUEUE("), start = queued.indexOf("START_QUEUE");
    EXPECT_TRUE(create >= 0 && create < start) << queued;
    EXPECT_TRUE(queued.contains("'HR.QUEUE_TABLE1'")) << queued;
    EXPECT_TRUE(queued.contains("ENQUEUE => FALSE")) << queued;
    EXPECT_TRUE(queued.contains("DEQUEUE => TRUE")) << queued;
    EXPECT_FALSE(ui.IsEnabled("cbQueueTableName"));
    // Compiling does not bring up the pages of an existing queue in this window, and adding a
    // subscriber stays off with them. The window opened afresh below has both.
    EXPECT_FALSE(queue.tsSubscribers->TabVisible());
    EXPECT_FALSE(queue.tsSchedules->TabVisible());
    EXPECT_FALSE(queue.aAddSubscriber->isEnabled());

    // Closed and opened again, the queue shows its subscribers and takes one whose rule is a literal of its own.
    DestroyAllForms();
    Sandbox.ClearJournal();
    TDriver again = Open(ObjectKind::Queue, "HR.QUEUE1");
    EXPECT_EQ(again.Text("cbQueueTableName"), "QUEUE_TABLE1");
    EXPECT_TRUE(Queue(again).tsSubscribers->TabVisible());
    EXPECT_FALSE(Queue(again).aEditSubscriber->isEnabled());
    TDialogScript dialogs;
    dialogs.Expect<TfmAddSubscriber>([](TDriver& dialog) {
        // OK is off while the dialog is empty. A name alone is enough to accept it, as AUDIT shows
        // in the next test.
        EXPECT_FALSE(dialog.IsEnabled("OkCancelFrame.buOK"));
        dialog.Type("edName", "S1").Type("edRule", "x = 'a'").Click("OkCancelFrame.buOK");
    });
    again.Click("aAddSubscriber").Click("aCompile");
    const QString subscribed = Sent();
    EXPECT_EQ(subscribed.count("ADD_SUBSCRIBER"), 1) << subscribed;
    // The rule goes into a string literal, so its quotes are doubled: x = 'a' becomes 'x = ''a'''
    // and ends in three quotes, two for the rule's own and one that closes the literal.
    EXPECT_TRUE(subscribed.contains("RULE => 'x = ''a'''")) << subscribed;
    EXPECT_FALSE(subscribed.contains("CREATE_QUEUE")) << subscribed;
    // A line with a single slash ends a PL/SQL block in a script, so it stands between the blocks
    // and after the last one too.
    EXPECT_TRUE(IsValidOracleScript(Executed().join("\r\n/\r\n") + "\r\n/\r\n")) << subscribed;

    // What the server keeps comes back, and a removed subscriber goes.
    TDriver reloaded = Open(ObjectKind::Queue, "HR.QUEUE1");
    reloaded.Click("aRefreshObject");
    ASSERT_EQ(Queue(reloaded).Subscribers().size(), 1);
    // Doubling belongs to the literal alone, so the rule read back from the server has single
    // quotes again.
    EXPECT_EQ(Queue(reloaded).Subscribers()[0].Rule, "x = 'a'");
    Sandbox.ClearJournal();
    // The delete command works on the current row, so one is chosen before the click.
    Queue(reloaded).dgdSubscribers->setCurrentIndex(Queue(reloaded).dgdSubscribers->model()->index(0, 0));
    reloaded.Click("aDeleteSubscriber").Click("aCompile");
    EXPECT_TRUE(Sent().contains("REMOVE_SUBSCRIBER")) << Sent();
}

// ORDERS_Q comes with one subscriber, BILLING. Three dialogs are accepted here but two calls are
// sent, since the edits of one subscriber are folded into its final state: BILLING gives one
// ALTER, and AUDIT, added and then edited, one ADD.
TEST_F(QueueEditors, SubscribersAreEditedInTheWindowAndSentAsAdditionsOrChanges)
{
    TDriver ui = Open(ObjectKind::Queue, "SYSTEM.ORDERS_Q");
    auto& queue = Queue(ui);
    EXPECT_EQ(HelpContextOf(&queue), 5740);
    EXPECT_EQ(LabelOf(queue.cbSchema)->text(), "Owner");
    EXPECT_TRUE(queue.ngSubscribers->isHidden());
    ui.OpenPage("tsSubscribers");
    EXPECT_FALSE(queue.ngSubscribers->isHidden());
    ASSERT_EQ(queue.Subscribers().size(), 1);
    const QAbstractItemModel& shown = *queue.dgdSubscribers->model();
    ASSERT_EQ(shown.columnCount(), 5);
    QStringList cells;
    // Header and cell are joined before comparing, so data that moves to another column without
    // its header is noticed.
    for (int column = 0; column < shown.columnCount(); ++column)
        cells << shown.headerData(column, Qt::Horizontal).toString() + "=" + shown.index(0, column).data().toString();
    EXPECT_EQ(cells,
              QStringList({"Name=BILLING", "Address=", "Protocol=0", "Transformation name=", "Rule=corrid = 'PAID'"}));
    queue.dgdSubscribers->setCurrentIndex(queue.dgdSubscribers->model()->index(0, 0));

    TDialogScript dialogs;
    dialogs.Expect<TfmAddSubscriber>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edName"), "BILLING");
        dialog.Click("OkCancelFrame.buCancel");
    });
    ui.Click("aEditSubscriber");
    EXPECT_FALSE(queue.IsModified());
    dialogs.Expect<TfmAddSubscriber>([](TDriver& dialog) { dialog.Click("OkCancelFrame.buCancel"); });
    ui.Click("aAddSubscriber");
    // Unlike the cancelled edit above, a cancelled add leaves the queue marked as modified.
    EXPECT_TRUE(queue.IsModified());

    dialogs.Expect<TfmAddSubscriber>(
        [](TDriver& dialog) { dialog.Type("edRule", "corrid = 'DUE'").Click("OkCancelFrame.buOK"); });
    ui.Click("aEditSubscriber");
    dialogs.Expect<TfmAddSubscriber>(
        [](TDriver& dialog) { dialog.Type("edName", "AUDIT").Click("OkCancelFrame.buOK"); });
    ui.Click("aAddSubscriber");
    // BILLING is row 0 and AUDIT row 1. The row is set explicitly, so the edit does not depend on
    // where adding left the selection.
    queue.dgdSubscribers->setCurrentIndex(queue.dgdSubscribers->model()->index(1, 0));
    dialogs.Expect<TfmAddSubscriber>(
        [](TDriver& dialog) { dialog.Type("edRule", "priority > 1").Click("OkCancelFrame.buOK"); });
    ui.Click("aEditSubscriber");
    ui.Click("aCompile");
    const QString sent = Sent();
    // The one that was there is changed; the one added here, though edited, is added.
    EXPECT_EQ(sent.count("ALTER_SUBSCRIBER"), 1) << sent;
    EXPECT_EQ(sent.count("ADD_SUBSCRIBER"), 1) << sent;
    EXPECT_TRUE(sent.contains("corrid = ''DUE''")) << sent;
    EXPECT_TRUE(sent.contains("priority > 1")) << sent;
    EXPECT_FALSE(sent.contains("REMOVE_SUBSCRIBER")) << sent;
}

TEST_F(QueueEditors, ADoubleClickOpensTheSubscriberOfItsRow)
{
    TDriver ui = Open(ObjectKind::Queue, "SYSTEM.ORDERS_Q");
    auto& queue = Queue(ui);
    ui.OpenPage("tsSubscribers");
    // Column 2 is used instead of the name column, to show that a double click beside the name
    // also opens the subscriber of the row.
    const QModelIndex billing = queue.dgdSubscribers->model()->index(0, 2);
    queue.dgdSubscribers->setCurrentIndex(billing);
    TDialogScript dialogs;
    dialogs.Expect<TfmAddSubscriber>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edName"), "BILLING");
        dialog.Click("OkCancelFrame.buCancel");
    });
    // Only the signal is raised. No mouse press moves the current row, so it was set beforehand.
    emit queue.dgdSubscribers->doubleClicked(billing);
    // The checks on BILLING run inside the dialog script. If no dialog opened they would be
    // skipped silently, and this line catches that.
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(queue.IsModified());
}

// One of the two sides has to stay open, which is kept by locking the last ticked box. Dequeue
// starts as that box; ticking enqueue frees it, and clearing dequeue then locks enqueue. An
// exception queue replaces the choice by a fixed one.
TEST_F(QueueEditors, TheBoxesOfAQueueKeepOneSideOpenAndAnExceptionQueueOnlyGives)
{
    TDriver ui = New(ObjectKind::Queue, "SYSTEM");
    ui.Set("chEnqueueEnabled", true);
    EXPECT_TRUE(ui.IsEnabled("chDequeueEnabled"));
    ui.Set("chDequeueEnabled", false);
    EXPECT_FALSE(ui.IsEnabled("chEnqueueEnabled"));
    ui.Set("cbQueueType", "EXCEPTION_QUEUE");
    for (const char* off : {"seMaxRetries", "seRetryDelay", "seRetentionTime", "chEnqueueEnabled", "chDequeueEnabled"})
        EXPECT_FALSE(ui.IsEnabled(off)) << off;
    // Just before the type changed, enqueue was ticked and dequeue was not. Both have swapped, so
    // the type sets the boxes and does not merely lock them.
    EXPECT_TRUE(Queue(ui).chDequeueEnabled->isChecked());
    EXPECT_FALSE(Queue(ui).chEnqueueEnabled->isChecked());
    ui.Set("cbQueueType", "NORMAL_QUEUE");
    EXPECT_TRUE(ui.IsEnabled("seMaxRetries"));
}

TEST_F(QueueEditors, EditAndDeleteOfASubscriberAreOfferedOnlyWhileThereIsOne)
{
    TDriver ui = Open(ObjectKind::Queue, "SYSTEM.ORDERS_Q");
    auto& queue = Queue(ui);
    ui.OpenPage("tsSubscribers");
    ASSERT_EQ(queue.Subscribers().size(), 1);
    // Update() brings the enabled states up to date before they are read, so the answer does not
    // hang on when the window last refreshed them.
    const auto offered = [&] {
        queue.Actions()->Update();
        return std::pair{queue.aEditSubscriber->isEnabled(), queue.aDeleteSubscriber->isEnabled()};
    };
    EXPECT_EQ(offered(), std::pair(true, true));
    queue.dgdSubscribers->setCurrentIndex(queue.dgdSubscribers->model()->index(0, 0));
    ui.Click("aDeleteSubscriber");
    // The row leaves the list at once, before anything is compiled.
    EXPECT_EQ(queue.Subscribers().size(), 0);
    EXPECT_EQ(offered(), std::pair(false, false));
    TDialogScript dialogs;
    dialogs.Expect<TfmAddSubscriber>(
        [](TDriver& dialog) { dialog.Type("edName", "AUDIT").Click("OkCancelFrame.buOK"); });
    ui.Click("aAddSubscriber");
    EXPECT_EQ(offered(), std::pair(true, true));
}

TEST_F(QueueEditors, AnExceptionQueueOpensWithItsBoxesLockedAndTheSortListTakes64Characters)
{
    TDriver made = New(ObjectKind::Queue, "SYSTEM");
    made.Set("cbQueueType", "EXCEPTION_QUEUE").Click("aCompile");
    // A normal queue gets START_QUEUE after its creation, as the first test shows; an exception
    // queue is created without it.
    EXPECT_FALSE(Sent().contains("START_QUEUE")) << Sent();
    DestroyAllForms();
    TDriver ui = Open(ObjectKind::Queue, "SYSTEM.QUEUE1");
    ASSERT_EQ(ui.Text("cbQueueType"), "EXCEPTION_QUEUE");
    // Here the type comes from the server and no one touches cbQueueType, so the locks must be
    // applied on loading as well as on a change of the box.
    for (const char* off : {"seMaxRetries", "seRetryDelay", "seRetentionTime", "chEnqueueEnabled", "chDequeueEnabled"})
        EXPECT_FALSE(ui.IsEnabled(off)) << off;

    TDriver table = New(ObjectKind::QueueTable, "HR");
    // Of 70 typed characters the first 64 stay and the last six are dropped; the entry is not
    // refused as a whole.
    table.Type("edSortList", QString(70, u'p'));
    EXPECT_EQ(table.Text("edSortList"), QString(64, u'p'));
}

TEST_F(QueueEditors, AChangeOfTheRetryDelayAloneIsSent)
{
    TDriver ui = Open(ObjectKind::Queue, "SYSTEM.MAIL_Q");
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    EXPECT_FALSE(ui.IsEnabled("cbQueueType"));
    EXPECT_EQ(Queue(ui).grSchedules->model()->columnCount(), 13);
    // The delay is the one difference from the stored queue. If it were left out of the
    // comparison, aCompile would stay off and the next line would stop the test.
    ui.Set("seRetryDelay", 30);
    ASSERT_TRUE(ui.IsEnabled("aCompile"));
    ui.Click("aCompile");
    EXPECT_TRUE(Sent().contains("ALTER_QUEUE")) << Sent();
    EXPECT_TRUE(Sent().contains("RETRY_DELAY => 30")) << Sent();
}

TEST_F(QueueEditors, AQueueOpensWithEachSideEnabledAsTheServerHasIt)
{
    // The two cases are mirror images, so reading the wrong column for a box fails in both.
    for (const auto& [enqueue, dequeue] : {std::pair{false, true}, {true, false}}) {
        // The stored words are padded with blanks. Compared untrimmed, '  YES  ' would equal
        // neither YES nor NO and the boxes would open wrong.
        Sandbox.Execute(Format("UPDATE DBA_QUEUES SET ENQUEUE_ENABLED = '  %s  ', DEQUEUE_ENABLED = '  %s  ' "
                               "WHERE NAME = 'MAIL_Q'",
                               enqueue ? "YES" : "NO", dequeue ? "YES" : "NO"));
        TDriver ui = Open(ObjectKind::Queue, "SYSTEM.MAIL_Q");
        EXPECT_EQ(Queue(ui).chEnqueueEnabled->isChecked(), enqueue) << enqueue;
        EXPECT_EQ(Queue(ui).chDequeueEnabled->isChecked(), dequeue) << enqueue;
        EXPECT_FALSE(ui.IsEnabled("aCompile"));
        DestroyAllForms();
    }
}

TEST_F(QueueEditors, AQueueKeptForEverOpensWithItsStoredNumbersAndKeepsThemOnAnotherChange)
{
    // A retention of -1 means that messages are kept for ever, so the spin box has to hold a
    // negative number. Raising it to 0 on loading would show a limit that the queue does not have.
    Sandbox.Execute("UPDATE DBA_QUEUES SET RETENTION = -1, MAX_RETRIES = 7, RETRY_DELAY = 15 WHERE NAME = 'MAIL_Q'");
    TDriver ui = Open(ObjectKind::Queue, "SYSTEM.MAIL_Q");
    for (const auto& [box, value] : {std::pair{"seRetentionTime", -1}, {"seMaxRetries", 7}, {"seRetryDelay", 15}})
        EXPECT_EQ(ui.Find<TSpinEdit>(box).Value(), value) << box;
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    ui.Set("seRetryDelay", 30).Click("aCompile");
    EXPECT_TRUE(Sent().contains("RETRY_DELAY => 30")) << Sent();
    // Read from the server rather than the window: changing the delay must leave the retention and
    // the retries as they were stored.
    EXPECT_EQ(Sandbox.Value("SELECT RETENTION FROM DBA_QUEUES WHERE NAME = 'MAIL_Q'"), "-1");
    EXPECT_EQ(Sandbox.Value("SELECT MAX_RETRIES FROM DBA_QUEUES WHERE NAME = 'MAIL_Q'"), "7");
}

TEST_F(QueueEditors, AQueueTableLoadsItsDefinitionReadOnlyAndIsDropped)
{
    TDriver ui = Open(ObjectKind::QueueTable, "SYSTEM.ORDERS_QT");
    EXPECT_TRUE(Table(ui).chMultipleConsumers->isChecked());
    EXPECT_FALSE(ui.IsEnabled("chMultipleConsumers"));
    EXPECT_TRUE(Table(ui).tsStatistics->TabVisible());
    EXPECT_EQ(Table(ui).grStatistics->model()->columnCount(), 6);
    // Compiling an unchanged table counts as success although there is nothing to send.
    EXPECT_TRUE(Table(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_EQ(ui.Text("cbOTName"), "");

    ui.OpenPage("tsDescription");
    // The comment has a path of its own: SaveDescription sends it without aCompile.
    Table(ui).mmDesc->SetText("Orders");
    EXPECT_TRUE(Table(ui).SaveDescription());
    EXPECT_TRUE(Sent().contains("ALTER_QUEUE_TABLE")) << Sent();
    EXPECT_EQ(Sandbox.Value("SELECT USER_COMMENT FROM DBA_QUEUE_TABLES WHERE QUEUE_TABLE = 'ORDERS_QT'"), "Orders");

    TDriver fresh = New(ObjectKind::QueueTable, "HR");
    fresh.Click("aCompile");
    auto* table = Database.Get<TOraQueueTables>().FindItem("QUEUE_TABLE1", "HR");
    ASSERT_TRUE(table);
    Database.ExecScript(table->GetDropDDL());
    // Rereads the names, so that the lookup below answers from the server and not from the list
    // loaded before the drop.
    Database.Get<TOraQueueTables>().RefreshNames();
    EXPECT_FALSE(Database.Get<TOraQueueTables>().FindItem("QUEUE_TABLE1", "HR"));
}

TEST_F(QueueEditors, BothKindsShowTheirDependenciesSendNothingUnchangedAndAreDropped)
{
    for (const auto& [kind, name] :
         {std::pair{ObjectKind::QueueTable, "SYSTEM.ORDERS_QT"}, std::pair{ObjectKind::Queue, "SYSTEM.ORDERS_Q"}}) {
        TDriver ui = Open(kind, name);
        auto& editor = dynamic_cast<TfmDBObject&>(ui.Window());
        ASSERT_TRUE(editor.tsDependencies->TabVisible()) << name;
        auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
        // The dependencies load in the background, so the status text and the tree are read once
        // the frame has finished.
        ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); })) << name;
        EXPECT_EQ(frame.sbStatusBar->PanelText(0), "Process completed successfully!") << name;
        QStringList uses;
        // The level is written as dashes: Users at level 0 stays bare, and SYSTEM one level below
        // it becomes -SYSTEM.
        for (const TTreeNode* node : frame.tlObjOn->AllNodes())
            uses << QString(node->Level(), '-') + node->Text();
        EXPECT_EQ(uses, (QStringList{"Users", "-SYSTEM"})) << name;
        // Every page seen, nothing changed: nothing goes to the server.
        for (TTabSheet* page : editor.Pages->Pages())
            if (page->TabVisible())
                editor.Pages->SetActivePage(page);
        EXPECT_FALSE(editor.GetModifiedState()) << name;
        EXPECT_TRUE(editor.CloseQuery()) << name;
        EXPECT_TRUE(editor.CompileObject()) << name;
        EXPECT_EQ(Executed(), QStringList()) << name;
    }
    TDriver fresh = New(ObjectKind::Queue, "HR");
    EXPECT_FALSE(Queue(fresh).tsDependencies->TabVisible());
    DestroyAllForms();

    // The queue goes first, then its table.
    auto* queue = Database.Get<TOraQueues>().EnsureNamesRefreshed().FindItem("ORDERS_Q", "SYSTEM");
    auto* table = Database.Get<TOraQueueTables>().EnsureNamesRefreshed().FindItem("ORDERS_QT", "SYSTEM");
    ASSERT_TRUE(queue && table);
    // Oracle refuses to drop a queue table that still has queues, hence the order. Both scripts
    // are built before the loop starts, so the second does not depend on the state after the first
    // drop.
    for (const QString& drop : {queue->GetDropDDL(), table->GetDropDDL()}) {
        EXPECT_TRUE(IsValidOracleScript(drop)) << drop;
        Database.ExecScript(drop);
    }
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_QUEUES WHERE NAME = 'ORDERS_Q'"), "0");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_QUEUE_TABLES WHERE QUEUE_TABLE = 'ORDERS_QT'"), "0");
}

TEST_F(QueueEditors, ASecureQueueTableNeedsALaterCompatibility)
{
    Database.ServerVersion = 81740;
    TDriver ui = New(ObjectKind::QueueTable, "HR");
    EXPECT_FALSE(ui.IsEnabled("chSecure"));
    ui.Set("cbOracleVersion", "8.1.3");
    EXPECT_TRUE(ui.IsEnabled("chSecure"));
    ui.Set("chSecure", true);
    // Argument names are padded with blanks before the arrow, so the pattern accepts one or more
    // of them.
    EXPECT_TRUE(DDL(ui).contains(QRegularExpression("SECURE +=> TRUE"))) << DDL(ui);
    // A number picks a list entry by position, a text by its content. Going back to entry 0 locks
    // the box although it had been ticked.
    ui.Set("cbOracleVersion", 0);
    EXPECT_FALSE(ui.IsEnabled("chSecure"));
    ui.Set("cbOracleVersion", "8.1.3");
    const QLabel* typeName = LabelOf(Table(ui).cbOTName);
    EXPECT_FALSE(typeName->isEnabled());
    ui.Set("rbObjectType", true);
    EXPECT_TRUE(ui.IsEnabled("cbOTSchema"));
    EXPECT_TRUE(typeName->isEnabled());
    // A type schema is chosen and then given up. Raw locks the type boxes again, and the script
    // says 'RAW' despite the SCOTT left behind.
    ui.Set("cbOTSchema", "SCOTT").Set("rbRaw", true);
    EXPECT_FALSE(ui.IsEnabled("cbOTSchema"));
    EXPECT_FALSE(typeName->isEnabled());
    EXPECT_TRUE(DDL(ui).contains("'RAW'")) << DDL(ui);
}

TEST_F(QueueEditors, ASecureQueueTableMovedToAnotherDatabaseStaysSecureOnlyAfterRelease90000)
{
    // The limit is exclusive: 90000 itself still drops the setting, and 90001 is the first to keep
    // it.
    for (const auto& [version, secure] : {std::pair{90000, false}, {90001, true}}) {
        TSandboxDatabase other;
        TOraDatabase& second = RegisterConnected("SECOND", other);
        second.ServerVersion = version;
        TDriver ui = New(ObjectKind::QueueTable, "HR");
        ui.Set("cbOracleVersion", "8.1.3").Set("chSecure", true);
        // Changing the database judges the box anew against the other server, so a tick made
        // earlier is either kept or cleared, not just locked.
        Table(ui).SetManagerDatabase(&second);
        EXPECT_EQ(ui.IsEnabled("chSecure"), secure) << version;
        EXPECT_EQ(ui.IsChecked("chSecure"), secure) << version;
        // The window now works on a database connected to other, so it has to go before other
        // leaves scope at the end of the round.
        DestroyAllForms();
    }
}

using GalleryQueueEditors = QueueEditors;

// The alias gives the same fixture a second suite name, which a test filter can select or leave
// out. The test saves pictures and states no expectations of its own.
TEST_F(GalleryQueueEditors, QueueObjects)
{
    SavePages(Sized(Open(ObjectKind::QueueTable, "SYSTEM.ORDERS_QT").Window()), "editors-queue-table");
    SavePages(Sized(Open(ObjectKind::Queue, "SYSTEM.ORDERS_Q").Window()), "editors-queue");
    TDriver ui = Open(ObjectKind::Queue, "SYSTEM.ORDERS_Q");
    TDialogScript dialogs;
    dialogs.Expect<TfmAddSubscriber>([](TDriver& dialog) {
        SavePages(dialog.Window(), "editors-queue-subscriber");
        dialog.Click("OkCancelFrame.buCancel");
    });
    ui.Click("aAddSubscriber");
}

TEST_F(QueueEditors, TheSchedulesOfAQueueAreReadWithTheirDeliveryModeOnlyAfterRelease10Itself)
{
    for (const auto& [version, recent] : {std::pair{100000, false}, {100001, true}}) {
        Database.ServerVersion = version;
        Sandbox.ClearJournal();
        TDriver ui = Open(ObjectKind::Queue, "SYSTEM.MAIL_Q");
        // The query is found in the journal by its text. Without clearing it in each round, a read
        // that did not happen would go unnoticed behind the one of the round before.
        const QStringList read = Sandbox.Journal("%queue_schedules%");
        ASSERT_FALSE(read.isEmpty()) << version;
        EXPECT_EQ(read.last().contains("MESSAGE_DELIVERY_MODE"), recent) << version;
        // The newer release has two columns more, 13 instead of 11. The limit is exclusive here
        // too: 100000 still gets the short form.
        EXPECT_EQ(Queue(ui).grSchedules->model()->columnCount(), recent ? 13 : 11) << version;
        ui.Window().close();
    }
}

} // namespace
} // namespace quillon::test
