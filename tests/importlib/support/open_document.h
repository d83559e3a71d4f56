#pragma once

#include "importlib/office/open_document_importers.h"
#include "importlib/support/import_test.h"
#include "importlib/support/zip_builder.h"

namespace quillon::test {

/// A file of the name given (a spreadsheet by default) whose content holds one table "T" of the rows given. The rows
/// may take "<r", "<c" and
/// "<p" for the row, cell and paragraph tags, "<x/>" for a covered cell, and "rep-" and "span-" for the counts.
inline QString OpenDocument(QString rows, const QString& name = "a.ods")
{
    static constexpr std::pair<const char*, const char*> Shorthand[] = {{"<r", "<table:table-row"},
                                                                        {"</r>", "</table:table-row>"},
                                                                        {"<c", "<table:table-cell"},
                                                                        {"</c>", "</table:table-cell>"},
                                                                        {"<p>", "<text:p>"},
                                                                        {"</p>", "</text:p>"},
                                                                        {"<x/>", "<table:covered-table-cell/>"},
                                                                        {"rep-rows", "table:number-rows-repeated"},
                                                                        {"rep-cols", "table:number-columns-repeated"},
                                                                        {"span-rows", "table:number-rows-spanned"},
                                                                        {"span-cols", "table:number-columns-spanned"}};
    for (const auto& [shorthand, full] : Shorthand)
        rows.replace(shorthand, full);
    return TempFile(
        name, MakeZip({{"content.xml", "<d><table:table table:name='T'>" + rows.toUtf8() + "</table:table></d>"}}));
}

} // namespace quillon::test
