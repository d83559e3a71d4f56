#pragma once

// A text that lists everything a query model holds, so that two models can be compared in a test.

#include "querybuilder/model/query_tree.h"

namespace quillon::test {

QString Describe(const TQBSelectParser& parser);
/// Every page of the tree, in order, with its name, flags and model.
QString Describe(const TQBQueryTree& tree);

} // namespace quillon::test
