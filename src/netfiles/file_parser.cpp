#include "netfiles/file_parser.h"

#include "foundation/text.h"
#include "netfiles/pattern/common_parser.h"

#include <unordered_map>

namespace quillon {
namespace {

using ContentKind = TParameterSource::ContentKind;

// Each element of a value list nests four levels deeper, so this allows lists of several hundred values.
constexpr int DeepestNesting = 3000;
constexpr qsizetype IndentStep = 2;
/// About as many sections as the grammar makes for each parameter: itself, its name and the name's value, its content.
constexpr qsizetype SectionsPerParenthesis = 5;

const TParserNotion& FileGrammar()
{
    static const auto grammar = CompileGrammar(R"~(
        $ALLCHAR #1..#255 $SPACECHAR #32+#13+#10+#9 $LB '(' $RB ')' $EQ '=' $DL ','
        $VALUECHAR ^ALLCHAR-^SPACECHAR-^LB-^RB-^EQ-^DL $HSPACE #32+#9
        _Comment(~$CHAR ^ALLCHAR-#10 '#'(^CHAR*))
        Space(~1(^SPACECHAR* "_Comment")"1"*)
        {A number may carry its unit after a blank, as in "2 sec".}
        9(~'ms'(^VALUECHAR!) 'sec'(^VALUECHAR!) 'min'(^VALUECHAR!))
        Value(~^VALUECHAR*[^HSPACE*("9")])
        Name("Value")
        {Several names may stand for one descriptor: "a, b = (...)".}
        Names("Name"[^DL("Names")])
        Values(1("Value"[^DL("1")])^LB("1"(^RB)))
        {A field that was written without its value: "(HOST = )".}
        Parameter(^LB("Name"(^EQ("Parameters"(^RB) "Values"(^RB) "Value"(^RB) ^RB))))
        Parameters("Parameter"*)
        RootParameter("Names"(^EQ("Parameters" "Values" "Value")))
        "RootParameter"* )~");
    return *grammar;
}

// The grammar takes other control characters as part of a value or comment.
bool IsBlank(QChar character)
{
    return QStringView(u" \t\r\n").contains(character);
}

QString WithoutFinalBlanks(const QString& text)
{
    return text.first(text.rend() - std::find_if_not(text.rbegin(), text.rend(), IsBlank));
}

bool HoldsOnlyComments(const QString& text)
{
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const auto* first = std::find_if_not(line.begin(), line.end(), IsBlank);
        if (first != line.end() && *first != u'#')
            return false;
    }
    return true;
}

TParameterSource SourceOf(const QString& text, const TParserSection& section, qsizetype lead)
{
    const TParserSection& name = section.Sections().front();
    if (section.Sections().size() == 1) {
        // An empty value stands just before the closing parenthesis.
        const qsizetype empty = section.End - 1;
        return {text, lead, {section.Start, section.End}, {name.Start, name.End}, {empty, empty}};
    }
    const TParserSection& content = section.Sections().back();
    TParameterSource source{
        text, lead, {section.Start, section.End}, {name.Start, name.End}, {content.Start, content.End}};
    if (content.Notion->Name == u"Parameters") {
        source.Kind = ContentKind::Parameters;
        // At the end of the text the repetition has swallowed the blanks and comments after its last child.
        source.Content.End = content.Sections().back().End;
        if (section.End == content.End)
            source.Whole.End = source.Content.End;
    } else if (content.Notion->Name == u"Values") {
        source.Kind = ContentKind::Values;
        for (const TParserSection& value : content.Sections())
            source.Values.push_back({value.Start, value.End});
    }
    return source;
}

/// A name that the grammar lets through but that no parameter may take, such as "a, " followed by a control
/// character: the text is malformed at that offset.
struct TRefusedName {
    qsizetype Offset;
};

/// Makes the parameter tree of the sections. The names and values that recur, such as ADDRESS or tcp, share one
/// string: a file of thousands of services then holds a few thousand strings rather than tens of thousands.
class TTreeReader {
public:
    TTreeReader(const QString& text, const std::function<void(TOraFileParameter&)>& readTopLevel)
        : m_text(text), m_readTopLevel(readTopLevel)
    {
    }

