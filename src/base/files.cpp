/*
 * Decides the permissions of new files from their folder and copies files so that a partial copy
 * never takes the target's name.
 */
#include "base/files.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orbik {

bool IsSharedFolder(const QString& dir) {
  struct stat st {};
  // A path that cannot be examined counts as not shared, which leads to the narrower, owner-only
  // permissions.
  if (stat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return (st.st_mode & S_ISGID) && (st.st_mode & S_IWGRP);
}

QFileDevice::Permissions NewFilePermissions(const QString& dir, bool groupWrites) {
  QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (IsSharedFolder(dir)) {
    p |= QFileDevice::ReadGroup;
    if (groupWrites) p |= QFileDevice::WriteGroup;
  }
  return p;
}

bool CopyWholeFile(const QString& from, const QString& to, QFileDevice::Permissions permissions) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return false;
  while (!in.atEnd()) {
    const QByteArray block = in.read(1 << 16);
    // An empty block is a failure only together with a read error. Every early return leaves the
    // copy uncommitted, so an existing target stays as it was.
    if (block.isEmpty() && in.error() != QFileDevice::NoError) return false;
    if (out.write(block) != block.size()) return false;
  }
  // Set before commit(), so the file already has them when it appears under its name.
  out.setPermissions(permissions);
  return out.commit();
}

bool CopyWholeFile(const QString& from, const QString& to) {
  return CopyWholeFile(from, to, NewFilePermissions(QFileInfo(to).absolutePath()));
}

}  // namespace orbik
