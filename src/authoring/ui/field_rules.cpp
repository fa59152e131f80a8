/*
 * Sets up input fields so that they refuse or repair unwanted input on their own. Line fields get
 * validators, lists and spin fields a key filter, and memos a helper that rewrites the text after
 * each change. Each helper is a child of the widget it serves, so it lives as long as the widget
 * and needs no other owner.
 */
#include "authoring/ui/field_rules.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "text/cp1250.h"
#include "text/polish_format.h"
#include "text/textrules.h"

namespace orbik {

namespace {

QString KeepChars(const QString& text, bool refuseBrackets) {
  QString out = KeepCp1250(text);
  if (refuseBrackets) {
    out.remove(u'[');
    out.remove(u']');
  }
  return out;
}

// Eats the keys a list or spin field must not take.
class KeyFilter : public QObject {
 public:
  KeyFilter(QObject* parent, bool spin) : QObject(parent), spin_(spin) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // In a list, only keys that produce a printable character are swallowed, the space included;
    // arrows and Enter pass.
    if (!spin_) return !key->text().isEmpty() && key->text().at(0).isPrint();
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape: return false;
      default: return true;
    }
  }

 private:
  bool spin_;
};

// The length a memo is kept to.
class MemoLimit : public QObject {
 public:
  MemoLimit(QPlainTextEdit* memo, int maxChars) : QObject(memo), maxChars(maxChars) {
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { Keep(memo); });
  }
  void Keep(QPlainTextEdit* memo) const {
    const QString text = memo->toPlainText();
    QString kept = KeepMultiLine(KeepCp1250(text));
    if (kept.size() > maxChars) kept.truncate(maxChars);
    // The setPlainText below fires textChanged and so runs Keep again; this return ends that once
    // nothing is left to cut.
    if (kept == text) return;
    // Replacing the text resets the cursor, so its place is saved, but no further than the new
    // end: with a limit of 10, a cursor at 12 goes to 10.
    const int cursor = qMin(memo->textCursor().position(), static_cast<int>(kept.size()));
    memo->setPlainText(kept);
    QTextCursor c = memo->textCursor();
    c.setPosition(cursor);
    memo->setTextCursor(c);
  }
  int maxChars;
};

}  // namespace

TextCharsValidator::TextCharsValidator(bool refuseBrackets, QObject* parent)
    : KeptCharsValidator([refuseBrackets](const QString& text) { return KeepChars(text, refuseBrackets); }, parent) {}

QValidator::State DecimalValidator::validate(QString& input, int&) const {
  // Changed in place, one character for one, so the field shows the comma and the cursor position
  // stays right.
  input.replace(u'.', kDecimalComma);
  return IsDecimalInput(input) ? Acceptable : Invalid;
}

void SetTextField(QLineEdit* field, int maxChars, bool refuseBrackets) {
  field->setMaxLength(maxChars);
  field->setValidator(new TextCharsValidator(refuseBrackets, field));
}

void SetTypedList(QComboBox* list, int maxChars, bool refuseBrackets) {
  list->setEditable(true);
  list->setCompleter(nullptr);
  list->setInsertPolicy(QComboBox::NoInsert);
  SetTextField(list->lineEdit(), maxChars, refuseBrackets);
}

void LimitPlainText(QPlainTextEdit* memo, int maxChars) {
  memo->setTabChangesFocus(true);
  new MemoLimit(memo, maxChars);
}

void ShowStoredText(QPlainTextEdit* memo, const QString& text, int maxChars) {
  // The limit must rise before the text is set, or the memo's textChanged handler would cut a
  // longer stored text. MemoLimit has no Q_OBJECT, hence dynamic_cast to find it among the
  // children.
  for (QObject* child : memo->children())
    if (auto* limit = dynamic_cast<MemoLimit*>(child)) limit->maxChars = qMax(maxChars, static_cast<int>(text.size()));
  memo->setPlainText(text);
}

void MakePickOnly(QComboBox* list) {
  list->setEditable(false);
  auto* filter = new KeyFilter(list, false);
  list->installEventFilter(filter);
  // The open drop-down gets the keys itself, so it needs the filter too.
  list->view()->installEventFilter(filter);
}

void MakeSpinOnly(QAbstractSpinBox* spin) {
  auto* filter = new KeyFilter(spin, true);
  spin->installEventFilter(filter);
  if (auto* edit = spin->findChild<QLineEdit*>()) edit->installEventFilter(filter);
  // The menu offers Paste, which would get round the key filter.
  spin->setContextMenuPolicy(Qt::NoContextMenu);
}

}  // namespace orbik
