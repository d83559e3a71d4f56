#include "dataset/data_set.h"
#include "dataset/row_store.h"
#include "dataset/support/printing.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

/// A source's own form of a number: its digits with the sign last, as "521-" for -125.
TValue ReversedDigits(QByteArrayView bytes)
{
    QByteArray text = bytes.toByteArray();
    std::reverse(text.begin(), text.end());
    return *TDecimal::Parse(QString::fromLatin1(text));
}

TEST(RowStore, ColumnsInTheSourcesFormReadAsTheirDecoderMakesThem)
{
    // The first column has a decoder, the second holds UTF-8, the third a value; a long form is kept decoded.
    const QByteArray longForm = QByteArray(4500, '1') + '.' + '0';
    const std::pair<QByteArray, TValue> forms[] = {
        {"521-", -125},
        {"5.0", TDecimal::FromDigits(false, "5", 0)},
        {"0", 0},
        {longForm, ReversedDigits(longForm)},
    };
    for (const bool unpacked : {false, true}) {
        TRowStore store(unpacked);
        store.SetDecoders({ReversedDigits});
        for (int round = 0; round < 2; ++round) {
            for (const auto& [form, value] : forms) {
                const std::vector<std::optional<QByteArrayView>> handed = {form, QByteArrayView("Zürich"),
                                                                           std::nullopt};
                TRow row{TValue(), TValue(), 2.5};
                const TRowId id = store.Take(row, handed);
                EXPECT_EQ(store.Row(id, 3), (TRow{value, QString("Zürich"), 2.5})) << form.left(10).toStdString();
                EXPECT_EQ(store.Value(id, 0), value) << unpacked;
            }
            // The decoders outlast the rows.
            store.Clear();
        }
        // A NULL, and a value that replaces the form, are kept as any other value.
        const TRowId id = store.Add(TRow{TValue(), TValue(), TValue()}, std::vector<std::optional<QByteArrayView>>(3));
        EXPECT_EQ(store.Row(id, 3), TRow(3));
        store.Replace(id, TRow{QString("521-"), 1, TValue()});
        EXPECT_EQ(store.Row(id, 3), (TRow{QString("521-"), 1, TValue()}));
    }
}

TEST(RowStore, BytesThatAreNoCharacterOfUtf8ReadAsALenientDecoderReadsThem)
{
    // Beyond U+10FFFF, an overlong form of four bytes, and a well-formed character of four bytes, each also read into
    // the room of a text that a cleared store kept.
    for (const QByteArray& bytes :
         {QByteArray("a\xF4\x90\x80\x80"), QByteArray("\xF0\x80\x80\x80"), QByteArray("\xF0\x9F\x98\x80")}) {
        for (const bool unpacked : {false, true}) {
            TRowStore store(unpacked);
            TRow row{TValue()};
            const std::vector<std::optional<QByteArrayView>> before = {QByteArrayView("0123456789abcdef")};
            store.Take(row, before);
            store.Clear();
            const std::vector<std::optional<QByteArrayView>> handed = {QByteArrayView(bytes)};
            const TRowId id = store.Take(row, handed);
            EXPECT_EQ(store.Value(id, 0), TValue(QString::fromUtf8(bytes))) << bytes.toHex().toStdString();
        }
    }
}

/// Row `i`: a number, a text whose length runs up past what is packed, a decimal and a large object now and then.
TRow RowNumber(int i)
{
    return {qint64(i) * (i % 2 ? -1 : 1), QString((i * 37) % 4100, QChar(u'a' + i % 26)),
            *TDecimal::Parse(QString::number(i) + ".25"), i % 50 ? TValue() : TValue(QByteArray(5000, char(i)))};
}

TEST(RowStore, KeepsEveryRowThroughManyBlocksAndReplacesOneAlone)
{
    for (const bool unpacked : {false, true}) {
        SCOPED_TRACE(unpacked);
        TRowStore store(unpacked);
        constexpr int Rows = 3000;
        for (int i = 0; i < Rows; ++i)
            ASSERT_EQ(store.Add(RowNumber(i)), i);
        EXPECT_EQ(store.Count(), Rows);
        // Longer and shorter contents than the rows had.
        store.Replace(10, RowNumber(2999));
        store.Replace(2999, RowNumber(0));
        store.Replace(0, TRow{TValue(), "", TValue(), true});
        for (int i = 0; i < Rows; ++i) {
            const TRow expected = i == 0 ? TRow{TValue(), "", TValue(), true}
                                         : RowNumber(i == 10     ? 2999
                                                     : i == 2999 ? 0
                                                                 : i);
            ASSERT_EQ(store.Row(i, 4), expected) << i;
            ASSERT_EQ(store.Value(i, 1), expected[1]) << i;
        }
        EXPECT_EQ(store.Count(), Rows);
    }
}

