#pragma once

#include "dataset/memory_data_set.h"
#include "exportlib/file_exporter.h"
#include "foundation/files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillon::test {

/// Python that reads the records of the workbook stream of "out" as (id, data), with the reader's own compound file
/// code.
inline const QString ReadXlsRecords = "import struct, sys, xlrd.compdoc\n"
                                      "d = xlrd.compdoc.CompDoc(open('out', 'rb').read(), logfile=sys.stderr)"
                                      ".get_named_stream('Workbook')\n"
                                      "records, at = [], 0\n"
                                      "while at + 4 <= len(d):\n"
                                      "    i, n = struct.unpack_from('<HH', d, at)\n"
                                      "    records.append((i, d[at + 4:at + 4 + n]))\n"
                                      "    at += 4 + n\n";

/// A folder for the results, three tables, and Python as the reader that judges them.
class TExportTest : public ::testing::Test {
protected:
    using enum TFieldType;

    QString Path(const QString& name) const { return Folder.filePath(name); }
    std::string Content(const QString& name) const { return ReadFileBytes(Path(name)).toStdString(); }

    /// Exports with English settings, and answers the file's content.
    std::string Run(TZundel4Text& exporter, TDataSet& data, const QString& name = "out")
    {
        exporter.Formats = Formats;
        exporter.DataSet = &data;
        exporter.FileName = Path(name);
        exporter.Execute();
        return Content(name);
    }

    /// Writes one cell, "x" under the caption "A", and answers what the script prints of the file.
    std::string WriteOneCell(TZundel4Text& exporter, const QString& name, const QString& script)
    {
        TMemoryDataSet cell{{{"A"}}, {{QString("x")}}};
        Run(exporter, cell, name);
        return Python(script);
    }

    /// Runs a script in the folder, and answers what it printed and its errors.
    std::string Python(const QString& script) const
    {
        QProcess python;
        python.setWorkingDirectory(Folder.path());
        python.setProcessChannelMode(QProcess::MergedChannels);
        python.start("/usr/bin/python3", {"-X", "utf8", "-W", "ignore", "-c", script});
        EXPECT_TRUE(python.waitForFinished(-1));
        return python.readAll().trimmed().toStdString();
    }

    static std::vector<TRow> Numbered(int count)
    {
        std::vector<TRow> rows;
        for (int number = 1; number <= count; ++number)
            rows.push_back({number});
        return rows;
    }

    QTemporaryDir Folder;
    TZundelFormats Formats{TFormatSettings::Invariant()};
    TMemoryDataSet People{{{"ID", ftInteger}, {"NAME", ftString, 10}}, {{1, "Ann \"A\""}, {2, "B;C"}}};
    TMemoryDataSet Numbers{{{"N", ftInteger}}, Numbered(25)};
    TMemoryDataSet Awkward{
        {{"ID", ftLargeint}, {"A <b>", ftWideString, 50}, {"SUM", ftFMTBcd}, {"DAY", ftDateTime}, {"DATA", ftOraBlob}},
        {{9007199254740993, "'\",<&>\\ Жук 😀\x01", 1234.5, QDate(1850, 3, 4), QByteArray("\0\xFF'", 3)},
         {2, "a\nb", TValue(), QDate(2008, 1, 1), TValue()}}};
};

} // namespace quillon::test
