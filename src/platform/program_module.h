#pragma once

#include "platform/errors.h"

#include <QObject>

namespace quillon {

/// The object of one of the program's own modules, loaded at its first use and kept until the program ends. A module
/// holds the code that needs a large library which the start does without; it is installed beside the program's
/// libraries and found there from the build tree and from the install alike. Throws EError when it cannot be loaded.
QObject& ProgramModule(const QString& name);

/// The module's object as the interface that it implements.
template <class Interface>
Interface& ProgramModuleAs(const QString& name)
{
    if (auto* object = qobject_cast<Interface*>(&ProgramModule(name)))
        return *object;
    throw EError(QString("The module %1 of the program is of another version.").arg(name));
}

} // namespace quillon
