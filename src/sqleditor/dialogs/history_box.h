#pragma once

#include <QComboBox>

namespace quillon {

/// An edit with a list of its earlier texts, the newest first, which is stored below the program's MRU key.
class THistoryBox : public QComboBox {
public:
    THistoryBox(const QString& keyName, QWidget* parent);

    /// Puts the text at the top of the stored list.
    void Remember();

private:
    QString m_key;
};

} // namespace quillon
