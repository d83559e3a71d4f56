#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quillon {

/// The base of the program's exceptions. Its message is fit to be shown to the user.
class EError : public std::exception {
public:
    explicit EError(QString message);

    const QString& Message() const { return m_message; }
    const char* what() const noexcept override;

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace quillon
