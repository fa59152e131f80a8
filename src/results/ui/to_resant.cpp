/*
 * Lays out the figures of a whole test as labels, all in the constructor. Table builds the two
 * upper groups from lists of question numbers, the five discrimination boxes are built in a loop
 * of their own, and the reliability and the histogram come last. The values are turned into text
 * or copied into the histogram, so the matrix and the analysis are not needed once the window is
 * built.
 */
#include "results/ui/to_resant.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "results/ui/score_histogram.h"
#include "text/polish_format.h"
#include "widgets/ui/buttons.h"

namespace orbik {
namespace {

using results::Easiness;
using results::Verdict;

// The name lets a single value be found among the many labels. Word wrap lets a long row of
// question numbers grow downwards instead of widening the window, which is why the height depends
// on the width.
QLabel* Value(const QString& name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setWordWrap(true);
  return l;
}

// A group of rows: a caption, the count over Q and the question numbers.
QGroupBox* Table(const QString& title, const QStringList& captions, const QList<QList<int>>& members, int q,
                 const QString& countName, const QString& membersName, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(box);
  // The captions set the number of rows, so members must hold at least as many lists, in the same
  // order.
  for (int i = 0; i < captions.size(); ++i) {
    auto* caption = new QLabel(captions[i], box);
    grid->addWidget(caption, i, 0, Qt::AlignTop);
    grid->setRowMinimumHeight(i, caption->sizeHint().height());  // a caption of two lines keeps both
    // Names count from 1 while the lists count from 0: for i = 0, "levelCount%1" becomes
    // "levelCount1".
    grid->addWidget(Value(countName.arg(i + 1), results::CountText(members[i], q), box), i, 1);
    grid->addWidget(Value(membersName.arg(i + 1), results::JoinNumbers(members[i]), box), i, 2);
  }
  // Spare width goes to the column of question numbers, the one most likely to wrap.
  grid->setColumnStretch(2, 1);
  return box;
}

}  // namespace

To_ResAnt::To_ResAnt(const results::AnswerMatrix& matrix, const results::ItemAnalysis& a, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("To_ResAnt"));
  setWindowTitle(QStringLiteral("ANALIZA TESTU"));
  setModal(true);
  // Every count in the window is given over this one number, so the groups can be compared with
  // each other.
  const int q = static_cast<int>(matrix.questions.size());
  auto* layout = new QVBoxLayout(this);

  auto* tables = new QHBoxLayout;
  // Table takes a list of lists, so the levels are copied into that shape; the first one stands
  // beside the caption of level 1.
  QList<QList<int>> levels(a.levels.begin(), a.levels.end());
  tables->addWidget(Table(QStringLiteral("W teście umieszczono:"),
                          {QStringLiteral("Pytania na poziom 1:"), QStringLiteral("Pytania na poziom 2:"),
                           QStringLiteral("Pytania na poziom 3:"), QStringLiteral("Pytania na poziom 4:"),
                           QStringLiteral("Pytania na poziom 5:")},
                          levels, q, QStringLiteral("levelCount%1"), QStringLiteral("levelNumbers%1"), this),
                    1);
  // Must run from very easy to very hard, as the captions below do; Table pairs the two by
  // position alone.
  QList<QList<int>> classes(a.classes.begin(), a.classes.end());
  tables->addWidget(Table(QStringLiteral("Z badania klasy wynika:"),
                          {QStringLiteral("Pytania bardzo łatwe:"), QStringLiteral("Pytania łatwe:"),
                           QStringLiteral("Pytania umiarkowanie\ntrudne"), QStringLiteral("Pytania trudne:"),
                           QStringLiteral("Pytania bardzo trudne:")},
                          classes, q, QStringLiteral("classCount%1"), QStringLiteral("classPositions%1"), this),
                    1);
  layout->addLayout(tables);

