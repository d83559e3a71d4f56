#pragma once

// Reading and writing the text of an editor.

#include "foundation/charsets.h"
#include "foundation/safe_thread.h"

namespace quillon {

/// Decodes a plain or compressed script into UTF-8, which the editor then takes in one piece.
class TEncodeThread final : public TSafeThread {
public:
    /// ctUndefined asks for the character set to be determined. A file that is not valid in the set fails to load.
    TEncodeThread(QString fileName, TCharsetType charset) : FileName(std::move(fileName)), Charset(charset) {}
    ~TEncodeThread() override { Shutdown(); }

    // These run on the GUI thread.
    /// Takes the place of the detection; nothing ends the load.
    std::function<std::optional<TCharsetType>(QIODevice& file)> OnSelectCharset;
    std::function<void(const QString& step, int percent)> OnProgress;

    const QString FileName;
    TCharsetType Charset;
    bool HasByteOrderMark = false;
    /// Nothing unless the whole file has been read.
    std::optional<QByteArray> Text;

private:
    void Execute() override;
    void Decode(QIODevice& file);
    /// A step of the load begins: its text shows at once, and its progress paces the reports that follow.
    void StartStep(const QString& step, qint64 size);
    void Advance(const QString& step, qint64 position);
    void Report(const QString& step, qint64 position);

    qint64 m_stepSize = 0;
    qint64 m_pace = 0;
    qint64 m_reported = 0;
};

/// Writes a plain file or, by its name, a compressed script. A failure throws and leaves the old file. ctUndefined,
/// the set of a new text, stands for UTF-8.
void SaveScriptFile(const QString& fileName, const QString& text, TCharsetType charset, bool byteOrderMark);

} // namespace quillon
