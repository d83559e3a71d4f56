#pragma once

namespace quillon {

class TOraDatabase;

/// Opens SQL*Plus in a terminal, for a database if one is given. SQL*Plus asks for the password itself, since every
/// user of the machine can read a program's arguments. Throws when it, or a terminal, cannot be found.
void RunSQLPlus(TOraDatabase* database);

} // namespace quillon
