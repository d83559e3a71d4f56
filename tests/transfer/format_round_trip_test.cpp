#include "foundation/files.h"
#include "server/explorer_routes.h"
#include "shell/support/shell_test.h"
#include "transfer/export/data_export_form.h"
#include "transfer/import/import_progress_frame.h"
#include "transfer/import/import_thread.h"
#include "transfer/import/ora_import_engine.h"
#include "transfer/windows.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

using enum TAllowedExport;

class TfmImportHost : public TfmThreadedWizard {
public:
    QIcon GetImage() const override { return {}; }

private:
    QString GetWizardCaption() const override { return "Import"; }
    TThreadPtr<TWizardThread> CreateWorkThread() override { return nullptr; }
};

using TTable = QList<QStringList>;

/// Shows the run in a frame, and keeps the errors.
struct TImportWatch : IImportProgressReceiver {
    void HandleImportProgress(const TImportProgressMessage& message) override
    {
        if (message.Code == ImportProgressCode::Error)
            Errors << message.Text;
        Frame.HandleImportProgress(message);
    }

    TImportProgressFrame Frame;
    QStringList Errors;
};

/// A table out through the explorer's export wizard in one format, and back through the import worker into an empty
/// copy of it. The values are the awkward ones: NULL, quotes and separators, line breaks, markup, control characters,
/// non-Latin text with an emoji, a number of 28 digits, dates before 1900, and a CLOB beyond the length of a literal.
class FormatRoundTrip : public TShellTest {
protected:
    static constexpr const char* Columns = "ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(400), AMOUNT NUMBER(38,4), "
                                           "BORN DATE, NOTE CLOB";

    FormatRoundTrip()
    {
        RegisterTransferWindows();
        Settings.GetDataExportOptions().AutoSaveFormat = false;
        Sandbox.Execute(QString("CREATE TABLE AWKWARD (%1);"
                                "CREATE TABLE AWKWARD_COPY (%1);")
                            .arg(Columns));
        Sandbox.Execute(
            "INSERT INTO AWKWARD VALUES (1, NULL, NULL, NULL, NULL);"
            "INSERT INTO AWKWARD VALUES (2, 'O''Brien \"Ob\"; a,b|c' || CHR(9) || 'tab', 123456789012345678901234.5678, "
            "TO_DATE('1850-03-04 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'line one' || CHR(13) || CHR(10) || 'line two' "
            "|| CHR(10) || 'three');"
            "INSERT INTO AWKWARD VALUES (3, '<b>bold</b> &amp; <x/>', -0.0001, "
            "TO_DATE('1899-12-31 23:59:58', 'YYYY-MM-DD HH24:MI:SS'), 'bell' || CHR(7) || CHR(27) || 'end');"
            "INSERT INTO AWKWARD VALUES (4, 'Вода Кириллица 日本語 😀', 0, "
            "TO_DATE('2024-02-29 13:05:00', 'YYYY-MM-DD HH24:MI:SS'), RPAD('long ', 4100, 'xy'));");
    }

    TTable Original() const { return Sandbox.Rows("SELECT * FROM AWKWARD ORDER BY ID"); }
    TTable Copied() const { return Sandbox.Rows("SELECT * FROM AWKWARD_COPY ORDER BY ID"); }

    /// The explorer's wizard on AWKWARD, set to the format; a change of the engine before the run is up to `adjust`.
    QString Export(TAllowedExport type, const std::function<void(TExportEngine&)>& adjust = {},
                   const QString& table = "AWKWARD", const QStringList& fields = {})
    {
        routes::explorer::ExportData(Database, {TExplorerObject(&Database, ObjectKind::Table, table, "SCOTT")});
        auto* wizard = dynamic_cast<TfmDataExport*>(AllForms().last());
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return {};
        TDriver ui(*wizard);
        if (!fields.isEmpty())
            wizard->dlFields->SetSelectedCaptions(fields);
        for (int index = 0; wizard->Engine().ExportType.Get() != type; ++index) {
            if (index > AllowedExportCount) {
                ADD_FAILURE() << "the wizard offers no " << EnumName(type);
                return {};
            }
            ui.Set("rgDestFormat", index);
        }
        const QString fileName = Folder.filePath("awkward." + wizard->Engine().GetFileExtension());
        ui.Type("edFileName", fileName);
        if (adjust)
            adjust(wizard->Engine());
        ui.Click("buFinish");
        EXPECT_TRUE(WaitFor([&] {
            return !wizard->IsWorking() && wizard->ExportProgressFrame->LogText().contains("Exported records");
        }));
        const QString log = wizard->ExportProgressFrame->LogText().trimmed();
        EXPECT_TRUE(log.contains("Export finished successfully!\nSkipped records: 0\nExported records: "))
            << EnumName(type) << ": " << log;
        wizard->Close();
        return fileName;
    }

