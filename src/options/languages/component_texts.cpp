#include "options/languages/component_texts.h"

#include "foundation/localized_text.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTranslator>

namespace quillon {
namespace {

class TComponentTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static const QHash<QByteArray, const char*> identifiers{
            {"OK", "sOK"},
            {"Cancel", "sCancel"},
            {"Yes", "sYes"},
            {"No", "sNo"},
            {"Help", "sHelp"},
            {"Close", "sClose"},
            {"Ignore", "sIgnore"},
            {"Abort", "sAbort"},
            {"Retry", "sRetry"},
            {"Yes to All", "sYesForAll"},
            {"No to All", "sNoForAll"},
        };
        if (!QByteArrayView(context).endsWith("Theme"))
            return {};
        const char* identifier = identifiers.value(QByteArray(source).replace("&", ""));
        return identifier ? GetLocalizedText(identifier, source) : QString();
    }
};

} // namespace

void LocalizeComponentTexts()
{
    static QPointer<QTranslator> translator;
    if (!translator) {
        translator = new TComponentTranslator(qApp);
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace quillon
