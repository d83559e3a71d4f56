#pragma once

#include "foundation/safe_thread.h"
#include "sqltext/script/statement.h"

#include <QTimer>

namespace quillon {

class TParserThread;

/// Keeps an editor's text split into statements, a second behind the typing and on a thread of low priority. The object
/// lives on the GUI thread.
class TBackgroundParser {
public:
    explicit TBackgroundParser(std::function<QString()> getText);
    ~TBackgroundParser();

    /// Cheap enough for every key.
    void TextChanged();
    /// A split has been started since the last change of the text.
    bool IsUpToDate() const;
    /// The statement around the character or, between two, the next one; after the end, the last. Null when there are
    /// none or the split is behind the text. A split that is still running is waited for.
    TStatementPtr FindStatementAt(qint64 offset);

private:
    void StartThread();

    std::function<QString()> m_getText;
    QTimer ThreadTimer;
    TThreadPtr<TParserThread> m_thread;
};

} // namespace quillon
