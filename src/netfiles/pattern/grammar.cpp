/*
 * Turns the text of a grammar into a tree of notions by recursive descent. Compile makes two
 * passes: the first reads definitions and links and leaves the links with bare names, the second
 * fills in the sets and notions that the names stand for. The split lets a link name a notion that
 * is defined later, or the one that contains it. Lookups start in a notion and go outwards through
 * its parents. A fault ends the work with an exception that carries a text position.
 */
#include "netfiles/pattern/grammar.h"
#include "netfiles/pattern/str_iterator.h"

#include "foundation/format.h"

namespace quillon {
namespace {

class TGrammarCompiler {
public:
    explicit TGrammarCompiler(const QString& text) { m_cursor.SetText(text); }

    std::unique_ptr<TParserNotion> Compile()
    {
        auto root = std::make_unique<TParserNotion>();
        ReadBody(*root);
        Resolve(*root);
        return root;
    }

private:
    TTextPosition Where() const { return m_cursor.Where(); }
    // At the end this gives a null character, so lookahead such as PeekName and PeekLink is simply
    // false there.
    QChar Peek() const { return m_cursor.AtEnd() ? QChar() : m_cursor.CurrentChar(); }
    bool PeekAny(QStringView characters) const { return characters.contains(Peek()); }
    // Letters beyond ASCII do not belong to a name, so "é" ends one.
    bool PeekName() const { return Peek() == u'_' || (Peek() < QChar(0x80) && Peek().isLetterOrNumber()); }

    [[noreturn]] void Fail(const QString& detail) const
    {
        const TTextPosition where = Where();
        throw EParserFormat(
            Format("Incorrect notion pattern format, %s, at (%d, %d)", detail, where.Column, where.Line), where);
    }

    // Unlike Peek, this fails at the end, which is what stops the loop in ReadUntil when the
    // closer never comes.
    QChar Current() const
    {
        if (m_cursor.AtEnd())
            Fail("end of pattern");
        return Peek();
    }

    [[noreturn]] void FailOnSymbol() const { Fail(Format("illegal symbol \"%s\"", Current())); }

    bool Skip(QStringView expected)
    {
        // Near the end Copy returns fewer characters, so a lone last "." does not match "..".
        const bool found = m_cursor.Copy(expected.size()) == expected;
        if (found)
            m_cursor.Skip(expected.size());
        return found;
    }

    void Expect(QChar expected)
    {
        if (Current() != expected)
            Fail(Format("\"%s\" expected but \"%s\" found", expected, Current()));
        m_cursor.Next();
    }

    /// The text up to the closer, which is skipped too.
    QString ReadUntil(QChar closer)
    {
        QString text;
        // There are no escapes: the first closer ends the text. A quote inside a string is written
        // as a code, as in 'it' + #39 + 's'.
        for (; Current() != closer; m_cursor.Next())
            text += Peek();
        m_cursor.Next();
        return text;
    }

    // A comment in braces counts as a blank. It ends at the first closing brace, so comments do
    // not nest.
    void SkipBlanks()
    {
        while (PeekAny(u" \t\r\n{")) {
            if (Skip(u"{"))
                ReadUntil(u'}');
            else
                m_cursor.Next();
        }
    }

    QString ReadName()
    {
        QString name;
        for (; PeekName(); m_cursor.Next())
            name += Peek();
        return name;
    }

    int ReadCode()
    {
        Expect(u'#');
        QString digits;
        for (; Peek() >= u'0' && Peek() <= u'9'; m_cursor.Next())
            digits += Peek();
        if (digits.isEmpty())
            Fail("illegal digit symbol");
        // The length is tested as well as the value: #065 gives 65, while #0065 and #256 are
        // refused. The limit also keeps toInt from overflowing.
        if (digits.size() > 3 || digits.toInt() > 255)
            Fail(Format("length of symbol code too big (%s)", digits));
        return digits.toInt();
    }

    // The reference points into the CharSets of a scope, which may move when another set is added,
    // so callers copy the set at once.
    const TPatternCharSet& CharSetNamed(const TParserNotion& scope, const QString& name) const
    {
        if (const TPatternCharSet* set = scope.FindCharSet(name))
            return *set;
        throw ECharSetNotFound(Format("Char set \"%s\" not found", name), Where());
    }

    TPatternCharSet ReadSetItem(const TParserNotion& scope)
    {
        TPatternCharSet set;
        if (Skip(u"^")) {
            // This name is looked up now and not in Resolve, so the set must be defined earlier in
            // the text.
            set = CharSetNamed(scope, ReadName());
        } else if (Skip(u"'")) {
            for (const QChar character : ReadUntil(u'\''))
                set.set(TPatternCharSet::CodeOf(character));
        } else if (Peek() == u'#') {
            const int first = ReadCode();
            SkipBlanks();
            const bool isRange = Skip(u"..");
            SkipBlanks();
            // #48..#57 sets the ten codes 48 to 57. A code without ".." is a range of one.
            const int last = isRange ? ReadCode() : first;
            for (int code = first; code <= last; ++code)
                set.set(code);
        }
        return set;
    }

    TPatternCharSet ReadSetExpression(const TParserNotion& scope)
    {
        SkipBlanks();
        if (!PeekAny(u"#'^"))
            FailOnSymbol();
        TPatternCharSet set = ReadSetItem(scope);
        // Signs apply from left to right: 'abc' - 'b' + 'b' drops b and then puts it back, which
        // leaves all three.
        for (SkipBlanks(); PeekAny(u"+-"); SkipBlanks()) {
            const bool adds = Current() == u'+';
            m_cursor.Next();
            SkipBlanks();
            if (adds)
                set |= ReadSetItem(scope);
            else
                set &= ~ReadSetItem(scope);
        }
        return set;
    }

