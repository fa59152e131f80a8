#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/locations.h"
#include "store/tdm.h"

namespace orbik {

bool CopyDefaultSettings(const QString& fromDir, const QString& toDir) {
  if (QDir(fromDir).absolutePath() == QDir(toDir).absolutePath()) return QFileInfo::exists(toDir + QStringLiteral("config.cfg"));
  for (const char* name : {"orbik.ini", "grid.ini", "config.cfg"}) {
    const QString n = QString::fromLatin1(name);
    if (!QFileInfo::exists(toDir + n) && QFileInfo::exists(fromDir + n)) {
      QFile::copy(fromDir + n, toDir + n);
      QFile::setPermissions(toDir + n, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  }
  return QFileInfo::exists(toDir + QStringLiteral("config.cfg"));
}

bool ResourcesPresent() {
  const QString folder = ProgramFolder();
  if (!Tdm::IsCompleteStore(folder + QStringLiteral("data/"))) return false;
  return QFileInfo::exists(folder + QStringLiteral("config.cfg")) && QFileInfo::exists(folder + QStringLiteral("kom.mln"));
}

}  // namespace orbik
