#pragma once

#include <QString>

namespace quillon {

/// A system library that is loaded when a feature first needs it, not when the program starts, so that the start
/// neither loads nor binds it and its own libraries. The types come from the library's installed headers; a folder
/// that uses it derives a class that names the functions it calls, and reaches the one instance through Loaded():
///
///     struct TGumboFunctions final : TDynamicLibrary {
///         TGumboFunctions() : TDynamicLibrary(QUILLON_SONAME_GUMBO, "HTML files") {}
///         QUILLON_IMPORT(gumbo_parse);
///         QUILLON_IMPORT(gumbo_destroy_output);
///     };
///     GumboOutput* output = Loaded<TGumboFunctions>().gumbo_parse(text);
///
/// The build names the file of the library (see quillon_library's LOADS). A library is never unloaded.
class TDynamicLibrary {
public:
    TDynamicLibrary(const TDynamicLibrary&) = delete;
    TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

protected:
    /// Loads the library; throws EError, which names it and the feature that needs it, when it cannot.
    TDynamicLibrary(const char* fileName, const QString& feature);
    ~TDynamicLibrary() = default;

    /// The address of a function or variable of the library, or of the libraries it needs. Throws EError when it has
    /// none.
    template <class Function>
    Function Import(const char* name) const
    {
        return reinterpret_cast<Function>(Address(name));
    }

private:
    void* Address(const char* name) const;

    void* m_module;
    QString m_fileName;
    QString m_feature;
};

/// The one instance of a TDynamicLibrary, made by the first call that succeeds; until then each call tries again and
/// throws EError. Any thread may call it.
template <class Library>
const Library& Loaded()
{
    static const Library library;
    return library;
}

} // namespace quillon

/// A member of a TDynamicLibrary that points to the function or variable of that name, with the type that its header
/// declares.
#define QUILLON_IMPORT(function) const decltype(&::function) function = Import<decltype(&::function)>(#function)
