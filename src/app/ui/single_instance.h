#pragma once
// One running copy per user: a lock file keeps a second copy out, and a local
// socket lets the second copy bring the first one's window to the front.
#include <QLockFile>
#include <QObject>
#include <memory>

class QLocalServer;

namespace orbik {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // `key` names the lock and the socket (tests pass their own).
  explicit SingleInstance(const QString& key, QObject* parent = nullptr);
  ~SingleInstance() override;
  // True for the first copy, which then listens for later ones.
  bool Acquire();
  // From a later copy: asks the first one to come to the front.
  void NotifyRunning() const;
  static QString DefaultKey();

 Q_SIGNALS:
  void raiseRequested();

 private:
  QString key_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace orbik
