/*
 * Tells a later start from the first by a named semaphore, and has a refused start broadcast on a
 * channel whose callback brings the running instance forward.
 */
#include "app/single_instance.h"

#include "controls/forms/base_form.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "server/app_consts.h"

#include <QApplication>

namespace quillon {
namespace {

// The dialog comes last, as it is what takes input while it blocks the main window.
void ComeForward()
{
    if (MainForm())
        MainForm()->Show();
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

} // namespace

TSingleInstance::TSingleInstance()
    : m_instances(GetAppConsts().Program.InternalName),
      m_channel(GetAppConsts().Program.InternalName, [](const QByteArray&) { ComeForward(); })
{
}

bool TSingleInstance::Claim(bool allowSeveral)
{
    // Of two that start at once, one must see the other.
    TNamedLock turn(GetAppConsts().Program.InternalName + ".Start");
    turn.Acquire();
    if (!allowSeveral && m_instances.IsHeldByOthers()) {
        m_channel.Broadcast();
        return false;
    }
    // Still under the lock, so that no other start gets between the question above and this
    // answer.
    m_instances.Acquire();
    return true;
}

bool ClaimSingleInstance(std::optional<TSingleInstance>& instance, bool allowSeveral)
{
    try {
        return instance.emplace().Claim(allowSeveral);
    } catch (const EError& error) {
        // The answer is then true with `instance` left empty.
        instance.reset();
        ShowPlainMessage(Tr("Error creation of share memory area!"), error.Message());
        return true;
    }
}

} // namespace quillon
