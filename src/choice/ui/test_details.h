#pragma once
// The lines under a chooser's list that describe the highlighted test.
#include <QHash>
#include <QList>
#include <QWidget>
#include <utility>

class QLabel;

namespace orbik {

struct TestDetails;

class TestDetailsPanel : public QWidget {
  Q_OBJECT
 public:
  enum Field { kSection, kLevel, kAuthor, kCriterion, kKind, kQuestions, kAccess, kDescription };
  // The rows in order, each a caption and what it shows; `noDescription`
  // stands in for an empty description.
  TestDetailsPanel(const QList<std::pair<QString, Field>>& rows, const QString& noDescription, QWidget* parent);

  void Show(const TestDetails& details);
  void Clear();
  QString text(Field field) const;

 private:
  QHash<int, QLabel*> values_;
  QString noDescription_;
};

}  // namespace orbik
