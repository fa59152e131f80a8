#pragma once
// "NAUCZYCIEL": whether the teachers among a results file's users arrive as
// teachers or as students.
#include <QDialog>

#include "exchange/results_file.h"

class QRadioButton;

namespace orbik {

class Dialogs;
class Tdm;
struct Session;

class To_ImpNaucz : public QDialog {
  Q_OBJECT
 public:
  To_ImpNaucz(const Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

  // Keep or AsStudents, as chosen.
  TeacherChoice Choice() const;

 private:
  void TeacherClicked();

  const Session& session_;
  Dialogs& dialogs_;
  QRadioButton* teacher_;
  QRadioButton* student_;
};

// Asks with "NAUCZYCIEL" when the import would create a teacher; Keep
// without asking when it would not, Cancel when the window is cancelled.
TeacherChoice CheckTeachers(Tdm& tdm, const Session& session, Dialogs& dialogs, const ResultsFile& file,
                            QWidget* parent);

}  // namespace orbik