    QString ReadString()
    {
        QString text;
        // Quoted parts and codes are joined by plus signs: 'AB' + #67 gives "ABC".
        do {
            SkipBlanks();
            if (!PeekAny(u"#'"))
                FailOnSymbol();
            text += Skip(u"'") ? ReadUntil(u'\'') : QString(QChar(ReadCode()));
            SkipBlanks();
        } while (Skip(u"+"));
        return text;
    }

    bool PeekLink() const { return PeekAny(u"\"#'^"); }

    TPatternLink ReadLink()
    {
        TPatternLink link;
        if (Skip(u"\"")) {
            link.Element = TNotionPatternLink{ReadName()};
            Expect(u'"');
        } else if (Skip(u"^")) {
            link.Element = TCharSetPatternLink{ReadName()};
        } else {
            link.Element = TStringPatternLink{ReadString()};
        }
        SkipBlanks();
        link.Negate = Skip(u"!");
        // A link is negated or repeated, not both. A "*" after "!" stays unread, and the caller
        // refuses it.
        link.Repeat = !link.Negate && Skip(u"*");
        SkipBlanks();
        ReadGroup(link);
        return link;
    }

    // ReadLink calls this for each link of a group too, so groups nest. Without an opening bracket
    // the kind stays None; an empty pair sets the kind and leaves Group empty.
    void ReadGroup(TPatternLink& link)
    {
        using enum TPatternLink::GroupKind;
        static const std::pair<QStringView, TPatternLink::GroupKind> brackets[] = {
            {u"()", Choice}, {u"[]", Option}, {u"<>", Sequence}};
        for (const auto& [pair, kind] : brackets) {
            if (!Skip(pair.first(1)))
                continue;
            link.Kind = kind;
            for (SkipBlanks(); PeekLink(); SkipBlanks())
                link.Group.push_back(ReadLink());
            return Expect(pair.back());
        }
    }

    void ReadNotion(TParserNotion& parent)
    {
        auto notion = std::make_unique<TParserNotion>();
        // Must be set before the body is read, because set expressions in the body look names up
        // through it. The pointer survives growth of the vectors, as each nested notion has its
        // own heap object.
        notion->Parent = &parent;
        // A "~" acts on its own notion and on the children read after it; children read earlier
        // keep the value copied here.
        notion->AutoSpace = parent.AutoSpace;
        notion->Name = ReadName();
        SkipBlanks();
        Expect(u'(');
        ReadBody(*notion);
        Expect(u')');
        parent.Notions.push_back(std::move(notion));
    }

    void ReadBody(TParserNotion& notion)
    {
        // Stops in front of ")" without taking it; ReadNotion expects it next.
        for (SkipBlanks(); !m_cursor.AtEnd() && Peek() != u')'; SkipBlanks()) {
            if (PeekName()) {
                ReadNotion(notion);
            } else if (PeekLink()) {
                notion.Links.push_back(ReadLink());
            } else if (Skip(u"$")) {
                const QString name = ReadName();
                // The expression is read before the set is added, so a name in it cannot mean the
                // set being defined.
                notion.CharSets.emplace_back(name, ReadSetExpression(notion));
            } else if (Skip(u"~")) {
                notion.AutoSpace = false;
            } else {
                FailOnSymbol();
            }
        }
    }

    void Resolve(const TParserNotion& scope, std::vector<TPatternLink>& links) const
    {
        for (TPatternLink& link : links) {
            // The set is copied into the link, but a notion is kept as a raw pointer into the
            // tree, so the links can be used only while the root lives.
            if (auto* set = std::get_if<TCharSetPatternLink>(&link.Element))
                set->Set = CharSetNamed(scope, set->SetName);
            if (auto* notion = std::get_if<TNotionPatternLink>(&link.Element)) {
                notion->Notion = scope.FindNotion(notion->NotionName);
                if (!notion->Notion)
                    RaiseNotionNotFound(notion->NotionName, Where());
            }
            Resolve(scope, link.Group);
        }
    }

    void Resolve(TParserNotion& notion) const
    {
        // May be a child of this notion or one defined further out. Null is allowed here, unlike
        // for a name used in a link.
        notion.Space = notion.FindNotion("Space");
        Resolve(notion, notion.Links);
        for (const auto& child : notion.Notions)
            Resolve(*child);
    }

    TStrIterator m_cursor;
};

} // namespace

TTextPosition TTextPosition::At(QStringView text, qsizetype offset)
{
    const QStringView before = text.left(offset);
    const QStringView line = before.sliced(before.lastIndexOf(u'\n') + 1);
    return {offset + 1, before.count(u'\n') + 1, line.size() - line.count(u'\r') + 1};
}

// The first of two equal names in a scope wins, and an inner definition hides an outer one. A
// notion finds its own name through its parent, which makes recursion possible.
const TParserNotion* TParserNotion::FindNotion(const QString& name) const
{
    for (const auto& notion : Notions) {
        if (notion->Name == name)
            return notion.get();
    }
    return Parent ? Parent->FindNotion(name) : nullptr;
}

const TPatternCharSet* TParserNotion::FindCharSet(const QString& name) const
{
    for (const auto& [setName, set] : CharSets) {
        if (setName == name)
            return &set;
    }
    return Parent ? Parent->FindCharSet(name) : nullptr;
}

// The tree holds its own copies of names and strings, so it needs neither the text nor the
// compiler afterwards.
std::unique_ptr<TParserNotion> CompileGrammar(const QString& text)
{
    return TGrammarCompiler(text).Compile();
}

void RaiseNotionNotFound(const QString& name, TTextPosition where)
{
    throw EParserNotFound(Format("Notion define \"%s\" not found", name), where);
}

} // namespace quillon
