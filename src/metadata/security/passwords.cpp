#include "metadata/security/passwords.h"

#include "foundation/localized_text.h"
#include "foundation/program_info.h"
#include "metadata/model/meta_object.h"
#include "platform/registry.h"

namespace quillon {

QString GetPlaceholderPassword()
{
    return TRegistryKey(ProgramRegistryRoot).ReadString("PlaceholderPassword", "reset_after_setup");
}

QString QuotePassword(const QString& password)
{
    const QString text = password.isEmpty() ? GetPlaceholderPassword() : password;
    // Checked after the choice above, because the placeholder comes from a setting and may hold a
    // quote too.
    if (text.contains(u'"'))
        throw EOraMetaException(Tr("A password cannot contain a double quote."));
    return u'"' + text + u'"';
}

} // namespace quillon
