/*
 * Moves values between a parameter tree and typed fields, in both directions. Each section passes
 * an operation along a chain of its members, and a section with its own parameter first looks that
 * up and hands it down as the new holder. Loading fills the members silently, while applying goes
 * through the setters, which check values and report changes to the sections above. Saving
 * compares with the tree first, so text that still says the same is not rewritten.
 */
#include "netfiles/section.h"

#include "netfiles/errors.h"
#include "netfiles/file_parser.h"

#include <algorithm>

namespace quillon {
namespace {

QStringList ValueList(std::span<const QString> values)
{
    return {values.begin(), values.end()};
}

} // namespace

// Appends the member to its owner's chain, so construction order becomes the order of reading and
// writing. The chain holds raw pointers and nothing unlinks a member, so members must live as long
// as their owner uses them. A section without an owner is the top of its tree.
TSectionMember::TSectionMember(TSimpleSection* owner) : m_owner(owner)
{
    if (!owner)
        return;
    (owner->m_lastMember ? owner->m_lastMember->m_next : owner->m_firstMember) = this;
    owner->m_lastMember = this;
}

TNetField::TNetField(TSimpleSection* owner, const char* name) : TNetField(owner, name, {}) {}

TNetField::TNetField(TSimpleSection* owner, const char* name, TTraits traits)
    : TSectionMember(owner),
      m_name(name),
      m_check(traits.Check),
      m_index(std::int32_t(std::clamp<qsizetype>(traits.Index, 0, std::numeric_limits<std::int32_t>::max()))),
      m_parenthesised(traits.Parenthesised)
{
}

void TNetField::Set(QString value)
{
    // A value already held is taken without a check, so one that was loaded unchecked can be
    // applied again even if the check would refuse it.
    if (value == m_value)
        return;
    // The check may edit its argument, for example "on" into "ON", and the edited text is what
    // gets stored.
    if (!(m_check ? m_check(value) : CheckOfParameter(OwnName())(value)))
        RaiseIllegalValue(OwnName());
    Store(value);
}

// Follows the same rule as Set. The argument is a copy, so whatever the check edits is dropped.
bool TNetField::Accepts(QString value) const
{
    return value == m_value || (m_check ? m_check(value) : CheckOfParameter(OwnName())(value));
}

void TNetField::Clear()
{
    if (!IsEmpty())
        Store({});
}

// The value is stored first because the hook and the handlers may read it. The owner is used
// without a test, so a field needs one.
void TNetField::Store(const QString& value)
{
    m_value = value;
    m_owner->FieldChanged(*this);
    m_owner->Changed(OwnName());
}

QString TNetField::ValueIn(const TOraFileParameter* holder) const
{
    const QLatin1String name = OwnName();
    const QString value = holder ? holder->ValueOf(name) : QString();
    // A one-element list X reads as "(X)" here. The test for an empty value comes first, because
    // the holder may be null.
    const bool inParentheses = m_parenthesised && !value.isEmpty() && holder->FindParameter(name)->IsList;
    return inParentheses ? u'(' + value + u')' : value;
}

void TNetField::LoadFromParameter(const TOraFileParameter* holder)
{
    m_value = ValueIn(holder);
    // The value is now exactly the tree's text, so an older spelling no longer applies.
    m_readSpelling.reset();
}

void TNetField::ApplyParameter(const TOraFileParameter* holder)
{
    const QString text = ValueIn(holder);
    Set(text);
    // If the check turned "on" into "ON", both are kept, and saving leaves "on" in the tree. After
    // a change to "OFF" the value no longer matches and is written. If Set throws, the earlier
    // spelling stays.
    m_readSpelling = text == m_value ? nullptr : std::make_unique<const TReadSpelling>(text, m_value);
}

void TNetField::CheckParameter(const TOraFileParameter* holder)
{
    if (!Accepts(ValueIn(holder)))
        RaiseIllegalValue(OwnName());
}

void TNetField::SaveToParameter(TOraFileParameter& holder) const
{
    const QString inTree = ValueIn(&holder);
    const bool readAsWritten = m_readSpelling && m_value == m_readSpelling->Value && inTree == m_readSpelling->Text;
    // An empty text in the tree means the parameter is absent, so a value that the check made out
    // of nothing must still be written.
    if (inTree == m_value || (readAsWritten && !inTree.isEmpty()))
        return;
    holder.SetValueOf(OwnName(), m_value, m_index);
    // The reverse of ValueIn: "(X)" becomes a list whose one element is X.
    if (m_parenthesised && m_value.startsWith(u'(')) {
        TOraFileParameter& list = *holder.FindParameter(OwnName());
        list.IsList = true;
        list.ClearValues();
        list.AddValue(m_value.chopped(1).sliced(1));
    }
}

TNetField& TSimpleSection::Field(const QString& name)
{
    if (TNetField* field = FindField(name))
        return *field;
    throw EOraFileParameterName("Unknown parameter " + name);
}

void TSimpleSection::LoadFromParameter(const TOraFileParameter* holder)
{
    for (TSectionMember* member = m_firstMember; member; member = member->m_next)
        member->LoadFromParameter(holder);
}

// A member that throws leaves the members before it already changed, so callers that need all or
// nothing run CheckParameter over the whole section first.
void TSimpleSection::ApplyParameter(const TOraFileParameter* holder)
{
    for (TSectionMember* member = m_firstMember; member; member = member->m_next)
        member->ApplyParameter(holder);
}

void TSimpleSection::CheckParameter(const TOraFileParameter* holder)
{
    for (TSectionMember* member = m_firstMember; member; member = member->m_next)
        member->CheckParameter(holder);
}

void TSimpleSection::SaveToParameter(TOraFileParameter& holder) const
{
    for (const TSectionMember* member = m_firstMember; member; member = member->m_next)
        member->SaveToParameter(holder);
}

bool TSimpleSection::IsEmpty() const
{
    for (const TSectionMember* member = m_firstMember; member; member = member->m_next) {
        if (!member->IsEmpty())
            return false;
    }
    return true;
}

// Searches depth first in chain order, so the first of two fields with the same name is found.
TNetField* TSimpleSection::FindField(const QString& name)
{
    for (TSectionMember* member = m_firstMember; member; member = member->m_next) {
        if (TNetField* field = member->FindField(name))
            return field;
    }
    return nullptr;
}

void TSimpleSection::Changed(QAnyStringView name)
{
    // While a file is read nobody listens, and the name is not made into a string for each value.
    std::optional<QString> text;
    for (const TSimpleSection* section = this; section; section = section->SectionAbove()) {
        // Every handler on the way up gets the section where the change began, not the one that
        // holds the handler.
        if (section->OnChange)
            section->OnChange(*this, text ? *text : text.emplace(name.toString()));
    }
}

// The holder starts out empty, so every value is written in its checked spelling, "ON" even where
// the file has "on". An empty section adds nothing to it.
QString TComplexSection::AsText() const
{
    TOraFileParameter holder;
    SaveToParameter(holder);
    return holder.IsEmpty() ? QString() : ParameterLine(*holder.Parameters().front());
}

void TComplexSection::LoadFromText(const QString& text)
{
    TOraFileParser parser;
    // Without the test for the section's own parameter, applying would pass null down and empty
    // every field.
    if (parser.Parse(text) && OwnIn(&parser.Root())) {
        CheckParameter(&parser.Root());
        ApplyParameter(&parser.Root());
    }
}

const TOraFileParameter* TComplexSection::OwnIn(const TOraFileParameter* holder) const
{
    return holder ? holder->FindParameter(m_name) : nullptr;
}

TOraFileParameter* TComplexSection::ProvideOwnIn(TOraFileParameter& holder) const
{
    TOraFileParameter* own = holder.FindParameter(m_name);
    // A parameter that exists is returned even for an empty section, so that its old values can be
    // removed. Null means there is neither a parameter nor anything to write.
    return own || IsEmpty() ? own : &holder.AddParameter(m_name);
}

void TComplexSection::LoadFromParameter(const TOraFileParameter* holder)
{
    TSimpleSection::LoadFromParameter(OwnIn(holder));
}

void TComplexSection::ApplyParameter(const TOraFileParameter* holder)
{
    TSimpleSection::ApplyParameter(OwnIn(holder));
}

void TComplexSection::CheckParameter(const TOraFileParameter* holder)
{
    TSimpleSection::CheckParameter(OwnIn(holder));
}

void TComplexSection::SaveToParameter(TOraFileParameter& holder) const
{
    if (TOraFileParameter* own = ProvideOwnIn(holder))
        TSimpleSection::SaveToParameter(*own);
}

TMultiValuesSection::TMultiValuesSection(TSimpleSection* owner, const QString& name, TValueCheck check)
    : TComplexSection(owner, name), m_check(check ? std::move(check) : CheckOfParameter(name))
{
}

void TMultiValuesSection::CheckValues(std::span<const QString> values, const TOraFileParameter* source) const
{
    // Each value is checked as a copy, so edits by the check are dropped and the list keeps its
    // own spelling.
    for (QString value : values) {
        if (value.isEmpty() || !m_check(value))
            RaiseIllegalValue(GetParameterName(), source ? source->Line() : 0);
    }
}

void TMultiValuesSection::SetValues(const QStringList& values)
{
    if (values == m_values)
        return;
    // The whole list is checked before any of it is stored, and the change is reported once.
    CheckValues(values, nullptr);
    m_values = values;
    Changed(GetParameterName());
}

// Both indexes must lie inside the list. Moving a value to its own place gives an equal list,
// which SetValues ignores.
void TMultiValuesSection::MoveValue(qsizetype from, qsizetype to)
{
    QStringList moved = m_values;
    moved.move(from, to);
    SetValues(moved);
}

void TMultiValuesSection::LoadFromParameter(const TOraFileParameter* holder)
{
    // Cleared before the check, so a refused value leaves the list empty and not with its old
    // contents.
    m_values.clear();
    if (const TOraFileParameter* own = OwnIn(holder)) {
        CheckValues(own->Values(), own);
        m_values = ValueList(own->Values());
    }
}

void TMultiValuesSection::ApplyParameter(const TOraFileParameter* holder)
{
    const TOraFileParameter* own = OwnIn(holder);
    SetValues(own ? ValueList(own->Values()) : QStringList());
}

void TMultiValuesSection::CheckParameter(const TOraFileParameter* holder)
{
    const TOraFileParameter* own = OwnIn(holder);
    // Equal lists are skipped because SetValues would take them unchecked as well.
    if (own && !std::ranges::equal(own->Values(), m_values))
        CheckValues(own->Values(), nullptr);
}

void TMultiValuesSection::SaveToParameter(TOraFileParameter& holder) const
{
    TOraFileParameter* own = ProvideOwnIn(holder);
    // An equal list leaves the parameter untouched; any difference replaces all its values.
    if (!own || std::ranges::equal(own->Values(), m_values))
        return;
    own->ClearValues();
    for (const QString& value : m_values)
        own->AddValue(value);
}

} // namespace quillon