  auto* meanRow = new QHBoxLayout;
  meanRow->addWidget(new QLabel(QStringLiteral("Łatwość testu na podstawie średniej łatwości wszystkich zadań:"), this));
  meanRow->addWidget(Value(QStringLiteral("mean"), results::TestEasinessText(a.testClass), this));
  meanRow->addStretch();
  layout->addLayout(meanRow);

  // Ties a caption to its verdict, so the boxes can stand in an order of their own, whatever the
  // order of the Verdict values.
  struct Group {
    Verdict verdict;
    const char* caption;
  };
  // The order here is the order on screen, and it also gives the label names their numbers:
  // TooEasy is "groupCount1", NotDiscriminating "groupCount5". The loop below runs to 5 and must
  // follow any change in length.
  const Group groups[] = {
      {Verdict::TooEasy, "Nie mogą różnicować ze\nwzględu na dużą łatwość"},
      {Verdict::TooHard, "Nie mogą różnicować ze\nwzględu na dużą trudność"},
      {Verdict::HighNorm, "Spełniają wyższą normę\npod względem różnicowania"},
      {Verdict::LowNorm, "Spełniają niższą normę\npod względem różnicowania"},
      {Verdict::NotDiscriminating, "Nie różnicują"},
  };
  auto* groupRow = new QHBoxLayout;
  for (int g = 0; g < 5; ++g) {
    // Indexed by the verdict's own value, not by g. Using g would put the questions under the
    // wrong caption as soon as the two orders differ.
    const QList<int>& members = a.groups[static_cast<int>(groups[g].verdict)];
    auto* box = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Pytania:"), box));
    head->addWidget(Value(QStringLiteral("groupCount%1").arg(g + 1), results::CountText(members, q), box));
    head->addStretch();
    column->addLayout(head);
    column->addWidget(Value(QStringLiteral("groupPositions%1").arg(g + 1), results::JoinNumbers(members), box));
    column->addStretch();
    // The captions are plain char strings with Polish letters, so they are decoded as UTF-8 here.
    column->addWidget(new QLabel(QString::fromUtf8(groups[g].caption), box));
    groupRow->addWidget(box, 1);
  }
  layout->addLayout(groupRow);

  // Ours: the reliability and the scores' spread.
  auto* ours = new QHBoxLayout;
  auto* reliability = new QVBoxLayout;
  auto* kr20Row = new QHBoxLayout;
  kr20Row->addWidget(new QLabel(QStringLiteral("Rzetelność testu (KR-20):"), this));
  // KR-20 may have no value, and a dash then takes its place while the number of students is still
  // shown: with 12 students the text is "- (liczba uczniów: 12)".
  kr20Row->addWidget(Value(QStringLiteral("kr20"),
                           (a.kr20 ? FormatFixed(*a.kr20, 2) : QStringLiteral("-")) +
                               QStringLiteral(" (liczba uczniów: %1)").arg(a.students),
                           this));
  kr20Row->addStretch();
  reliability->addLayout(kr20Row);
  auto* note = Value(QStringLiteral("note"), kAbsentAsUnanswered, this);
  reliability->addWidget(note);
  reliability->addStretch();
  ours->addLayout(reliability, 1);
  auto* histogramColumn = new QVBoxLayout;
  histogramColumn->addWidget(new QLabel(QStringLiteral("Wyniki uczniów (%):"), this));
  auto* histogram = new ScoreHistogram(this);
  // The counts are copied into the widget, which paints them later without going back to the
  // analysis.
  histogram->SetBands(a.histogram);
  histogramColumn->addWidget(histogram);
  ours->addLayout(histogramColumn);
  layout->addLayout(ours);

  auto* buttons = new QHBoxLayout;
  auto* close = Button(QStringLiteral("Zamknij"), "close", this);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // The wrapped values make the layout's height follow its width; the
  // window never gets less than its captions need at its own width.
  setMinimumHeight(layout->totalHeightForWidth(sizeHint().width()));
}

}  // namespace orbik
