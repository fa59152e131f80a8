#pragma once
#include <QFileDevice>
#include <QString>

namespace orbik {

// A folder that the accounts of one group share: writable by the group, with
// the setgid bit so that every file made in it belongs to that group.
bool IsSharedFolder(const QString& dir);
// The permissions a file made in `dir` gets: read and write for its owner
// only; in a shared folder read for the group too, and write unless
// `groupWrites` is false. Nothing is ever readable by others.
QFileDevice::Permissions NewFilePermissions(const QString& dir, bool groupWrites = true);

// Copies a file whole with `permissions`: the copy appears under its name
// only once it is complete, replacing any file there.
bool CopyWholeFile(const QString& from, const QString& to, QFileDevice::Permissions permissions);
// The same with the permissions of a new file in the folder of `to`.
bool CopyWholeFile(const QString& from, const QString& to);

}  // namespace orbik
