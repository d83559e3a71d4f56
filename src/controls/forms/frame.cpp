#include "controls/forms/frame.h"

namespace quillon {

TLocalizedFrame::TLocalizedFrame(QWidget* parent) : TControlHost(parent, "FrameActions")
{
    FrameActions->OnUpdate.Subscribe([this] { FrameActionsUpdate(); });
}

QString TLocalizedFrame::GetFormIdent() const
{
    return ClassNameOf(*this);
}

void TLocalizedFrame::LocalizerLanguageChanged()
{
    ApplyLanguage();
    Localize();
}

void TLocalizedFrame::RunCreationStep()
{
    SetupHelpContext();
    ApplyLanguage();
    FrameCreate();
    ApplyLanguage();
    Localize();
    ApplyAppearance();
}

void TLocalizedFrame::Release()
{
    BeginDestruction();
    hide();
    deleteLater();
}

} // namespace quillon
