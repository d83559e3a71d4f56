#pragma once

#include "controls/forms/control_host.h"

namespace quillon {

/// A part of a window that is used in several, with controls, actions and a section of the language files of its own.
/// Make one with `CONTROL` or `CreateFrame`; its constructor takes the parent last.
class TLocalizedFrame : public TControlHost {
public:
    explicit TLocalizedFrame(QWidget* parent = nullptr);

    TActionList* const FrameActions = Actions();

    /// The class name.
    QString GetFormIdent() const override;
    void LocalizerLanguageChanged() override;
    /// Runs at creation and when the appearance options have changed.
    virtual void ApplyAppearance() {}

    /// The second step of creation, for the factories.
    void RunCreationStep();
    /// Runs `FrameDestroy` and frees a frame that goes before its window.
    void Release();

protected:
    /// Runs after the constructors, when virtual functions reach the subclass. The window may still be under
    /// construction.
    virtual void FrameCreate() {}
    /// Runs after the window's `FormDestroy`, while everything is still whole.
    virtual void FrameDestroy() {}
    virtual void FrameActionsUpdate() {}
    /// Sets the texts that are made in code; runs at creation and after a change of language.
    virtual void Localize() {}

private:
    void RunDestructionStep() final { FrameDestroy(); }
};

/// The parent, which is the last argument, owns the frame.
template <class Frame, class... Args>
Frame* CreateFrame(Args&&... args)
{
    auto frame = std::make_unique<Frame>(std::forward<Args>(args)...);
    frame->RunCreationStep();
    return frame.release();
}

} // namespace quillon
