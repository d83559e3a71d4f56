#pragma once

#include <QString>

namespace quillon {

/// A source file that is read into memory whole, for an import or a preview. One thread uses it at a time.
class TSourceDocument {
public:
    virtual ~TSourceDocument() = default;

    const QString& FileName() const { return m_fileName; }
    /// The next Load reads the file, even if the name is the same.
    void SetFileName(const QString& fileName);

    /// Throws for a missing name or file. A file that cannot be read as this format only leaves Loaded() false.
    void Load();
    bool Loaded() const { return m_loaded; }
    /// Loads, and throws an error that names the file and the reason unless that succeeds.
    void LoadOrThrow();

    void Clear();

protected:
    /// Throws EDamagedSource for content that cannot be read.
    virtual void ReadContent() = 0;
    virtual void ClearContent() = 0;

private:
    QString m_fileName;
    QString m_failure;
    bool m_loaded = false;
};

} // namespace quillon
