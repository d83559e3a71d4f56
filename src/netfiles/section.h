#pragma once

// The typed view of a parameter tree. A section declares its fields and sub-sections as members, in writing order, and
// that declaration gives it reading, checking, change reports and writing.

#include "netfiles/parameter.h"
#include "netfiles/value_checks.h"

namespace quillon {

class TNetField;
class TSimpleSection;

/// A field or sub-section. Each operation gets the parameter that holds the member's own.
class TSectionMember {
public:
    TSectionMember(const TSectionMember&) = delete;
    TSectionMember& operator=(const TSectionMember&) = delete;
    virtual ~TSectionMember() = default;

    /// Copies the values as they are and reports nothing. Null empties the member.
    virtual void LoadFromParameter(const TOraFileParameter* holder) = 0;
    /// Takes the values through the setters.
    virtual void ApplyParameter(const TOraFileParameter* holder) = 0;
    /// Throws EOraFileParameterValue where ApplyParameter would refuse a value, and changes nothing. A text is checked
    /// so before any of it is taken, and is taken whole or not at all.
    virtual void CheckParameter(const TOraFileParameter* holder) = 0;
    /// Writes the values that differ from the tree's, and leaves everything else in it alone.
    virtual void SaveToParameter(TOraFileParameter& holder) const = 0;
    virtual bool IsEmpty() const = 0;
    /// The field of that parameter, here or in a sub-section; else null.
    virtual TNetField* FindField(const QString& name) = 0;

protected:
    explicit TSectionMember(TSimpleSection* owner);

    TSimpleSection* const m_owner;

private:
    friend TSimpleSection;

    /// The member declared after this one in the same owner. A chain rather than a list in the owner keeps a model of
    /// thousands of services from making an allocation for each of its sections.
    TSectionMember* m_next = nullptr;
};

/// The check that a field declaration names: a function, or a keyword check that lives as long as the program. Two
/// pointers and no allocation, where a TValueCheck is four and may allocate; a model has tens of fields per service.
class TFieldCheck {
public:
    TFieldCheck() = default;
    TFieldCheck(bool (*check)(QString&)) : m_call(CallEditing), m_editing(check) {}
    TFieldCheck(bool (*check)(QStringView)) : m_call(CallViewing), m_viewing(check) {}
    TFieldCheck(const TKeywordCheck& check) : m_call(CallKeywords), m_keywords(&check) {}
    TFieldCheck(TKeywordCheck&&) = delete;

    explicit operator bool() const { return m_call != nullptr; }
    bool operator()(QString& value) const { return m_call(*this, value); }

private:
    static bool CallEditing(const TFieldCheck& check, QString& value) { return check.m_editing(value); }
    static bool CallViewing(const TFieldCheck& check, QString& value) { return check.m_viewing(value); }
    static bool CallKeywords(const TFieldCheck& check, QString& value) { return (*check.m_keywords)(value); }

    bool (*m_call)(const TFieldCheck&, QString&) = nullptr;
    union {
        bool (*m_editing)(QString&);
        bool (*m_viewing)(QStringView);
        const TKeywordCheck* m_keywords = nullptr;
    };
};

/// One single-valued parameter. An empty value stands for its absence.
class TNetField final : public TSectionMember {
public:
    struct TTraits {
        /// The default is the rule of the parameter's name.
        TFieldCheck Check;
        /// Where a new parameter is inserted.
        qsizetype Index = TOraFileParameter::AtEnd;
        /// The value includes the parentheses of a list of one.
        bool Parenthesised = false;
    };

    TNetField(TSimpleSection* owner, const char* name);
    TNetField(TSimpleSection* owner, const char* name, TTraits traits);

    QString Name() const { return OwnName(); }
    const QString& Get() const { return m_value; }
    /// Checks, stores and reports a new value. Throws EOraFileParameterValue and keeps the old one.
    void Set(QString value);
    /// Removes the parameter, also where the check refuses an empty value.
    void Clear();

    void LoadFromParameter(const TOraFileParameter* holder) override;
    void ApplyParameter(const TOraFileParameter* holder) override;
    void CheckParameter(const TOraFileParameter* holder) override;
    void SaveToParameter(TOraFileParameter& holder) const override;
    bool IsEmpty() const override { return m_value.isEmpty(); }
    TNetField* FindField(const QString& name) override { return name == OwnName() ? this : nullptr; }

private:
    QString ValueIn(const TOraFileParameter* holder) const;
    /// Whether Set() takes that value.
    bool Accepts(QString value) const;
    void Store(const QString& value);

