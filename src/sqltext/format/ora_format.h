#pragma once

#include "sqltext/format/sql_format.h"

namespace quillon {

/// The formatter of Oracle SQL and PL/SQL. A block lasts until its slash line.
class TOraSQLFormat : public TSQLFormat {
public:
    TOraSQLFormat();

protected:
    bool CanFormatQuery() const override;
    bool IsAlterWord() const override;
    bool IsBlockOpenWord() const override;
    bool IsBlockCloseWord() const override;
    bool IsBlockStartWord() const override;
    bool IsBlockEndWord() const override;
    bool IsStatementEnd() const override;
    bool IsBreakBeforeWord() const override;
    bool IsWordPair() const override;
    int GetKindWordLimit() const override { return 5; }
    void DetectObjectKind() override;
    void UpdateBlockLevel() override;

private:
    static const TKindWords OraObjectWords;
};

} // namespace quillon
