#pragma once

#include "foundation/option.h"

namespace quillon {

/// An abbreviation that the SQL editor expands.
struct TKeyTemplate : TSettingsGroup {
    Option<bool> Active{this, "Active", true};
    /// The macros are "#Author", "#Time", "#Date", "|" and "#", not "<author>", "<caret>" and the like.
    Option<bool> OldStyle{this, "OldStyle", true};
    Option<QString> Name{this, "Name"};
    Option<QString> Value{this, "Value"};
};

enum class TTemplateCase { AsIs, Upper, Lower, FirstUpper };

/// Starts with the built-in templates, to which Init goes back. The methods that reach the store throw
/// ERegistryError.
class TKeyTemplates : public Collection<TKeyTemplate> {
public:
    TKeyTemplates() { FillBuiltIn(); }

    Option<TTemplateCase> TemplateCase{this, "TemplateCase", TTemplateCase::AsIs};

    /// Takes the built-in templates, unless templates are stored.
    void LoadDefaults();
    static void DeleteStored();
    /// Stores the built-in templates, unless templates are stored.
    static void RestoreDefaults();

    void Init() override;

private:
    void FillBuiltIn();
};

} // namespace quillon
