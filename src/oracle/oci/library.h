/*
 * Gives typed access to the C functions of a client that is loaded at run time, so the program
 * does not link against it. Creating a TOCILibrary looks up the address of every function member
 * by name; calling the member then checks that address and passes the arguments on. The template
 * arguments are therefore the only declaration of each C function that the compiler sees. Failures
 * of the client come back as a status, which the caller must check.
 */
#pragma once

#include "oracle/oci/interface.h"

#include <QString>

namespace quillon {

/// The client library of one Oracle home, with its environment, in which all text is UTF-8. It is loaded once, never
/// unloaded, and serves all threads.
class TOCILibrary {
    // Must stay the first data member: members are initialised in the order of their declaration,
    // and the function members below read it through Resolve().
    void* const m_module;

public:
    /// A function of the library. Calling one that an old client lacks throws EOracleClientError.
    template <class... Args>
    class Function {
    public:
        // Does not throw for a missing name, so an older client still loads and works as long as
        // nobody calls what it lacks.
        Function(const TOCILibrary* library, const char* name) : m_name(name), m_address(library->Resolve(name)) {}

        // Handles are opaque: each side of this C interface has its own pointer types for them.
#ifdef __clang__
        __attribute__((no_sanitize("function")))
#endif
        oci::Status
        operator()(Args... args) const
        {
            if (!m_address)
                RaiseMissing(m_name);
            // The compiler cannot compare Args with the real C function. A wrong width or order in
            // a declaration below compiles, and then hands the client garbage.
            return reinterpret_cast<oci::Status (*)(Args...)>(m_address)(args...);
        }

    private:
        // Only the pointer is kept, so the name must outlive the object, as a string literal does.
        const char* m_name;
        void* m_address;
    };

    /// The client of the home with that name, or the default one. Throws EOracleClientError, which says what is
    /// missing.
    static const TOCILibrary& ForHome(const QString& homeName);

    // The parent from which handles and descriptors are allocated. It is set by the constructor
    // and shared by all connections of this client.
    void* Environment() const
    {
        return m_environment;
    }

    using Handle = void*;
    using Text = const char*;
    using U8 = quint8;
    using U16 = quint16;
    using U32 = quint32;
    using U64 = quint64;

    // Has no error handle among its arguments, because none can exist before the environment: a
    // failure is known by its status alone.
    Function<Handle*, U32, void*, void*, void*, void*, size_t, void**, U16, U16> EnvNlsCreate{this, "OCIEnvNlsCreate"};
    Function<Handle, Handle*, U32, size_t, void**> HandleAlloc{this, "OCIHandleAlloc"};
    Function<Handle, U32> HandleFree{this, "OCIHandleFree"};
    Function<Handle, Handle*, U32, size_t, void**> DescriptorAlloc{this, "OCIDescriptorAlloc"};
    Function<Handle, U32> DescriptorFree{this, "OCIDescriptorFree"};
    // The value goes out through an untyped pointer, so the variable behind it must have exactly
    // the attribute's width. The same holds for numbers given to AttrSet, which are passed by
    // address.
    Function<Handle, U32, void*, U32*, U32, Handle> AttrGet{this, "OCIAttrGet"};
    Function<Handle, U32, const void*, U32, U32, Handle> AttrSet{this, "OCIAttrSet"};
    Function<Handle, U32, char*, qint32*, char*, U32, U32> ErrorGet{this, "OCIErrorGet"};

    // Texts in these calls travel as a pointer and a length in bytes, not characters: in UTF-8 an
    // "é" counts as 2.
    Function<Handle, Handle, Text, qint32, U32> ServerAttach{this, "OCIServerAttach"};
    Function<Handle, Handle, U32> ServerDetach{this, "OCIServerDetach"};
    Function<Handle, Handle, Handle, U32, U32> SessionBegin{this, "OCISessionBegin"};
    Function<Handle, Handle, Handle, U32> SessionEnd{this, "OCISessionEnd"};
    Function<Handle, Handle, Text, U32, Text, U32, Text, U32, U32> PasswordChange{this, "OCIPasswordChange"};
    Function<Handle, Handle, U32> TransCommit{this, "OCITransCommit"};
    Function<Handle, Handle, U32> TransRollback{this, "OCITransRollback"};
    Function<Handle, Handle> Break{this, "OCIBreak"};
    Function<Handle, Handle, U32> Ping{this, "OCIPing"};

