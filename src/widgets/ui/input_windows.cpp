/*
 * Builds the small modal dialogs that ask for one value and return it as a string. Each
 * constructor fills the shared body, then has FinishLayout add the buttons, and ties the enabled
 * state of OK to the text or choice. Run calls Prepare, which resets everything an earlier use may
 * have left, then RunModal, which reads Result only after OK. The list windows also filter key
 * events, so that typing cannot change a list meant for picking only.
 */
#include "widgets/ui/input_windows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dialogs.h"
#include "widgets/ui/field_tidy.h"

namespace orbik {

namespace {

constexpr int kWindowWidth = 300;
constexpr int kPasswordLength = 15;

QString CaptionOr(const QString& caption) { return caption.isEmpty() ? kDefaultCaption : caption; }

// A key that would type or search: it carries a printable character.
bool IsTypedKey(const QKeyEvent* key) {
  // Tab and Enter carry control characters and arrows carry no text, so none of them count as
  // typed. A space is printable and does count.
  const QString text = key->text();
  return !text.isEmpty() && text.at(0).isPrint();
}

// The keys a list that takes no typing still lets through: they move the
// focus or end the window, and change nothing in the list.
bool IsDialogKey(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return true;
    default:
      return false;
  }
}

// A QLabel guesses the format by default and would render text that looks like HTML as markup.
// Plain text shows a caller's label exactly as given.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// The match is exact, colon included: any other wording gives an unmasked field in TEd1.
bool IsPasswordLabel(const QString& label) {
  return label == QStringLiteral("Hasło:") || label == QStringLiteral("Hasło administratora:");
}

// ---------------------------------------------------------------------------

InputWindow::InputWindow(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), body_(new QVBoxLayout), ok_(nullptr), cancel_(nullptr) {
  setModal(true);
}

// Takes over body_, which has no parent layout until now, and creates the buttons. okButton() is
// null before this call, so nothing that changes a text or choice watched for OK may run earlier.
void InputWindow::FinishLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(12);
  body_->setSpacing(4);
  layout->addLayout(body_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  // Buttons in a dialog are auto-default unless told otherwise, and the one with the focus would
  // then take over Enter. With that off for both, OK stays the default button, and Enter does
  // nothing while OK is disabled.
  ok_->setDefault(true);
  ok_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The size is fixed from the body as it stands here, so every row must be added before this
  // call.
  setFixedSize(kWindowWidth, layout->sizeHint().height());
}

// The result comes as a function because the text is final only once exec() has returned. A caller
// cannot tell a cancel from an empty result.
QString InputWindow::RunModal(const std::function<QString()>& result) {
  return exec() == QDialog::Accepted ? result() : QString();
}

// ---------------------------------------------------------------------------

TEd1::TEd1(QWidget* parent) : InputWindow(parent), label_(PlainLabel({}, this)), field_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("TEd1"));
  label_->setObjectName(QStringLiteral("label"));
  field_->setObjectName(QStringLiteral("field"));
  field_->setValidator(new KeptCharsValidator(field_));
  body_->addWidget(label_);
  body_->addWidget(field_);
  FinishLayout();
  connect(field_, &QLineEdit::textChanged, this, [this](const QString& t) { okButton()->setEnabled(!t.isEmpty()); });
}

// A maxLength of 20 limits typing to 20 characters; zero or less means no limit of the caller's,
// and gives QLineEdit's own default of 32767.
void TEd1::Prepare(const QString& caption, const QString& label, int maxLength) {
  setWindowTitle(CaptionOr(caption));
  label_->setText(label);
  // Set on each run, since the same window may ask for a password once and for plain text the next
  // time.
  SetMasked(field_, IsPasswordLabel(label));
  field_->setMaxLength(maxLength > 0 ? maxLength : 32767);
  field_->clear();
  // Clearing a field that is already empty emits no textChanged, so on a first run OK would stay
  // enabled without this.
  okButton()->setEnabled(false);
  field_->setFocus();
}

QString TEd1::Result() const { return field_->text(); }

QString TEd1::Run(const QString& caption, const QString& label, int maxLength) {
  Prepare(caption, label, maxLength);
  return RunModal([this] { return Result(); });
}

// ---------------------------------------------------------------------------

