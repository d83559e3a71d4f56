#pragma once

// The bases of the exports that write a file. They differ in the settings that they offer and store.

#include "exportlib/exporter.h"

namespace quillon {

class TZundel4Text : public TZundel4 {
public:
    /// Creates the folder. A run that fails leaves an existing file as it was.
    void Execute() override;
    /// The file of the current or last Execute, with its date and time.
    const QString& WrittenFileName() const { return m_writtenFileName; }

    QString FileName;
    bool ShowFile = false;
    bool PrintFile = false;
    bool AppendDateTimeToFileName = false;

protected:
    /// The file to open or print.
    virtual QString GetShowFileName() const { return m_writtenFileName; }
    /// False when the run writes to a stream of the caller's.
    bool IsWritingFile() const { return m_isWritingFile; }
    void PostExportAction() override;
    void ExchangeTemplate(TExportTemplate& stored) override;

private:
    QString m_writtenFileName;
    bool m_isWritingFile = false;
};

/// Adds the header and the footer.
class TZundel4AdvancedText : public TZundel4Text {
protected:
    void ExchangeTemplate(TExportTemplate& stored) override;
};

/// Adds the formats, without their separators.
class TZundel4FormatTextSQL : public TZundel4AdvancedText {
protected:
    TZundel4FormatTextSQL()
    {
        Offered = {OfferedSetting::Formats, OfferedSetting::UserFormats};
        ExactValues = true;
    }
    void ExchangeTemplate(TExportTemplate& stored) override;
};

/// Adds the captions and the formats.
class TZundel4FormatText : public TZundel4AdvancedText {
protected:
    TZundel4FormatText() { Offered = {OfferedSetting::Captions, OfferedSetting::Formats, OfferedSetting::UserFormats}; }
    void ExchangeTemplate(TExportTemplate& stored) override;
};

} // namespace quillon
