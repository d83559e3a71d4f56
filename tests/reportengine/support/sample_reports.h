#pragma once

#include "reportengine/report.h"

namespace quillon::test {

/// The departments with their employees grouped by job: a subtotal for each job, a total for each department, the
/// total of all, and "Page N of M" at the foot of each page. The queries name the database component "Sample".
TReport DeptEmpReport(const QString& empTable = "EMP");

/// A text object at the left of a band, with room for the text.
TReportObject TextAt(const QString& name, double left, double width, const QString& text);

} // namespace quillon::test
