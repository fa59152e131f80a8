/*
 * Edits a private copy of the crossword palette in a modal dialog, one colour at a time. A "Zmień"
 * button passes its row number to Change, which asks the injected chooser for a colour, writes it
 * into the copy and has ShowColours repaint the samples and the letter cells. The row table ties
 * captions, samples and palette members together by index. OK and Cancel merely set the dialog's
 * result, so a caller must check that result before taking colours().
 */
#include "solving/ui/to_crosscolor.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ui/buttons.h"
#include "widgets/ui/fonts.h"

namespace orbik {
namespace {

// The rows, in the order the window shows them.
struct ColourRow {
  const char* caption;
  Colour CrosswordColours::*colour;
};
// The row index is also the index into samples_ and the argument of Change, so a new row needs
// samples_ and both loops that count to 5 enlarged with it.
constexpr ColourRow kRows[] = {
    {"Kolor pustego pola:", &CrosswordColours::blank},
    {"Kolor pustego tła:", &CrosswordColours::word},
    {"Kolor pola z hasłem:", &CrosswordColours::keyword},
    {"Kolor pola zaznaczonego:", &CrosswordColours::active},
    {"Kolor czczionki:", &CrosswordColours::text},
};
// The letter cells "A", "B", "C" on the word, key-word and highlight colours.
constexpr Colour CrosswordColours::*kLetterBackgrounds[] = {&CrosswordColours::word, &CrosswordColours::keyword,
                                                           &CrosswordColours::active};
constexpr int kSampleSide = 28;

// The background role shows on the label because Sample switched on autoFillBackground; without
// that a child label stays transparent.
void Paint(QLabel* label, const QColor& background, const QColor& text) {
  QPalette p = label->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, text);
  label->setPalette(p);
}

QLabel* Sample(QWidget* parent, const QString& name, int width) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFixedSize(width, kSampleSide);
  label->setAutoFillBackground(true);
  label->setFrameShape(QFrame::Box);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

std::optional<QColor> TO_CrossColor::ChooseColour(QWidget* parent, const QColor& current) {
  const QColor chosen = QColorDialog::getColor(current, parent);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

TO_CrossColor::TO_CrossColor(const CrosswordColours& colours, ColourChooser chooser, QWidget* parent)
    : QDialog(parent), colours_(colours), chooser_(std::move(chooser)) {
  setObjectName(QStringLiteral("TO_CrossColor"));
  setWindowTitle(QStringLiteral("KOLORY"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* rows = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    rows->addWidget(new QLabel(QString::fromUtf8(kRows[i].caption), this), i, 0);
    samples_[i] = Sample(this, QStringLiteral("sample%1").arg(i + 1), 2 * kSampleSide);
    rows->addWidget(samples_[i], i, 1);
    const QByteArray name = "change" + QByteArray::number(i + 1);
    QPushButton* change = Button(QStringLiteral("Zmień"), name.constData(), this);
    rows->addWidget(change, i, 2);
    connect(change, &QPushButton::clicked, this, [this, i] { Change(i); });
  }
  layout->addLayout(rows);
  auto* cells = new QHBoxLayout;
  cells->addStretch();
  const char* const names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    letters_[i] = Sample(this, QStringLiteral("letter") + QString::fromLatin1(names[i]), kSampleSide);
    letters_[i]->setText(QString::fromLatin1(names[i]));
    QFont bold = letters_[i]->font();
    bold.setBold(true);
    letters_[i]->setFont(bold);
    cells->addWidget(letters_[i]);
  }
  cells->addStretch();
  layout->addLayout(cells);
  const auto [ok, cancel] = AddOkCancelRow(layout, this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  ShowColours();
}

void TO_CrossColor::Change(int row) {
  Colour& colour = colours_.*kRows[row].colour;
  // The chooser must hold a callable, since calling an empty std::function throws. The reference
  // taken above points into colours_, so the assignment below changes the palette itself.
  const std::optional<QColor> chosen = chooser_(this, ToQColor(colour, palette()));
  if (!chosen) return;
  // Red, green and blue are carried over, while any alpha in the chosen colour is dropped.
  colour = Rgb(chosen->red(), chosen->green(), chosen->blue());
  ShowColours();
}

void TO_CrossColor::ShowColours() {
  const QColor text = ToQColor(colours_.text, palette());
  for (int i = 0; i < 5; ++i) {
    const QColor c = ToQColor(colours_.*kRows[i].colour, palette());
    Paint(samples_[i], c, c);
  }
  // The letters are repainted after a change in any row: a new font colour alters all three, a new
  // background just the cell that uses it.
  for (int i = 0; i < 3; ++i) Paint(letters_[i], ToQColor(colours_.*kLetterBackgrounds[i], palette()), text);
}

}  // namespace orbik
