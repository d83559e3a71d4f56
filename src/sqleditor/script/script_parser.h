#pragma once

#include "sqleditor/script/statement_tree.h"
#include "sqltext/script/ora_parser.h"
#include "sqltext/script/parser_thread.h"

namespace quillon {

/// Splits the text of a script window on a thread of its own and builds its statement tree. It tells the window how
/// far it has come a few times per parse; the calls reach the window on the GUI thread.
class TOraParserThread final : public TBaseParserThread {
public:
    explicit TOraParserThread(QString text);
    ~TOraParserThread() override;

    /// Off while a run shows its own progress in the same place.
    std::atomic<bool> ReportsProgress = true;
    /// From 0 to 100.
    std::function<void(int percent)> OnProgress;
    std::function<void(std::shared_ptr<const TOraStatementsTree> tree)> OnParsed;

private:
    void Execute() override;
    void SetProgressMax(qint64 maximum) override;
    void HandleStatement(const TBaseStatement& statement);
    void Report(qint64 position);

    const QString m_text;
    TOraParser m_parser;
    qint64 m_maximum = 0;
    qint64 m_step = 10;
    qint64 m_counted = 0;
};

} // namespace quillon
