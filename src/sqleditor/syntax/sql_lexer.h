#pragma once

// The lexer of the editor. Unlike the tokenizers of sqltext it reads one line of UTF-8 at a time, from a state that
// fits in a number, so a change costs only the lines that are looked at.

#include "settings/editor/editor_colors.h"

#include <string_view>
#include <vector>

namespace quillon {

class TWordSet;

enum class SyntTokenType : quint8 { Unknown = 0, Comment = 1, Identifier = 2, Symbol = 3, String = 4, Number = 5 };

/// A token within its line, in bytes. A comment or string of several lines is one token on each.
struct TLexToken {
    int Start;
    int End;
    SyntTokenType Type;
    TEditorColor Style;
};

/// What is open at the end of a line.
struct TLexState {
    enum Mode : unsigned { Code, InComment, InString, InQuotedString };

    unsigned Open : 2 = Code;
    /// The byte that, with a quote after it, ends a q'...' string.
    unsigned Closer : 8 = 0;
    /// The blocks and brackets that are open.
    unsigned Depth : 9 = 0;
    unsigned InStatement : 1 = 0;
    unsigned AfterEnd : 1 = 0;
    unsigned InClause : 1 = 0;
    /// The statement is a SQL*Plus command, which its line ends unless a hyphen continues it.
    unsigned InCommand : 1 = 0;
    unsigned Unused : 9 = 0;

    int FoldLevel() const { return int(Depth + InStatement) + (Open == InComment ? 1 : 0); }
};

/// Replaces the tokens by those of the line, and answers the state after it.
TLexState LexLine(std::string_view line, TLexState state, std::vector<TLexToken>& tokens);

const TWordSet& SqlDataTypes();
const TWordSet& SqlFunctions();
const TWordSet& SqlKeywords();
/// The parameters of a built-in function; nothing for another word.
std::optional<QString> SqlFunctionParameters(const QString& name);

} // namespace quillon
