/*
 * Decides by a lock file which copy is the first, then lets later copies reach it over a local
 * socket. Acquire must come first; a copy that gets false may then call NotifyRunning.
 */
#include "app/ui/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace orbik {

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() = default;

// The user id keeps the copies of different users on one machine apart.
QString SingleInstance::DefaultKey() { return QStringLiteral("Orbik-%1").arg(getuid()); }

bool SingleInstance::Acquire() {
  lock_ = std::make_unique<QLockFile>(QDir::tempPath() + u'/' + key_ + QStringLiteral(".lock"));
  // A lock left by a copy that died is taken over (its process is gone).
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    return false;
  }
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket file left by a crashed copy would make listen fail. Removing it is right only here,
  // with the lock held.
  QLocalServer::removeServer(key_);
  server_->listen(key_);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    // Connecting is itself the request, so the bytes sent are not read.
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      s->disconnectFromServer();
      Q_EMIT raiseRequested();
    }
  });
  return true;
}

void SingleInstance::NotifyRunning() const {
  QLocalSocket s;
  s.connectToServer(key_);
  if (s.waitForConnected(1000)) {
    s.write("raise");
    // The socket is about to be destroyed and no event loop is running, so the write is waited
    // for.
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
  }
}

}  // namespace orbik
