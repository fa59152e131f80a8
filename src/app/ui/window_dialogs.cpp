/*
 * Answers the program's requests for messages, input and files with real windows. Five input
 * windows are made once and used again, while the password prompt, the progress window and the
 * file choosers are made for each use. The windows are held by QPointer, because the parent widget
 * may delete them first. When one of the five is already on screen, a nested request gets a
 * temporary window instead.
 */
#include "app/ui/window_dialogs.h"

#include <QFileDialog>

#include "widgets/ui/input_windows.h"
#include "widgets/ui/to_kom.h"
#include "widgets/ui/to_prog.h"

namespace orbik {

namespace {

// A QPointer turns null when its window is deleted, so a window that went with its parent is made
// anew. The reference is good only while the window lives.
template <class W>
W& Ensure(QPointer<W>& window, QWidget* parent) {
  if (!window) window = new W(parent);
  return *window;
}

// Moves a window under a new parent, keeping it a window.
template <class W>
void Reparent(QPointer<W>& window, QWidget* parent) {
  // The flags are passed on because setParent without them would turn the window into a plain
  // child inside its parent.
  if (window) window->setParent(parent, window->windowFlags());
}

// Frees a window no parent will free.
template <class W>
void FreeOrphan(QPointer<W>& window) {
  // A window with a parent is left to that parent, which deletes its children.
  if (window && !window->parent()) delete window.data();
}

// A window already on screen (a message asked from within a message, say)
// cannot be shown again; such a use gets a window of its own.
// The file choosers are Qt's own on every desktop, in the program's Polish.
QString ChooseFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter, bool save,
                   const QString& suffix) {
  QFileDialog chooser(parent, caption, folder, filter);
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving may name a file that does not exist yet; opening may not.
  chooser.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Added to a typed name that has no extension; empty when opening, which adds nothing.
  chooser.setDefaultSuffix(suffix);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
  return chooser.selectedFiles().first();
}

// If an Ask is on screen and another arrives, the second runs in its own window, and the first
// keeps its text and its pending answer. The temporary window is gone when this returns, so the
// use must hand back a value, not a reference into the window.
template <class W, class Use>
auto UseWindow(W& longLived, QWidget* parent, Use use) {
  if (!longLived.isVisible()) return use(longLived);
  W own(parent);
  return use(own);
}

}  // namespace

// Each accessor makes its window on first use; calling them here only has that done early.
WindowDialogs::WindowDialogs(QWidget* parent) : parent_(parent) {
  kom();
  ed1();
  ed2e();
  cb1();
  edCbE();
}

WindowDialogs::~WindowDialogs() {
  FreeOrphan(kom_);
  FreeOrphan(ed1_);
  FreeOrphan(ed2e_);
  FreeOrphan(cb1_);
  FreeOrphan(edCbE_);
  EndProgress();
}

// The new parent is stored first, for windows made later. A progress window already open stays
// with its old parent.
void WindowDialogs::setParentWidget(QWidget* parent) {
  parent_ = parent;
  Reparent(kom_, parent);
  Reparent(ed1_, parent);
  Reparent(ed2e_, parent);
  Reparent(cb1_, parent);
  Reparent(edCbE_, parent);
}

To_kom& WindowDialogs::kom() { return Ensure(kom_, parent_); }
TEd1& WindowDialogs::ed1() { return Ensure(ed1_, parent_); }
TEd2E& WindowDialogs::ed2e() { return Ensure(ed2e_, parent_); }
TCb1& WindowDialogs::cb1() { return Ensure(cb1_, parent_); }
TEdCbE& WindowDialogs::edCbE() { return Ensure(edCbE_, parent_); }

bool WindowDialogs::Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
                        bool withCancel) {
  return UseWindow(kom(), parent_, [&](To_kom& w) { return w.Ask(caption, first, second, third, withCancel); });
}

QString WindowDialogs::Password() {
  // Made for each call, so no typed password lingers in a window that is kept.
  To_pass prompt(parent_);
  return prompt.Run();
}

QString WindowDialogs::InputValue(const QString& caption, const QString& label, int maxLength) {
  return UseWindow(ed1(), parent_, [&](TEd1& w) { return w.Run(caption, label, maxLength); });
}

QString WindowDialogs::ChangeValue(const QString& caption, const QString& current, int maxLength) {
  return UseWindow(ed2e(), parent_, [&](TEd2E& w) { return w.Run(caption, current, maxLength); });
}

QString WindowDialogs::PickFromList(const QString& caption, const QString& label, const QStringList& choices,
                                    int maxLength) {
  return UseWindow(cb1(), parent_, [&](TCb1& w) { return w.Run(caption, label, choices, maxLength); });
}

QString WindowDialogs::ChangeByChoosing(const QString& caption, const QString& current, const QStringList& choices,
                                        bool allowTyping, int maxLength) {
  return UseWindow(edCbE(), parent_,
                   [&](TEdCbE& w) { return w.Run(caption, current, choices, allowTyping, maxLength); });
}

// Without a handler the answer is false, which the caller takes as no copy restored.
bool WindowDialogs::Repair() { return repair ? repair() : false; }

void WindowDialogs::StartProgress(const QString& caption, int maximum) {
  // Only one progress window exists at a time; starting another closes the one before.
  EndProgress();
  progress_ = new To_prog(parent_);
  if (!caption.isEmpty()) progress_->SetCaption(caption);
  progress_->SetMaximum(maximum);
  progress_->ShowNow();
}

void WindowDialogs::StepProgress(int position) {
  // Steps outside a running progress are ignored.
  if (progress_) progress_->SetPosition(position);
}

// Deleting null does nothing, so this may be called at any time, and the QPointer clears itself
// afterwards.
void WindowDialogs::EndProgress() { delete progress_.data(); }

QString WindowDialogs::ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) {
  return ChooseFile(parent_, caption, folder, filter, false, QString());
}

QString WindowDialogs::ChooseFileToSave(const QString& caption, const QString& folder, const QString& filter,
                                        const QString& suffix) {
  return ChooseFile(parent_, caption, folder, filter, true, suffix);
}

}  // namespace orbik