    // A statement from this call is given back with StmtRelease rather than HandleFree, which lets
    // the client keep it in the session's statement cache.
    Function<Handle, Handle*, Handle, Text, U32, Text, U32, U32, U32> StmtPrepare{this, "OCIStmtPrepare2"};
    Function<Handle, Handle, Text, U32, U32> StmtRelease{this, "OCIStmtRelease"};
    Function<Handle, Handle, Handle, U32, U32, void*, void*, U32> StmtExecute{this, "OCIStmtExecute"};
    Function<Handle, Handle, U32, U16, qint32, U32> StmtFetch{this, "OCIStmtFetch2"};
    Function<Handle, Handle, void**, U32*, U32> StmtGetNextResult{this, "OCIStmtGetNextResult"};
    Function<Handle, U32, Handle, Handle*, U32> ParamGet{this, "OCIParamGet"};
    // The client keeps the addresses of the data, indicators, lengths and return codes, and uses
    // them during later calls. They must stay valid and in place until then, and so must those of
    // DefineByPos.
    Function<Handle, Handle*, Handle, Text, qint32, void*, qint64, U16, qint16*, U32*, U16*, U32, U32*, U32> BindByName{
        this, "OCIBindByName2"};
    Function<Handle, Handle*, Handle, U32, void*, qint64, U16, qint16*, U32*, U16*, U32> DefineByPos{this,
                                                                                                     "OCIDefineByPos2"};
    // The context pointer comes back as the first argument of the callback, which is how a plain C
    // function finds its object.
    Function<Handle, Handle, void*, oci::TDefineCallback> DefineDynamic{this, "OCIDefineDynamic"};
    Function<Handle, Handle, void*, oci::TInBindCallback, void*, oci::TOutBindCallback> BindDynamic{this,
                                                                                                    "OCIBindDynamic"};
    Function<Handle, Handle, Handle, void**, U32*, void**, U32*> DefineObject{this, "OCIDefineObject"};
    Function<Handle, Handle, Handle, Text, U32, Text, U32, Text, U32, U16, U32, Handle*> TypeByName{this,
                                                                                                    "OCITypeByName"};
    Function<Handle, Handle, Handle, U16> ObjectFree{this, "OCIObjectFree"};
    Function<Handle, Handle, Handle, char*, U32*> RefToHex{this, "OCIRefToHex"};

    Function<Handle, Handle, Handle, qint16*, U8*, U8*> DateTimeGetDate{this, "OCIDateTimeGetDate"};
    Function<Handle, Handle, Handle, U8*, U8*, U8*, U32*> DateTimeGetTime{this, "OCIDateTimeGetTime"};
    Function<Handle, Handle, Handle, qint8*, qint8*> DateTimeGetOffset{this, "OCIDateTimeGetTimeZoneOffset"};
    Function<Handle, Handle, Handle, qint16, U8, U8, U8, U8, U8, U32, Text, size_t> DateTimeConstruct{
        this, "OCIDateTimeConstruct"};

    // Lengths and amounts of LOBs are 64 bits wide here, as 32 bits would end at 4,294,967,295.
    Function<Handle, Handle, Handle, U64*> LobGetLength{this, "OCILobGetLength2"};
    Function<Handle, Handle, Handle, U64*, U64*, U64, void*, U64, U8, void*, void*, U16, U8> LobRead{this,
                                                                                                     "OCILobRead2"};
    Function<Handle, Handle, Handle, U64*, U64*, U64, const void*, U64, U8, void*, void*, U16, U8> LobWrite{
        this, "OCILobWrite2"};
    Function<Handle, Handle, Handle, U16, U8, U8, int, U16> LobCreateTemporary{this, "OCILobCreateTemporary"};
    Function<Handle, Handle, Handle, int*> LobIsTemporary{this, "OCILobIsTemporary"};
    Function<Handle, Handle, Handle> LobFreeTemporary{this, "OCILobFreeTemporary"};
    Function<Handle, Handle, Handle, U8> LobOpen{this, "OCILobOpen"};
    Function<Handle, Handle, Handle> LobClose{this, "OCILobClose"};
    Function<Handle, Handle, Handle*, Text, U16, Text, U16> LobFileSetName{this, "OCILobFileSetName"};

private:
    // Private, so that instances come from ForHome(), which makes one for each module.
    explicit TOCILibrary(void* module);

    void* Resolve(const char* name) const;
    [[noreturn]] static void RaiseMissing(const char* name);

    void* m_environment = nullptr;
};

} // namespace quillon
