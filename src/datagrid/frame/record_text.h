#pragma once

// Records on the clipboard: a line of names and a line for each record, with quoted values between tabs.

#include "dataset/value.h"

namespace quillon {

/// The text from which a field gets the same value back.
QString GetFieldDisplayText(const TValue& value);
/// NULL adds nothing between its tabs.
void AppendRecordText(QString& text, const QList<TValue>& values);

class TRecordReader {
public:
    /// The text must outlive the reader.
    explicit TRecordReader(QStringView text) : m_text(text) {}

    bool AtEnd() const { return m_position >= m_text.size(); }
    /// Texts, and NULL for an empty field. Nothing for a malformed record, which is skipped.
    std::optional<QList<TValue>> ReadRecord();

private:
    bool AtFieldEnd() const;
    TValue ReadPlain();
    std::optional<QString> ReadQuoted();

    QStringView m_text;
    qsizetype m_position = 0;
};

} // namespace quillon
