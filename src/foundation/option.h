#pragma once

#include "foundation/settings_group.h"

#include <functional>

namespace quillon {

/// What the storages need of an option, whatever its type. `owner` is the group that holds the option.
class TOptionBase {
public:
    virtual OptionKind Kind() const = 0;
    /// The member names of an enumeration or a set; null for the other kinds.
    virtual const TEnumNames* MemberNames() const = 0;
    virtual TOptionValue StoredValue(const TSettingsGroup& owner) const = 0;
    virtual void SetStoredValue(TSettingsGroup& owner, const TOptionValue& value) = 0;
    virtual void Reset() = 0;
    virtual void KeepAsDefault() = 0;

protected:
    TOptionBase(TMemberOwner owner, const char* name) { TSettingsGroup::Enrol(owner, name, this, false); }
    TOptionBase(const TOptionBase&) = default;
    TOptionBase& operator=(const TOptionBase&) = default;
    ~TOptionBase() = default;
};

/// The part of an option that follows from its type alone.
template <class T>
class TTypedOption : public TOptionBase {
public:
    OptionKind Kind() const final { return Traits::Kind; }
    const TEnumNames* MemberNames() const final
    {
        if constexpr (requires { Traits::Names(); })
            return &Traits::Names();
        return nullptr;
    }

protected:
    using Traits = TOptionTraits<T>;
    using TOptionBase::TOptionBase;

    static T Convert(const TOptionValue& value) { return Traits::FromStored(std::get<typename Traits::Stored>(value)); }
};

/// A stored property of a TSettingsGroup: `Option<int> Limit{this, "Limit", 1000};`. It reads and is assigned like a T;
/// `*option` is the value where no conversion happens (templates, `auto`), and `option->` reaches its members.
/// `Normalize`, when given, puts every value that is assigned or loaded into its valid form:
/// `Option<int, AsGridSize> GridSize{this, "GridSize", 10};`. It is part of the type, so that the options of a group,
/// which are made by the thousand, hold nothing but their values. A normaliser of an option declared in a header is a
/// named function: a lambda would give the option another type in each file that includes it.
template <class T, T (*Normalize)(T) = nullptr>
class Option final : public TTypedOption<T> {
public:
    using ValueType = T;

    Option(TMemberOwner owner, const char* name, T defaultValue = {})
        : TTypedOption<T>(owner, name), m_value(defaultValue), m_default(std::move(defaultValue))
    {
    }
    Option(const Option&) = default;

    Option& operator=(T value)
    {
        if constexpr (Normalize != nullptr)
            m_value = Normalize(std::move(value));
        else
            m_value = std::move(value);
        return *this;
    }
    /// Takes the value only: the default belongs to the declaration.
    Option& operator=(const Option& other) { return *this = other.m_value; }

    operator const T&() const { return m_value; }
    const T& operator*() const { return m_value; }
    const T* operator->() const { return &m_value; }
    T* operator->() { return &m_value; }
    const T& Get() const { return m_value; }

    const T& Default() const { return m_default; }
    /// Changes the default and the value; for the constructor of a subclass.
    void SetDefault(T value)
    {
        *this = std::move(value);
        KeepAsDefault();
    }

    void Reset() override { m_value = m_default; }
    void KeepAsDefault() override { m_default = m_value; }
    TOptionValue StoredValue(const TSettingsGroup&) const override { return TOptionTraits<T>::ToStored(m_value); }
    void SetStoredValue(TSettingsGroup&, const TOptionValue& value) override { *this = this->Convert(value); }

private:
    T m_value;
    T m_default;
};

/// A stored property that keeps no value but goes through its owner's getter and setter, for one whose setting has an
/// effect or whose stored form differs: `Accessor<QString> m_path{this, "Path", &TJob::Path, &TJob::SetPath};`.
/// Functions that take the owner first serve too. Init leaves it alone.
template <class T>
class Accessor final : public TTypedOption<T> {
public:
    template <class Owner, class Getter, class Setter>
    Accessor(Owner* owner, const char* name, Getter get, Setter set)
        : TTypedOption<T>(owner, name),
          m_get([get](const TSettingsGroup& group) -> T { return std::invoke(get, static_cast<const Owner&>(group)); }),
          m_set([set](TSettingsGroup& group, const T& value) { std::invoke(set, static_cast<Owner&>(group), value); })
    {
    }

    void Reset() override {}
    void KeepAsDefault() override {}
    TOptionValue StoredValue(const TSettingsGroup& owner) const override
    {
        return TOptionTraits<T>::ToStored(m_get(owner));
    }
    void SetStoredValue(TSettingsGroup& owner, const TOptionValue& value) override
    {
        m_set(owner, this->Convert(value));
    }

private:
    std::function<T(const TSettingsGroup&)> m_get;
    std::function<void(TSettingsGroup&, const T&)> m_set;
};

} // namespace quillon
