#include "foundation/dynamic_library.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <dlfcn.h>

namespace quillon {

TDynamicLibrary::TDynamicLibrary(const char* fileName, const QString& feature)
    : m_module(dlopen(fileName, RTLD_NOW | RTLD_LOCAL)), m_fileName(fileName), m_feature(feature)
{
    if (!m_module) {
        throw EError(Tr("%s need the library %s, which could not be loaded: %s", m_feature, m_fileName,
                        QString::fromLocal8Bit(dlerror())));
    }
}

void* TDynamicLibrary::Address(const char* name) const
{
    void* address = dlsym(m_module, name);
    if (!address) {
        throw EError(Tr("%s need the function %s, which the library %s lacks. Install the version that the program "
                        "was built for.",
                        m_feature, name, m_fileName));
    }
    return address;
}

} // namespace quillon
