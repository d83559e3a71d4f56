#pragma once

// Where the running instances of one user meet. Internal to the platform layer.

#include <QString>

namespace quillon {

/// An open file descriptor that is closed with the object.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~TFileDescriptor();
    Q_DISABLE_COPY_MOVE(TFileDescriptor)

    operator int() const { return m_descriptor; }

private:
    int m_descriptor;
};

/// The path that stands for a name, which may hold any character, in a folder that only the user can enter.
QString RuntimePath(const QString& name, const char* extension);

/// Opens that path as a file, creating it. Child processes do not inherit it. Throws EError.
int OpenRuntimeFile(const QString& name, const char* extension);

/// Throws EError with the text and the reason that errno gives.
[[noreturn]] void ThrowSystemError(const QString& text);

} // namespace quillon
