#include "dataset/data_set.h"
#include "dataset/support/printing.h"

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

} // namespace
} // namespace quillon