TEST(RowStore, ReadsEachValueOfARowWhoseLengthsRunAcrossTheShortOnes)
{
    // A short length shares its byte with the tag, a longer one follows it; each column is found past all before it.
    TRow row;
    std::vector<std::optional<QByteArrayView>> handed;
    QList<QByteArray> utf8;
    for (const int length : {0, 1, 14, 15, 16, 127, 128, 255, 4000}) {
        row.push_back(QString(length, u'x'));
        row.push_back(QByteArray(length, 'y'));
        utf8.append(QByteArray(length, 'z'));
        row.push_back(qint64(-length));
    }
    for (const QByteArray& text : utf8)
        handed.insert(handed.end(), {std::nullopt, std::nullopt, std::nullopt, text});
    TRowStore store;
    const TRowId plain = store.Add(row);
    std::vector<TValue> withHanded;
    for (qsizetype at = 0; at < utf8.size(); ++at)
        withHanded.insert(withHanded.end(), {row[3 * at], row[3 * at + 1], row[3 * at + 2], TValue()});
    const TRowId fromBytes = store.Add(withHanded, handed);
    for (int column = 0; column < std::ssize(row); ++column)
        ASSERT_EQ(store.Value(plain, column), row[column]) << column;
    EXPECT_EQ(store.Row(plain, int(row.size())), row);
    for (int column = 0; column < std::ssize(withHanded); ++column) {
        const TValue expected = column % 4 == 3 ? TValue(QString::fromUtf8(utf8[column / 4])) : withHanded[column];
        ASSERT_EQ(store.Value(fromBytes, column), expected) << column;
    }
}

TEST(RowStore, GivesTheColumnsAskedForAndNoRowBeyondItsEnd)
{
    for (const bool unpacked : {false, true}) {
        SCOPED_TRACE(unpacked);
        TRowStore store(unpacked);
        store.Add(TRow{qint64(1), "a", 2.5});
        store.Add(TRow{qint64(2), "b", TValue()});
        EXPECT_EQ(store.Row(1, 2), (TRow{qint64(2), "b"}));
        TRow room{"old", "values", "and", "more"};
        store.ReadRow(0, 3, room);
        EXPECT_EQ(room, (TRow{qint64(1), "a", 2.5}));
        EXPECT_EQ(store.Value(0, 2), TValue(2.5));
        EXPECT_THROW(store.Value(2, 0), std::out_of_range);
        EXPECT_THROW(store.Row(-1, 1), std::out_of_range);

        // Cleared, it starts again from the first id.
        store.Clear();
        EXPECT_EQ(store.Count(), 0);
        EXPECT_THROW(store.Value(0, 0), std::out_of_range);
        EXPECT_EQ(store.Add(TRow{qint64(3), "c", TValue()}), 0);
        EXPECT_EQ(store.Row(0, 3), (TRow{qint64(3), "c", TValue()}));
    }
}

TEST(RowStore, AOneWayStoreLetsItsLargeObjectsGoWhenCleared)
{
    // A cleared row keeps only what owns no memory but its own room, such as texts, for the rows to come.
    const QByteArray picture(6000, 'p');
    TRowStore store(true);
    TRow row{qint64(1), "text", picture, 0.5};
    store.Take(row, {});
    EXPECT_FALSE(picture.isDetached());
    store.Clear();
    EXPECT_TRUE(picture.isDetached());
    row = {qint64(2), "next", TValue(), TValue()};
    store.Take(row, {});
    EXPECT_EQ(store.Row(0, 4), (TRow{qint64(2), "next", TValue(), TValue()}));
    // Nor does a row taken or replaced after a clearing that had nothing to let go keep one.
    for (const bool replaced : {false, true}) {
        store.Clear();
        row = {qint64(3), replaced ? TValue() : TValue(picture)};
        store.Take(row, {});
        if (replaced)
            store.Replace(0, TRow{qint64(3), picture});
        EXPECT_FALSE(picture.isDetached()) << replaced;
        store.Clear();
        EXPECT_TRUE(picture.isDetached()) << replaced;
    }
}

} // namespace
} // namespace quillon
