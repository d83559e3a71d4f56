#pragma once

// The names and texts that new objects start with.

#include "foundation/option.h"

namespace quillon {

/// "[num_for_dup]" in a name stands for a number that makes it unique.
struct TBaseItemTemplates : TSettingsGroup {
    Option<QString> Name{this, "Name"};
};

struct TBaseTableSubItemTemplates : TSettingsGroup {
    Option<QString> IndexName{this, "IndexName"};
    Option<QString> FieldName{this, "FieldName"};
};

struct TBaseTableTemplates : TBaseItemTemplates {
    TBaseTableTemplates() { Name.SetDefault("table"); }

    SubGroup<TBaseTableSubItemTemplates> SubItems{this, "SubItems"};
};

struct TReportTemplates : TBaseItemTemplates {
    TReportTemplates() { Name.SetDefault("New_Report[num_for_dup]"); }
};

struct TFavoriteTemplates : TBaseItemTemplates {
    TFavoriteTemplates() { Name.SetDefault("New_Query[num_for_dup]"); }
};

struct TFavoriteObjectTemplates : TBaseItemTemplates {
    TFavoriteObjectTemplates() { Name.SetDefault("New_Favorite_Objects"); }
};

struct TBaseTemplates : TSettingsGroup {
    SubGroup<TBaseTableTemplates> Tables{this, "Tables"};
    SubGroup<TReportTemplates> Reports{this, "Reports"};
    SubGroup<TFavoriteTemplates> Favorites{this, "Favorites"};
    SubGroup<TFavoriteObjectTemplates> FavoriteObjects{this, "FavoriteObjects"};
};

/// The source of a new program unit; "[Schema]" and "[Name]" stand for the parts of its name.
struct TSourceTemplate : TSettingsGroup {
    Option<QString> Body{this, "Body"};
};

struct TProcedureTemplate : TSourceTemplate {
    TProcedureTemplate();
};

struct TFunctionTemplate : TSourceTemplate {
    TFunctionTemplate();
};

struct TObjectTypeTemplate : TSourceTemplate {
    TObjectTypeTemplate();
};

struct TObjectTypeBodyTemplate : TSourceTemplate {
    TObjectTypeBodyTemplate();
};

struct TPackageTemplate : TSourceTemplate {
    TPackageTemplate();
};

struct TPackageBodyTemplate : TSourceTemplate {
    TPackageBodyTemplate();
};

struct TJavaSourceTemplate : TSourceTemplate {
    TJavaSourceTemplate();
};

struct TTriggerTemplate : TSourceTemplate {
    TTriggerTemplate();

    /// For a trigger that calls a procedure.
    Option<QString> ProcBody{this, "ProcBody",
                             "PROCEDURE_NAME (param1 IN datatype, param2 OUT datatype, param3 IN OUT datatype)"};
};

struct TOraTemplates : TSettingsGroup {
    SubGroup<TProcedureTemplate> Procedures{this, "Procedures"};
    SubGroup<TFunctionTemplate> Functions{this, "Functions"};
    SubGroup<TObjectTypeTemplate> ObjectTypeTemplate{this, "ObjectTypeTemplate"};
    SubGroup<TObjectTypeBodyTemplate> ObjectTypeBodyTemplate{this, "ObjectTypeBodyTemplate"};
    SubGroup<TPackageBodyTemplate> PackageBodyTemplate{this, "PackageBodyTemplate"};
    SubGroup<TPackageTemplate> PackageTemplate{this, "PackageTemplate"};
    SubGroup<TJavaSourceTemplate> JavaSourceTemplate{this, "JavaSourceTemplate"};
    SubGroup<TTriggerTemplate> TriggerTemplate{this, "TriggerTemplate"};
};

} // namespace quillon
