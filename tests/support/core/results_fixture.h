#pragma once
// A store with results to read: two classes of students, three tests under
// the criterion "Szkolne", and attempts repeated by several students over
// two weeks, each written as the solving window writes it. For the results
// views, the item analysis and the printed reports.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <vector>

#include "support/core/store_fixture.h"

namespace orbik::test {

class ResultsFixture : public StoreFixture {
 protected:
  void SetUp() override;

  struct Student {
    QString nick, surname, firstName, klasa;
  };
  struct SeededTest {
    QString name;
    int kind;
    QList<double> weights;  // of its questions, by number
  };
  struct Attempt {
    QString nick, test;
    QList<bool> answers;  // right or wrong, one for each question by number
    QDate date;
    double percent;       // by the weights of the questions answered right
    QString grade;        // by "Szkolne"
    int nr = 0;           // the number the store gave it
  };

  static const std::vector<Student>& Students();
  static const std::vector<SeededTest>& Tests();

  std::vector<Attempt> attempts;           // in the order written, so numbered 1, 2, ...
  QMap<QString, qint64> userIds, testIds;  // by nick and by test name
  QMap<QString, QList<qint64>> questionIds;  // of each test, by number
};

}  // namespace orbik::test
