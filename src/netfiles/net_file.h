#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>

namespace quillon {

/// The named lock that every writer of an Oracle Net file holds.
inline const QString NetFileLockName = QStringLiteral("KESH_TNS_EDITING");

/// tnsnames.ora or sqlnet.ora on disk. Its text has CR LF line ends; the file keeps its own, and its encoding, owner,
/// mode and links. Failures throw EFileError.
class TOraNetFile {
public:
    explicit TOraNetFile(QString fileName) : m_fileName(std::move(fileName)) {}

    const QString& FileName() const { return m_fileName; }
    bool Exists() const;

    /// A missing file is empty.
    QString Load();
    /// Whether another program has written the file since it was loaded or saved here.
    bool IsChangedOnDisk() const;
    /// When the file is changed on disk, it is only written if `overwrite`, which is asked without the lock, answers
    /// true. False when nothing was written.
    bool Save(const QString& text, const std::function<bool()>& overwrite = {});
    /// Writes the text, in this file's encoding, to another file.
    void SaveCopy(const QString& fileName, const QString& text) const;

private:
    struct TState {
        QByteArray Content;
        std::filesystem::file_time_type Time{};
        bool operator==(const TState&) const = default;
    };

    TState ReadState() const;
    QByteArray Encode(const QString& text) const;

    QString m_fileName;
    TState m_known;
    bool m_crLf = false;
    bool m_utf8 = true;
    bool m_byteOrderMark = false;
};

} // namespace quillon
