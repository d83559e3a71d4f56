/*
 * Implements the tree of names, values and child parameters that stands for a file's text. A
 * parameter holds values or children, never both: AddValue and InsertParameter each refuse the
 * other kind, and SetValueOf empties both before it fills one. Parents own their children, so a
 * plain pointer to a child lasts only until that child is deleted or its parent goes. Source ties
 * a parameter to its original text; TakeParameter cuts that tie through ForgetLayout, which saves
 * the comments first.
 */
#include "netfiles/parameter.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "netfiles/errors.h"
#include "netfiles/pattern/grammar.h"
#include "netfiles/value_checks.h"

#include <algorithm>
#include <stdexcept>

namespace quillon {
namespace {

/// The comments in a stretch of text that holds no name and no value.
QStringList CommentsIn(QStringView gap)
{
    // A sign anywhere in a line starts a comment up to the line's end, so the stretch must not
    // include a value that contains one.
    QStringList comments;
    for (const QStringView line : gap.tokenize(u'\n')) {
        if (const qsizetype sign = line.indexOf(u'#'); sign >= 0)
            comments += TrimTrailingLineBreaks(line.sliced(sign));
    }
    return comments;
}

QStringList OwnComments(const TParameterSource& source)
{
    // Walks the gaps around the name and the values, whose spans must be in text order. Without
    // listed values the whole content is skipped as one span, so comments inside it, as among
    // child parameters, are not gathered here.
    QStringList comments = CommentsIn(source.Between(source.Lead, source.Name.Start));
    qsizetype at = source.Name.End;
    for (const auto& span : source.Values.empty() ? std::vector{source.Content} : source.Values) {
        comments += CommentsIn(source.Between(at, span.Start));
        at = span.End;
    }
    return comments + CommentsIn(source.Between(at, source.Whole.End));
}

} // namespace

/// Several names may stand for one descriptor, as in "a, b". A single one, the rule, is checked as it stands.
bool TOraFileParameter::IsValidName(QStringView name)
{
    if (!name.contains(u','))
        return IsValidParameterName(name);
    for (const QStringView part : name.tokenize(u',')) {
        if (!IsValidWord(part.trimmed()))
            return false;
    }
    return true;
}

void TOraFileParameter::SetName(const QString& name)
{
    if (!IsValidName(name))
        throw EOraFileParameterName(Tr("Illegal parameter name"));
    m_name = name;
}

void TOraFileParameter::Rename(const QString& keyword)
{
    // Keeps the file's own spelling: "Address" stays as it is when the keyword is "ADDRESS".
    if (!IsNamed(keyword))
        SetName(keyword);
}

bool TOraFileParameter::IsNamed(QAnyStringView name) const
{
    return SameText(m_name, name);
}

bool TOraFileParameter::IsEmpty() const
{
    // A parameter with neither values nor children counts as empty too.
    return m_values.isEmpty()
           && std::all_of(m_parameters.begin(), m_parameters.end(), [](const auto& child) { return child->IsEmpty(); });
}

qsizetype TOraFileParameter::Line() const
{
    return Source ? TTextPosition::At(Source->Text, Source->Whole.Start).Line : 0;
}

void TOraFileParameter::AddValue(const QString& value)
{
    if (!m_parameters.empty())
        throw EOraFileAddValue(Tr("Paramater list is not empty"));
    m_values.append(value);
}

bool TOraFileParameter::IsValidValue(QString value) const
{
    // The name picks the check, so the same value may pass under one name and fail under another.
    return CheckOfParameter(m_name)(value);
}

qsizetype TOraFileParameter::IndexOf(const TOraFileParameter* child) const
{
    // From the back, where new parameters go.
    const auto found =
        std::find_if(m_parameters.rbegin(), m_parameters.rend(), [child](const auto& p) { return p.get() == child; });
    // With three children, a match on the last gives 3 - 0 - 1 = 2; no match leaves found at
    // rend() and gives -1.
    return m_parameters.rend() - found - 1;
}

TOraFileParameter* TOraFileParameter::FindParameter(QAnyStringView name) const
{
    for (const auto& child : m_parameters) {
        if (child->IsNamed(name))
            return child.get();
    }
    return nullptr;
}

TOraFileParameter& TOraFileParameter::AddParameter(const QString& name)
{
    return InsertParameter(AtEnd, std::make_unique<TOraFileParameter>(name));
}

TOraFileParameter& TOraFileParameter::InsertParameter(qsizetype index, std::unique_ptr<TOraFileParameter> child)
{
    if (!m_values.isEmpty())
        throw EOraFileAddParameter(Tr("Value list is not empty"));
    // Only the upper end is clamped, which is how AtEnd appends; the index must not be negative.
    index = std::min<qsizetype>(index, std::ssize(m_parameters));
    return **m_parameters.insert(m_parameters.begin() + index, std::move(child));
}

void TOraFileParameter::DeleteParameter(const TOraFileParameter* child)
{
    // An unknown or null child is ignored, which SetValueOf relies on when it clears a value that
    // was never there.
    if (const qsizetype index = IndexOf(child); index >= 0)
        m_parameters.erase(m_parameters.begin() + index);
}

std::unique_ptr<TOraFileParameter> TOraFileParameter::TakeParameter(const TOraFileParameter* child)
{
    const qsizetype index = IndexOf(child);
    // Unlike deletion, this has to hand something back, so an unknown child is an error.
    if (index < 0)
        throw std::out_of_range("Not a child parameter");
    auto taken = std::move(m_parameters[index]);
    m_parameters.erase(m_parameters.begin() + index);
    taken->ForgetLayout();
    return taken;
}

void TOraFileParameter::ForgetLayout()
{
    // The comments are read out of Source, so they are gathered before it is reset. On a second
    // move there is no Source, and those saved earlier stay.
    if (Source)
        Comments = OwnComments(*Source);
    Source.reset();
    for (const auto& child : m_parameters)
        child->ForgetLayout();
}

QString TOraFileParameter::ValueOf(QAnyStringView name) const
{
    const TOraFileParameter* child = FindParameter(name);
    // Two or more values give the same empty string as a missing child.
    return child && child->m_values.size() == 1 ? child->m_values.front() : QString();
}

void TOraFileParameter::SetValueOf(const QString& name, const QString& value, qsizetype index)
{
    TOraFileParameter* child = FindParameter(name);
    if (value.isEmpty())
        return DeleteParameter(child);
    // The index matters only for a new child; an existing one keeps its place and its Source.
    if (!child)
        child = &InsertParameter(index, std::make_unique<TOraFileParameter>(name));
    else if (!child->IsValidValue(value))
        RaiseIllegalValue();
    // Frees the child's own children, so pointers to them end here.
    child->m_parameters.clear();
    child->m_values.clear();
    child->m_values.append(value);
}

} // namespace quillon
