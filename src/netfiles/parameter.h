#pragma once

#include <QStringList>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quillon {

/// Where the pieces of a parameter stand in the text that it was read from.
struct TParameterSource {
    enum class ContentKind { Value, Values, Parameters };

    struct TSpan {
        qsizetype Start = 0;
        qsizetype End = 0;
    };

    QStringView Between(qsizetype from, qsizetype to) const { return QStringView(Text).sliced(from, to - from); }

    QString Text;
    /// The end of the sibling before it; what follows up to its start are the blanks and comments that go with it.
    qsizetype Lead = 0;
    TSpan Whole;
    TSpan Name;
    TSpan Content;
    ContentKind Kind = ContentKind::Value;
    /// The values of a list. A single value is the content, and a large file is the lighter for not repeating it here.
    std::vector<TSpan> Values;
};

/// A parameter of an Oracle Net file: a name, and either values or child parameters. One that holds no value at any
/// depth is not written.
class TOraFileParameter {
public:
    /// An address has three children, and most other parameters fewer: they stand in place.
    using List = QVarLengthArray<std::unique_ptr<TOraFileParameter>, 3>;

    explicit TOraFileParameter(const QString& name = {}) { SetName(name); }

    const QString& Name() const { return m_name; }
    /// A name may list several, as "a, b" does at the top of tnsnames.ora. Throws EOraFileParameterName for a name
    /// that IsValidName refuses.
    void SetName(const QString& name);
    static bool IsValidName(QStringView name);
    /// Gives it that keyword as its name unless it already has it in some case, as a file may write it.
    void Rename(const QString& keyword);
    bool IsNamed(QAnyStringView name) const;
    bool IsEmpty() const;

    /// Its line in the source text, or 0.
    qsizetype Line() const;

    std::span<const QString> Values() const { return m_values; }
    void AddValue(const QString& value);
    void ClearValues() { m_values.clear(); }
    bool IsValidValue(QString value) const;

    const List& Parameters() const { return m_parameters; }
    qsizetype IndexOf(const TOraFileParameter* child) const;
    /// The first child of that name in any case, or null.
    TOraFileParameter* FindParameter(QAnyStringView name) const;
    TOraFileParameter& AddParameter(const QString& name);
    /// Makes room for that many children in all, as a reader that knows their number does.
    void ReserveParameters(qsizetype count) { m_parameters.reserve(count); }
    /// An index past the end appends.
    TOraFileParameter& InsertParameter(qsizetype index, std::unique_ptr<TOraFileParameter> child);
    void DeleteParameter(const TOraFileParameter* child);
    /// Takes a child out to be inserted elsewhere. It will be laid out afresh, with its comments on lines of their own.
    std::unique_ptr<TOraFileParameter> TakeParameter(const TOraFileParameter* child);

    /// The child's value when it has exactly one, else nothing.
    QString ValueOf(QAnyStringView name) const;
    /// Makes this the child's only content. An empty value deletes the child; a missing child is inserted at the index.
    void SetValueOf(const QString& name, const QString& value, qsizetype index = AtEnd);

    static constexpr qsizetype AtEnd = std::numeric_limits<qsizetype>::max();

    /// A single value stands in parentheses too.
    bool IsList = false;
    /// Nothing for a parameter that was made or moved in memory.
    std::optional<TParameterSource> Source;
    /// The comments of a moved parameter.
    QStringList Comments;

private:
    void ForgetLayout();

    QString m_name;
    /// Most parameters have one value, which stands in place.
    QVarLengthArray<QString, 1> m_values;
    List m_parameters;
};

} // namespace quillon