TEd2E::TEd2E(QWidget* parent) : InputWindow(parent), current_(new QLineEdit(this)), field_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("TEd2E"));
  current_->setObjectName(QStringLiteral("current"));
  field_->setObjectName(QStringLiteral("field"));
  field_->setValidator(new KeptCharsValidator(field_));
  // The old value is only for reading, and without a focus policy Tab goes past it.
  current_->setReadOnly(true);
  current_->setFocusPolicy(Qt::NoFocus);
  body_->addWidget(current_);
  body_->addSpacing(8);
  body_->addWidget(PlainLabel(QStringLiteral("Zmień na:"), this));
  body_->addWidget(field_);
  FinishLayout();
  connect(field_, &QLineEdit::textChanged, this, [this](const QString& t) { okButton()->setEnabled(!t.isEmpty()); });
}

// The stored text can raise the limit: with a current value of 12 characters and a maxLength of
// 10, the field takes 12, so the result may be longer than maxLength.
void TEd2E::Prepare(const QString& caption, const QString& current, int maxLength) {
  setWindowTitle(CaptionOr(caption));
  current_->setText(current);
  // The current value stays whole even where it is longer than a new one may be.
  ShowStored(field_, current, maxLength > 0 ? maxLength : 32767);
  // Set by hand because showing the same text again emits no signal. OK is available at once for a
  // non-empty value, so the result may equal the current one.
  okButton()->setEnabled(!field_->text().isEmpty());
  field_->setFocus();
  // With all of it selected, the first typed character replaces the old value.
  field_->selectAll();
}

QString TEd2E::Result() const { return field_->text(); }

QString TEd2E::Run(const QString& caption, const QString& current, int maxLength) {
  Prepare(caption, current, maxLength);
  return RunModal([this] { return Result(); });
}

// ---------------------------------------------------------------------------

TCb1::TCb1(QWidget* parent) : InputWindow(parent), label_(PlainLabel({}, this)), list_(new QComboBox(this)) {
  setObjectName(QStringLiteral("TCb1"));
  label_->setObjectName(QStringLiteral("label"));
  list_->setObjectName(QStringLiteral("list"));
  list_->setEditable(false);
  list_->installEventFilter(this);
  // The open drop-down is a window of its own whose view receives the keys, so filtering the box
  // alone would leave typed search working there.
  list_->view()->installEventFilter(this);
  body_->addWidget(label_);
  body_->addWidget(list_);
  FinishLayout();
  connect(list_, &QComboBox::currentIndexChanged, this, [this](int i) { okButton()->setEnabled(i >= 0); });
}

bool TCb1::eventFilter(QObject* watched, QEvent* event) {
  // A pick-only list: typed characters would choose by their first letter.
  if (event->type() == QEvent::KeyPress && IsTypedKey(static_cast<QKeyEvent*>(event))) return true;
  return InputWindow::eventFilter(watched, event);
}

void TCb1::Prepare(const QString& caption, const QString& label, const QStringList& choices, int) {
  setWindowTitle(CaptionOr(caption));
  label_->setText(label);
  list_->clear();
  list_->addItems(choices);
  // Adding entries to an empty list selects the first one. This undoes it, so the user has to
  // choose.
  list_->setCurrentIndex(-1);
  // With no choices the index stays at -1 and no signal comes, so OK is disabled here and remains
  // so.
  okButton()->setEnabled(false);
  list_->setFocus();
}

QString TCb1::Result() const { return list_->currentIndex() >= 0 ? list_->currentText() : QString(); }

QString TCb1::Run(const QString& caption, const QString& label, const QStringList& choices, int maxLength) {
  Prepare(caption, label, choices, maxLength);
  return RunModal([this] { return Result(); });
}

// ---------------------------------------------------------------------------

