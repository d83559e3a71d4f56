#pragma once

#include "metadata/database/hooks.h"

namespace quillon {

/// Opens the SSH tunnel of a registration. An HTTP tunnel is refused, as its protocol is not known. Any thread.
std::unique_ptr<ITunnel> OpenDatabaseTunnel(const TOraDatabase& database);

/// Leads the metadata layer's tunnels, login prompt and repainting to this folder and its routes.
void InstallServerHooks();

} // namespace quillon
