#pragma once
// "KOLORY": the crossword palette chosen colour by colour, each with its
// sample and "Zmień", and three letter cells that show the letters on the
// word, key-word and highlight colours. The window only chooses; the
// crossword window stores and applies what OK leaves.
#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "base/settings.h"

class QLabel;

namespace orbik {

class TO_CrossColor : public QDialog {
  Q_OBJECT
 public:
  // The colour picker behind "Zmień"; nothing when it is cancelled. Tests
  // put their own here.
  using ColourChooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& current)>;
  static std::optional<QColor> ChooseColour(QWidget* parent, const QColor& current);

  TO_CrossColor(const CrosswordColours& colours, ColourChooser chooser, QWidget* parent = nullptr);

  const CrosswordColours& colours() const { return colours_; }

 private:
  void Change(int row);
  void ShowColours();

  CrosswordColours colours_;
  ColourChooser chooser_;
  std::array<QLabel*, 5> samples_{};
  std::array<QLabel*, 3> letters_{};
};

}  // namespace orbik
