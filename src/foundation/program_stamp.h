#pragma once

// Tells whether something was stored by this build of the program, by the modification time of its file.

#include <QString>

namespace quillon {

/// True also when nothing is stored under that name of the key; false when the program's file cannot be read.
bool ProgramFileChangedSince(const QString& key, const QString& name);
void StoreProgramFileStamp(const QString& key, const QString& name);

} // namespace quillon
