// Objects of user-defined types and REFs, as a fetch gives them: a type is looked up by name, a column of it is defined
// with the type, and the caller frees the objects that it got.

#include "sandbox/oci/handles.h"

using namespace quillon::sandbox;

extern "C" {

int OCITypeByName(void*, TErrorHandle* error, TServiceHandle* service, const char* schema, ub4 schemaLength,
                  const char* name, ub4 nameLength, const char*, ub4, ub2, ub4, TObjectTypeHandle** type)
{
    if (!service || !type)
        return InvalidHandle;
    return Guarded(error, [&] {
        TSession& session = service->Session();
        const TObjectName wanted{schemaLength > 0 ? TextOf(schema, schemaLength) : session.Schema,
                                 TextOf(name, nameLength)};
        session.RoundTrip([&] {
            if (wanted != TObjectName{"SYS", "XMLTYPE"} && session.Database.Catalog.TypeOf(wanted) != "TYPE")
                throw EServerError(Ora::NoSuchObject, {wanted.Owner + "." + wanted.Name});
        });
        for (const auto& known : service->ObjectTypes)
            if (known->Name == wanted)
                return void(*type = known.get());
        auto& added = service->ObjectTypes.emplace_back(std::make_unique<TObjectTypeHandle>());
        added->Name = wanted;
        *type = added.get();
    });
}

int OCIDefineObject(TDefineHandle* define, TErrorHandle*, const TObjectTypeHandle* type, void** objects, ub4*,
                    void** indicators, ub4*)
{
    // Only an object needs its type; a REF may be defined without one.
    if (!define || (type ? type->Type != HandleType::ObjectType : define->Form != External::Ref))
        return InvalidHandle;
    define->ObjectType = type;
    define->Objects = objects;
    define->ObjectIndicators = indicators;
    return Success;
}

int OCIRefToHex(void*, TErrorHandle* error, const TObjectHandle* ref, char* hex, ub4* length)
{
    if (!ref || ref->Type != HandleType::Object || !ref->IsRef || !hex || !length)
        return InvalidHandle;
    return Guarded(error, [&] {
        if (ref->Text.size() > *length)
            throw EServerError(Ora::InvalidArgument, {"hex_length"});
        ref->Text.copy(hex, ref->Text.size());
        *length = static_cast<ub4>(ref->Text.size());
    });
}

int OCIObjectFree(void*, TErrorHandle*, TObjectHandle* object, ub2)
{
    if (!object || object->Type != HandleType::Object)
        return InvalidHandle;
    delete object;
    return Success;
}
}