TEdCbE::TEdCbE(QWidget* parent)
    : InputWindow(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      current_(new QLineEdit(this)),
      list_(new QComboBox(this)) {
  setObjectName(QStringLiteral("TEdCbE"));
  current_->setObjectName(QStringLiteral("current"));
  list_->setObjectName(QStringLiteral("list"));
  current_->setReadOnly(true);
  current_->setFocusPolicy(Qt::NoFocus);
  // This comes first because only an editable list has a line edit, which the validator, the
  // completer setting and the filter below need. The list stays editable even when typing is
  // barred, so it can show a current value that is not among the choices.
  list_->setEditable(true);
  list_->setValidator(new KeptCharsValidator(list_));
  // What is typed is returned as typed: no completion and nothing added to the list.
  list_->setCompleter(nullptr);
  list_->setInsertPolicy(QComboBox::NoInsert);
  // Keys can arrive at the box, its line edit or the open view, so the filter watches all three.
  list_->installEventFilter(this);
  list_->lineEdit()->installEventFilter(this);
  list_->view()->installEventFilter(this);
  body_->addWidget(current_);
  body_->addSpacing(8);
  body_->addWidget(PlainLabel(QStringLiteral("Zmień na:"), this));
  body_->addWidget(list_);
  FinishLayout();
  connect(list_, &QComboBox::editTextChanged, this, [this](const QString& t) { okButton()->setEnabled(!t.isEmpty()); });
}

// Does nothing while typing is allowed. Otherwise it swallows keys by where they arrive: the
// closed list lets through those of IsDialogKey, so arrows do not change the choice, while the
// open list lets through Escape alone.
bool TEdCbE::eventFilter(QObject* watched, QEvent* event) {
  if (!allowTyping_) {
    const QEvent::Type type = event->type();
    // The open list takes Enter as a choice already at the shortcut check.
    const bool inPopup = watched == list_->view();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || (inPopup && type == QEvent::ShortcutOverride)) {
      // The cast holds for all three event types let in above: a ShortcutOverride is a QKeyEvent
      // too.
      const auto* key = static_cast<QKeyEvent*>(event);
      // In the open list only Escape (closing it) gets through.
      if (inPopup ? key->key() != Qt::Key_Escape : !IsDialogKey(key)) return true;
    } else if (type == QEvent::InputMethod) {
      // Composed text arrives through this event and not as key presses, so the key test above
      // would miss it.
      return true;
    }
  }
  return InputWindow::eventFilter(watched, event);
}

void TEdCbE::Prepare(const QString& caption, const QString& current, const QStringList& choices, bool allowTyping,
                     int maxLength) {
  setWindowTitle(CaptionOr(caption));
  allowTyping_ = allowTyping;
  current_->setText(current);
  QLineEdit* edit = list_->lineEdit();
  edit->setReadOnly(!allowTyping);
  edit->setContextMenuPolicy(allowTyping ? Qt::DefaultContextMenu : Qt::NoContextMenu);  // no paste
  // Every choice is offered; the list's text starts as the current value.
  list_->clear();
  list_->addItems(choices);
  // A current value missing from the choices gives -1. Choosing an index also rewrites the line
  // edit, so ShowStored must come after: with choices A and B and current C, the index is -1 and
  // the text is C.
  list_->setCurrentIndex(static_cast<int>(choices.indexOf(current)));
  ShowStored(edit, current, maxLength > 0 ? maxLength : 32767);
  okButton()->setEnabled(!list_->currentText().isEmpty());
  list_->setFocus();
}

// For an editable list this is the text of its line edit, so a typed value, or a current one
// outside the choices, is returned even though no index is chosen.
QString TEdCbE::Result() const { return list_->currentText(); }

QString TEdCbE::Run(const QString& caption, const QString& current, const QStringList& choices, bool allowTyping,
                    int maxLength) {
  Prepare(caption, current, choices, allowTyping, maxLength);
  return RunModal([this] { return Result(); });
}

// ---------------------------------------------------------------------------

To_pass::To_pass(QWidget* parent) : InputWindow(parent), field_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("To_pass"));
  field_->setObjectName(QStringLiteral("field"));
  setWindowTitle(QStringLiteral("HASŁO"));
  field_->setMaxLength(kPasswordLength);
  // Masked once for good: unlike TEd1, this window has no other use that would need plain text.
  SetMasked(field_, true);
  body_->addWidget(PlainLabel(QStringLiteral("Hasło:"), this));
  body_->addWidget(field_);
  FinishLayout();
  connect(field_, &QLineEdit::textChanged, this, [this](const QString& t) { okButton()->setEnabled(!t.isEmpty()); });
}

// Empties the field so that an earlier run's password is not offered again, and disables OK by
// hand because clearing an empty field emits no signal.
void To_pass::Prepare() {
  field_->clear();
  okButton()->setEnabled(false);
  field_->setFocus();
}

QString To_pass::Result() const { return field_->text(); }

QString To_pass::Run() {
  Prepare();
  return RunModal([this] { return Result(); });
}

}  // namespace orbik
