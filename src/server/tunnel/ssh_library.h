/*
 * Gathers the libssh functions that the tunnel code uses in one struct and hands it out through
 * Ssh(). The libssh header supplies the types, constants and declarations, while the calls
 * themselves go through the members, as in Ssh().ssh_new(). A further function therefore needs an
 * import line here before it can be called that way.
 */
#pragma once

#include "foundation/dynamic_library.h"

#include <libssh/libssh.h>

namespace quillon {

/// The functions of libssh that the tunnels call.
struct TSshLibrary final : TDynamicLibrary {
    TSshLibrary();

    // Also passed on as a value: the port forwarder stores it as the deleter of its channel
    // pointers, so it has to convert to a plain function pointer of the declared type.
    QUILLON_IMPORT(ssh_channel_free);
    QUILLON_IMPORT(ssh_channel_is_eof);
    QUILLON_IMPORT(ssh_channel_is_open);
    QUILLON_IMPORT(ssh_channel_new);
    QUILLON_IMPORT(ssh_channel_open_forward);
    QUILLON_IMPORT(ssh_channel_read_nonblocking);
    QUILLON_IMPORT(ssh_channel_send_eof);
    QUILLON_IMPORT(ssh_channel_window_size);
    QUILLON_IMPORT(ssh_channel_write);
    QUILLON_IMPORT(ssh_clean_pubkey_hash);
    QUILLON_IMPORT(ssh_connect);
    QUILLON_IMPORT(ssh_disconnect);
    QUILLON_IMPORT(ssh_event_add_session);
    QUILLON_IMPORT(ssh_event_dopoll);
    QUILLON_IMPORT(ssh_event_free);
    QUILLON_IMPORT(ssh_event_new);
    QUILLON_IMPORT(ssh_event_remove_session);
    QUILLON_IMPORT(ssh_free);
    QUILLON_IMPORT(ssh_get_error);
    QUILLON_IMPORT(ssh_get_fd);
    QUILLON_IMPORT(ssh_get_poll_flags);
    QUILLON_IMPORT(ssh_get_publickey_hash);
    QUILLON_IMPORT(ssh_get_server_publickey);
    QUILLON_IMPORT(ssh_is_connected);
    QUILLON_IMPORT(ssh_key_free);
    QUILLON_IMPORT(ssh_key_type);
    QUILLON_IMPORT(ssh_key_type_to_char);
    QUILLON_IMPORT(ssh_new);
    QUILLON_IMPORT(ssh_options_set);
    QUILLON_IMPORT(ssh_pki_import_privkey_file);
    QUILLON_IMPORT(ssh_send_ignore);
    QUILLON_IMPORT(ssh_session_is_known_server);
    QUILLON_IMPORT(ssh_session_update_known_hosts);
    QUILLON_IMPORT(ssh_set_counters);
    QUILLON_IMPORT(ssh_userauth_kbdint);
    QUILLON_IMPORT(ssh_userauth_kbdint_getnprompts);
    QUILLON_IMPORT(ssh_userauth_kbdint_setanswer);
    QUILLON_IMPORT(ssh_userauth_list);
    QUILLON_IMPORT(ssh_userauth_none);
    QUILLON_IMPORT(ssh_userauth_password);
    QUILLON_IMPORT(ssh_userauth_publickey);
};

/// libssh, loaded by the first call. Throws EError when it is missing.
inline const TSshLibrary& Ssh()
{
    // Clean-up code, such as the session's deleter, comes through here too.
    return Loaded<TSshLibrary>();
}

} // namespace quillon
