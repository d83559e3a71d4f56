/*
 * Keeps the message in UTF-8 as well, so that the pointer from what() stays valid as long as the
 * exception.
 */
#include "platform/errors.h"

namespace quillon {

EError::EError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

const char* EError::what() const noexcept
{
    return m_utf8.constData();
}

} // namespace quillon
