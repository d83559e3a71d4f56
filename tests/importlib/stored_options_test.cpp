// The options that import templates store, against a file that was saved before: they must load and save the same.

#include "foundation/files.h"
#include "foundation/ini_file.h"
#include "importlib/access/access_importer.h"
#include "importlib/dbf/dbf_importer.h"
#include "importlib/html/html_importer.h"
#include "importlib/office/docx_importer.h"
#include "importlib/office/open_document_importers.h"
#include "importlib/office/xlsx_importer.h"
#include "importlib/text/text_importer.h"
#include "importlib/xls/xls_importer.h"
#include "importlib/xml/xml_doc_importer.h"
#include "importlib/xml/xml_importer.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

QString Fixture(const QString& name)
{
    return QString::fromUtf8(ReadFileBytes(test::SourcePath("tests/importlib/data/" + name)));
}

/// Loads the template into a new importer of each kind and saves it into an empty file, under a line that names the
/// kind.
QString SavedOptions(const QString& input)
{
    TIniFile stored;
    stored.SetText(input);
    const auto save = [&](const char* name, TFennick3&& importer) {
        importer.LoadOptions(stored);
        TIniFile saved;
        importer.SaveOptions(saved);
        return QString("; ") + name + "\n" + saved.Text();
    };
    return save("ASCII", TFennick3ASCII()) + save("XLS", TFennick3XLS()) + save("Xlsx", TFennick3Xlsx())
           + save("Docx", TFennick3Docx()) + save("ODS", TFennick3ODS()) + save("ODT", TFennick3ODT())
           + save("DBF", TFennick3DBF()) + save("HTML", TFennick3HTML()) + save("XML", TFennick3XML())
           + save("XMLDoc", TFennick3XMLDoc()) + save("Access", TADO_Fennick3Access());
}

TEST(StoredOptions, TemplatesOfEveryImportLoadAndSaveAsBefore)
{
    EXPECT_EQ(SavedOptions(Fixture("template_in.ini")), Fixture("template_out.ini"));
}

// Saving what was loaded hides a key read into the wrong option, so what the import will do is checked after loading.
TEST(StoredOptions, EachKeyOfARunSetsItsOwnOption)
{
    TIniFile stored;
    stored.SetText(Fixture("template_in.ini"));
    TFennick3ASCII importer;
    importer.LoadOptions(stored);
    EXPECT_FALSE(importer.CommitAfterDone);
    EXPECT_EQ(importer.CommitRecCount, 250);
    EXPECT_EQ(importer.ImportRecCount, 0);
    EXPECT_TRUE(importer.ErrorLog);
    EXPECT_EQ(importer.ErrorLogFileName, "/tmp/Журнал.log");
    EXPECT_FALSE(importer.RewriteErrorLogFile);
    EXPECT_TRUE(importer.ShowErrorLog);
    EXPECT_EQ(static_cast<int>(importer.ImportDestination), 4);
    EXPECT_EQ(importer.ImportMode, qimInsertAll) << "a mode beyond the last is read as the first";
    EXPECT_EQ(importer.GridCaptionRow, 2);
    EXPECT_EQ(importer.GridStartRow, 3);
    EXPECT_FALSE(importer.ImportEmptyRows);
    EXPECT_TRUE(importer.AutoTrimValue);
}

// A string grid without a row of captions names its columns by their numbers from 0, and so does a template.
TEST(StoredOptions, TheFormatsOfAGridWithoutCaptionsGoByTheNumbersOfItsColumns)
{
    TStringGridModel cells;
    cells.Cover(1, 0);
    TFennick3ASCII importer;
    importer.StringGrid = &cells;
    TIniFile stored;
    stored.SetText(
        "[BASE]\nImportDestination=3\nGridCaptionRow=-1\n\n[DATA_FORMATS_0]\nConstantValue=a\n\n[DATA_FORMATS_2]\nConstantValue=c\n");
    importer.LoadOptions(stored);
    ASSERT_EQ(importer.ImportDestination, qidStringGrid);
    ASSERT_EQ(importer.FieldFormats.size(), 1);
    EXPECT_EQ(importer.FieldFormats[0].FieldName, "0");
    EXPECT_EQ(importer.FieldFormats[0].ConstantValue, "a");
}

} // namespace
} // namespace quillon
