#pragma once

#include "reportengine/report.h"
#include "sandbox/support/sandbox_database.h"

#include <gtest/gtest.h>

namespace quillon::test {

/// The departments with their employees grouped by job: a subtotal for each job, a total for each department, the
/// total of all, and "Page N of M" at the foot of each page. The queries name the database component "Sample".
TReport DeptEmpReport(const QString& empTable = "EMP");

/// A text object at the left of a band, with room for the text.
TReportObject TextAt(const QString& name, double left, double width, const QString& text);

/// A master data band that prints its objects once for each row of the data set.
TReportBand RowsOf(const QString& dataSet, std::vector<TReportObject> objects, const QString& name = "M");

/// The lines that the staff report prints, from the sandbox's own sums, in their order.
QStringList StaffLines(const TSandboxDatabase& sandbox);

/// Each text is found after the one before it.
testing::AssertionResult InOrder(const QString& text, const QStringList& expected);

} // namespace quillon::test