    void ReadTopLevel(TOraFileParameter& root, const TParserSection& list) { ReadChildren(root, list, m_readTopLevel); }

private:
    void ReadChildren(TOraFileParameter& parent, const TParserSection& list,
                      const std::function<void(TOraFileParameter&)>& read = {})
    {
        qsizetype lead = list.Sections().front().Start;
        parent.ReserveParameters(std::ssize(parent.Parameters()) + qsizetype(list.Sections().size()));
        for (const TParserSection& section : list.Sections()) {
            TParameterSource source = SourceOf(m_text, section, lead);
            const auto name = Shared(source.Between(source.Name.Start, source.Name.End));
            if (!TOraFileParameter::IsValidName(name))
                throw TRefusedName{source.Name.Start};
            TOraFileParameter& parameter = parent.AddParameter(name);
            parameter.IsList = source.Kind == ContentKind::Values;
            if (source.Kind == ContentKind::Value)
                parameter.AddValue(Shared(source.Between(source.Content.Start, source.Content.End)));
            for (const auto& value : source.Values)
                parameter.AddValue(Shared(source.Between(value.Start, value.End)));
            if (source.Kind == ContentKind::Parameters)
                ReadChildren(parameter, section.Sections().back());
            lead = source.Whole.End;
            parameter.Source = std::move(source);
            if (read)
                read(parameter);
        }
    }

    struct THash {
        std::size_t operator()(QStringView text) const { return qHash(text); }
    };

    QString Shared(QStringView piece)
    {
        // The names of services and hosts mostly occur once; the words that recur come early in a file.
        constexpr std::size_t MostShared = 256;
        if (const auto found = m_shared.find(piece); found != m_shared.end())
            return found->second;
        QString text = piece.toString();
        if (m_shared.size() < MostShared)
            m_shared.emplace(piece, text);
        return text;
    }

    const QString& m_text;
    const std::function<void(TOraFileParameter&)>& m_readTopLevel;
    std::unordered_map<QStringView, QString, THash> m_shared;
};

/// Appends parameters to a text: from their source where they have one, else in the standard layout.
class TParameterWriter {
public:
    QString Out;

    void WriteTopLevel(const TOraFileParameter& root, const QString& footer)
    {
        const auto& all = root.Parameters();
        const auto afterLastRead = std::find_if(all.rbegin(), all.rend(), [](const auto& p) {
                                       return p->Source || !p->Comments.isEmpty();
                                   }).base();
        TSiblings siblings{CrLf + CrLf};
        for (auto it = all.begin(); it != afterLastRead; ++it)
            WriteSibling(**it, siblings);
        WriteApart(footer);
        siblings.First &= footer.isEmpty();
        for (auto it = afterLastRead; it != all.end(); ++it)
            WriteSibling(**it, siblings);
    }

    void WriteFresh(const TOraFileParameter& parameter, qsizetype indent)
    {
        Out += parameter.Name() + " = ";
        if (!parameter.Values().empty())
            return WriteFreshValues(parameter);
        WriteChildren(parameter, indent + IndentStep, true);
        Out += NewLine(indent);
    }

private:
    /// The state of a run of siblings. Top-level ones have no indent and no parentheses.
    struct TSiblings {
        QString Separator;
        std::optional<qsizetype> Indent;
        bool First = true;
        bool AfterFresh = false;
    };

    static QString NewLine(qsizetype indent) { return CrLf + QString(indent, u' '); }

    /// A deleted parameter may have been all that kept a value apart from what follows.
    void WriteApart(QStringView text)
    {
        const auto isValueCharacter = [](QChar c) { return !IsBlank(c) && !QStringView(u"()=,").contains(c); };
        if (!Out.isEmpty() && !text.isEmpty() && isValueCharacter(Out.back()) && isValueCharacter(text.front()))
            Out += CrLf;
        Out += text;
    }

    void WriteSibling(const TOraFileParameter& parameter, TSiblings& siblings)
    {
        if (parameter.IsEmpty())
            return;
        const auto& source = parameter.Source;
        const bool bringsNoLead = !source || (siblings.AfterFresh && source->Lead == source->Whole.Start);
        if (bringsNoLead && !siblings.First)
            Out += siblings.Separator;
        siblings.First = false;
        siblings.AfterFresh = !source;
        if (source)
            return WriteFromSource(parameter, *source);

        const qsizetype indent = siblings.Indent.value_or(0);
        for (const QString& comment : parameter.Comments)
            Out += comment + NewLine(indent);
        Out += siblings.Indent ? "(" : "";
        WriteFresh(parameter, indent);
        if (siblings.Indent)
            Out += u')';
        else if (Out.endsWith(CrLf))
            Out.chop(CrLf.size());
    }

