#pragma once

// The compiled form of a grammar in the pattern language, which README.md describes.

#include "foundation/errors.h"

#include <QString>

#include <bitset>
#include <memory>
#include <variant>
#include <vector>

namespace quillon {

/// A place in a text; all three count from 1. Lines end at LF, and CR takes no column.
struct TTextPosition {
    static TTextPosition At(QStringView text, qsizetype offset);
    bool operator==(const TTextPosition&) const = default;

    qsizetype Position = 0;
    qsizetype Line = 0;
    qsizetype Column = 0;
};

/// A fault in a grammar.
class ECommonParser : public EError {
public:
    ECommonParser(QString message, TTextPosition where) : EError(std::move(message)), Where(where) {}

    TTextPosition Where;
};

class EParserFormat : public ECommonParser {
    using ECommonParser::ECommonParser;
};

class EParserNotFound : public ECommonParser {
    using ECommonParser::ECommonParser;
};

class ECharSetNotFound : public ECommonParser {
    using ECommonParser::ECommonParser;
};

/// A set of the character codes 0 to 255. Every higher character counts as 255.
struct TPatternCharSet : std::bitset<256> {
    static size_t CodeOf(QChar character) { return std::min<size_t>(character.unicode(), 255); }
    bool Contains(QChar character) const { return (*this)[CodeOf(character)]; }
};

struct TParserNotion;

struct TStringPatternLink {
    QString Text;
};

struct TNotionPatternLink {
    QString NotionName;
    const TParserNotion* Notion = nullptr;
};

struct TCharSetPatternLink {
    QString SetName;
    TPatternCharSet Set;
};

/// An element to match, and the group of links that follows it.
struct TPatternLink {
    enum class GroupKind { None, Choice, Option, Sequence };

    std::variant<TStringPatternLink, TNotionPatternLink, TCharSetPatternLink> Element;
    bool Repeat = false;
    bool Negate = false;
    GroupKind Kind = GroupKind::None;
    std::vector<TPatternLink> Group;
};

/// A named rule, and the scope of the definitions inside it. Its links are its alternatives.
struct TParserNotion {
    /// The nearest definition of that name in this notion or an enclosing one, or null.
    const TParserNotion* FindNotion(const QString& name) const;
    const TPatternCharSet* FindCharSet(const QString& name) const;

    /// A notion whose name begins with a digit makes no section.
    bool IsTransparent() const { return !Name.isEmpty() && Name.front().isDigit(); }

    const TParserNotion* Parent = nullptr;
    QString Name;
    bool AutoSpace = true;
    const TParserNotion* Space = nullptr;
    std::vector<std::pair<QString, TPatternCharSet>> CharSets;
    std::vector<std::unique_ptr<TParserNotion>> Notions;
    std::vector<TPatternLink> Links;
};

/// The root notion of a grammar, with all names resolved. Throws ECommonParser.
std::unique_ptr<TParserNotion> CompileGrammar(const QString& text);

[[noreturn]] void RaiseNotionNotFound(const QString& name, TTextPosition where);

} // namespace quillon
