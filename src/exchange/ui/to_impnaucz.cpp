/*
 * Asks whether teachers found in a results file are to be entered as teachers or as students, and
 * only when the import would create one. CheckTeachers is the way in: it tests the file against
 * the store, shows the window if needed and turns the answer into a TeacherChoice. Choosing
 * teachers also needs the consent of AdminAllowsTeachers, asked at the click and not at OK.
 */
#include "exchange/ui/to_impnaucz.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/dialogs.h"

namespace orbik {

To_ImpNaucz::To_ImpNaucz(const Session& session, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs) {
  setObjectName(QStringLiteral("To_ImpNaucz"));
  setWindowTitle(QStringLiteral("NAUCZYCIEL"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Przynajmniej jeden z rozwiązujących jest nauczycielem."), this));
  auto* box = new QGroupBox(QStringLiteral("Wybierz opcję:"), this);
  auto* boxLayout = new QVBoxLayout(box);
  teacher_ = new QRadioButton(QStringLiteral("Wprowadź jako nauczyciela"), box);
  student_ = new QRadioButton(QStringLiteral("Wprowadź jako ucznia"), box);
  teacher_->setObjectName(QStringLiteral("teacher"));
  student_->setObjectName(QStringLiteral("student"));
  auto* group = new QButtonGroup(this);
  group->addButton(teacher_);
  group->addButton(student_);
  boxLayout->addWidget(teacher_);
  boxLayout->addWidget(student_);
  // The student choice is the default, so accepting the window at once creates no teacher and
  // needs no consent.
  student_->setChecked(true);
  layout->addWidget(box);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(teacher_, &QRadioButton::clicked, this, &To_ImpNaucz::TeacherClicked);
}

// Yields only Keep or AsStudents; Cancel comes from CheckTeachers when the window is not accepted.
TeacherChoice To_ImpNaucz::Choice() const {
  return teacher_->isChecked() ? TeacherChoice::Keep : TeacherChoice::AsStudents;
}

void To_ImpNaucz::TeacherClicked() {
  // The button is already checked when clicked arrives, so a refusal must move the choice back.
  // The group is exclusive, which unchecks the teacher button, and setChecked emits no clicked.
  if (!AdminAllowsTeachers(session_, dialogs_)) student_->setChecked(true);
}

TeacherChoice CheckTeachers(Tdm& tdm, const Session& session, Dialogs& dialogs, const ResultsFile& file,
                            QWidget* parent) {
  // Without a teacher to create there is nothing to ask, and the import goes on with Keep.
  if (!TeacherWouldBeCreated(tdm, file)) return TeacherChoice::Keep;
  To_ImpNaucz window(session, dialogs, parent);
  return window.exec() == QDialog::Accepted ? window.Choice() : TeacherChoice::Cancel;
}

}  // namespace orbik
