#pragma once
// A results list as its window shows it, handed to the printout of that list.
// The cells are the window's own texts, row for row and column by column.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace orbik {

struct ResultsListing {
  enum class Layout { Test, Class, Student, Detail };
  Layout layout = Layout::Test;
  // Test and detail: the test's name; class list: the class; student list:
  // the user as the window's user list shows him.
  QString title;
  QDate from, to;  // the window's "od:" and "do:"
  // Test list: the class when the window lists one class, else empty.
  // Detail: the chosen class, empty when none.
  QString className;
  bool quizShow = false;  // test list of a quiz-show test
  // The grid's data rows below its title row.
  QList<QStringList> rows;
  // Detail only: the analysis grid's rows below its title row, each starting
  // with its title; and the number of question columns of the answer matrix.
  QList<QStringList> analysisRows;
  int questionCount = 0;
};

}  // namespace orbik
