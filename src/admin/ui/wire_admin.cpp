#include "admin/ui/wire_admin.h"

#include "admin/ui/to_options.h"
#include "admin/ui/to_user.h"
#include "app/ui/to_main.h"

namespace orbik {

void WireAdminCommands(To_main& main) {
  main.Wire(QStringLiteral("M2_30"), [&main] {
    To_options window(main.session(), main.dialogs(), &main);
    window.exec();
    main.UpdateCaption();
  });
  main.Wire(QStringLiteral("M2_11"), [&main] {
    To_user window(main.tdm(), main.session(), main.dialogs(), &main);
    window.exec();
  });
}

}  // namespace orbik
