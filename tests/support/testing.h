#pragma once

// What every test file includes: GoogleTest, readable Qt values in its messages, and files and programs.

#include "support/environment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& stream, const QString& text)
{
    return stream << text.toStdString();
}

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << testing::PrintToString(bytes.toStdString());
}

/// A literal that is compared with a QString is printed as text, not as an address.
template <>
class testing::internal::FormatForComparison<const char*, QString> {
public:
    static std::string Format(const char* text) { return PrintToString(QString(text)); }
};

namespace quillon::test {

/// Matches a QString that contains the text.
MATCHER_P(Contains, text, "")
{
    return arg.contains(text);
}

/// The file's content; the test fails when it cannot be read.
QByteArray ReadBytes(const QString& path);

/// Writes the file, and its folder if need be, and answers the path.
QString WriteBytes(const QString& path, const QByteArray& content);

/// Runs a program to its end and answers its standard output; the test fails unless it exits with 0.
QString RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});

/// What a reader we did not write finds in a PDF file, laid out as on the page; a form feed ends each page.
QString PdfText(const QString& fileName);

/// The same, page by page.
QStringList PdfPages(const QString& fileName);

/// The number of pages of a PDF file, as that reader tells; -1 when it tells none.
int PdfPageCount(const QString& fileName);

} // namespace quillon::test