    /// Imports the file into AWKWARD_COPY through the worker, in native mode; answers the errors it reported.
    QStringList Import(const std::function<void(TImportEngine&)>& setUp,
                       TImportModeType mode = TImportModeType::imtSingleCommands, const QString& table = "AWKWARD_COPY")
    {
        Sandbox.Execute("DELETE FROM " + table + ";");
        TOraImportEngine engine;
        engine.DestinationObjectName = "SCOTT." + table;
        engine.ImportModeType = mode;
        engine.Options.CommitType = TCommitType::ctCommitWhenDone;
        setUp(engine);
        TImportWatch watch;
        TThreadPtr<TOraImportDataThread> thread(
            new TOraImportDataThread(*Host, &watch,
                                     {
                                         .CreateEngine = [] { return std::make_unique<TOraImportEngine>(); },
                                         .Engine = &engine,
                                         .Database = &Database,
                                         .DestinationSQL = "SELECT T.*, ROWID FROM " + table + " T",
                                     }));
        thread->Resume();
        EXPECT_TRUE(thread->WaitFor(std::chrono::seconds(30)));
        if (watch.Errors.isEmpty())
            EXPECT_EQ(watch.Frame.paInfo->text(), "Import finished successfully!");
        else
            EXPECT_NE(watch.Frame.paInfo->text(), "Import finished successfully!");
        return watch.Errors;
    }

    QTemporaryDir Folder;
    FormPtr<TfmImportHost> Host = CreateForm<TfmImportHost>();
};

/// The cells in which two tables differ, each cut to a readable length.
QStringList Differences(const TTable& got, const TTable& expected)
{
    const auto cut = [](QString text) {
        text.replace('\r', "\\r").replace('\n', "\\n").replace('\t', "\\t");
        return text.size() > 60 ? text.left(50) + QString("... (%1)").arg(text.size()) : text;
    };
    QStringList differences;
    if (got.size() != expected.size())
        differences << QString("%1 rows instead of %2").arg(got.size()).arg(expected.size());
    for (int row = 0; row < std::min(got.size(), expected.size()); ++row)
        for (int column = 0; column < expected[row].size(); ++column)
            if (got[row].value(column) != expected[row][column])
                differences << QString("row %1 column %2: '%3' instead of '%4'")
                                   .arg(row + 1)
                                   .arg(column + 1)
                                   .arg(cut(got[row].value(column)), cut(expected[row][column]));
    return differences;
}

// XML holds large objects in base64; the statement modes decode them as the universal mode does.
TEST_F(FormatRoundTrip, LargeObjectsOfXmlAreDecodedInEitherMode)
{
    Sandbox.Execute("CREATE TABLE DOCS_COPY (ID NUMBER(10), TITLE NVARCHAR2(60), BODY CLOB, PICTURE BLOB);");
    const QStringList fields{"ID", "TITLE", "BODY", "PICTURE"};
    const QString file = Export(aeXML, {}, "DOCUMENTS", fields);
    const QString columns = "SELECT ID, TITLE, BODY, PICTURE FROM %1 ORDER BY ID";
    const TTable original = Sandbox.Rows(columns.arg("DOCUMENTS"));
    ASSERT_FALSE(original.isEmpty());
    for (const TImportModeType mode : {TImportModeType::imtSingleCommands, TImportModeType::imtUniversal}) {
        SCOPED_TRACE(EnumName(mode));
        const QStringList errors = Import(
            [&](TImportEngine& e) {
                e.ImportType = TImportType::itXML;
                e.FileName = file;
                e.Map = QStringList{"ID=ID", "TITLE=TITLE", "BODY=BODY", "PICTURE=PICTURE"};
            },
            mode, "DOCS_COPY");
        EXPECT_EQ(errors, QStringList{});
        EXPECT_EQ(Differences(Sandbox.Rows(columns.arg("DOCS_COPY")), original), QStringList{});
    }
}

} // namespace
} // namespace quillon::test
