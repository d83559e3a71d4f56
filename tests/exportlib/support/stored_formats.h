#pragma once

#include "exportlib/format_options.h"

#include <gtest/gtest.h>

namespace quillon::test {

/// The data formats that the stored settings and templates of the tests hold, each away from its default.
inline void ExpectTheStoredFormats(const TExportFormats& formats)
{
    EXPECT_EQ(*formats.IntegerFormat, "#,##0");
    EXPECT_EQ(*formats.FloatFormat, "0.000");
    EXPECT_EQ(*formats.DateFormat, "dd.mm.yyyy");
    EXPECT_EQ(*formats.TimeFormat, "hh:nn");
    EXPECT_EQ(*formats.DateTimeFormat, "dd.mm.yyyy hh:nn:ss");
    EXPECT_EQ(*formats.CurrencyFormat, "0.00 EUR");
    EXPECT_EQ(*formats.BooleanTrue, "yes");
    EXPECT_EQ(*formats.BooleanFalse, "no");
    EXPECT_EQ(*formats.NullString, "(null)");
    EXPECT_EQ(*formats.DecimalSeparator, u',');
    EXPECT_EQ(*formats.ThousandSeparator, u'.');
    EXPECT_EQ(*formats.DateSeparator, u'.');
    EXPECT_EQ(*formats.TimeSeparator, u':');
}

} // namespace quillon::test