    QLatin1String OwnName() const { return QLatin1String(m_name); }

    // The traits, packed: a large file has hundreds of thousands of fields, and each of them carries these.
    const char* m_name;
    TFieldCheck m_check;
    /// No list is as long, so an index as large appends as TOraFileParameter::AtEnd does.
    std::int32_t m_index;
    bool m_parenthesised;
    QString m_value;
    /// The text that the value was last read from, and the value that the check made of it ("on" and "ON"). While
    /// the value is still that one, the text stays as the file gave it. Most values are read as they are checked, and
    /// their fields, of which a large file has hundreds of thousands, hold nothing here.
    struct TReadSpelling {
        QString Text;
        QString Value;
    };
    std::unique_ptr<const TReadSpelling> m_readSpelling;
};

/// A group of members that stand side by side in their holder.
class TSimpleSection : public TSectionMember {
public:
    explicit TSimpleSection(TSimpleSection* owner = nullptr) : TSectionMember(owner) {}

    /// Called after each change here or below, with the section that changed and the parameter's name.
    std::function<void(const TSimpleSection& sender, const QString& name)> OnChange;

    /// The field of that parameter, which must exist.
    TNetField& Field(const QString& name);

    void LoadFromParameter(const TOraFileParameter* holder) override;
    void ApplyParameter(const TOraFileParameter* holder) override;
    void CheckParameter(const TOraFileParameter* holder) override;
    void SaveToParameter(TOraFileParameter& holder) const override;
    bool IsEmpty() const override;
    TNetField* FindField(const QString& name) override;

protected:
    /// Reports a change to this section's handler and to those of the sections above it.
    void Changed(QAnyStringView name);
    /// Runs when a field has a new value, before the change is reported.
    virtual void FieldChanged(TNetField&) {}
    virtual TSimpleSection* SectionAbove() const { return m_owner; }

private:
    friend TSectionMember;
    friend TNetField;

    TSectionMember* m_firstMember = nullptr;
    TSectionMember* m_lastMember = nullptr;
};

/// A section that has a parameter of its own in its holder.
class TComplexSection : public TSimpleSection {
public:
    TComplexSection(TSimpleSection* owner, QString name) : TSimpleSection(owner), m_name(std::move(name)) {}

    const QString& GetParameterName() const { return m_name; }

    /// The section on one line, such as "FAILOVER_MODE = (TYPE = SELECT)"; empty for an empty section.
    QString AsText() const;
    /// Takes the values of such a text through the setters. A text without this parameter changes nothing, nor does
    /// one with a value that a setter refuses.
    void LoadFromText(const QString& text);

    void LoadFromParameter(const TOraFileParameter* holder) override;
    void ApplyParameter(const TOraFileParameter* holder) override;
    void CheckParameter(const TOraFileParameter* holder) override;
    void SaveToParameter(TOraFileParameter& holder) const override;

protected:
    const TOraFileParameter* OwnIn(const TOraFileParameter* holder) const;
    /// The section's parameter in the holder, which is added unless the section is empty.
    TOraFileParameter* ProvideOwnIn(TOraFileParameter& holder) const;

private:
    QString m_name;
};

/// A parameter that is a list of values. Every element is checked, also when a file is read.
class TMultiValuesSection final : public TComplexSection {
public:
    TMultiValuesSection(TSimpleSection* owner, const QString& name, TValueCheck check = {});

    const QStringList& Values() const { return m_values; }
    /// Replaces the list. Throws EOraFileParameterValue and keeps the old one.
    void SetValues(const QStringList& values);
    void AddValue(const QString& value) { SetValues(m_values + QStringList{value}); }
    void MoveValue(qsizetype from, qsizetype to);
    void ClearValues() { SetValues({}); }

    void LoadFromParameter(const TOraFileParameter* holder) override;
    void ApplyParameter(const TOraFileParameter* holder) override;
    void CheckParameter(const TOraFileParameter* holder) override;
    void SaveToParameter(TOraFileParameter& holder) const override;
    bool IsEmpty() const override { return m_values.isEmpty(); }

private:
    void CheckValues(std::span<const QString> values, const TOraFileParameter* source) const;

    TValueCheck m_check;
    QStringList m_values;
};

} // namespace quillon