    void WriteChildren(const TOraFileParameter& parameter, qsizetype indent, bool onNewLine)
    {
        TSiblings siblings{NewLine(indent), indent, !onNewLine};
        for (const auto& child : parameter.Parameters())
            WriteSibling(*child, siblings);
    }

    void WriteFreshValues(const TOraFileParameter& parameter)
    {
        const std::span<const QString> values = parameter.Values();
        if (values.size() == 1 && !parameter.IsList)
            return void(Out += values.front());
        Out += u'(';
        for (const QString& value : values) {
            if (&value != &values.front())
                Out += ", ";
            Out += value;
        }
        Out += u')';
    }

    void WriteValuesOverSource(std::span<const QString> values, const TParameterSource& source)
    {
        qsizetype at = source.Content.Start;
        for (qsizetype i = 0; i < std::ssize(values); ++i) {
            if (i < std::ssize(source.Values)) {
                Out += source.Between(at, source.Values[i].Start);
                at = source.Values[i].End;
            } else {
                Out += ", ";
            }
            Out += values[i];
        }
        Out += source.Between(source.Values.back().End, source.Content.End);
    }

    static qsizetype ChildIndent(const TParameterSource& source)
    {
        // Looking back no further than this keeps a file that is one huge line linear.
        constexpr qsizetype WidestIndent = 400;
        const QStringView before = source.Between(0, source.Whole.Start).right(WidestIndent);
        return before.size() - (before.lastIndexOf(u'\n') + 1) + IndentStep;
    }

    void WriteFromSource(const TOraFileParameter& parameter, const TParameterSource& source)
    {
        WriteApart(source.Between(source.Lead, source.Name.Start));
        WriteApart(parameter.Name());
        Out += source.Between(source.Name.End, source.Content.Start);
        if (parameter.Values().empty())
            WriteChildren(parameter, ChildIndent(source), source.Kind != ContentKind::Parameters);
        else if (source.Kind == ContentKind::Values)
            WriteValuesOverSource(parameter.Values(), source);
        else
            WriteFreshValues(parameter);
        Out += source.Between(source.Content.End, source.Whole.End);
    }
};

} // namespace

bool TOraFileParser::Parse(const QString& text)
{
    return Parse(text, {});
}

bool TOraFileParser::Parse(const QString& text, const std::function<void(TOraFileParameter&)>& read)
{
    *this = {};
    if (HoldsOnlyComments(text)) {
        m_footer = WithoutFinalBlanks(text);
        m_ending = text.sliced(m_footer.size());
        return true;
    }

    TCommonParser parser(FileGrammar());
    parser.MaxRecursion = DeepestNesting;
    parser.ReserveSections(SectionsPerParenthesis * text.count(u'(') + SectionsPerParenthesis);
    // One stray character at the very end is tolerated.
    if (!parser.Parse(text) || parser.RootSection().End + 1 < text.size()) {
        m_errorLine = TTextPosition::At(WithoutFinalBlanks(text), parser.FarthestOffset()).Line;
        return false;
    }

    const TParserSection& sections = parser.RootSection();
    try {
        TTreeReader(text, read).ReadTopLevel(m_root, sections);
    } catch (const TRefusedName& refused) {
        *this = {};
        m_errorLine = TTextPosition::At(text, refused.Offset).Line;
        return false;
    }
    const qsizetype lastEnd = m_root.Parameters().back()->Source->Whole.End;
    m_header = text.first(sections.Sections().front().Start);
    m_footer = WithoutFinalBlanks(text.mid(lastEnd, sections.End - lastEnd));
    m_ending = text.sliced(lastEnd + m_footer.size());
    return true;
}

QString TOraFileParser::Text() const
{
    TParameterWriter writer{m_header};
    writer.WriteTopLevel(m_root, m_footer);
    return writer.Out.isEmpty() ? QString() : writer.Out + m_ending;
}

QString ParameterLine(const TOraFileParameter& parameter)
{
    if (parameter.IsEmpty())
        return {};
    TParameterWriter writer;
    writer.WriteFresh(parameter, 0);
    return NormalizeSpaces(writer.Out);
}

QString NormalizeSpaces(const QString& text)
{
    return text.simplified();
}

} // namespace quillon
