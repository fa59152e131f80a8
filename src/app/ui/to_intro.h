#pragma once
#include <QWidget>

namespace orbik {

// The splash window shown while the program starts.
class To_intro : public QWidget {
  Q_OBJECT
 public:
  explicit To_intro(QWidget* parent = nullptr);
};

}  // namespace orbik
