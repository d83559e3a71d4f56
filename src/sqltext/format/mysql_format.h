#pragma once

#include "sqltext/format/sql_format.h"

namespace quillon {

/// The formatter of MySQL. Unlike the others it lays statements out anew and does not keep their lines.
class TMySQLFormat : public TSQLFormat {
public:
    TMySQLFormat();

protected:
    void StartRun() override;
    void FormatToken() override;
    bool IsQueryEndWord() const override { return false; }
    bool CanFormatQuery() const override { return !Follows({"BEFORE", "AFTER", "ON"}); }
    TPiece FormatDDLToken() override;

private:
    enum class Block { None, If, Repeat, Begin, Characteristics, Parameters, Case, Loop, While, Returns };

    Block Top() const { return m_blocks.empty() ? Block::None : m_blocks.back(); }
    bool InBody() const;
    bool ClosesTop(const TBigToken& token) const;
    void Push(Block block);
    void OpenBlock();
    void CloseBlock();
    qsizetype BodyIndent(int levelsOut = 0) const;

    void StartStatement();
    void FormatStatementPiece();
    void LayOutBody(TPiece& piece);
    void LayOutHeading(TPiece& piece);
    void LayOutRoutine(TPiece& piece);
    void StartLine(TPiece& piece, qsizetype indent);
    void EndLine(TPiece& piece, qsizetype nextIndent);

    std::vector<Block> m_blocks;
    qsizetype m_nextIndent = 0; ///< of the line that the last piece has asked for
};

} // namespace quillon
