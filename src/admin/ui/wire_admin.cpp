/*
 * Connects the administration windows to the frame's commands and offers the new-user window as a
 * service. The handlers hold the frame by reference, so it must outlive them.
 */
#include "admin/ui/wire_admin.h"

#include "admin/ui/to_newuser.h"
#include "admin/ui/to_options.h"
#include "admin/ui/to_user.h"
#include "widgets/ui/frame.h"

namespace orbik {

void WireAdminCommands(Frame& frame) {
  frame.Wire(Command::Administrator, [&frame] {
    To_options window(frame.session(), frame.dialogs(), frame.dialogParent());
    window.exec();
    // Administrator mode may have changed in the window.
    frame.UpdateCaption();
  });
  frame.Wire(Command::Users, [&frame] {
    To_user window(frame.tdm(), frame.session(), frame.dialogs(), frame.dialogParent());
    window.exec();
  });
  frame.services().newUser = [&frame](QWidget* parent) {
    return RunNewUser(frame.tdm(), frame.session(), frame.dialogs(), parent);
  };
}

}  // namespace orbik
