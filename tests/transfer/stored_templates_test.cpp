// Templates written by an earlier version of the program load unchanged, and are written back byte for byte.

#include "exportlib/support/stored_formats.h"
#include "foundation/files.h"
#include "support/testing.h"
#include "transfer/export/export_engine.h"
#include "transfer/export/export_template_file.h"
#include "transfer/import/import_engine.h"

#include <QTemporaryDir>

namespace quillon {
namespace {

QString Stored(const QString& name)
{
    return test::SourcePath("tests/transfer/data/templates/" + name);
}

class StoredTemplates : public testing::Test {
protected:
    QString Path(const QString& name) const { return Folder.filePath(name); }

    QTemporaryDir Folder;
};

TEST_F(StoredTemplates, AnExportTemplateWithEveryDataFormatLoadsAndIsWrittenBackAsItWas)
{
    TExportEngine engine;
    LoadExportTemplate(engine, Stored("staff_csv.exp"));
    EXPECT_EQ(*engine.ExportType, TAllowedExport::aeCSV);
    EXPECT_EQ(*engine.FileName, "/data/staff.csv");
    EXPECT_EQ(*engine.ExportedFields, (QStringList{"ID", "NAME"}));
    const TExportFormats& formats = engine.Formats;
    test::ExpectTheStoredFormats(formats);
    EXPECT_EQ(engine.ASCII.CSVComma, u';');

    SaveExportTemplate(engine, Path("again.exp"));
    EXPECT_EQ(test::ReadBytes(Path("again.exp")), test::ReadBytes(Stored("staff_csv.exp")));
}

TEST_F(StoredTemplates, AnEmptyNullTextAndAMissingThousandSeparatorStayEmpty)
{
    TExportEngine engine;
    engine.Formats.NullString = "before";
    LoadExportTemplate(engine, Stored("empty_null_sql.exp"));
    EXPECT_EQ(*engine.ExportType, TAllowedExport::aeSQL);
    EXPECT_EQ(*engine.Formats.NullString, "");
    EXPECT_TRUE(engine.Formats.ThousandSeparator->isNull());
    EXPECT_EQ(*engine.Formats.DateSeparator, u'-');

    SaveExportTemplate(engine, Path("again.exp"));
    EXPECT_EQ(test::ReadBytes(Path("again.exp")), test::ReadBytes(Stored("empty_null_sql.exp")));
}

TEST_F(StoredTemplates, AnImportTemplateLoadsAndIsWrittenBackAsItWas)
{
    TImportEngine engine;
    engine.IniFileName = Stored("staff_csv.imt");
    engine.IniRootSection = "Import";
    ASSERT_TRUE(engine.TryLoadFromIni()) << engine.LastError().toStdString();
    EXPECT_EQ(*engine.ImportType, TImportType::itCSV);
    EXPECT_EQ(*engine.Delimiter, u';');
    EXPECT_EQ(*engine.CSVSkipLines, 1);
    EXPECT_EQ(*engine.Map, (QStringList{"ID=1", "NAME=2"}));
    EXPECT_EQ(*engine.Formats.NullValues, "Null\nnone");
    EXPECT_EQ(*engine.Options.ImportMode, qimUpdate);
    EXPECT_EQ(*engine.Options.KeyColumns, QStringList{"ID"});
    ASSERT_EQ(engine.FieldFormats.size(), 1);
    EXPECT_EQ(engine.FieldFormats[0].CharCase, iccUpper);
    EXPECT_EQ(engine.FieldFormats[0].GeneratorValue, 5'000'000'000);
    ASSERT_EQ(engine.FieldFormats[0].Replacements.size(), 1);
    EXPECT_EQ(engine.FieldFormats[0].Replacements[0].ReplaceWith, "Mister");

    ASSERT_TRUE(engine.SaveTemplate(Path("again.imt")));
    EXPECT_EQ(test::ReadBytes(Path("again.imt")), test::ReadBytes(Stored("staff_csv.imt")));
}

} // namespace
} // namespace quillon
