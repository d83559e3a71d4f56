/*
 * Looks for a module's library beside the program, loads it through Qt's plugin loader and keeps
 * its object in a table for later calls.
 */
#include "platform/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QPluginLoader>

namespace quillon {
namespace {

/// The folders of the modules, relative to the program's: that of the build tree, then that of the install.
const char* const ModuleFolders[] = {"../lib", "../" QUILLON_MODULE_FOLDER};

} // namespace

QObject& ProgramModule(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, QObject*> loaded;
    // Held during the load, so two threads cannot load the same module twice. A module must not
    // call ProgramModule while its object is being created, as the mutex is not recursive.
    const QMutexLocker lock(&mutex);
    if (QObject* object = loaded.value(name))
        return *object;

    const QDir program(QCoreApplication::applicationDirPath());
    QString error;
    for (const char* folder : ModuleFolders) {
        const QString path = program.filePath(QString("%1/quillon_%2.so").arg(folder, name));
        if (!QFile::exists(path))
            continue;
        // Destroying the loader does not unload the library, so the object in the table stays
        // valid.
        QPluginLoader loader(path);
        if (QObject* object = loader.instance())
            return *(loaded[name] = object);
        // A file that fails to load does not end the search, and as failures are not kept, a later
        // call tries again.
        error = loader.errorString();
    }
    throw EError(error.isEmpty() ? QString("The module %1 of the program is not installed.").arg(name)
                                 : QString("The module %1 of the program could not be loaded: %2").arg(name, error));
}

} // namespace quillon
